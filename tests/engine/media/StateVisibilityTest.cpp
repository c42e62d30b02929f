// An object shown only while an animator is in given states.
#include "engine/media/StateVisibility.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace {

TEST(StateVisibility, TheTargetFollowsTheAnimatorsStateEitherWayRound) {
  std::vector<eng::ContentError> errors;
  auto controller = eng::AnimatorController::FromJson(
      eng::Json::parse(R"({"defaultState": "Idle", "states": ["Idle", "Cold"]})"), "Pupil",
      "controllers/Pupil.json", errors);
  ASSERT_TRUE(controller);
  eng::Engine engine;
  auto& pupil = engine.CreateObject("Pupil");
  auto& animator = pupil.AddComponent<eng::Animator>();
  animator.SetRuntimeAnimatorController({"Pupil", controller});
  auto& zzz = engine.CreateObject("Zzz", &pupil);
  auto& awake = engine.CreateObject("Awake", &pupil);
  // Both components sit on Pupil and not on the objects they switch, so Pupil stays active
  // whichever target is hidden.
  auto& dozing = pupil.AddComponent<eng::StateVisibility>();
  dozing.target = eng::Ref<eng::SceneObject>(&zzz);
  dozing.states = {"Idle"};
  auto& notCold = pupil.AddComponent<eng::StateVisibility>();
  notCold.target = eng::Ref<eng::SceneObject>(&awake);
  notCold.states = {"Idle"};
  // Inverts the rule: with the same state list as dozing, Awake is hidden in Idle and shown in
  // Cold.
  notCold.showInStates = false;

  // No state has been played yet, so the controller's default, Idle, is the one in force.
  engine.Tick(1 / 60.f);
  EXPECT_TRUE(zzz.activeSelf());
  EXPECT_FALSE(awake.activeSelf());
  animator.Play("Cold");
  // A frame runs between Play and the checks, giving the components a chance to react.
  engine.Tick(1 / 60.f);
  EXPECT_FALSE(zzz.activeSelf());
  EXPECT_TRUE(awake.activeSelf());
}

}  // namespace
