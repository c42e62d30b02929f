// The video report: its labels, the 6.5 s opening sequence, zero rows, both continue buttons
// with their bookings, and the reset.
#include <gtest/gtest.h>

#include <climits>

#include "engine/media/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "tests/game/status/report/ReportHarness.h"

namespace {

using report_test::kImpact;
using report_test::kPopularity;
using report_test::kRejection;
using report_test::kReport;
using report_test::Outcome;
using report_test::Report;
using report_test::ReportOptions;

// One frame at 60 per second plus a little for rounding. A step can be noticed only at the end of
// a frame, so the checks allow two or three of these.
constexpr double kFrame = 1.0 / 60 + 1e-4;
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kGreen{0, 1, 0, 1};
// These are object names in the scene and become part of the paths. Total is the row the report
// calculates from the other four.
const char* const kRows[] = {"Approve", "CostPlus", "TuitionFee", "TeacherCost", "Total"};

// ---- labels ---------------------------------------------------------------------------------

TEST(ReportLabels, HeadCountLinesByTheSignOfTheCount) {
  // A count of zero takes the "join" wording, the plus sign and the green colour; only a negative
  // count gives "quit" in red.
  struct Case {
    int students, teachers;
    const char* tuition;
    const char* teacherCost;
  };
  // The strings are compared character for character, spelling and padding included. The teacher
  // "quit" line has one more space after the bracket than the others.
  for (Case c : {Case{0, 0, "Tution fee : (         <color=#00FF00>+0</color> join)",
                      "Teacher cost : (         <color=#00FF00>+0</color> join)"},
                 {12, 3, "Tution fee : (         <color=#00FF00>+12</color> join)",
                  "Teacher cost : (         <color=#00FF00>+3</color> join)"},
                 {-7, -2, "Tution fee : (         <color=#E50E0E>-7</color> quit)",
                  "Teacher cost : (          <color=#E50E0E>-2</color> quit)"}}) {
    Report r;
    game::ProtocolValue v = Outcome(100, -40, 0, 0);
    v.studentCount = c.students;
    v.teacherCount = c.teachers;
    r.report().SetLevelProtocolValue(v);
    EXPECT_EQ(r.Label(std::string(kImpact) + "/TuitionFee/Label").text, c.tuition);
    EXPECT_EQ(r.Label(std::string(kImpact) + "/TeacherCost/Label").text, c.teacherCost);
  }
}

// Request and Extra gain a " :" on the way to their labels, and the total is 100 - 40 = 60. The
// same call passes the happiness changes on to the popularity screen's panel and like counter, so
// that screen is prepared before it is shown.
TEST(ReportLabels, FillsTitleLabelsAmountsAndHandsOnTheHappiness) {
  Report r;
  game::ProtocolValue v = Outcome(100, -40, 0, 0);
  v.levelTitleText = "The new science lab";
  v.studentHappiness = 10;
  v.teacherHappiness = -4;
  r.report().SetLevelProtocolValue(v);
  EXPECT_EQ(r.Label(std::string(kImpact) + "/Title").text, "The new science lab");
  EXPECT_EQ(r.Label(std::string(kImpact) + "/Approve/Label").text, "Request :");
  EXPECT_EQ(r.Label(std::string(kImpact) + "/CostPlus/Label").text, "Extra :");
  EXPECT_EQ(r.Amount("Approve").text, "+$100");
  EXPECT_EQ(r.Amount("CostPlus").text, "-$40");
  EXPECT_EQ(r.Amount("CostPlus").color, kRed);
  EXPECT_EQ(r.Amount("Total").text, "+$60");
  EXPECT_EQ(r.popularity().inLevelSH, 10);
  EXPECT_EQ(r.popularity().inLevelTH, -4);
  auto& likes = r.Get<game::LikeDislikeManage>(kPopularity);
  EXPECT_EQ(likes.like, 20);      // 10 x likeX 2
  EXPECT_EQ(likes.dislike, -12);  // -4 x dislikeX 3
}

// Writing puts the sign before the dollar and treats zero as a gain. The int minimum is included
// because its magnitude, 2147483648, does not fit in an int, so a plain negation would overflow.
TEST(ReportLabels, SignedAmountsAndReadingThemBack) {
  struct Write {
    int amount;
    const char* text;
    eng::Color color;
  };
  eng::Text label;
  for (Write w : {Write{0, "+$0", kGreen},
                  {120, "+$120", kGreen},
                  {-40, "-$40", kRed},
                  {INT_MIN, "-$2147483648", kRed}}) {
    game::CameraVideoPanel::ChangeTextColorInVideoScreen(&label, w.amount);
    EXPECT_EQ(label.text, w.text);
    EXPECT_EQ(label.color, w.color) << w.text;
  }
  Report r;
  eng::Text& probe = r.Amount("Approve");
  struct Read {
    const char* text;
    int number;
    bool logged;
  };
  // Reading takes the digits after the first dollar sign and drops the minus, so "-$40" gives 40
  // and "Total $7 of $9" gives 7. Text without such a number, or with one far too large, gives 0
  // and a log line. The magnitude of the int minimum is the exception: it becomes INT_MAX without
  // a log line.
  for (Read c : {Read{"+$120", 120, false},
                 {"-$40", 40, false},
                 {"$0", 0, false},
                 {"Total $7 of $9", 7, false},
                 {"abc", 0, true},
                 {"+$", 0, true},
                 {"$99999999999", 0, true},
                 // The magnitude of the int minimum, as its loss row shows it.
                 {"-$2147483648", 2147483647, false}}) {
    probe.text = c.text;
    // The log keeps growing over the cases, so each one is judged by the difference.
    const int before = r.LogCount("no amount after");
    EXPECT_EQ(r.report().splitNumberFromText(&probe), c.number) << c.text;
    EXPECT_EQ(r.LogCount("no amount after") - before, c.logged ? 1 : 0) << c.text;
  }
}

// ---- opening ---------------------------------------------------------------------------------

TEST(ReportOpening, ZeroRowsHideLossesStayAndAmountsStartAtZero) {
  Report r;
  // No frame runs between Open and the checks, so they describe what the opening sets up
  // immediately. A row hides when its amount is exactly zero; the sign does not matter.
  r.Open(Outcome(100, -40, 0, 0));
  EXPECT_TRUE(r.Row("Approve").activeSelf());
  EXPECT_TRUE(r.Row("CostPlus").activeSelf()) << "a loss is shown";
  EXPECT_FALSE(r.Row("TuitionFee").activeSelf());
  EXPECT_FALSE(r.Row("TeacherCost").activeSelf());
  EXPECT_TRUE(r.Row("Total").activeSelf());
  // The bare "$0" is the state before the count-up; a zero amount that has been counted reads
  // "+$0".
  for (const char* row : kRows) EXPECT_EQ(r.Amount(row).text, "$0") << row;
  EXPECT_TRUE(r.Find(std::string(kReport) + "/VideoScreen").activeSelf());
  EXPECT_FALSE(r.Find(kPopularity).activeSelf());

  // A loss of the int minimum is booked, so its row shows.
  r.Open(Outcome(0, INT_MIN, 0, 0));
  EXPECT_TRUE(r.Row("CostPlus").activeSelf());

  // A zero total row never hides.
  r.Open(Outcome(0, 0, 0, 0));
  EXPECT_TRUE(r.Row("Total").activeSelf());
  EXPECT_FALSE(r.Row("Approve").activeSelf());
}

TEST(ReportOpening, TheSequenceRunsItsStepsOnCueAndEndsAtSixAndAHalfSeconds) {
  Report r;
  r.Open(Outcome(100, -40, 0, 0));
  const std::string v = std::string(kReport) + "/VideoScreen";
  auto& impact = r.Rect(kImpact);
  auto& popularity = r.Rect(kPopularity);
  // True only while the number is on its way: both forms of zero and the final amount are left
  // out, so the first match marks the start of the count.
  auto counting = [&] {
    const std::string& t = r.Amount("Approve").text;
    return t != "$0" && t != "+$0" && t != "+$100";
  };
  struct Step {
    const char* what;
    std::function<bool()> done;
    double at;
  };
  // Times are in seconds from Open. The teacher row is hidden in this outcome because its amount
  // is zero, yet its label still scales up at 3.7 s, so hidden rows do not shorten the sequence.
  // The count runs from 5.2 s to 6.2 s.
  const std::vector<Step> steps = {
      {"picture framed", [&] { return r.ScaleOf(v + "/Screen") == 1; }, 1.0},
      {"report slid up", [&] { return impact.anchoredPosition.y == -380; }, 2.5},
      {"request label", [&] { return r.ScaleOf(std::string(kImpact) + "/Approve/Label") == 1; },
       2.8},
      {"teacher label", [&] { return r.ScaleOf(std::string(kImpact) + "/TeacherCost/Label") == 1; },
       3.7},
      {"total label", [&] { return r.ScaleOf(std::string(kImpact) + "/Total/Label") == 1; }, 4.2},
      {"request frame", [&] { return r.ScaleOf(std::string(kImpact) + "/Approve/Frame") == 1; },
       4.4},
      {"total frame", [&] { return r.ScaleOf(std::string(kImpact) + "/Total/Frame") == 1; }, 5.2},
      {"counting", counting, 5.2},
      {"final amounts", [&] { return r.Amount("Approve").text == "+$100"; }, 6.2},
      {"continue button", [&] { return r.ScaleOf(v + "/Continue") == 1; }, 6.4},
      {"popularity screen", [&] { return r.Find(kPopularity).activeSelf(); }, 6.5},
  };
  // A step that is not seen keeps -1 and fails its check, and 7 s leaves half a second after the
  // last cue.
  std::vector<double> first(steps.size(), -1);
  const double start = r.Now();
  while (r.Now() - start < 7) {
    r.Tick();
    for (size_t i = 0; i < steps.size(); ++i)
      if (first[i] < 0 && steps[i].done()) first[i] = r.Now() - start;
  }
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(first[i], steps[i].at, 2 * kFrame) << steps[i].what;
  EXPECT_EQ(popularity.anchoredPosition.x, 1600) << "the popularity screen waits off screen";

  EXPECT_EQ(r.Amount("Approve").text, "+$100");
  EXPECT_EQ(r.Amount("CostPlus").text, "-$40");
  EXPECT_EQ(r.Amount("CostPlus").color, kRed);
  EXPECT_EQ(r.Amount("Total").text, "+$60");
  EXPECT_EQ(r.Amount("Total").color, kGreen);
  // The row is hidden, but its text has been through the count all the same.
  EXPECT_EQ(r.Amount("TuitionFee").text, "+$0");
}

// The count runs from 5.2 s to 6.2 s, and the outcome changes at 5.6 s. The final amounts follow
// the change, with a total of 300 - 40 = 260, so they come from the display's current outcome and
// not from a copy made at the opening.
TEST(ReportOpening, TheCountUpFollowsTheCurrentOutcome) {
  Report r;
  r.Open(Outcome(100, -40, 0, 0));
  r.RunFor(5.6);  // inside the count-up
  r.ui().protocolValue.approveAmount = 300;
  r.RunFor(1);
  EXPECT_EQ(r.Amount("Approve").text, "+$300");
  EXPECT_EQ(r.Amount("Total").text, "+$260");
}

TEST(ReportOpening, MissingElementsKeepTheTiming) {
  Report r;
  // A second panel on the same object, with nothing but the popularity screen assigned. The steps
  // whose elements are missing must still take their time, so that screen appears at 6.5 s,
  // between the checks at 6.4 and 6.55 s.
  auto& bare = r.Find(kReport).AddComponent<game::CameraVideoPanel>();
  bare.popularityScreen = &r.Rect(kPopularity);
  r.Find(kReport).SetActive(true);
  bare.AnimateVideoScreen();
  r.RunFor(6.4);
  EXPECT_FALSE(r.Find(kPopularity).activeSelf());
  r.RunFor(0.15);
  EXPECT_TRUE(r.Find(kPopularity).activeSelf());
}

// ---- the video screen's continue --------------------------------------------------------------

TEST(ReportVideoContinue, BooksTheTotalCostsAtOnceGainsAfterOneSecond) {
  // atOnce means that the money is booked within the call itself, before a frame has run.
  struct Case {
    game::ProtocolValue outcome;
    bool atOnce;
    int funds;
  };
  // The totals are 60, -250 and 0. The gain is booked after a second, the cost immediately to give
  // 750, and a total of zero takes the immediate path as well.
  for (Case c : {Case{Outcome(100, -40, 0, 0), false, 1060},
                 {Outcome(-300, 0, 50, 0), true, 750},
                 {Outcome(40, -40, 0, 0), true, 1000}}) {
    Report r;
    r.ui().protocolValue = c.outcome;
    r.Find(kReport).SetActive(true);
    r.report().continueBtnOnVideoScreen();
    eng::Text& money = r.Label("HUD/Canvas/InScenePanel/Money");
    if (c.atOnce) {
      EXPECT_EQ(r.prefs().GetInt("scoreValue"), c.funds);
      EXPECT_EQ(money.text, std::to_string(c.funds));
      continue;
    }
    // The two checks at 0.95 s and 1.05 s enclose the one-second delay.
    r.RunFor(0.95);
    EXPECT_EQ(r.prefs().GetInt("scoreValue"), 1000) << "a gain waits a second";
    r.RunFor(0.1);
    EXPECT_EQ(r.prefs().GetInt("scoreValue"), c.funds);
    EXPECT_EQ(money.text, std::to_string(c.funds));
  }
}

TEST(ReportVideoContinue, HapticsHidesTheBubblesAndMovesThroughTheFewHoursFade) {
  for (const char* haptic : {"ON", "OFF"}) {
    ReportOptions o;
    o.haptic = haptic;
    Report r(o);
    r.Open(Outcome(100, -40, 0, 0));
    // The button finishes scaling up at 6.4 s, so by now it can be pressed and its shrinking to 0
    // can be seen.
    r.RunFor(6.6);
    ASSERT_EQ(r.ScaleOf(std::string(kReport) + "/VideoScreen/Continue"), 1);
    // Pressed through the button and not by a direct call, so the scene's own link to the handler
    // is covered too.
    r.Get<eng::Button>(std::string(kReport) + "/VideoScreen/Continue").Click();
    EXPECT_EQ(r.haptics(), std::string(haptic) == "ON" ? 1 : 0) << haptic;
    EXPECT_FALSE(r.Find("Bubbles/Pupil").activeSelf());
    EXPECT_FALSE(r.Find("Bubbles/Teacher").activeSelf());
    r.RunFor(0.15);
    EXPECT_EQ(r.ScaleOf(std::string(kReport) + "/VideoScreen/Continue"), 0);
    const double loaded = r.TimeUntil([&] { return r.scene() == "Next"; });
    EXPECT_GT(loaded, 2) << "the director fades to its next scene after about 2 s";
    // The gain is booked one second after the press and the scene changes after more than two, so
    // the money is saved before the report goes away.
    EXPECT_EQ(r.prefs().GetInt("scoreValue"), 1060);
  }
}

// The second call comes in the same frame and must change nothing: 1000 - 300 leaves 700 and not
// 400, with one haptic pulse and not two.
TEST(ReportVideoContinue, ASecondPressBooksNothing) {
  Report r;
  r.ui().protocolValue = Outcome(-300, 0, 0, 0);
  r.report().continueBtnOnVideoScreen();
  r.report().continueBtnOnVideoScreen();
  r.RunFor(1.2);
  EXPECT_EQ(r.prefs().GetInt("scoreValue"), 700);
  EXPECT_EQ(r.haptics(), 1);
}

// The sum of the funds and the gain is far beyond what an int can hold and must stop at INT_MAX.
// As a gain it is booked after a second, hence the wait.
TEST(ReportVideoContinue, FundsNeverWrapAround) {
  ReportOptions o;
  o.money = INT_MAX - 10;
  Report r(o);
  r.ui().protocolValue = Outcome(0, 0, 0, 0);
  r.ui().protocolValue.approveAmount = INT_MAX;
  r.report().continueBtnOnVideoScreen();
  r.RunFor(1.1);
  EXPECT_EQ(r.prefs().GetInt("scoreValue"), INT_MAX);
}

// ---- the popularity screen's continue ---------------------------------------------------------

TEST(ReportPopularityContinue, BooksLikesAsMagnitudesTheDayAtOnceDiamondsLaterThenLoads) {
  Report r;
  auto& likes = r.Get<game::LikeDislikeManage>(kPopularity);
  likes.like = 8;
  likes.dislike = -6;
  r.Find(kReport).SetActive(true);
  r.Find(kPopularity).SetActive(true);
  r.report().continueBtnOnPopularityScreen();
  EXPECT_EQ(r.prefs().GetInt("Like"), 2008);
  EXPECT_EQ(r.prefs().GetInt("DisLike"), 1006) << "a stored -6 adds 6";
  // The counters are emptied once they are booked, so the same likes cannot be added a second
  // time.
  EXPECT_EQ(likes.like, 0);
  EXPECT_EQ(likes.dislike, 0);
  EXPECT_EQ(r.prefs().GetInt("level"), 4);
  EXPECT_EQ(r.haptics(), 1);
  EXPECT_TRUE(r.Get<eng::ParticleEffect>("HUD/DiamondBurst").isPlaying());

  // The ten diamonds arrive 1.5 s after the press, between the checks at 1.45 s and 1.55 s, while
  // the likes and the day were saved within the call.
  r.RunFor(1.45);
  EXPECT_EQ(r.prefs().GetInt("diamond"), 5);
  r.RunFor(0.1);
  EXPECT_EQ(r.prefs().GetInt("diamond"), 15);
  EXPECT_EQ(r.Label("HUD/Canvas/InScenePanel/Status/Diamonds").text, "15");
  EXPECT_EQ(r.scene(), "Report");
  // Counted from 1.55 s after the press, which is where the 0.45 s in the expected time comes
  // from.
  const double loaded = r.TimeUntil([&] { return r.scene() == "Next"; });
  EXPECT_NEAR(loaded, 0.45 + 0.5, 3 * kFrame) << "reset and next scene 2 s after the press, "
                                                 "then the half-second fade";
  EXPECT_EQ(r.prefs().GetInt("level"), 4) << "exactly one day, whatever was pressed meanwhile";
}

TEST(ReportPopularityContinue, APressDuringTheBookingIsIgnored) {
  Report r;
  r.report().continueBtnOnPopularityScreen();
  // The first press is still waiting to book its diamonds at this point. If the second one
  // counted, the level would end at 5; with it ignored there is one new day and one lot of 10
  // diamonds.
  r.RunFor(1);
  r.report().continueBtnOnPopularityScreen();
  r.RunFor(1);
  EXPECT_EQ(r.prefs().GetInt("level"), 4);
  EXPECT_EQ(r.prefs().GetInt("diamond"), 15);
}

// Both screens share one continue handler, which has to book the counter of the screen being left.
// The rejection screen's -3 gives -3 x 3 = -9, so dislikes rise to 1009, while the 100 planted on
// the report's counter must reach neither the saved likes nor be cleared.
TEST(ReportPopularityContinue, FromTheDemandRejectionScreenItsOwnCountsAreBooked) {
  Report r;
  auto& rejection = r.Get<game::PopularityPanel>(kRejection);
  auto& rejectionLikes = r.Get<game::LikeDislikeManage>(kRejection);
  auto& reportLikes = r.Get<game::LikeDislikeManage>(kPopularity);
  r.Find(kRejection).SetActive(true);
  rejectionLikes.SetLikeDisLikeValue(-3, 0);  // dislike -9
  reportLikes.like = 100;
  // The reveal that would scale the button up is skipped here, so it is set by hand; otherwise
  // finding it at 0 after the press would prove nothing.
  rejection.nextButton->transform().localScale = {1, 1, 1};
  r.Get<eng::Button>(std::string(kRejection) + "/NextButton").Click();
  EXPECT_EQ(r.prefs().GetInt("DisLike"), 1009);
  EXPECT_EQ(r.prefs().GetInt("Like"), 2000);
  EXPECT_EQ(reportLikes.like, 100) << "the report's own counter is not the screen being left";
  EXPECT_TRUE(r.Get<eng::ParticleEffect>("HUD/DiamondBurst").isPlaying());
  r.RunFor(0.15);
  EXPECT_EQ(rejection.nextButton->transform().localScale.x, 0);
  EXPECT_EQ(r.prefs().GetInt("level"), 4);
}

// ---- the popularity screen and the reset ------------------------------------------------------

TEST(ReportPopularityScreen, SlidesInAndRevealsItsFigures) {
  Report r;
  game::ProtocolValue v = Outcome(100, 0, 0, 0);
  v.studentHappiness = 10;
  v.teacherHappiness = -4;
  r.Open(v);
  // The popularity screen is switched on at 6.5 s, off to the right at x 1600, and has to be there
  // before it can slide in.
  r.RunFor(6.6);
  r.report().ShowPopularityScreen();
  r.RunFor(1.1);
  // Both screens move by 1600 units: the popularity screen to the centre and the video screen out
  // to the left. The figures match the outcome: 25 + 10 = 35%, 10 x 2 = 20 more likes and 4 x 3 =
  // 12 more dislikes.
  EXPECT_EQ(r.Rect(kPopularity).anchoredPosition.x, 0);
  EXPECT_EQ(r.Rect(std::string(kReport) + "/VideoScreen").anchoredPosition.x, -1600);
  EXPECT_EQ(r.Label(std::string(kPopularity) + "/StudentChange").text, "+10%");
  EXPECT_EQ(r.Label(std::string(kPopularity) + "/StudentBar/Percent").text, "35%");
  EXPECT_EQ(r.Label(std::string(kPopularity) + "/Likes").text, "2,020");
  EXPECT_EQ(r.Label(std::string(kPopularity) + "/Dislikes").text, "1,012");
  EXPECT_EQ(r.ScaleOf(std::string(kPopularity) + "/Continue"), 1);
}

TEST(ReportReset, EveryAnimatedElementReturnsToItsStartState) {
  Report r;
  // No amount is zero, so all five rows are shown.
  r.Open(Outcome(100, -40, 7, -2));
  r.RunFor(6.6);
  // Puts the video screen where the slide to the popularity screen would leave it, without running
  // that slide, so the reset has to bring it back.
  r.Rect(std::string(kReport) + "/VideoScreen").anchoredPosition.x = -1600;
  r.report().ResetPosition();
  r.RunFor(2.3);
  EXPECT_EQ(r.Rect(std::string(kReport) + "/VideoScreen").anchoredPosition.x, 0);
  // The impact table ends below the -380 it reached during the opening, ready to slide up again.
  EXPECT_EQ(r.Rect(kImpact).anchoredPosition.y, -1400);
  EXPECT_EQ(r.ScaleOf(std::string(kReport) + "/VideoScreen/Screen"), 0);
  EXPECT_EQ(r.ScaleOf(std::string(kReport) + "/VideoScreen/Continue"), 0);
  EXPECT_EQ(r.ScaleOf(std::string(kPopularity) + "/Continue"), 0);
  for (const char* row : kRows) {
    EXPECT_EQ(r.ScaleOf(std::string(kImpact) + "/" + row + "/Label"), 0) << row;
    EXPECT_EQ(r.ScaleOf(std::string(kImpact) + "/" + row + "/Frame"), 0) << row;
  }
}

}  // namespace
