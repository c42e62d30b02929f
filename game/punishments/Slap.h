#pragma once
// The slap: each left or right swipe advances the bar with a quick camera zoom; the student
// reacts at the zoom's end (the impact), and the slap whose impact shows the bar at 0.8 or more
// is the last: the student falls and, 1.5 s later, the common finish hands the day back.
//
// Timing of one ordinary slap: swipe at 0 s, impact at 0.4 s, zoom back from 1.1 s to 1.5 s,
// the next swipe accepted from 1.5 s. After the last slap the finish comes at 1.9 s.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/SwipeDetector.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleEffect.h"
#include "engine/ui/Autoplay.h"
#include "game/punishments/Punishment.h"

namespace game {

class SwipeLogger : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  static constexpr float kZoomedFieldOfView = 40;
  static constexpr float kFieldOfView = 60;
  static constexpr float kZoomSeconds = 0.4f;
  static constexpr float kHoldSeconds = 0.7f;
  static constexpr float kFinalSlapAt = 0.8f;  // bar fill at the impact
  static constexpr float kFallSeconds = 1.5f;  // real time from the last impact to the finish

  eng::Ref<eng::Behaviour> LerpProgressBar;  // the slap's bar (a LerpProgressBar)
  eng::Ref<eng::Animator> punish_Stud;       // found when enabled
  bool isSwipe = true;
  eng::Asset<eng::AnimatorController> slap_Punishment;
  eng::Ref<eng::ParticleEffect> slapPartical;

  void OnEnable() override;
  void OnDisable() override;
  void SwipeDetector_OnSwipe(const eng::SwipeData& data);
  // One slap: the bar's step and the zoom; the impact follows at the zoom's end.
  void FillProgressBar(const std::string& aniamtionName);
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

  bool finalSlap() const { return final_; }

 private:
  void Impact(const std::string& state);
  eng::SwipeSubscription subscription_;
  bool final_ = false;
  int slaps_ = 0;
  punishment::Faults faults_;
};

}  // namespace game
