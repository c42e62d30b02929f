#pragma once
// A 540 × 960 screen with one canvas (1080 × 1920 units, so one pixel is two units) and
// helpers to place elements and drive the pointer through the input queue.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace eng::uitest {

struct UiFixture {
  Engine engine;
  SceneObject* canvas = nullptr;

  UiFixture() {
    engine.SetScreenSize(540, 960);
    canvas = &engine.CreateObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
  }

  // An element centred on `center` (canvas units from the canvas's bottom-left corner).
  SceneObject& Element(const std::string& name, Vec2 center, Vec2 size,
                       SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(name, parent ? parent : canvas, true);
    RectTransform& rt = *o.rectTransform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    if (parent) rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.anchoredPosition = center;
    rt.sizeDelta = size;
    return o;
  }
  Image& ImageAt(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    return Element(name, center, size, parent).AddComponent<Image>();
  }
  Button& ButtonAt(const std::string& name, Vec2 center, Vec2 size, int* clicks,
                   SceneObject* parent = nullptr) {
    SceneObject& o = Element(name, center, size, parent);
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    if (clicks) b.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Canvas units to screen pixels on this screen.
  static Vec2 Px(Vec2 canvasUnits) { return canvasUnits * 0.5f; }

  void Push(RawInputEvent::Kind kind, Vec2 screen, int touchId = 0) {
    RawInputEvent e;
    e.kind = kind;
    e.position = screen;
    e.touchId = touchId;
    engine.System<InputSystem>().Push(e);
  }
  void Tick() { engine.Tick(1 / 60.f); }
  // Down and up at a screen point in one frame.
  void Click(Vec2 screen) {
    Push(RawInputEvent::Kind::PointerDown, screen);
    Push(RawInputEvent::Kind::PointerUp, screen);
    Tick();
  }
  InputSystem& input() { return engine.System<InputSystem>(); }
  EventSystem& events() { return engine.System<EventSystem>(); }
};

// Counts the pointer hooks it receives.
class PointerProbe : public Behaviour {
 public:
  bool handles = true;
  std::vector<std::string> calls;
  Vec2 lastDelta;
  bool HandlesPointer() const override { return handles; }
  void OnPointerDown(const PointerEventData&) override { calls.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { calls.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { calls.push_back("click"); }
  void OnBeginDrag(const PointerEventData&) override { calls.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override {
    calls.push_back("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(const PointerEventData&) override { calls.push_back("end"); }
};

}  // namespace eng::uitest
