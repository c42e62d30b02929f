/*
 * Runs UiTween animations on real elements frame by frame and checks them half way, at the end,
 * and after their target is destroyed.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

using uitest::UiFixture;

TEST(UiTweens, MoveFillFadeAndRevealElements) {
  UiFixture ui;
  Image& bar = ui.ImageAt("Bar", {100, 100}, {10, 10});
  bar.fillAmount = 0;
  Text& label = ui.Element("Label", {0, 0}, {10, 10}).AddComponent<Text>();
  label.text = "<b>Hello</b>";
  label.visibleCharacters = 0;
  RectTransform& rt = *bar.gameObject().rectTransform();
  UiTween::AnchorPosY(rt, 300, 1);
  UiTween::Fill(bar, 1, 1);
  UiTween::Fade(bar, 0, 1);
  UiTween::Reveal(label, 5, 1);
  for (int i = 0; i < 30; ++i) ui.Tick();  // half way (linear by default)
  EXPECT_NEAR(rt.anchoredPosition.y, 200, 1);
  EXPECT_NEAR(bar.fillAmount, 0.5f, 0.01f);
  EXPECT_NEAR(bar.color.a, 0.5f, 0.01f);
  // Half of 5 characters is 2.5, which shows 2, and the bold tags are not counted.
  EXPECT_EQ(label.VisibleText(), "He");
  // One frame more than the remaining 30, so rounding in the 1/60 steps cannot leave a tween just
  // short.
  for (int i = 0; i < 31; ++i) ui.Tick();
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 300);
  EXPECT_EQ(label.VisibleText(), "Hello");

  // A destroyed element stops its tween without a crash.
  UiTween::AnchorPosX(rt, 500, 1);
  ui.engine.Destroy(bar.gameObject());
  for (int i = 0; i < 5; ++i) ui.Tick();
}

}  // namespace
}  // namespace eng
