// Pointer hit test over 2,000 UI elements: 40 panels of 50 images each, some turned, on a
// 1080 × 1920 canvas. Goal: at most 20 µs per hit test. Also measured: the per-frame layout
// pass that the hit test reads, and the canvas draw list.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace {

constexpr int kPanels = 40;
constexpr int kPerPanel = 50;  // 2,000 images

struct Scene {
  eng::Engine engine;
  Scene() {
    engine.SetScreenSize(540, 960);
    eng::SceneObject& canvas = engine.CreateObject("Canvas", nullptr, true);
    canvas.AddComponent<eng::Canvas>();
    for (int p = 0; p < kPanels; ++p) {
      eng::SceneObject& panel = engine.CreateObject("Panel", &canvas, true);
      auto& prt = *panel.rectTransform();
      prt.anchoredPosition = {float(p % 8) * 100 - 350, float(p / 8) * 300 - 600};
      prt.sizeDelta = {200, 200};
      if (p % 5 == 0) prt.SetZRotation(15);
      for (int i = 0; i < kPerPanel; ++i) {
        eng::SceneObject& o = engine.CreateObject("Item", &panel, true);
        auto& rt = *o.rectTransform();
        rt.anchoredPosition = {float(i % 10) * 12 - 60, float(i / 10) * 12 - 30};
        rt.sizeDelta = {10, 10};
        o.AddComponent<eng::Image>();
      }
    }
    engine.Tick(1 / 60.f);
  }
};

// The worst case: nothing under the pointer, so every element is tested.
void BM_HitTestMiss(benchmark::State& state) {
  Scene s;
  auto& layout = s.engine.System<eng::UiLayout>();
  layout.Elements();
  for (auto _ : state) benchmark::DoNotOptimize(layout.Raycast({1, 1}));
  state.SetItemsProcessed(state.iterations() * kPanels * kPerPanel);
}
BENCHMARK(BM_HitTestMiss);

// A hit on the bottom-most item: found after testing nearly everything above it.
void BM_HitTestDeepHit(benchmark::State& state) {
  Scene s;
  auto& events = s.engine.System<eng::EventSystem>();
  const eng::SceneObject* first = s.engine.roots()[0]->children()[0]->children()[0].get();
  const eng::Vec2 at = eng::UiLayout::Compute(*first->rectTransform()).screenCenter();
  for (auto _ : state) benchmark::DoNotOptimize(events.RaycastUi(at));
}
BENCHMARK(BM_HitTestDeepHit);

// The layout pass itself (rebuilt after the input phase and after the render phase).
void BM_LayoutPass(benchmark::State& state) {
  Scene s;
  auto& layout = s.engine.System<eng::UiLayout>();
  for (auto _ : state) {
    layout.Invalidate();
    benchmark::DoNotOptimize(layout.Elements().data());
  }
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_CanvasDrawList(benchmark::State& state) {
  Scene s;
  eng::DrawList list;
  for (auto _ : state) {
    list.Clear();
    eng::BuildCanvasDrawList(s.engine, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_CanvasDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
