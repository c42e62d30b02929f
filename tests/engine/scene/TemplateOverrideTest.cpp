// A template copy can change fields of the components inside it with "set".
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/engine/core/TestProbe.h"
#include "tests/engine/scene/TestSign.h"

namespace scene_test {
namespace {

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
  EXPECT_EQ(label("Badge"), "Badge");
  EXPECT_EQ(label("Badge/Pin"), "Pin");
  EXPECT_EQ(label("Guest"), "Guest");
  EXPECT_EQ(label("Guest/Pin"), "GuestPin");

  std::vector<std::string> found;
  for (auto& e : scenes.errors()) found.push_back(e.where + ": " + e.message);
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
