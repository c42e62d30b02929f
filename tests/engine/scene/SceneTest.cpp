// Opening scenes from the build list: wake order, switching inside a frame, asynchronous loads,
// keep-alive objects, refused names and run-time clones of templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/engine/core/TestProbe.h"
#include "tests/engine/scene/TestSign.h"

namespace scene_test {
namespace {

using core_test::TestProbe;
using Lines = std::vector<std::string>;
// 0.125 is exact in binary, so adding up frames brings in no rounding error.
constexpr float kDt = 0.125f;

// One engine with its content set but no scene loaded yet. The probes' journal is shared by all
// tests, so it is cleared here to keep lines of an earlier test out.
struct Game {
  eng::Engine engine;
  // Must stay below engine: members are initialised in order of declaration, and this reference
  // comes out of the engine.
  eng::SceneManager& scenes = engine.System<eng::SceneManager>();
  explicit Game(const std::string& content = "school") {
    std::vector<eng::ContentError> errors;
    EXPECT_TRUE(scenes.SetContent(Fixture(content), errors));
    TestProbe::Journal().clear();
  }
  // Gives null both when no object has that path and when the object has no TestProbe.
  TestProbe* Probe(const std::string& path) const {
    eng::SceneObject* o = engine.FindByPath(path);
    return o ? o->GetComponent<TestProbe>() : nullptr;
  }
};

// Index of the first journal line, or the journal's size when it is missing.
size_t At(const std::string& line) {
  // Because a missing line gives the size, At(a) < At(b) also passes when b was never logged. A
  // test that needs b to be there must compare At(b) with the size as well.
  const auto& j = TestProbe::Journal();
  return std::find(j.begin(), j.end(), line) - j.begin();
}

TEST(SceneTest, LoadWakesObjectsInFileOrderParentsFirstAfterReferencesResolve) {
  Game g;
  // Outside a frame the scene opens within this call, so the journal can be checked without a
  // Tick.
  ASSERT_TRUE(g.scenes.LoadScene("Hall"));
  for (auto& e : g.scenes.errors()) ADD_FAILURE() << e.ToString();
  // Each component gets OnEnable straight after its own Awake, before the next component wakes. No
  // Start appears, since no frame has run.
  EXPECT_EQ(TestProbe::LifecycleJournal(),
            (Lines{"Bell1.Awake", "Bell1.OnEnable", "Bell2.Awake", "Bell2.OnEnable",
                   "Clapper.Awake", "Clapper.OnEnable", "Drawer.Awake", "Drawer.OnEnable",
                   "Badge.Awake", "Badge.OnEnable", "Pin.Awake", "Pin.OnEnable"}));
  EXPECT_EQ(g.scenes.activeSceneName(), "Hall");
  EXPECT_EQ(g.scenes.scenesLoaded(), (Lines{"Hall"}));

  TestProbe* bell = g.Probe("Bell");
  EXPECT_TRUE(bell->peerSetAtAwake);  // a forward reference was already resolved
  EXPECT_EQ(bell->peer.get(), g.Probe("Desk/Drawer"));
  EXPECT_FALSE(g.engine.FindByPath("Sleeper")->activeSelf());
  // A renamed template copy: its own references mean this copy.
  EXPECT_EQ(g.Probe("Visitor")->peer.get(), g.Probe("Visitor/Pin"));

  auto* sign = g.engine.FindByPath("Sign")->GetComponent<TestSign>();
  EXPECT_EQ(sign->colour, TestSignColour::Green);
  ASSERT_TRUE(sign->script);
  // The line break at the end shows that the script is the whole file, not a trimmed line.
  EXPECT_EQ(sign->script->text, "Welcome to school.\n");
  EXPECT_EQ(sign->prefab.name, "Badge");
  EXPECT_EQ(sign->watcher.get(), bell);
}

// Bell asks for the yard during Update, and Drawer notes the active scene in LateUpdate of the
// same frame. That must still be the hall: LoadScene returns true at once, but objects are torn
// down only after the frame's last hooks.
TEST(SceneTest, LoadInsideAFrameSwitchesAtTheEndOfThatFrame) {
  Game g;
  g.scenes.LoadScene("Hall");
  // A first frame gets the Start hooks out of the way; the journal is then cleared to hold only
  // the frame under test.
  g.engine.Tick(kDt);
  std::string sceneAtLateUpdate;
  g.Probe("Bell")->react = [&](TestProbe&, const std::string& hook) {
    if (hook == "Update") {
      EXPECT_TRUE(g.scenes.LoadScene("Yard"));
    }
  };
  g.Probe("Desk/Drawer")->react = [&](TestProbe&, const std::string& hook) {
    if (hook == "LateUpdate") sceneAtLateUpdate = g.scenes.activeSceneName();
  };
  TestProbe::Journal().clear();
  g.engine.Tick(kDt);
  EXPECT_EQ(sceneAtLateUpdate, "Hall");
  EXPECT_EQ(g.scenes.activeSceneName(), "Yard");
  // These comparisons form a chain: updates, late updates, disable, destroy, then the new scene's
  // Awake. The last link compares with the journal's size, which proves that every line in the
  // chain was really logged.
  EXPECT_LT(At("Bell2.Update"), At("Drawer.LateUpdate"));  // the frame ran to its end
  EXPECT_LT(At("Drawer.LateUpdate"), At("Bell1.OnDisable"));
  EXPECT_LT(At("Bell1.OnDisable"), At("Bell1.OnDestroy"));
  EXPECT_LT(At("Bell1.OnDestroy"), At("Yard.Awake"));
  EXPECT_LT(At("Yard.Awake"), TestProbe::Journal().size());
  EXPECT_EQ(g.engine.FindByPath("Bell"), nullptr);
  g.engine.Tick(kDt);
  // The new scene gets its Start and Update in the next frame. The line after this one makes sure
  // Yard.Update was logged, without which this check would prove little.
  EXPECT_LT(At("Yard.Start"), At("Yard.Update"));
  EXPECT_LT(At("Yard.Update"), TestProbe::Journal().size());
}

// Runs a load to its end while recording progress after each Tick, then holds a second load back
// with allowSceneActivation. The old scene has to stay usable until the Tick in which isDone turns
// true.
TEST(SceneTest, AsyncLoadReportsRisingProgressThenOpensTheScene) {
  Game g;
  g.scenes.LoadScene("Hall");
  auto load = g.scenes.LoadSceneAsync("Yard");
  ASSERT_TRUE(load);
  EXPECT_EQ(load->progress, 0);
  int callbacks = 0;
  std::string sceneAtCallback;
  load->completed.push_back([&] {
    ++callbacks;
    sceneAtCallback = g.scenes.activeSceneName();
  });
  std::vector<float> progress;
  // The cap of 10 keeps a load that never finishes from hanging the test; the checks below then
  // fail instead.
  while (!load->isDone && progress.size() < 10) {
    g.engine.Tick(kDt);
    progress.push_back(load->progress);
    if (!load->isDone) {
      EXPECT_NE(g.engine.FindByPath("Bell"), nullptr);  // the old scene stays until the switch
      EXPECT_EQ(callbacks, 0);
    }
  }
  // The load takes asyncFrames ticks plus one in which it completes, so a setting of 3 means 4
  // recorded values.
  ASSERT_EQ(progress.size(), size_t(g.scenes.asyncFrames) + 1);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1], progress[i]);
  EXPECT_LT(progress[progress.size() - 2], 1.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(callbacks, 1);
  // The callback runs after the switch, so it already sees the new scene as active.
  EXPECT_EQ(sceneAtCallback, "Yard");
  EXPECT_EQ(g.engine.FindByPath("Bell"), nullptr);
  // This is a history of opened scenes in order, so the hall stays listed after it is gone.
  EXPECT_EQ(g.scenes.scenesLoaded(), (Lines{"Hall", "Yard"}));

  // Held back, a load waits just short of done until it is allowed to activate.
  auto held = g.scenes.LoadSceneAsync("Hall");
  // Has to be set before the ticks that would otherwise complete the load.
  held->allowSceneActivation = false;
  for (int i = 0; i < 8; ++i) g.engine.Tick(kDt);
  EXPECT_FALSE(held->isDone);
  EXPECT_FLOAT_EQ(held->progress, 0.9f);
  EXPECT_EQ(g.scenes.activeSceneName(), "Yard");
  held->allowSceneActivation = true;
  // One Tick after the release is enough to finish.
  g.engine.Tick(kDt);
  EXPECT_TRUE(held->isDone);
  EXPECT_EQ(g.scenes.activeSceneName(), "Hall");
}

TEST(SceneTest, KeepAliveObjectsSurviveSceneLoads) {
  Game g;
  g.scenes.LoadScene("Hall");
  g.engine.KeepAlive(*g.engine.FindByPath("Desk/Drawer"));  // keeps the whole root, Desk
  // Refs turn false once their object is destroyed, so they can be tested after the scene changes,
  // when a raw pointer to Bell would dangle.
  eng::Ref<TestProbe> drawer(g.Probe("Desk/Drawer")), bell(g.Probe("Bell"));
  TestProbe::Journal().clear();
  g.scenes.LoadScene("Yard");
  g.engine.Tick(kDt);
  // Boot's Awake asks for the yard, and the Tick below carries that out. Desk therefore lives
  // through three changes: to Yard, to Boot and to Yard again.
  g.scenes.LoadScene("Boot");
  g.engine.Tick(kDt);
  EXPECT_EQ(g.scenes.activeSceneName(), "Yard");  // Boot hands over to the yard again
  EXPECT_TRUE(drawer);
  EXPECT_FALSE(bell);
  EXPECT_EQ(g.engine.FindByPath("Desk/Drawer"), &drawer->gameObject());
  // An index equal to the size means the line was never logged: Drawer was not even disabled for a
  // moment.
  EXPECT_EQ(At("Drawer.OnDisable"), TestProbe::Journal().size());
  EXPECT_LT(At("Drawer.Update"), TestProbe::Journal().size());  // still running
}

TEST(SceneTest, NamesOutsideTheBuildListAreRefused) {
  Game g;
  g.scenes.LoadScene("Hall");
  // Names must match the list exactly: other case, a folder, an extension or an empty name is
  // refused. A refusal returns false or null and leaves the open scene alone.
  for (const char* name :
       {"Nope", "hall", "../Hall", "scenes/Hall", "Hall.json", "", "a/b", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(g.scenes.LoadScene(name));
    EXPECT_EQ(g.scenes.LoadSceneAsync(name), nullptr);
  }
  // Yard has index 1 and 3 is already past the end, so this covers below, just past and far past
  // the list.
  for (int index : {-1, 3, 1000}) {
    EXPECT_FALSE(g.scenes.LoadScene(index));
    EXPECT_EQ(g.scenes.LoadSceneAsync(index), nullptr);
  }
  // A refused load that had been queued by mistake would show itself in this frame.
  g.engine.Tick(kDt);
  EXPECT_EQ(g.scenes.activeSceneName(), "Hall");
  EXPECT_EQ(g.scenes.scenesLoaded(), (Lines{"Hall"}));
  const auto& log = g.engine.log().Lines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("scene \"../Hall\" is not in the build list") != std::string::npos;
  }));
  EXPECT_TRUE(g.scenes.LoadScene(1));
  EXPECT_EQ(g.scenes.activeSceneName(), "Yard");
  EXPECT_EQ(g.scenes.activeSceneBuildIndex(), 1);
}

