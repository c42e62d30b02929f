// The launch and arc arithmetic against the physics step it predicts.
#include "engine/physics/Trajectory.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"

namespace {

using eng::Vec3;

// Flies a real RigidBody and holds it to the points computed beforehand, then checks the arc's
// point count, spacing and end against the closed formula, and last the empty and reuse cases.
// OneStepLaunchVelocity turns a force into a speed, FlightTimeToLaunchHeight gives the span, and
// BallisticPoints samples the arc over it.
TEST(Trajectory, AOneStepForceLaunchFliesAlongThePredictedArc) {
  eng::Engine engine;
  eng::SceneObject& o = engine.CreateObject("Pie", nullptr, false);
  o.transform().localPosition = {1, 2, 3};
  auto& body = o.AddComponent<eng::RigidBody>();
  body.mass = 0.5f;
  const float dt = engine.time().fixedDeltaTime;
  const float g = engine.System<eng::PhysicsSystem>().gravity.y;
  const Vec3 force{10, 60, 40};
  const Vec3 v = eng::OneStepLaunchVelocity(force, body.mass, dt);
  // Force over mass times the step: 60 / 0.5 = 120, times dt. Gravity has no share in it.
  EXPECT_FLOAT_EQ(v.y, 60 / 0.5f * dt);

  // The predicted points at whole fixed steps. The force acts during the first step, so the
  // body trails the arc by half a step of travel, and never by more.
  const int steps = 40;
  std::vector<Vec3> arc;
  // A span of dt * steps cut into as many segments puts arc[i] at time i * dt, so it can be
  // compared with the body after i ticks.
  eng::BallisticPoints({1, 2, 3}, v, g, dt * steps, steps, arc);
  ASSERT_EQ(arc.size(), size_t(steps));
  body.AddForce(force);
  const float slack = 0.5f * v.length() * dt + 1e-4f;
  for (int i = 1; i < steps; ++i) {
    engine.Tick(dt);
    const Vec3 off = body.position() - arc[size_t(i)];
    EXPECT_LE(off.length(), slack) << "step " << i;
  }
  EXPECT_NEAR(body.velocity.x, v.x, 1e-4);
}

TEST(Trajectory, ArcEndsOneSegmentShortOfTheLaunchHeightForAnySegmentCount) {
  const float g = -9.81f;
  const Vec3 v{1, 5, 2};
  const float T = eng::FlightTimeToLaunchHeight(v.y, g);
  EXPECT_NEAR(T, 2 * 5 / 9.81f, 1e-5);
  std::vector<Vec3> points;
  for (int n : {1, 2, 7, 30}) {
    eng::BallisticPoints({0, 0, 0}, v, g, T, n, points);
    ASSERT_EQ(points.size(), size_t(n));
    EXPECT_EQ(points.front().y, 0);
    // Points sit at i * T / n, so the last is at T * (n - 1) / n; with n = 1 that is the start
    // itself.
    const float last = T / float(n) * float(n - 1);
    EXPECT_NEAR(points.back().z, v.z * last, 1e-4) << n;
    EXPECT_NEAR(points.back().y, v.y * last + 0.5f * g * last * last, 1e-4) << n;
  }
}

TEST(Trajectory, NoSegmentsNoPointsAndTheListKeepsItsStorage) {
  std::vector<Vec3> points;
  eng::BallisticPoints({}, {0, 1, 0}, -9.81f, 1, 16, points);
  const Vec3* storage = points.data();
  eng::BallisticPoints({}, {0, 2, 0}, -9.81f, 1, 16, points);
  EXPECT_EQ(points.data(), storage);
  for (int n : {0, -3}) {
    eng::BallisticPoints({}, {0, 1, 0}, -9.81f, 1, n, points);
    EXPECT_TRUE(points.empty());
  }
  // Without gravity the body never returns, and the usual 2 * v / g would divide by zero.
  EXPECT_EQ(eng::FlightTimeToLaunchHeight(3, 0), 0);
}

}  // namespace
