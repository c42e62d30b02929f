#pragma once
// Routes the pointer to UI elements and world objects, after the input state of the frame is
// built. Pointers are the mouse (pointerId -1) and each touch (its fingerId).
//
// - The target under a pointer is the topmost UI raycast target there (UiLayout::Raycast);
//   when there is none, the world raycaster (installed by physics: the object hit under the
//   main camera). Its hooks go to the nearest object, from the target up through its
//   ancestors, that has behaviours handling pointers (HandlesPointer(), active and enabled);
//   every such behaviour on that object receives them. So a label on a button passes its
//   click to the button, and a non-interactable button swallows it.
// - Down on press; up to whatever received the down; a click when the pointer goes up over
//   the same handler it went down on. After the pointer moved `dragThreshold` pixels from
//   where it went down, begin-drag, drag and end-drag go to the nearest handler that takes
//   drags (handlers deriving from PassesDragsOn, such as buttons, let them pass to an
//   ancestor such as a scroll view); if that is another handler than the pressed one, the
//   pressed one gets its up at once and no click follows.
// - A click selects its handler's object (an input field starts its edit); a click that hits
//   nothing clears the selection. Typed text and keys go to the selected input field.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace eng {

class UiLayout;

// Marks a pointer handler that lets drags go on to an ancestor.
class PassesDragsOn {
 public:
  virtual ~PassesDragsOn() = default;
};

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  // The event system of the current engine.
  static EventSystem& Current();

  float dragThreshold = 10;  // pixels

  // Returns the object under a screen point (origin bottom-left), or nullptr.
  using WorldRaycaster = std::function<SceneObject*(Vec2 screenPosition)>;
  void SetWorldRaycaster(WorldRaycaster raycaster) { worldRaycaster_ = std::move(raycaster); }

  // Whether a UI raycast target lies under the mouse (or the finger that drives it), or under
  // a given pointer (-1: the mouse, else a touch's fingerId).
  bool IsPointerOverGameObject();
  bool IsPointerOverGameObject(int pointerId);
  // The topmost UI raycast target at a screen point; nullptr when none. Valid this frame.
  SceneObject* RaycastUi(Vec2 screenPosition);

  // While off, input events reach no element or world object, and presses in progress end
  // without a click (a screen switch turns UI input off while it runs).
  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  SceneObject* currentSelected() const { return selected_.get(); }
  void SetSelected(SceneObject* object);

  void Step(FramePhase phase) override;
  void OnSceneUnload() override;

 private:
  struct Handlers {
    Ref<SceneObject> object;
    std::vector<Ref<Behaviour>> behaviours;
    bool empty() const { return behaviours.empty(); }
  };
  struct Pointer {
    int id = -1;
    bool down = false;
    Vec2 position, pressPosition;
    Handlers press;  // received the down
    Handlers drag;   // would take drags
    bool dragging = false;
    bool clickable = true;
  };
  struct Hit {
    SceneObject* object = nullptr;
    bool ui = false;
  };
  Hit RaycastAll(Vec2 screen);
  Handlers FindHandlers(SceneObject* from, bool forDrag) const;
  Pointer& PointerFor(int id);
  void Deliver(const Handlers& h, void (Behaviour::*hook)(const PointerEventData&),
               const PointerEventData& data);
  PointerEventData DataFor(const Pointer& p, Vec2 delta) const;
  void OnDown(int id, Vec2 position);
  void OnMove(int id, Vec2 position);
  void OnUp(int id, Vec2 position);
  void OnKey(const std::string& key);
  void OnText(const std::string& text);

  Engine& engine_;
  InputSystem& input_;
  UiLayout& layout_;
  WorldRaycaster worldRaycaster_;
  std::vector<Pointer> pointers_;
  Ref<SceneObject> selected_;
  bool enabled_ = true;
};

}  // namespace eng
