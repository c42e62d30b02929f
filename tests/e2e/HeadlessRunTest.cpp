// Runs the deskbell binary headless on small content folders and reads its dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  nlohmann::json dump;
  std::string output;
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("deskbell-e2e-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Start(const std::string& args, const nlohmann::json* input = nullptr) {
    std::string cmd = std::string(DESKBELL_BINARY) + " --headless --data-dir " +
                      (dir_ / "data").string() + " --dump " + (dir_ / "dump.json").string() + " " +
                      args;
    if (input) {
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
    if (dump) r.dump = nlohmann::json::parse(dump, nullptr, false);
    return r;
  }

  static std::string Fixture(const std::string& name) {
    return std::string(DESKBELL_FIXTURES) + "/e2e/" + name;
  }

  fs::path dir_;
};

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
  nlohmann::json input = nlohmann::json::array({
      {{"t", 0.2}, {"press", "HUD/Panel/Hide"}},  // not active yet
      {{"t", 1.0}, {"press", "HUD/Panel/Hide"}},
  });
  RunResult r = Start("--content " + Fixture("basic") + " --seconds 2", &input);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto& active = r.dump["active"];
  auto has = [&](const char* p) {
    return std::find(active.begin(), active.end(), p) != active.end();
  };
  EXPECT_TRUE(has("HUD/Panel"));
  EXPECT_FALSE(has("HUD/Label"));
  EXPECT_FALSE(r.dump["texts"].contains("HUD/Label"));
  ASSERT_EQ(r.dump["missed"].size(), 1u);
  EXPECT_EQ(r.dump["missed"][0]["press"], "HUD/Panel/Hide");
  EXPECT_NEAR(r.dump["missed"][0]["t"].get<double>(), 0.2, 1e-9);
}

TEST_F(HeadlessRun, UntilSceneStopsOnTheFirstFrameOfThatScene) {
  RunResult r = Start("--content " + Fixture("basic") + " --until-scene Start --seconds 5");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["frames"], 1);
}

TEST_F(HeadlessRun, BadOptionsAndBadContentGiveOneLineAndExitOne) {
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
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

}  // namespace
