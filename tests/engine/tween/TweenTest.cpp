/*
 * Checks single tweens from creation to removal: delays, loops, time scale, control through
 * handles, ids and targets, and what happens when callbacks or destroyed objects interfere. A test
 * creates tweens through the static Tween functions, which work on the engine owned by the
 * fixture, and time moves only when the test calls Tick. Setters and callbacks write to the test's
 * locals, which are then compared with values worked out by hand. Much of the file guards
 * re-entrancy, since user code runs in the middle of an update and may change the set of tweens
 * being updated.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
namespace {

// Frame lengths that are exact in binary, so loop boundaries can be checked for equality.
constexpr float kQuarter = 0.25f;

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int count, float dt = kQuarter) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }
  // A float tween 0 -> 10 over one second, writing x and counting writes.
  TweenHandle TweenX(float end = 10, float duration = 1) {
    // The start value comes from the getter and not from an argument, so a test can set x
    // beforehand or during a delay to choose where the tween begins.
    return Tween::To([this] { return x; },
                     [this](float v) {
                       x = v;
                       ++writes;
                     },
                     end, duration);
  }
  bool Logged(const std::string& part) {
    // Looks for a part of a line, so tests depend on the telling words of a message and not on its
    // full text.
    for (const std::string& line : engine.log().Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  Engine engine;
  float x = 0;
  int writes = 0;
};

TEST_F(TweenTest, DelayLeavesTheValueAloneAndTheStartIsReadAfterIt) {
  std::vector<std::string> events;
  TweenHandle h =
      TweenX().SetDelay(0.5f).OnStart([&] { events.push_back("start"); }).OnComplete([&] {
        events.push_back("complete");
      });
  Frames(1);
  EXPECT_EQ(writes, 0);
  x = 4;  // the game moves the value during the delay: the tween starts from there
  // The delay ends exactly on this frame, at 0.5 s. The tween reads 4 as its start, and half a
  // second later it is at 4 + (10 - 4) * 0.5 = 7.
  Frames(1);
  EXPECT_EQ(x, 4);
  Frames(2);
  EXPECT_EQ(x, 7);
  EXPECT_TRUE(h.IsTweening());
  Frames(2);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FALSE(h.IsActive());

  // An explicit start value is also applied only once the delay is over.
  x = 1;
  writes = 0;
  TweenX().From(6.0f).SetDelay(0.25f);
  // The delay is used up with no time left over, so there is exactly one write, of the start value
  // itself. Half a second later x is 6 + 4 * 0.5 = 8.
  Frames(1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(x, 6);
  Frames(2);
  EXPECT_EQ(x, 8);
}

TEST_F(TweenTest, LoopsLandExactlyWhereContinuousPlayWould) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<float> frames;
    float expected;
    bool finished;
  };
  // A backward loop runs the same curve with time reversed: 1.25 s is 0.25 into the way back, so
  // the curve is read at 0.75, giving 9.375. Easing the way back as a fresh tween would give
  // another value.
  const float outQuarter = 10 * EaseValue(Ease::OutQuad, 0.75f);
  // Expected values follow from the summed frames. Yoyo at 0.5 + 3.25 = 3.75 is in its fourth
  // loop, which runs backwards, 0.75 in, so 2.5. Incremental at 2.75 has two finished loops worth
  // 10 each plus 7.5. Time beyond the last loop is dropped: the finite cases must land exactly on
  // their final value.
  const Case cases[] = {
      {"restart within the second loop",
       3,
       LoopType::Restart,
       Ease::Linear,
       {0.75f, 0.5f},
       2.5f,
       false},
      {"restart, one frame over two loops",
       -1,
       LoopType::Restart,
       Ease::Linear,
       {0.25f, 2.5f},
       7.5f,
       false},
      {"yoyo comes back", -1, LoopType::Yoyo, Ease::Linear, {1.25f}, 7.5f, false},
      {"yoyo, one frame over three loops",
       -1,
       LoopType::Yoyo,
       Ease::Linear,
       {0.5f, 3.25f},
       2.5f,
       false},
      {"yoyo plays the curve backwards",
       -1,
       LoopType::Yoyo,
       Ease::OutQuad,
       {1.25f},
       outQuarter,
       false},
      {"incremental keeps going",
       -1,
       LoopType::Incremental,
       Ease::Linear,
       {1.5f, 1.25f},
       27.5f,
       false},
      {"finite restart ends at the end",
       2,
       LoopType::Restart,
       Ease::Linear,
       {0.5f, 7.0f},
       10,
       true},
      {"even yoyo ends at the start", 2, LoopType::Yoyo, Ease::Linear, {0.5f, 7.0f}, 0, true},
      {"odd yoyo ends at the end", 3, LoopType::Yoyo, Ease::OutBack, {2.5f, 0.5f}, 10, true},
      {"incremental ends after all loops",
       3,
       LoopType::Incremental,
       Ease::Linear,
       {9.0f},
       30,
       true},
      {"zero loops play once", 0, LoopType::Yoyo, Ease::Linear, {1.0f}, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x = 0;
    int completions = 0;
    TweenHandle h =
        TweenX().SetLoops(c.loops, c.type).SetEase(c.ease).OnComplete([&] { ++completions; });
    // Long frames cross several loop ends in one Tick, and the leftover time must carry into the
    // right loop and direction.
    for (float dt : c.frames) engine.Tick(dt);
    EXPECT_EQ(x, c.expected);
    // OnComplete belongs to the whole tween and not to each loop, so a tween with three loops
    // counts one completion.
    EXPECT_EQ(completions, c.finished ? 1 : 0);
    EXPECT_EQ(h.IsActive(), !c.finished);
    // Ends the endless cases, which would otherwise keep writing x and calling into this
    // iteration's completions counter during the next case.
    h.Kill();
  }
}

TEST_F(TweenTest, EndlessLoopsStayOnTimeForever) {
  float restart = 0, yoyo = 0;
  Tween::Value(0.0f, 10.0f, 1.0f, [&](float v) { restart = v; }).SetLoops(-1);
  Tween::Value(0.0f, 10.0f, 1.0f, [&](float v) { yoyo = v; }).SetLoops(-1, LoopType::Yoyo);
  // An eighth of a second is exact: every frame must match the closed form bit for bit.
  for (int frame = 1; frame <= 4000; ++frame) {
    engine.Tick(0.125f);
    // Eight frames make one loop and each is worth 10 / 8 = 1.25. The number of finished loops
    // decides the yoyo direction: frame 11 is step 3 of loop 1, so restart is 3.75 and yoyo 6.25.
    const int step = frame % 8;
    const bool back = (frame / 8) % 2 == 1;
    ASSERT_EQ(restart, step * 1.25f) << frame;
    ASSERT_EQ(yoyo, back ? 10 - step * 1.25f : step * 1.25f) << frame;
  }
  // Ordinary frames drift by no more than float rounding over a long session.
  for (int frame = 0; frame < 60 * 600 + 20; ++frame) engine.Tick(1 / 60.0f);
  // The 4000 exact frames make 500 s and the 36020 ordinary ones 600 and a third. With a yoyo
  // period of 2 s the phase is a third, so both values should be near 3.33.
  const double t = 500 + 600 + 1 / 3.0;  // seconds played so far, away from a loop end
  const double phase = t - 2 * std::floor(t / 2);
  EXPECT_NEAR(restart, 10 * (t - std::floor(t)), 0.01);
  EXPECT_NEAR(yoyo, 10 * (phase < 1 ? phase : 2 - phase), 0.01);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensOnly) {
  float scaled = 0, unscaled = 0;
  Tween::Value(0.0f, 8.0f, 1.0f, [&](float v) { scaled = v; });
  Tween::Value(0.0f, 8.0f, 1.0f, [&](float v) { unscaled = v; }).SetUnscaled();
  int calls = 0, scaledCalls = 0;
  Tween::DelayedCall(0.75f, [&] { ++calls; });
  Tween::DelayedCall(0.5f, [&] { ++scaledCalls; }).SetUnscaled(false);
  // A zero scale freezes only tweens on scaled time, so unscaled ones can still run while the game
  // is paused.
  engine.time().timeScale = 0;
  Frames(2);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 4);
  Frames(1);
  EXPECT_EQ(calls, 1);  // delayed calls run on unscaled time
  EXPECT_EQ(scaledCalls, 0);
  // At double speed a quarter-second frame counts as 0.5 s of scaled time, enough for half the
  // tween and for the delayed call that had not advanced before.
  engine.time().timeScale = 2;
  Frames(1);
  EXPECT_EQ(scaled, 4);
  EXPECT_EQ(scaledCalls, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ControlByIdAndByTarget) {
  SceneObject& a = engine.CreateObject("a");
  SceneObject& b = engine.CreateObject("b");
  std::vector<std::string> events;
  float va = 0, vb = 0;
  TweenHandle ta =
      Tween::Value(0.0f, 4.0f, 1.0f, [&](float v) { va = v; }).SetTarget(a).OnKill([&] {
        events.push_back("a killed");
      });
  TweenHandle tb = Tween::Value(0.0f, 4.0f, 2.0f, [&](float v) { vb = v; })
                       .SetTarget(b)
                       .OnComplete([&] { events.push_back("b complete"); })
                       .OnKill([&] { events.push_back("b killed"); });
  Frames(1);
  EXPECT_FLOAT_EQ(ta.Elapsed(), 0.25f);
  EXPECT_EQ(ta.Duration(), 1.0f);

  // A paused tween stays active, meaning it still exists, but is not tweening. Play continues from
  // the old position: va stays at 1 and then goes on to 2.
  EXPECT_TRUE(Tween::Pause(ta.id()));
  EXPECT_TRUE(Tween::IsActive(ta.id()));
  EXPECT_FALSE(Tween::IsTweening(ta.id()));
  Frames(1);
  EXPECT_EQ(va, 1);
  EXPECT_EQ(Tween::PlayTarget(a.id()), 1);
  Frames(1);
  EXPECT_EQ(va, 2);
  EXPECT_TRUE(Tween::Restart(ta.id()));
  // Restart writes the start value at once, without waiting for a Tick.
  EXPECT_EQ(va, 0);

  EXPECT_EQ(Tween::KillTarget(a), 1);
  EXPECT_FALSE(Tween::IsActive(ta.id()));
  EXPECT_FALSE(Tween::Kill(ta.id()));
  // The fourth quarter for tb, halfway through its 2 s. Pausing, restarting and killing ta has not
  // disturbed its time.
  Frames(1);
  EXPECT_EQ(va, 0);
  EXPECT_EQ(vb, 2);

  // Killing with complete set writes the end value and runs OnComplete before OnKill. A plain
  // kill, as for ta, leaves the value where it was.
  EXPECT_TRUE(Tween::Kill(tb.id(), /*complete=*/true));
  EXPECT_EQ(vb, 4);
  EXPECT_EQ(events, (std::vector<std::string>{"a killed", "b complete", "b killed"}));

  // Auto-kill off: the completed tween waits at its end and can play again.
  x = 0;
  TweenHandle kept = TweenX().SetAutoKill(false);
  EXPECT_TRUE(kept.Complete());
  EXPECT_EQ(x, 10);
  Frames(1);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_FALSE(kept.IsTweening());
  kept.Restart();
  Frames(1);
  EXPECT_EQ(x, 2.5f);
  // Only the kept tween is left to count: a and b were killed earlier.
  EXPECT_EQ(Tween::KillAll(), 1);
  EXPECT_EQ(Tween::System()->ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetsStopSilently) {
  SceneObject& parent = engine.CreateObject("parent");
  SceneObject& child = engine.CreateObject("child", &parent);
  SceneObject& other = engine.CreateObject("other");
  int callbacks = 0, writesAfterDeath = 0;
  bool dead = false;
  auto count = [&] { ++callbacks; };
  // Bound to a component of the child, free with a target, and a delayed call.
  Tween::LocalMove(child.transform(), {8, 0, 0}, 1).OnKill(count).OnComplete(count);
  // Adds 0 while the target lives and 1 for each write after it is destroyed.
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { writesAfterDeath += dead; })
      .SetTarget(Ref<SceneObject>(&child))
      .OnKill(count);
  // Due at 0.5 s, the very next frame after the destruction, so it shows that a pending call is
  // dropped along with its target.
  Tween::DelayedCall(0.5f, count, child);
  TweenHandle survivor = Tween::LocalMove(other.transform(), {8, 0, 0}, 1);
  Frames(1);
  EXPECT_EQ(child.transform().localPosition.x, 2);

  engine.Destroy(parent);  // the child goes with it; its handles still read alive this frame
  dead = true;
  Frames(4);
  EXPECT_EQ(writesAfterDeath, 0);
  // Losing the target runs neither OnKill nor OnComplete, unlike an explicit Kill, so callbacks
  // cannot touch an object that is going away.
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(other.transform().localPosition.x, 8);
  EXPECT_FALSE(survivor.IsActive());
  EXPECT_EQ(Tween::System()->ActiveCount(), 0u);
}

