// The staff-room throw, the exam-paper sort, the bag check and the drawing lesson played
// headless: by scripted taps and drags at the screen points of the day's objects, and by the
// seeded autoplayer. Each run uses a content root that holds the built-in content with a boot
// scene whose only day is the day under test, and a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DayRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using test_support::DayRun;
using Edits = test_support::DayEdits;

// `options` "check" runs `deskbell check` on the day's content instead of playing it.
DayRun Play(const std::string& name, const std::string& day, const std::string& options,
            const Json& input = Json(), const Edits& edits = {}) {
  if (options == "check") return test_support::CheckDay(name, day, edits);
  return test_support::PlayDay(name, day, options, input.is_null() ? "" : input.dump(), edits);
}

struct Point {
  double x, y;
};

Json Tap(double t, Point p) {
  return {{"t", t}, {"tap", {p.x, p.y}}};
}

// A drag by hand: down, a few moves, a moment of rest, up.
void Drag(Json& events, double t, Point from, Point to) {
  events.push_back({{"t", t}, {"down", {from.x, from.y}}});
  for (int i = 1; i <= 6; ++i) {
    const double k = i / 6.0;
    events.push_back({{"t", t + 0.05 * i},
                      {"move", {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}}});
  }
  events.push_back({{"t", t + 0.5}, {"up", {to.x, to.y}}});
}

void ExpectNoProblems(const DayRun& run) {
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

constexpr int kFirstRunRank = 9000;
constexpr const char* kCompletion = "HUD/Canvas/CompletionScreen";

// The day's opening ends and its minigame starts this long after the start of the run (the
// boot scene, the loading bar, then 11.5 s of the day's timeline).
constexpr double kPlay = 11.6;

// ---- the staff room -------------------------------------------------------------------------

// Screen points (540 x 960) of the sleepers and of the floor in front of the table.
constexpr Point kBramble{109, 453}, kQuill{270, 453}, kToast{431, 453}, kFloor{270, 100};
// High up and to the side: nothing within the throw's reach, and no panel there.
constexpr Point kNothing{60, 800};

TEST(StaffRoomDay, ThreeHitsWakeThreeTeachersAndCompleteTheDayOnce) {
  const DayRun run =
      Play("staff-wins", "StaffRoom", "--seconds " + std::to_string(kPlay + 16),
           {Tap(kPlay + 0.5, kBramble), Tap(kPlay + 3.5, kQuill), Tap(kPlay + 6.5, kToast)});
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("hit: "), 3) << run.All();
  EXPECT_EQ(run.Count("hit: Mr Toast wakes up (3 of 3)"), 1) << run.All();
  EXPECT_EQ(run.Count("out of paper balls"), 0) << run.All();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200) << run.All();
  EXPECT_TRUE(run.Active(kCompletion)) << run.All();
  // The sleeping markers are gone with each hit; the thrower switched itself off.
  EXPECT_FALSE(run.Active("Sleepers/Mr Toast/Zzz"));
  EXPECT_FALSE(run.Active("Thrower"));
  ExpectNoProblems(run);

  // The day ends a second after the third hit, not at it.
  const double third = run.TimeOf("hit: Mr Toast wakes up");
  ASSERT_GT(third, 0);
  const DayRun early =
      Play("staff-wins-early", "StaffRoom", "--seconds " + std::to_string(third + 0.8),
           {Tap(kPlay + 0.5, kBramble), Tap(kPlay + 3.5, kQuill), Tap(kPlay + 6.5, kToast)});
  EXPECT_EQ(early.Rank(), kFirstRunRank) << early.All();
  EXPECT_TRUE(early.Active("Thrower"));
}

