// One world frame of a look-around day, drawn headless at 540 x 960 on the software renderer:
// the room through the rig's camera (pupils, desks and props as sprites at depth, labels in the
// world), without the HUD. The day (ExamPeek, the busiest room) is loaded through the boot
// object as a returning player and played until the look-around has begun, then the rig turns a
// little every frame so each frame is new. Measured: building the world's draw commands and
// drawing them. Goal: at most 4 ms per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/WorldDraw.h"
#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/BasicAdapters.h"

namespace {

namespace fs = std::filesystem;

fs::path ContentDir() {
  if (const char* dir = std::getenv("DESKBELL_CONTENT")) return dir;
  return fs::path(__FILE__).parent_path().parent_path() / "content";
}

constexpr float kFrame = 1.0f / 60;
const std::string kDay = "ExamPeek";

// The day's place in the boot object's day list.
int DayIndex() {
  std::ifstream in(ContentDir() / "scenes" / "Boot.json");
  const nlohmann::json boot = nlohmann::json::parse(in, nullptr, true, true);
  const auto& days = boot["objects"][0]["components"][1]["levelName"];
  for (size_t i = 0; i < days.size(); ++i)
    if (days[i] == kDay) return int(i);
  throw std::runtime_error(kDay + " is not in the day list");
}

struct LookDay {
  eng::Engine engine{eng::Services::Recording()};
  std::unique_ptr<eng::Renderer> renderer;

  LookDay() {
    eng::MemoryLog::SetEcho(false);
    engine.SetScreenSize(540, 960);
    auto& scenes = engine.System<eng::SceneManager>();
    std::vector<eng::ContentError> errors;
    if (!scenes.SetContent(ContentDir(), errors) || !errors.empty())
      throw std::runtime_error("content: " + ContentDir().string());
    engine.System<eng::AudioSystem>().SetContentDir(ContentDir());
    eng::Prefs& prefs = engine.prefs();
    prefs.SetInt("isGameFirstTimeOpen", 1);
    prefs.SetInt("ISPlayIntro_1", 1);
    prefs.SetString("sound", "OFF");
    prefs.SetInt("level", DayIndex());
    scenes.LoadScene("Boot");
    for (int i = 0; i < 60 && scenes.activeSceneName() != kDay; ++i) engine.Tick(kFrame);
    if (scenes.activeSceneName() != kDay) throw std::runtime_error("the boot did not open " + kDay);
    for (int i = 0; i < 16 * 60; ++i) engine.Tick(kFrame);  // the look-around has begun
    renderer = eng::Renderer::CreateHeadless(540, 960);
    renderer->SetContentDir(ContentDir());
  }
};

void BM_LookAroundWorldFrame(benchmark::State& state) {
  LookDay day;
  eng::Camera* cam = eng::Camera::Main(day.engine);
  if (!cam) {
    state.SkipWithError("no camera");
    return;
  }
  eng::DrawList list;
  int frame = 0;
  for (auto _ : state) {
    // Sweep the view across the room and back, as a player looking around: every frame sees
    // the room at a new angle, so sizes change from frame to frame.
    const float yaw = 85.0f * std::sin(float(frame++) * 0.02f);
    cam->transform().SetLocalEulerAngles({0, yaw, 0});
    list.Clear();
    list.width = 540;
    list.height = 960;
    eng::BuildWorldDrawList(day.engine, list);
    day.renderer->Draw(list);
    benchmark::DoNotOptimize(list.commands.size());
  }
  state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_LookAroundWorldFrame)->Unit(benchmark::kMillisecond);

// One view held still, by its yaw in degrees: the frame of a player aiming there.
void BM_LookAroundView(benchmark::State& state) {
  LookDay day;
  eng::Camera* cam = eng::Camera::Main(day.engine);
  if (!cam) return state.SkipWithError("no camera");
  cam->transform().SetLocalEulerAngles({0, float(state.range(0)), 0});
  eng::DrawList list;
  for (auto _ : state) {
    list.Clear();
    list.width = 540;
    list.height = 960;
    eng::BuildWorldDrawList(day.engine, list);
    day.renderer->Draw(list);
  }
  state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_LookAroundView)->DenseRange(-90, 90, 30)->Unit(benchmark::kMillisecond);

// For comparison: the same renderer clearing the frame to the room's colour and drawing nothing.
void BM_ClearedFrame(benchmark::State& state) {
  auto renderer = eng::Renderer::CreateHeadless(540, 960);
  eng::DrawList list;
  list.clear = {0.86f, 0.93f, 0.98f, 1};
  for (auto _ : state) renderer->Draw(list);
}
BENCHMARK(BM_ClearedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
