/*
 * Solves the constant-acceleration motion equation for the starting velocity and writes it to a
 * body, replacing the velocity it had.
 */
#include "engine/physics/Launch.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace eng {

Vec3 LaunchVelocity(Vec3 from, Vec3 to, float seconds, Vec3 gravity) {
  // Written as a negated comparison so that a NaN time is rejected too.
  if (!(seconds > 0)) return {};
  // to = from + v t + g t^2 / 2
  return (to - from) * (1 / seconds) - gravity * (0.5f * seconds);
}

bool LaunchTo(RigidBody& body, Vec3 target, float seconds) {
  if (body.isKinematic || !(seconds > 0)) return false;
  Vec3 gravity;
  if (body.useGravity)
    if (auto* physics = body.engine().FindSystem<PhysicsSystem>()) gravity = physics->gravity;
  body.velocity = LaunchVelocity(body.position(), target, seconds, gravity);
  return true;
}

}  // namespace eng
