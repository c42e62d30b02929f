// Step routines: when each wait ends, how routines belong to their host, stopping, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/TestProbe.h"

namespace {

using core_test::TestProbe;
constexpr float kDt = 0.125f;  // exact in binary: 0.25 s is exactly two frames

// Parent > Host (with a probe that hosts the routines).
struct World {
  // Declared first because the members below are created through it. It owns the objects and the
  // probe that the references name.
  eng::Engine engine;
  eng::SceneObject& parent = engine.CreateObject("Parent");
  eng::SceneObject& host = engine.CreateObject("Host", &parent);
  TestProbe& probe = host.AddComponent<TestProbe>();
  // These live in the World because the second routine of the "another routine" case writes them
  // in later frames, long after the lambda that started it has returned.
  bool otherBegan = false, otherDone = false;
};

// Sets a flag when the routine's frame goes, finished or dropped.
struct FrameGone {
  // A local of the coroutine, so its destructor runs when the coroutine frame is destroyed,
  // whether the body finished or was dropped at a wait.
  bool* flag;
  ~FrameGone() { *flag = true; }
};

// The function object is taken by value and so kept in the coroutine frame, which lets callers
// pass a temporary lambda. It is called inside the body, so the awaiter is built after began is
// set and still within the StartCoroutine call.
eng::Routine AwaitThenMark(std::function<eng::RoutineAwaiter()> wait, bool& began, bool& done) {
  began = true;
  co_await wait();
  done = true;
}

eng::Routine CountFrames(int& count, bool& frameGone) {
  // Constructed when the body starts running, so a routine that was refused leaves the flag false.
  FrameGone guard{&frameGone};
  for (;;) {
    co_await eng::NextFrame();
    ++count;
  }
}

// The name is taken by value so that it lives in the coroutine frame across the wait.
eng::Routine AfterSeconds(float seconds, std::vector<std::string>& log, std::string name) {
  co_await eng::WaitForSeconds(seconds);
  log.push_back(std::move(name));
}

TEST(RoutineTest, EachWaitEndsInTheExpectedFrameNeverInsideTheStartCall) {
  struct Case {
    const char* what;
    std::function<eng::RoutineAwaiter(World&)> wait;
    int frames;  // ticks until the routine finishes
  };
  // A wait in seconds ends in the first frame whose clock has reached it: 0.25 / 0.125 is exactly
  // 2 frames, while 0.3 / 0.125 is 2.4 and takes 3. The condition holds in tick 4, as frameCount
  // grows by one per tick.
  const Case cases[] = {
      {"next frame", [](World&) { return eng::NextFrame(); }, 1},
      {"zero seconds", [](World&) { return eng::WaitForSeconds(0); }, 1},
      {"negative seconds", [](World&) { return eng::WaitForSeconds(-1); }, 1},
      {"exactly two frames of seconds", [](World&) { return eng::WaitForSeconds(0.25f); }, 2},
      {"a little more than two frames", [](World&) { return eng::WaitForSeconds(0.3f); }, 3},
      {"unscaled seconds", [](World&) { return eng::WaitForSecondsRealtime(0.3f); }, 3},
      {"end of frame", [](World&) { return eng::EndOfFrame(); }, 1},
      {"a condition",
       [](World& w) { return eng::WaitUntil([&w] { return w.engine.time().frameCount >= 4; }); },
       4},
      {"another routine",
       [](World& w) {
         // Runs from within the body of the waiting routine, so one routine is started while
         // another is still in its synchronous first part.
         auto other = w.probe.StartCoroutine(
             AwaitThenMark([] { return eng::WaitForSeconds(0.25f); }, w.otherBegan, w.otherDone));
         return eng::WaitFor(other);  // the other ends in frame 2, seen in frame 3
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    bool began = false, done = false;
    auto handle = w.probe.StartCoroutine(AwaitThenMark([&] { return c.wait(w); }, began, done));
    ASSERT_TRUE(handle);
    EXPECT_TRUE(began);  // ran synchronously up to its first wait
    EXPECT_FALSE(done);
    int frames = 0;
    // The limit turns a wait that does not end into a wrong frame count instead of an endless
    // loop.
    while (!done && frames < 20) {
      w.engine.Tick(kDt);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_FALSE(w.engine.routines().IsRunning(handle));
  }
}

TEST(RoutineTest, ZeroSecondWaitStartedInsideAFrameEndsInALaterFrame) {
  World w;
  bool began = false, done = false;
  uint64_t startedIn = 0, doneIn = 0;
  // Routines are resumed after the Update pass of the same frame, so a zero wait started here
  // could already look due in that frame. It has to last until the next one.
  w.probe.react = [&](TestProbe& self, const std::string& hook) {
    // began turns true inside StartCoroutine, so later Updates do not start a second routine.
    if (hook != "Update" || began) return;
    startedIn = w.engine.time().frameCount;
    self.StartCoroutine(AwaitThenMark([] { return eng::WaitForSeconds(0); }, began, done));
  };
  // Zero means not done yet, which works because frameCount is already 1 in the first tick.
  for (int i = 0; i < 3 && !doneIn; ++i) {
    w.engine.Tick(kDt);
    if (done) doneIn = w.engine.time().frameCount;
  }
  EXPECT_EQ(doneIn, startedIn + 1);
}

TEST(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotUnscaledOnes) {
  World w;
  bool b1, b2, scaledDone = false, unscaledDone = false;
  w.engine.time().timeScale = 0;
  w.probe.StartCoroutine(AwaitThenMark([] { return eng::WaitForSeconds(0.5f); }, b1, scaledDone));
  w.probe.StartCoroutine(
      AwaitThenMark([] { return eng::WaitForSecondsRealtime(0.5f); }, b2, unscaledDone));
  // Eight ticks are one second of unscaled time, past the 0.5 s wait, while the scaled clock has
  // not moved.
  for (int i = 0; i < 8; ++i) w.engine.Tick(kDt);
  EXPECT_TRUE(unscaledDone);
  EXPECT_FALSE(scaledDone);
  w.engine.time().timeScale = 1;
  // The scaled wait still needs its full 0.5 s. Three ticks give 0.375, and the fourth completes
  // it.
  for (int i = 0; i < 3; ++i) w.engine.Tick(kDt);
  EXPECT_FALSE(scaledDone);
  w.engine.Tick(kDt);
  EXPECT_TRUE(scaledDone);
}

TEST(RoutineTest, ShorterDelayFinishesFirst) {
  World w;
  std::vector<std::string> log;
  // The longer wait is started first, so the order in the log comes from the delays and not from
  // the order of starting.
  w.probe.StartCoroutine(AfterSeconds(1.0f, log, "one second"));
  w.probe.StartCoroutine(AfterSeconds(0.5f, log, "half a second"));
  for (int i = 0; i < 4; ++i) w.engine.Tick(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"half a second"}));
  for (int i = 0; i < 4; ++i) w.engine.Tick(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"half a second", "one second"}));
}

