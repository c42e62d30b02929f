#include "game/status/ProtocolView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace status_format {

std::string Signed(long long value, bool gain, const char* unit) {
  const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  return std::string(gain ? "+" : "-") + unit + std::to_string(magnitude);
}

long long RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  value = std::clamp(value, double(LLONG_MIN) / 2, double(LLONG_MAX) / 2);
  const double lower = std::floor(value);
  const double diff = value - lower;
  long long n = static_cast<long long>(lower);
  if (diff > 0.5 || (diff == 0.5 && (n & 1))) ++n;
  return n;
}

std::string WithThousands(long long value) {
  const bool negative = value < 0;
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

int ClampToInt(long long value) {
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace status_format

namespace {
constexpr float kSlideTime = 0.5f;
constexpr float kShownTime = 2;
constexpr float kHideDelay = 0.1f;
}  // namespace

void RaiseFundsLabel(eng::RectTransform& label, float shownSeconds) {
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
    text->text = status_format::Signed(proValue, gain, YMove ? "$" : "");
  // A new change restarts the label, so an older timer cannot hide it early.
  eng::Tween::KillTarget(*label);
  const eng::Ref<eng::RectTransform> moving(label);
  if (YMove) {
    RaiseFundsLabel(*label, kShownTime);
    return;
  }
  const float back = resetX;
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
