#pragma once
// Tween shortcuts for cameras, bound to the camera (they stop silently when it is destroyed).
//
//   CameraTween::FieldOfView(camera, 40, 0.8f).SetEase(Ease::InOutQuad);
#include "engine/camera/Camera.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

struct CameraTween {
  static TweenHandle FieldOfView(Camera& camera, float end, float duration);
  static TweenHandle OrthographicSize(Camera& camera, float end, float duration);
};

}  // namespace eng
