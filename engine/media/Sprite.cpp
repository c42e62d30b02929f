#include "engine/media/Sprite.h"

#include <fstream>

namespace eng {

std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != kSignature[i]) return std::nullopt;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
  auto be32 = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
           uint32_t(h[at + 3]);
  };
  const uint32_t w = be32(16), ht = be32(20);
  if (w == 0 || ht == 0 || w > 1u << 20 || ht > 1u << 20) return std::nullopt;
  return std::pair<int, int>(int(w), int(ht));
}

namespace {

std::shared_ptr<const void> LoadSprite(const std::string& name, AssetRequest& request,
                                       std::string& error) {
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->name = name;
  sprite->path = request.contentDir / "sprites" / (name + ".png");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sprite->path, ec)) {
    error = "missing sprite " + name + " (no " + sprite->path.string() + ")";
    return nullptr;
  }
  auto size = ReadPngSize(sprite->path);
  if (!size) {
    error = "sprite " + name + ": " + sprite->path.string() + " is not a PNG picture";
    return nullptr;
  }
  sprite->width = size->first;
  sprite->height = size->second;
  return sprite;
}

}  // namespace

ENG_REGISTER_ASSET_KIND(SpriteAsset, LoadSprite);

}  // namespace eng
