/*
 * Forwards the static tween calls to the current engine's Tweens module, which System() looks up
 * anew each time, so nothing is cached across engines. Without an engine the results are an empty
 * handle, false or 0. The transform shortcuts all go through To, with a getter that supplies the
 * start value and a setter that writes each step.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace eng {

namespace {
// The angle equal to a (mod 360) that is nearest to target.
float Nearest(float a, float target) {
  // For a = 350 and target = 10 the rounded quotient is -1, so the result is -10 and the turn is
  // 20 degrees instead of 340.
  return a + 360.0f * std::round((target - a) / 360.0f);
}
}  // namespace

Tweens* Tween::System() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->System<Tweens>() : nullptr;
}

TweenHandle Tween::Move(Transform& t, Vec3 end, float duration) {
  return To(
      t, [](Transform& tr) { return tr.position(); },
      [](Transform& tr, Vec3 v) { tr.SetPosition(v); }, end, duration);
}

// Works in the parent's space, so a moving parent carries the end point along; Move aims at a
// fixed world point.
TweenHandle Tween::LocalMove(Transform& t, Vec3 end, float duration) {
  return To(
      t, [](Transform& tr) { return tr.localPosition; },
      [](Transform& tr, Vec3 v) { tr.localPosition = v; }, end, duration);
}

TweenHandle Tween::Scale(Transform& t, Vec3 end, float duration) {
  return To(
      t, [](Transform& tr) { return tr.localScale; },
      [](Transform& tr, Vec3 v) { tr.localScale = v; }, end, duration);
}

TweenHandle Tween::Scale(Transform& t, float end, float duration) {
  return Scale(t, Vec3{end, end, end}, duration);
}

TweenHandle Tween::Rotate(Transform& t, Vec3 end, float duration, RotateMode mode) {
  // Shortest adjusts the start angles, not the end, so the tween still finishes on the exact
  // numbers given. Each axis is adjusted on its own when the getter runs.
  return To(
      t,
      [end, mode](Transform& tr) {
        Vec3 a = tr.localEulerAngles();
        if (mode == RotateMode::Shortest)
          a = {Nearest(a.x, end.x), Nearest(a.y, end.y), Nearest(a.z, end.z)};
        return a;
      },
      [](Transform& tr, Vec3 v) { tr.SetLocalEulerAngles(v); }, end, duration);
}

// Inside Tween the name Sequence means this method, hence eng::Sequence for the type.
Sequence Tween::Sequence() {
  Tweens* s = System();
  return s ? s->CreateSequence() : eng::Sequence{};
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> f) {
  Tweens* s = System();
  return s ? s->DelayedCall(seconds, std::move(f)) : TweenHandle{};
}

// The call is created first and then bound through its handle; without an engine that handle is
// empty.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> f, const Object& target) {
  return DelayedCall(seconds, std::move(f)).SetTarget(target);
}

// False can also mean that there is no engine, as in the other bool calls below.
bool Tween::Kill(TweenId id, bool complete) {
  Tweens* s = System();
  return s && s->Kill(id, complete);
}
bool Tween::Complete(TweenId id) {
  Tweens* s = System();
  return s && s->Complete(id);
}
bool Tween::Pause(TweenId id) {
  Tweens* s = System();
  return s && s->Pause(id);
}
bool Tween::Play(TweenId id) {
  Tweens* s = System();
  return s && s->Play(id);
}
bool Tween::Restart(TweenId id) {
  Tweens* s = System();
  return s && s->Restart(id);
}
bool Tween::IsActive(TweenId id) {
  Tweens* s = System();
  return s && s->IsActive(id);
}
bool Tween::IsTweening(TweenId id) {
  Tweens* s = System();
  return s && s->IsTweening(id);
}
// 0 is also the answer without an engine, so it does not prove that a tween exists.
float Tween::Elapsed(TweenId id) {
  Tweens* s = System();
  return s ? s->Elapsed(id) : 0;
}
float Tween::Duration(TweenId id, bool includeLoops) {
  Tweens* s = System();
  return s ? s->Duration(id, includeLoops) : 0;
}
int Tween::KillTarget(ObjectId target, bool complete) {
  Tweens* s = System();
  return s ? s->KillTarget(target, complete) : 0;
}
int Tween::PauseTarget(ObjectId target) {
  Tweens* s = System();
  return s ? s->PauseTarget(target) : 0;
}
int Tween::PlayTarget(ObjectId target) {
  Tweens* s = System();
  return s ? s->PlayTarget(target) : 0;
}
int Tween::CompleteTarget(ObjectId target) {
  Tweens* s = System();
  return s ? s->CompleteTarget(target) : 0;
}
int Tween::KillAll(bool complete) {
  Tweens* s = System();
  return s ? s->KillAll(complete) : 0;
}

}  // namespace eng
