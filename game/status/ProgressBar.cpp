/*
 * Turns a happiness value and a change into the fills of two stacked images. Heal fills the white
 * upper layer to the smaller of the old and new values and the coloured lower layer to the larger,
 * so just the difference shows in colour.
 */
#include "game/status/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

namespace game {

namespace {
constexpr eng::Color kGain{0, 1, 0, 1};
constexpr eng::Color kLoss{1, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
}  // namespace

void ProgressBar::Update() {
  if (happiness > maxHappiness) happiness = maxHappiness;
}

float ProgressBar::Fraction(float points) const {
  // A bar without a full scale shows full for anything above zero rather than dividing by 0.
  if (!(maxHappiness > 0)) return points > 0 ? 1.0f : 0.0f;
  const float f = points / maxHappiness;
  // NaN is tested first because clamping would not bring it into range. With a maximum of 100, 120
  // points give 1 and -20 give 0.
  return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

void ProgressBar::Heal(float healingPoints, float globleHappiness) {
  eng::Image* under = happinessBar.get();
  eng::Image* over = happinessBar1.get();
  const float before = Fraction(globleHappiness);
  const float after = Fraction(globleHappiness + healingPoints);
  const bool gain = healingPoints >= 0;
  if (under) {
    // From 60 of 100, a change of +10 fills this layer to 0.7 and the upper one to 0.6; -10 gives
    // 0.6 and 0.5.
    under->fillAmount = gain ? after : before;
    under->color = gain ? kGain : kLoss;
  }
  if (over) {
    over->fillAmount = gain ? before : after;
    over->color = kWhite;
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::ProgressBar, "ProgressBar") {
  using P = game::ProgressBar;
  t.base<eng::Behaviour>();
  t.field("happinessText", &P::happinessText);
  t.field("happinessBar", &P::happinessBar);
  t.field("happinessBar1", &P::happinessBar1);
  t.field("happiness", &P::happiness);
  t.field("maxHappiness", &P::maxHappiness);
}
