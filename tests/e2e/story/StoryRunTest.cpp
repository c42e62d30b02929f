// The game's own story played headless by the seeded autoplayer, from a fresh data folder, the
// way a new player meets it: the intro, then day 0 and on. Reads the transcript (standard
// output), the log (standard error) and the dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct StoryRun {
  int exitCode = -1;
  std::vector<std::string> transcript;  // "[   1.23] what was noticed"
  std::vector<std::string> problems;    // warnings and errors of the log
  nlohmann::json dump;
};

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// 90 s of play with seed 1 in a data folder of its own under `dir`.
StoryRun PlayStory(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(DESKBELL_BINARY) + " --headless --data-dir " +
                          (dir / "data").string() + " --dump " + (dir / "dump.json").string() +
                          " --autoplay --transcript --seed 1 --seconds 90 > " +
                          (dir / "transcript.txt").string() + " 2> " + (dir / "log.txt").string();
  StoryRun run;
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.transcript = Lines(dir / "transcript.txt");
  for (const std::string& line : Lines(dir / "log.txt"))
    if (line.rfind("[info]", 0) != 0) run.problems.push_back(line);
  std::ifstream dump(dir / "dump.json");
  if (dump) run.dump = nlohmann::json::parse(dump, nullptr, false);
  return run;
}

class BuiltInStory : public ::testing::Test {
 protected:
  // Two runs for the whole suite: the story is read from the first, the second must repeat it.
  static void SetUpTestSuite() {
    root_ =
        new fs::path(fs::temp_directory_path() / ("deskbell-story-" + std::to_string(::getpid())));
    first_ = new StoryRun(PlayStory(*root_ / "first"));
    second_ = new StoryRun(PlayStory(*root_ / "second"));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*root_, ec);
    delete first_;
    delete second_;
    delete root_;
  }
  static const StoryRun& run() { return *first_; }

  static std::string Transcript() {
    std::ostringstream all;
    for (auto& line : run().transcript) all << line << "\n";
    return all.str();
  }

  static fs::path* root_;
  static StoryRun* first_;
  static StoryRun* second_;
};

fs::path* BuiltInStory::root_ = nullptr;
StoryRun* BuiltInStory::first_ = nullptr;
StoryRun* BuiltInStory::second_ = nullptr;

TEST_F(BuiltInStory, ANewPlayerGoesThroughTheIntroIntoTheFirstDays) {
  ASSERT_EQ(run().exitCode, 0) << Transcript();
  const auto& loaded = run().dump["scenes_loaded"];
  ASSERT_GE(loaded.size(), 3u) << loaded.dump();
  EXPECT_EQ(loaded[0], "Boot");
  EXPECT_EQ(loaded[1], "Intro");
  EXPECT_EQ(loaded[2], "Day00");
  // The intro marked itself played; day 0 and picture day (day 1) moved the player on to day 2.
  EXPECT_EQ(run().dump["prefs"]["int"]["ISPlayIntro_1"], 1);
  EXPECT_EQ(run().dump["prefs"]["int"]["level"], 2);
  EXPECT_TRUE(run().problems.empty()) << run().problems.front();
}

// What the player notices, in the order it happens: speech lines as they finish typing (tags
// removed), captions, the tap-to-continue screens, the next button, the panels, the fades.
TEST_F(BuiltInStory, TheTranscriptTellsTheStoryInOrder) {
  const char* expected[] = {
      "scene Intro",
      "caption: Maple Hill School Your very first morning",
      "Penny: Good morning! You must be our new Principal.",
      "Principal: Hello, Penny!",
      "Penny: The last principal left you three things: a desk bell, a plant called Gerald",
      "tap to continue",
      "autoplay: tap to continue (HUD/Canvas/PauseTapScreen)",
      "caption: Ding! The desk bell calls Penny.",
      "Penny: RIIING!",
      "scene Day00",
      "caption: Day 0 Meet the class",
      "Mr Oak: Class, please welcome our new Principal!",
      "caption: Lily is very shy.",
      "Theo: Is it true your desk bell is magic?",
      "autoplay: HUD/Canvas/NextButton",
      "Principal: Just one wish",
      "Mr Oak: Whose sandwich is THAT?!",
      "caption: Lunch time!",
      "black screen",
      "Mr Oak: Theo. Lights. Back on. Please.",
      "tap to continue",
      "Principal: What a bright idea, Theo.",
      "Theo: Principal, can we have pudding first today?",
      "panel ChoiceSelection: Pudding first! | Vegetables first",
      "autoplay: HUD/Canvas/ChoicePanel/Choice",
      "Principal: ",  // the answer chosen, spoken
      "Mr Oak: You heard the Principal.",
      "fade: Few hours later",
      "scene Day01",
  };
  size_t at = 0;
  for (const char* want : expected) {
    while (at < run().transcript.size() && run().transcript[at].find(want) == std::string::npos)
      ++at;
    ASSERT_LT(at, run().transcript.size()) << "missing, or out of order: " << want << "\n"
                                           << Transcript();
    ++at;
  }
}

TEST_F(BuiltInStory, TheDaysSendTheirAnalyticsSignals) {
  std::vector<std::string> design;
  for (auto& event : run().dump["analytics"])
    if (event["kind"] == "design") design.push_back(event["id"]);
  for (const char* id : {"Intro:met_secretary", "Day00:met_class", "Day00:lights_out"})
    EXPECT_NE(std::find(design.begin(), design.end(), id), design.end()) << id;
}

TEST_F(BuiltInStory, TheSameSeedGivesTheSameTranscript) {
  ASSERT_FALSE(first_->transcript.empty());
  EXPECT_EQ(first_->transcript, second_->transcript);
  EXPECT_EQ(first_->dump["scenes_loaded"], second_->dump["scenes_loaded"]);
}

}  // namespace
