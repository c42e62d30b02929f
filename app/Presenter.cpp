#include "app/Presenter.h"

#include "engine/camera/WorldDraw.h"
#include "engine/ui/CanvasDrawList.h"

namespace app {

Presenter::Presenter(eng::Engine& engine, std::unique_ptr<eng::Renderer> renderer,
                     const std::filesystem::path& contentDir)
    : engine_(engine), renderer_(std::move(renderer)) {
  renderer_->SetContentDir(contentDir);
}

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
  for (eng::ScreenRect r :
       {eng::ScreenRect{0, 0, w, edge}, eng::ScreenRect{0, h - edge, w, edge},
        eng::ScreenRect{0, 0, edge, h}, eng::ScreenRect{w - edge, 0, edge, h}}) {
    eng::DrawCommand c;
    c.kind = eng::DrawCommand::Kind::Rect;
    c.rect = r;
    c.color = amber;
    list_.commands.push_back(c);
  }
}

void Presenter::DrawFrame() {
  list_.Clear();
  list_.width = renderer_->Width();
  list_.height = renderer_->Height();
  eng::BuildWorldDrawList(engine_, list_);
  eng::BuildCanvasDrawList(engine_, list_);
  AddHapticPulse();
  renderer_->Draw(list_);
}

}  // namespace app
