/*
 * Converts between what a camera shows and the setting that makes it do so. An orthographic size
 * is half the visible height, and the perspective functions halve the frustum into right triangles
 * along the view axis.
 */
#include "game/util/CameraExtension.h"

#include <cmath>

namespace game {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

eng::Vec2 CameraExtension::GetCameraSizeInWorldUnits(const eng::Camera& cam) {
  return {2 * cam.orthographicSize * cam.aspect(), 2 * cam.orthographicSize};
}
// Width 16 at aspect 2 means height 8, so the size becomes 4.
void CameraExtension::SetCameraWidthUnit(eng::Camera& cam, float width) {
  cam.orthographicSize = width / cam.aspect() * 0.5f;
}
void CameraExtension::SetCameraHeightUnit(eng::Camera& cam, float height) {
  cam.orthographicSize = height * 0.5f;
}
float CameraExtension::GetFrustumHeight(const eng::Camera& cam, float distance) {
  return 2 * distance * std::tan(cam.fieldOfView * 0.5f * kDegToRad);
}
float CameraExtension::GetFrustumWidth(const eng::Camera& cam, float frustumHeight) {
  return cam.aspect() * frustumHeight;
}
eng::Vec2 CameraExtension::GetFrustumSize(const eng::Camera& cam, float distance) {
  const float h = GetFrustumHeight(cam, distance);
  return {GetFrustumWidth(cam, h), h};
}
float CameraExtension::GetDisatance(const eng::Camera& cam, float frustumHeight) {
  return frustumHeight * 0.5f / std::tan(cam.fieldOfView * 0.5f * kDegToRad);
}
// GetFrustumHeight solved for the angle: height 20 at distance 10 gives atan(1), 45 degrees,
// doubled to 90.
float CameraExtension::GetFOV(const eng::Camera&, float frustumHeight, float distance) {
  return 2 * std::atan(frustumHeight * 0.5f / distance) * kRadToDeg;
}

}  // namespace game