TEST(StaffRoomDay, ThreeMissesOpenTheFailurePanelAndRetryReloadsTheDayWithNothingBooked) {
  const double retry = kPlay + 12;
  Json input = {Tap(kPlay + 0.5, kFloor),
                Tap(kPlay + 3.5, kFloor),
                Tap(kPlay + 6.5, kFloor),
                {{"t", retry}, {"press", "HUD/Canvas/LevelFailedPanel/Retry"}}};
  const DayRun run =
      Play("staff-loses", "StaffRoom", "--seconds " + std::to_string(retry + 6), input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("miss: "), 3) << run.All();
  EXPECT_EQ(run.Count("out of paper balls: try again"), 1) << run.All();
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  // The retry loaded the day again; no rank, no day advanced, no completion.
  EXPECT_EQ(run.ScenesLoaded("StaffRoom"), 2) << run.dump["scenes_loaded"].dump();
  EXPECT_EQ(run.Rank(), kFirstRunRank);
  EXPECT_EQ(run.dump["prefs"]["int"].value("level", -1), 0);
  EXPECT_FALSE(run.Active(kCompletion));
  EXPECT_FALSE(run.Active("HUD/Canvas/LevelFailedPanel"));
  ExpectNoProblems(run);
}

TEST(StaffRoomDay, ATapWhileTheBallFliesThrowsNoSecondBall) {
  const DayRun run =
      Play("staff-flight", "StaffRoom", "--seconds " + std::to_string(kPlay + 2),
           {Tap(kPlay + 0.5, kBramble), Tap(kPlay + 0.9, kQuill), Tap(kPlay + 1.4, kToast)});
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("paper ball thrown"), 1) << run.All();
  EXPECT_EQ(run.dump["texts"].value("Scene/ThrowPanel/Balls/Count", ""), "2");
}

TEST(StaffRoomDay, ATapOnNothingShowsTheCrossForHalfASecondAndKeepsTheBall) {
  const DayRun shown = Play("staff-cross", "StaffRoom", "--seconds " + std::to_string(kPlay + 0.8),
                            Json::array({Tap(kPlay + 0.5, kNothing)}));
  ASSERT_EQ(shown.exitCode, 0) << shown.All();
  EXPECT_EQ(shown.Count("no target there"), 1) << shown.All();
  EXPECT_TRUE(shown.Active("Scene/ThrowPanel/Cross"));
  const DayRun gone =
      Play("staff-cross-gone", "StaffRoom", "--seconds " + std::to_string(kPlay + 1.2),
           Json::array({Tap(kPlay + 0.5, kNothing)}));
  EXPECT_FALSE(gone.Active("Scene/ThrowPanel/Cross"));
  EXPECT_EQ(gone.Count("paper ball thrown"), 0) << gone.All();
  EXPECT_EQ(gone.dump["texts"].value("Scene/ThrowPanel/Balls/Count", ""), "3");
}

// ---- the exam papers --------------------------------------------------------------------------

// Screen points of the papers in the pile and of the trays (the table seen from above).
constexpr Point kMathsPaper{116, 211}, kSciencePaper{270, 192}, kArtPaper{424, 211};
constexpr Point kArtTray{107, 538}, kMathsTray{270, 538}, kScienceTray{433, 538};

TEST(ExamSortDay, APaperOnTheWrongTrayGoesBackAndEachOnItsOwnTrayCompletesTheDayOnce) {
  Json input = Json::array();
  const double t = kPlay + 0.5;
  Drag(input, t, kMathsPaper, kScienceTray);          // not its tray
  Drag(input, t + 1.5, kSciencePaper, kScienceTray);  // not its turn: cannot be picked
  Drag(input, t + 3, kMathsPaper, kMathsTray);
  Drag(input, t + 4.5, kSciencePaper, kScienceTray);
  Drag(input, t + 6, kArtPaper, kArtTray);
  const DayRun run = Play("exam-sort", "ExamSort", "--seconds " + std::to_string(t + 11), input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("not its tray: Maths paper goes back"), 1) << run.All();
  EXPECT_EQ(run.Count("not its tray"), 1) << run.All();  // the Science paper was not picked early
  EXPECT_EQ(run.Count("sorted: "), 3) << run.All();
  EXPECT_LT(run.TimeOf("not its tray"), run.TimeOf("sorted: Maths paper onto Maths tray"));
  EXPECT_EQ(run.Count("sorted: Art paper onto Art tray"), 1) << run.All();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  EXPECT_TRUE(run.Active(kCompletion)) << run.All();
  ExpectNoProblems(run);
}

