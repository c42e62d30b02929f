// No include runs against the layers: a wrong arrow fails the test command.
#include "tests/game/layers/LayerRule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(Layers, TheSourceTreeFollowsTheIncludeRule) {
  EXPECT_THAT(layers::Violations(DESKBELL_SOURCE_DIR), ::testing::IsEmpty());
}

// A small tree with one allowed and one wrong include of each kind.
TEST(Layers, EveryWrongArrowIsNamed) {
  EXPECT_THAT(
      layers::Violations(DESKBELL_FIXTURES "/layers"),
      ::testing::UnorderedElementsAre("engine/core/Bad.h:3 includes game/hub/UIManager.h",
                                      "game/hub/Bad.cpp:2 includes game/story/SceneController.h",
                                      "game/status/Bad.cpp:5 includes game/story/Dialogue.h"));
}

}  // namespace
