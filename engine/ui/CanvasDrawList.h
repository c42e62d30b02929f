#pragma once
// Turns the canvases into draw commands: every active, enabled image and text in draw order
// (canvases by sorting order, then hierarchy order), in screen pixels of the DrawList (origin
// top-left, y down), with button tints, fill and text settings. Elements entirely outside the
// screen or outside their scroll view are left out.
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace eng {

// Appends to `list` (after what is there, such as the world).
void BuildCanvasDrawList(Engine& engine, DrawList& list);

}  // namespace eng
