#pragma once
// What the headless dump lists about the screen.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

// The path of every object active in the hierarchy, in hierarchy order (keep-alive objects
// included).
std::vector<std::string> CollectActivePaths(Engine& engine);

// Path and visible text (tags removed, only revealed characters) of every active, enabled
// Text, in hierarchy order. Objects sharing a path each keep their entry.
std::vector<std::pair<std::string, std::string>> CollectTexts(Engine& engine);

}  // namespace eng
