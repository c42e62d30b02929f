#pragma once
// The animated hand tutorials that minigames show from the HUD: a hand that glides along a
// filling arrow (swipes) and a hand that taps over a pulsing circle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Graphic.h"

namespace game {

// A 2 s cycle: the hand glides from start to end in 1 s while the arrow fades in and fills,
// then jumps back and the arrow resets, until HideTut.
class SwipeTut : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> Arrow;
  eng::Ref<eng::RectTransform> Hand;
  eng::Vec2 HandStartPos, HandEndPos;

  void StartTut();  // switches the tutorial on and starts the cycle from the start position
  void ShowTut();
  void AnimateTut();
  void HideTut();
};

// A 1 s cycle while its object is on: hand up with a new circle pulse, hand down.
class TapTapTut : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> hand;
  eng::Asset<eng::SpriteAsset> HandDown, HandUp;
  eng::Ref<eng::Transform> CircleT;

  void OnEnable() override;
  void OnDisable() override;
  eng::Routine IeTaptap();
};

class TutorialManager : public eng::Behaviour {
 public:
  eng::Ref<SwipeTut> RightTut, LeftTut, UpTut, DownTut;
  eng::Ref<eng::SceneObject> DragTut;
  eng::Ref<eng::SceneObject> tapTapTut;

  // Every tutorial off: the swipes stop their cycles, the drag and tap hints switch off.
  void HideAllTut();
};

}  // namespace game
