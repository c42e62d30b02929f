// One physics step of the paper-ball throw at its busiest: 50 balls in flight (rigid bodies with
// sphere colliders, launched at points across a room) among 20 static box colliders.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Launch.h"
#include "engine/physics/Physics.h"

namespace {

struct Room {
  eng::Engine engine;
  std::vector<eng::RigidBody*> balls;
  std::vector<eng::Vec3> starts;

  Room(int ballCount, int boxCount) {
    for (int i = 0; i < boxCount; ++i) {
      auto& box = engine.CreateObject("Box");
      box.transform().localPosition = {float(i % 5) * 2 - 4, float(i / 5) * 1.5f, 12};
      box.AddComponent<eng::BoxCollider>().size = {1, 1, 0.2f};
    }
    for (int i = 0; i < ballCount; ++i) {
      auto& ball = engine.CreateObject("Ball");
      const eng::Vec3 start{float(i % 10) * 0.6f - 3, float(i / 10) * 0.6f, -4};
      ball.transform().localPosition = start;
      ball.AddComponent<eng::SphereCollider>().radius = 0.12f;
      auto& body = ball.AddComponent<eng::RigidBody>();
      body.useGravity = (i % 2) == 0;  // half straight throws, half arcs
      balls.push_back(&body);
      starts.push_back(start);
    }
    engine.Tick(1 / 60.f);  // registers every collider and body
    Relaunch();
  }
  // Back to the start and thrown again, so every step is mid-flight (none has arrived).
  void Relaunch() {
    for (size_t i = 0; i < balls.size(); ++i) {
      balls[i]->transform().SetPosition(starts[i]);
      eng::LaunchTo(*balls[i], {starts[i].x * 0.5f, starts[i].y + 1, 11}, 2);
    }
  }
};

void BM_PhysicsStepBallsInFlight(benchmark::State& state) {
  Room room(int(state.range(0)), int(state.range(1)));
  auto& physics = room.engine.System<eng::PhysicsSystem>();
  int steps = 0;
  for (auto _ : state) {
    physics.Step(eng::FramePhase::FixedStep);
    if (++steps == 90) {  // 1.8 s of flight: throw again before anything lands
      state.PauseTiming();
      room.Relaunch();
      steps = 0;
      state.ResumeTiming();
    }
  }
  state.counters["colliders"] = double(physics.colliderCount());
}
BENCHMARK(BM_PhysicsStepBallsInFlight)
    ->Args({50, 20})
    ->Args({10, 20})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
