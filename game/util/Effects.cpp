/*
 * Runs short visual effects that carry on over later frames, through tweens or coroutines, after
 * the starting call has returned. The EffectsUtil functions act on objects passed in by the
 * caller, FadeScreen feeds tween values into its image's alpha, and TweenQueue advances only when
 * a step's completion calls Next(). Tween callbacks and the shake routine hold an eng::Ref and
 * test it on resuming, because the object can be destroyed between frames. The registrations at
 * the end give components, fields and ops their reflected names.
 */
#include "game/util/Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiTweens.h"

namespace game {

void EffectsUtil::ButtonClickEffect(eng::Transform& target, Done onAnimationDone, float duretion) {
  // Killed first so that a second click does not leave two tweens writing the same scale; the
  // reset to 1 then discards whatever scale the old tween had reached.
  eng::Tween::KillTarget(target);
  target.localScale = {1, 1, 1};
  target.localScale = target.localScale * 1.1f;
  eng::TweenHandle h =
      eng::Tween::Scale(target, eng::Vec3{1, 1, 1}, duretion).SetEase(eng::Ease::InOutBack);
  if (onAnimationDone) h.OnComplete(std::move(onAnimationDone));
}

void EffectsUtil::ButtonClickEffect(eng::Transform& target, float scale, Done onAnimationDone,
                                    float duretion) {
  // Read before the jump because it is also the tween's end value: with s = 2 and scale = 1.1 the
  // object jumps to 2.2 and eases back to 2.
  const eng::Vec3 s = target.localScale;
  target.localScale = s * scale;
  eng::TweenHandle h = eng::Tween::Scale(target, s, duretion).SetEase(eng::Ease::InOutBack);
  if (onAnimationDone) h.OnComplete(std::move(onAnimationDone));
}

void EffectsUtil::ButtonClickShakeEffect(eng::Transform& target, Done onAnimationDone, float) {
  target.localScale = {1, 1, 1};
  target.localScale = target.localScale * 1.1f;
  if (onAnimationDone) onAnimationDone();
}

eng::TweenId EffectsUtil::ButtonShineEffect(float startPosX, float endPosX,
                                            eng::RectTransform& imageEffect, float effectTime,
                                            Done onAnimationDone) {
  imageEffect.anchoredPosition.x = startPosX;
  eng::TweenHandle h = eng::UiTween::AnchorPosX(imageEffect, endPosX, effectTime).SetLoops(-1);
  if (onAnimationDone) h.OnComplete(std::move(onAnimationDone));
  return h.id();
}

eng::TweenId EffectsUtil::TextShineEffect(float startPosX, float endPosX,
                                          eng::RectTransform& imageEffect, float effectTime,
                                          Done onAnimationDone) {
  imageEffect.anchoredPosition.x = startPosX;
  // The second leg starts from a callback that runs after this function has returned, so it holds
  // a Ref and gives up if the element is gone by then.
  eng::Ref<eng::RectTransform> ref(&imageEffect);
  return eng::UiTween::AnchorPosX(imageEffect, 0, effectTime)
      .OnComplete([ref, endPosX, effectTime, onAnimationDone] {
        eng::RectTransform* rect = ref.get();
        if (!rect) return;
        // Continues from x = 0, where the first leg ended. The caller's callback is attached here
        // so that it follows both legs: an effectTime of 0.5 gives 0.5 + 0.8 + 0.5 = 1.8 s.
        eng::TweenHandle out = eng::UiTween::AnchorPosX(*rect, endPosX, effectTime).SetDelay(0.8f);
        if (onAnimationDone) out.OnComplete(onAnimationDone);
      })
      .id();
}

eng::Routine EffectsUtil::ShakeOjectEffect(eng::Ref<eng::Transform> t, float delay, float time,
                                           Done onComplete) {
  co_await eng::WaitForSecondsRealtime(delay);
  eng::Transform* target = t.get();
  if (!target) co_return;
  // Taken after the delay, so a rotation applied during the wait is the one restored at the end.
  const eng::Quat start = target->localRotation;
  float elapsed = 0;
  // Converts seconds to progress from 0 to 1: a time of 0.5 gives rate 2. Zero or negative time
  // gets a huge rate instead of a division by zero, so the loop ends once game time advances.
  const float rate = time > 0 ? 1 / time : 1e9f;
  constexpr float kDegrees = 180.0f / 3.14159265358979f;
  while (elapsed < 1) {
    if (!(target = t.get())) co_return;
    // The cosine peaks at about 28.6 degrees and is cut to 15, so the rock starts at full tilt and
    // lingers at each extreme. The result replaces the whole local rotation; it is not added to
    // `start`.
    const float angle = std::clamp(std::cos(elapsed * 20) * kDegrees * 0.5f, -15.0f, 15.0f);
    target->localRotation = eng::Quat::FromEuler({0, 0, angle});
    co_await eng::NextFrame();
    elapsed += eng::Time::deltaTime() * rate;
  }
  co_await eng::NextFrame();
  if (!(target = t.get())) co_return;
  target->localRotation = start;
  if (onComplete) onComplete();
}

void EffectsUtil::SplashEffect(eng::Image&, Done onAnimationDone) {
  if (onAnimationDone) onAnimationDone();
}

void FadeScreen::UpdateImage(float x) {
  // The clamp is what lets the fades overshoot their range. The alpha stored in `color` is
  // ignored, and a missing image makes this a no-op.
  if (eng::Image* i = image.get()) i->color = {color.r, color.g, color.b, std::clamp(x, 0.f, 1.f)};
}

void FadeScreen::DisplayFade(float time, std::function<void()> action) {
  eng::Ref<FadeScreen> self(this);
  // Overshooting holds the final state briefly before `action`: with a time of 1.1 the image is
  // opaque at 1 s and stays so for the last 0.1 s.
  eng::TweenHandle h = eng::Tween::Value(0.0f, 1.1f, time, [self](float x) {
                         if (FadeScreen* f = self.get()) f->UpdateImage(x);
                       }).SetTarget(*this);
  if (action) h.OnComplete(std::move(action));
}

void FadeScreen::HideFade(float time, std::function<void()> action) {
  eng::Ref<FadeScreen> self(this);
  eng::TweenHandle h = eng::Tween::Value(1.0f, -0.1f, time, [self](float x) {
                         if (FadeScreen* f = self.get()) f->UpdateImage(x);
                       }).SetTarget(*this);
  if (action) h.OnComplete(std::move(action));
}

// Needs 0 <= current < sequence.size(); Play and Next check this before calling. An empty step
// starts nothing and does not advance the queue.
void TweenQueue::Start() {
  // A copy: the step may clear or extend the queue.
  std::function<void()> step = sequence[size_t(current)];
  if (step) step();
}

void TweenQueue::Play() {
  current = 0;
  if (!sequence.empty()) Start();
}

// Before the first Play `current` is -1, so Next starts step 0. With three steps and current = 2
// it wraps through Play when repeating, otherwise does nothing.
void TweenQueue::Next() {
  if (current + 1 < int(sequence.size())) {
    ++current;
    Start();
  } else if (isRepeat) {
    Play();
  }
}

void ParticleAutoDestroy::OnEnable() {
  particles = eng::Ref<eng::ParticleEffect>(GetComponentOnSelf());
  if (!particles) return;
  // Stopped by name before starting, so that enabling the object again does not leave two polling
  // loops.
  StopCoroutine("Check");
  StartCoroutine(Check(), "Check");
}

eng::ParticleEffect* ParticleAutoDestroy::GetComponentOnSelf() const {
  return gameObject().GetComponent<eng::ParticleEffect>();
}

eng::Routine ParticleAutoDestroy::Check() {
  // Gives the effect a moment to begin; testing at once could find it not yet playing and destroy
  // the object.
  co_await eng::WaitForSeconds(0.1f);
  for (;;) {
    eng::ParticleEffect* p = particles.get();
    if (!p || !p->isPlaying() || !p->IsAlive(true)) {
      engine().Destroy(gameObject());
      co_return;
    }
    co_await eng::WaitForSeconds(0.1f);
  }
}

void DestroyParticleOnAnimationComplete::Start() {
  StartCoroutine(Play(), "Play");
}

void DestroyParticleOnAnimationComplete::SetColor(eng::Color color) {
  if (auto* r = gameObject().GetComponent<eng::SpriteRenderer>()) r->color = color;
}

// The loop keeps its place in `sprites` across the waits, so the list must not change while it
// plays. Ten sprites take 0.5 s; an empty list goes straight to the destroy step.
eng::Routine DestroyParticleOnAnimationComplete::Play() {
  for (const auto& sprite : sprites) {
    if (auto* r = gameObject().GetComponent<eng::SpriteRenderer>()) r->sprite = sprite;
    co_await eng::WaitForSeconds(0.05f);
  }
  if (destroyAuto) engine().Destroy(gameObject());
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::FadeScreen, "FadeScreen") {
  t.base<eng::Behaviour>();
  t.field("image", &game::FadeScreen::image);
  t.field("color", &game::FadeScreen::color);
  // This op and HideFade bind to the wrappers that take only a time, not to the C++ methods of the
  // same name, which also need a callback.
  t.op("DisplayFade", &game::FadeScreen::DisplayFadeOp);
  t.op("HideFade", &game::FadeScreen::HideFadeOp);
  t.op("SetActiveFadeObject", &game::FadeScreen::SetActiveFadeObject);
  t.op("UpdateImage", &game::FadeScreen::UpdateImage);
}
// `particles` is not registered as a field because OnEnable overwrites it with the effect found on
// the object itself.
ENG_REGISTER_COMPONENT(game::ParticleAutoDestroy, "ParticleAutoDestroy") {
  t.base<eng::Behaviour>();
}
ENG_REGISTER_COMPONENT(game::DestroyParticleOnAnimationComplete,
                       "DestroyParticleOnAnimationComplete") {
  t.base<eng::Behaviour>();
  t.field("sprites", &game::DestroyParticleOnAnimationComplete::sprites);
  t.field("destroyAuto", &game::DestroyParticleOnAnimationComplete::destroyAuto);
}
ENG_REGISTER_COMPONENT(game::DelayCall, "DelayCall") {
  t.base<eng::Behaviour>();
  t.field("onDelay", &game::DelayCall::onDelay);
  t.op("Raise", &game::DelayCall::Raise);
}
