// Animator state machines: parameters, transitions, Play, controller files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TempDir.h"

namespace {

// The default state is listed second, so that a test can tell it from the first one. A transition
// without "from" can be taken in any state. The text contains a comment, so whatever reads it must
// accept comments.
const char* kGuard = R"({
  // A guard who can be slapped, arrested and dazed.
  "defaultState": "Idle",
  "parameters": [
    {"name": "isArrested", "type": "bool"},
    {"name": "slap", "type": "trigger"},
    {"name": "hits", "type": "int"},
    {"name": "speed", "type": "float", "default": 0.5}
  ],
  "states": ["Walk", "Idle", {"name": "Slap", "length": 0.5, "loop": false}, "Arrested", "Dazed",
             "Run"],
  "transitions": [
    {"from": "Idle", "to": "Slap", "conditions": [{"parameter": "slap"}]},
    {"from": "Slap", "to": "Idle", "exitTime": 1},
    {"to": "Arrested", "conditions": [{"parameter": "isArrested", "equals": true}]},
    {"from": "Arrested", "to": "Idle", "conditions": [{"parameter": "isArrested", "equals": false}]},
    {"from": "Idle", "to": "Dazed", "conditions": [{"parameter": "hits", "greater": 2}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "greater": 1}]}
  ]
})";

std::shared_ptr<const eng::AnimatorController> Parse(const std::string& text,
                                                     std::vector<eng::ContentError>& errors) {
  // The last argument lets comments through, which kGuard needs.
  return eng::AnimatorController::FromJson(eng::Json::parse(text, nullptr, true, true), "Test",
                                           "controllers/Test.json", errors);
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<eng::ContentError> errors;
    auto controller = Parse(kGuard, errors);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use animator
    // without checking it.
    ASSERT_TRUE(controller) << (errors.empty() ? "" : errors[0].ToString());
    animator = &engine.CreateObject("Guard").AddComponent<eng::Animator>();
    animator->SetRuntimeAnimatorController({"Guard", controller});
    // Each test starts after one frame has run with the controller in place.
    engine.Tick(1 / 60.f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1 / 60.f);
  }
  eng::Engine engine;
  // The component belongs to the "Guard" object in engine; this is only a way to reach it.
  eng::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTransitions) {
  EXPECT_EQ(animator->currentState(), "Idle") << "the default state, not the first listed";
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
  EXPECT_FALSE(animator->GetBool("isArrested"));

  // A trigger fires its transition once and is used up; the exit time brings the guard back.
  animator->SetTrigger("slap");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Slap");
  Frames(20);  // 0.33 s of a 0.5 s state
  EXPECT_EQ(animator->currentState(), "Slap");
  // 20 + 15 frames are about 0.58 s, past the 0.5 s length of Slap. Its exitTime of 1 means one
  // full length, so the guard has returned to Idle.
  Frames(15);
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(5);
  EXPECT_EQ(animator->currentState(), "Idle") << "the trigger was used up";

  // From any state, and held while the bool stays set.
  animator->SetInteger("hits", 3);
  animator->SetBool("isArrested", true);
  Frames(3);
  EXPECT_EQ(animator->currentState(), "Arrested");
  animator->SetBool("isArrested", false);
  // One transition per frame: Arrested to Idle here, and only in the next frame Idle to Dazed, for
  // which hits is still 3.
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Dazed") << "hits > 2";

  // Dazed has no way out except an arrest, so Play puts the guard back. Hits goes to 0 before the
  // next frame, or the guard would be dazed again instead of running.
  animator->Play("Idle");
  animator->SetInteger("hits", 0);
  animator->SetFloat("speed", 2);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(AnimatorTest, TriggersWaitUntilUsedOrReset) {
  animator->SetBool("isArrested", true);
  Frames(1);
  animator->SetTrigger("slap");  // nothing leaves Arrested on a slap: it waits
  Frames(2);
  animator->SetBool("isArrested", false);
  // Two frames for two transitions: Arrested to Idle, then Idle to Slap with the trigger that was
  // set earlier.
  Frames(2);
  EXPECT_EQ(animator->currentState(), "Slap");

  animator->Play("Arrested");
  animator->SetTrigger("slap");
  // Without the reset this trigger would wait as the first one did and lead from Idle to Slap.
  animator->ResetTrigger("slap");
  animator->SetBool("isArrested", false);
  Frames(3);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayByNameAndReplacingTheController) {
  // Calls the operation by its registered name. The state changes at once, without a tick.
  eng::Registry::Get().Call(*animator, "Play", eng::OpArg::String("Walk"));
  EXPECT_EQ(animator->currentState(), "Walk");
  EXPECT_NEAR(animator->normalizedTime(), 0, 1e-6);
  Frames(30);
  // Walk gives no length, and 30 frames (0.5 s) bring it to one half, so it counts as one second
  // long. The tolerance is a little more than one frame, 1/60.
  EXPECT_NEAR(animator->normalizedTime(), 0.5, 0.02);

  const size_t before = engine.log().Lines().size();
  animator->Play("Fly");
  animator->SetBool("noSuchThing", true);
  animator->SetBool("noSuchThing", true);
  animator->SetInteger("isArrested", 1);  // a bool, not an int
  EXPECT_EQ(animator->currentState(), "Walk") << "unknown states are ignored";
  EXPECT_FALSE(animator->GetBool("isArrested"));
  // One line for "Fly", one for "noSuchThing", whose second use adds none, and one for
  // "isArrested" used as an int.
  EXPECT_EQ(engine.log().Lines().size(), before + 3) << "one warning per unknown name";

  std::vector<eng::ContentError> errors;
  // No defaultState, so the first state listed is the start. The condition gives no comparison and
  // holds when the bool is true, as it is by default here; one frame therefore opens the door.
  auto door = Parse(R"({"states": ["Closed", "Open"],
                        "parameters": [{"name": "open", "type": "bool", "default": true}],
                        "transitions": [{"from": "Closed", "to": "Open",
                                         "conditions": [{"parameter": "open"}]}]})",
                    errors);
  ASSERT_TRUE(door);
  // A new controller takes effect at once: its start state and parameter defaults can be read
  // before the next tick.
  animator->SetRuntimeAnimatorController({"Door", door});
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_TRUE(animator->GetBool("open"));
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Open");
  animator->SetRuntimeAnimatorController({});
  EXPECT_EQ(animator->currentState(), "");
  Frames(1);  // runs without a controller
}

