#pragma once
// Small input components that turn pointer and touch input into events bound in scene data
// (and, for code, plain callbacks): a hold-tracking touch button, a double-tap detector, a
// screen-tap detector, and world-space widgets: a clickable button and 2D/3D drag widgets.
#include <functional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/OpBinding.h"

namespace game {

using Bindings = std::vector<eng::OpBinding>;
void Raise(eng::Engine& engine, const Bindings& bindings, const char* what);

class CustomTouchButton : public eng::Behaviour {
 public:
  struct HoldData {
    eng::Vec2 position;
    eng::Vec2 delta;
    static HoldData From(const eng::PointerEventData& e) { return {e.position, e.delta}; }
  };
  Bindings onTouchDown, onTouchUp, onTouchHold;
  std::function<void(const HoldData&)> onTouchDownNative, onTouchUpNative, onTouchHoldNative;
  bool isHold = false;
  eng::Vec2 m_touchDownData;
  HoldData holdData;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void Update() override;  // the hold event, with the movement since the previous frame
  void OnEnable() override { isHold = false; }
  void OnDisable() override { isHold = false; }
};

class DoubleClickUI : public eng::Behaviour {
 public:
  static constexpr int REQUIRED_TAP = 2;
  static constexpr float TIME_GAP_MIN = 0.1f, TIME_GAP_MAX = 0.2f;
  Bindings onDoubleTap;
  std::function<void(DoubleClickUI&)> onDoubleTapNative;
  eng::Ref<eng::Camera> camera;  // the camera of the double tap
  int tapCount = 0;
  float tapTime = 0;

  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const eng::PointerEventData& e) override;
  // A click at game time `now` (the pointer hook passes the current time).
  void Click(float now);
  void ResetValues() { tapCount = 0, tapTime = 0; }
  void OnEnable() override { ResetValues(); }
  void OnDisable() override { ResetValues(); }
};

// Calls its callback on every frame the primary pointer goes down.
class ScreenTapDetection : public eng::Behaviour {
 public:
  std::function<void()> onScreenTap;
  Bindings onScreenTapEvent;
  bool waitForInteraction = false;
  void Update() override;
};

namespace WorldUI {

class WorldUIButton : public eng::Behaviour {
 public:
  Bindings onClick;
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const eng::PointerEventData&) override;
  // The enabled state of the object's 2D collider.
  bool interactable() const;
  void SetInteractable(bool value);
};

// Shared by both drag widgets: down/up gated by `Intractable`, which also switches the
// object's collider and ends a drag in progress.
class DragBase : public eng::Behaviour {
 public:
  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::Transform> targetTranform;
  eng::Vec3 previousPosition;
  Bindings onTouchDown, onTouchUp;
  bool isTouchDown = false;
  bool m_intractable = true;

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData&) override;
  void OnPointerUp(const eng::PointerEventData&) override;
  bool Intractable() const { return m_intractable; }
  void SetIntractable(bool value);

 protected:
  virtual bool Is3D() const { return false; }
};

// Moves its target to the pointer's world point, keeping the target's own z.
class DragAndDrop : public DragBase {
 public:
  void Update() override;

 protected:
  bool Is3D() const override { return false; }
};

// Raises onTouchHold every frame of a drag; the listener moves the target.
class DragAndDrop3D : public DragBase {
 public:
  Bindings onTouchHold;
  void Update() override;

 protected:
  bool Is3D() const override { return true; }
};

}  // namespace WorldUI
}  // namespace game