// Entries 0, 1 and 4 are dropped for their names and entry 3 as a repeat. Missing is reported too,
// but stays in the list, which leaves Good and Missing.
TEST(SceneTest, BuildListAcceptsOnlyPlainNamesOnce) {
  std::vector<eng::ContentError> errors;
  auto root = eng::ContentRoot::Open(Fixture("buildlist"), errors);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->scenes, (Lines{"Good", "Missing"}));
  struct Expected {
    const char* where;
    const char* message;
  };
  const Expected expected[] = {
      {"/scenes/0", "a scene name is a plain name"},
      {"/scenes/1", "a scene name is a plain name"},
      {"/scenes/3", "scene \"Good\" is listed twice"},
      {"/scenes/4", "a scene name is a plain name"},
      {"/scenes/5", "no file scenes/Missing.json"},
  };
  // Must stop the test on a mismatch, because the loop indexes expected by the number of errors.
  ASSERT_EQ(errors.size(), std::size(expected));
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(errors[i].file, "scenes.json");
    EXPECT_EQ(errors[i].where, expected[i].where);
    EXPECT_NE(errors[i].message.find(expected[i].message), std::string::npos) << errors[i].message;
  }
  eng::Engine engine;
  auto& scenes = engine.System<eng::SceneManager>();
  // SetContent returns false because of the bad entries, yet the good ones are in use afterwards:
  // Good still opens.
  EXPECT_FALSE(scenes.SetContent(Fixture("buildlist"), errors));
  EXPECT_FALSE(scenes.LoadScene("../evil"));
  EXPECT_TRUE(scenes.LoadScene("Good"));
}

