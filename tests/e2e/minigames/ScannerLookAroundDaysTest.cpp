// The scanner and look-around days played headless: by scripted input (drags, tilts, holds,
// swipes and the verdict buttons) and by the seeded autoplayer. Each run uses a content root
// that holds the built-in content with a boot scene whose only day is the day under test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/DayRun.h"

namespace {

namespace fs = std::filesystem;

using test_support::DayRun;

DayRun Play(const std::string& name, const std::string& day, const std::string& options,
            const std::string& input = "", const test_support::DayEdits& edits = {}) {
  return test_support::PlayDay(name, day, options, input, edits);
}

using Json = nlohmann::json;

Json Down(double t, double x, double y) {
  return {{"t", t}, {"down", {x, y}}};
}
Json Up(double t, double x, double y) {
  return {{"t", t}, {"up", {x, y}}};
}
Json Press(double t, const char* path) {
  return {{"t", t}, {"press", path}};
}
Json Swipe(double t, double x0, double y0, double x1, double y1, double seconds) {
  return {{"t", t}, {"swipe", {{x0, y0}, {x1, y1}}}, {"duration", seconds}};
}
// A look-around turn: a swipe of `dx` pixels through the middle of the screen, then a tiny
// drag that lets the rig settle on the angles the swipe reached.
void Turn(Json& events, double t, double dx) {
  events.push_back(Swipe(t, 270 - dx / 2, 480, 270 + dx / 2, 480, 0.5));
  events.push_back(Swipe(t + 0.6, 270, 480, 272, 480, 0.4));
}

void ExpectCompleted(const DayRun& run) {
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Rank(), 9000 - 200) << run.All();
  EXPECT_TRUE(run.Active("HUD/Canvas/CompletionScreen")) << run.All();
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

// The minigame of every one of these days starts 13.8 s into the day (the scene loads 0.1 s
// into the run).

TEST(LostPropertyDay, TheScannerFindsThreePupilsOneAfterAnother) {
  Json in = Json::array();
  in.push_back(Down(14.5, 270, 300));  // the scanner starts over the first pupil
  in.push_back(Up(14.8, 270, 300));
  in.push_back(Press(18.6, "Scene/ScanPanel/Arrest"));
  in.push_back(Swipe(20.0, 100, 300, 500, 300, 2.0));  // right, to the second
  in.push_back(Press(25.6, "Scene/ScanPanel/LetGo"));
  in.push_back(Swipe(29.0, 100, 300, 500, 300, 2.0));  // and the third
  in.push_back(Press(34.6, "Scene/ScanPanel/Arrest"));
  const DayRun run = Play("lost-scripted", "LostProperty", "--seconds 40", in.dump());
  ExpectCompleted(run);
  for (const char* who : {"found student1", "found student2", "found student3"})
    EXPECT_EQ(run.Count(who), 1) << run.All();
  EXPECT_EQ(run.Count("verdict: arrested"), 2) << run.All();
  EXPECT_EQ(run.Count("verdict: let go"), 1) << run.All();
}

TEST(PhoneCheckDay, TiltingUpAndDownFindsTheFourPhones) {
  Json in = Json::array();
  in.push_back(Swipe(14.5, 270, 500, 270, 300, 0.6));  // up: STUDENT 3
  in.push_back(Press(18.9, "Scene/PhonePanel/KickOut"));
  in.push_back(Swipe(23.5, 270, 300, 270, 700, 1.5));  // down: STUDENT 2
  in.push_back(Press(28.2, "Scene/PhonePanel/LetIn"));
  in.push_back(Swipe(32.5, 270, 300, 270, 700, 2.2));  // further down: STUDENT 1
  in.push_back(Press(38.6, "Scene/PhonePanel/KickOut"));
  in.push_back(Swipe(43.0, 270, 700, 270, 300, 4.8));  // all the way up: STUDENT 4
  in.push_back(Press(51.6, "Scene/PhonePanel/LetIn"));
  const DayRun run = Play("phone-scripted", "PhoneCheck", "--seconds 57", in.dump());
  ExpectCompleted(run);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(run.Count("found Phone of STUDENT " + std::to_string(i)), 1) << run.All();
  EXPECT_EQ(run.Count("verdict: phone taken"), 2) << run.All();
  EXPECT_EQ(run.Count("verdict: let in"), 2) << run.All();
}

TEST(BeamCheckDay, TheBeamFollowsTheFingerOntoEachPupil) {
  Json in = Json::array();
  const double x[] = {106, 292, 478};
  const double t[] = {14.5, 19.5, 24.5};
  for (int i = 0; i < 3; ++i) {
    in.push_back(Swipe(t[i], 270, 700, x[i], 414, 0.4));
    in.push_back(
        Press(t[i] + 1.8, i == 1 ? "Scene/BeamButtons/LetGo" : "Scene/BeamButtons/KickOut"));
  }
  const DayRun run = Play("beam-scripted", "BeamCheck", "--seconds 32", in.dump());
  ExpectCompleted(run);
  for (const char* who : {"found P0", "found P1", "found P2"})
    EXPECT_EQ(run.Count(who), 1) << run.All();
  EXPECT_EQ(run.Count("verdict: kick out"), 2) << run.All();
}

struct LookDay {
  const char* day;
  std::vector<std::pair<double, double>> turns;  // time, pixels
  std::vector<const char*> caught;
  double seconds;
};

class LookAroundDay : public ::testing::TestWithParam<LookDay> {};

TEST_P(LookAroundDay, EachTargetIsCaughtByAimingAtItAndTheDayCompletes) {
  const LookDay& d = GetParam();
  Json in = Json::array();
  for (auto [t, dx] : d.turns) Turn(in, t, dx);
  const DayRun run = Play(std::string("look-") + d.day, d.day,
                          "--seconds " + std::to_string(d.seconds), in.dump());
  ExpectCompleted(run);
  for (size_t i = 0; i < d.caught.size(); ++i)
    EXPECT_EQ(run.Count(std::string("caught: ") + d.caught[i] + " (" + std::to_string(i + 1) + ")"),
              1)
        << run.All();
  EXPECT_EQ(run.Count("every target caught"), 1) << run.All();
}

// 12 degrees of sensitivity at 60 frames a second: a pixel turns the view 0.2 degrees, and a
// swipe to the left turns it right.
INSTANTIATE_TEST_SUITE_P(
    Days, LookAroundDay,
    ::testing::Values(
        LookDay{"SleepyClass",
                {{14.5, -150}, {17.8, -250}, {21.0, 500}, {22.2, 250}},
                {"Lily", "Sam", "Ben"},
                30},
        LookDay{"ExamPeek", {{14.6, 300}, {17.8, -425}, {21.0, -150}}, {"Zoe", "Ava", "Finn"}, 28},
        LookDay{"Playground",
                {{14.5, -100}, {17.8, -300}, {21.0, 500}, {22.2, 225}},
                {"Jay", "Raj", "Tom"},
                29},
        LookDay{"NoteHall",
                {{15.0, 275}, {18.0, -450}, {21.5, -200}},
                {"Pair0", "Pair1", "Pair2"},
                29}),
    [](const auto& info) { return std::string(info.param.day); });

TEST(LookAroundFaults, DotsThatDoNotMatchTheTargetsAreLoggedOnceAndTheDayStillCompletes) {
  Json in = Json::array();
  for (auto [t, dx] : {std::pair{14.6, 300.0}, {17.8, -425.0}, {21.0, -150.0}}) Turn(in, t, dx);
  const DayRun run = Play("look-fault", "ExamPeek", "--seconds 28", in.dump(),
                          {{R"("dotsLength": 3)", R"("dotsLength": 5)"}});
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Rank(), 9000 - 200) << run.All();
  ASSERT_EQ(run.problems.size(), 1u) << run.All();
  EXPECT_NE(run.problems[0].find("World/Look: dotsLength 5 does not match the 3 targets"),
            std::string::npos)
      << run.problems[0];
}

