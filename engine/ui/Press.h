#pragma once
// What the headless runner does for a scripted press or typing: a click at the centre of an
// element, made through the input queue and the event system as a player's would be, so
// overlays and disabled buttons behave as they do for the player. The events take effect in
// the next frame.
#include <string>

#include "engine/core/Engine.h"

namespace eng {

struct PressResult {
  bool landed = false;  // the click hits the element or one of its children
  // Why not: "no such object", "inactive", "not on a canvas", "zero-sized", "off screen",
  // "covered by <path>", "nothing to hit" (no raycast target at its centre), "not
  // interactable", and for typing "not an input field".
  std::string why;
  bool clicked = false;  // down and up were queued at `position`
  Vec2 position;         // screen pixels, origin bottom-left
};

// Where a click at the centre of the object would land, without clicking.
PressResult Aim(Engine& engine, SceneObject* object);

// Clicks the centre of the element at the object path. The click is queued whenever the
// element has a visible centre on screen, also when something covers it (the cover gets it).
PressResult Press(Engine& engine, const std::string& path);

// Clicks the input field at the path (selecting it), types the text and ends the edit with
// "return". Nothing is typed when the click would not land on the field.
PressResult TypeInto(Engine& engine, const std::string& path, const std::string& text);

}  // namespace eng
