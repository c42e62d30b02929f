// The slapstick days played headless: by scripted swipes, drags and taps, and by the seeded
// autoplayer. Each run uses a content root holding the built-in content with a boot scene
// whose only day is the day under test, and a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DayRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test_support::DayRun;

constexpr int kFirstRunRank = 9000;

DayRun Play(const std::string& name, const std::string& day, const std::string& options,
            const json& input = nullptr) {
  return test_support::PlayDay(name, day, options, input.is_null() ? "" : input.dump());
}

// ---- input events ----------------------------------------------------------------------------

json Swipe(double t, json from, json to, double duration = 0.05) {
  return {{"t", t}, {"swipe", {from, to}}, {"duration", duration}};
}
json SwipeRight(double t) {
  return Swipe(t, {135, 480}, {405, 480});
}
json SwipeLeft(double t) {
  return Swipe(t, {405, 480}, {135, 480});
}
json SwipeUp(double t) {
  return Swipe(t, {270, 300}, {270, 600}, 0.1);
}
json SwipeDown(double t) {
  return Swipe(t, {270, 600}, {270, 300}, 0.1);
}
void Append(json& events, const json& more) {
  for (const auto& e : more) events.push_back(e);
}
// The catapult's band rests at (270, 272) on the 540 x 960 screen; a pull drags it down 150
// pixels (and `sideways` to the right) and lets go.
json Pull(double t, double sideways) {
  json events = json::array({{{"t", t}, {"down", {270, 272}}}});
  for (int i = 1; i <= 10; ++i)
    events.push_back({{"t", t + 0.03 * i}, {"move", {270 + sideways * i / 10, 272 - 15 * i}}});
  events.push_back({{"t", t + 0.4}, {"up", {270 + sideways, 122}}});
  return events;
}
// Rubbing: down, eight moves to and fro, up.
json Rub(double t) {
  json events = json::array({{{"t", t}, {"down", {200, 400}}}});
  for (int i = 1; i <= 8; ++i)
    events.push_back({{"t", t + 0.05 * i}, {"move", {200 + 80 * (i % 2), 400}}});
  events.push_back({{"t", t + 0.5}, {"up", {200, 400}}});
  return events;
}

// ---- the foam glove (the slap) ---------------------------------------------------------------

// The glove's display opens 11.6 s into the run.
TEST(FoamGloveDay, TheSlapsTimingBarStepsAndOneCompletion) {
  json input = json::array({SwipeRight(12.0),
                            SwipeLeft(13.4),                      // 1.4 s after the first: ignored
                            SwipeLeft(13.5),                      // 1.5 s after: the second boop
                            Swipe(15.0, {270, 300}, {270, 600}),  // up: no boop
                            SwipeRight(15.2), SwipeRight(16.7), SwipeRight(18.2), SwipeLeft(20.0),
                            SwipeRight(21.0)});  // after the last: nothing
  const DayRun run = Play("foamglove", "FoamGlove", "--seconds 25", input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("SlapUI shows: Swipe left or right: boop!"), 1) << run.All();
  // Each boop lands 0.4 s after its swipe (one frame of the gesture before the swipe shows).
  const double swipes[] = {12.0, 13.5, 15.2, 16.7, 18.2};
  const char* bars[] = {"bar 8%", "bar 28%", "bar 48%", "bar 68%", "bar 88%"};
  ASSERT_EQ(run.Count("SlapUI: hit"), 5) << run.All();
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(run.TimeOf("SlapUI: hit", i) - swipes[i], 0.4 + 1 / 60.0, 0.03) << i;
    EXPECT_EQ(run.TimeOf(bars[i]), run.TimeOf("SlapUI: hit", i)) << run.All();
  }
  // The day ends 1.9 s after the last swipe, once.
  EXPECT_NEAR(run.TimeOf("SlapUI: done") - 18.2, 1.9 + 1 / 60.0, 0.03) << run.All();
  EXPECT_EQ(run.Count("SlapUI: done"), 1);
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

// ---- the fun fair (sling and buzzer) ---------------------------------------------------------

