#pragma once
// The world side of pointer events: which object's collider lies under a screen point.
#include "engine/core/Engine.h"

namespace eng {

// Casts from the main camera through the screen point (pixels, origin bottom-left) and returns
// the object of the nearest collider hit (3D colliders, and 2D colliders as flat boxes) on the
// camera's culling layers, or nullptr. The UI's event system installs this as its world
// raycaster.
SceneObject* RaycastPointer(Engine& engine, Vec2 screenPos);

}  // namespace eng
