// The canteen, nurse, art class, locker and sports days played headless from their start with
// --day: by scripted input (presses, taps, strokes and rubbing at screen points of the
// 540 x 960 screen) and by the seeded autoplayer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/DayRun.h"

namespace {

using nlohmann::json;

using test_support::DayRun;

DayRun Play(const std::string& name, const std::string& day, const std::string& options,
            const json& input = nullptr) {
  return test_support::PlayDay(name, day, options, input.is_null() ? "" : input.dump());
}

constexpr int kFirstRunRank = 9000;  // a day completed moves the school 200 places up

// Presses of UI elements, one per entry.
void Press(json& events, double t, const std::string& path) {
  events.push_back({{"t", t}, {"press", path}});
}
void Tap(json& events, double t, double x, double y) {
  events.push_back({{"t", t}, {"tap", {x, y}}});
}
// The finger goes down at a, moves between a and b every frame for `seconds`, and lifts.
void Rub(json& events, double t, double ax, double ay, double bx, double by, double seconds) {
  events.push_back({{"t", t}, {"down", {ax, ay}}});
  const int frames = int(seconds * 60);
  for (int i = 1; i <= frames; ++i) {
    const double phase = double(i % 20) / 10, k = phase <= 1 ? phase : 2 - phase;
    events.push_back({{"t", t + i / 60.0}, {"move", {ax + (bx - ax) * k, ay + (by - ay) * k}}});
  }
  events.push_back({{"t", t + (frames + 1) / 60.0}, {"up", {ax, ay}}});
}

TEST(LockerDay, AWrongCodeLeavesTheKeypadUpAndTheRightOneOpensTheLocker) {
  json in = json::array();
  // The keypad is up from about 7.6 s.
  double t = 8.5;
  for (const char* key : {"Key4", "Key7", "Key1", "KeyOK"})
    Press(in, t += 0.3, std::string("Scene/Keypad/") + key);
  t += 1.5;  // the hint is back after a second
  for (const char* key : {"Key4", "Key7", "Key2", "KeyOK"})
    Press(in, t += 0.3, std::string("Scene/Keypad/") + key);
  // The locker opens a second later; the chalkboard is up about 4 s after that.
  Rub(in, t + 9, 150, 696, 390, 696, 2.5);
  const DayRun run = Play("locker", "StuckLocker", "--seconds 30", in);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  EXPECT_EQ(run.Count("locker: 471 - Wrong passward"), 1) << run.All();
  EXPECT_EQ(run.Count("locker: 472 - Currect passward"), 1) << run.All();
  EXPECT_EQ(run.Count("caption: Swipe to massage."), 1) << run.All();
  EXPECT_EQ(run.Count("rubbed clean"), 1) << run.All();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200) << "the day completed once";
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

TEST(LockerDay, OnlyWrongCodesKeepTheLockerShut) {
  json in = json::array();
  double t = 8.5;
  for (int round = 0; round < 3; ++round) {
    for (const char* key : {"Key2", "Key7", "Key4", "KeyOK"})
      Press(in, t += 0.3, std::string("Scene/Keypad/") + key);
    t += 1.5;
  }
  const DayRun run = Play("locker-shut", "StuckLocker", "--seconds 18", in);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  EXPECT_EQ(run.Count("Wrong passward"), 3) << run.All();
  EXPECT_EQ(run.Count("Currect passward"), 0);
  const json& texts = run.dump["texts"];
  EXPECT_EQ(texts.value("Scene/Keypad/Hint", ""), "Hint :472");
  EXPECT_EQ(texts.value("Scene/Keypad/Field/Digits", "?"), "");
}

TEST(StageSetDay, PaintingThreeSurfacesCompletesTheDayOnce) {
  json in = json::array();
  // Each board: pick a colour, paint it, tap Finish once it shows (4 s after the pick). The
  // next board comes 3 s of timeline after the last finish.
  const double rows[] = {732, 516, 300};
  const char* swatch[] = {"Scene/Palette/Left/Swatch", "Scene/Palette/Right/Swatch",
                          "Scene/Palette/Left/Swatch"};
  double t = 8.0;
  for (int i = 0; i < 3; ++i) {
    Press(in, t, swatch[i]);
    Rub(in, t + 0.3, 90, rows[i], 450, rows[i], 1.5);
    Press(in, t + 4.4, "Scene/Finish");
    t += 4.4 + 3.4;
  }
  const DayRun run = Play("stage-set", "StageSet", "--seconds 34", in);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  EXPECT_EQ(run.Count("paint: colour #00FF00"), 1) << run.All();
  EXPECT_EQ(run.Count("paint: colour #FD57DA"), 1) << "the second board's second colour: pink";
  EXPECT_EQ(run.Count("paint: colour #FF0000"), 1);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(run.Count("paint: surface " + std::to_string(i) + " done"), 1) << run.All();
  EXPECT_EQ(run.Count("% painted"), 3);
  EXPECT_EQ(run.Count(" 0% painted"), 0) << "every board was painted";
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200) << "completed once";
  EXPECT_TRUE(run.Active("HUD/Canvas/CompletionScreen"));
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

TEST(CanteenDay, ATrayOfFourKindsAndSixBitesFinishTheLunch) {
  json in = json::array();
  // The counter is open from about 8.1 s; world points of the 540 x 960 screen.
  const double burger[] = {330, 384}, burger2[] = {450, 384}, sock[] = {390, 270},
               juice[] = {90, 384}, wedges[] = {210, 384}, pizza[] = {150, 270};
  double t = 8.6;
  for (const double* food : {burger, burger2, sock, juice, wedges, pizza})
    Tap(in, t += 0.5, food[0], food[1]);
  // The eating starts 3 s of timeline after the tray is full (about 12.7 + 2.5).
  for (int i = 0; i < 6; ++i) Tap(in, 16.5 + i * 0.7, 270, 560);
  const DayRun run = Play("canteen", "Canteen", "--seconds 32", in);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("food: burger - wrong"), 1) << run.All();
  EXPECT_EQ(run.Count("food: nothing - wrong"), 1);
  EXPECT_EQ(run.Count("food: a full tray"), 1);
  EXPECT_EQ(run.Count("caption: Tap Tap to Eat..."), 1);
  EXPECT_EQ(run.Count("A clean plate!"), 1) << run.All();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

TEST(CanteenDay, WithoutTapsTheLunchWaits) {
  json in = json::array();
  double t = 8.6;
  for (const double x : {90.0, 210.0, 330.0}) Tap(in, t += 0.5, x, 384);
  Tap(in, t += 0.5, 150, 270);
  const DayRun run = Play("canteen-wait", "Canteen", "--seconds 30", in);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Count("food: a full tray"), 1) << run.All();
  EXPECT_EQ(run.Count("A clean plate!"), 0) << "no bite, no progress";
  EXPECT_EQ(run.Rank(), kFirstRunRank);
}

