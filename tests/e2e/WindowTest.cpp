// The window under a virtual X server draws what headless drawing draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

Picture Load(const fs::path& file) {
  Picture p;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s) return p;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  p.w = c->w;
  p.h = c->h;
  p.rgba.resize(size_t(p.w) * p.h * 4);
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.rgba[size_t(y) * p.w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                size_t(p.w) * 4);
  SDL_FreeSurface(c);
  return p;
}

TEST(WindowFrontEnd, ScreenshotMatchesHeadlessPicture) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir =
      fs::temp_directory_path() / ("deskbell-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string content = std::string(DESKBELL_FIXTURES) + "/e2e/picture";
  const std::string bin = DESKBELL_BINARY;
  const std::string common = " --content " + content + " --seconds 0.5 --screenshot-every 10";
  // The system GL driver keeps a little memory after it is unloaded, where no leak report can
  // name it; our own code is leak-checked in the headless runs.
  std::string window =
      "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 "
      "xvfb-run -a -s '-screen 0 1280x1024x24' " +
      bin + common + " --data-dir " + (dir / "w").string() + " --screenshots " +
      (dir / "window").string() + " > " + (dir / "w.log").string() + " 2>&1";
  std::string headless = bin + " --headless" + common + " --data-dir " + (dir / "h").string() +
                         " --screenshots " + (dir / "headless").string();
  fs::create_directories(dir);
  ASSERT_EQ(std::system(window.c_str()), 0) << window;
  ASSERT_EQ(std::system(headless.c_str()), 0) << headless;

  Picture a = Load(dir / "window" / "shot-0000.png");
  Picture b = Load(dir / "headless" / "shot-0000.png");
  ASSERT_EQ(a.w, 540);
  ASSERT_EQ(a.h, 960);
  ASSERT_EQ(a.w, b.w);
  ASSERT_EQ(a.h, b.h);
  // GL and software blending differ slightly; text edges may differ more.
  size_t off = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i)
    if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 8) ++off;
  EXPECT_LT(double(off) / double(a.rgba.size()), 0.01) << off << " channel values differ";
  fs::remove_all(dir);
}

}  // namespace
