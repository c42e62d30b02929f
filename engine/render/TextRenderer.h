#pragma once
// Label drawing for Renderer (internal to engine/render): SDL_ttf glyphs composed into one
// texture per label, cached while the label stays unchanged.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

namespace eng {

struct SdlTextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

class TextRenderer {
 public:
  // Frames an unused label texture survives.
  static constexpr std::uint64_t kEvictAfterFrames = 120;
  // Upper bound on cached label pixels; past it the least recently used entries go first.
  static constexpr std::size_t kCacheBudgetBytes = 64u << 20;

  TextRenderer(SDL_Renderer* renderer, std::vector<std::string>* warnings);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void SetFontDir(const std::filesystem::path& dir);
  void Draw(const DrawCommand& command);
  // Once per screen frame: advances the clock that eviction counts with.
  void EndFrame();
  std::size_t CacheSize() const { return cache_.size(); }
  std::size_t LayoutsBuilt() const { return layoutsBuilt_; }
  std::size_t LaidOutCharacters() const { return laidOutCharacters_; }

 private:
  struct FontKey {
    bool bold, italic;
    int size;
    auto operator<=>(const FontKey&) const = default;
  };
  struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  struct CacheKey {
    std::string text;
    bool richText, wrap;
    float fontSize;
    std::uint8_t r, g, b;
    TextAlign align;
    int boxW, boxH;
    int visible;
    bool operator==(const CacheKey&) const = default;
  };
  struct CacheKeyHash {
    std::size_t operator()(const CacheKey& k) const;
  };
  struct Entry {
    TexturePtr texture;  // null when nothing is visible
    int offsetX = 0, offsetY = 0, width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  class Measure;

  TTF_Font* Font(const TextStyle& style);
  Entry Build(const CacheKey& key);
  const TextLayout& Layout(const CacheKey& key);
  static int ShowableCharacters(const DrawCommand& command);
  void Evict();
  void Warn(const std::string& line);

  SDL_Renderer* renderer_;  // owned by Renderer, which owns this object
  std::vector<std::string>* warnings_;
  std::filesystem::path fontDir_;
  std::map<FontKey, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
  std::unordered_map<CacheKey, Entry, CacheKeyHash> cache_;
  // The last layout built (its key's `visible` is -1): a label being typed out asks for it
  // once a frame, each time with one more character.
  std::optional<std::pair<CacheKey, TextLayout>> layout_;
  std::size_t layoutsBuilt_ = 0, laidOutCharacters_ = 0;
  std::size_t cacheBytes_ = 0;
  std::uint64_t frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace eng
