#pragma once
// The timed events of --input: press, tap, down/move/up (optionally one finger of a
// multi-touch, "finger": N), swipe, key, type.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {

struct ScriptEvent {
  enum class Kind { Press, Tap, Down, Move, Up, Swipe, Key, Type };
  double t = 0;
  Kind kind = Kind::Tap;
  std::string path;       // press: the element; type: the input field ("into")
  eng::Vec2 a, b;         // positions in screen pixels (origin bottom-left)
  double duration = 0.2;  // swipe
  std::string text;       // key name or typed text
  int finger = -1;        // down/move/up with "finger": that touch instead of the mouse
};

// Reads the script; on a bad file returns nullopt and a one-line reason with the place.
std::optional<std::vector<ScriptEvent>> ReadInputScript(const std::filesystem::path& file,
                                                        std::string& error);
// The same for a script's text; `shownName` starts each error.
std::optional<std::vector<ScriptEvent>> ParseInputScript(std::string_view text,
                                                         const std::string& shownName,
                                                         std::string& error);

}  // namespace app