// ---- the school bag ---------------------------------------------------------------------------

constexpr Point kFrog{97, 451}, kCushion{212, 413}, kLollipop{107, 202}, kBook{212, 250};
constexpr Point kBin{424, 288};

TEST(BagCheckDay, AnAllowedItemSpringsBackAndTheThirdForbiddenItemCompletesTheDayOnce) {
  Json input = Json::array();
  const double t = kPlay + 0.5;
  Drag(input, t, kBook, kBin);
  Drag(input, t + 1.5, kFrog, kBin);
  Drag(input, t + 3, kCushion, kBin);
  Drag(input, t + 4.5, kLollipop, kBin);
  const DayRun run = Play("bag-check", "BagCheck", "--seconds " + std::to_string(t + 9), input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("Book may stay in the bag"), 1) << run.All();
  EXPECT_EQ(run.Count("into the bin: "), 3) << run.All();
  EXPECT_EQ(run.Count("into the bin: GiantLollipop (3 of 3)"), 1) << run.All();
  EXPECT_EQ(run.Count("the bag is checked"), 1) << run.All();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  EXPECT_TRUE(run.Active("Bag/Book"));
  EXPECT_FALSE(run.Active("Bag/Frog"));
  // Every tick is on, so the check list has gone.
  EXPECT_FALSE(run.Active("Scene/CheckList"));
  ExpectNoProblems(run);
}

// ---- the drawing lesson -----------------------------------------------------------------------

TEST(ArtClassDay, StrokesStayOnTheBoardThenThePupilsDrawingsShowOneByOne) {
  // The drawing starts 3 s earlier than the other days' minigames.
  const double t = kPlay - 3 + 0.5;
  Json input = Json::array();
  Drag(input, t, {150, 500}, {390, 560});
  Drag(input, t + 1, {200, 420}, {330, 420});
  input.push_back({{"t", t + 2.5}, {"press", "Drawing/Finished"}});
  const DayRun run = Play("art-class", "ArtClass", "--seconds " + std::to_string(t + 25), input);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("a line is drawn on the board"), 2) << run.All();
  EXPECT_EQ(run.Count("paper: Mia: a shooting star"), 1) << run.All();
  EXPECT_EQ(run.Count("paper: Sam: our school wins the cup"), 1) << run.All();
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  EXPECT_EQ(run.Rank(), kFirstRunRank - 200);
  EXPECT_TRUE(run.Active("ChalkLine")) << run.All();
  ExpectNoProblems(run);
}

bool Finished(const DayRun& run, const std::string& day) {
  // Completed at least once (the rank moved up; a retry after a loss books nothing), and the
  // completion screen is up or was left and the day loaded again.
  return run.Rank() < kFirstRunRank && (run.Active(kCompletion) || run.ScenesLoaded(day) >= 2);
}

// ---- incomplete scene data ------------------------------------------------------------------

struct Broken {
  const char* day;
  Edits edits;
  std::vector<std::string> checkSays;  // parts of the check's report
  std::string runSays;                 // the one log line of the run
};

