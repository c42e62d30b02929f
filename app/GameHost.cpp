#include "app/GameHost.h"

#include "engine/media/Audio.h"
#include "engine/physics/PointerRaycast.h"
#include "engine/ui/EventSystem.h"

namespace app {

GameHost::GameHost(const Options& options) : options_(options) {
  dataDir_ = eng::ResolveDataDir(options.dataDir);
  engine_ = std::make_unique<eng::Engine>(eng::Services::Persistent(dataDir_, options.seed));
  engine_->SetScreenSize(options.screenWidth, options.screenHeight);
  engine_->SetDataDir(dataDir_);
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
    if (errors.size() > 1)
      error += " (and " + std::to_string(errors.size() - 1) + " more; run deskbell check)";
    return false;
  }
  // Without a first scene there is no game to go on with.
  if (!scenes().LoadScene(scenes().content().scenes.front())) {
    error = scenes().lastRefusal();
    return false;
  }
  return true;
}

}  // namespace app
