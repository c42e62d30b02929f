// Content validation: every mistake is reported with its file, place and a plain reason, before
// anything runs; at run time the broken parts are skipped and the rest of the scene works.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/TestProbe.h"
#include "tests/engine/scene/TestSign.h"
#include "tests/support/TempDir.h"

namespace scene_test {
namespace {

using core_test::TestProbe;

struct Expected {
  const char* file;
  const char* where;
  const char* message;
};

// What tests/fixtures/core/broken holds, one mistake of each kind.
const Expected kMixedErrors[] = {
    {"scenes/Mixed.json", "/extras", R"(unknown section "extras")"},
    {"scenes/Mixed.json", "/objects/1/components/0/type", R"(unknown component type "TestProbee")"},
    {"scenes/Mixed.json", "/objects/1/components/1/lable", R"(unknown field "lable" of TestProbe)"},
    {"scenes/Mixed.json", "/objects/1/components/2/colour",
     R"(unknown TestSignColour value "Purple" (one of: Red, Green))"},
    {"scenes/Mixed.json", "/objects/1/components/3/watcher", R"(no object "Nobody")"},
    {"scenes/Mixed.json", "/objects/1/components/4/script", "no script file scripts/Missing.txt"},
    {"scenes/Mixed.json", "/objects/1/components/5/prefab", R"(expected "template:NAME")"},
    {"scenes/Mixed.json", "/objects/1/components/6/type",
     "Behaviour cannot be placed on an object by itself"},
    {"scenes/Mixed.json", "/objects/2/template", "no template file templates/Ghost.json"},
    {"scenes/Mixed.json", "/objects/3/wobble", R"(unknown object key "wobble")"},
    {"scenes/Mixed.json", "/objects/4/name", "an object name is a non-empty string without '/'"},
    {"templates/Cracked.json", "/objects/0/components/0/speed",
     R"(unknown field "speed" of TestProbe)"},
};

void ExpectReported(const std::vector<eng::ContentError>& errors, const Expected& e) {
  SCOPED_TRACE(std::string(e.file) + ": " + e.where);
  const auto n = std::count_if(errors.begin(), errors.end(), [&](const eng::ContentError& c) {
    return c.file == e.file && c.where == e.where &&
           c.message.find(e.message) != std::string::npos && !c.warning;
  });
  EXPECT_EQ(n, 1);
}

TEST(ContentTest, CheckReportsEveryMistakeOnceWithItsPlace) {
  TestProbe::Journal().clear();
  const auto errors = eng::CheckContent(Fixture("broken"));
  for (const Expected& e : kMixedErrors) ExpectReported(errors, e);
  // The syntax error names the line and column of the stray '}'.
  ExpectReported(errors, {"scenes/Syntax.json", "line 4, column 24", "JSON syntax error"});
  std::string all;
  for (auto& e : errors) all += e.ToString() + "\n";
  EXPECT_EQ(errors.size(), std::size(kMixedErrors) + 1) << all;
  EXPECT_TRUE(TestProbe::Journal().empty());  // checking runs no game code
}

TEST(ContentTest, ValidContentChecksCleanWithoutRunningIt) {
  TestProbe::Journal().clear();
  const auto errors = eng::CheckContent(Fixture("school"));
  for (auto& e : errors) ADD_FAILURE() << e.ToString();
  EXPECT_TRUE(TestProbe::Journal().empty());  // Boot would load the yard if it woke
}

TEST(ContentTest, BrokenPartsAreSkippedAtRunTime) {
  // A scene that places a missing template cannot be built: it is refused as a whole.
  test_support::TempDir copy;
  std::filesystem::copy(Fixture("broken"), copy.path(), std::filesystem::copy_options::recursive);
  eng::Engine engine;
  auto& scenes = engine.System<eng::SceneManager>();
  std::vector<eng::ContentError> listErrors;
  ASSERT_TRUE(scenes.SetContent(copy.path(), listErrors));
  EXPECT_FALSE(scenes.LoadScene("Mixed"));
  EXPECT_EQ(scenes.lastRefusal(),
            "scenes/Mixed.json: /objects/2/template: no template file templates/Ghost.json");

  // With the template there, everything else that is broken is skipped.
  test_support::WriteFile(copy.path() / "templates/Ghost.json", R"({"name": "Ghost"})");
  TestProbe::Journal().clear();
  ASSERT_TRUE(scenes.LoadScene("Mixed"));
  for (int i = 0; i < 3; ++i) engine.Tick(0.125f);

  for (const Expected& e : kMixedErrors)
    if (std::string(e.message).find("Ghost") == std::string::npos)
      ExpectReported(scenes.errors(), e);
  const auto& log = engine.log().Lines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("scenes/Mixed.json: /objects/1/components/0/type: unknown component type") !=
           std::string::npos;
  }));
  // Everything that could be built was, and runs.
  EXPECT_LT(std::find(TestProbe::Journal().begin(), TestProbe::Journal().end(), "Good.Update"),
            TestProbe::Journal().end());
  eng::SceneObject* typo = engine.FindByPath("Typo");
  ASSERT_NE(typo, nullptr);
  EXPECT_EQ(typo->GetComponents<TestProbe>().size(), 1u);
  EXPECT_EQ(typo->GetComponent<TestProbe>()->label, "Typo");  // good fields next to a bad one
  EXPECT_EQ(typo->GetComponents<TestSign>().size(), 4u);
  EXPECT_EQ(typo->GetComponents<TestSign>()[0]->colour, TestSignColour::Red);
  EXPECT_NE(engine.FindByPath("Wobbly"), nullptr);
  EXPECT_NE(engine.FindByPath("Cracked"), nullptr);

  // A file that does not parse is refused with the reason logged; the open scene plays on.
  EXPECT_FALSE(scenes.LoadScene("Syntax"));
  engine.Tick(0.125f);
  EXPECT_EQ(scenes.activeSceneName(), "Mixed");
  EXPECT_NE(engine.FindByPath("Typo"), nullptr);
  EXPECT_EQ(engine.FindByPath("Late"), nullptr);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("scenes/Syntax.json: line 4, column 24: JSON syntax error") != std::string::npos;
  }));
}

