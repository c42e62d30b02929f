// Real frames of the built-in days drawn at 540 x 960 on the software renderer. Each day is
// played from its start by the autoplayer (seed 1) for 40 s of game, and the draw list of every
// 4th frame is recorded as the front-end builds it (a list equal to the one before is left out:
// the front-end would not draw it again). The benchmark draws the recorded frames in order, one
// iteration drawing all of them, after one pass outside the timing that loads the sprites and
// fonts. Counters: p50, p90 and max of one frame's drawing in milliseconds, and p90 in the
// thread's CPU time. Goal: p90 at most 4 ms for every day. With DUMP_FRAME set, the commands of
// the slowest frame are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchDay.h"
#include "engine/camera/WorldDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/CanvasDrawList.h"

namespace {

constexpr int kSeconds = 40;
constexpr int kEvery = 4;

std::vector<eng::DrawList> Record(const std::string& day) {
  eng::Engine engine{eng::Services::Recording()};
  engine.System<eng::ScreenCapture>();
  bench::OpenDay(engine, bench::LevelOf(day), day, 0);
  eng::AutoPlayer player(engine, 1);
  std::vector<eng::DrawList> frames;
  for (int i = 0; i < kSeconds * 60; ++i) {
    player.BeforeFrame();
    engine.Tick(bench::kFrame);
    if (i % kEvery) continue;
    eng::DrawList list;
    list.width = 540;
    list.height = 960;
    eng::BuildWorldDrawList(engine, list);
    eng::BuildCanvasDrawList(engine, list);
    if (!frames.empty() && frames.back().commands == list.commands) continue;
    frames.push_back(std::move(list));
  }
  return frames;
}

// This thread's CPU time: what a busy machine taking the core away does not inflate.
double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_RecordedDayFrames(benchmark::State& state, const std::string& day) {
  const std::vector<eng::DrawList> frames = Record(day);
  std::unique_ptr<eng::Renderer> renderer = eng::Renderer::CreateHeadless(540, 960);
  renderer->SetContentDir(bench::ContentDir());
  for (const eng::DrawList& list : frames) renderer->Draw(list);
  std::vector<double> times, cpuTimes;
  for (auto _ : state) {
    double total = 0;
    for (const eng::DrawList& list : frames) {
      const double cpuStart = ThreadCpu();
      const auto start = std::chrono::steady_clock::now();
      renderer->Draw(list);
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      cpuTimes.push_back((ThreadCpu() - cpuStart) * 1e3);
      times.push_back(s * 1e3);
      total += s;
    }
    state.SetIterationTime(total);
  }
  if (std::getenv("DUMP_FRAME")) {
    size_t worst = 0;
    for (size_t i = 0; i < frames.size(); ++i)
      if (times[i] > times[worst]) worst = i;
    std::fprintf(stderr, "frame %zu: %.2f ms\n", worst, times[worst]);
    for (const auto& c : frames[worst].commands)
      std::fprintf(stderr, "%d %s a=%.2f rect=%.0f,%.0f %.0fx%.0f rot=%.0f fill=%d text=%.20s\n",
                   int(c.kind), c.sprite.c_str(), c.color.a, c.rect.x, c.rect.y, c.rect.w, c.rect.h,
                   c.rotation, int(c.fill), c.text.c_str());
  }
  state.counters["frames"] = double(frames.size());
  state.counters["p50_ms"] = Percentile(times, 0.5);
  state.counters["p90_ms"] = Percentile(times, 0.9);
  state.counters["max_ms"] = Percentile(times, 1);
  state.counters["p90_cpu_ms"] = Percentile(cpuTimes, 0.9);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const std::string& day : bench::BuiltInDays())
    benchmark::RegisterBenchmark(("BM_RecordedDayFrames/" + day).c_str(), BM_RecordedDayFrames, day)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  return true;
}();

}  // namespace
