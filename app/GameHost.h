#pragma once
// What both front-ends share: the engine with its services, the content, the first scene.
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace app {

class GameHost {
 public:
  explicit GameHost(const Options& options);
  ~GameHost();
  // Reads the build list and opens its first scene, then applies --day and --set before the
  // boot runs; false with a one-line reason.
  bool Boot(std::string& error);
  eng::Engine& engine() { return *engine_; }
  eng::SceneManager& scenes() { return engine_->System<eng::SceneManager>(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  bool ApplyStartOptions(std::string& error);
  Options options_;
  std::filesystem::path dataDir_;
  // --day without --data-dir plays in a throwaway folder, never in the player's own save.
  std::filesystem::path scratchDir_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace app
