// A typical HUD frame at 540x960 on the software renderer: background image, panels, icons,
// labels that stay the same from frame to frame, and a radial timer.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

// Writes a w by h PNG, making its folder first. The callback gives each pixel as 0xRRGGBBAA, so
// 0xF0C040FF is red F0, green C0, blue 40 and fully opaque.
void WritePng(const fs::path& file, int w, int h,
              const std::function<std::uint32_t(int, int)>& rgba) {
  fs::create_directories(file.parent_path());
  // RGBA32 means the bytes R, G, B, A in that memory order on either endianness, which is why each
  // value is split by shifts below instead of copied whole.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = rgba(x, y);
      std::uint8_t p[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
      // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond w * 4.
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, p, 4);
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

struct HudScene {
  // The process id keeps two runs at the same time from deleting each other's sprites.
  fs::path content = fs::temp_directory_path() / ("deskbell-bench-" + std::to_string(getpid()));
  std::unique_ptr<eng::Renderer> renderer;
  eng::DrawList list;

  HudScene() {
    // Red grows downwards and green to the right, each from 0 to 254; blue stays at 128 and alpha
    // at 255.
    WritePng(content / "sprites" / "background.png", 540, 960, [](int x, int y) {
      return (static_cast<std::uint32_t>(y * 255 / 960) << 24) | ((x * 255 / 540) << 16) | 0x80FFu;
    });
    WritePng(content / "sprites" / "icon.png", 64, 64, [](int x, int y) {
      int dx = x - 32, dy = y - 32;
      return dx * dx + dy * dy < 900 ? 0xF0C040FFu : 0u;  // a round coin on transparency
    });
    renderer = eng::Renderer::CreateHeadless(540, 960);
    renderer->SetContentDir(content);

    using K = eng::DrawCommand::Kind;
    // The returned reference points into the vector, so it holds only until the next add, which
    // may reallocate. Finish setting up one command before adding another.
    auto add = [&](K kind, eng::ScreenRect r, eng::Color c) -> eng::DrawCommand& {
      eng::DrawCommand cmd;
      cmd.kind = kind;
      cmd.rect = r;
      cmd.color = c;
      list.commands.push_back(cmd);
      return list.commands.back();
    };
    add(K::Sprite, {0, 0, 540, 960}, {1, 1, 1, 1}).sprite = "background";
    // Two columns 260 apart and five rows 150 apart: panel 9 lands at (280, 700). Panels 0, 3, 6
    // and 9 are opaque and the others blend at 0.7; only the last is turned.
    for (int i = 0; i < 10; ++i) {
      auto& panel = add(K::Rect, {20.0f + (i % 2) * 260, 100.0f + (i / 2) * 150, 240, 120},
                        {0.1f, 0.1f, 0.2f, i % 3 == 0 ? 1.0f : 0.7f});
      if (i == 9) panel.rotation = 5;
    }
    for (int i = 0; i < 8; ++i)
      add(K::Sprite, {30.0f + (i % 4) * 130, 850.0f - (i / 4) * 70, 56, 56}, {1, 1, 1, 1}).sprite =
          "icon";
    const char* labels[] = {"Principal Office",
                            "<b>Day 3</b>",
                            "Budget: $12,400",
                            "Morale",
                            "Teachers: 14",
                            "<color=#FFD040>+250</color>",
                            "Students: 320",
                            "Next bell 10:45",
                            "Canteen",
                            "Library",
                            "Gym",
                            "Science Lab",
                            "<i>Quiet hours</i>",
                            "Reputation ★★★☆☆",
                            "Mission 4/12",
                            "Tap to continue",
                            "Inbox (3)",
                            "Settings",
                            "Shop",
                            "Level 7"};
    // The bound must match the number of entries in labels.
    for (int i = 0; i < 20; ++i) {
      auto& label =
          add(K::Text, {20.0f + (i % 2) * 260, 40.0f + (i / 2) * 75, 240, 40}, {1, 1, 1, 1});
      label.text = labels[i];
      label.fontSize = i < 4 ? 30 : 22;
    }
    auto& timer = add(K::Sprite, {440, 20, 80, 80}, {0.3f, 1, 0.4f, 1});
    timer.sprite = "icon";
    timer.fill = eng::FillMethod::Radial360;
    timer.fillAmount = 0.62f;
  }
  ~HudScene() {
    // The members would outlive this body, so the renderer is released by hand before its content
    // folder goes.
    renderer.reset();
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(content, ec);
  }
};

void BM_HudFrame(benchmark::State& state) {
  HudScene scene;
  scene.renderer->Draw(scene.list);  // loads sprites and builds the label textures
  for (auto _ : state) {
    scene.renderer->Draw(scene.list);
    scene.renderer->Present();
  }
  // A frame with sprites missing would not be the workload meant here, so its time is reported as
  // an error.
  if (!scene.renderer->MissingSprites().empty()) state.SkipWithError("sprites missing");
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond);

// The same frame with one label revealing a character a frame (a texture rebuilt each time).
void BM_HudFrameTypewriter(benchmark::State& state) {
  HudScene scene;
  eng::DrawCommand& dialogue = scene.list.commands.emplace_back();
  dialogue.kind = eng::DrawCommand::Kind::Text;
  dialogue.rect = {20, 700, 500, 120};
  dialogue.fontSize = 24;
  dialogue.align = eng::TextAlign::UpperLeft;
  dialogue.text =
      "Good morning, Principal! The <b>science fair</b> starts at ten, and the parents "
      "committee would like a word about the <color=#FF8080>canteen menu</color>.";
  scene.renderer->Draw(scene.list);
  int shown = 0;
  for (auto _ : state) {
    // Runs 1 to 120 and starts over: the 121st frame shows 1 again. The text has 124 characters
    // without its tags, so the count changes what is shown in every frame.
    scene.list.commands.back().visibleCharacters = 1 + shown++ % 120;
    scene.renderer->Draw(scene.list);
  }
}
BENCHMARK(BM_HudFrameTypewriter)->Unit(benchmark::kMillisecond);

}  // namespace
