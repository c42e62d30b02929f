#pragma once
// Launch and flight arithmetic for thrown bodies, matching the physics step: a force added with
// ForceMode::Force acts for exactly one fixed step, and bodies fall with constant gravity, so a
// predicted arc is the body's real path.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// The velocity a force gives a body of `mass` when it acts for one step of `dt` seconds.
Vec3 OneStepLaunchVelocity(Vec3 force, float mass, float dt);

// Seconds until a body thrown with vertical speed `vy` is back at its launch height under the
// vertical gravity `g` (negative when pointing down): −2 vy / g. Negative for a body thrown
// downwards (it passed that height that long ago); 0 without gravity.
float FlightTimeToLaunchHeight(float vy, float g);

// Fills `out` (emptied first, its storage kept) with `segments` points of the arc
// p(t) = start + velocity t + ½ (0, g, 0) t², at t = duration / segments × i for i = 0 to
// segments − 1: the last point is one segment short of `duration`. No points for segments <= 0.
void BallisticPoints(Vec3 start, Vec3 velocity, float g, float duration, int segments,
                     std::vector<Vec3>& out);

}  // namespace eng