// A load requested while another scene is waking is put off to the next Tick, even though no frame
// is running. Boot thus stays active when the first call returns.
TEST(SceneTest, SceneWakingOutsideAFrameMayLoadTheNextOne) {
  Game g;
  ASSERT_TRUE(g.scenes.LoadScene("Boot"));  // Boot's Awake asks for the yard
  EXPECT_EQ(g.scenes.activeSceneName(), "Boot");
  g.engine.Tick(kDt);
  EXPECT_EQ(g.scenes.activeSceneName(), "Yard");
  EXPECT_EQ(g.scenes.scenesLoaded(), (Lines{"Boot", "Yard"}));
  // Boot still gets its Start before it is torn down, as the frame runs before the switch. Yard
  // has no Start yet; that waits for a later frame.
  EXPECT_EQ(TestProbe::LifecycleJournal(),
            (Lines{"Boot.Awake", "Boot.OnEnable", "Boot.Start", "Boot.OnDisable", "Boot.OnDestroy",
                   "Yard.Awake", "Yard.OnEnable"}));
}

TEST(SceneTest, TemplateClonesWakeInsideTheCallAndReferToThemselves) {
  Game g;
  g.scenes.LoadScene("Hall");
  auto* sign = g.engine.FindByPath("Sign")->GetComponent<TestSign>();
  ASSERT_TRUE(sign->prefab);
  eng::SceneObject* desk = g.engine.FindByPath("Desk");
  // Drops the lines of the scene load, so that only the clones' hooks are compared.
  TestProbe::Journal().clear();
  eng::SceneObject* first = g.scenes.Instantiate(*sign->prefab.get(), desk);
  eng::SceneObject* second = g.scenes.Instantiate(*sign->prefab.get(), desk);
  ASSERT_TRUE(first && second);
  // The first clone and its child are fully awake before the second begins, and no Tick was
  // needed.
  EXPECT_EQ(TestProbe::LifecycleJournal(),
            (Lines{"Badge.Awake", "Badge.OnEnable", "Pin.Awake", "Pin.OnEnable", "Badge.Awake",
                   "Badge.OnEnable", "Pin.Awake", "Pin.OnEnable"}));
  EXPECT_EQ(first->parent(), desk);
  EXPECT_EQ(first->path(), "Desk/Badge");
  // With two clones alive, a reference that pointed into the other copy or into the template would
  // be caught here.
  for (eng::SceneObject* clone : {first, second})
    EXPECT_EQ(clone->GetComponent<TestProbe>()->peer.get(),
              clone->Find("Pin")->GetComponent<TestProbe>());
  EXPECT_TRUE(g.scenes.errors().empty());
}

}  // namespace
}  // namespace scene_test
