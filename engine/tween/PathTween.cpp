/*
 * Walks a transform along a polyline by tweening the fraction of its length from 0 to 1. Path
 * builds a callback that places and optionally turns the transform, and PointAt converts fractions
 * to points, measuring the whole path again on each call.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace eng {

namespace {
float Length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A world rotation whose forward axis (+z) points along `dir`, keeping +y up where it can.
Quat Facing(Vec3 dir) {
  const float yaw = std::atan2(dir.x, dir.z) * 57.29578f;
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  // Negated because a positive pitch tips +z downwards: straight up gives pitch -90.
  const float pitch = -std::atan2(dir.y, flat) * 57.29578f;
  return Quat::FromEuler({pitch, yaw, 0});
}
}  // namespace

Vec3 PathTween::PointAt(const std::vector<Vec3>& points, float fraction) {
  if (points.empty()) return {};
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += Length(points[i] - points[i - 1]);
  if (total <= 0) return points.back();
  float left = std::clamp(fraction, 0.f, 1.f) * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const float seg = Length(points[i] - points[i - 1]);
    // Zero-length segments from repeated points are skipped, which avoids dividing by zero. With x
    // at 0, 3 and 10 and fraction 0.5, left is 5, then 2 in the second segment, giving x = 5.
    if (left <= seg && seg > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / seg);
    left -= seg;
  }
  return points.back();
}

TweenHandle PathTween::Path(Transform& t, std::vector<Vec3> points, float duration,
                            float lookAhead) {
  if (points.empty()) return {};
  // Held as a Ref so that a step after the transform's death does nothing.
  const Ref<Transform> walker(&t);
  const float ahead = std::clamp(lookAhead, 0.f, 100.f) / 100;
  auto place = [walker, points = std::move(points), ahead](float f) {
    Transform* w = walker.get();
    if (!w) return;
    const Vec3 at = PointAt(points, f);
    if (w->isRect()) {
      static_cast<RectTransform*>(w)->anchoredPosition = {at.x, at.y};
      return;
    }
    w->SetPosition(at);
    if (ahead <= 0) return;
    Vec3 dir = PointAt(points, std::min(1.f, f + ahead)) - at;
    // At the end of the path keep facing along the last stretch.
    if (Length(dir) < 1e-5f) dir = at - PointAt(points, std::max(0.f, f - ahead));
    if (Length(dir) >= 1e-5f) w->SetRotation(Facing(dir));
  };
  // Puts the walker at the start at once, and must run before place is moved into the tween.
  place(0);
  return Tween::Value(0.f, 1.f, duration, std::move(place)).SetTarget(t).SetEase(Ease::Linear);
}

}  // namespace eng