// Targets found alive in one frame are not looked up again while nothing is destroyed; a
// destruction in the middle of the tween phase still stops the tweens after it at once.
TEST_F(TweenTest, TargetDestroyedByAnEarlierTweenStopsInTheSameFrame) {
  SceneObject& doomed = engine.CreateObject("doomed");
  int frame = 0, writesAfter = 0;
  bool destroyed = false;
  // Created first and therefore updated first: in the third frame it destroys the object before
  // the second tween gets its turn. If the order were reversed, the second tween would still write
  // in that frame legitimately.
  Tween::Value(0.0f, 1.0f, 10.0f, [&](float) {
    if (++frame == 3) {
      engine.Destroy(doomed);
      destroyed = true;
    }
  });
  Tween::To(
      doomed.transform(), [](Transform& t) { return t.localPosition.x; },
      [&](Transform& t, float v) {
        t.localPosition.x = v;
        writesAfter += destroyed;
      },
      5.0f, 1.0f);
  Frames(5);
  EXPECT_EQ(frame, 5);
  EXPECT_EQ(writesAfter, 0);
  // Only the 10 s tween that did the destroying is left.
  EXPECT_EQ(Tween::System()->ActiveCount(), 1u);
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteTweensIncludingTheirOwn) {
  // Completion starts a new tween: it waits for the next frame.
  float follow = 0;
  TweenX(10, 0.25f).OnComplete(
      [&] { Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { follow = v + 1; }); });
  Frames(1);
  EXPECT_EQ(x, 10);
  // The tween made in OnComplete must not advance in the frame that created it, or it would gain
  // time it never had. Its first update gives 0.25, stored as 1.25 so that a write can be told
  // from the initial 0.
  EXPECT_EQ(follow, 0);
  Frames(1);
  EXPECT_EQ(follow, 1.25f);

  // A tween kills itself from its setter, another kills a later one from OnUpdate.
  int selfWrites = 0, laterWrites = 0, kills = 0, completes = 0;
  // Declared before the tween is made because the setter captures the variable by reference and
  // reads the handle only when it runs.
  TweenHandle self;
  self = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) {
           if (++selfWrites == 2) self.Kill();
         }).OnKill([&] {
             ++kills;
           }).OnComplete([&] { ++completes; });
  TweenHandle later;
  // Made before the later tween, so its OnUpdate runs first and kills that one before its first
  // write. It then kills itself from its own callback.
  TweenHandle killer = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
    later.Kill();
    Tween::Kill(killer.id());
  });
  later = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++laterWrites; });
  Frames(3);
  EXPECT_EQ(selfWrites, 2);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(laterWrites, 0);

  // OnUpdate completes its own tween; OnComplete restarts it twice; a setter makes many tweens.
  int restarts = 0;
  x = 0;
  TweenHandle again;
  // Each run reaches 5 after two quarter frames and completes itself. The first two completions
  // see restarts at 0 and 1 and start over; the third sees 2 and lets the tween end, leaving the
  // count at 3.
  again = TweenX(10, 1)
              .OnUpdate([&] {
                if (x >= 5) again.Complete();
              })
              .OnComplete([&] {
                if (restarts++ < 2) again.Restart();
              });
  // Adds 300 tweens from inside a setter, so the system must cope with its collection growing a
  // lot while it is being updated.
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float) {
    for (int i = 0; i < 300; ++i) Tween::Value(0.0f, 1.0f, 1.0f, [](float) {});
  });
  Frames(8);
  EXPECT_EQ(restarts, 3);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(again.IsActive());

  // Killing everything from inside a callback.
  Tween::Value(0.0f, 1.0f, 1.0f, [](float) { Tween::KillAll(); });
  Frames(1);
  EXPECT_EQ(Tween::System()->ActiveCount(), 0u);
}

