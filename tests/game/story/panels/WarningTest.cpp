// The approval gate of the three-choice and the explained panels: which warning stops an
// approval, in which order, what the player then sees, and the gate bound to a day's approve
// button.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/story/ChoiceOutcomes.h"
#include "tests/game/story/panels/PanelsHarness.h"

namespace {

using panels_test::Day;
using panels_test::School;
namespace outcomes = game::outcomes;

// Absolute object paths from the canvas down. Both panels share one popup, so the checks on it
// read the same whichever panel raised the warning.
constexpr const char* kPopup = "HUD/Canvas/WarningPopup";
constexpr const char* kPopupText = "HUD/Canvas/WarningPopup/Window/WarningText";

// Fills only one of the four money lines, approveAmount. The others keep their defaults, so the
// record's total is the money argument.
game::ProtocolValue Record(int teachers, int students, int money) {
  game::ProtocolValue v;
  v.teacherCount = teachers;
  v.studentCount = students;
  v.approveAmount = money;
  return v;
}

// The school of every case: 5 of 10 teachers, 30 of 60 students, funds 1000, and a display that
// wants at least 2 teachers and 10 students.
TEST(WarningGate, TheFirstRuleThatHoldsDecidesOnBothPanels) {
  struct Case {
    const char* name;
    game::ProtocolValue record;
    const char* warning;  // nullptr: approved
  };
  // Each row is worked against the school above. The first gives 5 - 4 = 1 teacher, 30 + 40 = 70
  // students and 1000 - 1000 = 0 funds, breaking a teacher, a student and a money rule at once,
  // and the teacher minimum wins. Each later row drops the rule that won before it, which pins the
  // order: teacher minimum, student minimum, funds, teacher capacity, student capacity. The bounds
  // row lands on 2 teachers, 60 students and 1 coin left, all still allowed.
  const Case cases[] = {
      {"every rule holds", Record(-4, 40, -1000), outcomes::kCriticalTeacherCount},
      {"too few students, too poor, too many teachers", Record(6, -21, -2000),
       outcomes::kCriticalStudentCount},
      {"too poor and too big", Record(6, 31, -1000), outcomes::kDepletesFunds},
      {"too many teachers and students", Record(6, 31, 1), outcomes::kMaxTeacherCapacity},
      {"too many students", Record(5, 31, -999), outcomes::kMaxStudentCapacity},
      {"exactly at every bound", Record(-3, 30, -999), nullptr},
      {"exactly the capacities", Record(5, 30, 500), nullptr},
  };
  for (bool explained : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(explained ? "explained: " : "three choices: ") + c.name);
      // A new day for each case, because an approval moves a counter and closes the panel, and a
      // refusal leaves the button disabled.
      Day day;
      game::SceneController& d = day.director();
      game::UIManager& ui = day.ui();
      const std::string approve =
          explained ? "HUD/Canvas/ExplainChoicePanel/Choice1" : "HUD/Canvas/ChoicePanel3/Choice1";
      // Cutting the last path segment turns the button's path into that of the panel holding it.
      const std::string panel = approve.substr(0, approve.rfind('/'));
      eng::Button& button = day.Get<eng::Button>(approve);
      if (explained) {
        d.ShowDemandExplainChoiceselction();
        ui.ExplainChoiceselction->WarningDisplay(1, c.record, &button);
        // The explained panel also logs the record's total, and exactly once, whether or not the
        // approval then goes through.
        EXPECT_EQ(day.LogCount("Total Cost : " + std::to_string(c.record.TotalMoney())), 1);
      } else {
        d.ShowChoices();
        ui.choiceSelectionWith3->WarningDisplay(1, c.record, &button);
      }
      // The panels advance separate counters. The value is read before any frame runs, so an
      // approval has to move its counter inside the WarningDisplay call itself.
      const int counter = explained ? d.ETCounter : d.CTCounter;
      // One second lets an approved panel finish leaving. On a refusal the same wait proves that
      // the panel stays.
      day.RunFor(1);
      const std::vector<std::string> told = day.Transcript();
      if (c.warning) {
        EXPECT_TRUE(day.Active(kPopup));
        EXPECT_EQ(day.Label(kPopupText), c.warning);
        EXPECT_FALSE(button.interactable);
        EXPECT_EQ(told.back(), std::string("warning: ") + c.warning);
        EXPECT_EQ(counter, 0);
        EXPECT_TRUE(day.Active(panel)) << "the panel stays open";
      } else {
        EXPECT_FALSE(day.Active(kPopup));
        EXPECT_TRUE(button.interactable);
        EXPECT_EQ(counter, 1);
        EXPECT_EQ(d.selectIndex, 1);
        EXPECT_FALSE(day.Active(panel)) << "approved like a press: the panel left";
        // rfind with position 0 is a prefix test, so this counts transcript lines that begin with
        // "warning:" and expects none after an approval.
        EXPECT_EQ(std::count_if(told.begin(), told.end(),
                                [](const std::string& l) { return l.rfind("warning:", 0) == 0; }),
                  0);
      }
    }
  }
}

