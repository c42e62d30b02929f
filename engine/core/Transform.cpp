/*
 * Computes world-space values by recursing up the parent chain; the setters invert the same chain
 * to store a local value. Nothing is cached, so a changed parent shows in its children on the next
 * call, at a cost that grows with depth. The registrations at the end expose the local fields, not
 * the world values, under the names position, rotation and scale.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace eng {

Transform* Transform::parent() const {
  SceneObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  // Solves parent * local = world, hence the parent's inverse on the left.
  localRotation = p ? p->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  if (!p) return localScale;
  Vec3 s = p->lossyScale();
  return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  Vec3 inParent = localRotation.Rotate(scaled) + localPosition;
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: ancestors first, then this object's translation, rotation and
// scale. With local position (1,0,0), scale 2 and no rotation or parent, (3,0,0) gives (1,0,0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Transform* p = parent();
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vec3 v = localRotation.Inverse().Rotate(inParent - localPosition);
  // A zero scale has no inverse, so that axis yields 0 instead of infinity or NaN.
  auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {safe(v.x, localScale.x), safe(v.y, localScale.y), safe(v.z, localScale.z)};
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

ENG_REGISTER_ABSTRACT(Transform, "Transform") {
  t.base<Component>();
  t.field("position", &Transform::localPosition);
  t.field("rotation", &Transform::localRotation);
  t.field("scale", &Transform::localScale);
}

ENG_REGISTER_ABSTRACT(RectTransform, "RectTransform") {
  t.base<Transform>();
  t.field("anchorMin", &RectTransform::anchorMin);
  t.field("anchorMax", &RectTransform::anchorMax);
  t.field("pivot", &RectTransform::pivot);
  t.field("anchoredPosition", &RectTransform::anchoredPosition);
  t.field("sizeDelta", &RectTransform::sizeDelta);
  t.property<float>(
      "rotation", [](const RectTransform& r) { return r.zRotation(); },
      [](RectTransform& r, const float& v) { r.SetZRotation(v); });
}

}  // namespace eng
