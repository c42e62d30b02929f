#pragma once
// Draws each frame of the game (world, then canvas) into a renderer, takes screenshots, and
// shows a short pulse at the screen edge for haptics on machines that cannot vibrate. A frame
// equal to the one on screen is not drawn again, so an idle window costs next to nothing.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace app {

class Presenter {
 public:
  Presenter(eng::Engine& engine, std::unique_ptr<eng::Renderer> renderer,
            const std::filesystem::path& contentDir);
  // Builds the frame that the engine just finished and draws it, unless it is the picture
  // already on screen and `force` is false. True when it drew (then Present shows it).
  bool DrawFrame(bool force = true);
  void Present();
  eng::Renderer& renderer() { return *renderer_; }
  // When set, each haptic impulse without a rumble device flashes the screen edge.
  void SetHapticRumble(std::function<bool()> rumble) { rumble_ = std::move(rumble); }
  // While shown, a dimmed frame with "Tap to resume" covers the game.
  void ShowPauseScreen(bool shown) { pauseScreen_ = shown; }

 private:
  void AddHapticPulse();
  void AddPauseScreen();
  // The screen captures a frame shows, by file, with their time stamps.
  std::map<std::string, std::filesystem::file_time_type> PictureStamps() const;
  eng::Engine& engine_;
  std::unique_ptr<eng::Renderer> renderer_;
  eng::DrawList list_;
  eng::DrawList drawn_;     // the last list drawn, shown by the next Present
  eng::DrawList onScreen_;  // the list presented last
  std::map<std::string, std::filesystem::file_time_type> drawnStamps_, onScreenStamps_;
  bool anyOnScreen_ = false;
  bool fresh_ = false;  // drawn_ holds a frame not presented yet
  std::function<bool()> rumble_;
  int hapticsSeen_ = 0;
  double pulseUntil_ = -1;
  bool pauseScreen_ = false;
};

}  // namespace app
