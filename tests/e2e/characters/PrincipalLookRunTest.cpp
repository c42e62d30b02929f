// The built-in story played headless by a script and by the seeded autoplayer: both pass the
// intro's choice of principal and picture day, and the next day shows the chosen principal in
// the chosen look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game binary as a child process and judges the run from outside, by its exit code, its
// transcript and the JSON state it dumps. Play gathers these three into a LookRun, and the small
// helpers below pull event ids and active object paths out of the dump for the tests. Each test
// plays in its own subfolder of one per-process root, so neither sees the other's saved choices.
struct LookRun {
  int exitCode = -1;
  std::string transcript;
  nlohmann::json dump;
};

// A headless run of the built-in content from a fresh data folder under `dir`.
LookRun Play(const fs::path& dir, const std::string& options) {
  // Clearing first also removes an old dump, which could otherwise be read as this run's result.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The shell splits this string, so the paths and options must hold no spaces or shell
  // characters.
  const std::string cmd = std::string(DESKBELL_BINARY) + " --headless --data-dir " +
                          (dir / "data").string() + " --dump " + (dir / "dump.json").string() +
                          " --transcript " + options + " > " + (dir / "transcript.txt").string() +
                          " 2> " + (dir / "log.txt").string();
  LookRun run;
  const int status = std::system(cmd.c_str());
  // WEXITSTATUS has meaning only after a normal exit; other endings become -1, which fails the
  // tests' check for 0.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream t(dir / "transcript.txt");
  run.transcript.assign(std::istreambuf_iterator<char>(t), {});
  std::ifstream dump(dir / "dump.json");
  // With exceptions off, malformed JSON gives a discarded value instead of a throw; without a file
  // the dump stays null.
  if (dump) run.dump = nlohmann::json::parse(dump, nullptr, false);
  return run;
}

// The run is const, so indexing cannot insert a missing key: call this only once the exit code is
// known to be 0.
std::vector<std::string> DesignIds(const LookRun& run) {
  std::vector<std::string> ids;
  for (auto& e : run.dump["analytics"])
    if (e["kind"] == "design") ids.push_back(e["id"]);
  return ids;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Active objects whose path ends with `suffix`.
int ActiveEndingWith(const LookRun& run, const std::string& suffix) {
  // The length is tested first because the unsigned subtraction would wrap for a path shorter than
  // the suffix.
  int n = 0;
  for (auto& p : run.dump["active"]) {
    const std::string path = p;
    if (path.size() >= suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      ++n;
  }
  return n;
}

const fs::path& Root() {
  static const fs::path root =
      fs::temp_directory_path() / ("deskbell-look-" + std::to_string(::getpid()));
  return root;
}

TEST(PrincipalLookRun, AScriptedPlayerPicksTheBoyAndACapAndDay2ShowsHimInIt) {
  const fs::path input = fs::path(DESKBELL_FIXTURES) / "e2e" / "look" / "input.json";
  const LookRun run = Play(Root() / "scripted", "--input " + input.string() + " --seconds 100");
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  EXPECT_EQ(run.dump["missed"].size(), 0u) << run.dump["missed"].dump();
  // Array equality covers order and length, so an extra scene load fails too.
  EXPECT_EQ(run.dump["scenes_loaded"],
            nlohmann::json::parse(R"(["Boot", "Intro", "Day00", "Wardrobe", "Day01"])"));
  const auto& ints = run.dump["prefs"]["int"];
  EXPECT_EQ(ints["PrincipalGender"], 2);
  EXPECT_EQ(ints["hair"], -1);
  EXPECT_EQ(ints["cap"], 1);
  EXPECT_EQ(ints["Outfit"], 2);
  EXPECT_EQ(ints["level"], 2);
  const auto ids = DesignIds(run);
  // For cap and outfit the event number is one above the stored index: cap 1 is logged as
  // custom:cap:2, outfit 2 as custom:outfit:3.
  for (const char* id : {"custom:gender:2", "custom:hair:1", "custom:cap:2", "custom:outfit:3"})
    EXPECT_TRUE(Has(ids, id)) << id;
  // Day 2: only the boy, in the graduation cap and the tracksuit, with no hair under the cap.
  EXPECT_EQ(ActiveEndingWith(run, "/PrincipalBoy/Cap1"), 1) << run.dump["active"].dump();
  EXPECT_EQ(ActiveEndingWith(run, "/PrincipalBoy/Outfit2"), 1);
  for (const char* hidden : {"/PrincipalBoy/Hair0", "/PrincipalBoy/Outfit0", "/PrincipalGirl"})
    EXPECT_EQ(ActiveEndingWith(run, hidden), 0) << hidden;
}

TEST(PrincipalLookRun, TheAutoplayerPassesTheChoiceAndPictureDay) {
  const LookRun run = Play(Root() / "autoplay", "--autoplay --seed 1 --seconds 90");
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  const auto& loaded = run.dump["scenes_loaded"];
  // Must stop the test here, since the indexes 3 and 4 below need five entries.
  ASSERT_GE(loaded.size(), 5u) << loaded.dump();
  EXPECT_EQ(loaded[3], "Wardrobe");
  EXPECT_EQ(loaded[4], "Day01");
  EXPECT_NE(run.transcript.find("autoplay: Scene/Recruiting/Choice"), std::string::npos);
  EXPECT_NE(run.transcript.find("autoplay: Scene/Wardrobe/Done"), std::string::npos);
  const int gender = run.dump["prefs"]["int"]["PrincipalGender"];
  EXPECT_TRUE(gender == 1 || gender == 2);
  const auto ids = DesignIds(run);
  EXPECT_TRUE(Has(ids, "custom:gender:" + std::to_string(gender)));
  for (const char* prefix : {"custom:hair:", "custom:cap:", "custom:outfit:"})
    EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      return id.rfind(prefix, 0) == 0;
    })) << prefix;
  // The error code overload keeps a failed cleanup from throwing.
  std::error_code ec;
  fs::remove_all(Root(), ec);
}

}  // namespace
