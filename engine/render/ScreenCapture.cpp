#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <system_error>

namespace eng {

void ScreenCapture::RequestCapture(std::filesystem::path path, Done done) {
  pending_.push_back({std::move(path), std::move(done)});
}

void ScreenCapture::Step(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame || pending_.empty()) return;
  // A callback may ask for another capture; that one waits for the next frame.
  std::vector<Request> now;
  now.swap(pending_);
  for (Request& r : now) {
    std::string error;
    const bool written = Fulfil(r.path, error);
    if (written)
      engine_.log().Info("screen captured to " + r.path.string());
    else
      engine_.log().Warn("screen capture to " + r.path.string() + " skipped: " + error);
    if (r.done) r.done(written);
  }
}

bool ScreenCapture::Fulfil(const std::filesystem::path& path, std::string& error) {
  if (!provider_) {
    error = "no renderer is attached";
    return false;
  }
  if (path.empty() || !path.has_filename()) {
    error = "no file name";
    return false;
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
  return true;
}

Asset<SpriteAsset> LoadPictureSprite(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return Asset<SpriteAsset>{};
  };
  if (path.empty()) return fail("no path");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail(path.string() + " does not exist");
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> image(IMG_Load(path.c_str()));
  if (!image || image->w <= 0 || image->h <= 0)
    return fail("cannot decode " + path.string() + ": " + IMG_GetError());
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->name = path.string();
  sprite->path = path;
  sprite->external = true;
  sprite->width = image->w;
  sprite->height = image->h;
  return Asset<SpriteAsset>{sprite->name, std::move(sprite)};
}

}  // namespace eng
