#pragma once
// A walk along a path of straight segments, at constant speed over the path's length. UI
// rectangles walk their anchored position (x and y of the points); other transforms their
// world position. With a look-ahead the walker turns each step to face the point that lies
// that share of the path ahead (3-D transforms only: a UI figure keeps facing the viewer).
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace eng {

struct PathTween {
  // lookAhead: percent of the path length, clamped to [0, 100]; 0 turns nothing.
  static TweenHandle Path(Transform& t, std::vector<Vec3> points, float duration,
                          float lookAhead = 0);
  // The point at `fraction` (clamped to [0, 1]) of the path's length; {} for no points.
  static Vec3 PointAt(const std::vector<Vec3>& points, float fraction);
};

}  // namespace eng
