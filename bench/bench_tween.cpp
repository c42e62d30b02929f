// One frame of 32,000 running float tweens (half Linear, half OutBack, endless Yoyo loops of
// 1 to 2.5 seconds) through the tween module, beside a plain structure-of-arrays loop that does
// the same easing and looping in this binary. Goal: the module at most 2x the plain loop.
// The ns_per_tween counter is the time per tween per frame (the "n" suffix means nanoseconds).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kTweens = 32000;
constexpr float kFrame = 1 / 60.0f;

eng::Ease EaseOf(int i) {
  return i % 2 ? eng::Ease::OutBack : eng::Ease::Linear;
}
float DurationOf(int i) {
  return 1.0f + float(i % 7) * 0.25f;
}

void ReportPerTween(benchmark::State& state) {
  state.counters["ns_per_tween"] = benchmark::Counter(
      double(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainLoop(benchmark::State& state) {
  std::vector<float> elapsed(kTweens), duration(kTweens), invDuration(kTweens), from(kTweens),
      to(kTweens), out(kTweens);
  std::vector<uint8_t> ease(kTweens), backwards(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    duration[i] = DurationOf(i);
    invDuration[i] = 1 / duration[i];
    to[i] = 1;
    ease[i] = uint8_t(EaseOf(i));
  }
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      float t = elapsed[i] + kFrame;
      if (t >= duration[i]) {
        t -= duration[i];
        backwards[i] ^= 1;
      }
      elapsed[i] = t;
      const float p = t * invDuration[i];
      const float e = eng::EaseValue(eng::Ease(ease[i]), backwards[i] ? 1 - p : p);
      out[i] = from[i] + (to[i] - from[i]) * e;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportPerTween(state);
}
BENCHMARK(BM_PlainLoop);

// The whole frame (Engine::Tick) with nothing else in the scene.
void BM_TweenModule(benchmark::State& state) {
  eng::Engine engine;
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    eng::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i))
        .SetEase(EaseOf(i))
        .SetLoops(-1, eng::LoopType::Yoyo);
  }
  engine.Tick(kFrame);  // every tween reads its start value
  for (auto _ : state) {
    engine.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  ReportPerTween(state);
}
BENCHMARK(BM_TweenModule);

// The same with every tween bound to a scene object (1,000 objects, 32 tweens each), which adds
// the per-frame check that the target still lives.
void BM_TweenModuleWithTargets(benchmark::State& state) {
  eng::Engine engine;
  std::vector<float> values(kTweens);
  std::vector<eng::SceneObject*> objects;
  for (int i = 0; i < kTweens / 32; ++i)
    objects.push_back(&engine.CreateObject("o" + std::to_string(i)));
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    eng::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i))
        .SetEase(EaseOf(i))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(*objects[size_t(i) / 32]);
  }
  engine.Tick(kFrame);
  for (auto _ : state) {
    engine.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  ReportPerTween(state);
}
BENCHMARK(BM_TweenModuleWithTargets);

}  // namespace
