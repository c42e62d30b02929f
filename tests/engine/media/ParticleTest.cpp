// Particle effects: emission, limits, lifetimes, children, and reading/writing particles.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/ParticleEffect.h"
#include "engine/reflect/Reflect.h"

namespace {

// Every test gets a new engine, so no effect or clock carries over from one test to the next.
class ParticleTest : public ::testing::Test {
 protected:
  eng::ParticleEffect& Effect(const std::string& name, eng::SceneObject* parent = nullptr) {
    auto& e = engine.CreateObject(name, parent).AddComponent<eng::ParticleEffect>();
    return e;
  }
  // Adding 0.5 before the truncating cast rounds to the nearest whole frame: 0.6 s is 36 ticks
  // even if the float product lands just under 36.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(1 / 60.f);
  }
  eng::Engine engine;
};

TEST_F(ParticleTest, CountNeverExceedsMaxParticles) {
  struct Case {
    const char* what;
    float rate;
    int burst, max;
    int expected;
  };
  const Case cases[] = {
      {"steady emission fills up to the limit", 1000, 0, 50, 50},
      {"a burst is cut at the limit", 0, 500, 20, 20},
      {"below the limit everything lives", 10, 5, 100, 15},
      {"zero limit", 100, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& fx = Effect(c.what);
    fx.Stop();  // it played on awake with the default settings
    fx.emissionRate = c.rate;
    fx.burstCount = c.burst;
    fx.maxParticles = c.max;
    // Ten seconds outlasts the one-second run, so nothing dies of age and the count is simply what
    // was emitted: 10 per second plus a burst of 5 makes 15.
    fx.startLifetime = 10;
    fx.Play();
    int most = 0;
    for (int i = 0; i < 60; ++i) {
      engine.Tick(1 / 60.f);
      // Sampled after each tick, because a short overshoot would be gone from the count taken at
      // the end.
      most = std::max(most, fx.particleCount());
    }
    EXPECT_LE(most, c.max);
    EXPECT_NEAR(fx.particleCount(), c.expected, 1);
    engine.Destroy(fx.gameObject());
  }
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesDieOfAge) {
  auto& fx = Effect("Sparks");
  fx.startLifetime = 0.5f;
  fx.emissionRate = 20;
  EXPECT_TRUE(fx.isPlaying()) << "plays on awake";
  // At 20 per second and 0.5 s of life about 10 particles are alive once births and deaths
  // balance, well over the 5 asked for.
  Seconds(1);
  EXPECT_GT(fx.particleCount(), 5);
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.IsAlive()) << "its particles still fly";
  // Longer than one lifetime, so even a particle born just before Stop has died.
  Seconds(0.6f);
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleTest, WithoutLoopACycleEndsByItself) {
  auto& fx = Effect("Confetti");
  fx.loop = false;
  fx.duration = 1;
  fx.emissionRate = 30;
  fx.startLifetime = 0.25f;
  Seconds(0.9f);
  EXPECT_TRUE(fx.isEmitting());
  // Now at 1.1 s: the cycle ended at 1 s, but a particle born near its end lives until about 1.25
  // s.
  Seconds(0.2f);
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying()) << "until the last particle is gone";
  Seconds(0.3f);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_FALSE(fx.IsAlive());
  fx.Play();
  EXPECT_TRUE(fx.isEmitting()) << "plays again";
}

TEST_F(ParticleTest, ChildrenFollowUnlessAskedNotTo) {
  auto& parent = Effect("Money");
  auto& child = Effect("Coins", &parent.gameObject());
  parent.Stop();  // and its child
  child.burstCount = 3;

  parent.Play(false);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  parent.Stop();
  parent.Clear(false);
  EXPECT_FALSE(parent.IsAlive(false));

  eng::Registry::Get().Call(parent, "Play", {});  // the scene binding plays the subtree
  EXPECT_TRUE(child.isPlaying());
  // No tick has run since Play, so these three come from the burst that Play emits at once.
  EXPECT_EQ(child.particleCount(), 3);
  eng::Registry::Get().Call(parent, "Stop", {});
  EXPECT_FALSE(child.isEmitting());
  parent.Clear(false);
  EXPECT_FALSE(parent.IsAlive(false));
  EXPECT_TRUE(parent.IsAlive(true)) << "the child still has particles";

  child.Pause();
  Seconds(10);
  EXPECT_EQ(child.particleCount(), 3) << "paused particles do not age";
  child.Play();
  EXPECT_FALSE(child.isPaused());
}

TEST_F(ParticleTest, ParticlesCanBeReadMovedAndWrittenBack) {
  auto& fx = Effect("Dust");
  fx.Stop();
  fx.maxParticles = 3;
  fx.gravityModifier = 1;
  std::vector<eng::Particle> in(5);
  for (int i = 0; i < 5; ++i)
    in[i] = {{float(i), 0, 0}, {1, 0, 0}, i == 1 ? 0.0f : 2.0f, 2, 0.1f, {1, 0, 0, 1}};
  fx.SetParticles(in);
  std::vector<eng::Particle> out;
  // The limit cuts the input to indices 0, 1 and 2 before index 1 is dropped for its zero
  // lifetime; dropping first would have let index 3 in and given three.
  ASSERT_EQ(fx.GetParticles(out), 2) << "three fit; the one without lifetime is dropped";
  EXPECT_EQ(out[1].position.x, 2);

  // Steer them all to one point, as an effect that flies to a target does.
  for (auto& p : out) p.position = {5, 5, 5};
  fx.SetParticles(out, 1);
  ASSERT_EQ(fx.particleCount(), 1);
  // Steps the stopped effect by hand, with no engine tick: x goes from 5 to 5 + 1 * 0.5, and
  // gravity adds -9.81 * 0.5 to a vertical speed of 0.
  fx.Simulate(0.5f);
  const eng::Particle& p = fx.particles()[0];
  EXPECT_NEAR(p.position.x, 5.5f, 1e-5);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4);
  EXPECT_NEAR(p.remainingLifetime, 1.5f, 1e-5);
}

}  // namespace
