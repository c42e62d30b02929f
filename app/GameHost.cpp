#include "app/GameHost.h"

namespace app {

GameHost::GameHost(const Options& options) : options_(options) {
  dataDir_ = eng::ResolveDataDir(options.dataDir);
  engine_ = std::make_unique<eng::Engine>(eng::Services::Persistent(dataDir_, options.seed));
  engine_->SetScreenSize(options.screenWidth, options.screenHeight);
  engine_->SetDataDir(dataDir_);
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
  scenes().LoadScene(scenes().content().scenes.front());
  return true;
}

}  // namespace app
