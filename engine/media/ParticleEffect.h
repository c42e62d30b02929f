#pragma once
// Particle effects: a simple simulated list of particles (world space) emitted from the
// object. Drawing is the back-end's business; the world draw list shows them as discs.
#include <vector>

#include "engine/core/SceneObject.h"

namespace eng {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float remainingLifetime = 0;  // seconds; the particle dies at 0
  float startLifetime = 0;
  float size = 1;  // diameter, world units
  Color color;
};

class ParticleEffect : public Behaviour {
 public:
  // A hard limit per effect, so a typo in content cannot exhaust memory.
  static constexpr int kParticleCap = 100000;

  float duration = 5;  // seconds of emission per cycle
  bool loop = true;
  bool playOnAwake = true;
  int maxParticles = 1000;  // the engine caps it at kParticleCap
  float emissionRate = 10;  // particles per second while emitting
  int burstCount = 0;       // particles emitted at once when it starts
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor;
  float gravityModifier = 0;  // times the physics gravity (-9.81 y)
  float spreadAngle = 25;     // degrees around the object's up axis
  float shapeRadius = 0;      // particles start within this distance of the object

  // withChildren (the default): the same for every effect in the object's subtree.
  void Play() { Play(true); }
  void Play(bool withChildren);
  // Ends emission; live particles fly on until they die.
  void Stop() { Stop(true); }
  void Stop(bool withChildren);
  void Pause() { Pause(true); }
  void Pause(bool withChildren);
  void Clear() { Clear(true); }
  void Clear(bool withChildren);
  // Between Play and Stop (or, without loop, until its particles are gone), unless paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return emitting_ && !paused_; }
  // Emitting or has live particles (in its subtree too, with withChildren).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Copies the live particles into out (resized to fit); returns their count.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles with the first `count` of `in` (all for -1), at most
  // maxParticles; a particle with no lifetime left is dropped.
  void SetParticles(const std::vector<Particle>& in, int count = -1);
  const std::vector<Particle>& particles() const { return particles_; }

  // One simulation step of dt seconds (Update runs it with the frame's scaled time).
  void Simulate(float dt);
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForSubtree(bool withChildren, F&& f);
  void Emit(int count);
  void PlaySelf();
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;  // seconds since the cycle started
  float pendingEmission_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace eng