// The warm-up pie's display opens 10.1 s in; the catapult 14.1 s in once the warm-up pie was
// flung at 10.5.
TEST(PieFairDay, APullThatHitsSticksTheSplashAndTheDayGoesOnToTheBuzzer) {
  json input = json::array({SwipeDown(10.5)});
  Append(input, Pull(14.6, 0));
  // The buzzer opens at 22.5: taps 1.5 s apart count, one in between does not.
  for (double t : {23.5, 24.5, 25.1, 26.7, 28.3}) input.push_back({{"t", t}, {"tap", {270, 430}}});
  const DayRun run = Play("piefair-hit", "PieFair", "--seconds 32", input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("SlingUI: shot"), 1) << run.All();
  EXPECT_EQ(run.Count("Pie: launched"), 1) << run.All();
  EXPECT_EQ(run.Count("Pie: hit Max"), 1) << run.All();
  EXPECT_TRUE(run.Active("World/Max/Splash")) << run.dump["active"].dump();
  EXPECT_GT(run.TimeOf("Max: Splat!"), run.TimeOf("Pie: hit Max")) << run.All();
  // Shock: each accepted tap is one bar step; four fill it and complete the day.
  EXPECT_EQ(run.Count("ShockUI: tap"), 4) << run.All();
  EXPECT_NEAR(run.TimeOf("ShockUI: tap 2"), 25.1, 0.05) << run.All();
  EXPECT_EQ(run.Count("ShockUI: done"), 1);
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

TEST(PieFairDay, ASidewaysPullMissesTheTimelineWaitsAndANewPieComes) {
  json input = json::array({SwipeDown(10.5)});
  Append(input, Pull(14.6, 250));
  const DayRun run = Play("piefair-miss", "PieFair", "--seconds 22", input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("Pie: launched"), 1) << run.All();
  EXPECT_EQ(run.Count("Pie: hit"), 0) << run.All();
  EXPECT_FALSE(run.Active("World/Max/Splash"));
  EXPECT_EQ(run.Count("Max: Splat!"), 0) << run.All();
  // The band is back with a new pie and its hint.
  EXPECT_TRUE(run.Active("World/Sling/Band/Pie")) << run.dump["active"].dump();
  EXPECT_TRUE(run.Active("World/Sling/Hint"));
  EXPECT_EQ(run.Rank(), kFirstRunRank);
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

// ---- gym games on day 14 (rope swing, tickle, glove) -----------------------------------------

TEST(GymGamesDay, OnDay14TwoGamesHandOnAndTheThirdCompletesAndTheTickleCountsOnlyUpwardSwipes) {
  json input = Rub(11.0);
  // The tickle opens at 13.8: down, left and right swipes do nothing, upward ones tickle.
  for (const json& e : {SwipeDown(15.0), Swipe(15.5, {100, 480}, {400, 480}, 0.1),
                        Swipe(16.0, {400, 480}, {100, 480}, 0.1)})
    input.push_back(e);
  for (double t : {16.5, 17.7, 18.9, 20.1}) input.push_back(SwipeUp(t));
  // The glove opens at 23.6.
  for (double t : {25.0, 26.6, 28.2, 29.8, 31.4}) input.push_back(SwipeRight(t));
  const DayRun run = Play("gymgames-14", "GymGames", "--set level=14 --seconds 36", input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("HangingUI: done"), 1) << run.All();
  EXPECT_GT(run.TimeOf("caption: Next: the feather-duster tickle!"), run.TimeOf("HangingUI: done"));
  EXPECT_EQ(run.Count("WhippingUI: stroke"), 4) << run.All();
  EXPECT_GT(run.TimeOf("WhippingUI: stroke 1"), 16.5) << run.All();
  EXPECT_EQ(run.Count("WhippingUI: done"), 1) << run.All();
  EXPECT_GT(run.TimeOf("caption: And the grand finale"), run.TimeOf("WhippingUI: done"));
  EXPECT_EQ(run.Count("SlapUI: done"), 1) << run.All();
  // Only the third game completed the day.
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  EXPECT_TRUE(run.Active("HUD/Canvas/CompletionScreen")) << run.All();
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

TEST(GymGamesDay, OnAnyOtherDayTheRopeSwingCompletesIt) {
  const DayRun run = Play("gymgames-3", "GymGames", "--set level=3 --seconds 16", Rub(11.0));
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("HangingUI: done"), 1) << run.All();
  EXPECT_EQ(run.Count("WhippingUI"), 0) << run.All();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
}

// A day played as day 14 without a MultiplePunishmentLevel14 finishes as any other day and
// says so once in the log.
TEST(FoamGloveDay, OnDay14WithoutTheCounterTheGloveCompletesTheDayAsUsual) {
  json input = json::array();
  for (double t : {12.0, 13.6, 15.2, 16.8, 18.4}) input.push_back(SwipeRight(t));
  const DayRun run = Play("foamglove-14", "FoamGlove", "--set level=14 --seconds 23", input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("SlapUI: done"), 1) << run.All();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  ASSERT_EQ(run.problems.size(), 1u);
  EXPECT_NE(run.problems[0].find("has no MultiplePunishmentLevel14"), std::string::npos)
      << run.problems[0];
}

// ---- autoplay --------------------------------------------------------------------------------

struct AutoplayDay {
  const char* day;
  const char* level;  // GymGames plays as day 14 and as any other day
};

void PrintTo(const AutoplayDay& d, std::ostream* os) {
  *os << d.day << " as day " << d.level;
}

class SlapstickAutoplay : public ::testing::TestWithParam<std::tuple<AutoplayDay, int>> {};

TEST_P(SlapstickAutoplay, FinishesTheDay) {
  const auto [which, seed] = GetParam();
  const DayRun run = Play(
      std::string("autoplay-") + which.day + which.level + "-" + std::to_string(seed), which.day,
      std::string("--autoplay --seed ") + std::to_string(seed) + " --set level=" + which.level +
          " --seconds 75");
  ASSERT_EQ(run.exitCode, 0) << run.All();
  // Finished: completed (the rank moved up), and the completion screen is up or was left.
  EXPECT_TRUE(run.CompletedOrPlayedAgain(which.day)) << run.All();
  EXPECT_LE(run.Rank(), kFirstRunRank - 200) << run.All();
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(SlapstickDays, SlapstickAutoplay,
                         ::testing::Combine(::testing::Values(AutoplayDay{"FoamGlove", "3"},
                                                              AutoplayDay{"PieFair", "3"},
                                                              AutoplayDay{"GymGames", "3"},
                                                              AutoplayDay{"GymGames", "14"}),
                                            ::testing::Range(1, 11)),
                         [](const auto& info) {
                           const AutoplayDay& d = std::get<0>(info.param);
                           return std::string(d.day) + "_level" + d.level + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
