// The look-around catchers, the look control, the exam and hallway pupils and the swipe
// judgment on a real engine, in small scenes built in code.
#include "game/minigames/LookAround.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/ui/Graphic.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Builds a small scene for each test and drives it by hand: Rig and Thing place the objects, Face
// or Push steers the view, and Run or a single Tick lets time pass. Nothing moves between ticks,
// so the tests can count on exact frame numbers.
class LookAround : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // Adding a half rounds to the nearest whole frame, so 1.9 s is 114 frames even if the float
    // product falls just under that.
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine.Tick(1 / 60.f);
  }
  // A target (or a plain object) with a box collider, straight ahead at `yaw` degrees.
  eng::SceneObject& Thing(const char* name, float yaw, bool target, bool colliderOn = true) {
    auto& o = engine.CreateObject(name);
    const float r = yaw * 3.14159265f / 180;
    // Yaw is measured from the z axis towards x at a distance of 6, so yaw 0 stands at (0, 0, 6)
    // and yaw 90 at about (6, 0, 0).
    o.transform().localPosition = {6 * std::sin(r), 0, 6 * std::cos(r)};
    if (target) o.tag = game::lookaround::kTargetTag;
    auto& c = o.AddComponent<eng::BoxCollider>();
    c.size = {1, 2, 1};
    c.SetEnabled(colliderOn);
    return o;
  }
  // Puts the camera, the look control and the catcher on one object, then wires the ring and the
  // camera into the catcher. Call it before Face or any use of ring, rig or look, which are null
  // until then.
  template <class Catcher>
  Catcher& Rig() {
    auto& ringObject =
        engine.CreateObject("Ring", &engine.CreateObject("Aim", nullptr, true), true);
    ring = &ringObject.AddComponent<eng::Image>();
    rig = &engine.CreateObject("Rig");
    auto& cam = rig->AddComponent<eng::Camera>();
    look = &rig->AddComponent<game::CameraLook>();
    look->swipeSensitivity = 12;
    auto& catcher = rig->AddComponent<Catcher>();
    catcher.circleFillImage = eng::Ref<eng::Image>(ring);
    catcher.camera = eng::Ref<eng::Camera>(&cam);
    return catcher;
  }
  void Face(float yaw) { rig->transform().SetLocalEulerAngles({0, yaw, 0}); }
  // Only queues the event, so a test must tick the engine before it looks for an effect.
  void Push(eng::RawInputEvent::Kind kind, Vec2 at, int id = 0) {
    eng::RawInputEvent e;
    e.kind = kind;
    e.position = at;
    e.touchId = id;
    engine.System<eng::InputSystem>().Push(e);
  }
  // Counts the transcript lines that contain the text, so a count of 1 also shows that a catch was
  // not announced twice.
  int Said(const std::string& part) {
    int n = 0;
    for (const auto& l : engine.System<eng::Transcript>().lines())
      if (l.text.find(part) != std::string::npos) ++n;
    return n;
  }
  eng::Engine engine;
  // These point into objects that the engine holds; the fixture does not delete them.
  eng::Image* ring = nullptr;
  eng::SceneObject* rig = nullptr;
  game::CameraLook* look = nullptr;
};

