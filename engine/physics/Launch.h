#pragma once
// Throwing a body at a point: the launch velocity that brings it there in a given time.
//
// The fixed step integrates a constant acceleration exactly, so a body launched this way (no
// drag, nothing in the way) is at the target after `seconds` of fixed steps, up to rounding,
// when `seconds` is a whole number of steps.
#include "engine/core/Geometry.h"

namespace eng {

class RigidBody;

// The velocity that carries a body from `from` to `to` in `seconds` under `gravity`: straight
// when gravity is zero, else a ballistic arc. Zero for a time that is not positive.
Vec3 LaunchVelocity(Vec3 from, Vec3 to, float seconds, Vec3 gravity);

// Sets the body's velocity so that it reaches `target` after `seconds`, under the physics
// system's gravity when the body uses gravity. False (nothing changed) for a kinematic body or
// a time that is not positive.
bool LaunchTo(RigidBody& body, Vec3 target, float seconds);

}  // namespace eng
