/*
 * Draws lists of rects, sprites, text, lines, discs and render targets through SDL, either into a
 * window or into a memory surface, and reads the result back for captures. Draw sets the viewport
 * and clip, skips what a covering opaque command hides, then hands each command to the Impl method
 * for its kind. Impl owns the SDL objects and the texture caches, which fill on first use and are
 * aged once per screen frame. With the software renderer, two shortcuts replace slow library
 * paths: scaled copies of sprites and a direct blend for translucent rects. Frame, active target
 * and clip are shared state that each method must leave as the next expects.
 */
#include "engine/render/Renderer.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <system_error>

#include "engine/render/PngWriter.h"
#include "engine/render/TextRenderer.h"

namespace eng {

namespace {

#ifdef DESKBELL_DEFAULT_CONTENT
constexpr const char* kDefaultContentDir = DESKBELL_DEFAULT_CONTENT;
#else
constexpr const char* kDefaultContentDir = "content";
#endif
// The largest side accepted for a headless screen, a render target or a prescaled sprite copy.
constexpr int kMaxSide = 16384;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDestroy {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 and so 128, and 3.0 gives 255.
std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}
SDL_Color ToSdl(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// A name below sprites/: relative, no "..", so content cannot reach outside its folder.
bool SafeRelativeName(const std::string& name) {
  // A zero byte would end the name early once the path is passed on as a C string, so another file
  // than the one checked could be opened.
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole path parts are compared, so "a..b" passes while "a/../b" does not; subfolders are
  // allowed.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool SurfaceIsOpaque(SDL_Surface* surface) {
  if (SDL_HasColorKey(surface)) return false;
  // Without an alpha channel or palette no pixel can be transparent. Palette entries may carry
  // alpha, so such images go through the scan below.
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette) return true;
  std::unique_ptr<SDL_Surface, SurfaceFree> rgba(
      SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  // Answering "not opaque" when unsure only costs speed, since the sprite is then blended.
  if (!rgba) return false;
  SDL_LockSurface(rgba.get());
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    // Rows are stepped by pitch, which may be larger than width * 4. In RGBA32 the alpha is the
    // fourth byte on either byte order.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(rgba.get());
  return opaque;
}

// A rect snapped to whole pixels edge by edge, so neighbouring rects meet without gaps.
SDL_FRect Snapped(float x, float y, float w, float h) {
  // The far edge is rounded and the size derived from it. A rect at 0.4 of width 10.3 ends at 10.7
  // and so at 11, where a neighbour starting at 10.7 also begins; rounding the width alone would
  // give 10 and leave a gap.
  float x0 = std::round(x), y0 = std::round(y);
  return {x0, y0, std::round(x + w) - x0, std::round(y + h) - y0};
}

// Far outside any screen, or not a number: SDL would turn such values into undefined ints.
bool Sane(float v) {
  return std::isfinite(v) && std::abs(v) < 1e6f;
}

// Decides for Draw and FirstVisible whether a command may reach SDL. The size rule depends on the
// kind: text accepts an empty rect, sprites, rects and targets need a positive one, and lines and
// discs are judged by their points and width.
bool Drawable(const DrawCommand& c) {
  if (!Sane(c.rect.x) || !Sane(c.rect.y) || !Sane(c.rect.w) || !Sane(c.rect.h) ||
      !Sane(c.rotation) || !Sane(c.pivot.x) || !Sane(c.pivot.y))
    return false;
  switch (c.kind) {
    case DrawCommand::Kind::Line:
    case DrawCommand::Kind::Disc:
      return Sane(c.width) && std::all_of(c.points.begin(), c.points.end(),
                                          [](Vec2 p) { return Sane(p.x) && Sane(p.y); });
    case DrawCommand::Kind::Text:
      return c.rect.w >= 0 && c.rect.h >= 0;
    default:
      return c.rect.w > 0 && c.rect.h > 0;
  }
}

SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint center, float degrees) {
  // Returning the point untouched keeps unrotated corners exact.
  if (degrees == 0) return p;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  float dx = p.x - center.x, dy = p.y - center.y;
  return {center.x + dx * c - dy * s, center.y + dx * s + dy * c};  // clockwise with y down
}

}  // namespace

std::array<std::uint8_t, 4> CapturedImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Widened before multiplying, so the offset of a pixel in a large image does not overflow an
  // int.
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// All state behind a Renderer. The sprite and picture maps own the source textures, while scaled
// and sightings refer to them by bare address, so whoever drops a source texture must drop the
// entries keyed by it as well.
struct Renderer::Impl {
  struct Sprite {
    TexturePtr texture;  // null: missing
    int width = 0, height = 0;
    bool opaque = false;
  };

