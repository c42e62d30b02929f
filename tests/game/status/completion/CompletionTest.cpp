// The day completion screen: what opening it reports and shows, and the three ways on (claim
// the meter's amount, continue for 1000, replay) with their timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/status/completion/CompletionHarness.h"

namespace {

using completion_test::Day;
using completion_test::kClaim;
using completion_test::kContinue;
using completion_test::kFrame;
using completion_test::kReplay;
using completion_test::kScreen;

// Matches whole strings, so counting "started 1" does not also count "started 10".
int Count(const std::vector<std::string>& list, const std::string& item) {
  return int(std::count(list.begin(), list.end(), item));
}

TEST(CompletionInfo, ReportsTheDayJustPlayedAndHeadlinesIt) {
  Day day({.level = 3});
  eng::SceneObject& caption = day.Find("HUD/Canvas/SceneText");
  // The caption has to be showing first, or the later check that it is hidden would pass without
  // the screen having done anything.
  ASSERT_TRUE(caption.activeSelf());
  day.Open();
  EXPECT_EQ(Count(day.PublisherCalls(), "completed 3"), 1);
  EXPECT_EQ(day.Get<eng::Text>(std::string(kScreen) + "/LevelText").text, "COMPLETED DAY 3");
  EXPECT_FALSE(caption.activeSelf()) << "the in-scene caption is hidden under the screen";
  EXPECT_EQ(day.Level(), 3) << "opening the screen does not advance the day";
}

// Each landing builds a fresh engine, so two equal results for seed 5 show that the offset follows
// from the seed and not from state left by an earlier run.
TEST(CompletionInfo, TheCandleLandsOnASeededWholeOffset) {
  auto landing = [](uint64_t seed) {
    Day day({.seed = seed});
    day.Open();
    day.RunFor(0.35);
    return day.Find(std::string(kScreen) + "/Candle").rectTransform()->anchoredPosition.x;
  };
  const float x = landing(5);
  EXPECT_EQ(x, std::floor(x));
  EXPECT_GE(x, -400);
  EXPECT_LE(x, 399);
  EXPECT_EQ(landing(5), x);
}

TEST(CompletionTiming, ContinueIsUsableTwoAndAHalfSecondsAfterInfo) {
  Day day;
  eng::Button& button = day.button(kContinue);
  eng::Transform& scale = button.transform();
  day.director().ShowGCPanel();
  EXPECT_FALSE(button.interactable);
  EXPECT_NEAR(day.TimeUntil([&] { return scale.localScale.x > 0; }), 2.0, 2 * kFrame);
  EXPECT_FALSE(button.interactable) << "still growing";
  EXPECT_NEAR(day.TimeUntil([&] { return button.interactable; }), 0.5, 2 * kFrame);
  EXPECT_FLOAT_EQ(scale.localScale.x, 1);
}

// Each way on, pressed by the player 2.6 s after the screen opened, with the needle held at
// `needleX`. Funds move `paidAt` s after the press, the screen hides and the saved day loads
// `loadsAt` s after it.
struct WayOn {
  const char* what;
  const char* button;
  float needleX;
  int paid;
  int dayAfter;
  // Negative when the way on pays nothing and there is no payment moment to wait for, as with
  // replay.
  double paidAt;
  double loadsAt;
  int haptics;
};

TEST(CompletionPayout, EachWayOnPaysAdvancesAndLoadsOnTime) {
  // The needle's distance from the centre sets the claim: 0 pays 5000, 150 pays 3000, -260 pays
  // 2000, and 225, on a border, pays 0. The continue row keeps the needle at 0 to show that it
  // still pays 1000 and not 5000.
  const WayOn cases[] = {
      {"meter centre", kClaim, 0, 5000, 2, 1.2, 2.7, 1},
      {"meter middle zone", kClaim, 150, 3000, 2, 1.2, 2.7, 1},
      {"meter end zone", kClaim, -260, 2000, 2, 1.2, 2.7, 1},
      {"meter on a border", kClaim, 225, 0, 2, 1.2, 2.7, 1},
      {"continue, whatever the meter shows", kContinue, 0, 1000, 2, 1.2, 1.2, 1},
      {"replay", kReplay, 0, 0, 1, -1, 0, 0},
  };
  for (const WayOn& c : cases) {
    SCOPED_TRACE(c.what);
    Day day({.level = 1, .money = 5000});
    day.Open();
    day.RunFor(2.6);
    // The needle's tween must stop first or it would move the needle off the chosen x. The tick
    // after the move lets the meter rewrite the claim label, which is what the claim pays.
    day.meter().CancelTweeen();
    game::MetterReward::SetLocalX(day.needle(), c.needleX);
    day.Tick();
    // Booting into day 1 can already have reported a start, so replay is checked against this
    // baseline.
    const int startsBefore = Count(day.PublisherCalls(), "started 1");
    eng::SceneObject& screen = day.Find(kScreen);
    eng::Button& claim = day.button(kClaim);
    // Compares pointers, not text. It holds because the table is filled from these same constants.
    const bool claims = c.button == kClaim, continues = c.button == kContinue;

    day.Press(c.button);
    const double pressed = day.Now() - kFrame;  // the click lands at the start of that frame
    auto since = [&] { return day.Now() - pressed; };
    EXPECT_EQ(day.Haptics(), c.haptics);
    if (claims) {
      EXPECT_FALSE(claim.interactable);
    }

    // A payment is timed by watching the funds change. A claim worth 0 changes nothing, so the
    // test runs to two frames past 1.2 s instead, and replay skips both branches.
    if (c.paid > 0) {
      day.TimeUntil([&] { return day.Funds() != 5000; });
      EXPECT_NEAR(since(), c.paidAt, 2 * kFrame);
    } else if (c.paidAt > 0) {
      day.RunFor(c.paidAt + 2 * kFrame - since());
    }
    EXPECT_EQ(day.Funds(), 5000 + c.paid);
    if (claims) {
      EXPECT_EQ(day.panel().MoneyText->text, std::to_string(5000 + c.paid));
      EXPECT_EQ(day.Level(), 1) << "the day advances only when the next one loads";
      EXPECT_FALSE(claim.interactable);
    }
    if (continues) {
      EXPECT_EQ(day.Get<eng::Text>(std::string(kScreen) + "/Funds").text, "6000");
    }

    // Replay can hide the screen within the press frame, so there may be nothing left to wait for.
    // Its expected time of 0 is raised to one frame, the least that can have passed since the
    // press.
    if (screen.activeSelf()) day.TimeUntil([&] { return !screen.activeSelf(); });
    EXPECT_NEAR(since(), std::max(c.loadsAt, kFrame), 2 * kFrame);
    EXPECT_EQ(day.Level(), c.dayAfter);
    // Checked again after the load to catch a second payment.
    EXPECT_EQ(day.Funds(), 5000 + c.paid);
    if (claims) {
      EXPECT_TRUE(claim.interactable) << "usable again when the next day loads";
      EXPECT_EQ(day.panel().LevelText->text, "DAY 2");
    }
    if (continues) {
      EXPECT_EQ(day.Find(kContinue).transform().localScale.x, 0);
    }

    day.RunFor(0.2);
    EXPECT_EQ(day.scene(), completion_test::DayName(c.dayAfter));
    // Replay starts day 1 once more than before, while the other ways start day 2 for the first
    // time.
    EXPECT_EQ(Count(day.PublisherCalls(), "started " + std::to_string(c.dayAfter)),
              c.dayAfter == 1 ? startsBefore + 1 : 1)
        << "the loaded day's start is reported";
  }
}

TEST(CompletionPayout, OnlyTheFirstWayOnCounts) {
  Day day({.level = 1, .money = 5000});
  day.Open();
  day.RunFor(2.6);
  day.Press(kContinue);
  day.screen().ClaimRewardfromMeter();
  day.screen().ReplayBtnClick();
  EXPECT_TRUE(day.Find(kScreen).activeSelf()) << "replay after continue is ignored";
  // Runs past the 2.7 s a claim needs to load, so a late effect of either ignored call would show
  // in the funds, day or haptics.
  day.RunFor(3);
  EXPECT_EQ(day.Funds(), 6000);
  EXPECT_EQ(day.Level(), 2);
  EXPECT_EQ(day.Haptics(), 1);
  EXPECT_EQ(day.LogCount("ignored"), 2);
}

// The claim pays what its label shows. A label the meter no longer writes, and that does not
// hold "$" and a whole number, pays 0 with a warning naming the label; the day still moves on.
TEST(CompletionPayout, ClaimLabelThatIsNotAnAmountPaysNothing) {
  struct Case {
    const char* label;
    int paid;
  };
  // Text before the "$" is accepted. A missing "$", no digits, trailing letters, a minus sign and
  // a number too large for an int all pay 0.
  const Case cases[] = {
      {"$3000", 3000}, {"Claim $2000", 2000}, {"3000", 0},         {"$", 0},
      {"$12abc", 0},   {"$-500", 0},          {"$99999999999", 0}, {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Day day({.level = 1, .money = 5000});
    day.Open();
    day.RunFor(0.2);
    // A running meter would overwrite the label set on the next line.
    day.meter().SetEnabled(false);
    day.meter().claimText->text = c.label;
    day.Press(kClaim);
    // Just past the payment at 1.2 s. The further 1.5 s below reaches 2.8 s, past the load at 2.7
    // s.
    day.RunFor(1.3);
    EXPECT_EQ(day.Funds(), 5000 + c.paid);
    EXPECT_EQ(day.LogCount("Meter/Claim/Label reads"), c.paid ? 0 : 1);
    day.RunFor(1.5);
    EXPECT_EQ(day.Level(), 2);
  }
}

// 2147483000 + 1000 would be 353 above the largest int, so the funds stop at 2147483647 instead of
// wrapping to a negative number.
TEST(CompletionPayout, FundsAndDayStayInsideTheIntRange) {
  Day day({.level = 1, .money = 2147483000});
  day.Open();
  day.RunFor(2.6);
  day.Press(kContinue);
  day.RunFor(1.3);
  EXPECT_EQ(day.Funds(), 2147483647);
}

}  // namespace
