// What waiting for web requests costs a frame: the behaviour hub polls libcurl once a frame on
// the main thread, so a frame with requests in flight must stay far below a millisecond. A
// loopback server (polled between frames, outside the timing) answers every request; a new
// request starts as each answer arrives, so `range` requests are always in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "game/util/CommonBehaviour.h"
#include "tests/game/util/LoopbackServer.h"

namespace {

// Times each frame alone (the server's work between frames is not counted) and reports the
// worst frame and how many frames took over a millisecond, by the clock and in the thread's own
// CPU time (which a busy machine taking the core away does not inflate).
struct FrameTimer {
  double worst = 0, worstCpu = 0;
  int overOneMs = 0, cpuOverOneMs = 0;
  static double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  }
  void Frame(benchmark::State& state, eng::Engine& engine) {
    const double cpuStart = ThreadCpu();
    const auto start = std::chrono::steady_clock::now();
    engine.Tick(1 / 60.f);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = ThreadCpu() - cpuStart;
    worst = std::max(worst, s);
    worstCpu = std::max(worstCpu, cpu);
    if (s > 1e-3) ++overOneMs;
    if (cpu > 1e-3) ++cpuOverOneMs;
    state.SetIterationTime(s);
  }
  void Report(benchmark::State& state) const {
    state.counters["worst_frame_us"] = worst * 1e6;
    state.counters["frames_over_1ms"] = overOneMs;
    state.counters["worst_cpu_us"] = worstCpu * 1e6;
    state.counters["cpu_over_1ms"] = cpuOverOneMs;
  }
};

// The same frames with an idle hub: what the machine itself adds to the worst frame.
void BM_FrameIdleHub(benchmark::State& state) {
  eng::Engine engine;
  game::CommonBehaviour::GetInstance();
  FrameTimer timer;
  for (auto _ : state) timer.Frame(state, engine);
  timer.Report(state);
}
BENCHMARK(BM_FrameIdleHub)->UseManualTime()->Iterations(3000);

// `range` requests kept in flight (each answer asks again); the server answers every
// `answerEvery`th frame.
void RequestsInFlight(benchmark::State& state, int answerEvery) {
  eng::Engine engine;
  test_support::LoopbackServer server;
  const std::string url = server.Url("/ping");
  int answered = 0;
  std::function<void()> ask = [&] {
    game::CommonBehaviour::CreateWebRequest(url, [&](const game::WebRequest& r) {
      if (r.succeeded()) ++answered;
      ask();
    });
  };
  for (int i = 0; i < state.range(0); ++i) ask();
  FrameTimer timer;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % answerEvery == 0) server.Poll();
    timer.Frame(state, engine);
  }
  timer.Report(state);
  state.counters["answers"] = answered;
}

void BM_FrameWithRequestsInFlight(benchmark::State& state) {
  RequestsInFlight(state, 1);
}
BENCHMARK(BM_FrameWithRequestsInFlight)->Arg(1)->Arg(8)->Arg(32)->UseManualTime()->Iterations(3000);

// Answers that arrive together: the server answers only every 20th frame, so that many
// transfers finish in the same frame.
void BM_FrameWithAnswersArrivingTogether(benchmark::State& state) {
  RequestsInFlight(state, 20);
}
BENCHMARK(BM_FrameWithAnswersArrivingTogether)->Arg(16)->Arg(32)->UseManualTime()->Iterations(3000);

// A request that never gets an answer: the hub keeps polling a silent socket every frame.
void BM_FrameWaitingOnASilentServer(benchmark::State& state) {
  eng::Engine engine;
  test_support::LoopbackServer server(test_support::LoopbackServer::Mode::Hold);
  for (int i = 0; i < state.range(0); ++i)
    game::CommonBehaviour::CreateWebRequest(
        server.Url(), [](const game::WebRequest&) {}, 60);
  FrameTimer timer;
  for (auto _ : state) {
    server.Poll();
    timer.Frame(state, engine);
  }
  timer.Report(state);
}
BENCHMARK(BM_FrameWaitingOnASilentServer)->Arg(8)->UseManualTime()->Iterations(3000);

}  // namespace
