#pragma once
// The include rule between the code's layers: the engine includes only the engine; inside the
// game, util sits below the hub and the hub below every subsystem, and a subsystem includes only
// itself, the hub, util and the two contract headers (the director's and the boot object's).
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

inline const char* const kContractHeaders[] = {"game/story/SceneController.h",
                                               "game/shell/LevelController.h"};

// "FILE:LINE includes HEADER" for every include under `root`/engine and `root`/game that runs
// against the rule.
std::vector<std::string> Violations(const std::filesystem::path& root);

}  // namespace layers
