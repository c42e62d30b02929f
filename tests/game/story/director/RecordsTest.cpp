// The script records as scene data reads them, and the total money of an outcome.
#include <climits>

#include "engine/reflect/Reflect.h"
#include "engine/scene/ContentCheck.h"
#include "tests/game/story/director/DirectorHarness.h"

namespace {

using director_test::Day;

// Reads the records straight off the director without playing a line, so the checks cover loading
// and not playback. The expected values mirror the fixture scene, so a change to its records has
// to be made here too.
TEST(Records, SceneDataFillsEveryKindOfRecord) {
  Day day;
  const game::SceneController& d = day.director();
  // ASSERT, because the lines below index into the list and would read past its end if fewer
  // records had loaded.
  ASSERT_EQ(d.speechDatas.size(), 2u);
  EXPECT_EQ(d.speechDatas[0].Dialogue, "Good morning!");
  EXPECT_EQ(d.speechDatas[0].nextAction, game::NextAction::Paused);
  EXPECT_EQ(d.speechDatas[1].nextAction, game::NextAction::AutoHide);
  EXPECT_EQ(d.speechDatas[1].speechBubble.get(),
            day.Find("HUD/Canvas/Bubbles/Teacher").GetComponent<game::SpeechBubble>());

  ASSERT_EQ(d.choicesDatas.size(), 1u);
  EXPECT_TRUE(d.choicesDatas[0].is2Choice);
  const game::Choice& yes = d.choicesDatas[0].choices[0];
  EXPECT_EQ(yes.Choices, "Yes");
  // Stops the test on an unset reference, which the next line dereferences.
  ASSERT_TRUE(yes.Emoji);
  EXPECT_EQ(yes.Emoji->width, 2);
  EXPECT_EQ(yes.ActionEvent, "StartMiniGame");
  EXPECT_FLOAT_EQ(yes.ActionInvokeTime, 0.5f);
  ASSERT_TRUE(yes.playable);
  EXPECT_EQ(yes.playable->name, "Answer");
  EXPECT_FALSE(yes.isAnsNotBubbleAvailable);
  const game::Choice& no = d.choicesDatas[0].choices[1];
  EXPECT_TRUE(no.isAnsNotBubbleAvailable);
  EXPECT_FALSE(no.playable);  // unset: the current timeline goes on

  const game::ProtocolValue& rejected = d.explainChoicesDatas[0].choices[1].protocolValue;
  EXPECT_EQ(rejected.levelTitleText, "Rejected");
  EXPECT_EQ(rejected.cost_plusAmount, -200);
  // Not just the -200 above: the other three money lines of this outcome add up to -100.
  EXPECT_EQ(rejected.TotalMoney(), -300);

  ASSERT_EQ(d.demandDatas[0].demand.size(), 3u);
  EXPECT_EQ(d.demandDatas[0].demand[0].demandName, "Snacks");
  EXPECT_TRUE(d.demandDatas[0].demand[0].signimage);
  EXPECT_FALSE(d.demandDatas[0].demand[1].playable);

  EXPECT_EQ(day.ui().protocolValue.SecretaryVoiceOver.name, "Voice/Secretary");
}

TEST(Records, NextActionNamesAndValues) {
  const eng::EnumInfo* e = eng::Registry::Get().FindEnum(typeid(game::NextAction));
  ASSERT_NE(e, nullptr);
  // Vector equality compares order as well as names and numbers, so reordering, adding or renaming
  // an entry fails the test.
  const std::vector<std::pair<std::string, int>> expected = {
      {"None", 0},     {"Paused", 1},       {"Choice", 2},
      {"AutoHide", 3}, {"PauseWithTap", 4}, {"SpeedyHide", 5}};
  EXPECT_EQ(e->values, expected);
}

TEST(Records, TotalMoneyAddsTheFourMoneyLines) {
  struct Case {
    int approve, costPlus, tuition, teacher, total;
  };
  // The second case is a plain sum: 500 - 200 + 300 - 150 = 450. The last two would overflow an
  // int, and the total must stay at the limit: INT_MAX twice gives INT_MAX, and INT_MIN with -1
  // gives INT_MIN.
  for (Case c : {Case{0, 0, 0, 0, 0}, Case{500, -200, 300, -150, 450},
                 Case{INT_MAX, INT_MAX, 0, 0, INT_MAX}, Case{INT_MIN, -1, 0, 0, INT_MIN}}) {
    game::ProtocolValue v;
    v.approveAmount = c.approve;
    v.cost_plusAmount = c.costPlus;
    v.tutionFeeAmount = c.tuition;
    v.teacherCostAmount = c.teacher;
    v.studentCount = 99;  // not money
    EXPECT_EQ(v.TotalMoney(), c.total);
  }
}

}  // namespace
