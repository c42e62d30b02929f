// Lifecycle hooks: which run, in what order, and when (inside the call or at a frame step).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/core/TestProbe.h"

namespace {

using core_test::TestProbe;
using Lines = std::vector<std::string>;
constexpr float kDt = 0.125f;  // exact in binary, so clocks add up without rounding

// Labelled before it is attached, so even its first hooks carry the label.
TestProbe& AddProbe(eng::SceneObject& o, const std::string& label) {
  auto probe = std::make_unique<TestProbe>();
  probe->label = label;
  // Attach takes over ownership and returns the base type; the cast holds because the object is
  // the TestProbe made above.
  return static_cast<TestProbe&>(o.Attach(std::move(probe)));
}

// P (probes P1, P2) > C (probe C) > D (probe D), built while P is inactive so nothing woke yet;
// Q is a second inactive root.
struct World {
  eng::Engine engine;
  eng::SceneObject *p, *c, *d, *q;
  TestProbe *p1, *p2, *cp, *dp;
  World() {
    // The journal is shared by all probes and outlives a single World, so entries of an earlier
    // case have to go first.
    TestProbe::Journal().clear();
    p = &engine.CreateObject("P");
    // Switched off before anything is added below it, so C and D are inactive in the hierarchy
    // from the start while their own flags stay on. Activating P alone is then enough to wake the
    // whole subtree.
    p->SetActive(false);
    c = &engine.CreateObject("C", p);
    d = &engine.CreateObject("D", c);
    q = &engine.CreateObject("Q");
    q->SetActive(false);
    // The order of attaching P1 and P2 is the component order that the expected journals rely on.
    p1 = &AddProbe(*p, "P1");
    p2 = &AddProbe(*p, "P2");
    cp = &AddProbe(*c, "C");
    dp = &AddProbe(*d, "D");
  }
};

// Awake and OnEnable come as a pair for one component before the next component is touched; there
// is no separate pass for the Awake calls.
const Lines kWakeAll = {"P1.Awake", "P1.OnEnable", "P2.Awake", "P2.OnEnable",
                        "C.Awake",  "C.OnEnable",  "D.Awake",  "D.OnEnable"};

void Clear() {
  TestProbe::Journal().clear();
}

TEST(LifecycleTest, HooksRunOverTheSubtreeInHierarchyOrderInsideTheCall) {
  struct Case {
    const char* what;
    std::function<void(World&)> act;
    Lines expected;
  };
  // Each act runs on a fresh World. Where it calls Clear, the steps before that are only
  // preparation and the expected list covers what follows.
  const Case cases[] = {
      {"activating the root wakes the subtree top-down, components in order",
       [](World& w) { w.p->SetActive(true); }, kWakeAll},
      {"deactivating disables the whole subtree",
       [](World& w) {
         w.p->SetActive(true);
         Clear();
         w.p->SetActive(false);
       },
       {"P1.OnDisable", "P2.OnDisable", "C.OnDisable", "D.OnDisable"}},
      {"reactivating runs OnEnable but never Awake again",
       [](World& w) {
         w.p->SetActive(true);
         w.p->SetActive(false);
         Clear();
         w.p->SetActive(true);
       },
       {"P1.OnEnable", "P2.OnEnable", "C.OnEnable", "D.OnEnable"}},
      {"an inactive child sleeps until it is activated itself",
       [](World& w) {
         // P is still inactive, so this only changes C's own flag. Activating P then journals P1
         // and P2, activating C adds C and D, and the two calls together give kWakeAll.
         w.c->SetActive(false);
         w.p->SetActive(true);
         w.c->SetActive(true);
       },
       kWakeAll},
      {"deactivating the parent of an inactive child leaves the child alone",
       [](World& w) {
         w.p->SetActive(true);
         // C and D get their OnDisable here and it is cleared away, so the later call on P has
         // only P's own components left to disable.
         w.c->SetActive(false);
         Clear();
         w.p->SetActive(false);
       },
       {"P1.OnDisable", "P2.OnDisable"}},
      {"a disabled component wakes but is not enabled",
       [](World& w) {
         // Awake depends on the object being active, OnEnable on the component's own flag as well,
         // so P2 gets the first without the second.
         w.p2->SetEnabled(false);
         w.p->SetActive(true);
       },
       {"P1.Awake", "P1.OnEnable", "P2.Awake", "C.Awake", "C.OnEnable", "D.Awake", "D.OnEnable"}},
      {"enabling a component of an active object runs its OnEnable alone",
       [](World& w) {
         w.p2->SetEnabled(false);
         w.p->SetActive(true);
         Clear();
         // P2 already woke when P was activated, so only OnEnable is left to run.
         w.p2->SetEnabled(true);
       },
       {"P2.OnEnable"}},
      {"disabling a component runs its OnDisable alone",
       [](World& w) {
         w.p->SetActive(true);
         Clear();
         w.p1->SetEnabled(false);
       },
       {"P1.OnDisable"}},
      {"toggling a component of an inactive object runs nothing",
       [](World& w) {
         w.p1->SetEnabled(false);
         w.p1->SetEnabled(true);
       },
       {}},
      {"moving under an inactive parent disables, moving back enables",
       [](World& w) {
         w.p->SetActive(true);
         Clear();
         w.c->SetParent(w.q);
         // C becomes a root instead of going back under P. Its own flag never changed, so having
         // no inactive ancestor is enough to enable it again.
         w.c->SetParent(nullptr);
       },
       {"C.OnDisable", "D.OnDisable", "C.OnEnable", "D.OnEnable"}},
      {"a hook that turns its own object off stops the walk below it",
       [](World& w) {
         // The probe writes its entry before it calls react, hence C.OnEnable stands before
         // C.OnDisable. D has no entry, not even Awake, because its parent is off by the time the
         // walk would reach it.
         w.cp->react = [&w](TestProbe&, const std::string& hook) {
           if (hook == "OnEnable") w.c->SetActive(false);
         };
         w.p->SetActive(true);
       },
       {"P1.Awake", "P1.OnEnable", "P2.Awake", "P2.OnEnable", "C.Awake", "C.OnEnable",
        "C.OnDisable"}},
      {"destroying disables at once; OnDestroy comes at the end of the frame",
       [](World& w) {
         w.p->SetActive(true);
         w.engine.Tick(kDt);
         Clear();
         w.engine.Destroy(*w.c);
         // A marker between the call and the tick, which shows on which side of the frame each
         // hook ran. LifecycleJournal keeps it but leaves out the Start and Update entries.
         TestProbe::Journal().push_back("--frame--");
         w.engine.Tick(kDt);
       },
       {"C.OnDisable", "D.OnDisable", "--frame--", "C.OnDestroy", "D.OnDestroy"}},
      {"a component destroyed with its object gets OnDestroy once",
       [](World& w) {
         w.p->SetActive(true);
         w.engine.Tick(kDt);
         Clear();
         w.engine.Destroy(*w.cp);
         // The repeated calls add nothing. Destroying C afterwards disables only D, since C's
         // probe was disabled by its own destroy.
         w.engine.Destroy(*w.cp);
         w.engine.Destroy(*w.c);
         w.engine.Destroy(*w.c);
         w.engine.Tick(kDt);
       },
       {"C.OnDisable", "D.OnDisable", "C.OnDestroy", "D.OnDestroy"}},
      {"an object that never woke is destroyed without hooks",
       [](World& w) {
         // P was never activated, so no component of the subtree had its Awake, and neither
         // OnDisable nor OnDestroy follows.
         w.engine.Destroy(*w.p);
         w.engine.Tick(kDt);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    c.act(w);
    EXPECT_EQ(TestProbe::LifecycleJournal(), c.expected);
  }
}

TEST(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
  eng::Engine engine;
  engine.time().fixedDeltaTime = kDt;  // one fixed step per frame
  Clear();
  auto& o = engine.CreateObject("O");
  TestProbe& a = AddProbe(o, "A");
  // O is active, so Awake and OnEnable run inside AddProbe. Start waits for a frame, and L is
  // switched off before one comes.
  TestProbe& late = AddProbe(o, "L");
  late.SetEnabled(false);  // off before its first frame: no Start yet
  EXPECT_EQ(TestProbe::Journal(),
            (Lines{"A.Awake", "A.OnEnable", "L.Awake", "L.OnEnable", "L.OnDisable"}));

  Clear();
  engine.Tick(kDt);
  engine.Tick(kDt);
  EXPECT_EQ(TestProbe::Journal(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                         "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

  // Re-enabling does not start again; a component enabled late starts at its first frame.
  Clear();
  a.SetEnabled(false);
  a.SetEnabled(true);
  // L is enabled for the first time in a frame, so it gets the Start it missed. A is toggled
  // before this line, so it also rejoins first and stays ahead of L in every pass.
  late.SetEnabled(true);
  engine.Tick(kDt);
  EXPECT_EQ(TestProbe::Journal(),
            (Lines{"A.OnDisable", "A.OnEnable", "L.OnEnable", "L.Start", "A.FixedUpdate",
                   "L.FixedUpdate", "A.Update", "L.Update", "A.LateUpdate", "L.LateUpdate"}));
}

TEST(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
  eng::Engine engine;
  // The three ticks add up to 0.375 s, which does not reach a step of 10 s.
  engine.time().fixedDeltaTime = 10;  // no fixed steps in this test
  auto& o = engine.CreateObject("O");
  TestProbe& a = AddProbe(o, "A");
  // Uses up A's Start before react is set, so the journal below begins with a plain Update.
  engine.Tick(kDt);
  a.react = [&o](TestProbe& self, const std::string& hook) {
    // react is called for every hook; once B is attached the object has two probes, so B is added
    // a single time.
    if (hook != "Update" || o.GetComponents<TestProbe>().size() > 1) return;
    AddProbe(o, "B");
    self.Note("added");
  };
  Clear();
  engine.Tick(kDt);
  engine.Tick(kDt);
  // B.Awake and B.OnEnable stand before A.added because they run inside the Attach call. B gets no
  // LateUpdate in that frame either; its first frame call is the Start of the next tick.
  EXPECT_EQ(TestProbe::Journal(),
            (Lines{"A.Update", "B.Awake", "B.OnEnable", "A.added", "A.LateUpdate", "B.Start",
                   "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

// Frame hooks declared at different depths and with different access; the frame loop must
// find each of them.
class TestLateMid : public eng::Behaviour {
 public:
  int late = 0;
  void LateUpdate() override { ++late; }
};
// Declares no hook itself; the override sits one level up and still has to be found.
class TestLateLeaf : public TestLateMid {};
class TestPrivateUpdate : public eng::Behaviour {
 public:
  int updates = 0, fixed = 0;

 private:
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
};
class TestHookless : public eng::Behaviour {};

// FrameHooksOf gives a bit mask at compile time, so a hook that is not detected breaks the build
// and not just a test run.
static_assert(eng::FrameHooksOf<TestLateLeaf>() == eng::kLateUpdateHook);
static_assert(eng::FrameHooksOf<TestHookless>() == 0);
// A private override cannot be seen from outside, so it counts as overridden.
static_assert(eng::FrameHooksOf<TestPrivateUpdate>() == (eng::kFixedUpdateHook | eng::kUpdateHook));
static_assert(eng::FrameHooksOf<TestProbe>() == eng::kAllFrameHooks);

TEST(LifecycleTest, FrameHooksRunWhereverTheyAreDeclared) {
  eng::Engine engine;
  engine.time().fixedDeltaTime = kDt;
  auto& o = engine.CreateObject("O");
  auto& leaf = o.AddComponent<TestLateLeaf>();
  auto& hidden = o.AddComponent<TestPrivateUpdate>();
  o.AddComponent<TestHookless>();
  // Made through the registry, as the scene loader does.
  auto made = eng::Registry::Get().Find("TestLateLeaf")->create();
  // create returns an owning pointer to the base type. The cast relies on the name being
  // registered for TestLateLeaf at the end of this file.
  auto& loaded = static_cast<TestLateLeaf&>(o.Attach(std::move(made)));
  // Start comes before the first fixed step and Update of the same frame, so all three ticks count
  // and every counter ends at 3.
  for (int i = 0; i < 3; ++i) engine.Tick(kDt);
  EXPECT_EQ(leaf.late, 3);
  EXPECT_EQ(loaded.late, 3);
  EXPECT_EQ(hidden.updates, 3);
  EXPECT_EQ(hidden.fixed, 3);
}

// The string must match the one that FrameHooksRunWhereverTheyAreDeclared passes to Find, which
// uses the result directly.
ENG_REGISTER_COMPONENT(TestLateLeaf, "TestLateLeaf") {
  t.base<eng::Behaviour>();
}

}  // namespace
