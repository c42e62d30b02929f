/*
 * Resolves sprite names to PNG files and reads their pixel size without decoding the picture.
 * LoadSprite checks the file on disk, asks the process-wide SpriteHeaders cache for a matching
 * entry, and only on a miss calls ReadPngSize and stores the result. Failures are not stored, so a
 * bad or absent file is looked at again on the next load.
 */
#include "engine/media/Sprite.h"

#include <sys/stat.h>

#include <fstream>
#include <mutex>
#include <string>
#include <unordered_map>

namespace eng {

// The first 24 bytes are enough: an 8-byte signature, a 4-byte chunk length, the type IHDR, then
// width and height. A shorter file fails the read.
std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != kSignature[i]) return std::nullopt;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
  // PNG stores numbers with the high byte first, so bytes 0, 0, 1, 0 give 256. Widening before the
  // shift keeps a high top byte from overflowing a signed int.
  auto be32 = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
           uint32_t(h[at + 3]);
  };
  const uint32_t w = be32(16), ht = be32(20);
  // The limit of 1048576 per side also guarantees that both values fit an int.
  if (w == 0 || ht == 0 || w > 1u << 20 || ht > 1u << 20) return std::nullopt;
  return std::pair<int, int>(int(w), int(ht));
}

namespace {

// Sprite headers, read once per process and again when a file's size or time changes: a day
// names dozens of sprites, and reading each header at every load cost an open and a read each.
class SpriteHeaders {
 public:
  static SpriteHeaders& Get() {
    static SpriteHeaders headers;
    return headers;
  }
  // Returns null for an unknown path or a changed file. The shared pointer keeps a returned sprite
  // valid after Put replaces its entry.
  std::shared_ptr<const SpriteAsset> Find(const std::string& path, const struct stat& st) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end() || !Same(it->second, st)) return nullptr;
    return it->second.sprite;
  }
  // Find and Put lock separately, so two threads may both miss and read the same header; the later
  // Put simply replaces the earlier entry.
  void Put(const std::string& path, const struct stat& st,
           std::shared_ptr<const SpriteAsset> sprite) {
    std::lock_guard lock(mutex_);
    entries_[path] = {st.st_size, st.st_mtim, std::move(sprite)};
  }

 private:
  struct Entry {
    off_t size;
    timespec time;
    std::shared_ptr<const SpriteAsset> sprite;
  };
  static bool Same(const Entry& e, const struct stat& st) {
    // Nanoseconds are compared too, so a rewrite within the same second can be noticed even if the
    // size stays the same.
    return e.size == st.st_size && e.time.tv_sec == st.st_mtim.tv_sec &&
           e.time.tv_nsec == st.st_mtim.tv_nsec;
  }
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

std::shared_ptr<const void> LoadSprite(const std::string& name, AssetRequest& request,
                                       std::string& error) {
  const std::filesystem::path path = request.contentDir / "sprites" / (name + ".png");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "missing sprite " + name + " (no " + path.string() + ")";
    return nullptr;
  }
  if (auto known = SpriteHeaders::Get().Find(path.string(), st)) return known;
  auto size = ReadPngSize(path);
  if (!size) {
    error = "sprite " + name + ": " + path.string() + " is not a PNG picture";
    return nullptr;
  }
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->name = name;
  sprite->path = path;
  sprite->width = size->first;
  sprite->height = size->second;
  // The stamp was taken before the header was read. If the file changes in between, the entry
  // carries the old stamp and the next load reads it again.
  SpriteHeaders::Get().Put(path.string(), st, sprite);
  return sprite;
}

}  // namespace

ENG_REGISTER_ASSET_KIND(SpriteAsset, LoadSprite);

}  // namespace eng
