/*
 * Walks the .h and .cpp files under a root's engine and game folders and lists the quoted includes
 * that point the wrong way between layers. The including file's path, taken relative to the root,
 * and the header's name are each reduced to a layer, and that pair decides. The contract headers
 * are the exception and are matched by their full name.
 */
#include "tests/game/layers/LayerRule.h"

#include <fstream>
#include <regex>

namespace layers {

namespace {

// "engine", "game/util", "game/hub", "game/<subsystem>" or "" for the first two path parts.
std::string LayerOf(const std::string& path) {
  if (path.rfind("engine/", 0) == 0) return "engine";
  if (path.rfind("game/", 0) != 0) return "";
  // The search starts just past "game/", so game/hub/School.h gives game/hub and a file directly
  // in game gives game.
  const size_t slash = path.find('/', 5);
  return slash == std::string::npos ? "game" : path.substr(0, slash);
}

bool Allowed(const std::string& from, const std::string& header) {
  const std::string source = LayerOf(from);
  const std::string target = LayerOf(header);
  if (target.empty()) return true;  // the standard library, SDL, other outside headers
  if (source == "engine") return target == "engine";
  if (target == "engine" || target == source || target == "game/util") return true;
  if (source == "game/util") return false;
  if (target == "game/hub") return true;
  // This must come before the contract check: the hub may not include even a contract header.
  if (source == "game/hub" || source == "game") return false;
  for (const char* contract : kContractHeaders)
    if (header == contract) return true;
  return false;
}

}  // namespace

std::vector<std::string> Violations(const std::filesystem::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> out;
  for (const char* top : {"engine", "game"}) {
    if (!std::filesystem::exists(root / top)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      // LayerOf tests prefixes, so the path must start at engine/ or game/.
      const std::string from = std::filesystem::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, include) && !Allowed(from, m[1]))
          out.push_back(from + ":" + std::to_string(number) + " includes " + m[1].str());
      }
    }
  }
  return out;
}

}  // namespace layers
