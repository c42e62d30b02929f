// Engine core costs: one frame of many behaviours, and opening a large scene file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"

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

// A content folder with one scene of `objects` objects: 100 roots of rows, each with one
// component of fields and a reference to the previous row.
class LargeSceneContent {
 public:
  explicit LargeSceneContent(int objects) {
    dir_ = std::filesystem::temp_directory_path() /
           ("deskbell-bench-core-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes.json") << R"({"scenes": ["Large"]})";
    const int perRoot = objects / 100;
    eng::Json roots = eng::Json::array();
    for (int r = 0; r < 100; ++r) {
      eng::Json children = eng::Json::array();
      for (int c = 1; c < perRoot; ++c)
        children.push_back(Object("Row" + std::to_string(c), "@Root" + std::to_string(r)));
      eng::Json root = Object("Root" + std::to_string(r), r ? "@Root" + std::to_string(r - 1) : "");
      root["children"] = std::move(children);
      roots.push_back(std::move(root));
    }
    std::ofstream(dir_ / "scenes" / "Large.json") << eng::Json{{"objects", roots}}.dump(1);
  }
  ~LargeSceneContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path file() const { return dir_ / "scenes" / "Large.json"; }

 private:
  static eng::Json Object(const std::string& name, const std::string& target) {
    eng::Json prop = {{"type", "BenchProp"},
                      {"speed", 1.5},
                      {"label", "label of " + name},
                      {"offset", {1, 2, 3}},
                      {"tint", {1, 0.5, 0.25, 1}}};
    if (!target.empty()) prop["target"] = target;
    return {{"name", name},
            {"transform", {{"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}}},
            {"components", eng::Json::array({prop})}};
  }
  std::filesystem::path dir_;
};

// Reading, parsing and building a scene of N objects (replacing the previous copy), with its
// references resolved and every object woken.
void BM_LoadLargeScene(benchmark::State& state) {
  LargeSceneContent content(static_cast<int>(state.range(0)));
  eng::Engine engine;
  auto& scenes = engine.System<eng::SceneManager>();
  std::vector<eng::ContentError> errors;
  if (!scenes.SetContent(content.dir(), errors)) {
    state.SkipWithError("bad bench content");
    return;
  }
  scenes.LoadScene("Large");
  if (!scenes.errors().empty()) {
    state.SkipWithError(scenes.errors().front().ToString().c_str());
    return;
  }
  for (auto _ : state) scenes.LoadScene("Large");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(content.file()));
}
BENCHMARK(BM_LoadLargeScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// The two halves of a load. Reading and parsing the file (nlohmann/json builds and frees its
// document):
void BM_ParseLargeScene(benchmark::State& state) {
  LargeSceneContent content(static_cast<int>(state.range(0)));
  std::vector<eng::ContentError> errors;
  for (auto _ : state) benchmark::DoNotOptimize(eng::ReadContentJson(content.file(), "", errors));
}
BENCHMARK(BM_ParseLargeScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// ... and the engine's part: building the objects from the parsed document, resolving
// references, waking everything, and destroying the previous copy.
void BM_BuildLargeScene(benchmark::State& state) {
  LargeSceneContent content(static_cast<int>(state.range(0)));
  std::vector<eng::ContentError> errors;
  const auto json = eng::ReadContentJson(content.file(), "", errors);
  eng::Engine engine;
  for (auto _ : state) {
    engine.DestroySceneObjects();
    eng::SceneBuilder builder(engine, content.dir(), errors);
    builder.BuildScene(*json, "scenes/Large.json", true);
  }
  if (!errors.empty()) state.SkipWithError(errors.front().ToString().c_str());
}
BENCHMARK(BM_BuildLargeScene)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
