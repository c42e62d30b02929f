// Engine core costs: one frame of many behaviours, a switch to each built-in day, and building
// scenes of up to 8000 objects in three shapes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchDay.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/BasicAdapters.h"
#include "engine/services/SqlitePrefs.h"

namespace {

class BenchIdle : public eng::Behaviour {
 public:
  void Update() override {}
};

// A typical scene component: a few plain fields and a reference to another object.
class BenchProp : public eng::Behaviour {
 public:
  float speed = 0;
  std::string label;
  eng::Vec3 offset;
  eng::Color tint;
  eng::Ref<eng::SceneObject> target;
};

ENG_REGISTER_COMPONENT(BenchProp, "BenchProp") {
  t.base<eng::Behaviour>();
  t.field("speed", &BenchProp::speed);
  t.field("label", &BenchProp::label);
  t.field("offset", &BenchProp::offset);
  t.field("tint", &BenchProp::tint);
  t.field("target", &BenchProp::target);
}

// One frame of N objects with one behaviour each whose Update does nothing.
void BM_FrameOfIdleBehaviours(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  eng::Engine engine;
  for (int i = 0; i < count; ++i)
    engine.CreateObject("Idle" + std::to_string(i)).AddComponent<BenchIdle>();
  engine.Tick(1.0f / 60);  // Start runs once, outside the measurement
  for (auto _ : state) engine.Tick(1.0f / 60);
  state.counters["per_behaviour"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

namespace fs = std::filesystem;

fs::path BuiltInContent() {
  return bench::ContentDir();
}

// A day scene switch as the game makes it: the open day's objects destroyed, the store saved
// and checkpointed (SQLite, as in play), the day's file read and parsed, its HUD template
// placed (parsed once per process), every object built, referenced and woken. The boot object
// stays alive as in play. Goal: at most 2.5 ms for every built-in day.
void BM_DaySceneSwitch(benchmark::State& state, const std::string& day) {
  eng::MemoryLog::SetEcho(false);
  const fs::path data =
      fs::temp_directory_path() / ("deskbell-bench-switch-" + std::to_string(::getpid()));
  fs::create_directories(data);
  {
    eng::Services services = eng::Services::Recording();
    services.prefs = std::make_unique<eng::SqlitePrefs>(data);
    eng::Engine engine(std::move(services));
    engine.SetScreenSize(540, 960);
    auto& scenes = engine.System<eng::SceneManager>();
    std::vector<eng::ContentError> errors;
    if (!scenes.SetContent(BuiltInContent(), errors)) {
      state.SkipWithError("no built-in content");
      return;
    }
    eng::Prefs& prefs = engine.prefs();
    prefs.SetInt("isGameFirstTimeOpen", 1);
    prefs.SetInt("ISPlayIntro_1", 1);
    prefs.SetString("sound", "ON");
    scenes.LoadScene(day);
    for (auto _ : state) {
      prefs.SetInt("scoreValue", int(state.iterations()));  // a frame's write for the checkpoint
      if (!scenes.LoadScene(day)) state.SkipWithError(scenes.lastRefusal().c_str());
    }
    if (!scenes.errors().empty()) state.SkipWithError(scenes.errors().front().ToString().c_str());
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}
[[maybe_unused]] const bool kDaySwitchesRegistered = [] {
  for (const std::string& day : bench::BuiltInDays())
    benchmark::RegisterBenchmark(("BM_DaySceneSwitch/" + day).c_str(), BM_DaySceneSwitch, day)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

// Building N objects in three shapes: 0 many roots, 1 one parent of N children, 2 a deep tree
// (chains 50 deep, the depth content may use being 100). Each object has one component whose
// reference points at the previous object. The time per object (the "per_object" counter)
// stays flat when building is linear.
eng::Json ShapeScene(int shape, int objects) {
  auto object = [](const std::string& name, const std::string& target) {
    eng::Json prop = {{"type", "BenchProp"},
                      {"speed", 1.5},
                      {"label", name},
                      {"offset", {1, 2, 3}},
                      {"tint", {1, 0.5, 0.25, 1}}};
    if (!target.empty()) prop["target"] = "@" + target;
    return eng::Json{{"name", name},
                     {"transform", {{"position", {1, 2, 3}}}},
                     {"components", eng::Json::array({prop})}};
  };
  eng::Json roots = eng::Json::array();
  if (shape == 0) {
    for (int i = 0; i < objects; ++i)
      roots.push_back(object("R" + std::to_string(i), i ? "R" + std::to_string(i - 1) : ""));
  } else if (shape == 1) {
    eng::Json parent = object("Parent", "");
    parent["children"] = eng::Json::array();
    for (int i = 1; i < objects; ++i)
      parent["children"].push_back(
          object("C" + std::to_string(i), i > 1 ? "Parent/C" + std::to_string(i - 1) : "Parent"));
    roots.push_back(std::move(parent));
  } else {
    constexpr int kDepth = 50;
    for (int chain = 0; chain * kDepth < objects; ++chain) {
      // Built from the leaf up; each object refers to its parent by path.
      std::vector<std::string> paths;
      std::string path = "T" + std::to_string(chain);
      paths.push_back(path);
      for (int d = 1; d < kDepth; ++d) paths.push_back(path += "/N" + std::to_string(d));
      eng::Json node;
      for (int d = kDepth - 1; d >= 0; --d) {
        const std::string name = d ? "N" + std::to_string(d) : "T" + std::to_string(chain);
        eng::Json o = object(name, d ? paths[d - 1] : "");
        if (!node.is_null()) o["children"] = eng::Json::array({std::move(node)});
        node = std::move(o);
      }
      roots.push_back(std::move(node));
    }
  }
  return {{"objects", std::move(roots)}};
}

void BM_BuildSceneShapes(benchmark::State& state) {
  static const char* const kShapes[] = {"many roots", "one parent", "deep tree"};
  const int shape = int(state.range(0)), objects = int(state.range(1));
  state.SetLabel(kShapes[shape]);
  const eng::Json scene = ShapeScene(shape, objects);
  std::vector<eng::ContentError> errors;
  eng::Engine engine;
  for (auto _ : state) {
    engine.DestroySceneObjects();
    eng::SceneBuilder builder(engine, BuiltInContent(), errors);
    builder.BuildScene(scene, "scenes/Shapes.json", true);
  }
  if (!errors.empty()) state.SkipWithError(errors.front().ToString().c_str());
  state.counters["per_object"] =
      benchmark::Counter(double(state.iterations()) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildSceneShapes)
    ->ArgsProduct({{0, 1, 2}, {1000, 2000, 4000, 8000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
