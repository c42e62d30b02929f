// The reward meter: its paying zones, read off the live label, and the needle's endless swing.
#include <gtest/gtest.h>

#include "tests/game/status/completion/CompletionHarness.h"

namespace {

using completion_test::Day;
using completion_test::kFrame;

TEST(MeterZones, TheLabelShowsTheAmountUnderTheNeedle) {
  struct Case {
    float x;
    const char* label;
  };
  const Case cases[] = {
      {0, "$5000"},       {74.99f, "$5000"},   {-74.99f, "$5000"}, {75, "$0"},      {-75, "$0"},
      {75.01f, "$3000"},  {-150, "$3000"},     {224.99f, "$3000"}, {225, "$0"},     {-225, "$0"},
      {225.01f, "$2000"}, {-299.99f, "$2000"}, {300, "$2000"},     {-300, "$2000"}, {300.01f, "$0"},
      {330, "$0"},        {-5000, "$0"},
  };
  Day day;
  day.Open();
  game::MetterReward& meter = day.meter();
  meter.CancelTweeen();
  for (const Case& c : cases) {
    game::MetterReward::SetLocalX(day.needle(), c.x);
    day.Tick();
    EXPECT_EQ(meter.claimText->text, c.label) << "needle at " << c.x;
  }
}

TEST(MeterNeedle, SwingsEndToEndInOneAndAHalfSecondsUntilCancelled) {
  Day day;
  eng::SceneObject& needle = day.needle();
  auto x = [&] { return game::MetterReward::LocalX(needle); };
  ASSERT_EQ(x(), 0);
  day.director().ShowGCPanel();  // enabling the meter starts the first sweep, from the centre
  EXPECT_NEAR(day.TimeUntil([&] { return x() == 330; }), 1.5, 2 * kFrame);
  // Full sweeps from end to end, eased in and out: half-way after half the time (give or take
  // the frame a new sweep waits for; at top speed the needle moves 22 units a frame).
  day.RunFor(0.75);
  EXPECT_NEAR(x(), 0, 25);
  EXPECT_NEAR(day.TimeUntil([&] { return x() == -330; }), 0.75, 2 * kFrame);
  EXPECT_NEAR(day.TimeUntil([&] { return x() == 330; }), 1.5, 2 * kFrame);

  day.RunFor(0.5);
  day.meter().CancelTweeen();
  const float stopped = x();
  EXPECT_GT(stopped, -330);
  EXPECT_LT(stopped, 330);
  day.RunFor(2);
  EXPECT_EQ(x(), stopped);
}

TEST(MeterNeedle, ClaimingFreezesTheNeedleAndItsAmount) {
  Day day;
  day.Open();
  day.RunFor(0.4);
  day.Press(completion_test::kClaim);
  const float stopped = game::MetterReward::LocalX(day.needle());
  const std::string shown = day.meter().claimText->text;
  day.RunFor(1);
  EXPECT_EQ(game::MetterReward::LocalX(day.needle()), stopped);
  EXPECT_EQ(day.meter().claimText->text, shown);
  EXPECT_EQ(shown, "$" + std::to_string(game::MetterReward::AmountAt(stopped)));
}

}  // namespace
