/*
 * Keeps position, rotation and scale in local terms; world getters derive their result through the
 * parents, and world setters convert back into the local fields. The rect variant adds anchor
 * layout data on the same base and reduces rotation to the z angle.
 */
#pragma once
#include "engine/core/Component.h"

namespace eng {

// Position, rotation and scale relative to the parent object.
class Transform : public Component {
 public:
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  Vec3 localEulerAngles() const { return localRotation.ToEuler(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::FromEuler(degrees); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Applies rotation alone, so position and scale have no effect on a direction or its length.
  Vec3 TransformDirection(Vec3 local) const { return rotation().Rotate(local); }
  Vec3 forward() const { return TransformDirection({0, 0, 1}); }
  Vec3 right() const { return TransformDirection({1, 0, 0}); }
  Vec3 up() const { return TransformDirection({0, 1, 0}); }

  Transform* parent() const;
  virtual bool isRect() const { return false; }
};

// Layout of a UI element inside its parent rectangle, in canvas units (y up).
class RectTransform : public Transform {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  float zRotation() const { return localEulerAngles().z; }
  // Replaces the whole rotation, so an x or y tilt set before is lost.
  void SetZRotation(float degrees) { SetLocalEulerAngles({0, 0, degrees}); }
  bool isRect() const override { return true; }
};

}  // namespace eng
