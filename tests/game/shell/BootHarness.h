#pragma once
// Runs the boot fixture on a real engine with recording services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/EventAdapters.h"
#include "engine/services/SqlitePrefs.h"
#include "game/shell/LevelController.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/TempDir.h"

namespace shell_test {

inline std::filesystem::path BootFixture() {
  return std::filesystem::path(DESKBELL_FIXTURES) / "shell" / "boot";
}

using test_support::TempDir;

// Recording services whose preferences live in SQLite in `dataDir` (so a later boot sees them).
inline eng::Services PersistentPrefs(const std::filesystem::path& dataDir) {
  eng::Services services = eng::Services::Recording();
  services.prefs = std::make_unique<eng::SqlitePrefs>(dataDir);
  return services;
}

// An engine with the boot scene open; its first Tick runs the boot sequence.
class Boot : public test_support::EngineDriver<Boot> {
 public:
  explicit Boot(eng::Services services = eng::Services::Recording(),
                const std::filesystem::path& content = BootFixture())
      : engine(std::move(services)) {
    std::vector<eng::ContentError> errors;
    EXPECT_TRUE(scenes().SetContent(content, errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    EXPECT_TRUE(scenes().LoadScene("Boot"));
    for (auto& e : scenes().errors()) ADD_FAILURE() << e.ToString();
  }

  eng::SceneManager& scenes() { return engine.System<eng::SceneManager>(); }
  eng::Prefs& prefs() { return engine.prefs(); }
  game::LevelController& controller() {
    game::LevelController* c = game::LevelController::instance.get();
    if (!c) throw std::runtime_error("no live LevelController");
    return *c;
  }
  // Marks the intro as done on an already started game, so the boot goes to the saved day.
  void ReturningPlayer(int level) {
    prefs().SetInt("isGameFirstTimeOpen", 1);
    prefs().SetInt("ISPlayIntro_1", 1);
    prefs().SetInt("level", level);
  }

  // Ticks until a scene other than the boot scene is open (or the frame budget runs out).
  std::string RunUntilLoaded(int maxFrames = 30) {
    for (int i = 0; i < maxFrames && scenes().activeSceneName() == "Boot"; ++i) Tick();
    return scenes().activeSceneName();
  }

  std::vector<std::string> DesignIds() { return Ids("design"); }
  // Progression events as "status id".
  std::vector<std::string> Progressions() {
    std::vector<std::string> out;
    for (auto& e : analytics().Events())
      if (e.kind == "progression") out.push_back(e.status + " " + e.id);
    return out;
  }
  // Publisher calls as "setup" / "started 3".
  std::vector<std::string> PublisherCalls() {
    std::vector<std::string> out;
    for (auto& e : engine.services().publisher->Events())
      out.push_back(e.call + (e.mission ? " " + std::to_string(*e.mission) : ""));
    return out;
  }
  int LogCount(const std::string& part) {
    auto& lines = engine.services().log->Lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  float GlobalVolume() { return engine.System<eng::AudioSystem>().globalVolume(); }

  eng::Engine engine;

 private:
  eng::Analytics& analytics() { return *engine.services().analytics; }
  std::vector<std::string> Ids(const char* kind) {
    std::vector<std::string> out;
    for (auto& e : analytics().Events())
      if (e.kind == kind) out.push_back(e.id);
    return out;
  }
};

}  // namespace shell_test
