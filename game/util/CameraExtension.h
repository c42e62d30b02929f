#pragma once
// Size arithmetic of a camera's view: the visible rectangle of an orthographic camera and the
// frustum of a perspective one at a distance. Angles are vertical fields of view in degrees.
#include "engine/camera/Camera.h"
#include "engine/core/Math.h"

namespace game {

struct CameraExtension {
  // (2 * orthographic size * aspect, 2 * orthographic size); the upgrade camera uses its
  // orthographic size setting even while it draws in perspective.
  static eng::Vec2 GetCameraSizeInWorldUnits(const eng::Camera& cam);
  static void SetCameraWidthUnit(eng::Camera& cam, float width);
  static void SetCameraHeightUnit(eng::Camera& cam, float height);
  static float GetFrustumHeight(const eng::Camera& cam, float distance);
  static float GetFrustumWidth(const eng::Camera& cam, float frustumHeight);
  static eng::Vec2 GetFrustumSize(const eng::Camera& cam, float distance);
  // The distance at which the frustum is `frustumHeight` high.
  static float GetDisatance(const eng::Camera& cam, float frustumHeight);
  // The field of view that gives `frustumHeight` at `distance`.
  static float GetFOV(const eng::Camera& cam, float frustumHeight, float distance);
};

}  // namespace game
