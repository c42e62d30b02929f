#pragma once
// The school map's camera rig: one-finger drags pan it, it glides toward its target point, and
// the target is held inside the map's rectangle less half the view, so the view never shows
// past the map's edges. The rig's local position is minus the target point (X, Z).
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/upgrades/Gestures.h"

namespace game {

class CameraController : public eng::Behaviour {
 public:
  eng::Vec2 cameraVerticalRange, cameraHorizontalRange;
  eng::Vec2 cameraVerticalRangeOriginal, cameraHorizontalRangeOriginal;
  eng::Ref<PanZoom> panZoom;
  eng::Ref<PinchZoom> pinchZoom;
  eng::Ref<eng::Transform> cameraVerticalTransform;
  eng::Ref<eng::Camera> camera;
  eng::Vec3 cameraRotation;
  eng::Vec2 zoomMaxMinLimit{10, 60};
  float speed = 1;
  float lerpSpeed = 1;
  eng::Vec2 tempRange, initRange, lerp, range;
  eng::Ref<eng::Transform> continueFocusTarget;
  bool isTouch = false;
  bool isZoomRunning = false;
  float zoomValue = 0, zoomLerp = 0;
  float previousDistance = 0;
  float delayToRun = 0;
  float desiredDuration = 3, elapsedTime = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Focus(eng::Vec3 target);
  void ContinueFocus(const eng::Ref<eng::Transform>& target);
  eng::Transform* GetTarget() const { return continueFocusTarget.get(); }
  void ZoomIn();
  void UpdateRange(eng::Vec2 vRange, eng::Vec2 hRange);
  void OnOpenUI(eng::Vec3 lastPos);
  void OnCloseUI() { zoomValue = 15; }
  void UpdateCameraRangeArea();

  void OnTouchDown(const PanZoomData& d);
  void OnTouch(const PanZoomData& d);
  void OnTouchUp(const PanZoomData& d);
  void OnZoomStart(const PinchZoomData& d);
  void OnZoom(const PinchZoomData& d);
  void OnZoomEnd(const PinchZoomData& d);

  // `value` inside (min, max); a range whose ends have crossed holds its midpoint.
  static float ClampToRange(float value, eng::Vec2 range);

 private:
  bool DragBlocked() const;
  eng::Vec2 DragOffset(const PanZoomData& d) const;
  int subs_[6] = {};
};

}  // namespace game
