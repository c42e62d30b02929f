#pragma once
// Painting and rubbing with the finger on world surfaces seen through the main camera.
//
// - PaintBrush: while the pointer is held (and not over a UI element), every enabled
//   PaintTarget under it gets the point where the pointer ray meets it, so the stroke follows
//   the finger in the target's brush colour. Lifting the finger or leaving the surface ends the
//   stroke.
// - PaintCoverage: how much of a target its strokes cover, on a grid of cells.
// - RubbedThisFrame / RubSurface: a surface is rubbed in a frame in which a held pointer moved
//   while its ray hit the surface's collider first; RubSurface adds up those frames' time.
#include "engine/core/Engine.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace eng {

// The nearest collider under a screen point, seen from the main camera on its culling layers.
bool PointerRaycast(Engine& engine, Vec2 screen, RaycastHit& hit);

// The share (0..1) of the target's surface covered by its strokes: cells of a `grid` x `grid`
// raster whose centre lies within half a brush size of a stroke.
float PaintCoverage(const PaintTarget& target, int grid = 32);

class PaintBrush : public Behaviour {
 public:
  void Update() override;
  void OnDisable() override;

 private:
  void EndStroke();
  Ref<PaintTarget> painting_;
};

// Whether the held pointer moved this frame over `collider` (nearest hit under the pointer).
bool RubbedThisFrame(Engine& engine, const Collider& collider);

// Seconds of scaled time this object's collider was rubbed while the component was enabled.
class RubSurface : public Behaviour {
 public:
  float rubbedTime = 0;
  void Update() override;
};

}  // namespace eng
