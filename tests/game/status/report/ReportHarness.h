/*
 * Builds a loaded report scene from a handful of saved figures and gives tests short ways to reach
 * its parts. The constructor writes the options into the prefs, loads the scene, runs one frame
 * and links the live display to the status screens. A test then puts an outcome on the display and
 * starts the report with Open, or calls a panel directly, and moves time on through the
 * EngineDriver base. Results are read back from labels, scales, prefs, log lines and the haptics
 * service. Fixture errors are recorded as test failures, so a broken scene file shows up in each
 * test that uses it.
 */
#pragma once
// A real engine with recording services, opened on the status fixture's "Report" scene: a
// display with the video report, its popularity screen, the demand-rejection screen, the stat
// counters and the warning popup, and a director whose next scene is "Next".
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/hub/UIManager.h"
#include "game/status/CameraVideoPanel.h"
#include "game/status/LikeDislikeManage.h"
#include "game/status/NotEnoughProtocolValue.h"
#include "game/status/PopularityPanel.h"
#include "game/status/ProgressBar.h"
#include "game/story/SceneController.h"

#include "tests/support/EngineDriver.h"

namespace report_test {

// The impact table and the popularity screen lie under the report panel, so they cannot be seen
// while it is off. The rejection screen is its sibling and can be shown without it.
inline constexpr const char* kReport = "HUD/Canvas/VideoReport";
inline constexpr const char* kImpact = "HUD/Canvas/VideoReport/VideoScreen/Impact";
inline constexpr const char* kPopularity = "HUD/Canvas/VideoReport/PopularityScreen";
inline constexpr const char* kRejection = "HUD/Canvas/DemandRejectionScreen";

// The tests spell out their expected results as numbers based on these defaults, such as 1000 + 60
// = 1060 for money or level 3 + 1 = 4, so changing a default breaks them.
struct ReportOptions {
  int money = 1000;
  int diamonds = 5;
  int level = 3;
  int likes = 2000;
  int dislikes = 1000;
  int studentHappiness = 25;
  int teacherHappiness = 60;
  std::string haptic = "ON";
};

class Report : public test_support::EngineDriver<Report> {
 public:
  // The prefs are filled before LoadScene so that the scene's components find these figures when
  // they come to life. The ASSERT_ macros cannot be used in a constructor, so problems are
  // recorded and construction goes on.
  explicit Report(ReportOptions o = {}) {
    std::vector<eng::ContentError> errors;
    EXPECT_TRUE(scenes().SetContent(std::filesystem::path(DESKBELL_FIXTURES) / "status" / "report",
                                    errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    eng::Prefs& p = prefs();
    p.SetInt("scoreValue", o.money);
    p.SetInt("diamond", o.diamonds);
    p.SetInt("level", o.level);
    p.SetInt("Like", o.likes);
    p.SetInt("DisLike", o.dislikes);
    p.SetInt("StudentHappiness", o.studentHappiness);
    p.SetInt("TeacherHappiness", o.teacherHappiness);
    p.SetString("haptic", o.haptic);
    EXPECT_TRUE(scenes().LoadScene("Report"));
    Tick();
    for (auto& e : scenes().errors()) ADD_FAILURE() << e.ToString();
    // The display's links to the status screens.
    game::UIManager& display = ui();
    display.CameraTVPanel = &Get<game::CameraVideoPanel>(kReport);
    display.demandRejectionScreen = &Get<game::PopularityPanel>(kRejection);
    display.NotEnoughProtocolValue = &Get<game::NotEnoughProtocolValue>("HUD/Canvas/WarningPopup");
  }

  eng::SceneManager& scenes() { return engine.System<eng::SceneManager>(); }
  const std::string& scene() { return scenes().activeSceneName(); }
  eng::Prefs& prefs() { return engine.prefs(); }
  game::UIManager& ui() { return Must(game::UIManager::Instance.get(), "live UIManager"); }
  game::SceneController& director() {
    return Must(game::SceneController::Live(), "registered SceneController");
  }
  game::CameraVideoPanel& report() { return Get<game::CameraVideoPanel>(kReport); }
  game::PopularityPanel& popularity() { return Get<game::PopularityPanel>(kPopularity); }

  eng::Text& Label(const std::string& path) { return Get<eng::Text>(path); }
  // The amount label of a report row ("Approve", "CostPlus", "TuitionFee", "TeacherCost",
  // "Total").
  eng::Text& Amount(const std::string& row) {
    return Label(std::string(kImpact) + "/" + row + "/Frame/Amount");
  }
  eng::SceneObject& Row(const std::string& row) { return Find(std::string(kImpact) + "/" + row); }
  float ScaleOf(const std::string& path) { return Find(path).transform().localScale.x; }
  eng::RectTransform& Rect(const std::string& path) { return *Find(path).rectTransform(); }

  // Opens the report the way the director does: panel on, then the sequence.
  void Open(const game::ProtocolValue& outcome) {
    // The outcome must be on the display before the sequence starts, because the report takes its
    // rows and amounts from there.
    ui().protocolValue = outcome;
    Find(kReport).SetActive(true);
    report().AnimateVideoScreen();
  }

  double Now() { return engine.time().unscaledTime; }
  // Counts lines, not occurrences: a line that holds the text twice adds one. The log covers the
  // engine's whole life, so callers compare a count from before with one from after.
  int LogCount(const std::string& part) {
    int n = 0;
    for (auto& line : engine.log().Lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  int haptics() { return engine.services().haptics->Count(); }

  eng::Engine engine;

 private:
};

// The head counts and happiness changes keep their defaults, and tests that need them set them on
// the result. The total is not stored here; for (100, -40, 0, 0) the report works it out as 60.
inline game::ProtocolValue Outcome(int approve, int costPlus, int tuition, int teachers) {
  game::ProtocolValue v;
  v.levelTitleText = "Report";
  v.approveText = "Request";
  v.approveAmount = approve;
  v.cost_plusText = "Extra";
  v.cost_plusAmount = costPlus;
  v.tutionFeeAmount = tuition;
  v.teacherCostAmount = teachers;
  return v;
}

}  // namespace report_test
