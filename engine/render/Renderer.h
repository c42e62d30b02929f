#pragma once
// Turns a DrawList into pixels with SDL's 2D renderer: headless (software, into memory) for
// tests and dumps, or into a window.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Window;

namespace eng {

struct CapturedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;                         // rows top to bottom, 4 bytes a pixel
  std::array<std::uint8_t, 4> Pixel(int x, int y) const;  // {0,0,0,0} outside the image
};

class Renderer {
 public:
  // Software renderer drawing into memory; needs no display.
  static std::unique_ptr<Renderer> CreateHeadless(int width, int height,
                                                  std::string* error = nullptr);
  // OpenGL where available, else software. The window must outlive the renderer.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window,
                                                   std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Sprites are read from <dir>/sprites/NAME.png; the default is the game's content folder.
  void SetContentDir(const std::filesystem::path& dir);
  // Where the DejaVu fonts live (default /usr/share/fonts/truetype/dejavu).
  void SetFontDir(const std::filesystem::path& dir);

  int Width() const;  // output size in pixels (the frame's, when one is set)
  int Height() const;
  // Draws the screen's pictures into this part of the output only (pixels, top-left origin),
  // with black bars around it; an empty rect uses the whole output. Captures read the frame.
  void SetFrame(int x, int y, int width, int height);
  bool VsyncActive() const;
  std::string DriverName() const;

  // Clears with list.clear and draws the commands in order. Into the screen, or into the
  // target texture between BeginTarget and EndTarget.
  void Draw(const DrawList& list);
  void Present();

  // The pixels drawn so far into the screen (call before Present: a window's back buffer is
  // undefined after it). False with a reason on failure.
  bool Capture(CapturedImage& out, std::string* error = nullptr);
  bool SavePNG(const std::filesystem::path& path, std::string* error = nullptr);

  // Render targets: a texture that DrawCommand::Kind::RenderTarget draws by handle.
  int CreateTargetTexture(int width, int height, std::string* error = nullptr);  // -1 on failure
  void DestroyTargetTexture(int handle);
  bool BeginTarget(int handle);
  void EndTarget();

  // Native size of a sprite, loading it when needed; nullopt when it is missing.
  std::optional<std::pair<int, int>> SpriteSize(const std::string& name);
  // Sprite names that were drawn but could not be loaded, each once.
  const std::vector<std::string>& MissingSprites() const;
  // Content and font problems, each reported once, naming the file.
  const std::vector<std::string>& Warnings() const;
  // Label textures kept for reuse; entries unused for ~120 frames are dropped.
  std::size_t TextCacheSize() const;
  // Label layouts built so far, and the characters the last one held.
  std::size_t TextLayoutsBuilt() const;
  std::size_t TextLaidOutCharacters() const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
