/*
 * Turns collider components into world-space shapes and answers ray casts against them. Enabling a
 * collider adds it to the PhysicsSystem and disabling removes it. Shapes are computed from the
 * current transform on each call, so nothing here needs refreshing after an object moves. The
 * box-like colliders share BoxShape, while MeshCollider uses its box as its shape but tests rays
 * against its triangles when it has some.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {

Vec3 Abs(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vec3 Mul(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Position, rotation and scale are applied separately, giving a box with unit axes and half
// extents.
WorldShape BoxShape(const Transform& t, Vec3 center, Vec3 size) {
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = t.TransformPoint(center);
  const Quat r = t.rotation();
  s.axis[0] = r.Rotate({1, 0, 0});
  s.axis[1] = r.Rotate({0, 1, 0});
  s.axis[2] = r.Rotate({0, 0, 1});
  // Abs keeps the extents positive under mirrored scales: size 2 with scale -3 gives a half extent
  // of 3.
  s.half = Abs(Mul(size, t.lossyScale())) * 0.5f;
  return s;
}

}  // namespace

RigidBody* Collider::attachedRigidBody() const {
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* body = o->GetComponent<RigidBody>())
      return body->isActiveAndEnabled() ? body : nullptr;
  return nullptr;
}

std::optional<ShapeHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  return RayShape(ray, worldShape(), maxDistance);
}

void Collider::OnEnable() {
  engine().System<PhysicsSystem>().Add(*this);
}

void Collider::OnDisable() {
  // FindSystem may return null, in which case there is nothing to be removed from.
  if (auto* physics = engine().FindSystem<PhysicsSystem>()) physics->Remove(*this);
}

WorldShape BoxCollider::worldShape() const {
  return BoxShape(transform(), center, size);
}

WorldShape SphereCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = transform().TransformPoint(center);
  const Vec3 scale = Abs(transform().lossyScale());
  // A sphere cannot stretch, so the largest scale counts: radius 0.5 under scale (1, 2, 1) becomes
  // 1.
  s.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
  return s;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  // A null mesh leaves bounds as they were, so the box of the previous mesh stays in use.
  if (mesh_) bounds = mesh_->bounds();
}

WorldShape MeshCollider::worldShape() const {
  return BoxShape(transform(), bounds.center, bounds.size);
}

std::optional<ShapeHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) const {
  // Without triangles the ray is tested against the bounds box instead.
  if (!mesh_ || mesh_->triangleCount() == 0) return Collider::Raycast(ray, maxDistance);
  const Transform& t = transform();
  const auto& v = mesh_->vertices;
  const auto& tri = mesh_->triangles;
  const int count = static_cast<int>(v.size());
  std::optional<ShapeHit> best;
  // Indices are read in threes; one or two left over at the end are ignored.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    if (tri[i] < 0 || tri[i + 1] < 0 || tri[i + 2] < 0 || tri[i] >= count || tri[i + 1] >= count ||
        tri[i + 2] >= count)
      continue;  // a broken index skips its triangle
    const Vec3 a = t.TransformPoint(v[tri[i]]), b = t.TransformPoint(v[tri[i + 1]]),
               c = t.TransformPoint(v[tri[i + 2]]);
    // Each hit shortens the reach for the triangles after it, so the nearest one remains: after a
    // hit at 8, only a triangle within 8 can replace it.
    const float limit = best ? best->distance : maxDistance;
    if (auto d = RayTriangle(ray, a, b, c, limit)) {
      Vec3 n = (b - a).cross(c - a).normalized();
      if (n.dot(ray.direction) > 0) n = -n;  // the side facing the ray
      best = ShapeHit{*d, n, {}};
    }
  }
  return best;
}

WorldShape BoxCollider2D::worldShape() const {
  // The rectangle is a box with no depth at local z 0, so it still follows the object's rotation
  // in space.
  WorldShape s = BoxShape(transform(), {center.x, center.y, 0}, {size.x, size.y, 0});
  s.kind = WorldShape::Kind::Rect2D;
  return s;
}

// Registered as a record because MeshCollider below exposes a field of this type.
ENG_REGISTER_RECORD(Bounds, "Bounds") {
  t.field("center", &Bounds::center);
  t.field("size", &Bounds::size);
}

ENG_REGISTER_ABSTRACT(Collider, "Collider") {
  t.base<Behaviour>();
  t.field("isTrigger", &Collider::isTrigger);
}

ENG_REGISTER_COMPONENT(BoxCollider, "BoxCollider") {
  t.base<Collider>();
  t.field("center", &BoxCollider::center);
  t.field("size", &BoxCollider::size);
}

ENG_REGISTER_COMPONENT(SphereCollider, "SphereCollider") {
  t.base<Collider>();
  t.field("center", &SphereCollider::center);
  t.field("radius", &SphereCollider::radius);
}

ENG_REGISTER_COMPONENT(MeshCollider, "MeshCollider") {
  t.base<Collider>();
  t.field("bounds", &MeshCollider::bounds);
  t.field("convex", &MeshCollider::convex);
}

ENG_REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D") {
  t.base<Collider>();
  t.field("center", &BoxCollider2D::center);
  t.field("size", &BoxCollider2D::size);
}

}  // namespace eng
