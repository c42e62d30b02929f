/*
 * Turns finger movement or a direction into pitch and yaw, builds rotations from them and eases a
 * transform toward one. The raycast helpers aim along a transform's forward axis or through a
 * screen point.
 */
#include "engine/camera/LookRig.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {  // the same rotation the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1 - t, wb = t;
  // Nearly equal rotations keep the linear weights, because sin(theta) would approach zero as a
  // divisor. The normalisation below corrects the length.
  if (dot < 0.9995f) {
    const float theta = std::acos(std::min(dot, 1.0f));
    const float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n > 0) q = {q.x / n, q.y / n, q.z / n, q.w / n};
  return q;
}

void LookAngles::Clamp() {
  // The limits are sorted first, since std::clamp requires low <= high and the pair may be given
  // reversed.
  pitch =
      std::clamp(pitch, std::min(pitchClamp.x, pitchClamp.y), std::max(pitchClamp.x, pitchClamp.y));
  yaw = std::clamp(yaw, std::min(yawClamp.x, yawClamp.y), std::max(yawClamp.x, yawClamp.y));
}

void LookAngles::Turn(Vec2 fingerDelta, float sensitivity, float frameTime) {
  pitch -= fingerDelta.y * sensitivity * frameTime;
  yaw -= fingerDelta.x * sensitivity * frameTime;
  Clamp();
}

// Positive pitch looks down, hence the minus: (0, 1, 1) gives pitch -45 and yaw 0, and (1, 0, 0)
// gives yaw 90.
Vec2 LookAnglesOf(Vec3 d) {
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  constexpr float kDeg = 57.2957795f;
  return {-std::atan2(d.y, flat) * kDeg, std::atan2(d.x, d.z) * kDeg};
}

Quat LookRotation(Vec3 d) {
  if (d.x == 0 && d.y == 0 && d.z == 0) return {};
  const Vec2 a = LookAnglesOf(d);
  return Quat::FromEuler({a.x, a.y, 0});
}

void EaseRotation(Transform& t, Quat target, float factor) {
  t.localRotation = Slerp(t.localRotation, target, factor);
}

Ray ForwardRay(const Transform& t) {
  return {t.position(), t.forward()};
}

bool RaycastForward(const Transform& t, RaycastHit& hit, int layerMask) {
  return Physics::Raycast(ForwardRay(t), hit, kInfiniteDistance, layerMask);
}

bool RaycastThrough(const Camera& camera, Vec2 screen, RaycastHit& hit) {
  // A layer must be in both masks to be hit.
  return Physics::Raycast(camera.ScreenPointToRay(screen), hit, kInfiniteDistance,
                          camera.cullingMask & LayerMask::kDefaultRaycastLayers);
}

}  // namespace eng