TEST_F(TweenTest, RandomCallbackTrafficNeverCallsBackAfterAKill) {
  // Every callback and setter makes, kills, completes, restarts or pauses random tweens.
  std::mt19937 rng(20240611);
  // Ids are kept after their tweens end, so many picks name a dead tween, and control calls must
  // cope with that. Id 0 stands for no tween.
  std::vector<TweenId> ids;
  std::set<TweenId> killed;
  int lateCalls = 0, depth = 0;
  bool quiet = false;
  std::function<void()> act;
  auto pick = [&] { return ids.empty() ? TweenId(0) : ids[rng() % ids.size()]; };
  std::function<TweenHandle()> make = [&] {
    // The callbacks are built before the tween has an id, so they share this cell, which is filled
    // in once the handle is known.
    auto self = std::make_shared<TweenId>(0);
    // Counts a call as late if this tween's OnKill has already run, then performs one random
    // action from inside the callback.
    auto check = [&, self] {
      lateCalls += killed.count(*self) > 0;
      act();
    };
    // Between 0 and 39 sixtieths of a second, so zero-length tweens occur too.
    const float duration = float(rng() % 40) / 60;
    TweenHandle h;
    switch (rng() % 4) {
      case 0:
        h = Tween::Value(0.0f, 1.0f, duration, [check](float) { check(); });
        break;
      case 1:
        h = Tween::DelayedCall(duration, check);
        break;
      case 2: {
        Sequence s = Tween::Sequence();
        // Each sequence makes three further items, of which one in four is again a sequence. That
        // is 0.75 on average, below one, so the nesting dies out.
        s.Append(make()).AppendCallback(check).Join(make()).Insert(0.1f, make());
        h = s.SetLoops(int(rng() % 3) + 1, rng() % 2 ? LoopType::Yoyo : LoopType::Restart);
        break;
      }
      default:
        h = Tween::Value(0.0f, 1.0f, duration, [check](float) {
              check();
            }).SetLoops(rng() % 2 ? -1 : 3, LoopType(rng() % 3));
    }
    h.OnStart(check).OnUpdate(check).OnComplete(check).OnKill([&, self] {
      lateCalls += killed.count(*self) > 0;
      // Recorded before act runs, so that any callback of this tween triggered by that action
      // already counts as late. A second OnKill is caught by the check above.
      killed.insert(*self);
      act();
    });
    *self = h.id();
    ids.push_back(h.id());
    return h;
  };
  act = [&] {
    // Killing or completing a tween can run its callbacks at once, and those call act again. The
    // limit allows three nested levels and stops the recursion there.
    if (quiet || depth > 2) return;
    ++depth;
    // Only 7 of 40 draws do something; the others keep the traffic low enough for tweens to live
    // for a while.
    switch (rng() % 40) {
      case 0:
        // Keeps the population bounded when callbacks create tweens faster than they end.
        if (Tween::System()->ActiveCount() < 300) make();
        break;
      case 1:
        Tween::Kill(pick());
        break;
      case 2:
        Tween::Kill(pick(), true);
        break;
      case 3:
        Tween::Complete(pick());
        break;
      case 4:
        Tween::Restart(pick());
        break;
      case 5:
        Tween::Pause(pick());
        break;
      case 6:
        Tween::Play(pick());
        break;
    }
    --depth;
  };
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 30 == 0)
      for (int i = 0; i < 10; ++i) make();
    // About one frame in eight lasts half a second, long enough to pass whole tweens and several
    // loops in one step.
    engine.Tick(rng() % 8 == 0 ? 0.5f : 1 / 60.0f);
  }
  EXPECT_EQ(lateCalls, 0);
  // Guards against an empty pass: without enough kills, zero late calls would prove nothing.
  EXPECT_GT(killed.size(), 100u);
  quiet = true;  // OnKill callbacks could otherwise start new tweens during KillAll
  Tween::KillAll();
  Frames(1);
  EXPECT_EQ(Tween::System()->ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensUpdateInCreationOrder) {
  std::vector<int> order;
  auto make = [&](int n) {
    return Tween::Value(0.0f, 1.0f, 2.0f, [&order, n](float) { order.push_back(n); });
  };
  make(1);
  TweenHandle second = make(2);
  make(3);
  Frames(1);
  second.Kill();
  make(4);
  Frames(1);
  // Killing the middle tween keeps the order of the others, and a new one goes to the back instead
  // of filling the gap.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3, 4}));
}

