// The frame in which the game captures the screen (the day's report picture), at 540 x 960 on
// the software renderer, in a built-in day 6 s in: the frame's logic, drawing it, and the PNG.
//
//   BM_CaptureFrame/pixels         the pixels are taken; a writer thread encodes and writes
//                                  (what the front-ends do). Goal: at most 5 ms.
//   BM_CaptureFrame/fast_png       encoded and written in the frame with the fast encoder
//   BM_CaptureFrame/image_library  encoded and written in the frame by the image library's
//                                  default PNG writer (how captures were written before)
//   BM_CaptureFrame/none           the same frame drawn without a capture, for reference
// The next frame, which waits for the writer if it is still busy, is not timed.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDay.h"
#include "engine/camera/WorldDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/CanvasDrawList.h"

namespace {

namespace fs = std::filesystem;

enum class Mode { Pixels, FastPng, ImageLibrary, None };

void BM_CaptureFrame(benchmark::State& state, Mode mode) {
  eng::Engine engine{eng::Services::Recording()};
  auto& capture = engine.System<eng::ScreenCapture>();  // first, as in the game
  bench::OpenDay(engine, bench::LevelOf("Day01"), "Day01", 6 * 60);
  std::unique_ptr<eng::Renderer> renderer = eng::Renderer::CreateHeadless(540, 960);
  renderer->SetContentDir(bench::ContentDir());
  eng::DrawList list;
  auto draw = [&] {
    list.Clear();
    eng::BuildWorldDrawList(engine, list);
    eng::BuildCanvasDrawList(engine, list);
    renderer->Draw(list);
  };
  draw();  // loads the sprites and the fonts
  const fs::path dir = fs::temp_directory_path() / ("deskbell-capture-" + std::to_string(getpid()));
  fs::create_directories(dir);
  switch (mode) {
    case Mode::Pixels:
      capture.SetPixelProvider([&](eng::CapturedImage& image, std::string& error) {
        draw();
        return renderer->Capture(image, &error);
      });
      break;
    case Mode::FastPng:
      capture.SetProvider([&](const fs::path& path, std::string& error) {
        draw();
        return renderer->SavePNG(path, &error);
      });
      break;
    case Mode::ImageLibrary:
      capture.SetProvider([&](const fs::path& path, std::string& error) {
        draw();
        eng::CapturedImage image;
        if (!renderer->Capture(image, &error)) return false;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                               image.width * 4, SDL_PIXELFORMAT_RGBA32);
        const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
      });
      break;
    case Mode::None:
      break;
  }
  bool captured = true;
  for (auto _ : state) {
    if (mode != Mode::None)
      capture.RequestCapture(dir / "saveimage.png", [&](bool ok) { captured = captured && ok; });
    engine.Tick(bench::kFrame);
    if (mode == Mode::None) draw();
    state.PauseTiming();
    engine.Tick(bench::kFrame);  // waits for the writer, if needed
    state.ResumeTiming();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!captured) state.SkipWithError("a capture failed");
}

[[maybe_unused]] const bool kRegistered = [] {
  for (auto [name, mode] :
       {std::pair{"pixels", Mode::Pixels}, std::pair{"fast_png", Mode::FastPng},
        std::pair{"image_library", Mode::ImageLibrary}, std::pair{"none", Mode::None}})
    benchmark::RegisterBenchmark((std::string("BM_CaptureFrame/") + name).c_str(), BM_CaptureFrame,
                                 mode)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