TEST(RoutineTest, RoutinesBelongToTheirHost) {
  struct Case {
    const char* what;
    std::function<void(World&)> act;
    bool keepsRunning;
  };
  const Case cases[] = {
      {"deactivating the object drops them for good",
       [](World& w) {
         // No tick lies between the two calls, so the routines must be dropped inside
         // SetActive(false) and not at the next frame step.
         w.host.SetActive(false);
         w.host.SetActive(true);
       },
       false},
      {"deactivating an ancestor drops them for good",
       [](World& w) {
         w.parent.SetActive(false);
         w.engine.Tick(kDt);
         w.parent.SetActive(true);
       },
       false},
      {"destroying the host component drops them", [](World& w) { w.engine.Destroy(w.probe); },
       false},
      {"destroying the object drops them", [](World& w) { w.engine.Destroy(w.host); }, false},
      {"stopping all drops them", [](World& w) { w.probe.StopAllCoroutines(); }, false},
      {"disabling only the component keeps them", [](World& w) { w.probe.SetEnabled(false); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    int count = 0;
    bool frameGone = false;
    auto handle = w.probe.StartCoroutine(CountFrames(count, frameGone));
    w.engine.Tick(kDt);
    ASSERT_EQ(count, 1);
    c.act(w);
    for (int i = 0; i < 3; ++i) w.engine.Tick(kDt);
    if (c.keepsRunning) {
      // One step before act and three after it. Only the object's active state stops routines, not
      // the enabled flag of the component that started them.
      EXPECT_EQ(count, 4);
      EXPECT_TRUE(w.engine.routines().IsRunning(handle));
    } else {
      EXPECT_EQ(count, 1);
      // Shows that the coroutine frame was destroyed, not merely left suspended.
      EXPECT_TRUE(frameGone);
      EXPECT_FALSE(w.engine.routines().IsRunning(handle));
    }
  }
}

TEST(RoutineTest, StartingOnAnInactiveHostIsRefused) {
  World w;
  w.parent.SetActive(false);
  bool began = false, done = false, frameGone = false;
  int count = 0;
  EXPECT_FALSE(w.probe.StartCoroutine(AwaitThenMark([] { return eng::NextFrame(); }, began, done)));
  EXPECT_FALSE(w.probe.StartCoroutine(CountFrames(count, frameGone)));
  w.parent.SetActive(true);
  // The host is active again by now; the refused routines must not have been queued to start
  // later.
  for (int i = 0; i < 2; ++i) w.engine.Tick(kDt);
  EXPECT_FALSE(began);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(w.engine.routines().Count(), 0u);
}

TEST(RoutineTest, StopByHandleAndByName) {
  World w;
  int blinkA = 0, blinkB = 0, other = 0;
  bool goneA = false, goneB = false, goneOther = false;
  w.probe.StartCoroutine(CountFrames(blinkA, goneA), "Blink");
  w.probe.StartCoroutine(CountFrames(blinkB, goneB), "Blink");
  auto otherHandle = w.probe.StartCoroutine(CountFrames(other, goneOther), "Other");
  w.engine.Tick(kDt);
  w.probe.StopCoroutine("Blink");
  // Checked without a tick in between: stopping by name ends every routine of that name and
  // destroys their frames inside the call.
  EXPECT_TRUE(goneA && goneB);
  EXPECT_FALSE(goneOther);
  w.engine.Tick(kDt);
  w.probe.StopCoroutine(otherHandle);
  w.engine.Tick(kDt);
  // The Blink routines counted in the first tick only, the other one in the first two. The third
  // tick adds nothing.
  EXPECT_EQ(std::vector<int>({blinkA, blinkB, other}), std::vector<int>({1, 1, 2}));
  EXPECT_TRUE(goneOther);
  EXPECT_EQ(w.engine.routines().Count(), 0u);
}

eng::Routine ThrowAfterAFrame() {
  // Waiting first moves the throw out of the StartCoroutine call and into a Tick.
  co_await eng::NextFrame();
  throw std::runtime_error("the bell is broken");
}

TEST(RoutineTest, AnErrorEndsOnlyTheRoutineThatThrew) {
  World w;
  int count = 0;
  bool gone = false;
  auto failing = w.probe.StartCoroutine(ThrowAfterAFrame());
  w.probe.StartCoroutine(CountFrames(count, gone));
  for (int i = 0; i < 3; ++i) w.engine.Tick(kDt);
  EXPECT_FALSE(w.engine.routines().IsRunning(failing));
  // Counting in all three ticks shows that the exception neither left Tick nor held up the routine
  // started after the failing one.
  EXPECT_EQ(count, 3);
  const auto& lines = w.engine.log().Lines();
  // Exactly one line over three ticks, so the failed routine is reported once and not resumed
  // again.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("step routine failed: the bell is broken") !=
                                   std::string::npos;
                          }),
            1);
}