// Scene files and templates are kept parsed between loads; an edited file is read again.
TEST(ContentTest, EditedFilesAreReadAgainOnTheNextLoad) {
  test_support::TempDir dir;
  const auto write = [&](const std::string& file, const std::string& text) {
    test_support::WriteFile(dir.path() / file, text);
  };
  write("scenes.json", R"({"scenes": ["Room"]})");
  write("scenes/Room.json", R"({"objects": [{"name": "Desk"}, {"template": "Lamp"}]})");
  write("templates/Lamp.json", R"({"name": "Lamp", "children": [{"name": "Bulb"}]})");
  eng::Engine engine;
  auto& scenes = engine.System<eng::SceneManager>();
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(scenes.SetContent(dir.path(), errors));

  struct Step {
    const char* file;  // rewritten before the load, if set
    const char* text;
    const char* present;  // a path the load builds, or nothing when it is refused
  };
  const Step steps[] = {
      {nullptr, nullptr, "Lamp/Bulb"},
      {nullptr, nullptr, "Desk"},
      {"scenes/Room.json", R"({"objects": [{"name": "Chair"}, {"template": "Lamp"}]})", "Chair"},
      {"templates/Lamp.json", R"({"name": "Lamp", "children": [{"name": "Shade"}]})", "Lamp/Shade"},
      {"templates/Lamp.json", R"({"name": "Lamp", "children": [{"template": "Gone"}]})", nullptr},
      {"templates/Lamp.json", R"({"name": "Lamp", "children": [{"name": "Cord"}]})", "Lamp/Cord"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.present ? step.present : "refused");
    if (step.file) write(step.file, step.text);
    EXPECT_EQ(scenes.LoadScene("Room"), step.present != nullptr) << scenes.lastRefusal();
    if (step.present) EXPECT_NE(engine.FindByPath(step.present), nullptr);
  }
}

}  // namespace
}  // namespace scene_test
