#pragma once
// A real engine with recording services, booted into a won day: the boot object sends a
// returning player to the saved day, and every day scene is a copy of the fixture day, which
// holds a small display, the day completion screen and a quiet director.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/status/GameCompletation.h"
#include "game/status/MetterReward.h"
#include "game/status/ScrollRectSnap.h"
#include "game/story/Dialogue.h"
#include "game/story/SceneController.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/TempDir.h"

namespace completion_test {

namespace fs = std::filesystem;

inline constexpr const char* kScreen = "HUD/Canvas/CompletionScreen";
inline constexpr const char* kClaim = "HUD/Canvas/CompletionScreen/Meter/Claim";
inline constexpr const char* kContinue = "HUD/Canvas/CompletionScreen/ContinueButton";
inline constexpr const char* kReplay = "HUD/Canvas/CompletionScreen/ReplayButton";
inline constexpr const char* kNeedle = "HUD/Canvas/CompletionScreen/Meter/Needle";
inline constexpr double kFrame = 1 / 60.0;
inline constexpr int kDays = 4;

inline fs::path Fixture() {
  return fs::path(DESKBELL_FIXTURES) / "status" / "completion";
}

inline std::string DayName(int i) {
  return (i < 10 ? "Day0" : "Day") + std::to_string(i);
}

using test_support::TempDir;

struct DayOptions {
  int level = 1;  // the saved day the boot opens
  int money = 5000;
  int rank = 9000;
  uint64_t seed = 1;
};

class Day : public test_support::EngineDriver<Day> {
 public:
  explicit Day(DayOptions options = {}) : engine(eng::Services::Recording(options.seed)) {
    fs::create_directories(content_.path() / "scenes");
    fs::copy_file(Fixture() / "scenes.json", content_.path() / "scenes.json");
    fs::copy_file(Fixture() / "Boot.json", content_.path() / "scenes" / "Boot.json");
    for (int i = 0; i < kDays; ++i)
      fs::copy_file(Fixture() / "Day.json", content_.path() / "scenes" / (DayName(i) + ".json"));
    std::vector<eng::ContentError> errors;
    EXPECT_TRUE(scenes().SetContent(content_.path(), errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    eng::Prefs& p = prefs();
    p.SetInt("isGameFirstTimeOpen", 1);
    p.SetInt("ISPlayIntro_1", 1);
    p.SetInt("level", options.level);
    p.SetInt("scoreValue", options.money);
    p.SetInt("SchoolRank", options.rank);
    p.SetString("haptic", "ON");
    EXPECT_TRUE(scenes().LoadScene("Boot"));
    for (int i = 0; i < 30 && (scene() == "Boot" || scene().empty()); ++i) Tick();
    EXPECT_EQ(scene(), DayName(game::LevelController::DayIndex(options.level, kDays)));
    for (auto& e : scenes().errors()) ADD_FAILURE() << e.ToString();
    // The display does not read its completion screen from scene data yet.
    game::UIManager& ui = Must(game::UIManager::Instance.get(), "live UIManager");
    if (!ui.gameCompletation) ui.gameCompletation = &Get<game::GameCompletation>(kScreen);
    Tick();  // the day's first frame: Start hooks
  }

  eng::SceneManager& scenes() { return engine.System<eng::SceneManager>(); }
  const std::string& scene() { return scenes().activeSceneName(); }
  eng::Prefs& prefs() { return engine.prefs(); }
  int Funds() { return prefs().GetInt("scoreValue"); }
  int Level() { return prefs().GetInt("level"); }

  game::SceneController& director() {
    return Must(game::SceneController::Live(), "registered SceneController");
  }
  game::InSceneScreen& panel() {
    return Must(Must(game::UIManager::Instance.get(), "live UIManager").InScenePanel.get(),
                "InScenePanel");
  }
  game::GameCompletation& screen() { return Get<game::GameCompletation>(kScreen); }
  game::MetterReward& meter() { return Must(game::MetterReward::instance.get(), "live meter"); }
  game::ScrollRectSnap& board() { return Must(screen().scrollRectSnap.get(), "scrollRectSnap"); }
  eng::SceneObject& needle() { return Find(kNeedle); }
  eng::Button& button(const char* path) { return Get<eng::Button>(path); }

  // Shows the completion screen as the director does when a day is won.
  void Open() {
    director().ShowGCPanel();
    Tick();  // the leaderboard's Start labels the first-run layout
  }

  // Publisher calls as "started 3" / "completed 2".
  std::vector<std::string> PublisherCalls() {
    std::vector<std::string> out;
    for (auto& e : engine.services().publisher->Events())
      out.push_back(e.call + (e.mission ? " " + std::to_string(*e.mission) : ""));
    return out;
  }
  int Haptics() { return engine.services().haptics->Count(); }
  int LogCount(const std::string& part) {
    int n = 0;
    for (auto& line : engine.log().Lines()) n += line.find(part) != std::string::npos;
    return n;
  }

  eng::Engine engine;

 private:
  TempDir content_;
};

}  // namespace completion_test