  // Declared in teardown order: everything made by the renderer goes before it.
  std::unique_ptr<SDL_Surface, SurfaceFree> surface;  // headless output
  std::unique_ptr<SDL_Renderer, RendererDestroy> renderer;
  TexturePtr white;
  std::map<std::string, Sprite> sprites;
  struct Picture {
    Sprite sprite;
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
  };
  std::map<std::string, Picture> pictures;  // files outside the content, by path
  std::map<int, TexturePtr> targets;
  // Sprites drawn scaled or tinted, scaled and tinted once: the software renderer blends a
  // plain 1:1 copy several times faster than it scales, tints and blends in one pass. Dropped
  // after ~120 frames unused.
  struct ScaledKey {
    // Identity is the address alone; nothing here keeps the source texture alive.
    SDL_Texture* texture;
    int sx, sy, sw, sh, w, h;
    // The alpha of the tint is left out: it is applied when the copy is drawn, so a fade keeps
    // using one copy.
    Uint8 r, g, b;
    auto operator<=>(const ScaledKey&) const = default;
  };
  struct Scaled {
    TexturePtr texture;
    unsigned lastUsed = 0;
  };
  std::map<ScaledKey, Scaled> scaled;
  std::map<ScaledKey, unsigned> sightings;  // drawn once lately, frame number
  bool prescale = false;                    // the software renderer
  unsigned framesDrawn = 0;
  int nextTarget = 1;
  // -1 stands for the screen; handles count up from 1, so they never collide with it.
  int activeTarget = -1;
  std::vector<std::string> missingSprites;
  std::vector<std::string> warnings;
  std::unique_ptr<TextRenderer> text;
  std::filesystem::path contentDir = kDefaultContentDir;
  bool vsync = false;
  std::string driver;
  SDL_Rect frame{};  // empty: the whole output

  bool HasFrame() const { return frame.w > 0 && frame.h > 0; }

  // Each distinct line is kept once, so a problem met again in every frame does not make the list
  // grow.
  void Warn(const std::string& line) {
    if (std::find(warnings.begin(), warnings.end(), line) == warnings.end())
      warnings.push_back(line);
  }

