// The hand tutorials' cycles on a real engine.
#include "game/minigames/Tutorials.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace {

// Checks the timing of the swipe and tap hints and the manager that hides them, stepping a real
// engine at 60 ticks a second. A test starts a hint, runs part of its cycle and reads the image
// and transform values the hint animates. Each test has its own engine, so no repeat or tween
// carries over. SwipeRig keeps references into that engine and is therefore built after it, inside
// the test.
class Tutorials : public ::testing::Test {
 protected:
  void Run(float seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine.Tick(1 / 60.f);
  }
  eng::Engine engine;
};

struct SwipeRig {
  explicit SwipeRig(eng::Engine& engine) : root(engine.CreateObject("RightTut", nullptr, true)) {
    eng::SceneObject& arrowObject = engine.CreateObject("Arrow", &root, true);
    eng::SceneObject& handObject = engine.CreateObject("Hand", &root, true);
    arrow = &arrowObject.AddComponent<eng::Image>();
    hand = handObject.rectTransform();
    tut = &root.AddComponent<game::SwipeTut>();
    tut->Arrow = eng::Ref<eng::Image>(arrow);
    tut->Hand = eng::Ref<eng::RectTransform>(hand);
    tut->HandStartPos = {-200, 0};
    tut->HandEndPos = {200, 0};
  }
  eng::SceneObject& root;
  eng::Image* arrow;
  eng::RectTransform* hand;
  game::SwipeTut* tut;
};

TEST_F(Tutorials, SwipeGlidesAndFillsForASecondThenRestartsEveryTwoSeconds) {
  SwipeRig rig(engine);
  // The start values are set within the call itself; the checks below run before a single tick.
  rig.tut->StartTut();
  EXPECT_FLOAT_EQ(rig.hand->anchoredPosition.x, -200);
  EXPECT_FLOAT_EQ(rig.arrow->fillAmount, 0);
  EXPECT_FLOAT_EQ(rig.arrow->color.a, 0);
  // Half way through the glide only the bounds are checked, so the easing of the movement stays
  // free to change.
  Run(0.5f);
  EXPECT_GT(rig.hand->anchoredPosition.x, -200);
  EXPECT_LT(rig.hand->anchoredPosition.x, 200);
  Run(0.6f);  // 1.1 s: the glide is over, the hand rests at the end
  EXPECT_FLOAT_EQ(rig.hand->anchoredPosition.x, 200);
  EXPECT_FLOAT_EQ(rig.arrow->fillAmount, 1);
  EXPECT_FLOAT_EQ(rig.arrow->color.a, 1);
  Run(0.92f);  // just past 2 s: the next cycle has begun from the start
  EXPECT_LT(rig.hand->anchoredPosition.x, -150);
  EXPECT_LT(rig.arrow->fillAmount, 0.2f);
  // The frames add up to about 3.02 s: one second into the second cycle, so its glide is over too.
  Run(1.0f);
  EXPECT_FLOAT_EQ(rig.hand->anchoredPosition.x, 200);
}

TEST_F(Tutorials, HidingMidGlideStopsTheCycleAndStartingAgainBeginsAtTheStart) {
  SwipeRig rig(engine);
  rig.tut->StartTut();
  Run(0.5f);
  rig.tut->HideTut();
  EXPECT_FALSE(rig.root.activeSelf());
  EXPECT_FALSE(rig.tut->IsInvoking("ShowTut"));
  // Taken after the hide, so a glide that outlived it would show as movement. Three seconds also
  // span a whole two-second cycle, which would expose a repeat still running.
  const float frozen = rig.hand->anchoredPosition.x;
  Run(3);
  EXPECT_FLOAT_EQ(rig.hand->anchoredPosition.x, frozen);

  // Starting switches the root back on by itself; the test does not call SetActive.
  rig.tut->StartTut();
  EXPECT_TRUE(rig.root.activeSelf());
  EXPECT_FLOAT_EQ(rig.hand->anchoredPosition.x, -200);
  EXPECT_FLOAT_EQ(rig.arrow->fillAmount, 0);
  Run(1.1f);
  EXPECT_FLOAT_EQ(rig.hand->anchoredPosition.x, 200);
}

TEST_F(Tutorials, TapHandAlternatesEachHalfSecondWithANewPulseEachCycle) {
  eng::SceneObject& root = engine.CreateObject("TapTapTut", nullptr, true);
  // The root stays off while the sprites and the circle are filled in, so the routine begins with
  // them set.
  root.SetActive(false);
  eng::SceneObject& handObject = engine.CreateObject("Hand", &root, true);
  eng::SceneObject& circle = engine.CreateObject("Circle", &root, true);
  auto& hand = handObject.AddComponent<eng::Image>();
  auto& tut = root.AddComponent<game::TapTapTut>();
  tut.hand = eng::Ref<eng::Image>(&hand);
  tut.HandUp = {"Up", nullptr};
  tut.HandDown = {"Down", nullptr};
  tut.CircleT = eng::Ref<eng::Transform>(&circle.transform());

  root.SetActive(true);
  Run(0.1f);
  EXPECT_EQ(hand.sprite.name, "Up");
  Run(0.5f);  // 0.6 s
  EXPECT_EQ(hand.sprite.name, "Down");
  Run(0.5f);  // 1.1 s: the second cycle, its pulse started while the first (1.2 s) still runs
  EXPECT_EQ(hand.sprite.name, "Up");
  // KillTarget returns how many tweens it ended: the pulse begun at 0 s and the one begun at 1.0
  // s, which overlap until 1.2 s.
  EXPECT_EQ(eng::Tween::KillTarget(circle.transform()), 2);

  // Off stops the routine; on again starts from the hand-up step.
  Run(0.5f);  // 1.6 s: down
  EXPECT_EQ(hand.sprite.name, "Down");
  root.SetActive(false);
  Run(2);
  EXPECT_EQ(hand.sprite.name, "Down");
  root.SetActive(true);
  // One frame is enough for the first step, so the routine restarts rather than picking up its old
  // wait.
  Run(1 / 60.f);
  EXPECT_EQ(hand.sprite.name, "Up");
  Run(0.5f);
  EXPECT_EQ(hand.sprite.name, "Down");
}

TEST_F(Tutorials, HideAllStopsEverySwipeAndSwitchesTheHintsOff) {
  // Both rigs name their root "RightTut", so the test works through references and does not look a
  // root up by name.
  SwipeRig right(engine), up(engine);
  eng::SceneObject& drag = engine.CreateObject("DragTut", nullptr, true);
  eng::SceneObject& tap = engine.CreateObject("TapTapTut", nullptr, true);
  auto& manager = engine.CreateObject("Tutorial").AddComponent<game::TutorialManager>();
  manager.RightTut = eng::Ref<game::SwipeTut>(right.tut);
  manager.UpTut = eng::Ref<game::SwipeTut>(up.tut);  // Left and Down left empty: skipped
  manager.DragTut = eng::Ref<eng::SceneObject>(&drag);
  manager.tapTapTut = eng::Ref<eng::SceneObject>(&tap);
  right.tut->StartTut();
  up.tut->StartTut();
  // Stops in mid-glide, while both repeats are still pending, so that hiding has something to
  // cancel.
  Run(0.5f);
  manager.HideAllTut();
  for (eng::SceneObject* o : {&right.root, &up.root, &drag, &tap}) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(right.tut->IsInvoking("ShowTut"));
  EXPECT_FALSE(up.tut->IsInvoking("ShowTut"));
}

}  // namespace
