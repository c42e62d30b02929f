#pragma once
// Whole-screen captures written as PNG files, and pictures read back from such files.
//
// Game code asks for a capture; whoever draws the screen (the window or headless front-end)
// installs a provider that writes the pixels of the frame. Requests are fulfilled at the end of
// the frame in which they were made (FramePhase::EndOfFrame), after the frame was drawn and
// after the routines waiting for the end of the frame ran. Without a provider (tests, headless
// runs without a renderer) nothing is written: the request is logged and reported as failed.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Assets.h"

namespace eng {

class ScreenCapture : public EngineSystem {
 public:
  // Called once per finished request: true when the file was written.
  using Done = std::function<void(bool written)>;
  // Writes the whole screen of the current frame (screen width x height) as PNG to `path`,
  // drawing the frame first when it was not drawn yet. False with a reason on failure.
  using Provider = std::function<bool(const std::filesystem::path& path, std::string& error)>;

  explicit ScreenCapture(Engine& engine) : engine_(engine) {}

  void SetProvider(Provider provider) { provider_ = std::move(provider); }
  bool hasProvider() const { return static_cast<bool>(provider_); }

  // Queues a capture to `path` (replacing any earlier file there once it succeeds).
  void RequestCapture(std::filesystem::path path, Done done = {});
  // Requests not fulfilled yet, so a front-end that draws only on demand knows to draw.
  size_t pendingCount() const { return pending_.size(); }

  void Step(FramePhase phase) override;
  void OnSceneUnload() override {}

 private:
  struct Request {
    std::filesystem::path path;
    Done done;
  };
  bool Fulfil(const std::filesystem::path& path, std::string& error);

  Engine& engine_;
  Provider provider_;
  std::vector<Request> pending_;
};

// A sprite made from a picture file outside the content folder (a screen capture): the whole
// picture, pivot at its centre. Empty when the path is empty, the file does not exist or it
// cannot be decoded as an image.
Asset<SpriteAsset> LoadPictureSprite(const std::filesystem::path& path,
                                     std::string* error = nullptr);

}  // namespace eng
