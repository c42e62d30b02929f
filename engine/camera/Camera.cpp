/*
 * Converts points between world, camera, viewport and screen space, and picks the camera to view
 * the scene with. World points go through the inverse of the camera's rotation and position, then
 * are divided by the half extents of the view at their depth; the way back multiplies by the same
 * extents. The screen conversions chain the viewport ones with the pixel size, and the ray methods
 * build on ViewportToWorldPoint.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Keeps a divisor away from zero without losing its sign.
float NonZero(float v) {
  return std::fabs(v) < 1e-6f ? (v < 0 ? -1e-6f : 1e-6f) : v;
}

}  // namespace

Camera* Camera::main() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine ? Main(*engine) : nullptr;
}

Camera* Camera::Main(const Engine& engine) {
  Camera* flagged = nullptr;
  Camera* first = nullptr;
  engine.ForEachObject(
      [&](SceneObject& o) {
        // The walk has no early exit, so once a flagged camera is found the remaining objects are
        // skipped here.
        if (flagged) return;
        for (auto& c : o.components()) {
          auto* cam = dynamic_cast<Camera*>(c.get());
          if (!cam || !cam->isActiveAndEnabled()) continue;
          if (!first) first = cam;
          if (cam->isMain || o.tag == "MainCamera") {
            flagged = cam;
            return;
          }
        }
      },
      true);
  return flagged ? flagged : first;
}

int Camera::pixelWidth() const {
  // Handle, width and height must all be valid, and pixelHeight tests the same three. A target of
  // 256 x 0 therefore falls back to the screen for both sizes, never a mix.
  const bool target = targetTexture >= 0 && targetWidth > 0 && targetHeight > 0;
  return target ? targetWidth : engine().screen().width;
}
int Camera::pixelHeight() const {
  const bool target = targetTexture >= 0 && targetWidth > 0 && targetHeight > 0;
  return target ? targetHeight : engine().screen().height;
}
float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

Vec3 Camera::WorldToCameraPoint(Vec3 world) const {
  const Transform& t = transform();
  return t.rotation().Inverse().Rotate(world - t.position());
}

Vec3 Camera::CameraToWorldPoint(Vec3 local) const {
  const Transform& t = transform();
  return t.position() + t.rotation().Rotate(local);
}

// Orthographic size 5 with aspect 2 gives half extents 10 and 5, so camera-space (5, 2.5) lands at
// (0.75, 0.75). In perspective a point behind the camera comes out mirrored in x and y; its
// negative z tells it apart.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 p = WorldToCameraPoint(world);
  float halfH = orthographicSize;
  if (!orthographic) halfH = NonZero(p.z) * std::tan(fieldOfView * 0.5f * kDegToRad);
  halfH = NonZero(halfH);
  const float halfW = NonZero(halfH * aspect());
  return {0.5f + p.x / (2 * halfW), 0.5f + p.y / (2 * halfH), p.z};
}

// v.z must hold the wanted depth. In perspective, depth 0 collapses every viewport point onto the
// camera's position.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  float halfH = orthographicSize;
  if (!orthographic) halfH = v.z * std::tan(fieldOfView * 0.5f * kDegToRad);
  const float halfW = halfH * aspect();
  return CameraToWorldPoint({(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z});
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / float(std::max(1, pixelWidth())), s.y / float(std::max(1, pixelHeight())), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
  const Vec3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return {origin, transform().forward().normalized()};
  Vec3 dir = (origin - transform().position()).normalized();
  // Covers a direction that comes out as zero, as when the near plane distance is 0 and the origin
  // coincides with the camera.
  if (dir.dot(dir) == 0) dir = transform().forward().normalized();
  return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  const Vec3 v = ScreenToViewportPoint({s.x, s.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

// A view 1000 pixels high with orthographic size 5 gives 100 at any depth; in perspective the
// result halves when the depth doubles.
float Camera::PixelsPerUnit(float depth) const {
  float halfH = orthographicSize;
  if (!orthographic) halfH = depth * std::tan(fieldOfView * 0.5f * kDegToRad);
  return float(pixelHeight()) / (2 * NonZero(halfH));
}

// The strings are the names scene files use, so they must stay stable even if a member is renamed;
// "main" already differs from its member isMain.
ENG_REGISTER_COMPONENT(Camera, "Camera") {
  t.base<Behaviour>();
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("orthographic", &Camera::orthographic);
  t.field("orthographicSize", &Camera::orthographicSize);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("main", &Camera::isMain);
  t.field("cullingMask", &Camera::cullingMask);
  t.field("targetTexture", &Camera::targetTexture);
  t.field("targetWidth", &Camera::targetWidth);
  t.field("targetHeight", &Camera::targetHeight);
  t.field("backgroundColor", &Camera::backgroundColor);
  t.field("depth", &Camera::depth);
}

}  // namespace eng
