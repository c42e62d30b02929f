// `deskbell explore` on two small fixture days (with the built-in templates and art): one
// question whose answers the seeds share between them, and a day that logs a fault and then
// waits for nothing. The HTML report is opened in a headless browser and its picture read.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fixture's scenes over the built-in templates, art and sounds.
fs::path Content(const fs::path& dir, const std::string& fixture) {
  const fs::path builtIn = DESKBELL_DEFAULT_CONTENT_DIR;
  const fs::path from = fs::path(DESKBELL_FIXTURES) / "e2e" / "explore" / fixture;
  const fs::path root = dir / fixture;
  // The links and the copy below fail if their names already exist, so each fixture can be laid
  // out only once per dir.
  fs::create_directories(root);
  // Skips the built-in scenes folder because the fixture's own is linked under that name. Plain
  // files are skipped too, which leaves scenes.json free for the copy.
  for (const auto& entry : fs::directory_iterator(builtIn))
    if (entry.is_directory() && entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  fs::create_directory_symlink(from / "scenes", root / "scenes");
  fs::copy_file(from / "scenes.json", root / "scenes.json");
  return root;
}

// The defaults describe a run that gave nothing: exit code -1 and a null report.
struct Exploration {
  int exitCode = -1;
  std::string table;  // standard output
  json report;        // --json
  fs::path html;
};

// Lays out the content, runs the binary to its end and gathers its results. Standard error is
// dropped, so the table holds standard output alone. The HTML is only named here, not read.
Exploration Explore(const fs::path& dir, const std::string& fixture, const std::string& options) {
  Exploration e;
  e.html = dir / (fixture + ".html");
  const fs::path out = dir / (fixture + ".json");
  const std::string cmd = std::string(DESKBELL_BINARY) + " explore --content " +
                          Content(dir, fixture).string() + " --json " + out.string() + " --html " +
                          e.html.string() + " " + options + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), pipe.get())) e.table += buf.data();
  const int status = pclose(pipe.release());
  e.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  // With exceptions off, broken JSON gives a discarded value instead of throwing. If the report
  // was not written, it stays null.
  if (in) e.report = json::parse(in, nullptr, false);
  return e;
}

// The pointer leads into e.report, so it is good only while that Exploration lives. The const
// operator[] adds no missing key, so the report must already hold "days".
const json* Day(const Exploration& e, const std::string& name) {
  for (const json& d : e.report["days"])
    if (d["day"] == name) return &d;
  return nullptr;
}

// The two explorations run once for the whole suite and the tests only read them, so the tests do
// not depend on each other's order.
class ExploreCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder comes first because both explorations write into it.
    dir_ = new test_support::TempDir();
    fork_ = new Exploration(Explore(dir_->path(), "fork", "--runs 10 --day Ask --seconds 60"));
    stall_ = new Exploration(Explore(dir_->path(), "stall", "--runs 2 --seconds 100"));
  }
  static void TearDownTestSuite() {
    delete fork_;
    delete stall_;
    delete dir_;
  }
  static inline test_support::TempDir* dir_ = nullptr;
  static inline Exploration *fork_ = nullptr, *stall_ = nullptr;
};

TEST_F(ExploreCommand, TenSeedsTakeBothAnswersAndListTheQuestionNeverAsked) {
  // Stops here if the run failed, before the report is indexed.
  ASSERT_EQ(fork_->exitCode, 0) << fork_->table;
  const json* ask = Day(*fork_, "Ask");
  ASSERT_NE(ask, nullptr) << fork_->report.dump(2);
  EXPECT_EQ((*ask)["runs"], 10);
  EXPECT_EQ((*ask)["finished"], 10);
  EXPECT_EQ((*ask)["level"], json({{"min", 1}, {"max", 1}})) << "each run saved one day on";
  ASSERT_EQ((*ask)["decisions"].size(), 2u);
  const json& first = (*ask)["decisions"][0];
  EXPECT_EQ(first["decision"], "choicesDatas[0]");
  EXPECT_EQ(first["answers"][0]["label"], "Left");
  EXPECT_GT(first["answers"][0]["taken"], 0);
  EXPECT_GT(first["answers"][1]["taken"], 0);
  // Each of the ten runs answers once. A split of 4 and 6 passes; 10 and 0 fails on the checks
  // above, since both answers must have been taken.
  EXPECT_EQ(first["answers"][0]["taken"].get<int>() + first["answers"][1]["taken"].get<int>(), 10);
  for (const json& a : (*ask)["decisions"][1]["answers"]) EXPECT_EQ(a["taken"], 0);
  // Both answers to the first question were taken, so the two that remain belong to the second
  // one, which is listed though no run reached it.
  EXPECT_EQ(fork_->report["untakenAnswers"], 2);
  EXPECT_NE(fork_->table.find("choicesDatas[1]: 1 \"Up\" 0 (never)"), std::string::npos)
      << fork_->table;
  // The day's flow: the opening timeline asks the question, both answers lead to the end.
  std::set<std::pair<std::string, std::string>> edges;
  // A set makes the check independent of the order of the edges and lets the flow hold others
  // besides the three wanted.
  for (const json& e : (*ask)["flow"]["edges"])
    edges.insert({e["from"].get<std::string>(), e["to"].get<std::string>()});
  // Node names count answers from 1, while the "answers" array counts from 0: choicesDatas[0]#1 is
  // answers[0].
  for (auto [from, to] : {std::pair<std::string, std::string>{"timeline:Ask", "choicesDatas[0]"},
                          {"choicesDatas[0]#1", "timeline:End"},
                          {"choicesDatas[0]#2", "timeline:End"}})
    EXPECT_TRUE(edges.count({from, to})) << from << " -> " << to;
}

