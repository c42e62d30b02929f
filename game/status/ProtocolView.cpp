/*
 * Animates the floating labels that show a change in a counter. Init picks the direction from the
 * sign of the change, and Animate writes the text and starts one of two chains: a vertical one
 * through RaiseFundsLabel, or a horizontal one. The chains are built from completion callbacks and
 * delayed calls that have the label as their target, so killing the label's tweens also stops the
 * steps still to come.
 */
#include "game/status/ProtocolView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"

namespace game {

namespace {
constexpr float kSlideTime = 0.5f;
constexpr float kShownTime = 2;
constexpr float kHideDelay = 0.1f;
}  // namespace

// With a hold of 2 s the label rises until 0.5 s and is hidden at 2.5 s. Earlier tweens are not
// stopped here, so a caller has to kill those on the label first.
void RaiseFundsLabel(eng::RectTransform& label, float shownSeconds) {
  // The callbacks run later and look the label up through this Ref each time, because it may be
  // gone by then.
  const eng::Ref<eng::RectTransform> moving(&label);
  eng::UiTween::AnchorPosY(label, kMoneyLabelRaisedY, kSlideTime)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([moving, shownSeconds] {
        if (eng::RectTransform* up = moving.get())
          eng::Tween::DelayedCall(
              shownSeconds,
              [moving] {
                eng::RectTransform* r = moving.get();
                if (!r) return;
                // Hidden at once; it drops back to its rest height for the next change.
                r->gameObject().SetActive(false);
                eng::UiTween::AnchorPosY(*r, kMoneyLabelRestY, kSlideTime)
                    .SetEase(eng::Ease::OutBack);
              },
              *up);
      });
}

void ProtocolView::Init() {
  if (proValue > 0)
    AddValue();
  else if (proValue < 0)
    MinusValue();
}

void ProtocolView::AddValue() {
  Animate(true);
}

void ProtocolView::MinusValue() {
  Animate(false);
}

void ProtocolView::Animate(bool gain) {
  eng::RectTransform* label = rect.get();
  if (!label) {
    engine().log().Warn("ProtocolView on " + gameObject().path() + ": no rect to show");
    return;
  }
  label->gameObject().SetActive(true);
  if (eng::Text* text = proValueText.get())
    text->text = school::Signed(proValue, gain, YMove ? "$" : "");
  // A new change restarts the label, so an older timer cannot hide it early.
  eng::Tween::KillTarget(*label);
  const eng::Ref<eng::RectTransform> moving(label);
  if (YMove) {
    // This mode takes its heights from the two shared constants; moveX and resetX play no part in
    // it.
    RaiseFundsLabel(*label, kShownTime);
    return;
  }
  // Copied now, so changing resetX while the label is moving does not affect the run under way.
  const float back = resetX;
  // The whole run: out by 0.5 s, held until 2.5 s, back at resetX by 3 s and hidden at 3.1 s.
  eng::UiTween::AnchorPosX(*label, moveX, kSlideTime)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([moving, back] {
        eng::RectTransform* out = moving.get();
        if (!out) return;
        eng::Tween::DelayedCall(
            kShownTime,
            [moving, back] {
              eng::RectTransform* r = moving.get();
              if (!r) return;
              eng::UiTween::AnchorPosX(*r, back, kSlideTime)
                  .SetEase(eng::Ease::OutBack)
                  .OnComplete([moving] {
                    // Unlike in vertical mode, the label stays visible on its way back and is
                    // hidden 0.1 s after it arrives.
                    if (eng::RectTransform* home = moving.get())
                      eng::Tween::DelayedCall(
                          kHideDelay,
                          [moving] {
                            if (eng::RectTransform* h = moving.get())
                              h->gameObject().SetActive(false);
                          },
                          *home);
                  });
            },
            *out);
      });
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::ProtocolView, "ProtocolView") {
  using P = game::ProtocolView;
  t.base<eng::Behaviour>();
  t.field("proValue", &P::proValue);
  t.field("moneyValue", &P::moneyValue);
  t.field("rect", &P::rect);
  t.field("moveX", &P::moveX);
  t.field("resetX", &P::resetX);
  t.field("YMove", &P::YMove);
  t.field("proValueText", &P::proValueText);
  t.field("protocolEmoji", &P::protocolEmoji);
  t.op("Init", &P::Init);
  t.op("AddValue", &P::AddValue);
  t.op("MinusValue", &P::MinusValue);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  // These handles are members of UIManager, so they are added to its type and not to
  // ProtocolView's.
  t.field("moneyScoreProtocol", &game::UIManager::moneyScoreProtocol);
  t.field("studentCountProtocol", &game::UIManager::studentCountProtocol);
  t.field("studentHappinessProtocol", &game::UIManager::studentHappinessProtocol);
  t.field("teacherCountProtocol", &game::UIManager::teacherCountProtocol);
  t.field("teacherHappinessProtocol", &game::UIManager::teacherHappinessProtocol);
}
