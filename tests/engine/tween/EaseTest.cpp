/*
 * Walks the whole enum as integers below kEaseCount, so a curve added to it gets the end value and
 * name checks without new test code. A separate table of worked points pins down the shapes in
 * between.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = Ease(i);
    SCOPED_TRACE(EaseName(e));
    // The ends are compared exactly, because a curve that stopped at 0.9999 would leave a finished
    // tween short of its end value.
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    // Times outside 0 to 1 are clamped, also for the curves that overshoot in between.
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
    // Close to the ends the curves are continuous (no jump at the clamp).
    EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(EaseValue(e, 1 - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(TweenEase, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375. The
  // polynomial InOut curves are sampled off centre, since at 0.5 they give 0.5 whatever their
  // power.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start (overshoot 1.70158)
      {Ease::OutBack, 0.5f, 1.0876975f},  // and passes the end
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-5f);
  }
}

TEST(TweenEase, NamesRoundTrip) {
  for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(ParseEase(EaseName(Ease(i))), Ease(i));
  // Matching is case-sensitive, and an unknown name gives nullopt instead of some default curve.
  EXPECT_EQ(ParseEase("outback"), std::nullopt);
  EXPECT_EQ(ParseEase(""), std::nullopt);
}

}  // namespace
}  // namespace eng
