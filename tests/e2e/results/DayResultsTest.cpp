// How the built-in days 3 and 4 end, played headless by the seeded autoplayer from a fresh data
// folder: day 3 through the video report (the robot kit approved) or the report's popularity
// screen (rejected), day 4 through the completion screen and its reward meter.
//
// Every run uses the same seed, so every run plays the same game: one long run finds when day 4
// is over, and three more stop at the first frame of Day03, at the first frame of Day04 and
// just after day 4, so each day's change to the saved values is read exactly from the dumps.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kContent = DESKBELL_DEFAULT_CONTENT_DIR;
constexpr int kSeed = 3;
// Game seconds; the autoplayer is through day 4 after about five minutes of game time.
constexpr double kLimit = 600;

// Day 3's figures (content/scenes/Day03.json): the approved robot kit's bill, the rejection.
constexpr int kApprovedTotal = -1500 - 100 + 400;
constexpr int kRejectedTotal = -50;
constexpr int kDiamondsPerPopularityScreen = 10;  // the HUD's incrementDiamond
constexpr int kRankStep = 200;
constexpr int kScreenWidth = 540, kScreenHeight = 960;  // the headless default

struct Playthrough {
  int exitCode = -1;
  json dump;
  std::vector<std::string> transcript;  // "[ 458.98] scene Day03"
  fs::path data;
};

Playthrough Play(const fs::path& dir, const std::string& stop) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  Playthrough run;
  run.data = dir / "data";
  const std::string cmd = std::string(DESKBELL_BINARY) + " --headless --content " + kContent +
                          " --data-dir " + run.data.string() + " --dump " +
                          (dir / "dump.json").string() + " --autoplay --transcript --seed " +
                          std::to_string(kSeed) + " " + stop + " > " +
                          (dir / "transcript.txt").string() + " 2> " + (dir / "log.txt").string();
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream transcript(dir / "transcript.txt");
  for (std::string line; std::getline(transcript, line);) run.transcript.push_back(line);
  std::ifstream dump(dir / "dump.json");
  if (dump) run.dump = json::parse(dump, nullptr, false);
  return run;
}

struct SceneLoad {
  double t;
  std::string name;
};

std::vector<SceneLoad> SceneLoads(const Playthrough& run) {
  std::vector<SceneLoad> loads;
  for (const std::string& line : run.transcript) {
    const size_t mark = line.find("] scene ");
    if (line.empty() || line[0] != '[' || mark == std::string::npos) continue;
    loads.push_back({std::stod(line.substr(1, mark - 1)), line.substr(mark + 8)});
  }
  return loads;
}

int Pref(const Playthrough& run, const char* key) {
  return run.dump["prefs"]["int"].value(key, 0);
}

std::vector<std::string> DesignEvents(const Playthrough& run) {
  std::vector<std::string> ids;
  for (const json& e : run.dump["analytics"])
    if (e["kind"] == "design") ids.push_back(e["id"]);
  return ids;
}

std::string BuildListProblem() {
  std::ifstream in(fs::path(kContent) / "scenes.json");
  const json list = json::parse(in, nullptr, false, /*ignore_comments=*/true);
  if (list.is_discarded() || !list.contains("scenes"))
    return "cannot read " + kContent + "/scenes.json";
  const auto& scenes = list["scenes"];
  if (std::find(scenes.begin(), scenes.end(), "Day03") == scenes.end())
    return "Day03 is not in the build list of " + kContent + "/scenes.json yet";
  return {};
}

class DayResults : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skipReason_ = new std::string(BuildListProblem());
    if (!skipReason_->empty()) return;
    root_ = new test_support::TempDir();
    const std::string limit = " --seconds " + std::to_string(kLimit);
    whole_ = new Playthrough(Play(root_->path() / "whole", limit));
    atDay3_ = new Playthrough(Play(root_->path() / "day3", "--until-scene Day03" + limit));
    atDay4_ = new Playthrough(Play(root_->path() / "day4", "--until-scene Day04" + limit));
    // Just after day 4: half a second into the first other scene that follows Day04.
    const std::vector<SceneLoad> loads = SceneLoads(*whole_);
    auto day4 = std::find_if(loads.begin(), loads.end(),
                             [](const SceneLoad& l) { return l.name == "Day04"; });
    if (day4 != loads.end()) {
      day4Start_ = day4->t;
      auto next =
          std::find_if(day4, loads.end(), [](const SceneLoad& l) { return l.name != "Day04"; });
      if (next != loads.end()) {
        day4End_ = next->t;
        afterDay4_ = new Playthrough(
            Play(root_->path() / "after", "--seconds " + std::to_string(next->t + 0.5)));
      }
    }
  }
  static void TearDownTestSuite() {
    for (Playthrough* run : {whole_, atDay3_, atDay4_, afterDay4_}) delete run;
    delete root_;
    delete skipReason_;
    whole_ = atDay3_ = atDay4_ = afterDay4_ = nullptr;
    root_ = nullptr;
    skipReason_ = nullptr;
  }
  void SetUp() override {
    if (!skipReason_->empty()) GTEST_SKIP() << *skipReason_;
    ASSERT_EQ(whole_->exitCode, 0);
    ASSERT_EQ(atDay3_->dump.value("scene", ""), "Day03")
        << "day 3 not reached in " << kLimit << " s";
    ASSERT_EQ(atDay4_->dump.value("scene", ""), "Day04")
        << "day 4 not reached in " << kLimit << " s";
  }

  // The road day 3 took, told by its design events.
  static bool Day3Approved() {
    const auto ids = DesignEvents(*atDay4_);
    return std::count(ids.begin(), ids.end(), "Day03:robot_club") == 1;
  }

  static inline std::string* skipReason_ = nullptr;
  static inline test_support::TempDir* root_ = nullptr;
  static inline Playthrough *whole_ = nullptr, *atDay3_ = nullptr, *atDay4_ = nullptr,
                            *afterDay4_ = nullptr;
  // When day 4 starts and when the scene after it loads, game seconds.
  static inline double day4Start_ = -1, day4End_ = -1;
};