TEST(RoutineTest, WaitConditionsMayStartAndStopRoutines) {
  World w;
  int spawned = 0;
  bool spawnedGone = false, began = false, done = false;
  eng::RoutineHandle self;
  // Captures self by reference because the handle is assigned only after StartCoroutine returns.
  // The condition is first evaluated in the first Tick, when self is already set.
  auto condition = [&] {
    // Game code inside a wait: stops the routine that waits on it and starts others.
    w.probe.StopCoroutine(self);
    // Adds routines while the engine is stepping through the existing ones, so its bookkeeping
    // must cope with growing at that moment.
    for (int i = 0; i < 3; ++i) w.probe.StartCoroutine(CountFrames(spawned, spawnedGone));
    // Reports the wait as over although the routine was just stopped, so a resume based on this
    // result alone would wrongly set done.
    return true;
  };
  self =
      w.probe.StartCoroutine(AwaitThenMark([&] { return eng::WaitUntil(condition); }, began, done));
  for (int i = 0; i < 3; ++i) w.engine.Tick(kDt);
  EXPECT_FALSE(done);  // stopped from inside its own wait
  // The condition runs once, in the first tick. The three routines it starts wait for the next
  // frame and so count in ticks 2 and 3, which makes 6.
  EXPECT_EQ(spawned, 3 * 2);
}

}  // namespace
