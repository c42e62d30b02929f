// The admission and paper-check days played headless: by a press script and by the seeded
// autoplayer. Each run uses a content root that holds the built-in content with a boot scene
// whose only day is the day under test, and a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DayRun {
  int exitCode = -1;
  std::vector<std::string> transcript;
  std::vector<std::string> problems;
  nlohmann::json dump;
  int Count(const std::string& part) const {
    return int(std::count_if(transcript.begin(), transcript.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  // Seconds of the first transcript line containing `part`; -1 when none.
  double TimeOf(const std::string& part, int nth = 0) const {
    for (const std::string& l : transcript)
      if (l.find(part) != std::string::npos && nth-- == 0) return std::atof(l.c_str() + 1);
    return -1;
  }
  std::string All() const {
    std::ostringstream out;
    for (const auto& l : transcript) out << l << "\n";
    return out.str();
  }
};

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A content root whose boot scene goes straight to `day`, whose scene text `edit` may change.
fs::path DayContent(const fs::path& dir, const std::string& day,
                    const std::function<std::string(std::string)>& edit = {}) {
  const fs::path builtIn = DESKBELL_DEFAULT_CONTENT_DIR;
  const fs::path root = dir / "content";
  fs::create_directories(root / "scenes");
  for (const auto& entry : fs::directory_iterator(builtIn))
    if (entry.is_directory() && entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  {
    std::ifstream in(builtIn / "scenes" / (day + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream(root / "scenes" / (day + ".json")) << (edit ? edit(text.str()) : text.str());
  }
  std::ifstream bootIn(builtIn / "scenes" / "Boot.json");
  std::stringstream boot;
  boot << bootIn.rdbuf();
  std::string text = boot.str();
  text = std::regex_replace(text, std::regex(R"("levelName": \[[^\]]*\])"),
                            "\"levelName\": [\"" + day + "\"]");
  text = std::regex_replace(text, std::regex(R"("isStartWithPlayIntro": true)"),
                            "\"isStartWithPlayIntro\": false");
  std::ofstream(root / "scenes" / "Boot.json") << text;
  std::ofstream(root / "scenes.json") << "{ \"scenes\": [\"Boot\", \"" << day << "\"] }\n";
  return root;
}

DayRun Play(const std::string& name, const std::string& day, const std::string& options,
            const std::string& input = "",
            const std::function<std::string(std::string)>& edit = {}) {
  const fs::path dir =
      fs::temp_directory_path() / ("deskbell-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path content = DayContent(dir, day, edit);
  std::string cmd = std::string(DESKBELL_BINARY) + " --headless --content " + content.string() +
                    " --data-dir " + (dir / "data").string() + " --dump " +
                    (dir / "dump.json").string() + " --transcript " + options;
  if (!input.empty()) {
    std::ofstream(dir / "input.json") << input;
    cmd += " --input " + (dir / "input.json").string();
  }
  cmd += " > " + (dir / "transcript.txt").string() + " 2> " + (dir / "log.txt").string();
  DayRun run;
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.transcript = Lines(dir / "transcript.txt");
  for (const std::string& line : Lines(dir / "log.txt"))
    // The fixture plays the day as saved day 0, which the analytics wrapper refuses by rule.
    if (line.rfind("[info]", 0) != 0 &&
        line.find("Level num should start from 1") == std::string::npos)
      run.problems.push_back(line);
  std::ifstream dump(dir / "dump.json");
  if (dump) run.dump = nlohmann::json::parse(dump, nullptr, false);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

constexpr const char* kReject = "HUD/Canvas/AcceptRejectScreen/Reject";
constexpr const char* kAdmit = "HUD/Canvas/AcceptRejectScreen/Admit";

// Presses at `times`, one per applicant.
std::string Presses(const std::vector<std::pair<double, const char*>>& presses) {
  nlohmann::json events = nlohmann::json::array();
  for (const auto& [t, what] : presses) events.push_back({{"t", t}, {"press", what}});
  return events.dump();
}

// The paper of the first applicant shows this long after the start of the run (the boot
// scene, the day's opening and the walk to the desk).
constexpr double kFirstPaper = 16.2;  // shown at 15.9

TEST(AdmissionDay, WiseVerdictsThreeTimesThenTheDayCompletesOnce) {
  // Reject Rex (0), admit Nia (1) and Omar (2). A reject takes 4.1 s until the next paper, an
  // admit 5.6 s (the happy hop).
  const double t0 = kFirstPaper, t1 = t0 + 4.4, t2 = t1 + 5.9;
  const DayRun run = Play("admission-wise", "Admission", "--seconds 40",
                          Presses({{t0, kReject}, {t1, kAdmit}, {t2, kAdmit}}));
  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_EQ(run.Count("Good Decision"), 3) << run.All();
  EXPECT_EQ(run.Count("Bad Decision"), 0) << run.All();
  EXPECT_TRUE(run.dump["missed"].empty()) << run.dump["missed"].dump();
  // Completed once: 200 places up from the first-run rank, the completion screen up.
  EXPECT_EQ(run.dump["prefs"]["int"].value("SchoolRank", 0), 9000 - 200);
  const auto& active = run.dump["active"];
  EXPECT_NE(std::find(active.begin(), active.end(), "HUD/Canvas/CompletionScreen"), active.end());
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

TEST(AdmissionDay, AdmittingTheFirstApplicantIsABadDecision) {
  const DayRun run =
      Play("admission-bad", "Admission", "--seconds 22", Presses({{kFirstPaper, kAdmit}}));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Count("Bad Decision"), 1) << run.All();
}

TEST(AdmissionDay, ARejectIsJudgedRightAfterTheStamp) {
  const DayRun run =
      Play("admission-reject", "Admission", "--seconds 21", Presses({{kFirstPaper, kReject}}));
  ASSERT_EQ(run.exitCode, 0);
  const double verdict = run.TimeOf("Good Decision");
  ASSERT_GT(verdict, 0) << run.All();
  // 0.8 s of stamp, then the caption; no 1.5 s pause (a frame or two of slack).
  EXPECT_NEAR(verdict - kFirstPaper, 0.8, 0.1) << run.All();
}

// Scene data with a gap: the day still ends, and the log names the object once.
TEST(IncompleteDays, AGapIsLoggedOnceAndTheDayIsHandedBack) {
  struct Case {
    const char* what;
    const char* day;
    std::string from, to;  // text replaced in the day's scene file
    std::string logged;
  };
  const Case cases[] = {
      {"the third applicant has no paper", "Admission",
       "\"@Scene/RecruitingUI/Paper1\",\n      \"@Scene/RecruitingUI/Paper2\"",
       "\"@Scene/RecruitingUI/Paper1\"", "Admission: no paper for applicant 2"},
      {"the slips have no refuse button", "PaperCheck",
       "\"wrongBtn\": \"@Scene/SlipButtons/Refuse\",", "",
       "FancyDress: needs both `correctBtn` and `wrongBtn`"},
  };
  for (const Case& c : cases) {
    bool edited = false;
    const DayRun run = Play(std::string("gap-") + c.day, c.day, "--autoplay --seed 1 --seconds 90",
                            "", [&](std::string text) {
                              const size_t at = text.find(c.from);
                              if (at == std::string::npos) return text;
                              edited = true;
                              return text.replace(at, c.from.size(), c.to);
                            });
    ASSERT_TRUE(edited) << c.what << ": the day's scene file changed; update the case";
    ASSERT_EQ(run.exitCode, 0) << c.what;
    const auto& active = run.dump["active"];
    const bool completing =
        std::find(active.begin(), active.end(), "HUD/Canvas/CompletionScreen") != active.end();
    EXPECT_TRUE(completing || run.Count(std::string("scene ") + c.day) >= 2) << c.what << "\n"
                                                                             << run.All();
    // At most one line per play of the day (a finished day loads again: it is the only one;
    // the last play may stop before the gap).
    ASSERT_FALSE(run.problems.empty()) << c.what;
    for (const std::string& p : run.problems)
      EXPECT_NE(p.find(c.logged), std::string::npos) << c.what << ": " << p;
    EXPECT_LE(int(run.problems.size()), run.Count(std::string("scene ") + c.day)) << c.what;
  }
}

class Autoplay : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(Autoplay, FinishesTheDay) {
  const auto [day, seed] = GetParam();
  const DayRun run = Play(std::string("autoplay-") + day + "-" + std::to_string(seed), day,
                          "--autoplay --seed " + std::to_string(seed) + " --seconds 90");
  ASSERT_EQ(run.exitCode, 0) << run.All();
  // Finished: the completion screen is up, or it was left (paid or replayed) and the day
  // loaded again.
  const auto& active = run.dump["active"];
  const bool completing =
      std::find(active.begin(), active.end(), "HUD/Canvas/CompletionScreen") != active.end();
  EXPECT_TRUE(completing || run.Count(std::string("scene ") + day) >= 2) << run.All();
  for (const std::string& p : run.problems) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(BothDays, Autoplay,
                         ::testing::Combine(::testing::Values("Admission", "PaperCheck"),
                                            ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
