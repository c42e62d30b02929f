#pragma once
// Plain geometry shared by physics, camera and renderers: rays, boxes, triangle meshes.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};  // unit length when made by the engine
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box in some space (local to an object, usually).
struct Bounds {
  Vec3 center;
  Vec3 size{1, 1, 1};
  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
};

// Triangles over a vertex list, three indices each.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  // The box around the vertices (a zero box for an empty mesh).
  Bounds bounds() const;
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace eng
