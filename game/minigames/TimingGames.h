#pragma once
// Two small skill games that hand the day back: a timing bar (tap while the swinging needle is
// in the green zone; every miss widens the zone) and a rubbing game (rub a surface until its
// white layer has faded).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/MiniGame.h"

namespace game {

// On the HUD's timing-bar panel. The needle swings between the x of leftSideMaxAngle and
// rightSideMaxAngle (1.5 s each way); a press while the needle's local x lies inside the zone's
// own rectangle (edges included) runs the action once.
class GreenZoneScript : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Vec3 rightSideMaxAngle, leftSideMaxAngle;
  eng::Ref<eng::SceneObject> Needle;
  eng::Ref<eng::Image> greenZoneImg;
  eng::Vec3 greenRangeLeft, greenRangeRight;
  std::function<void()> _action;
  eng::TweenId leftId = 0, rightId = 0;

  void StartGame(std::function<void()> action);
  void OnEnable() override;
  void Update() override;
  void RotateLeft();
  void RotateRight();
  void CancelTweeen();
  void UpdateTotalPoint();
  // The needle's local x (its anchored x on a canvas).
  float NeedleX() const;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  eng::TweenHandle MoveNeedle(float x);
  bool hit_ = false;
};

class GreenZoneGame : public MiniGame {
 public:
  void Start() override;
  void OnFinish();

 private:
  bool finished_ = false;
};

// Rubbing the white layer's collider fades its material by 0.5 opacity per second of rubbing;
// once it is gone the director plays its next direct timeline.
class Level5Minigame : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::MeshCollider> whiteMesh;
  eng::Ref<eng::SceneObject> FingerCanva;  // scene data only
  bool gameOn = true;

  void Start() override;
  void Update() override;
  // The layer's own material (taken on start); nullptr without a renderer.
  eng::Material* whiteMat();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  eng::Ref<eng::WorldRenderer> whiteRenderer_;
  bool faulted_ = false;
};

}  // namespace game
