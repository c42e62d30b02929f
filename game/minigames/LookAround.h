#pragma once
// Catch-the-cheater minigames: the principal looks around a room from a fixed spot (CameraLook
// turns the rig by swipes within its clamps) and catches a pupil by keeping the centre of the
// view on them until the ring fills (2 s). A caught pupil reacts, a progress dot lights, and
// after the last one the day is complete. SwipeCheckScript judges a series of cases by
// swiping left or right.
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Assets.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/MiniGame.h"

namespace game {

namespace lookaround {
inline constexpr const char* kTargetTag = "CheatStud";
}

// The look-around control on the viewing rig.
class CameraLook : public eng::Behaviour {
 public:
  float swipeSensitivity = 5;
  float xRotation = 0, yRotation = 0;  // pitch and yaw, degrees
  eng::Vec2 xClamp{-30, 30}, yClamp{-90, 90};

  void Update() override;
};

// What the four catchers share: the aim along the rig's forward axis, the ring, the zoom.
class CheatCatcher : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  int studCount = 0;
  eng::Ref<eng::Image> circleFillImage;
  eng::Ref<eng::Camera> camera;
  float moveSpeed = 3;

  void Update() override;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 protected:
  // Exam and football switch the swipe-around indicator off while aiming at a pupil.
  virtual bool HidesIndicatorOnAim() const { return false; }
  virtual bool LogsHits() const { return true; }
  virtual void Caught(eng::Collider& target) = 0;
  // Opening a day: the loading screen off, the in-scene panel on (as the class needs).
  void OpenDay(bool indicator, bool inScenePanel);
  void Zoom(float fov, float seconds);
  void SetFill(float v);
  float Fill() const;
  // A dot per catch on `dots` (or the live row); true when every dot is lit.
  bool LightDot(ProgressDots* dots);
  void CompleteAfter(float seconds);
  void HideRing();
  bool done_ = false;

 private:
  eng::TweenHandle zoom_;
  float zoomTo_ = -1;
};

class StudentSleepingScript : public CheatCatcher {
 public:
  static eng::Ref<StudentSleepingScript> instance;
  eng::Ref<eng::SceneObject> tickCanvas;
  eng::Ref<eng::SceneObject> iceBucket;

  void Awake() override;
  void Start() override;

 protected:
  void Caught(eng::Collider& target) override;
};

class ExamCheatingMinigame : public CheatCatcher {
 public:
  static eng::Ref<ExamCheatingMinigame> instance;
  eng::Ref<eng::SceneObject> tickCanvas;

  void Awake() override;
  void Start() override;

 protected:
  bool HidesIndicatorOnAim() const override { return true; }
  void Caught(eng::Collider& target) override;
};

class FootballPeeingMinigame : public CheatCatcher {
 public:
  static eng::Ref<FootballPeeingMinigame> instance;
  eng::Ref<eng::Behaviour> viewPortForLevelUI;  // its own progress dots (a ViewPortForLevelUI)

  void Awake() override;
  void Start() override;

 protected:
  bool HidesIndicatorOnAim() const override { return true; }
  void Caught(eng::Collider& target) override;
};

class KissingInHallMinigame : public CheatCatcher {
 public:
  static eng::Ref<KissingInHallMinigame> instance;

  void Awake() override;
  void Start() override;

 protected:
  bool LogsHits() const override { return false; }
  void Caught(eng::Collider& target) override;
};

// On a peeking pupil: catchable after DelayTime, or a thrower of paper balls every DelayTime.
class ChangeCheatingAnimation : public eng::Behaviour {
 public:
  int studIndex = 0;  // scene data only
  float DelayTime = 1;
  eng::Ref<eng::Animator> anim;
  std::string AnimationName;  // a throwing state; empty for a plain cheater
  eng::Ref<eng::SceneObject> paperBall;
  eng::Vec3 paperBallStartPos;

  void Start() override;
  void Catch();
  void ThrowBall();
  void ShowBall();
  void StartCheating();
};

// On a pair passing notes in the hall: starts when the catch count reaches studIndex.
class ChangeKissinganimation : public eng::Behaviour {
 public:
  int studIndex = 0;
  float DelayTime = 1;
  eng::Ref<eng::Animator> anim;

  void Update() override;
  void StartKiss();
};

class EnableDataScript1 : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> objectToEnable;
  eng::Ref<eng::SceneObject> componentToEnable;
  void Start() override;
};

// Judges cases by a left or right swipe.
class SwipeCheckScript : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::SceneObject> canvas;
  eng::Vec3 startPos, currentPos;
  bool GameCheck = false;
  std::vector<bool> SwipeDirection;  // true: a right swipe is correct
  eng::Ref<eng::Transform> wrongSign;
  int distanceCount = 0;
  int counter = 0;
  std::vector<eng::Asset<eng::TimelineAsset>> left, right;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void rightCall();
  void leftCall();
  void ShowWrong();
  void End();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  void Correct(const std::vector<eng::Asset<eng::TimelineAsset>>& reactions, const char* side);
  bool pressed_ = false;
};

// The box collider of an object or its children, also when switched off.
eng::BoxCollider* FirstBoxCollider(eng::SceneObject& o);

}  // namespace game