TEST_F(DayResults, EveryRunWithTheSeedPlaysTheSameGame) {
  const json& all = whole_->dump["scenes_loaded"];
  for (const Playthrough* run : {atDay3_, atDay4_, afterDay4_}) {
    if (!run) continue;
    const json& part = run->dump["scenes_loaded"];
    ASSERT_LE(part.size(), all.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), all.begin())) << part.dump() << all.dump();
  }
}

TEST_F(DayResults, DayThreeSavesDayFourAndBooksItsOutcome) {
  // Picture day is day 1, so Day03 is played as day 4.
  EXPECT_EQ(Pref(*atDay3_, "level"), 4);
  EXPECT_EQ(Pref(*atDay4_, "level"), 5) << "one day further";
  EXPECT_EQ(Pref(*atDay4_, "SchoolRank"), Pref(*atDay3_, "SchoolRank")) << "no completion screen";

  const auto ids = DesignEvents(*atDay4_);
  const auto approved = std::count(ids.begin(), ids.end(), "Day03:robot_club");
  const auto rejected = std::count(ids.begin(), ids.end(), "Day03:cardboard_robot");
  ASSERT_EQ(approved + rejected, 1) << "day 3 ends on one road";
  const int funds = Pref(*atDay4_, "scoreValue") - Pref(*atDay3_, "scoreValue");
  const int diamonds = Pref(*atDay4_, "diamond") - Pref(*atDay3_, "diamond");
  if (approved) {
    // The video report books the approved bill; no popularity screen, no diamonds.
    EXPECT_EQ(funds, kApprovedTotal);
    EXPECT_EQ(diamonds, 0);
  } else {
    // The rejection is booked at once; the popularity screen books diamonds and dislikes.
    EXPECT_EQ(funds, kRejectedTotal);
    EXPECT_EQ(diamonds, kDiamondsPerPopularityScreen);
    EXPECT_GT(Pref(*atDay4_, "DisLike"), Pref(*atDay3_, "DisLike"));
  }
}

TEST_F(DayResults, TheReportPlaysBackTheCapturedSceneAsAPng) {
  const fs::path capture = atDay4_->data / "saveimage.png";
  if (!Day3Approved()) {
    EXPECT_FALSE(fs::exists(capture)) << "no report, no capture";
    return;
  }
  ASSERT_TRUE(fs::exists(capture));
  const std::string bytes = test_support::ReadFile(capture);
  ASSERT_GT(bytes.size(), 10'000u) << "a whole drawn screen, not an empty picture";
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  auto be32 = [&](size_t at) {
    return (unsigned(uint8_t(bytes[at])) << 24) | (unsigned(uint8_t(bytes[at + 1])) << 16) |
           (unsigned(uint8_t(bytes[at + 2])) << 8) | unsigned(uint8_t(bytes[at + 3]));
  };
  EXPECT_EQ(be32(16), unsigned(kScreenWidth));
  EXPECT_EQ(be32(20), unsigned(kScreenHeight));
}

TEST_F(DayResults, DayFourEndsThroughTheCompletionScreen) {
  ASSERT_NE(afterDay4_, nullptr) << "day 4 not finished in " << kLimit << " s";
  const int day = Pref(*atDay4_, "level");
  EXPECT_EQ(Pref(*afterDay4_, "level"), day + 1) << "paying advances the day once";

  // One level-end report per completion screen shown (a replay shows it again), each carrying
  // the day just played.
  auto during = [](const json& e) {
    const double t = e["t"];
    return t >= day4Start_ && t <= day4End_;
  };
  char levelId[16];
  std::snprintf(levelId, sizeof levelId, "level_%03d", day);
  int screens = 0;
  for (const json& e : afterDay4_->dump["analytics"])
    if (e["kind"] == "progression" && e["status"] == "complete" && during(e)) {
      ++screens;
      EXPECT_EQ(e["id"], std::string(levelId));
    }
  int published = 0;
  for (const json& e : afterDay4_->dump["publisher"])
    if (e["call"] == "completed" && during(e)) {
      ++published;
      EXPECT_EQ(e["mission"], day);
    }
  ASSERT_GE(screens, 1);
  EXPECT_EQ(published, screens);
  EXPECT_EQ(Pref(*afterDay4_, "SchoolRank"), Pref(*atDay4_, "SchoolRank") - kRankStep * screens)
      << "each completed day moves the school 200 places up";

  // The way on pays once: the meter's amount under the needle, or a plain 1000.
  const int paid = Pref(*afterDay4_, "scoreValue") - Pref(*atDay4_, "scoreValue");
  EXPECT_TRUE((std::set<int>{0, 1000, 2000, 3000, 5000}.count(paid))) << paid;
}

}  // namespace
