#pragma once
// Device events as the platform delivers them (window, headless script), before the input
// state of a frame is built from them. Positions are screen pixels, origin bottom-left, y up.
#include <string>

#include "engine/core/Math.h"

namespace eng {

struct RawInputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, Key, Text };
  Kind kind = Kind::PointerMove;
  Vec2 position;
  int touchId = 0;   // touches only; the mouse is reported as touch 0 by the input state
  std::string key;   // Key: "escape", "back", "return", "backspace", ...
  std::string text;  // Text: UTF-8 typed text
};

}  // namespace eng
