// Runs the deskbell binary headless on small content folders and reads its dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// dump stays null when no dump file exists and is a discarded value when the file is not JSON.
// output holds standard output and standard error together.
struct RunResult {
  int exitCode = -1;
  nlohmann::json dump;
  std::string output;
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time apart. Anything left under
    // the same name is removed before the start.
    dir_ = fs::temp_directory_path() /
           ("deskbell-e2e-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary to its end in the test's folder. The folder lasts for the whole test, so a
  // second Start finds the data the first one saved, and would also find its dump if it wrote none
  // itself. A null input means no input script.
  RunResult Start(const std::string& args, const nlohmann::json* input = nullptr) {
    std::string cmd = std::string(DESKBELL_BINARY) + " --headless --data-dir " +
                      (dir_ / "data").string() + " --dump " + (dir_ / "dump.json").string() + " " +
                      args;
    if (input) {
      // The stream is a temporary: it is flushed and closed at the end of this statement, before
      // the command reads the script.
      std::ofstream(dir_ / "input.json") << input->dump();
      cmd += " --input " + (dir_ / "input.json").string();
    }
    cmd += " > " + (dir_ / "out.txt").string() + " 2>&1";
    RunResult r;
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir_ / "out.txt");
    r.output.assign(std::istreambuf_iterator<char>(out), {});
    std::ifstream dump(dir_ / "dump.json");
    // Exceptions are off, so a broken dump shows up in the test's own checks instead of ending it
    // here.
    if (dump) r.dump = nlohmann::json::parse(dump, nullptr, false);
    return r;
  }

  static std::string Fixture(const std::string& name) {
    return std::string(DESKBELL_FIXTURES) + "/e2e/" + name;
  }

  fs::path dir_;
};

// No --fps is given, so 120 frames in 2 seconds also pins the default rate at 60 per second.
TEST_F(HeadlessRun, TwoSecondsGiveOneHundredTwentyFramesAndEveryDumpKey) {
  RunResult r = Start("--content " + Fixture("basic") + " --seconds 2");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* key : {"scene", "frames", "time", "prefs", "analytics", "publisher", "haptics",
                          "scenes_loaded", "missed", "active", "texts"})
    EXPECT_TRUE(r.dump.contains(key)) << key;
  EXPECT_EQ(r.dump["frames"], 120);
  EXPECT_NEAR(r.dump["time"].get<double>(), 2.0, 1e-3);
  EXPECT_EQ(r.dump["scene"], "Start");
  EXPECT_EQ(r.dump["scenes_loaded"], nlohmann::json::array({"Start"}));
  for (const char* slot : {"int", "float", "string"}) EXPECT_TRUE(r.dump["prefs"].contains(slot));
  EXPECT_EQ(r.dump["texts"]["HUD/Label"], "Good morning");
}

TEST_F(HeadlessRun, SignalShowsPanelAndPressThroughEventSystemHidesLabel) {
  // The same press is sent twice. At 0.2 s it finds no active panel and must end up in "missed";
  // at 1.0 s it lands and hides the label.
  nlohmann::json input = nlohmann::json::array({
      {{"t", 0.2}, {"press", "HUD/Panel/Hide"}},  // not active yet
      {{"t", 1.0}, {"press", "HUD/Panel/Hide"}},
  });
  RunResult r = Start("--content " + Fixture("basic") + " --seconds 2", &input);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto& active = r.dump["active"];
  // "active" is a list of object paths, so a whole path must match, not a part of one.
  auto has = [&](const char* p) {
    return std::find(active.begin(), active.end(), p) != active.end();
  };
  EXPECT_TRUE(has("HUD/Panel"));
  EXPECT_FALSE(has("HUD/Label"));
  // Hiding the label also takes its entry out of "texts".
  EXPECT_FALSE(r.dump["texts"].contains("HUD/Label"));
  // Exactly one entry shows that the second press was not missed.
  ASSERT_EQ(r.dump["missed"].size(), 1u);
  EXPECT_EQ(r.dump["missed"][0]["press"], "HUD/Panel/Hide");
  EXPECT_NEAR(r.dump["missed"][0]["t"].get<double>(), 0.2, 1e-9);
}

