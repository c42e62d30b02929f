#pragma once
// A value over time given by keys (time, value), linear between keys and held flat before the
// first and after the last. Scene files write it as {"keys": [[0, 0], [0.1, 1], [1, 0]]}.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct AnimationCurve {
  std::vector<Vec2> keys;  // x = time, y = value, in time order

  // 0 without keys. Keys out of time order are read in the order given.
  float Evaluate(float time) const;
};

}  // namespace eng
