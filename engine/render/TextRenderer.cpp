/*
 * Draws text commands through a cache of ready-made label textures. Draw reduces a command to a
 * key of text, font size, colour, box and reveal count; on a miss Build takes fragment positions
 * from Layout, renders each with SDL_ttf as a white mask and blends the tinted masks into one
 * texture. Layout remembers just the latest layout, apart from the textures, because a typing
 * reveal changes the texture but not the positions. EndFrame belongs after a frame's draws: it
 * advances the frame counter by which Evict judges the age of entries.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

namespace eng {

namespace {
// Bytes of the first `characters` code points.
std::size_t Utf8Prefix(const std::string& text, int characters) {
  std::size_t at = 0;
  for (int i = 0; i < characters && at < text.size(); ++i) at += Utf8SequenceLength(text, at);
  return at;
}

constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 512;
constexpr int kMaxTextureSide = 4096;  // a runaway label costs at most 64 MB once

// Clamps to 0..1 and rounds, so 0.5 becomes 128 and anything above 1 becomes 255.
std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// Rounds to whole pixels before clamping: 0.3 becomes 1 and 9000 becomes 512. An infinite or NaN
// size falls back to 32.
int FontPixels(float size) {
  if (!std::isfinite(size)) return 32;
  return std::clamp(static_cast<int>(std::lround(size)), kMinFontSize, kMaxFontSize);
}

bool OnlySpaces(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Straight-alpha "over" of a coverage mask tinted `color` onto an RGBA32 canvas.
void CompositeMask(SDL_Surface* mask, SDL_Surface* canvas, int atX, int atY, SDL_Color color) {
  SDL_LockSurface(mask);
  SDL_LockSurface(canvas);
  const auto* src = static_cast<const std::uint8_t*>(mask->pixels);
  auto* dst = static_cast<std::uint8_t*>(canvas->pixels);
  for (int y = 0; y < mask->h; ++y) {
    int cy = atY + y;
    // Pixels outside the canvas are dropped, which happens when Build has capped the canvas size.
    if (cy < 0 || cy >= canvas->h) continue;
    const auto* srcRow = reinterpret_cast<const std::uint32_t*>(src + y * mask->pitch);
    std::uint8_t* dstRow = dst + cy * canvas->pitch;
    for (int x = 0; x < mask->w; ++x) {
      int cx = atX + x;
      if (cx < 0 || cx >= canvas->w) continue;
      unsigned coverage = srcRow[x] >> 24;  // ARGB8888
      unsigned sa = coverage * color.a / 255;
      // Skipping empty pixels also keeps outA above zero for the division below.
      if (sa == 0) continue;
      std::uint8_t* p = dstRow + cx * 4;
      unsigned da = p[3];
      // White at sa 128 over opaque black: keep is 255 * 127 / 255 = 127, outA is 255 and each
      // channel becomes 255 * 128 / 255 = 128.
      unsigned keep = da * (255 - sa) / 255;  // destination weight after the source covers it
      unsigned outA = sa + keep;
      const unsigned rgb[3] = {color.r, color.g, color.b};
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>((rgb[c] * sa + p[c] * keep) / outA);
      p[3] = static_cast<std::uint8_t>(outA);
    }
  }
  SDL_UnlockSurface(canvas);
  SDL_UnlockSurface(mask);
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

// Answers the layout's questions with the same Font lookup Build draws with, so measured and drawn
// text agree on face and size.
class TextRenderer::Measure : public TextMeasure {
 public:
  explicit Measure(TextRenderer& owner) : owner_(owner) {}
  float Width(const TextStyle& style, std::string_view text) override {
    TTF_Font* font = owner_.Font(style);
    if (!font || text.empty()) return 0;
    std::string copy(text);  // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  }
  FontMetrics Metrics(const TextStyle& style) override {
    TTF_Font* font = owner_.Font(style);
    // Without a font, lines still get a height from the size (32 gives 25.6, 6.4 and 38.4), while
    // Width reports 0.
    if (!font) {
      float px = static_cast<float>(FontPixels(style.size));
      return {px * 0.8f, px * 0.2f, px * 1.2f};
    }
    // SDL_ttf gives the descent as a negative number; FontMetrics wants it positive.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
  }

 private:
  TextRenderer& owner_;
};

std::size_t TextRenderer::CacheKeyHash::operator()(const CacheKey& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<float>()(k.fontSize));
  mix((std::size_t{k.r} << 16) | (std::size_t{k.g} << 8) | k.b);
  // The alignment stays below 16, so the two flags occupy bits of their own.
  mix(static_cast<std::size_t>(k.align) | (k.richText ? 16u : 0u) | (k.wrap ? 32u : 0u));
  // Without the shift, a square box would cancel to 0 and swapped sides would hash alike.
  mix(std::hash<int>()(k.boxW) ^ (std::hash<int>()(k.boxH) << 1));
  mix(std::hash<int>()(k.visible));
  return h;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::vector<std::string>* warnings)
    : renderer_(renderer), warnings_(warnings), fontDir_("/usr/share/fonts/truetype/dejavu") {
  // When this fails, Font returns null from then on and labels draw nothing; the destructor then
  // skips TTF_Quit.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Warn(std::string("text disabled: SDL_ttf failed to start: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
  cache_.clear();
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

void TextRenderer::SetFontDir(const std::filesystem::path& dir) {
  fontDir_ = dir;
  cache_.clear();
  // The byte count is the sum over the cache's entries and has to be reset along with them.
  cacheBytes_ = 0;
  fonts_.clear();
}

// Adds a line just once, since the same problem can come up in frame after frame. The list belongs
// to the caller and must outlive the renderer.
void TextRenderer::Warn(const std::string& line) {
  if (std::find(warnings_->begin(), warnings_->end(), line) == warnings_->end())
    warnings_->push_back(line);
}

// Fonts are shared by style and whole pixel size: 31.6 and 32.4 both use the 32 pixel font. The
// returned pointer stays owned by fonts_.
TTF_Font* TextRenderer::Font(const TextStyle& style) {
  if (!ttfReady_) return nullptr;
  FontKey key{style.bold, style.italic, FontPixels(style.size)};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();

  // The styled face when it is installed, else the nearest face with SDL_ttf's synthetic style.
  struct Face {
    const char* file;
    bool bold, italic;
  };
  static constexpr Face kFaces[] = {{"DejaVuSans-BoldOblique.ttf", true, true},
                                    {"DejaVuSans-Bold.ttf", true, false},
                                    {"DejaVuSans-Oblique.ttf", false, true},
                                    {"DejaVuSans.ttf", false, false}};
  TTF_Font* font = nullptr;
  for (const Face& face : kFaces) {
    // A face may lack a requested trait but never adds an unrequested one. As the list runs from
    // most to least styled, bold italic with just the Bold file installed picks that one and gets
    // a synthetic slant.
    if ((face.bold && !key.bold) || (face.italic && !key.italic)) continue;
    std::filesystem::path path = fontDir_ / face.file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    font = TTF_OpenFont(path.c_str(), key.size);
    if (!font) {
      Warn("cannot open font " + path.string() + ": " + TTF_GetError());
      continue;
    }
    int synthetic = (key.bold && !face.bold ? TTF_STYLE_BOLD : 0) |
                    (key.italic && !face.italic ? TTF_STYLE_ITALIC : 0);
    TTF_SetFontStyle(font, synthetic);
    break;
  }
  if (!font) Warn("no usable font: " + (fontDir_ / "DejaVuSans.ttf").string() + " is missing");
  // A failed lookup is stored as null too, so the disk is not searched again for that style.
  fonts_[key].reset(font);
  return font;
}

// Holds a single layout, so the returned reference is good until a call with another key replaces
// it.
const TextLayout& TextRenderer::Layout(const CacheKey& key) {
  // Laid out once per change of the text or its box; a typing reveal reuses it every frame.
  CacheKey layoutKey = key;
  // The reveal count doesn't affect positions; leaving it out of the comparison lets each step of
  // a reveal match.
  layoutKey.visible = -1;
  if (layout_.has_value() && layout_->first == layoutKey) return layout_->second;
  // Runs carry opaque colours; the command's alpha is applied when the texture is drawn, so
  // fading a label reuses its texture.
  TextStyle base{{key.r / 255.0f, key.g / 255.0f, key.b / 255.0f, 1}, false, false, key.fontSize};
  // Plain text becomes one run, so anything that looks like a tag is drawn as written.
  std::vector<TextRun> runs =
      key.richText ? ParseRichText(key.text, base) : std::vector<TextRun>{TextRun{key.text, base}};
  Measure measure(*this);
  TextLayout layout = LayoutText(runs, static_cast<float>(key.boxW), static_cast<float>(key.boxH),
                                 key.align, key.wrap, measure);
  ++layoutsBuilt_;
  laidOutCharacters_ = 0;
  for (const TextFragment& f : layout.fragments) laidOutCharacters_ += std::size_t(f.charCount);
  layout_.emplace(std::move(layoutKey), std::move(layout));
  return layout_->second;
}

// Returns an entry without a texture when there is nothing to draw or a step fails. Draw caches
// that as well, so a blank label isn't rebuilt each frame.
TextRenderer::Entry TextRenderer::Build(const CacheKey& key) {
  Entry entry;
  const TextLayout& layout = Layout(key);

  struct Drawn {
    SurfacePtr mask;
    int x, y;
    SDL_Color color;
  };
  std::vector<Drawn> drawn;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const TextFragment& f : layout.fragments) {
    // With 5 visible, a fragment starting at 3 with 4 characters shows 2 of them, and one starting
    // at 8 shows none.
    int count =
        key.visible < 0 ? f.charCount : std::clamp(key.visible - f.firstChar, 0, f.charCount);
    if (count == 0) continue;
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) bytes += Utf8SequenceLength(f.text, bytes);
    std::string text = f.text.substr(0, bytes);
    if (OnlySpaces(text)) continue;
    TTF_Font* font = Font(f.style);
    if (!font) continue;
    // Rendered in white because just the alpha, the glyph coverage, is used; CompositeMask
    // supplies the colour.
    SurfacePtr mask(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!mask) continue;
    // CompositeMask takes coverage from the top byte of each pixel, so another layout has to be
    // converted first.
    if (mask->format->format != SDL_PIXELFORMAT_ARGB8888) {
      mask.reset(SDL_ConvertSurfaceFormat(mask.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      if (!mask) continue;
    }
    Drawn d{std::move(mask), static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y)),
            SDL_Color{ToByte(f.style.color.r), ToByte(f.style.color.g), ToByte(f.style.color.b),
                      ToByte(f.style.color.a)}};
    int x1 = d.x + d.mask->w, y1 = d.y + d.mask->h;
    // The first mask sets the bounds. Starting from zero instead would stretch the texture back to
    // the box corner, 200 empty columns for text at x = 200.
    if (drawn.empty()) {
      minX = d.x, minY = d.y, maxX = x1, maxY = y1;
    } else {
      minX = std::min(minX, d.x), minY = std::min(minY, d.y);
      maxX = std::max(maxX, x1), maxY = std::max(maxY, y1);
    }
    drawn.push_back(std::move(d));
  }
  if (drawn.empty()) return entry;

  // Text beyond the cap is cut off at the right and bottom.
  int width = std::min(maxX - minX, kMaxTextureSide);
  int height = std::min(maxY - minY, kMaxTextureSide);
  SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!canvas) {
    Warn(std::string("cannot allocate a label texture: ") + SDL_GetError());
    return entry;
  }
  SDL_FillRect(canvas.get(), nullptr, 0);
  for (const Drawn& d : drawn)
    CompositeMask(d.mask.get(), canvas.get(), d.x - minX, d.y - minY, d.color);
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
  if (!entry.texture) {
    Warn(std::string("cannot create a label texture: ") + SDL_GetError());
    return entry;
  }
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  // Offset of the texture from the box's top-left corner; negative when the text overflows to the
  // left or top.
  entry.offsetX = minX;
  entry.offsetY = minY;
  entry.width = width;
  entry.height = height;
  return entry;
}

// Estimates an upper bound on drawable characters. Size 32 wrapped at 320 gives 51 per line and
// 129 lines, so 6579. The size is held to at least 1, which keeps the result near 84 million at
// most and within an int.
int TextRenderer::ShowableCharacters(const DrawCommand& command) {
  // A glyph is at least a fifth of the font size wide and a line at least the font size tall;
  // the label's texture is at most kMaxTextureSide on each side.
  const float size = std::isfinite(command.fontSize) ? std::max(command.fontSize, 1.0f) : 32.0f;
  const float lineWidth = command.wrap && command.rect.w > 0
                              ? std::min<float>(command.rect.w, kMaxTextureSide)
                              : float(kMaxTextureSide);
  const double perLine = std::ceil(lineWidth / (size * 0.2f)) + 1;
  const double lines = std::ceil(kMaxTextureSide / size) + 1;
  return int(std::min(perLine * lines, 1e8));
}

void TextRenderer::Draw(const DrawCommand& command) {
  if (command.text.empty() || command.visibleCharacters == 0 || command.color.a <= 0) return;
  // A label never lays out more than it can show: a huge text is cut to what fits.
  const int showable = ShowableCharacters(command);
  const std::string* text = &command.text;
  std::string cut;
  // Bytes are never fewer than characters, so this cheap test catches any text that could be too
  // long without counting it.
  if (command.text.size() > std::size_t(showable)) {
    // Markup needs TruncateVisible, which leaves tags whole and doesn't count them; a plain prefix
    // could end inside one.
    cut = command.richText
              ? TruncateVisible(command.text, showable)
              : std::string(command.text.substr(0, Utf8Prefix(command.text, showable)));
    text = &cut;
  }
  int visible = command.visibleCharacters;
  if (visible > 0) {
    // Counted on the cut text, so a reveal that passes the cut is finished too.
    int total = command.richText ? VisibleLength(*text) : Utf8Length(*text);
    if (visible >= total) visible = -1;  // a finished reveal shares the fully shown texture
  }
  // Alpha, position and rotation are left out, so a label that fades, moves or turns keeps its
  // texture. The box is rounded to whole pixels, so changes below that don't force a rebuild.
  CacheKey key{*text,
               command.richText,
               command.wrap,
               std::isfinite(command.fontSize) ? command.fontSize : 32.0f,
               ToByte(command.color.r),
               ToByte(command.color.g),
               ToByte(command.color.b),
               command.align,
               static_cast<int>(std::lround(command.rect.w)),
               static_cast<int>(std::lround(command.rect.h)),
               visible < 0 ? -1 : visible};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    // Build must run before the key is moved into the cache.
    Entry entry = Build(key);
    // Four bytes per pixel, the same sum Evict subtracts; the two have to stay in step or the
    // budget drifts.
    cacheBytes_ += static_cast<std::size_t>(entry.width) * entry.height * 4;
    it = cache_.emplace(std::move(key), std::move(entry)).first;
  }
  Entry& entry = it->second;
  entry.lastUsed = frame_;
  if (!entry.texture) return;

  // Alpha is state of the shared texture, so it is set before each draw; another command may have
  // left its own value.
  SDL_SetTextureAlphaMod(entry.texture.get(), ToByte(command.color.a));
  SDL_FRect dst{std::round(command.rect.x) + entry.offsetX,
                std::round(command.rect.y) + entry.offsetY, static_cast<float>(entry.width),
                static_cast<float>(entry.height)};
  if (command.rotation == 0) {
    SDL_RenderCopyF(renderer_, entry.texture.get(), nullptr, &dst);
    return;
  }
  // SDL wants the centre relative to dst. A box at 100, 200 wide, with pivot 0.5 turns about 200;
  // if dst starts at 130 the centre is 70.
  SDL_FPoint center{command.rect.x + command.pivot.x * command.rect.w - dst.x,
                    command.rect.y + command.pivot.y * command.rect.h - dst.y};
  SDL_RenderCopyExF(renderer_, entry.texture.get(), nullptr, &dst, command.rotation, &center,
                    SDL_FLIP_NONE);
}

void TextRenderer::EndFrame() {
  ++frame_;
  Evict();
}

void TextRenderer::Evict() {
  auto bytes = [](const Entry& e) { return static_cast<std::size_t>(e.width) * e.height * 4; };
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Age is counted from the last draw, and entries that are too old go even when the cache is
    // within budget.
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      cacheBytes_ -= bytes(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  if (cacheBytes_ <= kCacheBudgetBytes) return;
  // Over budget (a typewriter reveal makes a texture a frame): drop the stalest first, but
  // keep what the last frame drew.
  std::vector<decltype(cache_)::iterator> stale;
  // The counter has already advanced: at frame 10, entries drawn last frame carry 9 and stay,
  // while those with 8 or less may go. One frame's labels can therefore hold the cache over
  // budget.
  for (auto it = cache_.begin(); it != cache_.end(); ++it)
    if (it->second.lastUsed + 1 < frame_) stale.push_back(it);
  std::sort(stale.begin(), stale.end(),
            [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
  // Erasing an entry leaves the other collected iterators valid, so the list can be walked while
  // the cache shrinks.
  for (auto it : stale) {
    if (cacheBytes_ <= kCacheBudgetBytes) break;
    cacheBytes_ -= bytes(it->second);
    cache_.erase(it);
  }
}

}  // namespace eng
