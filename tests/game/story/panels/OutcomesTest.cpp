// What the answers do to the school: the explained request's approval and rejection (funds
// and rejected days), the demand moment, the video report's lines and the rejected-demand
// screen, and saved text that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hub/School.h"
#include "game/status/CameraVideoPanel.h"
#include "game/story/ChoiceOutcomes.h"
#include "game/util/JsonHelper.h"
#include "tests/game/story/panels/PanelsHarness.h"

namespace {

using panels_test::Day;
using panels_test::School;

constexpr const char* kExplained = "HUD/Canvas/ExplainChoicePanel/";

// Opens the day's first explained request and presses approve (1) or reject (2).
void Answer(Day& day, int button) {
  day.director().ETCounter = 0;
  day.director().ShowDemandExplainChoiceselction();
  day.RunFor(0.6);
  const eng::PressResult press =
      day.Press(kExplained + std::string("Choice") + std::to_string(button));
  ASSERT_TRUE(press.landed) << press.why;
}

std::vector<std::string> SavedDays(Day& day) {
  return game::JsonHelper::Deserialize<std::string>(day.prefs().GetString("RejectionLevels"));
}

TEST(OutcomesExplained, RejectingBooksTheFirstRequestsRejectionAndRecordsTheDay) {
  struct Case {
    const char* name;
    int level;
    bool allCompleted;
    int button;
    const char* saved;  // "RejectionLevels" before
    int funds;          // after
    const char* savedAfter;
    std::vector<std::string> configured = {};  // the boot scene's rejectLevelName
  };
  const Case cases[] = {
      {"reject", 1, false, 2, "", 700, R"({"list":["Day01"]})"},
      {"the same day again", 1, false, 2, R"({"list":["Day02","Day01"]})", 700,
       R"({"list":["Day02","Day01","Day01"]})"},
      // The boot scene's own list, with nothing saved yet, is kept and written whole.
      {"a configured list", 1, false, 2, "", 700, R"({"list":["Day00","Day01"]})", {"Day00"}},
      {"reject on day 0", 0, false, 2, "", 700, ""},
      {"reject once every day is done", 1, true, 2, "", 700, ""},
      {"approve", 1, false, 1, "", 1000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Day day(School{.level = c.level});
    day.prefs().SetString("RejectionLevels", c.saved);
    // As the boot does: a saved list replaces the configured one.
    day.boot().rejectLevelName =
        *c.saved ? game::JsonHelper::Deserialize<std::string>(c.saved) : c.configured;
    day.boot().IsAllLevelCompleted = c.allCompleted;
    Answer(day, c.button);
    EXPECT_EQ(day.prefs().GetInt("scoreValue"), c.funds);
    EXPECT_EQ(day.Label("HUD/Canvas/InScenePanel/Money"), std::to_string(c.funds));
    EXPECT_EQ(day.ui().protocolValue.levelTitleText, c.button == 2 ? "Rejected" : "");
    EXPECT_EQ(day.prefs().GetString("RejectionLevels"), c.savedAfter);
    if (*c.savedAfter) {
      EXPECT_EQ(day.boot().rejectLevelName, SavedDays(day));
    }
    EXPECT_EQ(day.director().ETCounter, 1);
    EXPECT_EQ(day.director().selectIndex, c.button);
  }
}

// Saved text an older build or a damaged store left behind: the booking goes on from nothing.
TEST(OutcomesFaults, UnreadableSavedTextNeverBreaksABooking) {
  struct Case {
    const char* name;
    std::string days;   // "RejectionLevels"
    std::string funds;  // "scoreValue" saved as text; empty keeps the saved number 1000
    int fundsAfter;
    std::vector<std::string> daysAfter;
    const char* logged;
  };
  const Case cases[] = {
      // The boot reads (and reports) the saved days; a booking writes the boot object's whole
      // list over unreadable text.
      {"days not JSON", "Day01,Day02", "", 700, {"Day01"}, nullptr},
      {"days not a list", R"({"list": 5})", "", 700, {"Day01"}, nullptr},
      {"days not names", R"({"list": [1, 2]})", "", 700, {"Day01"}, nullptr},
      {"days not an object", R"(["Day02"])", "", 700, {"Day01"}, nullptr},
      {"funds not a number", "", "lots", -300, {"Day01"}, "not a whole number"},
      {"funds with a tail", "", "1500 coins", -300, {"Day01"}, "not a whole number"},
      {"funds as text", "", "1500", 1200, {"Day01"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Day day;
    day.prefs().SetString("RejectionLevels", c.days);
    if (!c.funds.empty()) {
      day.prefs().DeleteKey("scoreValue");
      day.prefs().SetString("scoreValue", c.funds);
    }
    Answer(day, 2);
    EXPECT_EQ(day.prefs().GetInt("scoreValue"), c.fundsAfter);
    EXPECT_EQ(SavedDays(day), c.daysAfter);
    EXPECT_EQ(day.boot().rejectLevelName, c.daysAfter);
    if (c.logged) {
      EXPECT_EQ(day.LogCount(c.logged), 1);
    }
    EXPECT_EQ(day.LogCount("not a whole number") + day.LogCount("is not a saved list"),
              c.logged ? 1 : 0);
  }
}

TEST(OutcomesDemand, ADemandStartsItsTimelineOrKeepsTheCurrentOne) {
  for (auto [button, timeline] :
       {std::pair{1, "Quiet"}, std::pair{2, "Answer"}, std::pair{3, "Quiet"}}) {
    SCOPED_TRACE(button);
    Day day;
    game::SceneController& d = day.director();
    d.ShowDemandChoices("");
    EXPECT_FALSE(d.director->isPlaying()) << "the demand moment pauses the day";
    day.RunFor(1.2);
    ASSERT_TRUE(day.Press("HUD/Canvas/DemandPanel/Demand" + std::to_string(button)).landed);
    EXPECT_EQ(d.director->assetName(), timeline);
    EXPECT_TRUE(d.director->isPlaying());
    EXPECT_EQ(d.DTCounter, 1);
    EXPECT_EQ(d.selectIndex, 0) << "a demand is no answer";
  }
}

TEST(OutcomesReport, TheReportWritesItsLinesWithCountsAndSignedAmounts) {
  struct Case {
    int students, teachers;
    const char* tuition;
    const char* teacher;
  };
  const Case cases[] = {
      {0, 0, "Tution fee : (         <color=#00FF00>+0</color> join)",
       "Teacher cost : (         <color=#00FF00>+0</color> join)"},
      {-3, -2, "Tution fee : (         <color=#E50E0E>-3</color> quit)",
       "Teacher cost : (          <color=#E50E0E>-2</color> quit)"},
      {12, 1, "Tution fee : (         <color=#00FF00>+12</color> join)",
       "Teacher cost : (         <color=#00FF00>+1</color> join)"},
  };
  Day day;
  const std::string impact = "HUD/Canvas/VideoReport/VideoScreen/Impact/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.students);
    game::ProtocolValue v;
    v.levelTitleText = "Sports day";
    v.approveText = "Trophies";
    v.approveAmount = -40;
    v.cost_plusText = "Ice cream";
    v.cost_plusAmount = 0;
    v.studentCount = c.students;
    v.tutionFeeAmount = 120;
    v.teacherCount = c.teachers;
    v.teacherCostAmount = -30;
    game::SceneController::Live()->SetLevelProtocolValue(v);
    EXPECT_EQ(day.Label(impact + "Title"), "Sports day");
    EXPECT_EQ(day.Label(impact + "Approve/Label"), "Trophies :");
    EXPECT_EQ(day.Label(impact + "CostPlus/Label"), "Ice cream :");
    EXPECT_EQ(day.Label(impact + "TuitionFee/Label"), c.tuition);
    EXPECT_EQ(day.Label(impact + "TeacherCost/Label"), c.teacher);
    const eng::Text& approve = day.Get<eng::Text>(impact + "Approve/Frame/Amount");
    EXPECT_EQ(approve.text, "-$40");
    EXPECT_EQ(approve.color.r, 1.f);
    const eng::Text& cost = day.Get<eng::Text>(impact + "CostPlus/Frame/Amount");
    EXPECT_EQ(cost.text, "+$0");
    EXPECT_EQ(cost.color.g, 1.f);
    EXPECT_EQ(day.Label(impact + "TuitionFee/Frame/Amount"), "+$120");
    EXPECT_EQ(day.Label(impact + "TeacherCost/Frame/Amount"), "-$30");
    EXPECT_EQ(day.Label(impact + "Total/Frame/Amount"), "+$50");
    EXPECT_FALSE(day.Find(impact + "CostPlus").activeSelf()) << "a zero row hides";
    EXPECT_TRUE(day.Find(impact + "TuitionFee").activeSelf());
  }
}

TEST(OutcomesDemandRejection, TheScreenOpensWithTheCurrentOutcome) {
  Day day;
  day.prefs().SetInt("Like", 100);
  day.prefs().SetInt("DisLike", 40);
  day.ui().protocolValue.studentHappiness = -5;
  day.ui().protocolValue.teacherHappiness = 10;
  const std::string screen = "HUD/Canvas/DemandRejectionScreen/";
  game::SceneController::Live()->DemandRejectionClick();
  EXPECT_TRUE(day.Active("HUD/Canvas/DemandRejectionScreen"));
  EXPECT_EQ(day.Label(screen + "StudentChange"), "-5%");
  EXPECT_EQ(day.Label(screen + "TeacherChange"), "+10%");
  day.RunFor(1.1);
  EXPECT_TRUE(day.Active(screen + "StudentChange"));
  // A student loss with a teacher gain: likes from the teachers (x2), dislikes from the
  // students (x3).
  EXPECT_EQ(day.Label(screen + "Likes"), "120");
  EXPECT_EQ(day.Label(screen + "Dislikes"), "55");
}

}  // namespace

namespace {

// The top bar's status texts show the saved values from the day's first frame and follow
// every change of a saved status value.
TEST(OutcomesStatus, TheStatusTextsShowTheSavedValuesAndFollowEveryChange) {
  Day day;
  const std::string status = "HUD/Canvas/InScenePanel/Status/";
  EXPECT_EQ(day.Label(status + "Students"), "30/60");
  EXPECT_EQ(day.Label(status + "Teachers"), "5/10");
  EXPECT_EQ(day.Label(status + "StudentHappiness"), "0%");
  EXPECT_EQ(day.Label(status + "TeacherHappiness"), "0%");
  game::school::Add(day.engine, "StudentHappiness", 25);
  game::school::Add(day.engine, "TeacherHappiness", 50);
  game::school::Add(day.engine, "maxteacher", 1);
  game::school::Add(day.engine, "StudentCount", -4);
  EXPECT_EQ(day.Label(status + "StudentHappiness"), "25%");
  EXPECT_EQ(day.Label(status + "TeacherHappiness"), "50%");
  EXPECT_EQ(day.Label(status + "Teachers"), "5/11");
  EXPECT_EQ(day.Label(status + "Students"), "26/60");
}

}  // namespace
