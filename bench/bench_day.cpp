// One frame of a day scene of the built-in content, game logic only (no drawing): the boot
// object, the day's HUD, its scene and its director, loaded through the scene manager with the
// recording services, as a returning player whose day it is.
//
// Measured: the frames from 3 s to 9 s into the day, while the opening caption goes, the first
// lines type, bubbles scale and captions glide (later, with nobody playing, a day comes to rest
// at its first wait for the player and its frames cost next to nothing). Each iteration loads
// the day afresh outside the timing. The "frame" counter is the time of one frame.
// Goal: at most 50 µs per frame for the busiest day.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchDay.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Audio.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/BasicAdapters.h"

namespace {

constexpr float kFrame = 1.0f / 60;

constexpr int kWarmUpFrames = 3 * 60;
constexpr int kMeasuredFrames = 6 * 60;

struct Day {
  eng::Engine engine{eng::Services::Recording()};

  // `level` is the saved day; the boot object opens its scene.
  Day(int level, const std::string& expected) {
    bench::OpenDay(engine, level, expected, kWarmUpFrames);
  }
};

// With `pointer`, the pointer moves over the screen every frame, so each frame also lays out
// the UI and finds what is under the pointer, as when a player touches the screen.
void BM_DayFrame(benchmark::State& state, int level, const std::string& scene, bool pointer) {
  for (auto _ : state) {
    state.PauseTiming();
    auto day = std::make_unique<Day>(level, scene);
    auto& input = day->engine.System<eng::InputSystem>();
    state.ResumeTiming();
    for (int i = 0; i < kMeasuredFrames; ++i) {
      if (pointer) {
        eng::RawInputEvent move;
        move.kind = eng::RawInputEvent::Kind::PointerMove;
        move.position = {float(i % 540), float((i * 7) % 960)};
        input.Push(move);
      }
      day->engine.Tick(kFrame);
    }
    state.PauseTiming();
    const bool stayed = day->engine.System<eng::SceneManager>().activeSceneName() == scene;
    day.reset();
    state.ResumeTiming();
    if (!stayed) return state.SkipWithError((scene + " ended within the measured frames").c_str());
  }
  state.counters["frame"] =
      benchmark::Counter(double(state.iterations()) * kMeasuredFrames,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

[[maybe_unused]] const bool kRegistered = [] {
  const std::vector<std::string> days = bench::BuiltInDays();
  for (bool pointer : {false, true})
    for (const char* scene : {"Day00", "Day01", "Day02"}) {
      const auto at = std::find(days.begin(), days.end(), scene);
      if (at == days.end()) continue;
      benchmark::RegisterBenchmark(
          (std::string(pointer ? "BM_DayFrameWithPointer/" : "BM_DayFrame/") + scene).c_str(),
          BM_DayFrame, int(at - days.begin()), std::string(scene), pointer)
          ->Unit(benchmark::kMicrosecond);
    }
  return true;
}();

}  // namespace
