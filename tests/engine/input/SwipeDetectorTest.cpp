/*
 * Sends touch and mouse events through the engine's input system and checks the swipes that come
 * out. The fixture puts a detector on one object and a recorder on another. The two are joined
 * only by the detector's static event, to which the recorder subscribes in its Awake. Each event
 * gets a tick of its own, so the detector meets every phase in a separate frame.
 */
#include "engine/input/SwipeDetector.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

namespace eng {
namespace {

using Kind = RawInputEvent::Kind;

class SwipeRecorder : public Behaviour {
 public:
  std::vector<SwipeData> swipes;
  void Awake() override {
    // The lambda holds a bare this, so it must not outlive the component. Passing *this as the
    // owner is what ends the subscription with it.
    SwipeDetector::Subscribe(*this, [this](const SwipeData& d) { swipes.push_back(d); });
  }
};

struct SwipeFixture {
  Engine engine;
  // Both components belong to objects of the engine; these pointers go stale once such an object
  // is destroyed.
  SwipeDetector* detector = nullptr;
  SwipeRecorder* recorder = nullptr;
  SwipeFixture() {
    SceneObject& o = engine.CreateObject("Swipes");
    detector = &o.AddComponent<SwipeDetector>();
    recorder = &engine.CreateObject("Listener").AddComponent<SwipeRecorder>();
  }
  void Touch(Kind kind, Vec2 at) {
    RawInputEvent e;
    e.kind = kind;
    e.position = at;
    // One fixed id, so that successive events are the same finger.
    e.touchId = 1;
    engine.System<InputSystem>().Push(e);
    engine.Tick(1 / 60.f);
  }
  // Down at `from`, one move to `to`, up at `to`, each in its own frame.
  void Drag(Vec2 from, Vec2 to) {
    Touch(Kind::TouchDown, from);
    Touch(Kind::TouchMove, to);
    Touch(Kind::TouchUp, to);
  }
};

TEST(Swipe, DistanceMustBeStrictlyGreaterThanTheMinimum) {
  struct Case {
    Vec2 move;
    bool swipes;
    SwipeDirection direction;
  };
  // These run with the detector's default minimum: 20 along an axis makes no swipe and 20.5 does.
  // The axes are measured separately, so (-20, 20) makes none although its diagonal is about 28.
  const Case cases[] = {
      {{0, 20}, false, {}},
      {{0, 20.5f}, true, SwipeDirection::Up},
      {{0, -20.5f}, true, SwipeDirection::Down},
      {{20.5f, 0}, true, SwipeDirection::Right},
      {{-20.5f, 0}, true, SwipeDirection::Left},
      {{-20, 20}, false, {}},
      {{25, 25}, true, SwipeDirection::Right},  // a tie is horizontal
      {{-25, -25}, true, SwipeDirection::Left},
      {{21, -30}, true, SwipeDirection::Down},  // the longer axis decides
      {{-30, 21}, true, SwipeDirection::Left},
      {{5, 20.5f}, true, SwipeDirection::Up},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so no anchor or recorded swipe carries over.
    SwipeFixture f;
    const Vec2 start{200, 300};
    f.Drag(start, start + c.move);
    const std::string label = std::to_string(c.move.x) + "," + std::to_string(c.move.y);
    // Drag also releases at the end point. A count of 1 shows that the release adds no second
    // swipe.
    ASSERT_EQ(f.recorder->swipes.size(), c.swipes ? 1u : 0u) << label;
    if (!c.swipes) continue;
    const SwipeData& s = f.recorder->swipes[0];
    EXPECT_EQ(s.Direction, c.direction) << label;
    EXPECT_EQ(s.StartPosition, start + c.move) << label;  // the current position
    EXPECT_EQ(s.EndPosition, start) << label;             // the anchor
  }
}

TEST(Swipe, AnchorMovesAfterEachSwipe) {
  SwipeFixture f;
  // Set above the 40 of the second move, so that this move alone makes no swipe.
  f.detector->minDistanceForSwipe = 50;
  f.Touch(Kind::TouchDown, {0, 0});
  f.Touch(Kind::TouchMove, {60, 0});    // swipe; the anchor moves to 60
  f.Touch(Kind::TouchMove, {100, 0});   // 40 from the anchor: none
  f.Touch(Kind::TouchMove, {100, 70});  // 70 up from (60, 0): vertical wins
  f.Touch(Kind::TouchUp, {100, 70});    // no movement since the last swipe
  ASSERT_EQ(f.recorder->swipes.size(), 2u);
  EXPECT_EQ(f.recorder->swipes[0].Direction, SwipeDirection::Right);
  EXPECT_EQ(f.recorder->swipes[1].Direction, SwipeDirection::Up);
  EXPECT_EQ(f.recorder->swipes[1].EndPosition, (Vec2{60, 0}));
  EXPECT_EQ(f.recorder->swipes[1].StartPosition, (Vec2{100, 70}));
  EXPECT_EQ(f.detector->fingerUpPosition, (Vec2{100, 70}));
}

TEST(Swipe, OnlyAfterReleaseWaitsForTheEnd) {
  SwipeFixture f;
  f.detector->detectSwipeOnlyAfterRelease = true;
  f.Touch(Kind::TouchDown, {0, 0});
  f.Touch(Kind::TouchMove, {0, -100});
  EXPECT_TRUE(f.recorder->swipes.empty());
  f.Touch(Kind::TouchUp, {0, -120});
  ASSERT_EQ(f.recorder->swipes.size(), 1u);
  EXPECT_EQ(f.recorder->swipes[0].Direction, SwipeDirection::Down);
  // The place of the release, not the (0, -100) of the last move.
  EXPECT_EQ(f.recorder->swipes[0].StartPosition, (Vec2{0, -120}));
}

TEST(Swipe, MouseDragSwipesAsTouchZero) {
  SwipeFixture f;
  // Like SwipeFixture::Touch but without a touch id, since pointer events stand for the mouse.
  auto push = [&](Kind k, Vec2 at) {
    RawInputEvent e;
    e.kind = k;
    e.position = at;
    f.engine.System<InputSystem>().Push(e);
    f.engine.Tick(1 / 60.f);
  };
  push(Kind::PointerDown, {300, 300});
  push(Kind::PointerMove, {200, 300});
  push(Kind::PointerUp, {200, 300});
  ASSERT_EQ(f.recorder->swipes.size(), 1u);
  EXPECT_EQ(f.recorder->swipes[0].Direction, SwipeDirection::Left);
}

TEST(Swipe, HandlerEndsWithItsOwner) {
  SwipeFixture f;
  SwipeRecorder* second = &f.engine.CreateObject("Second").AddComponent<SwipeRecorder>();
  // The count covers every subscriber of the static event, so the test compares with this value
  // instead of a fixed number.
  const size_t before = SwipeDetector::SubscriberCount();
  f.engine.Destroy(second->gameObject());
  EXPECT_EQ(SwipeDetector::SubscriberCount(), before - 1);  // at once, not at the frame's end
  f.Drag({0, 0}, {0, 100});
  // The remaining recorder still gets its swipe after the other handler was removed.
  EXPECT_EQ(f.recorder->swipes.size(), 1u);
  f.engine.Destroy(f.recorder->gameObject());
  f.engine.Tick(1 / 60.f);
  // The recorder's memory is gone: raising must not reach it.
  SwipeDetector::Raise({{0, 0}, {0, 0}, SwipeDirection::Up});
  EXPECT_EQ(SwipeDetector::SubscriberCount(), before - 2);

  // Explicit unsubscription, and handlers that unsubscribe while the event runs.
  SwipeRecorder& owner = f.engine.CreateObject("Owner").AddComponent<SwipeRecorder>();
  // Drops the subscription the recorder made in Awake. Only the lambda below is left for this
  // owner, which is why owner.swipes is empty at the end.
  SwipeDetector::UnsubscribeAll(owner);
  int calls = 0;
  // Declared before the lambda that captures it by reference. By the time an event is raised it
  // holds the real subscription.
  SwipeSubscription self;
  self = SwipeDetector::Subscribe(owner, [&](const SwipeData&) {
    ++calls;
    SwipeDetector::Unsubscribe(self);
  });
  SwipeDetector::Raise({});
  SwipeDetector::Raise({});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(owner.swipes.empty());
}

}  // namespace
}  // namespace eng