TEST_F(TweenTest, TransformShortcutsAndValueTypes) {
  SceneObject& root = engine.CreateObject("root");
  SceneObject& o = engine.CreateObject("o", &root);
  root.transform().localPosition = {100, 0, 0};
  Transform& t = o.transform();
  t.SetLocalEulerAngles({0, 0, 350});
  // The object starts at world x 100 because of its parent, so halfway to 104 is 102 in the world
  // and 2 locally.
  Tween::Move(t, {104, 4, 0}, 1);  // world position, under a moved parent
  Tween::Scale(t, 3.0f, 1);
  Tween::Rotate(t, {0, 0, 10}, 1);  // the short way, through 0
  Color c;
  Vec2 v;
  Tween::Value(Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1}, 1, [&](Color k) { c = k; });
  Tween::Value(Vec2{0, 0}, Vec2{-4, 8}, 1, [&](Vec2 k) { v = k; }).SetEase(Ease::InQuad);
  Frames(2);
  EXPECT_NEAR(t.position().x, 102, 1e-4);
  EXPECT_NEAR(t.localPosition.x, 2, 1e-4);
  EXPECT_EQ(t.localScale, (Vec3{2, 2, 2}));
  // Halfway from 350 to 10 degrees through 0, the x axis points along itself again. The long way
  // round would pass 180 and give -1.
  const Vec3 right = t.localRotation.Rotate({1, 0, 0});
  EXPECT_NEAR(right.x, 1, 1e-4);
  EXPECT_NEAR(right.y, 0, 1e-4);
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
  // InQuad at half time is 0.25, so a quarter of the way to (-4, 8).
  EXPECT_EQ(v, (Vec2{-1, 2}));

  // Relative: the end is an offset from where the tween starts.
  EXPECT_EQ(Tween::KillTarget(t), 3);
  Tween::LocalMove(t, {0, 10, 0}, 1).SetRelative();
  Frames(4);
  // The stopped Move left y at 2, and the offset of 10 is added to that.
  EXPECT_NEAR(t.localPosition.y, 12, 1e-4);
}