TEST_F(LookAround, AimingForOnePointNineSecondsDoesNotCatchTwoSecondsDoes) {
  auto& hall = Rig<game::KissingInHallMinigame>();
  auto& a = Thing("A", 0, true);
  Thing("Away", 90, false);
  Run(1.9f);
  EXPECT_EQ(hall.studCount, 0);
  // Two seconds fill the ring, so 1.9 s leaves it at 1.9 / 2 = 0.95.
  EXPECT_NEAR(ring->fillAmount, 0.95f, 0.01f);
  Face(180);  // nothing there: the ring empties
  engine.Tick(1 / 60.f);
  EXPECT_FLOAT_EQ(ring->fillAmount, 0);
  Face(0);
  // The ring was emptied, so the earlier 1.9 s do not count and the full two seconds are needed
  // again.
  Run(2.0f);
  EXPECT_EQ(hall.studCount, 1);
  EXPECT_FALSE(a.GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_EQ(Said("caught: A"), 1);
}

TEST_F(LookAround, SlidingOntoAnUntaggedObjectKeepsTheRingAndMissingEverythingEmptiesIt) {
  Rig<game::KissingInHallMinigame>();
  Thing("A", 0, true);
  // It has a collider but no target tag, so aiming at it is not the same as aiming at nothing.
  Thing("Desk", 30, false);
  Run(1.0f);
  const float half = ring->fillAmount;
  EXPECT_NEAR(half, 0.5f, 0.01f);
  // Half a second on the desk neither adds to the ring nor drains it.
  Face(30);
  Run(0.5f);
  EXPECT_FLOAT_EQ(ring->fillAmount, half);
  Face(200);
  engine.Tick(1 / 60.f);
  EXPECT_FLOAT_EQ(ring->fillAmount, 0);
}

TEST_F(LookAround, AFullRingCatchesTheNextTargetInTheSameFrame) {
  auto& hall = Rig<game::KissingInHallMinigame>();
  Thing("A", 0, true);
  Thing("B", 30, true);
  // The view does not turn to C, so the count must stop at 2 although the ring was full.
  Thing("C", 60, true);
  Run(2.0f);
  ASSERT_EQ(hall.studCount, 1);
  Face(30);  // the ring is still full: B is caught at once
  engine.Tick(1 / 60.f);
  EXPECT_EQ(hall.studCount, 2);
}

TEST_F(LookAround, TheViewTurnsOnlyForOneMovingFingerAndStopsAtTheClamps) {
  Rig<game::KissingInHallMinigame>();
  look->yClamp = {-40, 40};
  look->xClamp = {-10, 10};
  using K = eng::RawInputEvent::Kind;
  // Two fingers moving together: no turn.
  Push(K::TouchDown, {100, 400}, 1);
  Push(K::TouchDown, {200, 400}, 2);
  engine.Tick(1 / 60.f);
  // Each finger travels 200 pixels, enough to show a turn if two fingers were allowed to make one.
  for (int i = 1; i <= 10; ++i) {
    Push(K::TouchMove, {100.0f + 20 * i, 400}, 1);
    Push(K::TouchMove, {200.0f + 20 * i, 400}, 2);
    engine.Tick(1 / 60.f);
  }
  EXPECT_FLOAT_EQ(look->yRotation, 0);
  // Both fingers must be up before the next part, which needs a single finger.
  Push(K::TouchUp, {300, 400}, 1);
  Push(K::TouchUp, {400, 400}, 2);
  engine.Tick(1 / 60.f);
  // One finger dragged far to the left: the view turns right, up to the clamp and no further.
  Push(K::PointerDown, {500, 400});
  engine.Tick(1 / 60.f);
  // The drag covers 3600 pixels across and 600 along y, far past what the clamps of 40 and 10
  // degrees let through.
  for (int i = 1; i <= 60; ++i) {
    Push(K::PointerMove, {500.0f - 60 * i, 400.0f - 10 * i});
    engine.Tick(1 / 60.f);
  }
  EXPECT_FLOAT_EQ(look->yRotation, 40);
  EXPECT_FLOAT_EQ(look->xRotation, 10);
  // The fields alone could be right while the object stands still, so the rig's own angles are
  // checked too.
  const Vec3 e = rig->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 40, 0.5f);
  EXPECT_NEAR(e.x, 10, 0.5f);
}

TEST_F(LookAround, APlainCheaterCannotBeCaughtBeforeItsDelay) {
  auto& exam = Rig<game::ExamCheatingMinigame>();
  auto& pupil = engine.CreateObject("Zoe");
  pupil.transform().localPosition = {0, 0, 6};
  // Starts off, so finding it on at the end proves that the reaction ran.
  pupil.AddComponent<eng::TimelinePlayer>().SetEnabled(false);
  // The tag and the collider sit on a child, while the delay and the timeline player belong to the
  // pupil above it.
  auto& body = engine.CreateObject("Body", &pupil);
  body.tag = game::lookaround::kTargetTag;
  auto& box = body.AddComponent<eng::BoxCollider>();
  box.size = {1, 2, 1};
  box.SetEnabled(false);
  auto& cheat = pupil.AddComponent<game::ChangeCheatingAnimation>();
  cheat.DelayTime = 3;
  // The view faces the pupil from the start, but with the collider off the ring stays empty until
  // the delay of 3 s is over.
  Run(2.9f);
  EXPECT_FALSE(box.enabled());
  EXPECT_FLOAT_EQ(ring->fillAmount, 0);
  Run(0.2f);
  EXPECT_TRUE(box.enabled());
  // The collider came on between 2.9 s and 3.1 s, so by 5.2 s it has been aimed at for at least
  // the two seconds a catch takes.
  Run(2.1f);
  EXPECT_EQ(exam.studCount, 1);
  Run(0.3f);  // the reaction: the pupil's own timeline player is switched on
  EXPECT_TRUE(pupil.GetComponent<eng::TimelinePlayer>()->enabled());
}

