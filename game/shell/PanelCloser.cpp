#include "game/shell/PanelCloser.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiLayout.h"

namespace game {

namespace {

// Per engine: the open panels, oldest first (the last live one takes the back key), and the
// frame whose back key was used, so one press closes one panel.
struct OpenPanels : eng::EngineSystem {
  explicit OpenPanels(eng::Engine&) {}
  std::vector<eng::Ref<PanelCloser>> open;
  uint64_t backKeyFrame = ~uint64_t{0};

  void Remove(const PanelCloser* panel) {
    std::erase_if(open, [panel](const eng::Ref<PanelCloser>& p) { return !p || p.get() == panel; });
  }
};

}  // namespace

void PanelCloser::OnEnable() {
  auto& panels = engine().System<OpenPanels>();
  panels.Remove(this);
  panels.open.push_back(eng::Ref<PanelCloser>(this));
}

void PanelCloser::OnDisable() {
  engine().System<OpenPanels>().Remove(this);
}

void PanelCloser::Update() {
  auto& panels = engine().System<OpenPanels>();
  const uint64_t frame = engine().time().frameCount;
  if (panels.backKeyFrame == frame || !engine().System<eng::InputSystem>().GetKeyDown("escape"))
    return;
  panels.Remove(nullptr);
  if (panels.open.empty() || panels.open.back().get() != this) return;
  panels.backKeyFrame = frame;
  Close();
}

void PanelCloser::OnPointerClick(const eng::PointerEventData& data) {
  const eng::RectTransform* inner = window.get();
  if (!inner) return;
  // Pressed and released on the backdrop: a click that only missed the window's buttons
  // stays inside the window and closes nothing.
  const eng::UiRect rect = eng::UiLayout::ScreenRect(*inner);
  if (rect.Contains(data.position) || rect.Contains(data.pressPosition)) return;
  Close();
}

void PanelCloser::Close() {
  if (eng::Button* button = closeButton.get()) button->Click();
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::PanelCloser, "PanelCloser") {
  t.base<eng::Behaviour>();
  t.field("closeButton", &game::PanelCloser::closeButton);
  t.field("window", &game::PanelCloser::window);
}
