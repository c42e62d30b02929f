#pragma once
// Three punishments that fill a bar: the hanging (rub the screen while the student swings on
// a rope), the shock (each tap plays the next moment of the timeline) and the whipping (each
// upward swipe); and the camera flash, an overlay whose alpha follows a curve for a set time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/input/SwipeDetector.h"
#include "engine/media/Animator.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/punishments/Punishment.h"

namespace game {

class HangingPunishment : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  bool isFingerDown = false;
  float IncrementFillAmount = 0.2f;  // per frame in which a touch moves
  eng::Ref<eng::Image> fillImage;
  eng::Asset<eng::AnimatorController> hanging_Punishment;
  eng::Ref<eng::Animator> hangind_Stud;  // found when enabled

  void OnEnable() override;
  void Update() override;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  void PlayOnStudent(const char* state);
  punishment::Faults faults_;
};

class ShockPunishment : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  static constexpr float kShockSeconds = 1.5f;  // real time a shock plays before the next tap

  eng::Ref<eng::Behaviour> LerpProgressBar;  // the shock bar (a LerpProgressBar)
  eng::Ref<eng::Image> fillImage;            // full ends the punishment
  bool isplaying = false;

  void OnEnable() override;
  void Update() override;
  // The end test: a full bar completes the day.
  void CompleteProgressBar();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  int shocks_ = 0;
  punishment::Faults faults_;
};

class WhippingPunishment : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  bool isSwipe = true;
  eng::Ref<eng::Behaviour> lerpProgressBar;  // the whipping bar (a LerpProgressBar)

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void SwipeDetector_OnSwipe(const eng::SwipeData& data);
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  eng::SwipeSubscription subscription_;
  int strokes_ = 0;
  punishment::Faults faults_;
};

class CameraFlashEffect : public eng::Behaviour {
 public:
  eng::AnimationCurve flashCurve;
  float time = 1;  // seconds of game time
  eng::Ref<eng::Graphic> image;

  void OnEnable() override;
  void OnDisable() override;
  eng::Routine FlashAnimation();
};

}  // namespace game
