#pragma once
// Lines drawn point by point, and colliders that follow them.
#include "engine/core/Geometry.h"

namespace eng {

class Camera;
class LineRenderer;
class MeshCollider;

// Appends a world point to the line (converted to the object's space when the line does not
// use world space).
void AppendPoint(LineRenderer& line, Vec3 world);

// Bakes the line as drawn (its width, facing `view`, else the main camera) into a mesh and
// gives it to the collider: ray casts then hit the drawn strip itself, contacts use its bounds.
// Returns the number of triangles (0 for a line of fewer than two distinct points, which
// leaves the collider a plain box around its object).
int BakeLineCollider(const LineRenderer& line, MeshCollider& collider,
                     const Camera* view = nullptr);

}  // namespace eng
