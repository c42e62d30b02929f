/*
 * Builds a mesh's enclosing box in a single pass over its vertices, growing a low and a high
 * corner as it goes.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace eng {

Bounds Mesh::bounds() const {
  if (vertices.empty()) return Bounds{{}, {0, 0, 0}};
  Vec3 lo = vertices.front(), hi = vertices.front();
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  // Corners x = -1 and x = 3 give center 1 and size 4.
  return Bounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace eng
