#pragma once
// A camera: perspective or orthographic projection of the world onto the screen.
//
// Camera space: x right, y up, z forward (the object's forward). Screen points are pixels with
// the origin at the bottom-left and z the distance along the camera's forward axis; viewport
// points are the same with x and y in 0..1.
#include "engine/core/Geometry.h"
#include "engine/core/SceneObject.h"

namespace eng {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool isMain = false;     // "main" in scene files: preferred by Camera::main()
  int cullingMask = ~0;    // layers it draws and pointer rays hit
  int targetTexture = -1;  // render-target texture handle, -1: the screen
  int targetWidth = 0;     // the render target's size in pixels (0: the screen's)
  int targetHeight = 0;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  float depth = 0;  // draw order among cameras (lower first)

  // The first active camera flagged `main` (or tagged "MainCamera"), else the first active
  // camera, in hierarchy order; nullptr when there is none.
  static Camera* main();
  static Camera* Main(const Engine& engine);

  // The screen's size, or the render target's when it has one with a size.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // From the near plane through the screen point (unit direction).
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;

  // A point in camera space (x right, y up, z forward) and back.
  Vec3 WorldToCameraPoint(Vec3 world) const;
  Vec3 CameraToWorldPoint(Vec3 local) const;
  // Screen pixels per world unit at a camera-space depth (for sizing billboards).
  float PixelsPerUnit(float depth) const;
};

}  // namespace eng
