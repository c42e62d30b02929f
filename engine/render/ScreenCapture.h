#pragma once
// Whole-screen captures written as PNG files, and pictures read back from such files.
//
// Game code asks for a capture; whoever draws the screen (the window or headless front-end)
// installs a provider for the pixels of the frame. Requests are fulfilled at the end of the
// frame in which they were made (FramePhase::EndOfFrame), after the frame was drawn and after
// the routines waiting for the end of the frame ran. Without a provider (tests, headless runs
// without a renderer) nothing is written: the request is logged and reported as failed.
//
// With a pixel provider, that frame only takes the pixels: the PNG is encoded and written on a
// writer thread, and the file is in place before the next frame's first phase (the wait is
// usually over by then: a window's frame has its present and vsync in between).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"

namespace eng {

class ScreenCapture : public EngineSystem {
 public:
  // Called once per request at the end of its frame: true when the file was written, or (with a
  // pixel provider) when the pixels were taken and the file is on its way. A file that then
  // cannot be written is logged as a warning, and the earlier file, if any, stays.
  using Done = std::function<void(bool written)>;
  // Writes the whole screen of the current frame (screen width x height) as PNG to `path`,
  // drawing the frame first when it was not drawn yet. False with a reason on failure.
  using Provider = std::function<bool(const std::filesystem::path& path, std::string& error)>;
  // Hands over the pixels of the whole screen of the current frame, drawing it first when it was
  // not drawn yet. False with a reason on failure.
  using PixelProvider = std::function<bool(CapturedImage& image, std::string& error)>;

  explicit ScreenCapture(Engine& engine) : engine_(engine) {}
  // Every file asked for is written before the engine goes.
  ~ScreenCapture() override;

  void SetProvider(Provider provider) {
    provider_ = std::move(provider);
    pixelProvider_ = nullptr;
  }
  void SetPixelProvider(PixelProvider provider) {
    pixelProvider_ = std::move(provider);
    provider_ = nullptr;
  }
  bool hasProvider() const { return provider_ || pixelProvider_; }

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
  // written: the file is complete now (false: it is on the writer thread).
  bool Fulfil(const std::filesystem::path& path, std::string& error, bool& written);
  void ReportWrites(std::vector<PngWriter::Result> results);

  Engine& engine_;
  Provider provider_;
  PixelProvider pixelProvider_;
  std::vector<Request> pending_;
  PngWriter writer_;
  bool writing_ = false;  // files were handed to the writer since the last wait
};

// A sprite made from a picture file outside the content folder (a screen capture): the whole
// picture, pivot at its centre. Empty when the path is empty, the file does not exist or it
// cannot be decoded as an image.
Asset<SpriteAsset> LoadPictureSprite(const std::filesystem::path& path,
                                     std::string* error = nullptr);

}  // namespace eng