// Sports day by script. The sprint is 4 s of timeline: 8 taps half a second apart play it to
// its end, 7 leave it short. The timing bar starts at 14.5 s when the sprint took 8 quick
// taps; its needle passes the middle 0.75 s later. The cake sale waits from 19.75 s: 3 s of
// holding.
json SportsScript(int sprintTaps, bool miss, int holds) {
  json in = json::array();
  for (int i = 0; i < sprintTaps; ++i) Tap(in, 8.0 + 0.5 * i, 270, 560);
  if (sprintTaps < 8) return in;      // any later tap would only run the sprint on
  if (miss) Tap(in, 14.8, 270, 560);  // the needle is still near its left end
  Tap(in, 15.25, 270, 560);
  for (int i = 0; i < holds; ++i) {
    in.push_back({{"t", 20.0 + 2 * i}, {"down", {270, 560}}});
    in.push_back({{"t", 21.5 + 2 * i}, {"up", {270, 560}}});
  }
  return in;
}

TEST(SportsDay, TapsHoldsAndTheTimingBarGateTheDay) {
  struct Case {
    const char* name;
    int taps;
    bool miss;
    int holds;
    bool jump, done;
  };
  const Case cases[] = {
      {"seven taps leave the sprint short", 7, false, 0, false, false},
      {"one hold counts half the coins", 8, false, 1, true, false},
      {"a miss, a hit and two holds", 8, true, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DayRun run =
        Play(std::string("sports-") + std::to_string(c.taps) + std::to_string(c.holds), "SportsDay",
             "--seconds 36", SportsScript(c.taps, c.miss, c.holds));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("Now the long jump"), c.jump ? 1 : 0) << run.All();
    EXPECT_EQ(run.Count("timing bar: missed"), c.miss ? 1 : 0) << run.All();
    EXPECT_EQ(run.Count("timing bar: in the green zone"), c.jump ? 1 : 0) << run.All();
    EXPECT_EQ(run.Count("Enough for new footballs"), c.done ? 1 : 0) << run.All();
    EXPECT_EQ(run.Rank(), c.done ? kFirstRunRank - 200 : kFirstRunRank);
    for (const std::string& p : run.problems) ADD_FAILURE() << p;
  }
}

class PickAndTapAutoplay : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(PickAndTapAutoplay, FinishesTheDay) {
  const auto [day, seed] = GetParam();
  const DayRun run = Play(std::string("autoplay-") + day + "-" + std::to_string(seed), day,
                          "--autoplay --seed " + std::to_string(seed) + " --seconds 90");
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_LE(run.Rank(), kFirstRunRank - 200) << "the day completed\n" << run.All();
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(NewDays, PickAndTapAutoplay,
                         ::testing::Combine(::testing::Values("Canteen", "NurseOffice", "StageSet",
                                                              "StuckLocker", "SportsDay"),
                                            ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
