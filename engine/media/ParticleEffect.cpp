/*
 * Runs a particle effect as a small state machine plus a list of world-space particles. Play,
 * Stop, Pause and Clear go through ForSubtree, which applies them to one effect or the whole
 * subtree. Update passes the frame time to Simulate, which moves the live particles, removes the
 * expired ones and then emits new ones through Emit. Three flags steer this: emitting_ lets new
 * particles out, paused_ freezes everything, and playing_ marks a cycle that has not ended yet.
 */
#include "engine/media/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {

constexpr float kGravity = -9.81f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A negative limit counts as 0 and one above kParticleCap as the cap. Code that adds particles
// must use this, not maxParticles directly.
int ParticleEffectCapacity(int maxParticles) {
  return std::clamp(maxParticles, 0, ParticleEffect::kParticleCap);
}

// Visits an object's own effects before its children's, without checking whether they are enabled
// or active.
void Walk(SceneObject& o, const std::function<void(ParticleEffect&)>& f) {
  for (auto* e : o.GetComponents<ParticleEffect>()) f(*e);
  for (auto& child : o.children()) Walk(*child, f);
}

}  // namespace

template <class F>
void ParticleEffect::ForSubtree(bool withChildren, F&& f) {
  if (!withChildren) return f(*this);
  // Handles: a hook of one effect must not leave us with a dangling pointer to another.
  std::vector<Ref<ParticleEffect>> all;
  Walk(gameObject(), [&](ParticleEffect& e) { all.emplace_back(&e); });
  for (auto& ref : all)
    if (ParticleEffect* e = ref.get()) f(*e);
}

// Starts a new cycle, unless the effect is paused, when it only resumes, or is still emitting,
// when nothing changes. An effect whose emission has ended restarts while its old particles are
// still flying.
void ParticleEffect::PlaySelf() {
  if (paused_) {
    paused_ = false;  // Play after Pause resumes
    return;
  }
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  time_ = 0;
  pendingEmission_ = 0;
  // The burst belongs to the start of playing; a looping effect does not repeat it when time_
  // wraps.
  Emit(burstCount);
}

void ParticleEffect::Play(bool withChildren) {
  ForSubtree(withChildren, [](ParticleEffect& e) { e.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren) {
  ForSubtree(withChildren, [](ParticleEffect& e) { e.playing_ = e.emitting_ = e.paused_ = false; });
}

void ParticleEffect::Pause(bool withChildren) {
  ForSubtree(withChildren, [](ParticleEffect& e) {
    // An effect that is neither playing nor showing particles stays unpaused, so its next Play
    // starts a cycle instead of merely resuming.
    if (e.playing_ || !e.particles_.empty()) e.paused_ = true;
  });
}

void ParticleEffect::Clear(bool withChildren) {
  ForSubtree(withChildren, [](ParticleEffect& e) { e.particles_.clear(); });
}

// Looks at this effect first, so the subtree is walked only when its own state does not settle the
// answer. A paused effect still counts as alive.
bool ParticleEffect::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  bool alive = false;
  Walk(gameObject(),
       [&](ParticleEffect& e) { alive = alive || e.emitting_ || !e.particles_.empty(); });
  return alive;
}

int ParticleEffect::GetParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return particleCount();
}

void ParticleEffect::SetParticles(const std::vector<Particle>& in, int count) {
  // The count is cut before dead particles are dropped, so asking for 3 with one dead among the
  // first 3 keeps 2.
  size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
  n = std::min(n, static_cast<size_t>(ParticleEffectCapacity(maxParticles)));
  particles_.clear();
  for (size_t i = 0; i < n; ++i)
    if (in[i].remainingLifetime > 0) particles_.push_back(in[i]);
}

