// The headless runner: fixed steps as fast as the machine allows, scripted input, a dump.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/Commands.h"
#include "app/Dump.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/Presenter.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Transcript.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Autoplay.h"

namespace app {

// Returns 0 when the run completes and 1 on a failure it detects, with the reason on stderr. The
// script is read before the host is built, so a bad input file stops the run before an engine
// exists.
int RunHeadless(const Options& options) {
  std::vector<ScriptEvent> script;
  if (options.inputFile) {
    std::string error;
    auto events = ReadInputScript(*options.inputFile, error);
    if (!events) {
      std::fprintf(stderr, "deskbell: %s\n", error.c_str());
      return 1;
    }
    script = std::move(*events);
  }
  GameHost host(options);
  eng::Engine& engine = host.engine();
  if (options.transcript) {
    host.scenes().AddSceneLoadedListener(
        [](const std::string& name) { eng::NoteForPlayer("scene " + name); });
    engine.System<eng::Transcript>().AddListener([](const eng::Transcript::Line& line) {
      std::printf("[%7.2f] %s\n", line.t, line.text.c_str());
    });
  }
  std::string error;

  // Drawing costs a few ms a frame, so the renderer is made only when a picture is asked for:
  // screenshots, or a screen capture by the game.
  std::unique_ptr<Presenter> presenter;
  // Makes the presenter on the first call and returns the same one afterwards. On failure it
  // returns null with the reason in error, and a later call tries again.
  auto drawer = [&]() -> Presenter* {
    if (!presenter) {
      auto renderer =
          eng::Renderer::CreateHeadless(options.screenWidth, options.screenHeight, &error);
      if (!renderer) return nullptr;
      presenter = std::make_unique<Presenter>(engine, std::move(renderer), options.contentDir);
    }
    return presenter.get();
  };
  engine.System<eng::ScreenCapture>().SetPixelProvider(
      [&](eng::CapturedImage& image, std::string& why) {
        Presenter* p = drawer();
        if (!p) return why = "cannot draw headless: " + error, false;
        p->DrawFrame();
        return p->renderer().Capture(image, &why);
      });
  if (options.screenshotDir) {
    std::error_code ec;
    std::filesystem::create_directories(*options.screenshotDir, ec);
    // Making the presenter here lets the frame loop use it without a null check whenever
    // screenshotDir is set.
    if (!drawer()) {
      std::fprintf(stderr, "deskbell: cannot draw headless: %s\n", error.c_str());
      return 1;
    }
  }
  if (!host.Boot(error)) {
    std::fprintf(stderr, "deskbell: %s\n", error.c_str());
    return 1;
  }
  double nextShot = 0;
  int shots = 0;
  // Screenshots are encoded and written while the game goes on.
  eng::PngWriter shotWriter;
  // Collects the results of background writes and puts the first failure in error. Without wait it
  // looks at what TakeResults hands over; with wait it goes through Finish.
  auto shotsWritten = [&](bool wait = false) {
    for (const auto& r : wait ? shotWriter.Finish() : shotWriter.TakeResults())
      if (!r.written) return error = r.error, false;
    return true;
  };

  ScriptPlayer player(engine, std::move(script));
  std::unique_ptr<eng::AutoPlayer> autoplayer;
  if (options.autoplay) autoplayer = std::make_unique<eng::AutoPlayer>(engine, options.seed);
  const float dt = 1.0f / float(options.fps);
  // Without a limit a run would never end: 60 s of game time unless told otherwise.
  const double seconds = options.seconds.value_or(options.untilScene ? 3600.0 : 60.0);
  // Rounds up to whole frames: 0.01 s at 60 fps is 0.6, so one frame runs. The small subtraction
  // keeps a rounding error just above a whole number from adding a frame, and 0 seconds gives no
  // frames.
  const uint64_t frameLimit = static_cast<uint64_t>(std::ceil(seconds * options.fps - 1e-6));
  for (uint64_t frame = 0; frame < frameLimit; ++frame) {
    // The player gets the time at the end of the coming step, so the first frame counts as dt, not
    // 0.
    player.BeforeFrame(double(frame + 1) * dt);
    if (autoplayer) autoplayer->BeforeFrame();
    engine.Tick(dt);
    player.AfterFrame();
    // nextShot starts at 0, so the first shot follows the first tick. It then advances by the
    // interval, not from the current time, so late frames do not shift the schedule. One frame
    // takes at most one shot.
    if (options.screenshotDir && engine.time().unscaledTime + 1e-6 >= nextShot) {
      presenter->DrawFrame();
      char name[32];
      std::snprintf(name, sizeof name, "shot-%04d.png", shots++);
      eng::CapturedImage image;
      if (!presenter->renderer().Capture(image, &error) || !shotsWritten()) {
        std::fprintf(stderr, "deskbell: %s\n", error.c_str());
        return 1;
      }
      shotWriter.Write(std::move(image), *options.screenshotDir / name);
      nextShot += options.screenshotEvery;
    }
    // Tested after the screenshot, so a shot due in the frame that reaches the scene is still
    // taken.
    if (options.untilScene && host.scenes().activeSceneName() == *options.untilScene) break;
  }
  // A picture that failed to write fails the run here, before the save and the dump.
  if (!shotsWritten(true)) {
    std::fprintf(stderr, "deskbell: %s\n", error.c_str());
    return 1;
  }
  engine.prefs().Save();
  if (options.dumpFile) {
    std::ofstream out(*options.dumpFile);
    if (!out) {
      std::fprintf(stderr, "deskbell: cannot write %s\n", options.dumpFile->string().c_str());
      return 1;
    }
    out << MakeDump(engine, player.missed()).dump(2) << "\n";
  }
  return 0;
}

}  // namespace app
