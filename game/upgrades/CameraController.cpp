/*
 * Pans, focuses and pinch-tracks a camera rig over a bounded area. Gesture handlers and focus
 * calls move the target point `range` or change `zoomValue`; Update then eases `lerp` toward
 * `range` and writes the negated result to the rig. The limits come from UpdateCameraRangeArea, so
 * Start calls it once and Update repeats it each frame. A pinch shuts out drags through
 * `isZoomRunning` and `delayToRun`.
 */
#include "game/upgrades/CameraController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "game/util/CameraExtension.h"

namespace game {

// Crossed ends occur when the view is larger than the area, and std::clamp is undefined for them.
// An area of 0 to 10 seen by a view 14 deep gives the range (7, 3), and every value then becomes
// 5, the middle of the area.
float CameraController::ClampToRange(float value, eng::Vec2 r) {
  if (r.x > r.y) return (r.x + r.y) / 2;
  return std::clamp(value, r.x, r.y);
}

// Slots 0 to 2 of `subs_` hold the pinch ids and 3 to 5 the drag ids; OnDestroy removes by the
// same slots, so the two lists must change together.
void CameraController::Start() {
  if (PinchZoom* p = pinchZoom.get()) {
    subs_[0] = p->onPinchZoomStarEvent.Add([this](const PinchZoomData& d) { OnZoomStart(d); });
    subs_[1] = p->onPinchZoomEvent.Add([this](const PinchZoomData& d) { OnZoom(d); });
    subs_[2] = p->onPinchZoomEndEvent.Add([this](const PinchZoomData& d) { OnZoomEnd(d); });
  }
  if (PanZoom* p = panZoom.get()) {
    subs_[3] = p->onPanZoomStarNativeEvent.Add([this](const PanZoomData& d) { OnTouchDown(d); });
    subs_[4] = p->onPanZoomNativeEvent.Add([this](const PanZoomData& d) { OnTouch(d); });
    subs_[5] = p->onPanZoomEndNativeEvent.Add([this](const PanZoomData& d) { OnTouchUp(d); });
  }
  zoomValue = zoomLerp = zoomMaxMinLimit.y;
  UpdateCameraRangeArea();
}

void CameraController::OnDestroy() {
  // The sources may outlive the rig; their handlers must not call into a destroyed one.
  if (PinchZoom* p = pinchZoom.get()) {
    p->onPinchZoomStarEvent.Remove(subs_[0]);
    p->onPinchZoomEvent.Remove(subs_[1]);
    p->onPinchZoomEndEvent.Remove(subs_[2]);
  }
  if (PanZoom* p = panZoom.get()) {
    p->onPanZoomStarNativeEvent.Remove(subs_[3]);
    p->onPanZoomNativeEvent.Remove(subs_[4]);
    p->onPanZoomEndNativeEvent.Remove(subs_[5]);
  }
}

void CameraController::UpdateCameraRangeArea() {
  eng::Camera* cam = camera.get();
  if (!cam) return;
  const eng::Vec2 size = CameraExtension::GetCameraSizeInWorldUnits(*cam);
  const eng::Vec2 h = cameraHorizontalRangeOriginal, v = cameraVerticalRangeOriginal;
  // Insetting by half the view keeps its edges inside: -20 to 20 with a view 10 wide gives -15 to
  // 15. An area narrower than the view pins X to 0, while a too-short vertical area is left
  // crossed for ClampToRange to centre.
  if (h.y - h.x < size.x)
    cameraHorizontalRange = {0, 0};
  else
    cameraHorizontalRange = {h.x + size.x / 2, h.y - size.x / 2};
  cameraVerticalRange = {v.x + size.y / 2, v.y - size.y / 2};
}

void CameraController::Focus(eng::Vec3 target) {
  range = {ClampToRange(target.x, cameraHorizontalRange),
           ClampToRange(target.z, cameraVerticalRange)};
  initRange = tempRange = {0, 0};
}

void CameraController::ContinueFocus(const eng::Ref<eng::Transform>& target) {
  continueFocusTarget = target;
  zoomValue = 25;
}

void CameraController::ZoomIn() {
  if (eng::Camera* cam = camera.get()) cam->fieldOfView = 25;
}

void CameraController::UpdateRange(eng::Vec2 vRange, eng::Vec2 hRange) {
  cameraVerticalRangeOriginal = vRange;
  cameraHorizontalRangeOriginal = hRange;
}

void CameraController::OnOpenUI(eng::Vec3 lastPos) {
  range = {lastPos.x, lastPos.z};
  zoomValue = 10;
}

bool CameraController::DragBlocked() const {
  return eng::Input::touchCount() >= 2 || isZoomRunning;
}

eng::Vec2 CameraController::DragOffset(const PanZoomData& d) const {
  const eng::Quat q = eng::Quat::FromEuler(cameraRotation);
  const eng::Vec3 a = q.Rotate({d.initialPosition1.x, 0, d.initialPosition1.y});
  const eng::Vec3 b = q.Rotate({d.currentPosition1.x, 0, d.currentPosition1.y});
  // With `speed` 100 and a screen 1000 high the scale is 100 / 5000 = 0.02, so 500 pixels of drag
  // make 10 world units. The lower bound of 1 keeps a zero height from dividing.
  const float scale = speed / (float(std::max(1, engine().screen().height)) * 5);
  return {(b.x - a.x) * scale, (b.z - a.z) * scale};
}

void CameraController::OnTouchDown(const PanZoomData&) {
  if (DragBlocked()) return;
  initRange = range;
  tempRange = {0, 0};
  isTouch = true;
}

void CameraController::OnTouch(const PanZoomData& d) {
  // `delayToRun` is zeroed by pinch events and counted up in Update, so drags stay refused for a
  // second after a pinch.
  if (DragBlocked() || delayToRun < 1 || !isTouch) return;
  // The offset is measured from the drag's start and taken from `initRange`, not added to the last
  // `range`, so repeated events do not accumulate.
  tempRange = DragOffset(d);
  range = {ClampToRange(initRange.x - tempRange.x, cameraHorizontalRange),
           ClampToRange(initRange.y - tempRange.y, cameraVerticalRange)};
}

void CameraController::OnTouchUp(const PanZoomData&) {
  // A drag whose begin was refused (during a pinch) has no start point to end from.
  if (DragBlocked() || delayToRun < 1 || !isTouch) {
    isTouch = false;
    return;
  }
  isTouch = false;
  range = initRange - tempRange;
  UpdateCameraRangeArea();
  range = {ClampToRange(range.x, cameraHorizontalRange),
           ClampToRange(range.y, cameraVerticalRange)};
  initRange = tempRange = {0, 0};
}

void CameraController::OnZoomStart(const PinchZoomData& d) {
  delayToRun = 0;
  isZoomRunning = true;
  zoomValue = std::clamp(zoomValue, zoomMaxMinLimit.x, zoomMaxMinLimit.y);
  previousDistance = (d.currentPosition1 - d.currentPosition2).length();
}

void CameraController::OnZoom(const PinchZoomData& d) {
  delayToRun = 0;
  isZoomRunning = true;
  if (eng::Input::touchCount() != 2) return;
  const float dist = (d.currentPosition1 - d.currentPosition2).length();
  const float h = float(std::max(1, engine().screen().height));
  // Fingers closing raise the value: going from 400 to 300 pixels apart on a screen 1000 high adds
  // 10. Storing the distance afterwards makes each event add only its own change.
  zoomValue = std::clamp(zoomValue + (previousDistance - dist) / h * 100, zoomMaxMinLimit.x,
                         zoomMaxMinLimit.y);
  previousDistance = dist;
}

void CameraController::OnZoomEnd(const PinchZoomData&) {
  isZoomRunning = false;
  delayToRun = 0;
  zoomValue = std::clamp(zoomValue, zoomMaxMinLimit.x, zoomMaxMinLimit.y);
}

void CameraController::Update() {
  const float dt = engine().time().deltaTime;
  // Also clears the pinch flag when no end event arrives, about one second after the last pinch
  // event.
  if (delayToRun < 1)
    delayToRun += dt;
  else
    isZoomRunning = false;
  if (eng::Transform* t = continueFocusTarget.get()) Focus(t->position());
  UpdateCameraRangeArea();
  // A frame of 0.02 seconds covers a tenth of the remaining distance; the cap at 1 makes a very
  // long frame land on the target instead of overshooting.
  lerp = lerp + (range - lerp) * std::clamp(dt * 5, 0.f, 1.f);
  if (eng::Transform* rig = cameraVerticalTransform.get()) {
    // The rig keeps its own height; only X and Z follow the target.
    rig->localPosition = {-ClampToRange(lerp.x, cameraHorizontalRange), rig->localPosition.y,
                          -ClampToRange(lerp.y, cameraVerticalRange)};
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::CameraController, "CameraController") {
  using C = game::CameraController;
  t.base<eng::Behaviour>();
  t.field("cameraVerticalRangeOriginal", &C::cameraVerticalRangeOriginal);
  t.field("cameraHorizontalRangeOriginal", &C::cameraHorizontalRangeOriginal);
  t.field("panZoom", &C::panZoom);
  t.field("pinchZoom", &C::pinchZoom);
  t.field("cameraVerticalTransform", &C::cameraVerticalTransform);
  t.field("camera", &C::camera);
  t.field("cameraRotation", &C::cameraRotation);
  t.field("zoomMaxMinLimit", &C::zoomMaxMinLimit);
  t.field("speed", &C::speed);
  t.field("lerpSpeed", &C::lerpSpeed);
  t.field("continueFocusTarget", &C::continueFocusTarget);
  // Where the map opens: the target point and the point shown, before any drag or focus.
  t.field("range", &C::range);
  t.field("lerp", &C::lerp);
  t.op("ZoomIn", &C::ZoomIn);
  t.op("OnCloseUI", &C::OnCloseUI);
  t.op("UpdateCameraRangeArea", &C::UpdateCameraRangeArea);
}
