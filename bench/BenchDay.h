#pragma once
// A day scene of the built-in content, loaded through the scene manager with the recording
// services as a returning player whose day it is: the boot object, the day's HUD, its scene
// and its director. Shared by the benchmarks that play or draw real days.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/BasicAdapters.h"

namespace bench {

// The content folder: DESKBELL_CONTENT when set, else the repository's own.
inline std::filesystem::path ContentDir() {
  if (const char* dir = std::getenv("DESKBELL_CONTENT")) return dir;
  return DESKBELL_DEFAULT_CONTENT;
}

constexpr float kFrame = 1.0f / 60;

struct BuiltInDay {
  int level;
  const char* scene;
};
inline constexpr BuiltInDay kDays[] = {
    {0, "Day00"}, {1, "Day01"}, {2, "Day02"}, {3, "Day03"}, {4, "Day04"}};

// Boots into the day for `level` and plays `warmUpFrames` frames of it.
inline void OpenDay(eng::Engine& engine, int level, const std::string& expected, int warmUpFrames) {
  eng::MemoryLog::SetEcho(false);
  engine.SetScreenSize(540, 960);
  auto& scenes = engine.System<eng::SceneManager>();
  std::vector<eng::ContentError> errors;
  if (!scenes.SetContent(ContentDir(), errors) || !errors.empty())
    throw std::runtime_error("content: " +
                             (errors.empty() ? ContentDir().string() : errors.front().ToString()));
  engine.System<eng::AudioSystem>().SetContentDir(ContentDir());
  eng::Prefs& prefs = engine.prefs();
  prefs.SetInt("isGameFirstTimeOpen", 1);
  prefs.SetInt("ISPlayIntro_1", 1);
  prefs.SetInt("level", level);
  prefs.SetInt("scoreValue", 5000);
  prefs.SetString("sound", "ON");
  prefs.SetString("haptic", "ON");
  scenes.LoadScene("Boot");
  for (int i = 0; i < 60 && scenes.activeSceneName() != expected; ++i) engine.Tick(kFrame);
  if (scenes.activeSceneName() != expected)
    throw std::runtime_error("the boot did not open " + expected);
  for (int i = 0; i < warmUpFrames; ++i) engine.Tick(kFrame);
}

}  // namespace bench
