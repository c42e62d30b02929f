#pragma once
// A body moved by the physics step: velocity, gravity, drag and forces.
#include "engine/core/SceneObject.h"

namespace eng {

enum class ForceMode {
  Force,           // mass-scaled, over the next step
  Acceleration,    // ignores mass, over the next step
  Impulse,         // mass-scaled, at once
  VelocityChange,  // ignores mass, at once
};

class RigidBody : public Behaviour {
 public:
  float mass = 1;
  float drag = 0;  // per second, slows the linear velocity
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by code (MovePosition); pushes others but never moves
  Vec3 velocity;             // world units per second
  Vec3 angularVelocity;      // radians per second about world axes

  // Applied in the next fixed step, then forgotten. Ignored by kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  Vec3 position() const;
  // 0 for kinematic bodies (nothing moves them).
  float inverseMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  void Integrate(Vec3 gravity, float dt);
  Vec3 pendingAcceleration_;
  Vec3 pendingVelocityChange_;
};

}  // namespace eng
