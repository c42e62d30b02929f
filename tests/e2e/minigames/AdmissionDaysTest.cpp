// The admission and paper-check days played headless: by a press script and by the seeded
// autoplayer. Each run uses a content root that holds the built-in content with a boot scene
// whose only day is the day under test, and a fresh data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/DayRun.h"

namespace {

using test_support::DayRun;

DayRun Play(const std::string& name, const std::string& day, const std::string& options,
            const std::string& input = "", const test_support::DayEdits& edits = {}) {
  return test_support::PlayDay(name, day, options, input, edits);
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
  EXPECT_EQ(run.Rank(), 9000 - 200);
  EXPECT_TRUE(run.Active("HUD/Canvas/CompletionScreen"));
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
    test_support::DayEdits edits;  // on the day's scene file
    std::string logged;
  };
  const Case cases[] = {
      {"the third applicant has no paper",
       "Admission",
       {{R"("@Scene/RecruitingUI/Paper1",\s*"@Scene/RecruitingUI/Paper2")",
         R"("@Scene/RecruitingUI/Paper1")"}},
       "Admission: no paper for applicant 2"},
      {"the slips have no refuse button",
       "PaperCheck",
       {{R"("wrongBtn": "@Scene/SlipButtons/Refuse",)", ""}},
       "FancyDress: needs both `correctBtn` and `wrongBtn`"},
  };
  for (const Case& c : cases) {
    const DayRun run =
        Play(std::string("gap-") + c.day, c.day, "--autoplay --seed 1 --seconds 90", "", c.edits);
    ASSERT_EQ(run.exitCode, 0) << c.what;
    EXPECT_TRUE(run.CompletedOrPlayedAgain(c.day)) << c.what << "\n" << run.All();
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
  EXPECT_TRUE(run.CompletedOrPlayedAgain(day)) << run.All();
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
