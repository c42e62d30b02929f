/*
 * Stateless arithmetic for thrown bodies: a force becomes a launch velocity, whose vertical part
 * gives the flight time and which, whole, gives the arc.
 */
#include "engine/physics/Trajectory.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kMinMass = 1e-4f;  // as the rigid body's own
}

Vec3 OneStepLaunchVelocity(Vec3 force, float mass, float dt) {
  return force * (dt / std::max(mass, kMinMass));
}

// With vy = 5 and g = -10 this is -10 / -10 = 1 second.
float FlightTimeToLaunchHeight(float vy, float g) {
  if (g == 0) return 0;
  return -2 * vy / g;
}

void BallisticPoints(Vec3 start, Vec3 velocity, float g, float duration, int segments,
                     std::vector<Vec3>& out) {
  out.clear();
  for (int i = 0; i < segments; ++i) {
    const float t = duration / float(segments) * float(i);
    out.push_back({start.x + velocity.x * t, start.y + velocity.y * t + 0.5f * g * t * t,
                   start.z + velocity.z * t});
  }
}

}  // namespace eng
