#pragma once
// World-space collision shapes and the tests between them (engine-internal).
#include <optional>

#include "engine/core/Geometry.h"

namespace eng {

// A box (possibly flat), a sphere, or a rectangle of the XY plane (2D colliders).
struct WorldShape {
  enum class Kind { Box, Sphere, Rect2D };
  Kind kind = Kind::Box;
  Vec3 center;
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes (Box, Rect2D)
  Vec3 half;                                         // half extents along the axes
  float radius = 0;                                  // Sphere
};

struct ShapeHit {
  float distance = 0;
  Vec3 normal;
  Vec2 textureCoord;
};

// The first point where the ray enters the shape within maxDistance. A ray that starts inside
// a shape does not hit it. Rect2D shapes are hit as flat boxes.
std::optional<ShapeHit> RayShape(const Ray& ray, const WorldShape& shape, float maxDistance);

// Nearest hit on a triangle (either side) within maxDistance; vertices in world space.
std::optional<float> RayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c, float maxDistance);

struct ShapeContact {
  Vec3 normal;      // unit, pointing from the first shape to the second
  float depth = 0;  // > 0 overlapping, <= 0 separated by -depth
};

// Contact between two shapes when they overlap or are closer than margin; nullopt otherwise
// and for a 2D shape against a 3D one (they live in different worlds).
std::optional<ShapeContact> ShapeOverlap(const WorldShape& a, const WorldShape& b, float margin);

// A point of the XY plane inside a 2D rectangle.
bool RectContains(const WorldShape& rect, Vec2 point);

}  // namespace eng