TEST(IncompleteSceneData, TheCheckNamesObjectFieldAndReasonAndTheDayIsHandedBack) {
  const std::vector<Broken> cases = {
      {"StaffRoom",
       {{R"("name": "Mr Toast", "tag": "Staff")", R"("name": "Mr Toast", "tag": "Untagged")"}},
       {"scenes/StaffRoom.json: /objects/", "SpawnShooter on Thrower",
        "the scene has 2 objects tagged \"Staff\" for 3 hits"},
       "Thrower: finds 2 staff members"},
      {"StaffRoom",
       {{R"("spawnTemplate": "template:PaperBallBall", )", ""}},
       {"Spawner on Thrower: needs a ball template", "/components/2/spawnTemplate"},
       "Thrower: spawnTemplate makes no ball"},
      {"ExamSort",
       {{R"("TrayObject": \[ "@Trays/Maths tray", )", R"("TrayObject": [ )"}},
       {"PeperSorting on Sorting: has 2 trays for 3 papers", "/TrayObject"},
       "Sorting: needs a tray in TrayObject"},
      {"BagCheck",
       {{R"("name": "GiantLollipop", "tag": "ProhibitedProp")",
         R"("name": "GiantLollipop", "tag": "Props")"},
        {R"(, "@Scene/CheckList/Lollipop/Tick" \])", " ]"}},
       {"SchoolBagMinigame on BagCheck: the scene has 2 items",
        "SchoolBagMinigame on BagCheck: needs 3 tick marks", "/tickMarks"},
       "BagCheck: finds 2 items"},
  };
  int n = 0;
  for (const Broken& c : cases) {
    const std::string name = "broken-" + std::to_string(n++);
    const DayRun check = Play(name + "-check", c.day, "check", Json(), c.edits);
    EXPECT_EQ(check.exitCode, 1) << check.All();
    for (const std::string& part : c.checkSays)
      EXPECT_GT(check.Count(part), 0) << part << "\n" << check.All();

    // Played, the day is finished (or handed back) without getting stuck, with one log line.
    const DayRun run = Play(name, c.day, "--autoplay --seed 3 --seconds 80", Json(), c.edits);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_TRUE(Finished(run, c.day)) << run.All();
    const auto lines =
        std::count_if(run.problems.begin(), run.problems.end(),
                      [&](const std::string& l) { return l.find(c.runSays) != std::string::npos; });
    // Once each time the day is played (the autoplayer replays a finished day; the last
    // replay may not have reached its minigame when the run ends).
    EXPECT_GE(lines, 1) << c.runSays << "\n" << run.All();
    EXPECT_LE(lines, run.ScenesLoaded(c.day)) << c.runSays << "\n" << run.All();
    EXPECT_EQ(lines, int(run.problems.size())) << run.All();
  }
}

// ---- the autoplayer ---------------------------------------------------------------------------

class ThrowAndDragAutoplay : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(ThrowAndDragAutoplay, FinishesTheDay) {
  const auto [day, seed] = GetParam();
  const DayRun run = Play(std::string("autoplay-") + day + "-" + std::to_string(seed), day,
                          "--autoplay --seed " + std::to_string(seed) + " --seconds 150");
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_TRUE(Finished(run, day)) << run.All();
  ExpectNoProblems(run);
}

// The autoplayer sometimes aims at the floor, so some seed runs out of balls, retries and then
// wins the day.
TEST(StaffRoomAutoplay, SomeSeedLosesTheThrowAndRecoversByRetry) {
  int recovered = 0;
  for (int seed = 1; seed <= 10 && !recovered; ++seed) {
    const DayRun run = Play("autoplay-lost-" + std::to_string(seed), "StaffRoom",
                            "--autoplay --seed " + std::to_string(seed) + " --seconds 150");
    const double lost = run.TimeOf("out of paper balls: try again");
    if (lost < 0) continue;
    EXPECT_GE(run.TimeOf("autoplay: HUD/Canvas/LevelFailedPanel/Retry"), lost) << run.All();
    // After the retry the day played again and was won: three hits after the loss.
    int hitsAfter = 0;
    for (const std::string& l : run.transcript)
      if (l.find("hit: ") != std::string::npos && std::atof(l.c_str() + 1) > lost) ++hitsAfter;
    EXPECT_GE(hitsAfter, 3) << run.All();
    EXPECT_TRUE(Finished(run, "StaffRoom")) << run.All();
    ++recovered;
  }
  EXPECT_EQ(recovered, 1) << "no seed from 1 to 10 lost a throw day";
}

INSTANTIATE_TEST_SUITE_P(NewDays, ThrowAndDragAutoplay,
                         ::testing::Combine(::testing::Values("StaffRoom", "ExamSort", "BagCheck",
                                                              "ArtClass"),
                                            ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
