#pragma once
// The command line (a contract: options only grow).
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
  enum class Mode { Play, Headless, Check, Explore, Help, Version };
  Mode mode = Mode::Play;
  std::optional<std::filesystem::path> dataDir;
  std::filesystem::path contentDir;
  uint64_t seed = 1;
  int fps = 60;
  int screenWidth = 540, screenHeight = 960;
  std::optional<std::filesystem::path> inputFile;
  std::optional<double> seconds;
  std::optional<std::string> untilScene;
  std::optional<std::filesystem::path> dumpFile;
  std::optional<std::filesystem::path> screenshotDir;
  double screenshotEvery = 1.0;
  bool transcript = false;
  bool autoplay = false;
  // Start a fresh save as a returning player on this day scene.
  std::optional<std::string> startDay;
  // Saved values written before the boot, in command-line order.
  std::vector<std::pair<std::string, std::string>> seeds;
  // explore: seeded runs from --seed on, how many play at once, the reports.
  int runs = 20;
  int jobs = 0;  // 0: one per core
  std::optional<std::filesystem::path> jsonFile;
  std::optional<std::filesystem::path> htmlFile;
};

// Parses argv; on a bad option returns nullopt and sets a one-line reason.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
