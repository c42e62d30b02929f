#pragma once
// A day scene of the built-in content, loaded through the scene manager with the recording
// services as a returning player whose day it is: the boot object, the day's HUD, its scene
// and its director. Shared by the benchmarks that play or draw real days.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/BasicAdapters.h"

namespace bench {

// The content folder: DESKBELL_CONTENT when set, else the repository's own.
inline std::filesystem::path ContentDir() {
  if (const char* dir = std::getenv("DESKBELL_CONTENT")) return dir;
  return DESKBELL_DEFAULT_CONTENT;
}

constexpr float kFrame = 1.0f / 60;

// The days of the built-in content in play order, as the boot object lists them (its
// `levelName`); a day's index is the saved level that opens it.
inline std::vector<std::string> BuiltInDays() {
  std::ifstream in(ContentDir() / "scenes" / "Boot.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  eng::JsonTextError error;
  const auto boot = eng::ParseJsonText(text, true, error);
  if (!boot) throw std::runtime_error("Boot.json: " + error.Where() + ": " + error.reason);
  std::vector<std::string> days;
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
    if (!days.empty()) return;
    if (j.is_object()) {
      if (auto it = j.find("levelName"); it != j.end() && it->is_array()) {
        for (const auto& name : *it) days.push_back(name.get<std::string>());
        return;
      }
      for (const auto& [key, value] : j.items()) find(value);
    } else if (j.is_array()) {
      for (const auto& value : j) find(value);
    }
  };
  find(*boot);
  if (days.empty()) throw std::runtime_error("Boot.json lists no days");
  return days;
}

// The saved level that opens `day`.
inline int LevelOf(const std::string& day) {
  const std::vector<std::string> days = BuiltInDays();
  for (size_t i = 0; i < days.size(); ++i)
    if (days[i] == day) return int(i);
  throw std::runtime_error(day + " is not a built-in day");
}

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
