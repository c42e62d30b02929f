// The display's full-screen fade: durations, colours, delays and the order of what happens at
// the end of each fade.
#include <gtest/gtest.h>

#include "game/shell/FadeScene.h"
#include "tests/game/story/display/DisplayHarness.h"

namespace {

using display_test::Day;

constexpr double kFrame = 1 / 60.0;

struct Fade {
  explicit Fade(Day& day)
      : fade(*day.ui().fadeScene.get()),
        plane(*fade.FadePlane.get()),
        caption(*fade.warningText.get()) {}
  bool on() const { return fade.gameObject().activeSelf(); }
  float alpha() const { return plane.color.a; }
  game::FadeScene& fade;
  eng::Image& plane;
  eng::Text& caption;
};

TEST(FadeBlack, BlackFromDelayToTwiceDelayAndClearAtThreeTimes) {
  Day day;
  Fade f(day);
  const double start = day.Now();
  auto since = [&] { return day.Now() - start; };
  f.fade.DoFadeBlack(0.5f);
  EXPECT_TRUE(f.on());
  EXPECT_EQ(f.plane.color, (eng::Color{0, 0, 0, 0}));
  day.RunFor(0.25);
  EXPECT_NEAR(f.alpha(), 0.5f, 0.03f);
  day.TimeUntil([&] { return f.alpha() == 1; });
  EXPECT_NEAR(since(), 0.5, 2 * kFrame);
  while (since() < 1.0 - 1e-3) {  // fully black through the second half second
    EXPECT_EQ(f.alpha(), 1) << since();
    day.Tick();
  }
  day.RunFor(0.25);
  EXPECT_NEAR(f.alpha(), 0.5f, 0.05f);
  day.TimeUntil([&] { return !f.on(); });
  EXPECT_NEAR(since(), 1.5, 2 * kFrame);
  EXPECT_EQ(f.alpha(), 0);
}

TEST(FadeBlack, TheDirectorsBlackoutResumesTheDayWhenTheScreenIsClear) {
  Day day;
  Fade f(day);
  day.director().BalckScreenCall(0.5f);
  EXPECT_FALSE(day.timeline().isPlaying());
  const double resumed = day.TimeUntil([&] { return day.timeline().isPlaying(); });
  EXPECT_NEAR(resumed, 1.5, 2 * kFrame);
  EXPECT_NEAR(f.alpha(), 0, 0.05f);
}

TEST(FadeScene, NamedSceneLoadsWhenBlackThenTheFadeSwitchesOff) {
  Day day;
  Fade f(day);
  f.fade.NewSceneFade("Day02");
  EXPECT_TRUE(f.on());
  day.RunFor(0.45);
  EXPECT_EQ(day.scene(), "Day01");
  EXPECT_LT(f.alpha(), 1);
  const double switched = day.TimeUntil([&] { return day.scene() == "Day02"; });
  EXPECT_NEAR(switched + 0.45, 0.5, 2 * kFrame);
  // The new day brings its own display, with its fade off.
  EXPECT_FALSE(Fade(day).on());
}

TEST(FadeScene, WithoutANameTheSavedDayLoadsThroughTheDayMapping) {
  Day day({.days = 4, .level = 1});
  day.prefs().SetInt("level", 5);  // the day was advanced: past the list, 5 % 3 = index 2
  day.ui().fadeScene->NewSceneFade();
  day.RunFor(0.45);
  EXPECT_EQ(day.scene(), "Day01");
  day.RunFor(0.2);  // black at 0.5 s, then a load of a few frames
  EXPECT_EQ(day.scene(), "Day02");
  EXPECT_FALSE(Fade(day).on());
}

TEST(FadeText, CaptionAtOneSecondAndTheNextSceneLoadsHalfASecondLater) {
  Day day;
  Fade f(day);
  day.director().NextSceneName = "Day02";
  f.fade.DoFadeWithText("Few hours later");
  EXPECT_FALSE(f.caption.gameObject().activeSelf());
  const double shown = day.TimeUntil([&] { return f.caption.gameObject().activeSelf(); });
  EXPECT_NEAR(shown, 1.0, 2 * kFrame);
  EXPECT_EQ(f.caption.text, "Few hours later");
  EXPECT_EQ(f.alpha(), 1);
  day.RunFor(1.45);
  EXPECT_TRUE(f.caption.gameObject().activeSelf()) << "not loading yet";
  day.RunFor(0.1);
  // Loading: the caption goes and the screen starts to clear while the next scene loads.
  EXPECT_FALSE(f.caption.gameObject().activeSelf());
  EXPECT_LT(f.alpha(), 1);
  const double loaded = day.TimeUntil([&] { return day.scene() == "Day02"; }, 1);
  EXPECT_GE(loaded, 0);
}

TEST(FadeText, AnUnknownNextSceneGoesOnToTheNextDayInsteadOfStayingBlack) {
  Day day;
  Fade f(day);
  day.director().NextSceneName = "NoSuchDay";
  f.fade.DoFadeWithText("Few hours later");
  day.TimeUntil([&] { return day.scene() != "Day01"; });
  EXPECT_EQ(day.scene(), "Day02") << "the day after Day01 in the boot object's list";
  EXPECT_EQ(day.LogCount("NoSuchDay"), 1) << "one line naming the scene";
}

TEST(FadeFlash, WhiteFlashRunsTheActionWhenWhiteAndEndsOffAtOneAndAHalfSeconds) {
  Day day;
  Fade f(day);
  std::vector<std::pair<std::string, double>> order;
  const double start = day.Now();
  f.fade.InSceneFade([&] { order.push_back({"action", day.Now() - start}); });
  EXPECT_TRUE(f.on());
  EXPECT_EQ(f.plane.color, (eng::Color{1, 1, 1, 0}));
  const double off = day.TimeUntil([&] { return !f.on(); });
  order.push_back({"off", off});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].first, "action");
  EXPECT_NEAR(order[0].second, 0.5, 2 * kFrame);
  EXPECT_NEAR(order[1].second, 1.5, 2 * kFrame);

  // The plain flash is for a fade object that is already on: it does not switch it on.
  f.fade.DoFade();
  EXPECT_FALSE(f.on());
  f.fade.gameObject().SetActive(true);
  f.fade.DoFade();
  day.RunFor(0.75);
  EXPECT_EQ(f.alpha(), 1);
  EXPECT_NEAR(day.TimeUntil([&] { return !f.on(); }), 0.75, 2 * kFrame);
}

TEST(FadeFlash, ANewFadeReplacesTheOneUnderWay) {
  Day day;
  Fade f(day);
  f.fade.DoFadeBlack(0.5f);
  day.RunFor(0.7);
  f.fade.NewSceneFade("Day02");  // the blackout's planned fade-out must not switch it off
  EXPECT_EQ(f.alpha(), 0);
  day.RunFor(0.45);
  EXPECT_TRUE(f.on());
  EXPECT_EQ(day.scene(), "Day01");
  day.RunFor(0.1);
  EXPECT_EQ(day.scene(), "Day02");
}

}  // namespace
