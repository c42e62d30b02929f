#pragma once
// The paper-ball throw: the player taps a sleeping staff member to throw the ball in hand at
// them. A hit wakes them and marks one of three target icons; three hits complete the day.
// Every throw uses one of the player's chances, and a new ball is put in hand a moment after
// each throw while chances are left. Running out of chances before the third hit loses the
// day: the HUD's failure panel offers a retry, which reloads the day.
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Sprite.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"

namespace game {

class Spawn;
class Spawner;

// The thrower and scorekeeper, on the same object as its Spawner.
class SpawnShooter : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  static constexpr const char* kStaffTag = "Staff";
  static constexpr const char* kLandTag = "DestroyPapperBall";
  static constexpr const char* kWokenState = "root|sleep looking around";
  static constexpr float kAimReach = 10;      // units a tap's ray reaches
  static constexpr float kCrossTime = 0.5f;   // the miss marker stays this long
  static constexpr float kCompleteDelay = 1;  // from the third hit to the day's end
  static constexpr int kHitsToWin = 3;

  // The live shooter: the last one created.
  static eng::Ref<SpawnShooter> instace;

  std::vector<eng::Ref<eng::Image>> target;  // three icons, marked in hit order
  eng::Ref<eng::Image> CrossImage;           // shown where a tap found nothing
  eng::Asset<eng::SpriteAsset> unselected, selected;
  eng::Ref<eng::Text> throwChancesText;
  int throwChances = 3;
  int hittingCount = 0;
  int layerMask = ~0;
  eng::Ref<eng::RectTransform> canvas;  // holds CrossImage
  float FlightDurationInSeconds = 2;
  eng::Ref<Spawn> currentSpawn;
  eng::Ref<eng::Camera> camera, uiCamera;
  bool isShot = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Throws the ball in hand so that it arrives at `targetPosition` after the flight time.
  void ShootWithVelocity(eng::Vec3 targetPosition);
  void Levelcompletetion();
  void ChnageCurrentSpawn(Spawn* NewSpawn);
  void RotateTowardMouse(eng::Vec3 targetPosition);

  // What a ball reports when it ends its flight.
  void OnStaffHit(Spawn& ball, eng::SceneObject& staff);
  void OnBallLanded(Spawn& ball);

  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  void ShowChances();
  void CheckLost();
  void ShowCross(eng::Vec2 screen);
  bool IsAwake(const eng::SceneObject& staff) const;
  bool LayerMaskHas(const eng::SceneObject& o) const;
  std::vector<eng::ObjectId> woken_;
  bool over_ = false;  // won or lost: no more throws
};

// Makes the balls: one in hand at the start, and another a moment after each ball leaves the
// spawner's trigger volume while chances are left.
class Spawner : public eng::Behaviour {
 public:
  eng::Asset<eng::ObjectTemplate> spawnTemplate;
  float SpawnDurationInSecond = 2;
  eng::Ref<SpawnShooter> spawnShooter;

  void Start() override;
  void NewSpawn();
  void OnTriggerExit(eng::Collider& other) override;
  // Told by the shooter at each throw: a spawner with no trigger volume refills from here.
  void Thrown();

 private:
  bool HasTriggerVolume() const;
  bool faulted_ = false;
};

// One ball.
class Spawn : public eng::Behaviour {
 public:
  eng::Ref<eng::RigidBody> rb;
  std::string StickTag;  // scene data only
  bool isCollide = false;

  void Start() override;
  void MOveWithVelocity(eng::Vec3 velocity);
  void MoveWithVelocityAndGravity(eng::Vec3 velocity);
  void spinWithAngularVelocity(eng::Vec3 angularVelocity);
  void OnCollisionEnter(const eng::Collision& collision) override;

  eng::RigidBody* body();
  // Thrown by `shooter`; a ball that meets nothing within `flight` + a grace second lands.
  void Thrown(SpawnShooter& shooter, float flight);
  bool done() const { return done_; }

 private:
  void Land();
  eng::Ref<SpawnShooter> shooter_;
  bool done_ = false;
};

// Target icons of an older layout: all three back to the unselected picture on start.
class ThrowPaperBallMiniGame : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> target1, target2, target3;
  eng::Asset<eng::SpriteAsset> unSelected, selected;
  void Start() override;
};

}  // namespace game
