// The progress dots: pictures per position, the count after each update, the edges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneFile.h"
#include "game/status/ViewPortForLevelUI.h"

namespace {

class Dots : public ::testing::Test {
 protected:
  game::ViewPortForLevelUI& Row(int dots, int current = 0) {
    auto dot = std::make_shared<eng::ObjectTemplate>();
    dot->name = "Dot";
    dot->file = "(test)";
    dot->root = eng::Json::parse(R"({"name": "Dot", "rect": {},
        "components": [{"type": "Image"}, {"type": "ViewPortDataForLevelUI"}]})");
    eng::SceneObject& o = engine.CreateObject("Row", nullptr, true);
    o.SetActive(false);
    auto& row = o.AddComponent<game::ViewPortForLevelUI>();
    row.viewForLevel = {"Dot", dot};
    row.preLevel = {"Done", nullptr};
    row.currentLevel = {"Current", nullptr};
    row.nextLevel = {"Next", nullptr};
    row.dotsLength = dots;
    row.currentDots = current;
    o.SetActive(true);
    engine.Tick(1 / 60.f);  // its first frame: the dots and the first update
    return row;
  }
  // The pictures of the dots under the row, left to right, as the player sees them.
  std::vector<std::string> Pictures(game::ViewPortForLevelUI& row) {
    std::vector<std::string> out;
    for (const auto& child : row.gameObject().children()) {
      if (child->destroyed()) continue;
      auto* img = child->GetComponent<eng::Image>();
      out.push_back(img ? img->sprite.name : "?");
    }
    return out;
  }
  using V = std::vector<std::string>;
  eng::Engine engine;
};

TEST_F(Dots, EachUpdateMovesTheCurrentDotOnAndKeepsTheCount) {
  game::ViewPortForLevelUI& row = Row(4);
  EXPECT_EQ(Pictures(row), (V{"Current", "Next", "Next", "Next"}));
  EXPECT_EQ(row.currentDots, 1);  // the update on start counts
  row.SetImageInViewPort();
  engine.Tick(1 / 60.f);
  EXPECT_EQ(Pictures(row), (V{"Done", "Current", "Next", "Next"}));
  EXPECT_EQ(row.currentDots, 2);
  EXPECT_EQ(row.viewImages.size(), 4u);
  row.SetImageInViewPort();
  row.SetImageInViewPort();
  engine.Tick(1 / 60.f);
  EXPECT_EQ(Pictures(row), (V{"Done", "Done", "Done", "Current"}));
  EXPECT_EQ(row.currentDots, 4);
}

TEST_F(Dots, AtTheEndEveryDotIsDoneAndLaterUpdatesChangeNothing) {
  game::ViewPortForLevelUI& row = Row(3, 3);  // the start update shows the end state
  EXPECT_EQ(Pictures(row), (V{"Done", "Done", "Done"}));
  EXPECT_EQ(row.currentDots, 4);
  row.SetImageInViewPort();  // past dotsLength + 1 updates
  engine.Tick(1 / 60.f);
  EXPECT_EQ(Pictures(row), (V{"Done", "Done", "Done"}));
  EXPECT_EQ(row.currentDots, 5);
}

TEST_F(Dots, AMissingTemplateLogsAndBuildsNoDots) {
  eng::SceneObject& o = engine.CreateObject("Row", nullptr, true);
  auto& row = o.AddComponent<game::ViewPortForLevelUI>();
  row.dotsLength = 3;
  engine.Tick(1 / 60.f);
  EXPECT_TRUE(row.viewImages.empty());
  EXPECT_EQ(game::ViewPortForLevelUI::instance.get(), &row);
}

}  // namespace
