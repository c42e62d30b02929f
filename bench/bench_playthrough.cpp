// Every logic frame of a playthrough of the built-in campaign as the headless game plays it:
// the SQLite store in a fresh data folder, the build list's first scene, the autoplayer
// (seed 1) pressing what it finds, 600 s of game at 60 frames a second; the screen captures the
// game asks for are not taken, as in tests without a renderer (bench_capture times them). One
// iteration is the whole run; each engine frame is timed alone (the autoplayer's look before
// it is not).
//
// Counters, in microseconds: p50, p99 and max over every frame but those that switch scenes
// (goal: max at most 50 us); after_switch_max, the worst first frame after a switch (included in
// the above) and other_max, the worst of the rest; over_50us, how many frames missed the goal;
// switch_max, the worst frame that switched (a day load; bench_core's BM_DaySceneSwitch is its
// goal); switches, how many. With DUMP_FRAMES set, every frame over 50 us is printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchDay.h"
#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/physics/PointerRaycast.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/BasicAdapters.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/EventSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600 * 60;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_PlaythroughLogicFrames(benchmark::State& state) {
  eng::MemoryLog::SetEcho(false);
  std::vector<double> frames, afterSwitch, switching, others;
  int over50 = 0;
  const bool dump = std::getenv("DUMP_FRAMES") != nullptr;
  for (auto _ : state) {
    const fs::path data =
        fs::temp_directory_path() / ("deskbell-bench-play-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    {
      eng::Engine engine(eng::Services::Persistent(data, 1));
      engine.SetScreenSize(540, 960);
      engine.SetDataDir(data);
      engine.System<eng::ScreenCapture>();  // no pictures: drawing is not logic
      engine.System<eng::AudioSystem>().SetContentDir(bench::ContentDir());
      eng::Engine* e = &engine;
      engine.System<eng::EventSystem>().SetWorldRaycaster(
          [e](eng::Vec2 p) { return eng::RaycastPointer(*e, p); });
      auto& scenes = engine.System<eng::SceneManager>();
      std::vector<eng::ContentError> errors;
      if (!scenes.SetContent(bench::ContentDir(), errors) || scenes.content().scenes.empty()) {
        state.SkipWithError("no built-in content");
        return;
      }
      bool switched = false;
      scenes.AddSceneLoadedListener([&](const std::string&) { switched = true; });
      scenes.LoadScene(scenes.content().scenes.front());
      eng::AutoPlayer player(engine, 1);
      bool previousSwitched = true;
      for (int i = 0; i < kFrames; ++i) {
        player.BeforeFrame();
        switched = false;
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(bench::kFrame);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        if (switched) {
          switching.push_back(us);
        } else {
          frames.push_back(us);
          (previousSwitched ? afterSwitch : others).push_back(us);
          if (us > 50) {
            ++over50;
            if (dump)
              std::fprintf(stderr, "frame %d in %s: %.0f us%s\n", i,
                           scenes.activeSceneName().c_str(), us,
                           previousSwitched ? " (first after a switch)" : "");
          }
        }
        previousSwitched = switched;
      }
    }
    fs::remove_all(data);
  }
  state.counters["p50"] = Percentile(frames, 0.5);
  state.counters["p99"] = Percentile(frames, 0.99);
  state.counters["max"] = Percentile(frames, 1);
  state.counters["after_switch_max"] = Percentile(afterSwitch, 1);
  state.counters["other_max"] = Percentile(others, 1);
  state.counters["over_50us"] = double(over50) / double(state.iterations());
  state.counters["switch_max"] = Percentile(switching, 1);
  state.counters["switches"] = double(switching.size()) / double(state.iterations());
}
BENCHMARK(BM_PlaythroughLogicFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
