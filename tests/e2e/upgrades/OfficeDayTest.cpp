// The upgrade office played headless on the built-in content: a press-and-tap script that buys
// the library and leaves, a restart that finds it built, and the autoplayer over seeds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct OfficeRun {
  int exitCode = -1;
  json dump;
  std::vector<std::string> problems, transcript;
  bool Loaded(const std::string& scene) const {
    const json& s = dump["scenes_loaded"];
    return std::find(s.begin(), s.end(), scene) != s.end();
  }
  bool Active(const std::string& path) const {
    const json& a = dump["active"];
    return std::find(a.begin(), a.end(), path) != a.end();
  }
  int Int(const char* key) const { return dump["prefs"]["int"].value(key, -1); }
  std::string Text(const std::string& path) const { return dump["texts"].value(path, "?"); }
};

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One headless run in `dir` (its data folder kept between runs) with `input` as the script.
OfficeRun Play(const fs::path& dir, const std::string& options, const json& input = json()) {
  fs::create_directories(dir);
  // Warnings are read from the log, so they must be echoed.
  std::string cmd = "env -u DESKBELL_QUIET_LOG " + std::string(DESKBELL_BINARY) +
                    " --headless --data-dir " + (dir / "data").string() + " --dump " +
                    (dir / "dump.json").string() + " --screen 540x960 --transcript " + options;
  if (!input.is_null()) {
    std::ofstream(dir / "input.json") << input.dump();
    cmd += " --input " + (dir / "input.json").string();
  }
  cmd += " > " + (dir / "transcript.txt").string() + " 2> " + (dir / "log.txt").string();
  OfficeRun run;
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.transcript = Lines(dir / "transcript.txt");
  for (const std::string& line : Lines(dir / "log.txt"))
    if (line.rfind("[info]", 0) != 0) run.problems.push_back(line);
  std::ifstream dump(dir / "dump.json");
  if (dump) run.dump = json::parse(dump, nullptr, false);
  return run;
}

// The office shows its buttons 10 s after it opens; the map opens 1 s after its button. The
// library (room 1, 5 diamonds) is the top-right room of the map, where it opens; the runs use
// a 540 x 960 screen.
constexpr double kOpenMap = 11.5;
const json kLibrary = {430, 819};

json Script(bool buy, bool leave) {
  json events = json::array();
  events.push_back({{"t", kOpenMap}, {"press", "OfficeButtons/SchoolMapBtn"}});
  if (buy) events.push_back({{"t", 14.0}, {"tap", kLibrary}});
  if (leave) {
    events.push_back({{"t", 19.0}, {"press", "MapUI/Close"}});
    events.push_back({{"t", 21.0}, {"press", "OfficeButtons/ContinueBtn"}});
  }
  return events;
}

constexpr const char* kDiamonds = "HUD/Canvas/InScenePanel/Status/Diamonds";
constexpr const char* kStudents = "HUD/Canvas/InScenePanel/Status/Students";
constexpr const char* kTeachers = "HUD/Canvas/InScenePanel/Status/Teachers";

TEST(OfficeDay, ATapBuysTheLibraryTheHudFollowsAndThePurchaseSurvivesARestart) {
  test_support::TempDir dir;
  const OfficeRun bought =
      Play(dir.path() / "a", "--day Office --set level=1 --set diamond=12 --seconds 18.5",
           Script(true, false));
  ASSERT_EQ(bought.exitCode, 0);
  EXPECT_TRUE(bought.dump["missed"].empty()) << bought.dump["missed"].dump();
  EXPECT_EQ(bought.Int("diamond"), 7);
  EXPECT_EQ(bought.Int("maxstudent"), 40);
  EXPECT_EQ(bought.Int("maxteacher"), 11);
  EXPECT_EQ(bought.dump["prefs"]["string"].value("MetaAssets", ""), R"({"list":[1]})");
  EXPECT_EQ(bought.Text(kDiamonds), "7");
  EXPECT_EQ(bought.Text(kStudents), "25/40");
  EXPECT_EQ(bought.Text(kTeachers), "5/11");
  EXPECT_TRUE(bought.Active("SchoolMap/Rig/Built/LibraryBuilt"));
  EXPECT_FALSE(bought.Active("SchoolMap/Rig/Locked/Library"));
  for (const std::string& p : bought.problems) ADD_FAILURE() << p;

  // The same data folder again: the game opens on the saved day with the purchase kept.
  fs::create_directories(dir.path() / "b");
  fs::copy(dir.path() / "a" / "data", dir.path() / "b" / "data", fs::copy_options::recursive);
  const OfficeRun again = Play(dir.path() / "b", "--seconds 3");
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.dump["prefs"]["string"].value("MetaAssets", ""), R"({"list":[1]})");
  EXPECT_EQ(again.Int("diamond"), 7);
  EXPECT_EQ(again.Int("maxstudent"), 40);
  EXPECT_EQ(again.Text(kStudents), "25/40");
}

TEST(OfficeDay, LeavingTheOfficeGoesOnToTheNextDay) {
  test_support::TempDir dir;
  const OfficeRun run = Play(dir.path(), "--day Office --set level=1 --set diamond=12 --seconds 26",
                             Script(true, true));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  const json& scenes = run.dump["scenes_loaded"];
  ASSERT_GE(scenes.size(), 3u) << scenes.dump();
  EXPECT_EQ(scenes[scenes.size() - 2], "Office");
  EXPECT_NE(scenes.back(), "Office") << "the office is left for a day, not loaded again";
  EXPECT_EQ(run.Int("diamond"), 7);
}

TEST(OfficeDay, TooFewDiamondsBuyNothing) {
  test_support::TempDir dir;
  const OfficeRun run = Play(
      dir.path(), "--day Office --set level=1 --set diamond=4 --seconds 18.5", Script(true, false));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Int("diamond"), 4);
  EXPECT_EQ(run.Int("maxstudent"), 37);
  EXPECT_TRUE(run.Active("SchoolMap/Rig/Locked/Library"));
  EXPECT_TRUE(run.Active("HUD/Canvas/WarningPopup"));
}

// Every seed leaves the office into the next day; with diamonds to spend, some seeds build.
TEST(OfficeDay, TheAutoplayerLeavesForTheNextDayAndBuildsOnTheWay) {
  test_support::TempDir dir;
  int built = 0;
  for (int seed = 1; seed <= 10; ++seed) {
    const OfficeRun run = Play(dir.path() / std::to_string(seed),
                               "--day Office --set level=1 --set diamond=100 --autoplay --seed " +
                                   std::to_string(seed) + " --seconds 70");
    ASSERT_EQ(run.exitCode, 0) << seed;
    const json& scenes = run.dump["scenes_loaded"];
    const auto office = std::find(scenes.begin(), scenes.end(), "Office");
    ASSERT_NE(office, scenes.end()) << seed;
    EXPECT_NE(office + 1, scenes.end()) << "seed " << seed << " stayed in the office";
    const int spent = 100 - run.Int("diamond");
    EXPECT_GE(spent, 0);
    if (spent > 0) {
      ++built;
      EXPECT_EQ(run.Int("maxstudent") - 37,
                3 * int(json::parse(run.dump["prefs"]["string"].value("MetaAssets", "{}"))
                            .value("list", json::array())
                            .size()))
          << seed;
    }
  }
  EXPECT_GT(built, 0) << "no seed built a room";
}

}  // namespace
