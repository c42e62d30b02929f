/*
 * Sets up an engine on a data folder, opens the first scene of the content and applies the start
 * options to the saved values. The constructor settles the data folder first, because the engine's
 * services are built from it. Boot comes next and works in a fixed order: content, first scene,
 * then ApplyStartOptions, which looks for the LevelController that scene should bring. The
 * destructor undoes the setup in reverse.
 */
#include "app/GameHost.h"

#include <stdlib.h>

#include <stdexcept>

#include "engine/media/Audio.h"
#include "engine/physics/PointerRaycast.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/LevelController.h"
#include "game/shell/StartOptions.h"

namespace app {

namespace {
std::filesystem::path MakeScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "deskbell-day-XXXXXX").string();
  // mkdtemp creates the folder and writes its unique name over the six X's, so the pattern has to
  // be a writable string.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch data folder");
  return pattern;
}
}  // namespace

GameHost::GameHost(const Options& options) : options_(options) {
  if (options.startDay && !options.dataDir) scratchDir_ = MakeScratchDir();
  dataDir_ = scratchDir_.empty() ? eng::ResolveDataDir(options.dataDir) : scratchDir_;
  engine_ = std::make_unique<eng::Engine>(eng::Services::Persistent(dataDir_, options.seed));
  engine_->SetScreenSize(options.screenWidth, options.screenHeight);
  engine_->SetDataDir(dataDir_);
  // First in the frame, so a capture written in the background is in place before any other
  // module of the next frame runs.
  engine_->System<eng::ScreenCapture>();
  engine_->System<eng::AudioSystem>().SetContentDir(options.contentDir);
  eng::Engine* engine = engine_.get();
  engine_->System<eng::EventSystem>().SetWorldRaycaster(
      [engine](eng::Vec2 p) { return eng::RaycastPointer(*engine, p); });
}

bool GameHost::Boot(std::string& error) {
  std::vector<eng::ContentError> errors;
  if (!scenes().SetContent(options_.contentDir, errors) || scenes().content().scenes.empty()) {
    error =
        errors.empty() ? "no scenes in " + options_.contentDir.string() : errors.front().ToString();
    // Only the first error is shown in full: three errors give the first one "(and 2 more; ...)".
    if (errors.size() > 1)
      error += " (and " + std::to_string(errors.size() - 1) + " more; run deskbell check)";
    return false;
  }
  // Without a first scene there is no game to go on with.
  if (!scenes().LoadScene(scenes().content().scenes.front())) {
    error = scenes().lastRefusal();
    return false;
  }
  return ApplyStartOptions(error);
}

bool GameHost::ApplyStartOptions(std::string& error) {
  if (!options_.startDay && options_.seeds.empty()) return true;
  game::LevelController* boot = game::LevelController::instance.get();
  if (!boot) {
    error = "--day and --set need the boot object (LevelController) in the first scene, " +
            scenes().content().scenes.front();
    return false;
  }
  if (options_.startDay) {
    if (!boot->StartAsReturningPlayerOn(*options_.startDay, error)) return false;
  } else {
    boot->EnsureFirstRunValues();
  }
  // The --set values come after the day or first-run step, so that step cannot overwrite them.
  for (auto& [key, value] : options_.seeds) game::SeedSavedValue(engine_->prefs(), key, value);
  engine_->prefs().Save();
  return true;
}

GameHost::~GameHost() {
  // The engine goes while its folder still exists; a failed delete is ignored through the error
  // code.
  engine_.reset();
  std::error_code ec;
  if (!scratchDir_.empty()) std::filesystem::remove_all(scratchDir_, ec);
}

}  // namespace app
