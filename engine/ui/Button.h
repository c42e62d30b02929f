#pragma once
// A clickable element. A click (pointer down and up on it) calls the onClick bindings of the
// scene data, then the C++ listeners. A button that is not interactable still catches the
// pointer, so the click stops there and nothing fires.
#include <functional>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpBinding.h"

namespace eng {

class Button : public Behaviour, public PassesDragsOn {
 public:
  bool interactable = true;
  std::vector<OpBinding> onClick;
  // The graphic tinted by the button's state; empty: the graphic on the button's object.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  ListenerHandle AddListener(std::function<void()> listener) {
    return listeners_.Add(std::move(listener));
  }
  bool RemoveListener(ListenerHandle handle) { return listeners_.Remove(handle); }
  void RemoveAllListeners() { listeners_.Clear(); }

  // Fires the click as the event system does: only while interactable, active and enabled.
  // Returns whether it fired.
  bool Click();

  bool pressed() const { return pressed_; }
  // The colour the target graphic is multiplied with now.
  Color tint() const;
  Graphic* target() const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override { pressed_ = false; }

 private:
  Listeners<> listeners_;
  bool pressed_ = false;
};

}  // namespace eng
