// A template copy can change fields of the components inside it with "set".
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/engine/core/TestProbe.h"
#include "tests/engine/scene/TestSign.h"

namespace scene_test {
namespace {

// Checks the effect of "set" on good copies and, from the same load, the message for each bad key.
// A bad key does not stop the other objects from loading.
TEST(SceneTest, TemplateCopiesSetTheirOwnFieldsAndBadKeysAreNamed) {
  eng::Engine engine;
  auto& scenes = engine.System<eng::SceneManager>();
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(scenes.SetContent(Fixture("overrides"), errors));
  scenes.LoadScene("Gate");
  auto label = [&](const char* path) {
    auto* o = engine.FindByPath(path);
    auto* p = o ? o->GetComponent<core_test::TestProbe>() : nullptr;
    return p ? p->label : std::string("<none>");
  };
  // Badge shows the template's own labels. Guest changes the label of its inner Pin, and the
  // template's other copy keeps "Pin".
  EXPECT_EQ(label("Badge"), "Badge");
  EXPECT_EQ(label("Badge/Pin"), "Pin");
  EXPECT_EQ(label("Guest"), "Guest");
  EXPECT_EQ(label("Guest/Pin"), "GuestPin");

  std::vector<std::string> found;
  for (auto& e : scenes.errors()) found.push_back(e.where + ": " + e.message);
  // A key is a path, then # and a type. The whole list is compared, so order counts and an extra
  // error fails too.
  const std::vector<std::string> expected = {
      "/objects/2/set/Nowhere#TestProbe: no object \"Nowhere\" inside Broken",
      "/objects/2/set/Pin#Text: Broken/Pin has no Text component",
      "/objects/2/set/Pin: a key names a component inside the copy: \"Path/Inside#Type\" or "
      "\"#Type\"",
      "/objects/3/set: \"set\" changes fields of a template copy; this object has no "
      "\"template\"",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

// The template's own click target must not be resolved into the list the copy replaced.
TEST(SceneTest, ACopyMayReplaceAListWithALongerOne) {
  eng::Engine engine;
  auto& scenes = engine.System<eng::SceneManager>();
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(scenes.SetContent(Fixture("overrides"), errors));
  scenes.LoadScene("Desk");
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(scenes.errors().empty()) << scenes.errors().front().ToString();
  auto* button = engine.FindByPath("UI/Bell")->GetComponent<eng::Button>();
  ASSERT_EQ(button->onClick.size(), 3u);
  // One click runs the copy's entries: A and B are switched off, while Bell itself stays active.
  button->Click();
  EXPECT_FALSE(engine.FindByPath("UI/A")->activeSelf());
  EXPECT_FALSE(engine.FindByPath("UI/B")->activeSelf());
  EXPECT_TRUE(engine.FindByPath("UI/Bell")->activeSelf());
}

}  // namespace
}  // namespace scene_test
