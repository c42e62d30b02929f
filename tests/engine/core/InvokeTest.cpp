// Named invocations: operations called by their registered name after a delay of scaled time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/TestProbe.h"

namespace {

using core_test::TestProbe;
// Eight frames make a second, so at normal time scale a delay of 0.25 falls due in frame 2 and one
// of 0.5 in frame 4.
constexpr float kDt = 0.125f;

// The engine is declared first because the initialisers of host and probe use it. Both are
// references to objects that the engine owns.
struct World {
  eng::Engine engine;
  eng::SceneObject& host = engine.CreateObject("Host");
  TestProbe& probe = host.AddComponent<TestProbe>();

  // The frames (1-based) in which the probe's Ping ran.
  std::vector<int> PingFrames(int frames) {
    std::vector<int> out;
    for (int frame = 1; frame <= frames; ++frame) {
      // Comparing the counter around the tick lists a frame once, even if Ping ran several times
      // in it.
      const int before = probe.pings;
      engine.Tick(kDt);
      if (probe.pings != before) out.push_back(frame);
    }
    return out;
  }
};

TEST(InvokeTest, InvocationsRunOnScaledTime) {
  struct Case {
    const char* what;
    std::function<void(World&)> setup;
    std::vector<int> frames;
  };
  // The expected frames are the due times divided by the step. Repeating with delay 0.25 and
  // interval 0.5 is due at 0.25, 0.75 and 1.25 s, which gives frames 2, 6 and 10. RingBell also
  // raises the probe's ping counter, which is why its case can list a frame.
  const Case cases[] = {
      {"once after its delay", [](World& w) { w.probe.Invoke("Ping", 0.25f); }, {2}},
      {"a zero delay waits for the next frame", [](World& w) { w.probe.Invoke("Ping", 0); }, {1}},
      {"by the registered name, not the method's",
       [](World& w) { w.probe.Invoke("RingBell", 0.5f); },
       {4}},
      {"repeating", [](World& w) { w.probe.InvokeRepeating("Ping", 0.25f, 0.5f); }, {2, 6, 10}},
      {"repeating with no interval runs once a frame",
       [](World& w) { w.probe.InvokeRepeating("Ping", 0, 0); },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"cancelled by name",
       [](World& w) {
         w.probe.Invoke("Ping", 0.25f);
         w.probe.CancelInvoke("Ping");
       },
       {}},
      {"cancelling another name keeps it",
       [](World& w) {
         w.probe.Invoke("Ping", 0.25f);
         // Cancelling goes by name, so the pending Ping stays although RingBell raises the same
         // counter.
         w.probe.CancelInvoke("RingBell");
       },
       {2}},
      {"cancelling all",
       [](World& w) {
         w.probe.InvokeRepeating("Ping", 0.25f, 0.5f);
         // A second name is pending, so a CancelInvoke() that missed one of them would show up in
         // frame 2 or frame 4.
         w.probe.Invoke("RingBell", 0.5f);
         w.probe.CancelInvoke();
       },
       {}},
      {"half time scale doubles the wait",
       [](World& w) {
         // Each tick now advances scaled time by 0.0625 s, so 0.25 s takes four frames.
         w.engine.time().timeScale = 0.5f;
         w.probe.Invoke("Ping", 0.25f);
       },
       {4}},
      {"time scale zero holds it",
       [](World& w) {
         // Scaled time stands still, so the delay has not run out after any number of frames.
         w.engine.time().timeScale = 0;
         w.probe.Invoke("Ping", 0.25f);
       },
       {}},
      {"an unknown operation is refused", [](World& w) { w.probe.Invoke("Explode", 0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine and probe for each case, so no pending invocation or clock value carries
    // over.
    World w;
    c.setup(w);
    EXPECT_EQ(w.PingFrames(10), c.frames);
  }
}

TEST(InvokeTest, IsInvokingFollowsPendingInvocations) {
  World w;
  w.probe.Invoke("Ping", 0.25f);
  // The first call is due after 5 s, far beyond the two ticks below, so this entry is still
  // pending when the one-shot Ping has gone.
  w.probe.InvokeRepeating("RingBell", 5, 1);
  EXPECT_TRUE(w.probe.IsInvoking());
  EXPECT_TRUE(w.probe.IsInvoking("Ping"));
  EXPECT_FALSE(w.probe.IsInvoking("Take"));
  w.PingFrames(2);
  EXPECT_FALSE(w.probe.IsInvoking("Ping"));  // a one-shot is over once it ran
  EXPECT_TRUE(w.probe.IsInvoking("RingBell"));
  w.probe.CancelInvoke("RingBell");
  EXPECT_FALSE(w.probe.IsInvoking());
}

TEST(InvokeTest, UnknownOperationIsLoggedAndNotPending) {
  World w;
  w.probe.Invoke("Explode", 0);
  EXPECT_FALSE(w.probe.IsInvoking());
  const auto& lines = w.engine.log().Lines();
  // Searches for a part of the line only, so whatever the log puts around the message does not
  // matter.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("has no operation Explode") != std::string::npos;
  }));
}

TEST(InvokeTest, DestroyedHostIsNeverCalled) {
  World w;
  auto& other = w.engine.CreateObject("Other");
  TestProbe& survivor = other.AddComponent<TestProbe>();
  bool destroyed = false;
  int callsAfterDestroy = 0;
  // Counts a Ping only once the flag is set, which leaves out the regular call in the first tick.
  w.probe.react = [&](TestProbe&, const std::string& hook) {
    if (hook == "Ping" && destroyed) ++callsAfterDestroy;
  };
  // With no delay and an interval of one step, both probes are called once in every tick.
  w.probe.InvokeRepeating("Ping", 0, 0.125f);
  survivor.InvokeRepeating("Ping", 0, 0.125f);
  w.engine.Tick(kDt);
  // The host is released only at the end of the next Tick. During that frame its memory still
  // exists and its Ping would be due, so the engine has to skip it.
  w.engine.Destroy(w.host);
  destroyed = true;
  for (int i = 0; i < 3; ++i) w.engine.Tick(kDt);
  EXPECT_EQ(callsAfterDestroy, 0);  // not even in the frame before its memory goes
  // One call in the first tick and three in the loop: dropping the host's invocations leaves those
  // of other objects on schedule.
  EXPECT_EQ(survivor.pings, 4);
  EXPECT_EQ(w.engine.FindByPath("Host"), nullptr);
}

}  // namespace
