#pragma once
// Turns the world into screen draw commands through a camera: boxes (the screen rectangle of
// their projected bounds), sprites (billboards facing the camera), lines, particles (discs),
// outlines (a larger rectangle behind their renderer), painted strokes and world labels.
// Order: render queue, then painter's order by distance (far first), then sorting order.
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace eng {

// Through the main camera, into a list of the screen's size. Appends to list.commands and sets
// list.clear to the camera's background; draws nothing without a camera.
void BuildWorldDrawList(Engine& engine, DrawList& list);
// Through any camera (a render-target camera, say), at list.width x list.height pixels.
void BuildCameraDrawList(Engine& engine, const Camera& camera, DrawList& list);

}  // namespace eng