// Both pairs stand on the same spot, so the view need not turn and only the colliders decide which
// pair can be caught.
TEST_F(LookAround, TheNextPairStartsItsDelayAfterACatchAndIsCatchableOnlyThen) {
  auto& hall = Rig<game::KissingInHallMinigame>();
  eng::BoxCollider* boxes[2];
  for (int i = 0; i < 2; ++i) {
    auto& pair = engine.CreateObject(i == 0 ? "Pair0" : "Pair1");
    pair.transform().localPosition = {0, 0, 6};
    pair.AddComponent<eng::TimelinePlayer>().SetEnabled(false);
    auto& notes = pair.AddComponent<game::ChangeKissinganimation>();
    // Pair 1 waits for the first catch: its delay of 1 s has long passed by then, yet its collider
    // is still off.
    notes.studIndex = i;
    notes.DelayTime = 1;
    auto& body = engine.CreateObject("Body", &pair);
    body.tag = game::lookaround::kTargetTag;
    boxes[i] = &body.AddComponent<eng::BoxCollider>();
    boxes[i]->SetEnabled(false);
  }
  Run(0.95f);
  EXPECT_FALSE(boxes[0]->enabled());
  Run(0.1f);
  EXPECT_TRUE(boxes[0]->enabled());
  EXPECT_FALSE(boxes[1]->enabled());
  Run(2.0f);
  ASSERT_EQ(hall.studCount, 1);
  // The first catch falls at about 3 s, so the second delay ends at about 4 s. The checks at 3.95
  // s and 4.15 s lie on either side of it.
  Run(0.9f);
  EXPECT_FALSE(boxes[1]->enabled());
  Run(0.2f);
  EXPECT_TRUE(boxes[1]->enabled());
}

// Reuses the engine, Push and Run for the swipe judgment, without a rig; ring, rig and look stay
// null here.
class SwipeJudge : public LookAround {
 protected:
  void SetUp() override {
    auto& canvasObject = engine.CreateObject("Panel", nullptr, true);
    canvas = &canvasObject;
    auto& crossObject = engine.CreateObject("Cross", canvas, true);
    cross = crossObject.rectTransform();
    // Starts at zero size, so a scale near 1 can only come from the pop.
    cross->localScale = {0, 0, 0};
    auto& o = engine.CreateObject("Swipe");
    swipe = &o.AddComponent<game::SwipeCheckScript>();
    swipe->canvas = eng::Ref<eng::SceneObject>(canvas);
    swipe->wrongSign = eng::Ref<eng::Transform>(cross);
    // One entry per case: true wants a swipe to the right, false one to the left.
    swipe->SwipeDirection = {true, false};
    engine.Tick(1 / 60.f);
  }
  // Press, move and release each get a frame of their own. Equal points make a tap.
  void Swipe(Vec2 from, Vec2 to) {
    using K = eng::RawInputEvent::Kind;
    Push(K::PointerDown, from);
    engine.Tick(1 / 60.f);
    Push(K::PointerMove, to);
    engine.Tick(1 / 60.f);
    Push(K::PointerUp, to);
    engine.Tick(1 / 60.f);
  }
  eng::SceneObject* canvas = nullptr;
  eng::RectTransform* cross = nullptr;
  game::SwipeCheckScript* swipe = nullptr;
};

TEST_F(SwipeJudge, ATapIsARightSwipeAndAWrongSwipePopsTheCrossAndKeepsTheCase) {
  EXPECT_TRUE(canvas->activeSelf());
  Swipe({270, 400}, {270, 400});  // a tap: d = 0 < 5
  EXPECT_EQ(swipe->counter, 1);
  EXPECT_FALSE(swipe->gameObject().activeSelf());  // the reaction brings it back
  // No reaction exists in this scene, so the test switches the object back on itself.
  swipe->gameObject().SetActive(true);
  EXPECT_TRUE(swipe->GameCheck);
  Swipe({100, 400}, {400, 400});  // right, but case 1 wants left
  EXPECT_EQ(swipe->counter, 1);
  Run(0.3f);
  EXPECT_NEAR(cross->localScale.x, 1, 0.1f);  // popped up...
  Run(0.35f);
  EXPECT_NEAR(cross->localScale.x, 0, 0.1f);  // ...and gone
  // The same case is still open after the wrong swipe, and a move of 300 pixels to the left now
  // answers it.
  Swipe({400, 400}, {100, 400});
  EXPECT_EQ(swipe->counter, 2);
}

// From 300 to 295 is exactly 5 pixels, which is neither a tap nor a left swipe, so case 0 stays
// open and no answer is counted.
TEST_F(SwipeJudge, AMoveOfExactlyFivePixelsToTheLeftIsIgnored) {
  Swipe({300, 400}, {295, 400});
  EXPECT_EQ(swipe->counter, 0);
  EXPECT_TRUE(swipe->GameCheck);
}

}  // namespace
