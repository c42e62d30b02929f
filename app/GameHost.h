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
  // Reads the build list and opens its first scene; false with a one-line reason.
  bool Boot(std::string& error);
  eng::Engine& engine() { return *engine_; }
  eng::SceneManager& scenes() { return engine_->System<eng::SceneManager>(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  Options options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace app