// The script's events are in the transcript as the autoplayer's presses are, missed or not.
TEST_F(HeadlessRun, TheTranscriptNotesTheInputScript) {
  // One event of each kind: a press by path, a tap by position and a key. The press comes at 0.2
  // s, when the panel is still inactive, so a missed event is covered as well.
  nlohmann::json input = nlohmann::json::array({
      {{"t", 0.2}, {"press", "HUD/Panel/Hide"}},
      {{"t", 0.5}, {"tap", {270, 480}}},
      {{"t", 0.6}, {"key", "escape"}},
  });
  RunResult r = Start("--content " + Fixture("basic") + " --seconds 1 --transcript", &input);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* line :
       {"] input: HUD/Panel/Hide", "] input: tap [270, 480]", "] input: key escape"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(HeadlessRun, UntilSceneStopsOnTheFirstFrameOfThatScene) {
  RunResult r = Start("--content " + Fixture("basic") + " --until-scene Start --seconds 5");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Start is the first scene, so the run ends after one frame instead of the 300 that 5 seconds
  // would give.
  EXPECT_EQ(r.dump["frames"], 1);
}

TEST_F(HeadlessRun, BadOptionsAndBadContentGiveOneLineAndExitOne) {
  // Each case pairs the arguments with a piece of text the error must contain. The folder
  // "nowhere" is never created.
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"--fps 0", "--fps"},
      {"--screen 12", "--screen"},
      {"--content " + (dir_ / "nowhere").string(), "scenes.json"},
      {"--bogus", "unknown option"},
  };
  for (auto& c : cases) {
    RunResult r = Start(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    // Counts line ends, so the message must close with one, and neither a usage text nor log lines
    // may come with it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

}  // namespace

namespace {

// Inherits the folder handling and Start, and adds content that has the saved keys and days these
// tests need.
class StartAnywhere : public HeadlessRun {
 protected:
  static std::string Boot() { return std::string(DESKBELL_FIXTURES) + "/shell/boot"; }
};

TEST_F(StartAnywhere, DayStartsAFreshSaveAsAReturningPlayerOnThatDay) {
  // A save in the folder from an earlier run is replaced by a fresh one.
  ASSERT_EQ(Start("--content " + Boot() + " --seconds 0.5 --set diamond=7").exitCode, 0);
  // Shares the data folder with the run above. If that save were kept, diamond would still be 7
  // instead of the 0 checked below.
  RunResult r = Start("--content " + Boot() + " --day Day03 --seconds 0.5");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["scene"], "Day03");
  const auto& ints = r.dump["prefs"]["int"];
  EXPECT_EQ(ints["level"], 3);
  EXPECT_EQ(ints["ISPlayIntro_1"], 1);
  EXPECT_EQ(ints["isGameFirstTimeOpen"], 1);
  EXPECT_EQ(ints["scoreValue"], 5000);
  EXPECT_EQ(ints["diamond"], 0);
}

TEST_F(StartAnywhere, SetSeedsSavedValuesByTheirTypeOverTheFirstRunValues) {
  // --day alone gives scoreValue 5000, so 1200 shows that --set is applied over it. MetaAssets is
  // set twice: [1,2] goes to the string slot and 3 to the int slot, and neither removes the other.
  RunResult r = Start("--content " + Boot() +
                      " --day Day01 --set scoreValue=1200 --set sound=OFF --set MetaAssets=[1,2]"
                      " --set MetaAssets=3 --seconds 0.5");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["scene"], "Day01");
  EXPECT_EQ(r.dump["prefs"]["int"]["scoreValue"], 1200);
  EXPECT_EQ(r.dump["prefs"]["int"]["MetaAssets"], 3);
  EXPECT_EQ(r.dump["prefs"]["string"]["sound"], "OFF");
  EXPECT_EQ(r.dump["prefs"]["string"]["MetaAssets"], "[1,2]");
  // Without --day a first boot still gets the other first-run values, and goes to the intro.
  fs::remove_all(dir_ / "data");
  // With the data folder gone this is a first boot again. The -3 must survive the first-run
  // values, while StudentCount, not named here, still gets its 25.
  r = Start("--content " + Boot() + " --set scoreValue=-3 --seconds 0.5");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["scene"], "Intro");
  EXPECT_EQ(r.dump["prefs"]["int"]["scoreValue"], -3);
  EXPECT_EQ(r.dump["prefs"]["int"]["StudentCount"], 25);
}

TEST_F(StartAnywhere, UnknownDaysKeysAndValuesAreRefusedWithOneLine) {
  // Covers a name outside the day list, a scene that is not a day, an unknown key, text for a
  // number, a number beyond a 32-bit int (99999999999 against 2147483647), an empty key and a
  // missing equals sign.
  struct Case {
    std::string args, says;
  } cases[] = {
      {"--day Day09", "\"Day09\" is not a day of this game (days: Day00, Day01"},
      {"--day Intro", "\"Intro\" is not a day"},
      {"--set gold=5", "\"gold\" is not a saved key"},
      {"--set scoreValue=lots", "\"scoreValue\" takes a whole number"},
      {"--set scoreValue=99999999999", "\"scoreValue\" takes a whole number"},
      {"--set =5", "--set takes KEY=VALUE"},
      {"--set scoreValue", "--set takes KEY=VALUE"},
  };
  for (auto& c : cases) {
    RunResult r = Start("--content " + Boot() + " --seconds 0.2 " + c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

}  // namespace
