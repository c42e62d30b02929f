/*
 * Plays a particle effect and, after a delay, pulls its live particles toward a target. Play
 * starts a coroutine that plays the effect, waits, raises the steering flag and sizes the buffer.
 * Update does nothing until that flag is set; then it copies the particles out each frame, moves
 * them and writes them back.
 */
#include "game/status/PSAnim.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace game {

void PSAnim::OnEnable() {
  IsStart_ = false;
}

void PSAnim::OnDisable() {
  // Used once: the effect goes with its object (unless that is already on its way out).
  if (!gameObject().destroyed()) engine().Destroy(gameObject());
}

void PSAnim::Play() {
  if (!StartCoroutine(PlayRoutine(), "PSAnim"))
    engine().log().Warn("PSAnim on " + gameObject().path() +
                        ": inactive; the effect is not played");
}

eng::Routine PSAnim::PlayRoutine() {
  ps_ = gameObject().GetComponent<eng::ParticleEffect>();
  eng::ParticleEffect* effect = ps_.get();
  if (!effect) {
    engine().log().Error("PSAnim on " + gameObject().path() + ": no ParticleEffect on the object");
    co_return;
  }
  psTime_ = effect->startLifetime;
  sTime_ = 0;
  effect->Play();
  co_await eng::WaitForSeconds(delay);
  IsStart_ = true;
  // Looked up again because the effect may have gone during the wait.
  if (eng::ParticleEffect* e = ps_.get())
    m_Particles_.resize(size_t(std::clamp(e->maxParticles, 0, eng::ParticleEffect::kParticleCap)));
}

void PSAnim::Update() {
  if (!IsStart_) return;
  eng::ParticleEffect* effect = ps_.get();
  eng::Transform* goal = target.get();
  if (!effect || !goal) return;
  numParticlesAlive_ = effect->GetParticles(m_Particles_);
  const eng::Vec3 to = goal->position();
  // A negative speed gives a step of 0 and leaves the particles in place. At speed 5, a frame of
  // 0.02 s gives a step of 0.1 units.
  const float step = std::max(0.0f, speed * eng::Time::deltaTime());
  for (int i = 0; i < numParticlesAlive_; ++i) {
    eng::Vec3& at = m_Particles_[size_t(i)].position;
    const eng::Vec3 left = to - at;
    // A distance of 0 takes the landing branch, as step is at least 0, so the division below never
    // sees 0.
    const float distance = left.length();
    // Lands exactly on the target once it is within one step.
    at = distance <= step ? to : at + left * (step / distance);
  }
  effect->SetParticles(m_Particles_, numParticlesAlive_);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::PSAnim, "PSAnim") {
  using P = game::PSAnim;
  t.base<eng::Behaviour>();
  t.field("target", &P::target);
  t.field("speed", &P::speed);
  t.field("delay", &P::delay);
  t.field("DestroyTime", &P::DestroyTime);
  t.op("Play", &P::Play);
}
