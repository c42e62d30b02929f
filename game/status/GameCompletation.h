#pragma once
// The screen shown when a day is won. It reports the end of the day, scrolls the school
// leaderboard to the saved rank and offers three ways on: claim what the reward meter shows,
// continue for a fixed 1000, or replay the day. Paying adds to the funds, advances "level" and
// loads the next day; replay loads the same day again.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleEffect.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"
#include "game/status/ScrollRectSnap.h"

namespace game {

class GameCompletation : public eng::Behaviour, public CompletionScreen {
 public:
  static constexpr int kContinueReward = 1000;
  static constexpr float kPayoutDelay = 1.2f;     // from a press to the funds being booked
  static constexpr float kClaimLoadDelay = 1.5f;  // from the booked claim to the next day
  static constexpr float kContinueShowDelay = 2;  // from Info to the continue button growing
  static constexpr float kLeaderboardDelay = 1;   // from Info to the leaderboard scroll

  eng::Ref<eng::Text> moneyscore;  // funds, written when the player continues
  eng::Ref<eng::Text> levelText;   // "COMPLETED DAY " and the day number
  eng::Ref<eng::SceneObject> ContinueButton;
  eng::Ref<eng::ParticleEffect> MoneyParticle;
  eng::Ref<eng::RectTransform> CandleHandler;  // placed at a random horizontal offset
  eng::Ref<ScrollRectSnap> scrollRectSnap;

  void OnEnable() override;

  // Called by the director right after it shows the screen.
  void Info() override;
  void ContinueButtonClick();
  void ReplayBtnClick();
  void ClaimRewardfromMeter();

  // The amount in a claim label: the whole number after the "$"; nullopt when the label holds
  // no "$" followed by a whole number.
  static std::optional<int> ClaimAmount(const std::string& label);

 private:
  void HapticPulse();
  void PlayMoneyParticle();
  // Adds to the saved funds (held inside the int range) and returns the new funds.
  int AddFunds(long long amount);
  // Adds one to the saved day and returns it.
  int AdvanceDay();
  void HideAndLoadSavedDay();
  // The first of the three buttons wins: once one was pressed, the others are ignored until
  // the screen opens again (each ends in a scene load).
  bool TakeWayOn(const char* button);

  bool wayOnTaken_ = false;
};

}  // namespace game
