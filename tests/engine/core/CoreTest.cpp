// Frame order, weak handles, deferred destruction, scene queries and the current engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/TestProbe.h"

namespace {

using core_test::TestProbe;
using Lines = std::vector<std::string>;
// One eighth of a second is exact in binary, so the two ticks of the first test add up to exactly
// 0.25 on the engine clock.
constexpr float kDt = 0.125f;

// The label is set before Attach because on an active object Attach already runs Awake and
// OnEnable, which write the label into the journal. The object owns the probe from then on, so the
// returned reference lasts only as long as the component.
TestProbe& AddProbe(eng::SceneObject& o, const std::string& label) {
  auto probe = std::make_unique<TestProbe>();
  probe->label = label;
  return static_cast<TestProbe&>(o.Attach(std::move(probe)));
}

// StartCoroutine runs this up to the first co_await. The first note is then written in the next
// Tick after the Updates and the due invocations, the second just before the EndOfFrame phase
// hook.
eng::Routine NextFrameThenEndOfFrame(TestProbe& p) {
  co_await eng::NextFrame();
  p.Note("routine");
  co_await eng::EndOfFrame();
  p.Note("endOfFrame");
}

// The first tick uses up the Start calls of A and X. The second is the one compared, and it mixes
// a late joiner, an invocation, a routine and a destroy so that one journal fixes their order
// relative to each other.
TEST(CoreTest, TickRunsTheFramePhasesInOrder) {
  eng::Engine engine;
  engine.time().fixedDeltaTime = kDt;  // exactly one fixed step per frame
  const std::pair<eng::FramePhase, const char*> phases[] = {
      {eng::FramePhase::Input, "Input"},          {eng::FramePhase::SceneActivation, "Activation"},
      {eng::FramePhase::FixedStep, "FixedStep"},  {eng::FramePhase::Tweens, "Tweens"},
      {eng::FramePhase::Timelines, "Timelines"},  {eng::FramePhase::Render, "Render"},
      {eng::FramePhase::EndOfFrame, "EndOfFrame"}};
  // A phase hook follows the engine's own work of that phase: the journal has the FixedUpdate
  // calls before phase.FixedStep and the resumed routine before phase.EndOfFrame. The name is
  // copied into the lambda, which lives on in the engine after the loop.
  for (auto [phase, name] : phases)
    engine.AddFrameHook(phase,
                        [n = std::string(name)] { TestProbe::Journal().push_back("phase." + n); });
  auto& o = engine.CreateObject("O");
  TestProbe& a = AddProbe(o, "A");
  auto& doomed = engine.CreateObject("X");
  TestProbe& x = AddProbe(doomed, "X");
  engine.Tick(kDt);

  // Set only after the first tick, so the destroy falls into the second frame, in the middle of
  // its Update pass. X.OnDisable then comes at once, before B.Update, X gets no LateUpdate, and
  // X.OnDestroy waits until after the last phase.
  x.react = [&](TestProbe&, const std::string& hook) {
    if (hook == "Update") engine.Destroy(doomed);
  };

  // B joins after X, which gives the order A, X, B within each pass.
  AddProbe(o, "B");  // starts in the next frame
  // A zero delay does not call Ping here; it comes in the next Tick, after the Update pass and
  // ahead of the routines.
  a.Invoke("Ping", 0);
  a.StartCoroutine(NextFrameThenEndOfFrame(a));
  // Drops the first frame and also B.Awake and B.OnEnable, which AddProbe has just caused.
  TestProbe::Journal().clear();
  engine.Tick(kDt);
  EXPECT_EQ(TestProbe::Journal(),
            (Lines{"phase.Input",   "phase.Activation", "B.Start",         "A.FixedUpdate",
                   "X.FixedUpdate", "B.FixedUpdate",    "phase.FixedStep", "A.Update",
                   "X.Update",      "X.OnDisable",      "B.Update",        "A.Ping",
                   "A.routine",     "phase.Tweens",     "phase.Timelines", "A.LateUpdate",
                   "B.LateUpdate",  "phase.Render",     "A.endOfFrame",    "phase.EndOfFrame",
                   "X.OnDestroy"}));
  EXPECT_EQ(engine.time().frameCount, 2u);
  EXPECT_DOUBLE_EQ(engine.time().time, 0.25);
}

TEST(CoreTest, DestroyedObjectIsInactiveAtOnceAndItsHandlesEmptyAfterTheFrame) {
  eng::Engine engine;
  // The table is shared beyond this test, so live objects are counted relative to this baseline
  // and not from zero.
  const size_t liveBefore = eng::ObjectTable::Get().LiveCount();
  auto& o = engine.CreateObject("O");
  auto& child = engine.CreateObject("C", &o);
  TestProbe& probe = AddProbe(child, "C");
  eng::Ref<eng::SceneObject> objectRef(o), childRef(child);
  eng::Ref<TestProbe> probeRef(probe);
  eng::Ref<eng::Transform> transformRef(&child.transform());

  bool seenLate = false;
  auto& killer = engine.CreateObject("Killer");
  // Only O is destroyed explicitly; its child, the child's probe and the child's transform have to
  // go with it. K's LateUpdate runs later in the same Tick, between the destroy and the release of
  // the objects.
  AddProbe(killer, "K").react = [&](TestProbe&, const std::string& hook) {
    if (hook == "Update" && objectRef) engine.Destroy(*objectRef);
    if (hook == "LateUpdate" && !seenLate) {
      seenLate = true;
      // Later in the same frame the handles still reach the (inactive) objects.
      EXPECT_TRUE(objectRef && childRef && probeRef && transformRef);
      EXPECT_FALSE(objectRef->activeInHierarchy());
      EXPECT_FALSE(childRef->activeInHierarchy());
      EXPECT_FALSE(probeRef->isActiveAndEnabled());
    }
  };
  engine.Tick(kDt);
  // The expectations inside the lambda count for nothing unless LateUpdate ran, so this stops the
  // test if it did not.
  ASSERT_TRUE(seenLate);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(engine.FindByPath("O"), nullptr);

  // A new object in the freed slot does not revive the old handle.
  for (int i = 0; i < 4; ++i) engine.CreateObject("N" + std::to_string(i));
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(objectRef.get(), nullptr);
  eng::Ref<eng::SceneObject> fresh(engine.FindByPath("N0"));
  // Even if N0 landed in the slot that O left, the two handles must compare unequal.
  EXPECT_FALSE(fresh == objectRef);
  // Killer and N0 to N3 are the five objects, each counted twice because its transform is an entry
  // of its own. With K's probe that makes 11 above the baseline.
  EXPECT_EQ(eng::ObjectTable::Get().LiveCount(), liveBefore + 2 * 5 + 1);  // 5 objects, probe
}

TEST(CoreTest, DestroyedComponentCannotBeRevived) {
  eng::Engine engine;
  auto& o = engine.CreateObject("O");
  TestProbe& keep = AddProbe(o, "Keep");
  TestProbe& gone = AddProbe(o, "Gone");
  engine.Tick(kDt);
  TestProbe::Journal().clear();

  // OnDisable runs inside this call, but the component stays in memory until the end of the next
  // Tick, so the calls below may still use the reference. After that Tick it must not be touched.
  engine.Destroy(gone);
  gone.SetEnabled(true);
  EXPECT_FALSE(gone.isActiveAndEnabled());
  // The refusal shows as an empty handle.
  EXPECT_FALSE(gone.StartCoroutine(NextFrameThenEndOfFrame(gone)));
  gone.Invoke("Ping", 0);
  EXPECT_FALSE(gone.IsInvoking());
  engine.Tick(kDt);
  engine.Tick(kDt);
  // No Gone.OnEnable appears between the two entries, so SetEnabled(true) had no effect on the
  // destroyed component.
  EXPECT_EQ(TestProbe::LifecycleJournal(), (Lines{"Gone.OnDisable", "Gone.OnDestroy"}));
  EXPECT_EQ(o.GetComponents<TestProbe>(), (std::vector<TestProbe*>{&keep}));
  // One Update per tick: removing a neighbour on the same object must not make the loop skip Keep.
  EXPECT_EQ(std::count(TestProbe::Journal().begin(), TestProbe::Journal().end(), "Keep.Update"), 2);
}

TEST(CoreTest, DestroysRequestedByOnDestroyHappenInTheSameFrame) {
  eng::Engine engine;
  auto& first = engine.CreateObject("First");
  auto& second = engine.CreateObject("Second");
  auto& third = engine.CreateObject("Third");
  TestProbe& onSecond = AddProbe(second, "S");
  AddProbe(third, "T");
  // F's OnDestroy runs while the engine is already working off the frame's destroys, so these two
  // requests arrive in the middle of that work and must be finished before the same Tick returns.
  AddProbe(first, "F").react = [&](TestProbe&, const std::string& hook) {
    if (hook != "OnDestroy") return;
    engine.Destroy(onSecond);
    engine.Destroy(third);
  };
  eng::Ref<TestProbe> secondProbe(onSecond);
  eng::Ref<eng::SceneObject> thirdRef(third);
  engine.Tick(kDt);
  TestProbe::Journal().clear();
  engine.Destroy(first);
  engine.Tick(kDt);
  EXPECT_FALSE(secondProbe);
  EXPECT_FALSE(thirdRef);
  // Only the probe on Second was destroyed, so the object itself has to survive.
  ASSERT_NE(engine.FindByPath("Second"), nullptr);
  // Both OnDisable entries come straight from the Destroy calls inside the hook. T.OnDestroy
  // precedes S.OnDestroy although S was requested first.
  EXPECT_EQ(TestProbe::LifecycleJournal(), (Lines{"F.OnDisable", "F.OnDestroy", "S.OnDisable",
                                                  "T.OnDisable", "T.OnDestroy", "S.OnDestroy"}));
}

TEST(CoreTest, QueriesFindObjectsByPathTagAndType) {
  eng::Engine engine;
  auto& a = engine.CreateObject("A");
  auto& b = engine.CreateObject("B", &a);
  auto& c = engine.CreateObject("C", &b);
  auto& hidden = engine.CreateObject("Hidden");
  // Both objects carry the tag, so a result with b alone shows that the tag query skips inactive
  // objects. The type query below leaves out the probe on Hidden in the same way.
  b.tag = hidden.tag = "Bell";
  TestProbe& onA = AddProbe(a, "a");
  TestProbe& onC = AddProbe(c, "c");
  AddProbe(hidden, "h");
  hidden.SetActive(false);

  EXPECT_EQ(engine.FindByPath("A/B/C"), &c);
  EXPECT_EQ(a.Find("B/C"), &c);
  // A path names every level; C sits below B, so leaving B out finds nothing.
  EXPECT_EQ(engine.FindByPath("A/C"), nullptr);
  EXPECT_EQ(engine.FindByPath("Hidden"), &hidden);  // paths also reach inactive objects
  EXPECT_EQ(c.path(), "A/B/C");
  EXPECT_EQ(engine.FindAllWithTag("Bell"), (std::vector<eng::SceneObject*>{&b}));
  EXPECT_EQ(engine.FindObjectsOfType<TestProbe>(), (std::vector<TestProbe*>{&onA, &onC}));
  // The search starts at the object itself: C finds its own probe, while B has none and goes up to
  // A's.
  EXPECT_EQ(c.GetComponentInParent<TestProbe>(), &onC);
  EXPECT_EQ(b.GetComponentInParent<TestProbe>(), &onA);
  EXPECT_EQ(a.GetComponentInChildren<TestProbe>(), &onA);
}

TEST(CoreTest, CurrentEngineIsTheNewestLiveOne) {
  // May be null or an engine that is still alive elsewhere, so the end of the test compares with
  // this value and not with null.
  eng::Engine* before = eng::Engine::CurrentOrNull();
  auto older = std::make_unique<eng::Engine>();
  auto newer = std::make_unique<eng::Engine>();
  EXPECT_EQ(eng::Engine::CurrentOrNull(), newer.get());
  newer.reset();
  EXPECT_EQ(eng::Engine::CurrentOrNull(), older.get());
  older->Tick(0.5f);
  EXPECT_DOUBLE_EQ(eng::ServiceClockNow(), 0.5);  // event stamps follow the current engine

  // Destroyed out of order: the older one goes first.
  newer = std::make_unique<eng::Engine>();
  // Removing the older engine must leave the newer one current, and the reset after it must fall
  // back to the engine from before the test, not to the one already gone.
  older.reset();
  EXPECT_EQ(eng::Engine::CurrentOrNull(), newer.get());
  newer.reset();
  EXPECT_EQ(eng::Engine::CurrentOrNull(), before);
}

}  // namespace
