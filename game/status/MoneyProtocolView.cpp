/*
 * Shows a funds label and, for a gain, hands it to the shared RaiseFundsLabel animation, which
 * hides it again after the hold.
 */
#include "game/status/MoneyProtocolView.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/status/ProtocolView.h"

namespace game {

namespace {
constexpr float kShownTime = 1;
}  // namespace

void MoneyProtocolView::Init() {
  eng::RectTransform* label = rect.get();
  if (!label) {
    engine().log().Warn("MoneyProtocolView on " + gameObject().path() + ": no rect to show");
    return;
  }
  label->gameObject().SetActive(true);
  if (proValue < 1) return;
  // Stops what an earlier Init left running on the label, so an older timer cannot hide it in the
  // middle of the new run.
  eng::Tween::KillTarget(*label);
  RaiseFundsLabel(*label, kShownTime);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::MoneyProtocolView, "MoneyProtocolView") {
  using M = game::MoneyProtocolView;
  t.base<eng::Behaviour>();
  t.field("proValue", &M::proValue);
  t.field("rect", &M::rect);
  t.field("moveX", &M::moveX);
  t.field("resetX", &M::resetX);
  t.field("YMove", &M::YMove);
  t.op("Init", &M::Init);
}