  bool Init(std::string* error) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0) {
      vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      driver = info.name ? info.name : "";
      prescale = (info.flags & SDL_RENDERER_SOFTWARE) || driver == "software";
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    // One white pixel, stretched and coloured, draws the rotated rects, because the library's rect
    // fill takes no angle.
    white.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (!white) {
      SetError(error, std::string("cannot create a texture: ") + SDL_GetError());
      return false;
    }
    const std::uint32_t pixel = 0xFFFFFFFFu;
    SDL_UpdateTexture(white.get(), nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white.get(), SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
    // The text renderer reports into the same warnings list. Its address stays valid when a
    // Renderer is built, since only the pointer to this Impl is moved.
    text = std::make_unique<TextRenderer>(renderer.get(), &warnings);
    return true;
  }

  Sprite* LoadSprite(const std::string& name) {
    // The entry is made before anything is checked, so a failed load leaves one with a null
    // texture. Later calls stop there, and the disk is searched and the name reported once until
    // SetContentDir clears the map.
    auto [it, inserted] = sprites.try_emplace(name);
    Sprite& sprite = it->second;
    if (!inserted) return sprite.texture ? &sprite : nullptr;
    auto missing = [&](const std::string& why) {
      missingSprites.push_back(name);
      Warn("sprite '" + name + "': " + why);
      return nullptr;
    };
    if (!SafeRelativeName(name)) return missing("not a name inside the sprites folder");
    std::filesystem::path path = contentDir / "sprites" / (name + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return missing(path.string() + " not found");
    std::unique_ptr<SDL_Surface, SurfaceFree> image(IMG_Load(path.c_str()));
    if (!image) return missing("cannot read " + path.string() + ": " + IMG_GetError());
    sprite.texture.reset(SDL_CreateTextureFromSurface(renderer.get(), image.get()));
    if (!sprite.texture) return missing("cannot upload " + path.string() + ": " + SDL_GetError());
    sprite.width = image->w;
    sprite.height = image->h;
    // Measured on the surface while it is still in memory; DrawSprite and FirstVisible both depend
    // on the answer.
    sprite.opaque = SurfaceIsOpaque(image.get());
    return &sprite;
  }

  void DrawRect(const DrawCommand& c) {
    SDL_Color color = ToSdl(c.color);
    if (color.a == 0) return;
    if (c.rotation == 0) {
      SDL_FRect r = Snapped(c.rect.x, c.rect.y, c.rect.w, c.rect.h);
      // A true result means the fill is settled, also when the rect turned out to lie wholly
      // outside the visible area.
      if (color.a != 255 && BlendFillOnScreen(r, color)) return;
      // An opaque fill can overwrite without reading the pixels below. The mode goes back to
      // blending afterwards, as Init left it.
      SDL_SetRenderDrawBlendMode(renderer.get(),
                                 color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer.get(), color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer.get(), &r);
      SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
      return;
    }
    SDL_SetTextureColorMod(white.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(white.get(), color.a);
    SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    // SDL wants the centre relative to the top left corner of dst, so the pivot fraction is
    // multiplied by the size only.
    SDL_FPoint center{c.pivot.x * c.rect.w, c.pivot.y * c.rect.h};
    SDL_RenderCopyExF(renderer.get(), white.get(), nullptr, &dst, c.rotation, &center,
                      SDL_FLIP_NONE);
  }

  // A half-transparent rect on the headless screen, blended here in one pass the compiler
  // can vectorise, with the library's own arithmetic (source premultiplied by alpha, destination
  // times 255 - alpha over 255, all four channels), its rounding of the rect and its clipping
  // to the viewport and clip rect; the library's per-pixel fill costs several times as much
  // (fades and dimmed backdrops cover the whole screen). False where it does not apply.
  bool BlendFillOnScreen(const SDL_FRect& f, SDL_Color color) {
    // Only the headless screen has a surface to write into, and with a render target active the
    // drawing belongs in that texture instead.
    if (!prescale || !surface || SDL_GetRenderTarget(renderer.get()) != nullptr) return false;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer.get(), &scaleX, &scaleY);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer.get(), &logicalW, &logicalH);
    // With a scale or a logical size, rect units would no longer be pixels of the surface.
    if (scaleX != 1 || scaleY != 1 || logicalW || logicalH) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer.get(), &viewport);
    SDL_Rect area = viewport;
    if (SDL_RenderIsClipEnabled(renderer.get())) {
      SDL_Rect clip;
      SDL_RenderGetClipRect(renderer.get(), &clip);
      // The clip rect is given relative to the viewport, while the surface is addressed from its
      // own corner.
      clip.x += viewport.x;
      clip.y += viewport.y;
      // Nothing is visible, so the work counts as done; false would send the caller to the slow
      // fill for nothing.
      if (!SDL_IntersectRect(&viewport, &clip, &area)) return true;
    }
    const SDL_Rect screen{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&area, &screen, &area)) return true;
    const SDL_Rect rect{int(f.x) + viewport.x, int(f.y) + viewport.y, std::max(int(f.w), 1),
                        std::max(int(f.h), 1)};
    SDL_Rect part;
    if (!SDL_IntersectRect(&rect, &area, &part)) return true;
    SDL_RenderFlush(renderer.get());  // what was queued goes first
    // Two channels a lane (red and blue, alpha and green): each product fits in 16 bits, and
    // (x + 1 + (x >> 8)) >> 8 is x / 255 exactly for every such product.
    const Uint32 a = color.a, keep = 255 - a;
    // Example for one channel: source 200 at alpha 128 adds 200 * 128 / 255 = 100. A destination
    // of 100 keeps 100 * 127 = 12700, and (12700 + 1 + 49) >> 8 = 49, so the pixel becomes 149.
    const Uint32 red = color.r * a / 255, green = color.g * a / 255, blue = color.b * a / 255;
    const Uint32 addRB = (red << 16) | blue, addAG = (a << 16) | green;
    constexpr Uint32 kLanes = 0x00FF00FF;
    for (int y = part.y; y < part.y + part.h; ++y) {
      // The pitch is in bytes, so the row is found on a byte pointer before the cast; part.x then
      // counts pixels.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                            std::ptrdiff_t(y) * surface->pitch) +
                  part.x;
      for (int x = 0; x < part.w; ++x) {
        Uint32 rb = (row[x] & kLanes) * keep, ag = ((row[x] >> 8) & kLanes) * keep;
        rb = ((rb + 0x00010001 + ((rb >> 8) & kLanes)) >> 8) & kLanes;
        ag = ((ag + 0x00010001 + ((ag >> 8) & kLanes)) >> 8) & kLanes;
        // No lane spills into its neighbour: the added part is at most a and the kept part at most
        // 255 - a, which makes 255 at most.
        row[x] = ((ag + addAG) << 8) | (rb + addRB);
      }
    }
    return true;
  }

  // A picture file that the game writes while it runs (the screen capture): loaded again
  // whenever its time stamp or size changes.
  Sprite* LoadPicture(const std::string& file) {
    // Has to come before the time stamp is read, or the stamp and size could be those of the file
    // about to be replaced.
    WaitForPicture(file);
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(file, ec);
    if (ec) return nullptr;
    auto size = std::filesystem::file_size(file, ec);
    Picture& p = pictures[file];
    // A load that failed leaves no texture, so it is tried again on the next draw, unlike a
    // missing sprite, which stays missing.
    if (p.sprite.texture && p.stamp == stamp && p.size == size) return &p.sprite;
    p.stamp = stamp;
    p.size = size;
    // The old texture's address may come back for another.
    if (SDL_Texture* old = p.sprite.texture.get()) {
      std::erase_if(scaled, [old](const auto& e) { return e.first.texture == old; });
      std::erase_if(sightings, [old](const auto& e) { return e.first.texture == old; });
    }
    p.sprite = {};
    std::unique_ptr<SDL_Surface, SurfaceFree> image(IMG_Load(file.c_str()));
    if (!image) return nullptr;
    p.sprite.texture.reset(SDL_CreateTextureFromSurface(renderer.get(), image.get()));
    p.sprite.width = image->w;
    p.sprite.height = image->h;
    p.sprite.opaque = SurfaceIsOpaque(image.get());
    return p.sprite.texture ? &p.sprite : nullptr;
  }

  void DrawSprite(const DrawCommand& c) {
    // A picture file takes precedence over the sprite name when a command carries both.
    Sprite* sprite = c.pictureFile.empty() ? LoadSprite(c.sprite) : LoadPicture(c.pictureFile);
    if (!sprite) return;
    SDL_Color tint = ToSdl(c.color);
    // A fill amount that is not a number draws the sprite whole.
    float amount = std::isfinite(c.fillAmount) ? std::clamp(c.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (tint.a == 0 || (c.fill != FillMethod::None && amount <= 0)) return;
    SDL_Texture* texture = sprite->texture.get();
    if (c.fill == FillMethod::Radial360) return DrawRadial(c, *sprite, amount, tint);

    // Colour, alpha and blend mode stay on a texture between draws, and commands share textures,
    // so they are set anew for each one.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(
        texture, sprite->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect src{0, 0, sprite->width, sprite->height};
    SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    if (c.fill == FillMethod::Horizontal && amount < 1) {
      // At least one column is kept so that the source is never empty. A sprite 100 wide in a rect
      // at 0 of width 200, filled to 0.25 from the end, takes columns 75 to 99 and lands at 150
      // with width 50.
      int keep = std::max(1, static_cast<int>(std::lround(src.w * amount)));
      if (c.fillFromEnd) {
        src.x = src.w - keep;
        dst.x += dst.w * (1 - amount);
      }
      src.w = keep;
      dst.w *= amount;
    } else if (c.fill == FillMethod::Vertical && amount < 1) {
      // Vertical fills grow from the bottom, or from the top when filling from the end.
      int keep = std::max(1, static_cast<int>(std::lround(src.h * amount)));
      if (!c.fillFromEnd) {
        src.y = src.h - keep;
        dst.y += dst.h * (1 - amount);
      }
      src.h = keep;
      dst.h *= amount;
    }
    if (c.rotation == 0) {
      // Snapped after the fill has cut dst, because Prescaled accepts whole-pixel sizes only.
      SDL_FRect snapped = Snapped(dst.x, dst.y, dst.w, dst.h);
      if (SDL_Texture* ready = Prescaled(texture, src, snapped, tint)) {
        // The copy already contains the tint, so its colour must stay neutral here; only the alpha
        // is still to be applied.
        SDL_SetTextureColorMod(ready, 255, 255, 255);
        SDL_SetTextureAlphaMod(ready, tint.a);
        SDL_SetTextureBlendMode(
            ready, sprite->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer.get(), ready, nullptr, &snapped);
        return;
      }
      SDL_RenderCopyF(renderer.get(), texture, &src, &snapped);
      return;
    }
    // The pivot belongs to the whole rect but must be given relative to the cut one. With x 0,
    // width 200, pivot 0.5 and dst starting at 150 this is 100 - 150 = -50, so a partly filled
    // sprite turns about the same point as a full one.
    SDL_FPoint center{c.rect.x + c.pivot.x * c.rect.w - dst.x,
                      c.rect.y + c.pivot.y * c.rect.h - dst.y};
    SDL_RenderCopyExF(renderer.get(), texture, &src, &dst, c.rotation, &center, SDL_FLIP_NONE);
  }

  // The sprite's `src` part scaled to the whole-pixel size of `dst` and tinted, made with the
  // renderer's own scaling and tinting (no blending), so that a 1:1 copy of it draws what the
  // scaled, tinted copy would (blends may round differently by a few levels); nullptr where
  // that is no gain or cannot be done.
  SDL_Texture* Prescaled(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                         SDL_Color tint) {
    if (!prescale) return nullptr;
    const int w = int(dst.w), h = int(dst.h);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    // An untinted sprite at its own size is already a plain copy.
    if ((w == src.w && h == src.h && !tinted) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
      return nullptr;
    if (float(w) != dst.w || float(h) != dst.h) return nullptr;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer.get(), &scaleX, &scaleY);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer.get(), &logicalW, &logicalH);
    if (scaleX != 1 || scaleY != 1 || logicalW || logicalH) return nullptr;
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, w, h, tint.r, tint.g, tint.b};
    auto it = scaled.find(key);
    if (it != scaled.end()) {
      it->second.lastUsed = framesDrawn;
      return it->second.texture.get();
    }
    // A size seen for the first time is drawn directly: a sprite whose size is animated (a
    // panel popping in) would pay for a copy it never draws again.
    auto [seen, fresh] = sightings.try_emplace(key, framesDrawn);
    // The copy is made on a second sighting at most two frames after the last. Seen in frame 10
    // and again in 11, the difference is 1 and it is built; seen again only in 13, the difference
    // is 3 and the wait starts over.
    if (fresh || framesDrawn - seen->second > 2) {
      seen->second = framesDrawn;
      return nullptr;
    }
    sightings.erase(seen);
    TexturePtr made(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, w, h));
    if (!made) return nullptr;
    // This happens in the middle of a Draw, so the target, viewport and clip in force are noted
    // here and put back below, whether or not the copy succeeds.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer.get());
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer.get(), &viewport);
    SDL_RenderGetClipRect(renderer.get(), &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer.get());
    bool ok = SDL_SetRenderTarget(renderer.get(), made.get()) == 0;
    if (ok) {
      Uint8 r, g, b, a;
      SDL_BlendMode mode;
      // DrawSprite has already prepared the texture for a direct draw, which it falls back on when
      // this returns nullptr, so those settings are saved and restored.
      SDL_GetTextureColorMod(texture, &r, &g, &b);
      SDL_GetTextureAlphaMod(texture, &a);
      SDL_GetTextureBlendMode(texture, &mode);
      SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
      // With full alpha and no blending, the sprite's own alpha goes into the copy unchanged and
      // is blended once, when the copy is drawn.
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      const SDL_Rect whole{0, 0, w, h};
      ok = SDL_RenderCopy(renderer.get(), texture, &src, &whole) == 0;
      SDL_SetTextureColorMod(texture, r, g, b);
      SDL_SetTextureAlphaMod(texture, a);
      SDL_SetTextureBlendMode(texture, mode);
    }
    SDL_SetRenderTarget(renderer.get(), previous);
    SDL_RenderSetViewport(renderer.get(), &viewport);
    SDL_RenderSetClipRect(renderer.get(), clipped ? &clip : nullptr);
    if (!ok) return nullptr;
    // Stored only after the copy succeeded, so a texture with undefined content never enters the
    // cache.
    Scaled& entry = scaled[key];
    entry.texture = std::move(made);
    entry.lastUsed = framesDrawn;
    return entry.texture.get();
  }

  // Index of the last command that paints every pixel of the view with opaque colour, or 0.
  size_t FirstVisible(const DrawList& list) {
    SDL_Rect view;
    SDL_RenderGetViewport(renderer.get(), &view);
    // Searches from the end, so the first match is the topmost cover and everything before it is
    // hidden. A result of 0 may mean command 0 covers or none does; Draw clears in both cases,
    // which is then at worst unneeded.
    for (size_t i = list.commands.size(); i-- > 0;) {
      const DrawCommand& c = list.commands[i];
      if (c.rotation != 0 || c.clipped || !Drawable(c)) continue;
      if (c.kind == DrawCommand::Kind::Rect) {
        if (ToSdl(c.color).a != 255) continue;
      } else if (c.kind == DrawCommand::Kind::Sprite) {
        // The sprite must be opaque itself, drawn whole and at full alpha; otherwise something
        // beneath could show through.
        if (!c.pictureFile.empty() || c.fill != FillMethod::None || ToSdl(c.color).a != 255)
          continue;
        Sprite* sprite = LoadSprite(c.sprite);
        if (!sprite || !sprite->opaque) continue;
      } else {
        continue;
      }
      // Uses the same rounding as the drawing, so the test is about the pixels that will really be
      // painted.
      const SDL_FRect f = Snapped(c.rect.x, c.rect.y, c.rect.w, c.rect.h);
      if (f.x <= 0 && f.y <= 0 && f.x + f.w >= float(view.w) && f.y + f.h >= float(view.h))
        return i;
    }
    return 0;
  }

  void EndFrame() {
    ++framesDrawn;
    if (framesDrawn % 60 != 0) return;
    // Runs on every 60th frame, so an unused copy goes 121 to 180 frames after its last use.
    std::erase_if(scaled, [&](const auto& e) { return framesDrawn - e.second.lastUsed > 120; });
    // A sighting older than two frames could no longer lead to a copy, so it is only taking up
    // room.
    std::erase_if(sightings, [&](const auto& e) { return framesDrawn - e.second > 2; });
  }

  // A pie of the sprite, clockwise from twelve o'clock (anticlockwise when filling from the
  // end), as a triangle fan around the centre. Angles map onto the rect as onto a square.
  void DrawRadial(const DrawCommand& c, Sprite& sprite, float amount, SDL_Color tint) {
    float sweep = amount * 360.0f;
    float mirror = c.fillFromEnd ? -1.0f : 1.0f;
    SDL_FPoint pivot{c.rect.x + c.pivot.x * c.rect.w, c.rect.y + c.pivot.y * c.rect.h};
    std::vector<SDL_Vertex> vertices;
    auto add = [&](float u, float v) {
      // Only the position is rotated; u and v stay, so the picture turns along with the pie.
      SDL_FPoint p = Rotate({c.rect.x + u * c.rect.w, c.rect.y + v * c.rect.h}, pivot, c.rotation);
      vertices.push_back({p, tint, {u, v}});
    };
    auto addAngle = [&](float degrees) {
      // Zero degrees points up and 90 to the right, as y grows downwards; the mirror flips left
      // and right for anticlockwise filling.
      float dx = mirror * std::sin(degrees * kDegToRad), dy = -std::cos(degrees * kDegToRad);
      // Stretches the direction until it meets the edge of the unit square. At 45 degrees both
      // parts are about 0.707, so t is 0.707 and the point is the corner (1, 0).
      float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
      add(0.5f + dx * t, 0.5f + dy * t);
    };
    add(0.5f, 0.5f);
    addAngle(0);
    // The corners passed by the sweep become vertices of their own, or the fan would cut across
    // them. An amount of 0.25 sweeps 90 degrees and gives the centre, 0, 45 and 90: two triangles.
    for (float corner = 45; corner < sweep; corner += 90) addAngle(corner);
    addAngle(sweep);
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
      indices.insert(indices.end(), {0, i, i + 1});
    SDL_Texture* texture = sprite.texture.get();
    SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertices carry the tint
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer.get(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }

  // A polyline of even width with mitred joins (capped at four half-widths).
  void DrawLine(const DrawCommand& c) {
    SDL_Color color = ToSdl(c.color);
    if (color.a == 0 || !(c.width > 0)) return;
    std::vector<Vec2> points;
    // Points that nearly coincide are dropped, because normal() divides by the length of each
    // segment.
    for (const Vec2& p : c.points)
      if (points.empty() || (p - points.back()).length() > 1e-4f) points.push_back(p);
    if (points.size() < 2) return;
    float half = c.width / 2;
    auto normal = [&](std::size_t i) {  // of segment i -> i+1
      Vec2 d = points[i + 1] - points[i];
      float len = d.length();
      return Vec2{-d.y / len, d.x / len};
    };
    std::vector<SDL_Vertex> vertices;
    for (std::size_t i = 0; i < points.size(); ++i) {
      Vec2 offset;
      if (i == 0) {
        offset = normal(0) * half;
      } else if (i + 1 == points.size()) {
        offset = normal(i - 1) * half;
      } else {
        Vec2 n1 = normal(i - 1), n2 = normal(i);
        Vec2 miter = n1 + n2;
        float ml = miter.length();
        // Opposite normals cancel out and leave no direction to normalise.
        if (ml < 1e-4f) {
          offset = n1 * half;  // the line doubles back
        } else {
          miter = miter * (1 / ml);
          float cosHalf = miter.x * n1.x + miter.y * n1.y;
          // The offset grows by 1 / cosHalf so that the edges stay half a width from the line. At
          // a right angle cosHalf is 0.707 and a half width of 2 becomes 2.83; below a cosine of
          // 0.25, at sharp turns, the cap of 8 applies.
          offset = miter * std::min(half / std::max(cosHalf, 1e-4f), half * 4);
        }
      }
      Vec2 l = points[i] + offset, r = points[i] - offset;
      vertices.push_back({{l.x, l.y}, color, {0, 0}});
      vertices.push_back({{r.x, r.y}, color, {0, 0}});
    }
    std::vector<int> indices;
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
      int l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
      // Two triangles per segment, sharing the diagonal from r0 to l1. The vertices at a join
      // serve both segments, so there is no seam.
      indices.insert(indices.end(), {l0, r0, l1, r0, r1, l1});
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }

  // Centre points[0] and radius `width`; without points, the circle inscribed in the rect.
  void DrawDisc(const DrawCommand& c) {
    SDL_Color color = ToSdl(c.color);
    Vec2 center =
        c.points.empty() ? Vec2{c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2} : c.points[0];
    float radius = c.points.empty() ? std::min(c.rect.w, c.rect.h) / 2 : c.width;
    if (color.a == 0 || !(radius > 0) || !std::isfinite(radius)) return;
    // More segments for larger circles, within limits: radius 4 gives 12, radius 100 gives 75 and
    // radius 200 gives 128.
    int segments = std::clamp(static_cast<int>(std::ceil(radius * 0.75f)), 12, 128);
    std::vector<SDL_Vertex> vertices;
    vertices.push_back({{center.x, center.y}, color, {0, 0}});
    for (int i = 0; i < segments; ++i) {
      float a = 2 * std::numbers::pi_v<float> * i / segments;
      vertices.push_back(
          {{center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, color, {0, 0}});
    }
    std::vector<int> indices;
    // Vertex 0 is the centre and the rim starts at 1; the modulo ties the last rim vertex back to
    // the first, so with 12 segments i = 12 is joined to 1.
    for (int i = 1; i <= segments; ++i) indices.insert(indices.end(), {0, i, i % segments + 1});
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }

  void DrawTarget(const DrawCommand& c) {
    auto it = targets.find(c.renderTarget);
    // An unknown or destroyed handle draws nothing.
    if (it == targets.end() || c.renderTarget == activeTarget) return;  // cannot draw into itself
    SDL_Color tint = ToSdl(c.color);
    SDL_Texture* texture = it->second.get();
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    if (c.rotation == 0) {
      SDL_FRect snapped = Snapped(dst.x, dst.y, dst.w, dst.h);
      SDL_RenderCopyF(renderer.get(), texture, nullptr, &snapped);
      return;
    }
    SDL_FPoint center{c.pivot.x * c.rect.w, c.pivot.y * c.rect.h};
    SDL_RenderCopyExF(renderer.get(), texture, nullptr, &dst, c.rotation, &center, SDL_FLIP_NONE);
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    SetError(error, "headless screen size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is out of range");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->surface.reset(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!impl->surface) {
    SetError(error, std::string("cannot allocate the headless screen: ") + SDL_GetError());
    return nullptr;
  }
  // The renderer draws straight into the surface's pixels, so Impl holds both, and
  // BlendFillOnScreen can write to the same memory.
  impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
  if (!impl->renderer) {
    SetError(error, std::string("cannot create the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  if (!impl->Init(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, std::string* error) {
  if (!window) {
    SetError(error, "no window to draw into");
    return nullptr;
  }
  int openglIndex = -1;
  // Looks up the index of the OpenGL driver; if there is none, -1 remains and SDL chooses by
  // itself.
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == "opengl")
      openglIndex = i;
  }
  auto impl = std::make_unique<Impl>();
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  // Tried from best to last resort: OpenGL with vsync, any accelerated driver with vsync, one
  // without, then software. Init reads back what was really obtained, so vsync and prescale do not
  // depend on which attempt worked.
  for (auto [index, flags] :
       {std::pair{openglIndex, accelerated | SDL_RENDERER_PRESENTVSYNC},
        std::pair{-1, accelerated | SDL_RENDERER_PRESENTVSYNC}, std::pair{-1, accelerated},
        std::pair{-1, Uint32{SDL_RENDERER_SOFTWARE}}}) {
    impl->renderer.reset(SDL_CreateRenderer(window, index, flags));
    if (impl->renderer) break;
  }
  if (!impl->renderer) {
    SetError(error, std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  if (!impl->Init(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::SetContentDir(const std::filesystem::path& dir) {
  impl_->contentDir = dir;
  // The copies are keyed by the addresses of the sprite textures freed below, so they have to go
  // with them; a new texture at an old address would otherwise be drawn with a stale copy.
  impl_->scaled.clear();
  impl_->sightings.clear();
  impl_->sprites.clear();
  impl_->missingSprites.clear();
}

void Renderer::SetFontDir(const std::filesystem::path& dir) {
  impl_->text->SetFontDir(dir);
}

int Renderer::Width() const {
  if (impl_->HasFrame()) return impl_->frame.w;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
  return w;
}

int Renderer::Height() const {
  if (impl_->HasFrame()) return impl_->frame.h;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
  return h;
}

void Renderer::SetFrame(int x, int y, int width, int height) {
  // A size of zero or less removes the frame, and drawing uses the whole output again.
  impl_->frame = width > 0 && height > 0 ? SDL_Rect{x, y, width, height} : SDL_Rect{};
}

bool Renderer::VsyncActive() const {
  return impl_->vsync;
}
std::string Renderer::DriverName() const {
  return impl_->driver;
}

void Renderer::Draw(const DrawList& list) {
  SDL_Renderer* r = impl_->renderer.get();
  SDL_Color clear = ToSdl(list.clear);
  // The frame applies to the screen only; a render target is drawn in full.
  const bool framed = impl_->activeTarget < 0 && impl_->HasFrame();
  if (framed) {  // bars: the clear covers the whole output, whatever the viewport
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderSetViewport(r, &impl_->frame);
    SDL_Rect inside{0, 0, impl_->frame.w, impl_->frame.h};
    SDL_RenderSetClipRect(r, &inside);
  } else if (impl_->activeTarget < 0) {
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
  }
  // What an opaque command covering the whole view hides is not drawn (the clear included).
  const size_t first = impl_->FirstVisible(list);
  if (first == 0) {
    if (framed) {
      // A clear would paint the bars too, so the frame is filled as a rect. Blending is off so
      // that the clear colour replaces what is there even if it is translucent.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
      SDL_RenderFillRect(r, nullptr);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    } else {
      SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
      SDL_RenderClear(r);
    }
  }
  // The clip every command starts from; a clipped command narrows it while it draws.
  const std::optional<SDL_Rect> base =
      framed ? std::optional<SDL_Rect>(SDL_Rect{0, 0, impl_->frame.w, impl_->frame.h})
             : std::nullopt;
  // Mirrors the clip that SDL has, so runs of commands with the same clip cause no further calls;
  // every change inside the loop must go through setClip to keep the two in step.
  std::optional<SDL_Rect> current = base;
  auto setClip = [&](const std::optional<SDL_Rect>& clip) {
    const bool same = clip.has_value() == current.has_value() &&
                      (!clip || (clip->x == current->x && clip->y == current->y &&
                                 clip->w == current->w && clip->h == current->h));
    if (same) return;
    SDL_RenderSetClipRect(r, clip ? &*clip : nullptr);
    current = clip;
  };
  for (size_t i = first; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (!Drawable(c)) continue;
    if (c.clipped) {
      if (!Sane(c.clip.x) || !Sane(c.clip.y) || !Sane(c.clip.w) || !Sane(c.clip.h)) continue;
      // The edges are rounded as in Snapped, so a clip and a rect with the same bounds end on the
      // same pixel.
      const int x0 = int(std::lround(c.clip.x)), y0 = int(std::lround(c.clip.y));
      SDL_Rect clip{x0, y0, int(std::lround(c.clip.x + c.clip.w)) - x0,
                    int(std::lround(c.clip.y + c.clip.h)) - y0};
      if (base) {
        SDL_Rect inside{};
        // A command's clip replaces the frame's, so it is cut to the frame first; one wholly
        // outside leaves nothing to draw.
        if (!SDL_IntersectRect(&clip, &*base, &inside)) continue;
        clip = inside;
      }
      if (clip.w <= 0 || clip.h <= 0) continue;  // an empty clip rectangle would clip nothing
      setClip(clip);
    } else {
      setClip(base);
    }
    switch (c.kind) {
      case DrawCommand::Kind::Rect:
        impl_->DrawRect(c);
        break;
      case DrawCommand::Kind::Sprite:
        impl_->DrawSprite(c);
        break;
      case DrawCommand::Kind::Text:
        impl_->text->Draw(c);
        break;
      case DrawCommand::Kind::Line:
        impl_->DrawLine(c);
        break;
      case DrawCommand::Kind::Disc:
        impl_->DrawDisc(c);
        break;
      case DrawCommand::Kind::RenderTarget:
        impl_->DrawTarget(c);
        break;
    }
  }
  // The last command may have narrowed the clip, and later drawing expects the base one.
  setClip(base);
  // Lists drawn into render targets do not count as frames, so the caches age at the pace of the
  // screen, however many targets are filled.
  if (impl_->activeTarget < 0) {
    impl_->text->EndFrame();
    impl_->EndFrame();
  }
}

void Renderer::Present() {
  SDL_RenderPresent(impl_->renderer.get());
}

bool Renderer::Capture(CapturedImage& out, std::string* error) {
  if (impl_->activeTarget >= 0) {
    SetError(error, "cannot capture the screen while drawing into a render target");
    return false;
  }
  SDL_Renderer* r = impl_->renderer.get();
  // Commands still queued must reach the pixels before they are read.
  SDL_RenderFlush(r);
  int w = 0, h = 0;
  // Pixels are read relative to the viewport: the frame, or the whole output.
  SDL_RenderSetViewport(r, impl_->HasFrame() ? &impl_->frame : nullptr);
  if (impl_->HasFrame()) {
    w = impl_->frame.w;
    h = impl_->frame.h;
  } else if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
    SetError(error, std::string("cannot read the screen size: ") + SDL_GetError());
    return false;
  }
  out.width = w;
  out.height = h;
  // Every byte is read back below: storage handed in (a spare capture buffer) is not cleared.
  out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  // The software renderer draws ARGB8888, which in memory is B, G, R, A here: read it as it is
  // (a plain copy) and swap red and blue, several times faster than the library's conversion.
  const bool native = impl_->prescale && SDL_BYTEORDER == SDL_LIL_ENDIAN;
  const Uint32 format = native ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
  if (SDL_RenderReadPixels(r, nullptr, format, out.rgba.data(), w * 4) != 0) {
    SetError(error, std::string("cannot read the screen pixels: ") + SDL_GetError());
    // A failed read may have filled part of the buffer, so the caller gets an empty image and not
    // a mixed one.
    out = {};
    return false;
  }
  if (native) {
    // B G R A becomes R G B A: four pixels at a time as one vector of words, then the rest.
    using Words = std::uint32_t __attribute__((vector_size(16)));
    auto swap = [](auto v) {
      // Green and alpha stay in place while red and blue trade places: 0xAARRGGBB becomes
      // 0xAABBGGRR. The lambda is generic, so the same expression serves a vector of four words
      // and a single word.
      return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    };
    std::uint8_t* p = out.rgba.data();
    const std::size_t n = out.rgba.size();
    std::size_t i = 0;
    for (; i + sizeof(Words) <= n; i += sizeof(Words)) {
      Words v;
      // Copying in and out avoids any demand on the alignment of the byte buffer.
      std::memcpy(&v, p + i, sizeof v);
      v = swap(v);
      std::memcpy(p + i, &v, sizeof v);
    }
    for (; i + 4 <= n; i += 4) {
      std::uint32_t v;
      std::memcpy(&v, p + i, 4);
      v = swap(v);
      std::memcpy(p + i, &v, 4);
    }
  }
  return true;
}

// Captures, encodes and writes on the calling thread, and returns once the file is in place or has
// failed.
bool Renderer::SavePNG(const std::filesystem::path& path, std::string* error) {
  CapturedImage image;
  if (!Capture(image, error)) return false;
  return WritePngFile(image, path, error);
}

int Renderer::CreateTargetTexture(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    SetError(error, "render target size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is out of range");
    return -1;
  }
  TexturePtr texture(SDL_CreateTexture(impl_->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height));
  if (!texture) {
    SetError(error, std::string("cannot create a render target: ") + SDL_GetError());
    return -1;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // Handles are not reused, so one kept after DestroyTargetTexture finds nothing and does not
  // reach a newer target.
  int handle = impl_->nextTarget++;
  impl_->targets[handle] = std::move(texture);
  return handle;
}

void Renderer::DestroyTargetTexture(int handle) {
  // Drawing goes back to the screen before the texture is freed, so activeTarget never names a
  // target that is gone.
  if (handle == impl_->activeTarget) EndTarget();
  impl_->targets.erase(handle);
}

// On failure activeTarget keeps its value, so a caller should draw the target's list only after
// true.
bool Renderer::BeginTarget(int handle) {
  auto it = impl_->targets.find(handle);
  if (it == impl_->targets.end()) return false;
  if (SDL_SetRenderTarget(impl_->renderer.get(), it->second.get()) != 0) return false;
  impl_->activeTarget = handle;
  return true;
}

void Renderer::EndTarget() {
  SDL_SetRenderTarget(impl_->renderer.get(), nullptr);
  impl_->activeTarget = -1;
  // Puts the frame's viewport and clip back in force for what is drawn on the screen next.
  if (impl_->HasFrame()) {
    SDL_Rect inside{0, 0, impl_->frame.w, impl_->frame.h};
    SDL_RenderSetViewport(impl_->renderer.get(), &impl_->frame);
    SDL_RenderSetClipRect(impl_->renderer.get(), &inside);
  }
}

std::optional<std::pair<int, int>> Renderer::SpriteSize(const std::string& name) {
  // Loads the sprite if needed, so asking for a size also fills the cache, and a missing file is
  // recorded just as when drawing.
  Impl::Sprite* sprite = impl_->LoadSprite(name);
  if (!sprite) return std::nullopt;
  return std::pair{sprite->width, sprite->height};
}

const std::vector<std::string>& Renderer::MissingSprites() const {
  return impl_->missingSprites;
}
const std::vector<std::string>& Renderer::Warnings() const {
  // A reference to the live list, which can grow with later draws; SetContentDir empties the
  // missing names but leaves these lines.
  return impl_->warnings;
}
std::size_t Renderer::TextCacheSize() const {
  return impl_->text->CacheSize();
}

std::size_t Renderer::TextLayoutsBuilt() const {
  return impl_->text->LayoutsBuilt();
}

std::size_t Renderer::TextLaidOutCharacters() const {
  return impl_->text->LaidOutCharacters();
}

}  // namespace eng
