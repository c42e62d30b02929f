// The loading bar of the boot scene and its percentage label.
#include <gtest/gtest.h>

#include "game/shell/LevelController.h"
#include "tests/game/shell/BootHarness.h"

namespace {

using shell_test::Boot;

// A copy of the bar's fill and label at one moment, which later frames can't change.
struct BarState {
  float fill;
  std::string text;
};

// Call this only while the boot scene is open: both references are followed without a check, and
// the bar's is empty once the day has opened.
BarState Read(Boot& boot) {
  return {boot.controller().progressSlider->fillAmount,
          boot.controller().progressPercentageText->text};
}

TEST(LoadingBar, FollowsTheLoadButStopsShortOfFull) {
  Boot boot;
  boot.ReturningPlayer(1);
  ASSERT_TRUE(boot.controller().progressSlider);
  ASSERT_TRUE(boot.controller().progressPercentageText);
  std::vector<std::pair<float, std::string>> frames;
  // Five frames stop just before the day opens. A sixth pass would read a bar that no longer
  // exists.
  for (int i = 0; i < 5; ++i) {
    boot.Tick();
    BarState s = Read(boot);
    frames.emplace_back(s.fill, s.text);
  }
  // Frame 1 waits for the next frame; the load starts in frame 2 and activates in frame 6.
  EXPECT_NEAR(frames[0].first, 0.001f / 60, 1e-7);
  EXPECT_EQ(frames[0].second, "0%");
  EXPECT_NEAR(frames[1].first, 0.001f / 60, 1e-7);
  EXPECT_EQ(frames[1].second, "0%");
  EXPECT_FLOAT_EQ(frames[2].first, 0.3f);
  EXPECT_EQ(frames[2].second, "30%");
  EXPECT_FLOAT_EQ(frames[3].first, 0.6f);
  EXPECT_EQ(frames[3].second, "60%");
  // Fill and label have different limits: in the last loading frame the bar stands at 0.8 while
  // the label already says 90%.
  EXPECT_FLOAT_EQ(frames[4].first, 0.8f);
  EXPECT_EQ(frames[4].second, "90%");

  // The loading screen goes with the boot scene; the boot object stays and skips the bar.
  boot.Tick();
  EXPECT_EQ(boot.scenes().activeSceneName(), "Day01");
  EXPECT_FALSE(boot.controller().progressSlider);
  // One more frame runs the boot object without its bar, which must not fail.
  boot.Tick();
}

TEST(LoadingBar, CreepsTowardsTheCapBeforeALoadStarts) {
  struct Case {
    float fill, dt;
    float fillAfter;
    const char* text;
  };
  // The bar grows by 0.001 per second up to 0.4, and the label shows the sum before the cap. For
  // 0.39 and 20 seconds the sum is 0.41, so the fill is 0.4 and the label "41%".
  const Case cases[] = {
      {0.0f, 1 / 60.f, 0.001f / 60, "0%"},
      {0.2f, 10.0f, 0.21f, "21%"},
      {0.39f, 20.0f, 0.4f, "41%"},  // capped fill, uncapped label
      {1.0f, 1 / 60.f, 0.4f, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fill " + std::to_string(c.fill) + ", dt " + std::to_string(c.dt));
    Boot boot;
    boot.ReturningPlayer(1);
    boot.controller().progressSlider->fillAmount = c.fill;
    boot.engine.Tick(c.dt);
    // A returning player's load starts in the second frame, so this single frame shows the creep
    // alone.
    EXPECT_FALSE(boot.controller().asyncOperation);
    EXPECT_NEAR(Read(boot).fill, c.fillAfter, 1e-6);
    EXPECT_EQ(Read(boot).text, c.text);
  }
}

TEST(LoadingBar, LabelRoundsHalvesToEven) {
  // Exact halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14. Other values go to the
  // nearest number.
  const std::pair<float, int> cases[] = {{0.5f, 0},     {1.5f, 2},    {2.5f, 2},    {12.5f, 12},
                                         {13.5f, 14},   {99.5f, 100}, {12.49f, 12}, {12.51f, 13},
                                         {100.0f, 100}, {-0.5f, 0},   {-1.5f, -2}};
  for (auto& [value, rounded] : cases)
    EXPECT_EQ(game::LevelController::RoundHalfToEven(value), rounded) << value;
}

TEST(LoadingBar, WithoutABarNothingIsDrawn) {
  Boot boot;
  boot.ReturningPlayer(1);
  eng::Text* label = boot.controller().progressPercentageText.get();
  label->text = "Loading";
  boot.controller().progressSlider.reset();
  boot.Tick(4);
  // The label is read before the next line replaces the boot scene, since the raw pointer does not
  // keep it alive.
  EXPECT_EQ(label->text, "Loading");
  EXPECT_EQ(boot.RunUntilLoaded(), "Day01");
}

}  // namespace
