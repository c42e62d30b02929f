#include "game/status/LerpProgressBar.h"

#include <algorithm>

#include "engine/tween/Tween.h"

namespace game {

void LerpProgressBar::OnEnable() {
  // The busy flag is left alone: a bar that ended full stays deaf after re-enabling.
  currentAmount_ = 0;
  privousAmount_ = 0;
  if (eng::Image* fill = fillImage.get()) fill->fillAmount = 0;
}

void LerpProgressBar::ChangeProgress() {
  if (!isLerpCompleted) {
    newAmount_ = currentAmount_ + IncrementFillAmount;
    // Busy from the start, so a second call in the same frame cannot start a second step.
    isLerpCompleted = true;
    const eng::Ref<LerpProgressBar> self(this);
    eng::Tween::Value(currentAmount_, newAmount_, lerpSpeed_,
                      [self](float value) {
                        if (LerpProgressBar* bar = self.get()) bar->LerpProgress(value);
                      })
        .SetEase(ease.curve)
        .SetTarget(*this);
  }
  if (currentAmount_ >= 1) currentAmount_ = 0;
}

void LerpProgressBar::LerpProgress(float value) {
  isLerpCompleted = true;
  currentAmount_ = std::clamp(value, 0.0f, std::max(maxAmount, 0.0f));
  if (eng::Image* fill = fillImage.get())
    fill->fillAmount = maxAmount > 0 ? currentAmount_ / maxAmount : 1.0f;
  if (currentAmount_ == newAmount_) {
    isLerpCompleted = false;
    fillTime_ = 0;
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::LerpProgressBar, "LerpProgressBar") {
  using L = game::LerpProgressBar;
  t.base<eng::Behaviour>();
  t.field("IncrementFillAmount", &L::IncrementFillAmount);
  t.field("maxAmount", &L::maxAmount);
  t.field("isLerpCompleted", &L::isLerpCompleted);
  t.field("fillImage", &L::fillImage);
  t.field("ease", &L::ease);
  t.op("ChangeProgress", &L::ChangeProgress);
  t.op("LerpProgress", &L::LerpProgress);
}