TEST_F(TweenTest, MisuseIsRefusedWithALogLine) {
  TweenHandle running = TweenX();
  Frames(1);
  Sequence s = Tween::Sequence();
  // One frame has already played, and a tween that has started can no longer be given to a
  // sequence.
  s.Append(running);
  EXPECT_TRUE(Logged("already runs"));
  TweenHandle endless = TweenX().SetLoops(-1);
  // An endless item has no end, so nothing could be placed after it.
  s.Append(endless);
  EXPECT_TRUE(Logged("loops endlessly"));
  TweenX().From(Vec3{1, 2, 3});
  EXPECT_TRUE(Logged("From refused, the value has 1 components, not 3"));
  SceneObject& o = engine.CreateObject("o");
  // Scale has already bound the tween to the transform, so a second target is refused.
  Tween::Scale(o.transform(), 2.0f, 1).SetTarget(o);
  EXPECT_TRUE(Logged("SetTarget refused"));
  TweenX().SetLoops(-3);
  EXPECT_TRUE(Logged("SetLoops(-3)"));
  float y = 0;  // a negative duration is a zero-length tween
  Tween::To([&] { return y; }, [&](float v) { y = v; }, 5.0f, -1.0f);
  Frames(1);
  EXPECT_EQ(y, 5);
}

}  // namespace
}  // namespace eng