// A total depletes when it is not a gain and its cost reaches the funds. With funds 1000, a cost
// of 1000 is refused and 999 passes. With funds 0 or -50 a free approval is refused too, yet a
// gain of 5 passes even though -50 + 5 is still below zero. INT_MIN is there because its negation
// does not fit in an int.
TEST(WarningGate, DepletionNeedsACostOfAtLeastTheFunds) {
  struct Case {
    int funds, money;
    bool depletes;
  };
  const Case cases[] = {
      {1000, -1000, true}, {1000, -999, false}, {1000, -5000, true},
      {0, 0, true},        {1, 0, false},       {0, 5, false},
      {-50, 5, false},     {-50, 0, true},      {1000, INT_MIN, true},
  };
  Day day;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.funds) + " " + std::to_string(c.money));
    day.prefs().SetInt("scoreValue", c.funds);
    // Zero staff and student changes keep the school at 5 teachers and 30 pupils, within every
    // bound, so only the money rule can answer.
    const char* warning = outcomes::ApprovalWarning(day.engine, day.ui(), Record(0, 0, c.money));
    EXPECT_STREQ(warning, c.depletes ? outcomes::kDepletesFunds : nullptr);
  }
  // The four money lines count together.
  day.prefs().SetInt("scoreValue", 300);
  // 100 + 100 + 50 + 50 is exactly the 300 in funds, so it is refused. One coin less on a single
  // line, 299, passes.
  game::ProtocolValue split;
  split.approveAmount = -100;
  split.cost_plusAmount = -100;
  split.tutionFeeAmount = -50;
  split.teacherCostAmount = -50;
  EXPECT_STREQ(outcomes::ApprovalWarning(day.engine, day.ui(), split), outcomes::kDepletesFunds);
  split.teacherCostAmount = -49;
  EXPECT_STREQ(outcomes::ApprovalWarning(day.engine, day.ui(), split), nullptr);
}

// The fixture day binds its explained approve button to the gate, as a day that wants it does.
TEST(WarningBinding, AGatedApproveButtonRefusesUntilThePanelOpensAgain) {
  Day day(School{.money = 300});  // the first request's approval costs 500
  game::SceneController& d = day.director();
  const std::string approve = "HUD/Canvas/ExplainChoicePanel/Choice1";
  d.ShowDemandExplainChoiceselction();
  day.RunFor(0.6);
  // The landing is asserted first, since the checks below mean nothing if the press never reached
  // the button.
  ASSERT_TRUE(day.Press(approve).landed);
  EXPECT_TRUE(day.Active(kPopup));
  EXPECT_EQ(day.Label(kPopupText), outcomes::kDepletesFunds);
  EXPECT_FALSE(day.Get<eng::Button>(approve).interactable);
  EXPECT_EQ(d.ETCounter, 0);

  // Closing the popup does not free the approve button. Only opening the panel again does, further
  // down.
  ASSERT_TRUE(day.Press("HUD/Canvas/WarningPopup/Window/OK").landed);
  EXPECT_FALSE(day.Active(kPopup));
  const eng::PressResult again = day.Press(approve);
  EXPECT_FALSE(again.landed) << "the approve button takes no press";
  EXPECT_EQ(again.why, "not interactable");
  EXPECT_FALSE(day.Active(kPopup));
  EXPECT_EQ(d.ETCounter, 0);

  // Reopened, approve is pressable again, and with the funds for it the gate lets it through.
  day.prefs().SetInt("scoreValue", 5000);
  // The refusal left ETCounter at 0, so the panel shows the same request again and only the funds
  // have changed.
  d.ShowDemandExplainChoiceselction();
  EXPECT_TRUE(day.Get<eng::Button>(approve).interactable);
  day.RunFor(0.6);
  ASSERT_TRUE(day.Press(approve).landed);
  EXPECT_FALSE(day.Active(kPopup));
  EXPECT_EQ(d.ETCounter, 1);
  EXPECT_EQ(d.selectIndex, 1);
  // Approving moves the counter and the selected index but has not taken the cost from the funds
  // at this point.
  EXPECT_EQ(day.prefs().GetInt("scoreValue"), 5000);
}

