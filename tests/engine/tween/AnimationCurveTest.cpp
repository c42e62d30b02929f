// Keyed curves: linear between keys, flat outside them, read from scene data.
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationCurve, LinearBetweenKeysAndFlatOutside) {
  const eng::AnimationCurve curve{{{0, 0}, {0.25f, 1}, {1, 0.5f}}};
  const struct {
    float t, value;
  } cases[] = {{-1, 0}, {0, 0}, {0.125f, 0.5f}, {0.25f, 1}, {0.625f, 0.75f}, {1, 0.5f}, {3, 0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
  EXPECT_EQ(eng::AnimationCurve{}.Evaluate(0.5f), 0);
  // Two keys at one time: a step.
  const eng::AnimationCurve step{{{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}}};
  EXPECT_FLOAT_EQ(step.Evaluate(0.75f), 1);
}

}  // namespace
