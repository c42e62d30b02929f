/*
 * Swings a needle back and forth and turns its position into the payout shown on a label. Enabling
 * the component starts a sweep, a finished sweep starts the opposite one from its completion
 * callback, and disabling kills the running one. The label is rewritten each frame from the
 * needle's local X, so it follows the tween without being tied to it.
 */
#include "game/status/MetterReward.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

namespace game {

eng::Ref<MetterReward> MetterReward::instance;

namespace {
// The paying zones, in the needle's local units from the centre of its travel.
constexpr float kInnerZone = 75;
constexpr float kMiddleZone = 225;
constexpr float kOuterZone = 300;
constexpr int kInnerPay = 5000;
constexpr int kMiddlePay = 3000;
constexpr int kOuterPay = 2000;
}  // namespace

// The sign of x is dropped, so both sides pay alike: x = -100 gives a = 100, which lies between 75
// and 225 and pays 3000.
int MetterReward::AmountAt(float x) {
  const float a = std::fabs(x);
  // The zone borders themselves (75 and 225) pay nothing; 300 still belongs to the outer zone.
  if (a < kInnerZone) return kInnerPay;
  if (a > kInnerZone && a < kMiddleZone) return kMiddlePay;
  if (a > kMiddleZone && a <= kOuterZone) return kOuterPay;
  return 0;
}

// Must read the same coordinate that SetLocalX writes, since the sweep uses this pair as its
// getter and setter.
float MetterReward::LocalX(const eng::SceneObject& needle) {
  if (const eng::RectTransform* rect = needle.rectTransform()) return rect->anchoredPosition.x;
  return needle.transform().localPosition.x;
}

void MetterReward::SetLocalX(eng::SceneObject& needle, float x) {
  if (eng::RectTransform* rect = needle.rectTransform())
    rect->anchoredPosition.x = x;
  else
    needle.transform().localPosition.x = x;
}

void MetterReward::Awake() {
  instance = this;
  LiveRole<RewardMeter>::Publish(*this);
}

void MetterReward::OnEnable() {
  RotateLeft();
}

void MetterReward::OnDisable() {
  // A hidden meter does not swing; showing it again starts a fresh sweep.
  CancelTweeen();
}

void MetterReward::Update() {
  UpdateTotalPoint();
}

void MetterReward::RotateLeft() {
  // Sweep clears both ids while it runs, so the new id has to be stored after it returns.
  leftId = Sweep(rightSideMaxAngle.x, &MetterReward::RotateRight).id();
}

void MetterReward::RotateRight() {
  rightId = Sweep(leftSideMaxAngle.x, &MetterReward::RotateLeft).id();
}

eng::TweenHandle MetterReward::Sweep(float toX, void (MetterReward::*next)()) {
  eng::SceneObject* needle = Needle.get();
  if (!needle) {
    engine().log().Warn("MetterReward on " + gameObject().path() + ": no Needle to swing");
    return {};
  }
  // One sweep at a time, also when a sweep is started by hand while another runs.
  CancelTweeen();
  // The completion callback holds this Ref and looks the meter up again, so a sweep that ends
  // after the meter is gone starts nothing.
  eng::Ref<MetterReward> self(this);
  // The duration is fixed, so a sweep started midway covers its shorter distance in the same 1.5
  // s.
  return eng::Tween::To(
             *needle, [](eng::SceneObject& o) { return LocalX(o); },
             [](eng::SceneObject& o, float x) { SetLocalX(o, x); }, toX, kSweepSeconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([self, next] {
        if (MetterReward* meter = self.get()) (meter->*next)();
      });
}

void MetterReward::UpdateTotalPoint() {
  eng::SceneObject* needle = Needle.get();
  eng::Text* label = claimText.get();
  if (!needle || !label) return;
  label->text = "$" + std::to_string(AmountAt(LocalX(*needle)));
}

void MetterReward::CancelTweeen() {
  for (eng::TweenId* id : {&leftId, &rightId}) {
    // An id can outlast its tween, so only an active one is killed, but both ids are zeroed either
    // way.
    if (*id && eng::Tween::IsActive(*id)) eng::Tween::Kill(*id);
    *id = 0;
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::MetterReward, "MetterReward") {
  using M = game::MetterReward;
  t.base<eng::Behaviour>();
  t.field("rightSideMaxAngle", &M::rightSideMaxAngle);
  t.field("leftSideMaxAngle", &M::leftSideMaxAngle);
  t.field("Needle", &M::Needle);
  t.field("meterRoot", &M::meterRoot);
  t.field("claimText", &M::claimText);
  t.field("claimButton", &M::claimButton);
  t.op("RotateLeft", &M::RotateLeft);
  t.op("RotateRight", &M::RotateRight);
  t.op("UpdateTotalPoint", &M::UpdateTotalPoint);
  t.op("CancelTweeen", &M::CancelTweeen);
}
