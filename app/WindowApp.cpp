// Playing in a window: real time, device input, sound, drawing at the display's rate.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "app/GameHost.h"
#include "app/Presenter.h"
#include "engine/audio/MixerAudio.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Audio.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/ScreenCapture.h"

namespace app {

namespace {
constexpr int kPausedWaitMs = 250;
}  // namespace

// Returns 1 when the window, the renderer or the boot fails, and 0 once the loop ends by quitting
// or by the time limit. Missing sound is only logged, and play goes on muted.
int RunWindow(const Options& options) {
  std::string error;
  auto window = eng::Window::Open("Deskbell", options.screenWidth, options.screenHeight, &error);
  if (!window) {
    std::fprintf(stderr,
                 "deskbell: no display to open a window (%s); play headless instead: "
                 "deskbell --headless --seconds 30 --dump run.json\n",
                 error.c_str());
    return 1;
  }
  // The host is built with the size the window really got, which may differ from the requested
  // one, so the engine's screen matches the viewport.
  Options sized = options;
  sized.screenWidth = window->Viewport().w;
  sized.screenHeight = window->Viewport().h;
  GameHost host(sized);
  eng::Engine& engine = host.engine();
  if (auto mixer = eng::MixerAudio::Open(options.contentDir, &error)) {
    for (const std::string& line : mixer->DeviceMessages()) engine.log().Info("sound: " + line);
    if (mixer->Muted()) engine.log().Warn("sound: " + mixer->Status());
    engine.System<eng::AudioSystem>().SetBackend(std::move(mixer));
  } else {
    engine.log().Warn("sound: " + error + "; playing muted");
  }
  auto renderer = eng::Renderer::CreateForWindow(window->Native(), &error);
  if (!renderer) {
    std::fprintf(stderr, "deskbell: cannot draw into the window: %s\n", error.c_str());
    return 1;
  }
  Presenter presenter(engine, std::move(renderer), options.contentDir);
  presenter.SetHapticRumble([&window] { return window->Rumble(); });
  // A capture forces a fresh draw before reading the pixels back, so the image shows the engine's
  // state at that moment and not the last frame drawn.
  engine.System<eng::ScreenCapture>().SetPixelProvider(
      [&presenter](eng::CapturedImage& image, std::string& why) {
        presenter.DrawFrame(true);
        return presenter.renderer().Capture(image, &why);
      });
  if (!host.Boot(error)) {
    std::fprintf(stderr, "deskbell: %s\n", error.c_str());
    return 1;
  }

  eng::WindowLoop loop(engine, *window);
  const eng::ViewportRect first = window->Viewport();
  presenter.renderer().SetFrame(first.x, first.y, first.w, first.h);
  // The clock starts after the boot, so loading time is not counted in the first frame.
  auto last = std::chrono::steady_clock::now();
  double nextShot = 0;
  int shots = 0;
  if (options.screenshotDir) std::filesystem::create_directories(*options.screenshotDir);
  while (!window->QuitRequested()) {
    if (options.seconds && engine.time().unscaledTime >= *options.seconds) break;
    auto now = std::chrono::steady_clock::now();
    // A long stall (a dragged window) counts as one slow frame, not a jump through the day.
    float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    // Set to the real time, not advanced by the clamped step: after a 3 s stall the game moves 0.1
    // s and the other 2.9 s are dropped, not made up later.
    last = now;
    // While paused nothing moves: the loop sleeps in the event queue instead of spinning.
    const eng::WindowLoop::Frame frame = loop.Step(dt, loop.paused() ? kPausedWaitMs : 0);
    if (frame.paused) last = std::chrono::steady_clock::now();  // the pause is not game time
    if (!frame.visible) continue;  // minimised or hidden: nothing to draw
    const eng::ViewportRect view = window->Viewport();
    presenter.renderer().SetFrame(view.x, view.y, view.w, view.h);
    presenter.ShowPauseScreen(frame.paused);
    // Only ticked frames count, so a pause adds no shots. The small tolerance lets a summed time
    // of 0.4999995 meet a mark at 0.5.
    const bool shoot =
        options.screenshotDir && frame.ticked && engine.time().unscaledTime + 1e-6 >= nextShot;
    const bool drew = presenter.DrawFrame(frame.redraw || shoot);
    if (shoot) {
      char name[32];
      std::snprintf(name, sizeof name, "shot-%04d.png", shots++);
      if (!presenter.renderer().SavePNG(*options.screenshotDir / name, &error))
        engine.log().Error(error);
      // Steps from the previous mark, not from the current time, so lateness does not add up. If
      // one frame passes two marks, the second shot comes with the next ticked frame.
      nextShot += options.screenshotEvery;
    }
    if (drew) presenter.Present();
    // Vsync can only have held back a frame that was presented, so an undrawn frame passes false
    // here.
    window->PaceFrame(drew && presenter.renderer().VsyncActive());
  }
  engine.prefs().Save();
  return 0;
}

}  // namespace app
