// The popularity panel and the like/dislike counters, on the fixture's demand-rejection screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/ParticleEffect.h"
#include "tests/game/status/report/ReportHarness.h"

namespace {

using report_test::kRejection;
using report_test::Report;

// The colours are compared exactly: red marks a loss, green a gain or no change, and white is what
// a reset restores.
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kWhite{1, 1, 1, 1};

// Collects the parts of the demand-rejection screen and switches the screen on. The two bursts sit
// directly under HUD, outside that screen. Everything is held by reference, so the Report must
// outlive it.
struct Screen {
  explicit Screen(Report& r)
      : panel(r.Get<game::PopularityPanel>(kRejection)),
        likes(r.Get<game::LikeDislikeManage>(kRejection)),
        student(r.Label(std::string(kRejection) + "/StudentChange")),
        teacher(r.Label(std::string(kRejection) + "/TeacherChange")),
        likeBurst(r.Get<eng::ParticleEffect>("HUD/LikeBurst")),
        dislikeBurst(r.Get<eng::ParticleEffect>("HUD/DislikeBurst")) {
    r.Find(kRejection).SetActive(true);
  }
  game::ProgressBar& studentBar() { return *panel.studentProgressbar; }
  game::ProgressBar& teacherBar() { return *panel.teacherProgressbar; }
  game::PopularityPanel& panel;
  game::LikeDislikeManage& likes;
  eng::Text& student;
  eng::Text& teacher;
  eng::ParticleEffect& likeBurst;
  eng::ParticleEffect& dislikeBurst;
};

TEST(PopularityPanel, ChangesAreSignedColouredAndMarkedOnTheBars) {
  Report r;  // saved happiness: students 25, teachers 60
  Screen s(r);
  s.panel.SetHappinessData(-5, 10);
  EXPECT_EQ(s.student.text, "-5%");
  EXPECT_EQ(s.student.color, kRed);
  EXPECT_EQ(s.teacher.text, "+10%");
  EXPECT_EQ(s.teacher.color, kGreen);
  EXPECT_TRUE(s.dislikeBurst.isPlaying());
  EXPECT_FALSE(s.likeBurst.isPlaying());
  EXPECT_EQ(s.studentBar().happiness, 25);
  EXPECT_EQ(s.teacherBar().happiness, 60);
  EXPECT_FLOAT_EQ(s.studentBar().happinessBar->fillAmount, 0.25f);
  EXPECT_EQ(s.studentBar().happinessBar->color, kRed);
  EXPECT_FLOAT_EQ(s.studentBar().happinessBar1->fillAmount, 0.20f);
  EXPECT_FLOAT_EQ(s.teacherBar().happinessBar->fillAmount, 0.70f);
  EXPECT_EQ(s.teacherBar().happinessBar->color, kGreen);
  EXPECT_FLOAT_EQ(s.teacherBar().happinessBar1->fillAmount, 0.60f);
}

// Zero is treated as a gain throughout: plus sign, green text and the like burst.
TEST(PopularityPanel, NoChangeIsAGreenPlusZeroWithTheLikeParticle) {
  Report r;
  Screen s(r);
  s.panel.SetHappinessData(0, 0);
  EXPECT_EQ(s.student.text, "+0%");
  EXPECT_EQ(s.teacher.text, "+0%");
  EXPECT_EQ(s.student.color, kGreen);
  EXPECT_EQ(s.teacher.color, kGreen);
  EXPECT_TRUE(s.likeBurst.isPlaying());
  EXPECT_FALSE(s.dislikeBurst.isPlaying());
}

TEST(PopularityPanel, TheRejectionFlowRevealsFiguresAndCountsHappinessUpFromZero) {
  Report r;
  Screen s(r);
  // The order of the demand-rejection flow, all in one frame.
  s.likes.SetLikeDisLikeValue(10, -4);
  s.panel.SetHappinessData(10, -4);
  // The reset comes after the figures were handed over and must not lose them: the counts below
  // still end at 25 + 10 = 35% and 60 - 4 = 56%.
  s.panel.ResetPosition();
  r.Find(kRejection).SetActive(true);
  s.panel.MoveHappinessTextUpside();
  s.likes.DisplayLikeDisLikeValue();

  eng::Text& percent = *s.studentBar().happinessText;
  std::vector<int> seen;
  // Seventy frames are a little under 1.2 s, enough for the count-up and for the teacher text that
  // starts half a second late.
  for (int frame = 0; frame < 70; ++frame) {
    r.Tick();
    // std::stoi stops at the percent sign, so the label can be read as it stands.
    seen.push_back(std::stoi(percent.text));
  }
  EXPECT_LE(seen.front(), 1) << "the count starts from 0%";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(percent.text, "35%");  // 25 + 10
  EXPECT_EQ(s.teacherBar().happinessText->text, "56%");
  EXPECT_TRUE(s.student.gameObject().activeSelf());
  EXPECT_EQ(s.student.transform().localScale.x, 1);
  EXPECT_EQ(s.teacher.transform().localScale.x, 1) << "the teacher text follows 0.5 s later";
  EXPECT_EQ(s.panel.nextButton->transform().localScale.x, 1);
  // The change of 10 gives 10 x 2 = 20 likes and the change of -4 gives 4 x 3 = 12 dislikes. The
  // labels show the new totals while the saved ones stay as they were.
  EXPECT_EQ(r.Label(std::string(kRejection) + "/Likes").text, "2,020");
  EXPECT_EQ(r.Label(std::string(kRejection) + "/Dislikes").text, "1,012");
  EXPECT_EQ(r.prefs().GetInt("Like"), 2000) << "the panel books nothing";
}

TEST(PopularityPanel, ResetHidesTheFiguresAndWhitensTheBars) {
  Report r;
  Screen s(r);
  s.panel.SetHappinessData(-5, 10);
  s.panel.MoveHappinessTextUpside();
  // The teacher text is due 0.5 s after the start, so the reset arrives with that reveal pending.
  // Running a further second shows that the reset cancelled it, since otherwise the text would
  // scale up again.
  r.RunFor(0.2);  // the teacher text is still waiting for its reveal
  s.panel.ResetPosition();
  r.RunFor(1);
  EXPECT_FALSE(s.student.gameObject().activeSelf());
  EXPECT_FALSE(s.teacher.gameObject().activeSelf());
  EXPECT_EQ(s.student.transform().localScale.x, 0);
  EXPECT_EQ(s.teacher.transform().localScale.x, 0);
  for (game::ProgressBar* bar : {&s.studentBar(), &s.teacherBar()}) {
    EXPECT_EQ(bar->happinessBar->color, kWhite);
    EXPECT_EQ(bar->happinessBar1->color, kWhite);
  }
}

// Gains are added and multiplied by likeX, losses by dislikeX, and dislikes are kept negative. Two
// gains write only the like count and two losses only the dislike count, so the other keeps its
// old value: the second {3, 2} row still shows the -3 of the row before it. A mixed pair or one
// with a zero writes both, as {6, 0} does when it clears the -15.
TEST(PopularityLikes, HappinessChangesBecomeLikesAndDislikes) {
  // likeX 2, dislikeX 3; rows run in order on one counter, so "unchanged" keeps the row above.
  struct Case {
    int s, t;
    int like, dislike;
  };
  Report r;
  Screen s(r);
  for (Case c : {Case{4, -2, 8, -6},
                 {0, 0, 0, 0},
                 {-2, 3, 6, -6},
                 {0, 4, 8, 0},
                 {3, 2, 10, 0},
                 {-1, 5, 10, -3},
                 {3, 2, 10, -3},
                 {-3, -2, 10, -15},
                 {6, 0, 12, 0}}) {
    s.likes.SetLikeDisLikeValue(c.s, c.t);
    EXPECT_EQ(s.likes.like, c.like) << c.s << ", " << c.t;
    EXPECT_EQ(s.likes.dislike, c.dislike) << c.s << ", " << c.t;
  }
  // Working out the counts leaves the labels at the saved totals; DisplayLikeDisLikeValue is what
  // moves them.
  EXPECT_EQ(r.Label(std::string(kRejection) + "/Likes").text, "2000");
  EXPECT_EQ(r.Label(std::string(kRejection) + "/Dislikes").text, "1000");
}

// The stored -6 raises the dislike total by 6, from 1000 to 1,006. The counted totals carry a
// thousands separator, which the labels lack before the count.
TEST(PopularityLikes, TotalsCountUpByTheMagnitudes) {
  Report r;
  Screen s(r);
  s.likes.SetLikeDisLikeValue(4, -2);  // like 8, dislike -6
  s.likes.DisplayLikeDisLikeValue();
  r.RunFor(1.05);
  EXPECT_EQ(r.Label(std::string(kRejection) + "/Likes").text, "2,008");
  EXPECT_EQ(r.Label(std::string(kRejection) + "/Dislikes").text, "1,006");
}

}  // namespace
