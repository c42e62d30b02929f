#pragma once
// The reward meter of the day completion screen: a needle swings between two ends without end,
// and the label under it shows what a claim would pay where the needle stands now.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

class MetterReward : public eng::Behaviour, public RewardMeter {
 public:
  // The scene's meter: the most recently created one that still lives.
  static eng::Ref<MetterReward> instance;

  static constexpr float kSweepSeconds = 1.5f;

  eng::Vec3 rightSideMaxAngle;  // X: one end of the needle's travel (local X)
  eng::Vec3 leftSideMaxAngle;   // X: the other end
  eng::Ref<eng::SceneObject> Needle;
  eng::Ref<eng::SceneObject> meterRoot;
  eng::Ref<eng::Text> claimText;  // "$" and the amount under the needle
  eng::Ref<eng::Button> claimButton;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // One sweep of the needle to rightSideMaxAngle.X; at its end RotateRight.
  void RotateLeft();
  // One sweep of the needle to leftSideMaxAngle.X; at its end RotateLeft.
  void RotateRight();
  // Writes "$" and the amount under the needle into claimText.
  void UpdateTotalPoint();
  // Stops the needle's sweeps where it stands.
  void CancelTweeen() override;

  // What the meter pays with the needle at local X = x: 5000 within 75 of the centre, 3000
  // between 75 and 225, 2000 from there up to 300 inclusive; exactly 75, exactly 225 and
  // anything past 300 pay 0.
  static int AmountAt(float x);
  // The needle's local X: the anchored X of a UI element, the local position X otherwise.
  static float LocalX(const eng::SceneObject& needle);
  static void SetLocalX(eng::SceneObject& needle, float x);

 private:
  eng::TweenHandle Sweep(float toX, void (MetterReward::*next)());

  eng::TweenId leftId = 0;   // the running sweep toward rightSideMaxAngle
  eng::TweenId rightId = 0;  // the running sweep toward leftSideMaxAngle
};

}  // namespace game
