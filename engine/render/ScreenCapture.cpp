#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <system_error>

namespace eng {

void ScreenCapture::RequestCapture(std::filesystem::path path, Done done) {
  pending_.push_back({std::move(path), std::move(done)});
}

ScreenCapture::~ScreenCapture() {
  // The log may be gone with the engine's services: results are not reported any more.
  writer_.Finish();
}

void ScreenCapture::ReportWrites(std::vector<PngWriter::Result> results) {
  for (const PngWriter::Result& r : results) {
    if (r.written)
      engine_.log().Info("screen captured to " + r.path.string());
    else
      engine_.log().Warn("screen capture to " + r.path.string() + " skipped: " + r.error);
  }
}

void ScreenCapture::Step(FramePhase phase) {
  if (phase == FramePhase::Input && writing_) {
    // The frame's game code may look for the file: it is complete before any of it runs.
    writing_ = false;
    ReportWrites(writer_.Finish());
    return;
  }
  if (phase != FramePhase::EndOfFrame || pending_.empty()) return;
  // A callback may ask for another capture; that one waits for the next frame.
  std::vector<Request> now;
  now.swap(pending_);
  for (Request& r : now) {
    std::string error;
    bool written = false;
    const bool ok = Fulfil(r.path, error, written);
    if (!ok)
      engine_.log().Warn("screen capture to " + r.path.string() + " skipped: " + error);
    else if (written)
      engine_.log().Info("screen captured to " + r.path.string());
    if (r.done) r.done(ok);
  }
}

bool ScreenCapture::Fulfil(const std::filesystem::path& path, std::string& error, bool& written) {
  if (!provider_ && !pixelProvider_) {
    error = "no renderer is attached";
    return false;
  }
  if (path.empty() || !path.has_filename()) {
    error = "no file name";
    return false;
  }
  if (pixelProvider_) {
    CapturedImage image;
    image.rgba = writer_.TakeSpareBuffer();
    if (!pixelProvider_(image, error)) {
      if (error.empty()) error = "the renderer could not capture the screen";
      return false;
    }
    writer_.Write(std::move(image), path);
    writing_ = true;
    return true;
  }
  // Written beside the target and renamed, so a reader never sees half a picture.
  std::filesystem::path partial = path;
  partial += ".partial";
  std::error_code ec;
  if (!provider_(partial, error)) {
    std::filesystem::remove(partial, ec);
    if (error.empty()) error = "the renderer could not capture the screen";
    return false;
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  written = true;
  return true;
}

Asset<SpriteAsset> LoadPictureSprite(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return Asset<SpriteAsset>{};
  };
  if (path.empty()) return fail("no path");
  WaitForPicture(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail(path.string() + " does not exist");
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->name = path.string();
  sprite->path = path;
  sprite->external = true;
  if (auto size = WrittenPictureSize(path)) {  // written by this process: known to decode
    sprite->width = size->first;
    sprite->height = size->second;
    return Asset<SpriteAsset>{sprite->name, std::move(sprite)};
  }
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> image(IMG_Load(path.c_str()));
  if (!image || image->w <= 0 || image->h <= 0)
    return fail("cannot decode " + path.string() + ": " + IMG_GetError());
  sprite->width = image->w;
  sprite->height = image->h;
  return Asset<SpriteAsset>{sprite->name, std::move(sprite)};
}

}  // namespace eng
