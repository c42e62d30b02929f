/*
 * Each shortcut hands Tween::To a getter and a setter for one public camera field, along with the
 * end value and duration, and returns the resulting handle.
 */
#include "engine/camera/CameraTweens.h"

#include "engine/tween/Tween.h"

namespace eng {

TweenHandle CameraTween::FieldOfView(Camera& camera, float end, float duration) {
  return Tween::To(
      camera, [](Camera& c) { return c.fieldOfView; },
      [](Camera& c, float v) { c.fieldOfView = v; }, end, duration);
}

TweenHandle CameraTween::OrthographicSize(Camera& camera, float end, float duration) {
  return Tween::To(
      camera, [](Camera& c) { return c.orthographicSize; },
      [](Camera& c, float v) { c.orthographicSize = v; }, end, duration);
}

}  // namespace eng
