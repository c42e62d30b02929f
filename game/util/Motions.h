#pragma once
// Self-running motions, each frame on the object's local axes (Euler degrees): spins, a wave
// around the start position, and a scrolling text banner.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/OpBinding.h"
#include "game/util/StaticEvent.h"

namespace game {

// A spin that runs down: `val` starts at 5.5 when enabled and drops by `decrement` each frame;
// the object turns by val x rotationVector x frame time while val >= 0 and its parent is
// active (about 110 frames). It needs a parent: without one it stays still (with a warning).
class ConstantRotation : public eng::Behaviour {
 public:
  eng::Vec3 rotationVector;
  float val = 6;
  float decrement = 0.05f;
  void OnEnable() override;
  void Update() override;

 private:
  bool warned_ = false;
};

// Turns by `speed` degrees per second; with randomInStart it first turns once by r x speed,
// r uniform in [-10, 10].
class ContinueRotation : public eng::Behaviour {
 public:
  eng::Vec3 speed{1, 1, 1};
  bool randomInStart = false;
  void Start() override;
  void Update() override;
};

// Turns by rotationVector degrees per second while its parent is active.
class ObjectRotation : public eng::Behaviour {
 public:
  eng::Vec3 rotationVector;
  void Update() override;
};

// Circles around the start position: x by offset.x x cos(delta x speed.x) / 2, y by
// offset.y x sin(delta x speed.y) / 2, delta the running time (randomly shifted at start with
// randomInStart).
class WaveFunction : public eng::Behaviour {
 public:
  eng::Vec2 speed{1, 1};
  eng::Vec2 offset{1, 1};
  bool randomInStart = false;
  eng::Vec3 InitPosition;
  float delta = 0;
  void Start() override;
  void Update() override;
};

// Moves a text from range.x to range.y (anchored x) once per pass, a pass taking 100 / speed
// seconds and a short rest after it; onTextAnimationCompleted is raised at the end of each pass.
class UITextAsDisplayAsBanner : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> targetTextRT;
  eng::Vec2 range;
  float totalTime = 0;
  float speed = 100;
  // Scene-data bindings, then the C++ listeners.
  std::vector<eng::OpBinding> onTextAnimationCompleted;
  StaticEvent<> onTextAnimationCompletedListeners;

  void LateUpdate() override;
  // New text under targetTextRT; the range then starts 10 units past the banner's right edge
  // and ends 10 units past its left edge (by the banner's and the text's rectangle widths).
  void Recalculate(const std::string& data);
};

}  // namespace game
