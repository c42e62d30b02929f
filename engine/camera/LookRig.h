#pragma once
// A view that a finger turns from a fixed spot: pitch and yaw in degrees, kept inside their
// clamps, and a rig that eases toward them. Dragging right turns the view left, as if the
// finger dragged the scene.
#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace eng {

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);

struct LookAngles {
  float pitch = 0, yaw = 0;  // degrees about x and y
  Vec2 pitchClamp{-90, 90};  // minimum, maximum
  Vec2 yawClamp{-180, 180};

  // degrees = finger movement in pixels x sensitivity x frame time, then clamped.
  void Turn(Vec2 fingerDelta, float sensitivity, float frameTime);
  void Clamp();
  Quat Rotation() const { return Quat::FromEuler({pitch, yaw, 0}); }
};

// The rotation whose forward axis points along `direction` (no roll); identity for a zero one.
Quat LookRotation(Vec3 direction);
// Euler angles (pitch, yaw) in degrees that look along `direction`.
Vec2 LookAnglesOf(Vec3 direction);

// Moves the transform's local rotation toward `target` by `factor` of the way (0..1).
void EaseRotation(Transform& t, Quat target, float factor);

// The ray from an object's position along its forward axis (the centre of a view).
Ray ForwardRay(const Transform& t);
// The nearest collider on that ray, unlimited length, on the mask's layers.
bool RaycastForward(const Transform& t, RaycastHit& hit,
                    int layerMask = LayerMask::kDefaultRaycastLayers);
// The nearest collider through a screen point of the camera (pixels, origin bottom-left), on
// the layers the camera draws.
bool RaycastThrough(const Camera& camera, Vec2 screen, RaycastHit& hit);

}  // namespace eng
