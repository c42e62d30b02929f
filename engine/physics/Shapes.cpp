/*
 * Tests world-space shapes against rays and against each other. RayShape and ShapeOverlap choose a
 * routine by shape kind, while RayTriangle and RectContains stand alone. Contact normals point
 * from the first shape to the second; depth is positive for an overlap and negative for a gap
 * within the margin. Ray distances count in lengths of the direction vector, and the sphere test
 * needs that vector to be normalized.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {

namespace {

constexpr float kParallel = 1e-8f;

// Face coordinates (u, v) in 0..1 of a point given in the box's frame, on the face across axis.
Vec2 FaceUv(const float local[3], const float half[3], int faceAxis) {
  // The face across x reads z and y, the one across y reads x and z, and the one across z reads x
  // and y.
  static constexpr int kU[3] = {2, 0, 0};
  static constexpr int kV[3] = {1, 2, 1};
  // With a half size of 2, a local 1 maps to 3 / 4 = 0.75. A side without thickness gives the
  // middle instead of dividing by zero.
  auto unit = [&](int i) { return half[i] > 0 ? (local[i] + half[i]) / (2 * half[i]) : 0.5f; };
  return {unit(kU[faceAxis]), unit(kV[faceAxis])};
}

// Clips the ray against three pairs of faces in the box's frame; it hits when the last entry,
// tmin, is not past the first exit, tmax. From x = -5 along +x with a half size of 1, that pair
// gives 4 and 6, so the hit is at 4 with the normal along -x.
std::optional<ShapeHit> RayBox(const Ray& ray, const WorldShape& box, float maxDistance) {
  const Vec3 d = ray.origin - box.center;
  const float half[3] = {box.half.x, box.half.y, box.half.z};
  float origin[3], dir[3];
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    origin[i] = box.axis[i].dot(d);
    dir[i] = box.axis[i].dot(ray.direction);
    // Nearly parallel to these faces, so dividing is no use: the ray runs between them all along
    // or misses the box.
    if (std::fabs(dir[i]) < kParallel) {
      if (std::fabs(origin[i]) > half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half[i] - origin[i]) / dir[i];
    float t2 = (half[i] - origin[i]) / dir[i];
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  // tmin < 0: the ray starts inside (or the box lies behind it).
  if (enterAxis < 0 || tmin < 0 || tmin > maxDistance) return std::nullopt;
  float local[3];
  for (int i = 0; i < 3; ++i) local[i] = origin[i] + dir[i] * tmin;
  return ShapeHit{tmin, box.axis[enterAxis] * enterSign, FaceUv(local, half, enterAxis)};
}

// Solves t^2 + 2bt + c = 0 and takes the smaller root, the near side. Head-on from 5 units away at
// radius 1, b is -5 and c is 24, so disc is 1 and t is 4.
std::optional<ShapeHit> RaySphere(const Ray& ray, const WorldShape& s, float maxDistance) {
  const Vec3 m = ray.origin - s.center;
  const float b = m.dot(ray.direction);
  const float c = m.dot(m) - s.radius * s.radius;
  if (c <= 0 || b > 0) return std::nullopt;  // starts inside, or points away
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return std::nullopt;
  const Vec3 n = (ray.GetPoint(t) - s.center).normalized();
  const float pi = std::numbers::pi_v<float>;
  // The angle around y becomes u and the height angle v: a normal along +z gives (0.5, 0.5) and
  // the top has v = 1. The clamp keeps rounding from taking asin out of its domain.
  Vec2 uv{0.5f + std::atan2(n.x, n.z) / (2 * pi),
          0.5f + std::asin(std::clamp(n.y, -1.f, 1.f)) / pi};
  return ShapeHit{t, n, uv};
}

std::optional<ShapeContact> SphereSphere(const WorldShape& a, const WorldShape& b, float margin) {
  const Vec3 d = b.center - a.center;
  const float dist = d.length();
  const float depth = a.radius + b.radius - dist;
  if (depth < -margin) return std::nullopt;
  // Coinciding centres give no direction, so up is used rather than dividing by zero.
  return ShapeContact{dist > 1e-6f ? d * (1 / dist) : Vec3{0, 1, 0}, depth};
}

// Normal from the box to the sphere.
std::optional<ShapeContact> BoxSphere(const WorldShape& box, const WorldShape& s, float margin) {
  const Vec3 d = s.center - box.center;
  const float half[3] = {box.half.x, box.half.y, box.half.z};
  float p[3], q[3];
  // p is the sphere's centre in the box's frame and q the point of the box closest to it; they
  // coincide when the centre is inside.
  for (int i = 0; i < 3; ++i) {
    p[i] = box.axis[i].dot(d);
    q[i] = std::clamp(p[i], -half[i], half[i]);
  }
  Vec3 diff =
      box.axis[0] * (p[0] - q[0]) + box.axis[1] * (p[1] - q[1]) + box.axis[2] * (p[2] - q[2]);
  const float dist = diff.length();
  if (dist > 1e-6f) {
    if (dist - s.radius > margin) return std::nullopt;
    return ShapeContact{diff * (1 / dist), s.radius - dist};
  }
  // The centre is inside: push out through the nearest face.
  int best = 0;
  float bestGap = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float gap = half[i] - std::fabs(p[i]);
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  // The sphere has to cover the gap to the face and then its own radius: a gap of 0.5 and a radius
  // of 1 give a depth of 1.5.
  return ShapeContact{box.axis[best] * (p[best] < 0 ? -1.f : 1.f), s.radius + bestGap};
}

// Separating axis test over six face axes and nine edge cross products. One axis with a gap beyond
// the margin proves the boxes apart; otherwise the axis of least overlap supplies the normal and
// depth.
std::optional<ShapeContact> BoxBox(const WorldShape& a, const WorldShape& b, float margin) {
  const Vec3 t = b.center - a.center;
  float bestOverlap = std::numeric_limits<float>::infinity();
  Vec3 bestAxis{0, 1, 0};
  auto project = [](const WorldShape& s, Vec3 axis) {
    return s.half.x * std::fabs(s.axis[0].dot(axis)) + s.half.y * std::fabs(s.axis[1].dot(axis)) +
           s.half.z * std::fabs(s.axis[2].dot(axis));
  };
  auto test = [&](Vec3 axis, float bias) {
    const float len = axis.length();
    if (len < 1e-5f) return true;  // parallel edges: covered by the face axes
    // Cross products of unit axes can be shorter than one, and overlaps are comparable between
    // axes only at unit length.
    axis = axis * (1 / len);
    const float dist = t.dot(axis);
    const float overlap = project(a, axis) + project(b, axis) - std::fabs(dist);
    if (overlap < -margin) return false;
    if (overlap + bias < bestOverlap) {
      bestOverlap = overlap + bias;
      // Flipped where needed to point from a to b, which the push-apart relies on.
      bestAxis = dist < 0 ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i], 0) || !test(b.axis[i], 0)) return std::nullopt;
  // Edge axes only win when clearly better, so resting boxes push out along a face.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(a.axis[i].cross(b.axis[j]), 1e-4f)) return std::nullopt;
  return ShapeContact{bestAxis, bestOverlap};
}

// Drops z and scales back to unit length. An axis that points along z has no direction left and
// gives the zero vector.
Vec2 Flat(Vec3 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-6f ? Vec2{v.x / len, v.y / len} : Vec2{};
}
float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

// The separating axis test again, in the XY plane only: z is ignored, and the edge directions of
// both rectangles are enough.
std::optional<ShapeContact> RectRect(const WorldShape& a, const WorldShape& b, float margin) {
  const Vec2 t{b.center.x - a.center.x, b.center.y - a.center.y};
  const Vec2 axes[4] = {Flat(a.axis[0]), Flat(a.axis[1]), Flat(b.axis[0]), Flat(b.axis[1])};
  auto project = [](const WorldShape& s, Vec2 axis) {
    return s.half.x * std::fabs(Dot(Flat(s.axis[0]), axis)) +
           s.half.y * std::fabs(Dot(Flat(s.axis[1]), axis));
  };
  float bestOverlap = std::numeric_limits<float>::infinity();
  Vec2 bestAxis{0, 1};
  for (Vec2 axis : axes) {
    // Flattened axes have length one or zero. A zero axis would measure an overlap of 0 and could
    // win as the smallest, leaving a contact without a normal.
    if (axis.length() < 0.5f) continue;
    const float dist = Dot(t, axis);
    const float overlap = project(a, axis) + project(b, axis) - std::fabs(dist);
    if (overlap < -margin) return std::nullopt;
    if (overlap < bestOverlap) {
      bestOverlap = overlap;
      bestAxis = dist < 0 ? axis * -1.f : axis;
    }
  }
  return ShapeContact{{bestAxis.x, bestAxis.y, 0}, bestOverlap};
}

}  // namespace

std::optional<ShapeHit> RayShape(const Ray& ray, const WorldShape& shape, float maxDistance) {
  if (shape.kind == WorldShape::Kind::Sphere) return RaySphere(ray, shape, maxDistance);
  return RayBox(ray, shape, maxDistance);
}

// Möller-Trumbore test: u and v are the weights of b and c at the crossing point, and t is its
// distance. Only the size of det is checked, not its sign, so both sides of the triangle can be
// hit.
std::optional<float> RayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c, float maxDistance) {
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = ray.direction.cross(e2);
  const float det = e1.dot(p);
  // The ray is parallel to the triangle's plane, or the triangle has no area.
  if (std::fabs(det) < 1e-10f) return std::nullopt;
  const float inv = 1 / det;
  const Vec3 s = ray.origin - a;
  const float u = s.dot(p) * inv;
  if (u < 0 || u > 1) return std::nullopt;
  const Vec3 q = s.cross(e1);
  const float v = ray.direction.dot(q) * inv;
  // Each weight may be in range while the point is still beyond the edge from b to c, as with u =
  // 0.7 and v = 0.5.
  if (v < 0 || u + v > 1) return std::nullopt;
  const float t = e2.dot(q) * inv;
  if (t < 0 || t > maxDistance) return std::nullopt;
  return t;
}

std::optional<ShapeContact> ShapeOverlap(const WorldShape& a, const WorldShape& b, float margin) {
  using K = WorldShape::Kind;
  const bool flatA = a.kind == K::Rect2D, flatB = b.kind == K::Rect2D;
  // Flat and solid shapes never touch each other, whatever their positions.
  if (flatA != flatB) return std::nullopt;
  if (flatA) return RectRect(a, b, margin);
  if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b, margin);
  if (a.kind == K::Box && b.kind == K::Sphere) return BoxSphere(a, b, margin);
  if (a.kind == K::Sphere && b.kind == K::Box) {
    auto c = BoxSphere(b, a, margin);
    // BoxSphere measured from the box to the sphere, but here the sphere is the first shape, so
    // the normal is turned round.
    if (c) c->normal = -c->normal;
    return c;
  }
  return BoxBox(a, b, margin);
}

// Measures the point along the rectangle's two flattened edge directions; a point exactly on the
// border counts as inside.
bool RectContains(const WorldShape& rect, Vec2 point) {
  const Vec2 d{point.x - rect.center.x, point.y - rect.center.y};
  return std::fabs(Dot(d, Flat(rect.axis[0]))) <= rect.half.x &&
         std::fabs(Dot(d, Flat(rect.axis[1]))) <= rect.half.y;
}

}  // namespace eng