void ParticleEffect::Emit(int count) {
  // Room is negative when maxParticles was lowered below the live count; the check below then
  // emits nothing.
  const int room = ParticleEffectCapacity(maxParticles) - particleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  Random& random = *engine().services().random;
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad;
  // The square root keeps directions from bunching around the axis: with a 25 degree spread, a
  // random value of 0.25 tilts by 12.5 degrees, not 6.25.
  for (int i = 0; i < count; ++i) {
    // A direction in the cone around local up, then the start point in a ball around the origin.
    const float tilt = spread * std::sqrt(random.Value());
    const float turn = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    const Vec3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt),
                     std::sin(tilt) * std::sin(turn)};
    const Vec3 dir = rotation.Rotate(local);
    Vec3 offset;
    if (shapeRadius > 0) {
      const Vec3 r{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
      // The cube root fills the ball evenly, since volume grows with the cube of the radius: a
      // value of 0.125 lands at half of shapeRadius.
      offset = r.normalized() * (shapeRadius * std::cbrt(random.Value()));
    }
    // A zero or negative startLifetime still gives a particle that exists until a later step
    // removes it.
    const float life = std::max(startLifetime, 1e-3f);
    particles_.push_back({origin + offset, dir * startSpeed, life, life, startSize, startColor});
  }
}

void ParticleEffect::Simulate(float dt) {
  // The negated comparison also rejects a NaN step, which would otherwise spoil every position.
  if (paused_ || !(dt > 0) || !std::isfinite(dt)) return;
  const Vec3 g{0, kGravity * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  // Expired particles go before emission, so their places are free for new ones in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

  if (emitting_) {
    float emitTime = dt;
    time_ += dt;
    if (!loop && time_ >= duration) {
      // Only the part of the step inside the cycle emits. With duration 5, a step of 0.3 from 4.9
      // reaches 5.2, so 0.1 seconds count.
      emitTime = std::max(0.0f, dt - (time_ - duration));
      emitting_ = false;
    } else if (loop && duration > 0 && time_ >= duration) {
      time_ = std::fmod(time_, duration);
    }
    const float rate = std::isfinite(emissionRate) ? std::max(0.0f, emissionRate) : 0.0f;
    const float cap = float(ParticleEffectCapacity(maxParticles));
    // Bounded, so a huge rate or step still converts to an int safely.
    pendingEmission_ = std::min(pendingEmission_ + rate * emitTime, cap + 1);
    const float whole = std::floor(pendingEmission_);
    // The fraction carries over, so low rates still emit: at 10 per second and steps of 0.016,
    // each adds 0.16, and the seventh reaches 1.12, emits one and keeps 0.12.
    pendingEmission_ -= whole;
    Emit(static_cast<int>(std::min(whole, cap)));
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a finished cycle
}

void ParticleEffect::Update() {
  Simulate(engine().time().deltaTime);
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
  // Clearing paused_ too matters: otherwise PlaySelf in the next OnEnable would only resume and
  // start no cycle.
  playing_ = emitting_ = paused_ = false;
  particles_.clear();
}

ENG_REGISTER_COMPONENT(ParticleEffect, "ParticleEffect") {
  t.base<Behaviour>();
  t.field("duration", &ParticleEffect::duration);
  t.field("loop", &ParticleEffect::loop);
  t.field("playOnAwake", &ParticleEffect::playOnAwake);
  t.field("maxParticles", &ParticleEffect::maxParticles);
  t.field("emissionRate", &ParticleEffect::emissionRate);
  t.field("burstCount", &ParticleEffect::burstCount);
  t.field("startLifetime", &ParticleEffect::startLifetime);
  t.field("startSpeed", &ParticleEffect::startSpeed);
  t.field("startSize", &ParticleEffect::startSize);
  t.field("startColor", &ParticleEffect::startColor);
  t.field("gravityModifier", &ParticleEffect::gravityModifier);
  t.field("spreadAngle", &ParticleEffect::spreadAngle);
  t.field("shapeRadius", &ParticleEffect::shapeRadius);
  using Action = void (ParticleEffect::*)();
  // The cast picks the overload without arguments, so these operations act on the whole subtree.
  t.op("Play", static_cast<Action>(&ParticleEffect::Play));
  t.op("Stop", static_cast<Action>(&ParticleEffect::Stop));
  t.op("Pause", static_cast<Action>(&ParticleEffect::Pause));
  t.op("Clear", static_cast<Action>(&ParticleEffect::Clear));
}

}  // namespace eng
