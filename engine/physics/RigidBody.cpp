/*
 * Gathers forces between fixed steps and turns them into motion when the physics system calls
 * Integrate. AddForce adds to two sums, an acceleration spread over the step and a velocity change
 * made at its start; Integrate uses both once and clears them. Enabling a body registers it with
 * the physics system, and disabling removes it.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {
// Floor for the mass in divisions, so that a zero or negative mass gives a finite, positive
// inverse of at most about 10000.
constexpr float kMinMass = 1e-4f;
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  const float invMass = 1 / std::max(mass, kMinMass);
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force * invMass;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      pendingVelocityChange_ += force * invMass;
      break;
    case ForceMode::VelocityChange:
      pendingVelocityChange_ += force;
      break;
  }
}

void RigidBody::MovePosition(Vec3 p) {
  transform().SetPosition(p);
}
void RigidBody::MoveRotation(Quat r) {
  transform().SetRotation(r);
}
Vec3 RigidBody::position() const {
  return transform().position();
}

float RigidBody::inverseMass() const {
  return isKinematic ? 0 : 1 / std::max(mass, kMinMass);
}

void RigidBody::Integrate(Vec3 gravity, float dt) {
  const Vec3 acceleration = pendingAcceleration_ + (useGravity ? gravity : Vec3{});
  const Vec3 dv = pendingVelocityChange_;
  // Cleared before the early return, so that forces gathered before a body became kinematic do not
  // act later.
  pendingAcceleration_ = pendingVelocityChange_ = {};
  if (isKinematic || dt <= 0) return;
  velocity += dv;
  // Exact for a constant acceleration over the step, so ballistic paths have no step error.
  Transform& t = transform();
  // Must run before the velocity takes up the acceleration. From rest at -10 with dt 0.1, the move
  // is -0.05 and the velocity then becomes -1.
  t.SetPosition(t.position() + velocity * dt + acceleration * (0.5f * dt * dt));
  velocity += acceleration * dt;
  // This form cannot reverse the velocity however large the drag: drag 10 with dt 0.1 halves it.
  if (drag > 0) velocity = velocity * (1 / (1 + drag * dt));

  if (angularDrag > 0) angularVelocity = angularVelocity * (1 / (1 + angularDrag * dt));
  const Vec3 w = angularVelocity;
  if (w.dot(w) > 0) {
    const Quat q = t.rotation();
    // Half of this product is the rotation's rate of change; the angular velocity stands on the
    // left because it is about world axes. Adding it changes the quaternion's length, hence the
    // normalizing below.
    const Quat spin = Quat{w.x, w.y, w.z, 0} * q;
    Quat next{q.x + 0.5f * dt * spin.x, q.y + 0.5f * dt * spin.y, q.z + 0.5f * dt * spin.z,
              q.w + 0.5f * dt * spin.w};
    const float len =
        std::sqrt(next.x * next.x + next.y * next.y + next.z * next.z + next.w * next.w);
    if (len > 0) t.SetRotation({next.x / len, next.y / len, next.z / len, next.w / len});
  }
}

void RigidBody::OnEnable() {
  engine().System<PhysicsSystem>().Add(*this);
}

void RigidBody::OnDisable() {
  if (auto* physics = engine().FindSystem<PhysicsSystem>()) physics->Remove(*this);
}

ENG_REGISTER_COMPONENT(RigidBody, "RigidBody") {
  t.base<Behaviour>();
  t.field("mass", &RigidBody::mass);
  t.field("drag", &RigidBody::drag);
  t.field("angularDrag", &RigidBody::angularDrag);
  t.field("useGravity", &RigidBody::useGravity);
  t.field("isKinematic", &RigidBody::isKinematic);
  t.field("velocity", &RigidBody::velocity);
  t.field("angularVelocity", &RigidBody::angularVelocity);
}

}  // namespace eng
