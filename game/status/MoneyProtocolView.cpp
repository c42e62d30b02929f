#include "game/status/MoneyProtocolView.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/status/ProtocolView.h"

namespace game {

namespace {
constexpr float kSlideTime = 0.5f;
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
  eng::Tween::KillTarget(*label);
  const eng::Ref<eng::RectTransform> moving(label);
  eng::UiTween::AnchorPosY(*label, kMoneyLabelRaisedY, kSlideTime)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([moving] {
        if (eng::RectTransform* up = moving.get())
          eng::Tween::DelayedCall(
              kShownTime,
              [moving] {
                eng::RectTransform* r = moving.get();
                if (!r) return;
                r->gameObject().SetActive(false);
                eng::UiTween::AnchorPosY(*r, kMoneyLabelRestY, kSlideTime)
                    .SetEase(eng::Ease::OutBack);
              },
              *up);
      });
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
