/*
 * Checks movement along a polyline, first as a pure function from a fraction to a point, then as a
 * tween driven by engine ticks. The fraction is measured along the total length, which gives
 * constant speed however unequal the segments are.
 */
#include "engine/tween/PathTween.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(PathTween, PointsAreSpacedByLengthAlongTheSegments) {
  // The length is 10 + 30 = 40, so 0.25 lands on the corner at 10 and 0.5 is 20 along, 10 up the
  // second segment.
  const std::vector<Vec3> path{{0, 0, 0}, {10, 0, 0}, {10, 30, 0}};
  ExpectNear(PathTween::PointAt(path, 0), {0, 0, 0});
  ExpectNear(PathTween::PointAt(path, 0.25f), {10, 0, 0});
  ExpectNear(PathTween::PointAt(path, 0.5f), {10, 10, 0});
  ExpectNear(PathTween::PointAt(path, 2), {10, 30, 0});
  ExpectNear(PathTween::PointAt({{3, 4, 5}}, 0.5f), {3, 4, 5});
  ExpectNear(PathTween::PointAt({}, 0.5f), {});
}

TEST(PathTween, WalksAtConstantSpeedAndFacesAhead) {
  Engine engine;
  SceneObject& walker = engine.CreateObject("Walker");
  // 20 units in 4 seconds is 5 units a second: after 2.5 s the walker is at 12.5, which is 2.5
  // past the corner.
  PathTween::Path(walker.transform(), {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 4, 10);
  for (int i = 0; i < 60; ++i) engine.Tick(1 / 60.f);  // 1 s: a quarter of the way
  ExpectNear(walker.transform().position(), {0, 0, 5});
  ExpectNear(walker.transform().forward(), {0, 0, 1});
  for (int i = 0; i < 90; ++i) engine.Tick(1 / 60.f);  // 2.5 s: round the corner
  ExpectNear(walker.transform().position(), {2.5f, 0, 10});
  ExpectNear(walker.transform().forward(), {1, 0, 0});
  // 4.5 s in total, past the end, so the walker must rest on the last point.
  for (int i = 0; i < 120; ++i) engine.Tick(1 / 60.f);
  ExpectNear(walker.transform().position(), {10, 0, 10});
}

TEST(PathTween, UiFiguresWalkTheirAnchoredPositionWithoutTurning) {
  Engine engine;
  SceneObject& figure = engine.CreateObject("Figure", nullptr, true);
  PathTween::Path(figure.transform(), {{0, 0, 0}, {100, 0, 0}}, 1, 10);
  for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.f);
  auto* rect = figure.rectTransform();
  ASSERT_NE(rect, nullptr);
  EXPECT_NEAR(rect->anchoredPosition.x, 50, 1e-2f);
  ExpectNear(figure.transform().forward(), {0, 0, 1});
}

}  // namespace
}  // namespace eng
