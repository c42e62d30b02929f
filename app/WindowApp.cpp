// Playing in a window: real time, device input, sound, drawing at the display's rate.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "app/GameHost.h"
#include "app/Presenter.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/ApplicationPause.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Audio.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"

namespace app {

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
  Options sized = options;
  sized.screenWidth = window->Width();
  sized.screenHeight = window->Height();
  GameHost host(sized);
  eng::Engine& engine = host.engine();
  if (auto mixer = eng::MixerAudio::Open(options.contentDir, &error)) {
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
  engine.System<eng::ScreenCapture>().SetProvider(
      [&presenter](const std::filesystem::path& path, std::string& why) {
        presenter.DrawFrame();
        return presenter.renderer().SavePNG(path, &why);
      });
  if (!host.Boot(error)) {
    std::fprintf(stderr, "deskbell: %s\n", error.c_str());
    return 1;
  }

  auto& input = engine.System<eng::InputSystem>();
  std::vector<eng::RawInputEvent> events;
  auto last = std::chrono::steady_clock::now();
  double nextShot = 0;
  int shots = 0;
  if (options.screenshotDir) std::filesystem::create_directories(*options.screenshotDir);
  while (!window->QuitRequested()) {
    if (options.seconds && engine.time().unscaledTime >= *options.seconds) break;
    events.clear();
    window->PollEvents(events);
    for (auto& e : events) input.Push(e);
    engine.System<eng::ApplicationPause>().Set(window->Backgrounded());
    if (window->Width() != engine.screen().width || window->Height() != engine.screen().height)
      engine.SetScreenSize(window->Width(), window->Height());
    auto now = std::chrono::steady_clock::now();
    // A long stall (a dragged window) counts as one slow frame, not a jump through the day.
    float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    engine.Tick(dt);
    presenter.DrawFrame();
    if (options.screenshotDir && engine.time().unscaledTime + 1e-6 >= nextShot) {
      char name[32];
      std::snprintf(name, sizeof name, "shot-%04d.png", shots++);
      if (!presenter.renderer().SavePNG(*options.screenshotDir / name, &error))
        engine.log().Error(error);
      nextShot += options.screenshotEvery;
    }
    presenter.renderer().Present();
    window->PaceFrame(presenter.renderer().VsyncActive());
  }
  engine.prefs().Save();
  return 0;
}

}  // namespace app
