// One frame of 32,000 float tweens through the tween module, beside a plain structure-of-arrays
// loop that does the same in this binary: delays (an eighth still waiting), endless loops (half
// Yoyo, half Restart) of 1 to 2.5 seconds, and five easing curves.
//
//   BM_PlainLoop       the plain loop
//   BM_TweenModule     tweens with free setters (lambdas writing a float array)
//   BM_BoundTweens     the UI shortcuts (UiTween::Fade and UiTween::Fill) bound to 1,000 images,
//                      32 tweens each: every tween checks that its target lives. Goal: at most
//                      2x BM_PlainLoop.
// The ns_per_tween counter is the time per tween per frame (the "n" suffix means nanoseconds).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

namespace {

constexpr int kTweens = 32000;
constexpr int kPerObject = 32;
constexpr float kFrame = 1 / 60.0f;
constexpr int kWarmUpFrames = 60;  // every short delay is over

constexpr eng::Ease kEases[] = {eng::Ease::Linear, eng::Ease::OutQuad, eng::Ease::InOutSine,
                                eng::Ease::OutBack, eng::Ease::OutBounce};
eng::Ease EaseOf(int i) {
  return kEases[i % 5];
}
float DurationOf(int i) {
  return 1.0f + float(i % 7) * 0.25f;
}
// One in eight waits through the whole measurement; the rest start within the warm-up.
float DelayOf(int i) {
  return i % 8 == 7 ? 1e6f : float(i % 5) * 0.1f;
}
eng::LoopType LoopOf(int i) {
  return (i / 2) % 2 ? eng::LoopType::Yoyo : eng::LoopType::Restart;
}

void ReportPerTween(benchmark::State& state) {
  state.counters["ns_per_tween"] = benchmark::Counter(
      double(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainLoop(benchmark::State& state) {
  std::vector<float> elapsed(kTweens), duration(kTweens), invDuration(kTweens), from(kTweens),
      to(kTweens), out(kTweens);
  std::vector<uint8_t> ease(kTweens), backwards(kTweens), yoyo(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    elapsed[i] = -DelayOf(i);
    duration[i] = DurationOf(i);
    invDuration[i] = 1 / duration[i];
    to[i] = 1;
    ease[i] = uint8_t(EaseOf(i));
    yoyo[i] = LoopOf(i) == eng::LoopType::Yoyo;
  }
  auto frame = [&] {
    for (int i = 0; i < kTweens; ++i) {
      float t = elapsed[i] + kFrame;
      if (t < 0) {  // still waiting
        elapsed[i] = t;
        continue;
      }
      if (t >= duration[i]) {
        t -= duration[i];
        backwards[i] ^= yoyo[i];
      }
      elapsed[i] = t;
      const float p = t * invDuration[i];
      const float e = eng::EaseValue(eng::Ease(ease[i]), backwards[i] ? 1 - p : p);
      out[i] = from[i] + (to[i] - from[i]) * e;
    }
  };
  for (int f = 0; f < kWarmUpFrames; ++f) frame();
  for (auto _ : state) {
    frame();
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
        .SetDelay(DelayOf(i))
        .SetLoops(-1, LoopOf(i));
  }
  for (int f = 0; f < kWarmUpFrames; ++f) engine.Tick(kFrame);
  for (auto _ : state) {
    engine.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  ReportPerTween(state);
}
BENCHMARK(BM_TweenModule);

// The shortcuts as the game uses them: bound to their target, which may be destroyed any frame.
void BM_BoundTweens(benchmark::State& state) {
  eng::Engine engine;
  eng::SceneObject& canvas = engine.CreateObject("Canvas", nullptr, true);
  canvas.AddComponent<eng::Canvas>();
  std::vector<eng::Image*> images;
  for (int i = 0; i < kTweens / kPerObject; ++i)
    images.push_back(
        &engine.CreateObject("o" + std::to_string(i), &canvas, true).AddComponent<eng::Image>());
  for (int i = 0; i < kTweens; ++i) {
    eng::Image& image = *images[size_t(i) / kPerObject];
    (i % 2 ? eng::UiTween::Fade(image, 0.0f, DurationOf(i))
           : eng::UiTween::Fill(image, 0.0f, DurationOf(i)))
        .SetEase(EaseOf(i))
        .SetDelay(DelayOf(i))
        .SetLoops(-1, LoopOf(i));
  }
  for (int f = 0; f < kWarmUpFrames; ++f) engine.Tick(kFrame);
  for (auto _ : state) {
    engine.Tick(kFrame);
    benchmark::ClobberMemory();
  }
  if (engine.System<eng::Tweens>().ActiveCount() != size_t(kTweens))
    state.SkipWithError("tweens were lost");
  ReportPerTween(state);
}
BENCHMARK(BM_BoundTweens);

}  // namespace