TEST(WarningBinding, ReopeningTheThreeChoicePanelFreesItsFirstButton) {
  Day day(School{.teachers = 0});  // the approval leaves one teacher, below the two needed
  game::ChoiceSelectionWith3& panel = *day.ui().choiceSelectionWith3;
  eng::Button& first = day.Get<eng::Button>("HUD/Canvas/ChoicePanel3/Choice1");
  day.director().ShowChoices();
  // Called directly with just the button, so the panel has to find the request's record itself. No
  // frame runs in this test: both the refusal and the release take effect at once.
  panel.WarningDisplayOnApprove(&first);
  EXPECT_EQ(day.Label(kPopupText), outcomes::kCriticalTeacherCount);
  EXPECT_FALSE(first.interactable);
  day.director().ShowChoices();
  EXPECT_TRUE(first.interactable);
}

}  // namespace

namespace {

// The gate bound from scene data checks the request the player sees, not the first one.
TEST(WarningBinding, TheGateChecksTheRequestOnScreen) {
  Day day(School{.money = 300});  // the first request's approval costs 500
  game::SceneController& d = day.director();
  ASSERT_FALSE(d.explainChoicesDatas.empty());
  game::ExplainChoice cheap = d.explainChoicesDatas[0];
  cheap.choices[0].protocolValue = Record(0, 0, 100);
  // Leaves three requests: 0 is the fixture's own at 500, 1 brings in 100, and 2 costs 400 against
  // funds of 300. The copy in cheap was taken before the resize, so it does not depend on the
  // vector's storage.
  d.explainChoicesDatas.resize(1);
  d.explainChoicesDatas.push_back(cheap);
  game::ExplainChoice dear = cheap;
  dear.choices[0].protocolValue = Record(0, 0, -400);
  d.explainChoicesDatas.push_back(dear);
  game::ExplainChoiceSelection* panelPtr = day.ui().ExplainChoiceselction.get();
  ASSERT_NE(panelPtr, nullptr);
  game::ExplainChoiceSelection& panel = *panelPtr;
  eng::Button& approve = day.Get<eng::Button>("HUD/Canvas/ExplainChoicePanel/Choice1");

  // Puts request 1 on screen. A gate that still read request 0 would compare 500 with 300 and
  // raise the popup here.
  d.ETCounter = 1;
  d.ShowDemandExplainChoiceselction();
  day.RunFor(0.6);
  panel.WarningDisplayOnApprove(&approve);
  EXPECT_FALSE(day.Active(kPopup)) << "request 1 costs nothing";
  EXPECT_EQ(d.ETCounter, 2);

  // The approval moved the counter to 2, so this opens request 2, and 400 reaches the 300 in
  // funds. The refusal then leaves the counter where it is.
  d.ShowDemandExplainChoiceselction();
  day.RunFor(0.6);
  panel.WarningDisplayOnApprove(&approve);
  EXPECT_TRUE(day.Active(kPopup)) << "request 2 costs more than the funds";
  EXPECT_EQ(day.Label(kPopupText), outcomes::kDepletesFunds);
  EXPECT_EQ(d.ETCounter, 2);
}

}  // namespace
