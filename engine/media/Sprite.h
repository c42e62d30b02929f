#pragma once
// Sprites named in scene data as "sprite:NAME": the picture content/sprites/NAME.png. Loading
// checks that the file exists and is a PNG and reads its size; drawing loads the pixels.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/Assets.h"

namespace eng {

struct SpriteAsset {
  static constexpr const char* kAssetPrefix = "sprite";
  std::string name;
  std::filesystem::path path;
  int width = 0, height = 0;  // pixels
  bool external = false;      // a picture file outside the content (path), not a sprite name
};

// Width and height from a PNG file's header; nullopt when it is not a readable PNG.
std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& path);

}  // namespace eng
