/*
 * Implements quaternion rotation: angles in degrees become half-angle quaternions, which are
 * multiplied together, applied to vectors or turned back into angles.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace eng {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// The axis must have unit length for the result to be a unit quaternion; 90 degrees about Y gives
// roughly (0, 0.707, 0, 0.707).
Quat AxisAngle(Vec3 axis, float degrees) {
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}
}  // namespace

Quat Quat::FromEuler(Vec3 d) {
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::ToEuler() const {
  // Inverse of FromEuler (Y * X * Z order).
  float sinx = 2 * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sinx = std::fmax(-1.0f, std::fmin(1.0f, sinx));
  float ex = std::asin(sinx);
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  return {ex / kDegToRad, ey / kDegToRad, ez / kDegToRad};
}

// The right operand is applied first, so a * b rotates by b and then by a.
Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products; this holds only for a unit quaternion.
Vec3 Quat::Rotate(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = q.cross(v) * 2.0f;
  return v + t * w + q.cross(t);
}

}  // namespace eng
