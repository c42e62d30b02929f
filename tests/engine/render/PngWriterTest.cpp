// Capture files: the encoder is lossless, the writer thread replaces files whole, and a screen
// capture's file is in place before the next frame runs.
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ScreenCapture.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

CapturedImage Picture(int w, int h, uint32_t seed) {
  CapturedImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(size_t(w) * h * 4);
  uint32_t x = seed;
  for (auto& b : img.rgba) {
    x = x * 1664525u + 1013904223u;
    b = uint8_t(x >> 24);
  }
  return img;
}

// Decoded as RGBA rows, as the renderer and the game read pictures back.
CapturedImage Decode(const fs::path& file) {
  CapturedImage out;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  out.width = rgba->w;
  out.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

bool Same(const CapturedImage& a, const CapturedImage& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

TEST(PngWriter, EncodesLosslessly) {
  test_support::TempDir dir;
  CapturedImage flat = Picture(540, 96, 1);
  for (size_t i = 0; i < flat.rgba.size(); ++i) flat.rgba[i] = uint8_t(i % 4 == 3 ? 255 : 40);
  struct Case {
    const char* what;
    CapturedImage image;
  } cases[] = {
      {"one pixel", Picture(1, 1, 7)},
      {"odd sizes, any alpha", Picture(37, 5, 3)},
      {"taller than a filter batch", Picture(3, 70, 9)},
      {"a flat screen strip", flat},
  };
  for (const Case& c : cases) {
    const fs::path file = dir.path() / (std::string(c.what) + ".png");
    std::string error;
    ASSERT_TRUE(WritePngFile(c.image, file, &error)) << c.what << ": " << error;
    EXPECT_TRUE(Same(Decode(file), c.image)) << c.what;
    EXPECT_FALSE(fs::exists(file.string() + ".partial")) << c.what;
  }
  std::string error;
  EXPECT_FALSE(WritePngFile(CapturedImage{}, dir.path() / "empty.png", &error));
  EXPECT_FALSE(fs::exists(dir.path() / "empty.png"));
}

TEST(PngWriter, WritesInTheBackgroundAndReplacesFilesWhole) {
  test_support::TempDir dir;
  const fs::path file = dir.path() / "capture.png";
  const fs::path unwritable = dir.path() / "no" / "such" / "folder" / "capture.png";
  const CapturedImage first = Picture(64, 48, 1), second = Picture(32, 16, 2);
  std::vector<PngWriter::Result> results;
  {
    PngWriter writer(1);  // a queue of one: Write waits for room
    writer.Write(first, file);
    writer.Write(second, file);
    writer.Write(first, unwritable);
    WaitForPicture(file);  // both writes to this file are done
    EXPECT_TRUE(Same(Decode(file), second));
    results = writer.Finish();
    EXPECT_TRUE(writer.idle());
  }
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].written && results[1].written);
  EXPECT_FALSE(results[2].written);
  EXPECT_NE(results[2].error.find(unwritable.string()), std::string::npos) << results[2].error;
  EXPECT_FALSE(fs::exists(file.string() + ".partial"));

  // The size of a picture this process wrote is known until the file changes.
  ASSERT_TRUE(WrittenPictureSize(file));
  EXPECT_EQ(*WrittenPictureSize(file), (std::pair<int, int>{32, 16}));
  ASSERT_TRUE(WritePngFile(first, dir.path() / "other.png"));
  fs::rename(dir.path() / "other.png", file);  // another picture under that name
  EXPECT_FALSE(WrittenPictureSize(file));
}

// A screen capture with a pixel provider: the frame that asks only takes the pixels; the file
// is complete when the next frame starts, and so the game's check for it finds it.
TEST(ScreenCaptureTest, PixelsNowFileBeforeTheNextFrame) {
  test_support::TempDir dir;
  Engine engine;
  auto& capture = engine.System<ScreenCapture>();
  const CapturedImage screen = Picture(54, 96, 5);
  bool failProvider = false;
  capture.SetPixelProvider([&](CapturedImage& out, std::string& error) {
    if (failProvider) return error = "no screen", false;
    out = screen;
    return true;
  });
  struct Probe : EngineSystem {
    explicit Probe(Engine&) {}
    fs::path file;
    bool sawFile = false;
    void Step(FramePhase phase) override {
      if (phase == FramePhase::Input && !file.empty()) sawFile = fs::exists(file);
    }
  };
  Probe& probe = engine.System<Probe>();  // runs after the capture module in each phase
  auto lines = [&](const std::string& part) {
    const auto& all = engine.log().Lines();
    return std::count_if(all.begin(), all.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  const fs::path file = dir.path() / "saveimage.png";
  probe.file = file;
  std::vector<bool> done;
  capture.RequestCapture(file, [&](bool ok) { done.push_back(ok); });
  engine.Tick(1 / 60.f);
  EXPECT_EQ(done, std::vector<bool>{true});
  engine.Tick(1 / 60.f);
  EXPECT_TRUE(probe.sawFile);
  EXPECT_TRUE(Same(Decode(file), screen));
  EXPECT_EQ(lines("screen captured to " + file.string()), 1);
  EXPECT_TRUE(LoadPictureSprite(file));
  EXPECT_EQ(LoadPictureSprite(file)->width, 54);

  // A file that cannot be written is reported in the next frame; a failed capture at once.
  const fs::path bad = dir.path() / "missing" / "saveimage.png";
  capture.RequestCapture(bad, [&](bool ok) { done.push_back(ok); });
  engine.Tick(1 / 60.f);
  engine.Tick(1 / 60.f);
  EXPECT_EQ(lines("screen capture to " + bad.string() + " skipped"), 1);
  failProvider = true;
  capture.RequestCapture(file, [&](bool ok) { done.push_back(ok); });
  engine.Tick(1 / 60.f);
  EXPECT_EQ(done, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(lines("skipped: no screen"), 1);
}

}  // namespace
}  // namespace eng
