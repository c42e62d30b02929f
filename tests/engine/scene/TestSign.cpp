/*
 * Registers a text asset, an enum and a component under the names scene files use for them, and
 * gives the path of a fixture's content folder.
 */
#include "tests/engine/scene/TestSign.h"

#include <fstream>
#include <sstream>

namespace scene_test {

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(DESKBELL_FIXTURES) / "core" / name;
}

namespace {
std::shared_ptr<const void> LoadTestScript(const std::string& name, eng::AssetRequest& request,
                                           std::string& error) {
  const auto path = request.contentDir / "scripts" / (name + ".txt");
  std::ifstream in(path);
  // A file that cannot be opened fills error and gives null. An empty file is no failure: it
  // becomes a script with empty text.
  if (!in) {
    error = "no script file scripts/" + name + ".txt";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  return std::make_shared<TestScript>(TestScript{text.str()});
}
}  // namespace

ENG_REGISTER_ASSET_KIND(TestScript, LoadTestScript);
ENG_REGISTER_ENUM(TestSignColour, "TestSignColour",
                  {{"Red", TestSignColour::Red}, {"Green", TestSignColour::Green}});
ENG_REGISTER_COMPONENT(TestSign, "TestSign") {
  t.base<eng::Behaviour>();
  t.field("colour", &TestSign::colour);
  t.field("script", &TestSign::script);
  t.field("prefab", &TestSign::prefab);
  t.field("watcher", &TestSign::watcher);
}

}  // namespace scene_test