TEST(SortSwipeDay, EachThingIsSwipedToItsRoomAndAWrongSwipeKeepsIt) {
  Json in = Json::array();
  in.push_back(Swipe(14.5, 150, 400, 400, 400, 0.3));  // paint brush: right
  in.push_back(Swipe(16.5, 150, 400, 400, 400, 0.3));  // football: right is wrong...
  in.push_back(Swipe(17.5, 400, 400, 150, 400, 0.3));  // ...left
  in.push_back(Swipe(19.5, 150, 400, 400, 400, 0.3));  // crayons: right
  in.push_back(Swipe(21.5, 400, 400, 150, 400, 0.3));  // skipping rope: left
  const DayRun run = Play("sort-scripted", "SortSwipe", "--seconds 27", in.dump());
  ExpectCompleted(run);
  EXPECT_EQ(run.Count("swipe: wrong way"), 1) << run.All();
  EXPECT_EQ(run.Count("right answer"), 4) << run.All();
}

class LookScanAutoplay : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(LookScanAutoplay, FinishesTheDay) {
  const auto [day, seed] = GetParam();
  const DayRun run = Play(std::string("autoplay-") + day + "-" + std::to_string(seed), day,
                          "--autoplay --seed " + std::to_string(seed) + " --seconds 90");
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_TRUE(run.CompletedOrPlayedAgain(day)) << run.All();
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(
    ScannerAndLookAroundDays, LookScanAutoplay,
    ::testing::Combine(::testing::Values("LostProperty", "PhoneCheck", "BeamCheck", "SleepyClass",
                                         "ExamPeek", "Playground", "NoteHall", "SortSwipe"),
                       ::testing::Range(1, 11)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param)) + "_seed" +
             std::to_string(std::get<1>(info.param));
    });

}  // namespace
