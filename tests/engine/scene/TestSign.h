#pragma once
// Test-only content types for the scene loader: an enum, an asset kind ("testscript:NAME",
// read from scripts/NAME.txt) and a component holding one field of each.
#include <filesystem>
#include <string>

#include "engine/scene/SceneFile.h"
#include "tests/engine/core/TestProbe.h"

namespace scene_test {

std::filesystem::path Fixture(const std::string& name);

enum class TestSignColour { Red, Green };

struct TestScript {
  static constexpr const char* kAssetPrefix = "testscript";
  std::string text;
};

class TestSign : public eng::Behaviour {
 public:
  TestSignColour colour = TestSignColour::Red;
  eng::Asset<TestScript> script;
  eng::Asset<eng::ObjectTemplate> prefab;
  eng::Ref<core_test::TestProbe> watcher;
};

}  // namespace scene_test
