#pragma once
// A particle effect whose particles fly to a target once `delay` seconds have passed. Each
// effect is used once: disabling the component destroys its object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleEffect.h"

namespace game {

class PSAnim : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;  // world position the particles fly to
  float speed = 5;                  // world units per second
  float delay = 0;                  // seconds between starting the effect and steering it
  float DestroyTime = 0;            // scene data only

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Starts the effect on this object and, after `delay`, steers its particles.
  void Play();

  bool steering() const { return IsStart_; }
  int numParticlesAlive() const { return numParticlesAlive_; }
  size_t bufferSize() const { return m_Particles_.size(); }

 private:
  eng::Routine PlayRoutine();

  eng::Ref<eng::ParticleEffect> ps_;
  std::vector<eng::Particle> m_Particles_;
  int numParticlesAlive_ = 0;
  bool IsStart_ = false;
  float psTime_ = 0;  // the effect's start lifetime, recorded at play
  float sTime_ = 0;
};

}  // namespace game
