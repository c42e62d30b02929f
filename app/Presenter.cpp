/*
 * Builds each frame as a list of draw commands and sends it to the renderer only when needed.
 * DrawFrame fills list_, compares it with the frame on screen and, after drawing, moves it to
 * drawn_; Present then moves drawn_ to onScreen_, the base of the next comparison. A caller that
 * wants frames skipped must therefore call Present after a DrawFrame that returned true.
 */
#include "app/Presenter.h"

#include <algorithm>
#include <system_error>

#include "engine/camera/WorldDraw.h"
#include "engine/ui/CanvasDrawList.h"

namespace app {

namespace {

// A field of DrawList that is not compared here cannot cause a redraw by itself.
bool SameList(const eng::DrawList& a, const eng::DrawList& b) {
  return a.width == b.width && a.height == b.height && a.clear == b.clear &&
         a.commands == b.commands;
}

eng::DrawCommand Rect(eng::ScreenRect r, eng::Color color) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Rect;
  c.rect = r;
  c.color = color;
  return c;
}

}  // namespace

Presenter::Presenter(eng::Engine& engine, std::unique_ptr<eng::Renderer> renderer,
                     const std::filesystem::path& contentDir)
    : engine_(engine), renderer_(std::move(renderer)) {
  renderer_->SetContentDir(contentDir);
}

// Several impulses since the last frame make one pulse. It lasts 0.15 s of unscaled time: an
// impulse seen at 2.0 flashes until 2.15. If the rumble callback returns true, no new flash
// starts.
void Presenter::AddHapticPulse() {
  const int count = engine_.services().haptics->Count();
  const double now = engine_.time().unscaledTime;
  if (count > hapticsSeen_) {
    hapticsSeen_ = count;
    if (!rumble_ || !rumble_()) pulseUntil_ = now + 0.15;
  }
  if (now >= pulseUntil_) return;
  const float w = float(list_.width), h = float(list_.height), edge = 10;
  const eng::Color amber{1.0f, 0.75f, 0.2f, 0.8f};
  for (eng::ScreenRect r : {eng::ScreenRect{0, 0, w, edge}, eng::ScreenRect{0, h - edge, w, edge},
                            eng::ScreenRect{0, 0, edge, h}, eng::ScreenRect{w - edge, 0, edge, h}})
    list_.commands.push_back(Rect(r, amber));
}

// Sized from the frame's height, like the game's own canvas, so it reads the same at any size.
void Presenter::AddPauseScreen() {
  // u is 1 at a height of 1920; at 960 it is 0.5, so a bar is 23 by 75 pixels.
  const float w = float(list_.width), h = float(list_.height), u = h / 1920.0f;
  list_.commands.push_back(Rect({0, 0, w, h}, {0.05f, 0.05f, 0.1f, 0.72f}));
  const eng::Color white{1, 1, 1, 1};
  const float barW = 46 * u, barH = 150 * u, gap = 44 * u, top = h * 0.5f - 230 * u;
  list_.commands.push_back(Rect({w * 0.5f - gap / 2 - barW, top, barW, barH}, white));
  list_.commands.push_back(Rect({w * 0.5f + gap / 2, top, barW, barH}, white));
  eng::DrawCommand text;
  text.kind = eng::DrawCommand::Kind::Text;
  text.text = "Tap to resume";
  text.richText = false;
  text.fontSize = 84 * u;
  text.color = white;
  text.align = eng::TextAlign::MiddleCenter;
  text.rect = {0, h * 0.5f - 20 * u, w, 160 * u};
  list_.commands.push_back(std::move(text));
}

std::map<std::string, std::filesystem::file_time_type> Presenter::PictureStamps() const {
  std::map<std::string, std::filesystem::file_time_type> stamps;
  for (const eng::DrawCommand& c : list_.commands) {
    if (c.pictureFile.empty() || stamps.count(c.pictureFile)) continue;
    std::error_code ec;
    // A file whose time cannot be read gets the library's fixed error value, so it compares equal
    // from frame to frame until the file can be read.
    stamps[c.pictureFile] = std::filesystem::last_write_time(c.pictureFile, ec);
  }
  return stamps;
}

// The order of the steps is the drawing order: the pulse lies over the game and the pause screen
// over both.
bool Presenter::DrawFrame(bool force) {
  list_.Clear();
  list_.width = renderer_->Width();
  list_.height = renderer_->Height();
  eng::BuildWorldDrawList(engine_, list_);
  eng::BuildCanvasDrawList(engine_, list_);
  AddHapticPulse();
  if (pauseScreen_) AddPauseScreen();
  auto stamps = PictureStamps();
  // A capture file rewritten under the same name is a new picture.
  if (!force && anyOnScreen_ && SameList(list_, onScreen_) && stamps == onScreenStamps_)
    return false;
  renderer_->Draw(list_);
  // The swap hands the old list's storage back to list_, which the next call clears.
  std::swap(drawn_, list_);
  drawnStamps_ = std::move(stamps);
  fresh_ = true;
  return true;
}

void Presenter::Present() {
  renderer_->Present();
  // With nothing new drawn, the record of what is on screen must stay as it is.
  if (!fresh_) return;
  std::swap(onScreen_, drawn_);
  onScreenStamps_ = drawnStamps_;
  anyOnScreen_ = true;
  fresh_ = false;
}

}  // namespace app