TEST_F(ExploreCommand, AStuckRunAndALoggedFaultAreReportedWithTheirSeeds) {
  // The command writes its report and table even when it exits with 1, so both can still be read.
  EXPECT_EQ(stall_->exitCode, 1) << stall_->table;
  ASSERT_EQ(stall_->report["stuck"].size(), 2u) << stall_->report.dump(2);
  const json& stuck = stall_->report["stuck"][0];
  EXPECT_EQ(stuck["seed"], 1);
  EXPECT_EQ(stuck["day"], "Stall");
  // Accepts 59.6 to 60.6. The 100 seconds allowed to each run leave room for the stall to be
  // noticed before the time is up.
  EXPECT_NEAR(stuck["at"].get<double>(), 60.1, 0.5) << "60 s after the day's scene loaded";
  // The same fault in two runs makes one entry that carries both seeds, while each stuck run has
  // an entry of its own.
  ASSERT_EQ(stall_->report["errors"].size(), 1u);
  const json& error = stall_->report["errors"][0];
  EXPECT_NE(error["line"].get<std::string>().find("speechDatas[0] has no speechBubble"),
            std::string::npos);
  EXPECT_EQ(error["seeds"], json({1, 2}));
  EXPECT_NE(stall_->table.find("stuck: seed 2 on Stall"), std::string::npos) << stall_->table;
}

// Chromium draws the page; the answers taken show green, the question never asked red.
TEST_F(ExploreCommand, TheHtmlReportDrawsTheFlowColouredByCoverage) {
  // If both paths exist the later one wins; if neither does, the test is skipped rather than
  // failed.
  const char* browser = nullptr;
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (fs::exists(candidate)) browser = candidate;
  if (!browser) GTEST_SKIP() << "no chromium to draw the page (apt-get install chromium)";
  ASSERT_TRUE(fs::exists(fork_->html));
  const fs::path shot = dir_->path() / "report.png";
  // The browser gets a profile inside the temporary folder, apart from the user's own.
  const std::string cmd = std::string(browser) +
                          " --headless --no-sandbox --disable-gpu --hide-scrollbars "
                          "--user-data-dir=" +
                          (dir_->path() / "browser").string() + " --screenshot=" + shot.string() +
                          " --window-size=1000,900 file://" + fork_->html.string() +
                          " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(shot.c_str()),
                                                               SDL_FreeSurface);
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha, whatever the PNG used, so
  // p[0] to p[2] can be compared directly.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 1000);
  // Pixels of the fills: played #c9efc9, never played #f7c9c9, a timeline #dfe8f7.
  int played = 0, never = 0, timeline = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are pitch bytes apart, which can be more than 4 * w.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = row + 4 * x;
      // Allows each channel to be off by 3. The three fills differ by at least 22 in some channel
      // (red 201 against 223 for played and timeline), so no pixel counts for two of them.
      auto is = [&](int r, int g, int b) {
        return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
      };
      played += is(0xc9, 0xef, 0xc9);
      never += is(0xf7, 0xc9, 0xc9);
      timeline += is(0xdf, 0xe8, 0xf7);
    }
  }
  // Two answer boxes of 210 x 34 (and the decision) at least, beside the legend.
  EXPECT_GT(played, 2 * 150 * 25);
  // The limit is 7500 pixels, about half of the 14280 that two 210 x 34 boxes cover, which leaves
  // room for the text drawn over them.
  EXPECT_GT(never, 2 * 150 * 25);
  EXPECT_GT(timeline, 2 * 150 * 25);
}

}  // namespace
