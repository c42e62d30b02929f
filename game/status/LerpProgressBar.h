#pragma once
// The step-filled bar of the punishments: each successful player action advances it by one
// step, animated over `lerpSpeed` seconds. The punishments watch the fill of `fillImage`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/hub/StepBar.h"

namespace game {

// An easing curve named in scene data: "OutBack", "Linear", ...
struct EaseCurve {
  eng::Ease curve = eng::Ease::Linear;
};

class LerpProgressBar : public eng::Behaviour, public StepBar {
 public:
  float IncrementFillAmount = 0.1f;  // added by one step
  float maxAmount = 1;               // full at this amount
  // Busy: true while a step is being animated. It clears only when a step lands exactly on its
  // target, so a step clamped at `maxAmount` leaves the bar full and deaf to further steps.
  bool isLerpCompleted = false;
  eng::Ref<eng::Image> fillImage;
  EaseCurve ease;

  void OnEnable() override;
  // Advances the bar by one step unless a step is running (calls are not queued).
  void ChangeProgress() override;
  eng::Image* BarFill() const override { return fillImage.get(); }
  bool Busy() const override { return isLerpCompleted; }
  // Per-update callback of the step tween.
  void LerpProgress(float value);

  float currentAmount() const { return currentAmount_; }
  float newAmount() const { return newAmount_; }
  float lerpSpeed() const { return lerpSpeed_; }

 private:
  float currentAmount_ = 0;
  float privousAmount_ = 0;  // cleared on enable
  float newAmount_ = 0;
  float lerpSpeed_ = 1;  // seconds per step
  float fillTime_ = 0;   // cleared when a step ends
};

}  // namespace game

template <>
struct eng::Codec<game::EaseCurve> {
  static std::string Name() { return "easing curve"; }
  static void Read(const Json& j, game::EaseCurve& v, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Error("expected an easing curve name such as \"OutBack\"");
    const auto parsed = ParseEase(j.get<std::string>());
    if (!parsed)
      return ctx.Error("unknown easing curve \"" + j.get<std::string>() +
                       "\" (Linear, InQuad, OutQuad, InOutQuad, OutBack, ...)");
    v.curve = *parsed;
  }
  static Json Write(const game::EaseCurve& v) { return EaseName(v.curve); }
};
