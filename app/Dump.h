#pragma once
// The JSON picture of a run at exit (a contract: keys only grow).
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace app {

nlohmann::ordered_json MakeDump(eng::Engine& engine, const nlohmann::ordered_json& missed);

}  // namespace app
