// Timeline playback cost per frame: a timeline with 1,000 signals over 60 s.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/timeline/TimelineLoad.h"
#include "engine/timeline/TimelinePlayer.h"

namespace {

class BenchCounter : public eng::Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

ENG_REGISTER_COMPONENT(BenchCounter, "BenchTimelineCounter") {
  t.base<eng::Behaviour>();
  t.op("Hit", &BenchCounter::Hit);
}

// 1,000 signals from `start` over 60 s calling BenchCounter.Hit, plus `stateTracks` activation
// and animation tracks on their own objects.
struct Setup {
  eng::Engine engine;
  eng::TimelinePlayer* player = nullptr;
  BenchCounter* counter = nullptr;
  std::shared_ptr<const eng::TimelineAsset> asset;

  Setup(double start, const char* wrap, int stateTracks) {
    eng::SceneObject& director = engine.CreateObject("Director");
    counter = &director.AddComponent<BenchCounter>();
    std::string signals;
    for (int i = 0; i < 1000; ++i)
      signals += (i ? "," : "") + std::string(R"({"time": )") + std::to_string(start + i * 0.06) +
                 R"(, "target": "@Director#BenchTimelineCounter", "op": "Hit"})";
    std::string tracks = R"({"type": "signal", "signals": [)" + signals + "]}";
    for (int i = 0; i < stateTracks; ++i) {
      const std::string name = "Prop" + std::to_string(i);
      engine.CreateObject(name);
      tracks += R"(, {"type": "activation", "target": "@)" + name +
                R"(", "clips": [[0, 20], [30, 50]]}, {"type": "animation", "target": "@)" + name +
                R"(", "position": [[0, [0, 0, 0]], [30, [1, 2, 3]], [60, [0, 0, 0]]]})";
    }
    const eng::Json section =
        eng::Json::parse(R"({"Bench": {"duration": 61, "wrap": ")" + std::string(wrap) +
                         R"(", "tracks": [)" + tracks + "]}}");
    std::vector<eng::ContentError> errors;
    eng::LoadContext ctx;
    ctx.file = "bench";
    ctx.errors = &errors;
    asset = eng::ParseTimelines(section, ctx)["Bench"];
    std::string error;
    for (auto& f : ctx.fixups()) f.apply(engine.FindByPath(f.path), error);
    if (!errors.empty()) throw std::runtime_error(errors.front().ToString());
    player = &director.AddComponent<eng::TimelinePlayer>();
    player->Play(asset);
    engine.Tick(1.0f / 60);  // sets deltaTime for the timeline steps below
  }
};

// The timeline step of a frame in which nothing fires: the playhead stays in the first half
// second, before the first signal.
void BM_TimelineFrameNothingFires(benchmark::State& state) {
  Setup s(0.5, "hold", static_cast<int>(state.range(0)));
  auto& timelines = s.engine.System<eng::TimelineSystem>();
  for (auto _ : state) {
    timelines.Step(eng::FramePhase::Timelines);
    if (s.player->time() > 0.4) s.player->SetTime(0);
  }
  if (s.counter->hits != 0) state.SkipWithError("a signal fired");
}
BENCHMARK(BM_TimelineFrameNothingFires)->Arg(0)->Arg(10)->Unit(benchmark::kNanosecond);

// Frames of 1/60 s through the whole looping timeline: about one signal every 3.6 frames.
void BM_TimelineFramePlayingThrough(benchmark::State& state) {
  Setup s(0, "loop", 0);
  auto& timelines = s.engine.System<eng::TimelineSystem>();
  for (auto _ : state) timelines.Step(eng::FramePhase::Timelines);
  state.counters["signals_per_frame"] =
      benchmark::Counter(s.counter->hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TimelineFramePlayingThrough)->Unit(benchmark::kNanosecond);

}  // namespace