TEST(AnimatorControllerTest, ContentErrorsNameThePlace) {
  struct Case {
    const char* json;
    const char* where;
    const char* says;
  };
  // Each text breaks one rule. "where" is the path to the offending value, with list positions
  // counted from 0, so "/states/1" is the second state. Where something is absent, as with a
  // transition that has neither exitTime nor conditions, it names the enclosing entry.
  const Case cases[] = {
      {R"({"states": []})", "/states", "non-empty"},
      {R"({"states": ["A", "A"]})", "/states/1", "listed twice"},
      {R"({"states": ["A"], "colour": 1})", "/colour", "unknown key"},
      {R"({"states": ["A"], "defaultState": "Z"})", "/defaultState", "no state \"Z\""},
      {R"({"states": [{"name": "A", "length": 0}]})", "/states/0/length", "above 0"},
      {R"({"states": ["A"], "parameters": [{"name": "p", "type": "text"}]})", "/parameters/0/type",
       "unknown parameter type"},
      {R"({"states": ["A"], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "/transitions/0/to", "no state \"B\""},
      {R"({"states": ["A"], "transitions": [{"to": "A"}]})", "/transitions/0", "needs an exitTime"},
      {R"({"states": ["A"], "parameters": [{"name": "p", "type": "bool"}],
           "transitions": [{"to": "A", "conditions": [{"parameter": "p", "greater": 1}]}]})",
       "/transitions/0/conditions/0/greater", "bool condition"},
      {R"({"states": ["A"], "transitions": [{"to": "A", "conditions": [{"parameter": "q"}]}]})",
       "/transitions/0/conditions/0/parameter", "no parameter \"q\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<eng::ContentError> errors;
    EXPECT_FALSE(Parse(c.json, errors));
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so a case may report further ones.
    EXPECT_EQ(errors[0].file, "controllers/Test.json");
    EXPECT_EQ(errors[0].where, c.where);
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].message;
  }
}

TEST(AnimatorControllerTest, SceneReferencesLoadControllerFiles) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "controllers");
  test_support::WriteFile(dir.path() / "controllers" / "Guard.json", kGuard);
  // The comma after "A" makes this a syntax error, while the file itself exists.
  test_support::WriteFile(dir.path() / "controllers" / "Broken.json", "{\"states\": [\"A\",]}");

  eng::SceneAssets assets(dir.path(), nullptr);
  std::vector<eng::ContentError> errors;
  eng::LoadContext ctx;
  // The file that holds the reference, as opposed to the controller file it points to.
  ctx.file = "scenes/Day.json";
  ctx.errors = &errors;
  ctx.assets = &assets;

  eng::Asset<eng::AnimatorController> guard;
  eng::Codec<eng::Asset<eng::AnimatorController>>::Read("controller:Guard", guard, ctx);
  ASSERT_TRUE(guard) << (errors.empty() ? "" : errors[0].ToString());
  // The states of kGuard: Walk, Idle, Slap, Arrested, Dazed and Run.
  EXPECT_EQ(guard->states.size(), 6u);
  EXPECT_TRUE(errors.empty());

  // "Broken" must stay last: the check after the loop reads the errors its round leaves behind.
  for (const char* name : {"controller:Missing", "controller:Broken"}) {
    SCOPED_TRACE(name);
    errors.clear();
    eng::Asset<eng::AnimatorController> bad;
    eng::Codec<eng::Asset<eng::AnimatorController>>::Read(name, bad, ctx);
    EXPECT_FALSE(bad);
    ASSERT_FALSE(errors.empty());
    // 11 is the length of "controller:", so name + 11 is the bare name, such as "Missing".
    const std::string file = std::string("controllers/") + (name + 11) + ".json";
    // The controller file may be named as the error's file or inside its message; either is
    // enough.
    bool namesFile = false;
    for (auto& e : errors)
      namesFile = namesFile || e.file == file || e.message.find(file) != std::string::npos;
    EXPECT_TRUE(namesFile) << errors[0].ToString();
  }
  EXPECT_EQ(errors[0].where.find("line 1"), 0u)
      << "a syntax error gives line:column: " << errors[0].ToString();
}

}  // namespace
