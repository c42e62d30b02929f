#pragma once
// The sling: the player pulls the band of a toy catapult and lets go; the projectile (a pie)
// flies with physics and, when it hits the punished student, sticks a splash on them and lets
// the day's timeline go on. `SlingPunishment` is the short form in which one downward swipe
// stands for the shot, and `DragAndShoot` with `RayCaster` drag a named object in depth with
// the band's rule.
//
// The band's depth rule: the pointer's height on the screen (viewport 0 to 1, clamped to
// `clamValue`) moves the band between the depths `zRangeMul.x` (bottom) and `zRangeMul.y`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/SwipeDetector.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Autoplay.h"
#include "game/punishments/Punishment.h"
#include "game/story/SceneController.h"

namespace game {

class SlingShot;

// Where a dragged object goes for a pointer at `screen`: the world point at the object's own
// screen depth, its depth chosen by the pointer's viewport height.
eng::Vec3 DepthRulePosition(const eng::Camera& camera, eng::Vec3 objectWorld, eng::Vec2 screen,
                            eng::Vec2 zRangeMul, eng::Vec2 clamValue);

class SlingBandMove : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  static constexpr float kCentre = 2;  // |local x| below this is a release near the centre
  static constexpr float kRespawnSeconds = 2;

  eng::Asset<eng::ObjectTemplate> pieTemplate;
  eng::Vec2 zRangeMul{0, 1};
  eng::Vec2 clamValue{0, 1};
  eng::Ref<SceneController> sceneController;
  eng::Ref<eng::SceneObject> RootGO;
  // The pull the autoplayer makes from the band, in screen pixels (scene data: a pull that
  // hits the student on this day's stage).
  eng::Vec2 autoplayPull{0, -200};

  void OnEnable() override;
  void Update() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData& data) override;
  void OnPointerUp(const eng::PointerEventData& data) override;
  void PieSpawn();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

  bool dragging() const { return dragging_; }

 private:
  eng::TimelinePlayer* DayTimeline();
  bool dragging_ = false;
  eng::Ref<eng::SceneObject> pie_;
  punishment::Faults faults_;
};

class SlingShot : public eng::Behaviour {
 public:
  static constexpr float kMissSeconds = 5;
  static constexpr float kHitSeconds = 3;

  eng::Vec3 mousePressDownPos;
  eng::Vec3 mouseReleasePos;
  eng::Ref<eng::RigidBody> rb;
  bool isShoot = false;
  eng::Asset<eng::ObjectTemplate> Soup;
  eng::Ref<SlingBandMove> slingBandMove;
  float forceMultiplier = 0.8f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void Shoot(eng::Vec3 forceInit);

  bool hit() const { return hit_; }

 private:
  eng::RigidBody* Body();
  bool hit_ = false;
  punishment::Faults faults_;
};

class DrawTrejectry : public eng::Behaviour {
 public:
  // The last one created.
  static eng::Ref<DrawTrejectry> instance;

  eng::Ref<eng::LineRenderer> lineRenderer;
  int lineSegmentcount = 20;
  std::vector<eng::Vec3> linePoint;

  void Awake() override;
  // The flight of `rigidbody` thrown by the negated `forceVector` from `startingPoint`, up to
  // one segment before it is back at the start's height.
  void UpdateTrejectry(eng::Vec3 forceVector, const eng::RigidBody* rigidbody,
                       eng::Vec3 startingPoint);
  void HideLine();
};

class SlingPunishment : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  void Awake() override;
  void OnDestroy() override;
  void SwipeDetector_OnSwipe(const eng::SwipeData& data);
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  eng::SwipeSubscription subscription_;
  punishment::Faults faults_;
};

class DragAndShoot : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> selectObject;
  eng::Vec2 zRangeMul{0, 1};
  eng::Vec2 clamValue{0, 1};
  eng::Vec3 initialPos;

  void Update() override;
  // The hit under the pointer, cast from its point on the near clip plane to the far one.
  eng::RaycastHit CastRay() const;
};

class RayCaster : public eng::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
