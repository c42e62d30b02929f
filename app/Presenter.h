#pragma once
// Draws each frame of the game (world, then canvas) into a renderer, takes screenshots, and
// shows a short pulse at the screen edge for haptics on machines that cannot vibrate.
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace app {

class Presenter {
 public:
  Presenter(eng::Engine& engine, std::unique_ptr<eng::Renderer> renderer,
            const std::filesystem::path& contentDir);
  // Builds and draws the frame that the engine just finished.
  void DrawFrame();
  eng::Renderer& renderer() { return *renderer_; }
  // When set, each haptic impulse without a rumble device flashes the screen edge.
  void SetHapticRumble(std::function<bool()> rumble) { rumble_ = std::move(rumble); }

 private:
  void AddHapticPulse();
  eng::Engine& engine_;
  std::unique_ptr<eng::Renderer> renderer_;
  eng::DrawList list_;
  std::function<bool()> rumble_;
  int hapticsSeen_ = 0;
  double pulseUntil_ = -1;
};

}  // namespace app
