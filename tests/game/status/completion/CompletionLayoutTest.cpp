// The completion screen of the game's own HUD as a player sees it: the rank counting in the
// centre row stays on one line inside its box, and the trophy never hides a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"
#include "tests/game/story/display/DisplayHarness.h"

namespace {

using display_test::Day;

constexpr const char* kScreen = "HUD/Canvas/CompletionScreen";
constexpr const char* kBoard = "HUD/Canvas/CompletionScreen/Leaderboard";
constexpr const char* kCentre = "HUD/Canvas/CompletionScreen/Leaderboard/Centre";
constexpr const char* kTrophy = "HUD/Canvas/CompletionScreen/Candle";

struct Ink {
  int count = 0, minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
};

// Where the ink of one label lands when it is drawn alone, as the canvas lays it out.
class LabelInk {
 public:
  explicit LabelInk(Day& day) : day_(day) {
    const eng::ScreenState& screen = day.engine.screen();
    renderer_ = eng::Renderer::CreateHeadless(screen.width, screen.height);
  }
  bool ready() const { return renderer_ != nullptr; }

  // The draw command of `label` this frame (matched by its text and box), drawn white on black.
  Ink Of(const eng::Text& label, eng::DrawCommand* drawn = nullptr) {
    eng::DrawList frame;
    eng::BuildCanvasDrawList(day_.engine, frame);
    const eng::UiRect box = eng::UiLayout::ScreenRect(*label.gameObject().rectTransform());
    const eng::DrawCommand* found = nullptr;
    for (const eng::DrawCommand& c : frame.commands)
      if (c.kind == eng::DrawCommand::Kind::Text && c.text == label.text &&
          std::abs(c.rect.x - box.x) < 1 && std::abs(c.rect.w - box.width) < 1)
        found = &c;
    if (!found) {
      ADD_FAILURE() << "no draw command for \"" << label.text << "\"";
      return {};
    }
    if (drawn) *drawn = *found;
    eng::DrawList alone;
    alone.width = frame.width;
    alone.height = frame.height;
    alone.clear = {0, 0, 0, 1};
    alone.commands.push_back(*found);
    alone.commands.back().color = {1, 1, 1, 1};
    alone.commands.back().clipped = false;
    renderer_->Draw(alone);
    eng::CapturedImage image;
    EXPECT_TRUE(renderer_->Capture(image));
    Ink ink;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.Pixel(x, y)[0] > 64) {
          ++ink.count;
          ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
          ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
  }

 private:
  Day& day_;
  std::unique_ptr<eng::Renderer> renderer_;
};

bool FontsInstalled() {
  return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// The count runs from the first-run rank 9000 down to the new rank and shows its fractions
// ("#8916.667"); every value it shows, and the school's name beside it, is one line inside its
// own box.
TEST(CompletionLayout, TheCountingRankStaysOnOneLineInsideItsBox) {
  if (!FontsInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  for (int saved : {9000, 201}) {  // counts to 8800, and to 1 through every size of number
    SCOPED_TRACE(saved);
    Day day;
    day.prefs().SetInt("SchoolRank", saved);
    LabelInk ink(day);
    ASSERT_TRUE(ink.ready());
    eng::Text& rank = day.Get<eng::Text>(std::string(kCentre) + "/Rank");
    eng::Text& name = day.Get<eng::Text>(std::string(kCentre) + "/Name");
    day.director().Levelcompletetion();
    day.RunFor(3.05);  // the screen is open and the count has begun

    std::string last;
    int shown = 0, fractions = 0;
    for (int frame = 0; frame < 70; ++frame, day.Tick()) {
      if (rank.text == last) continue;
      last = rank.text;
      eng::DrawCommand drawn;
      const Ink r = ink.Of(rank, &drawn);
      ASSERT_GT(r.count, 0) << last;
      ++shown;
      fractions += last.find('.') != std::string::npos;
      EXPECT_LT(r.maxY - r.minY, drawn.fontSize * 1.4f) << last << " wraps";
      EXPECT_GE(r.minX, drawn.rect.x - 1) << last;
      EXPECT_LE(r.maxX, drawn.rect.x + drawn.rect.w + 1) << last << " runs out of its box";
    }
    EXPECT_GT(fractions, 10);
    EXPECT_GT(shown, 30);
    EXPECT_EQ(rank.text, "#" + std::to_string(day.prefs().GetInt("SchoolRank")));

    eng::DrawCommand drawn;
    const Ink n = ink.Of(name, &drawn);
    EXPECT_LT(n.maxY - n.minY, drawn.fontSize * 1.4f);
    EXPECT_LE(n.maxX, drawn.rect.x + drawn.rect.w + 1);
  }
}

// The trophy lands at a random place along the top of the leaderboard; wherever it lands it
// stays clear of the list, so no row is hidden under it.
TEST(CompletionLayout, TheTrophyNeverCoversTheLeaderboard) {
  Day day;
  day.director().ShowGCPanel();
  day.RunFor(1.5);  // scaled in; the trophy has landed
  ASSERT_FLOAT_EQ(day.Find(kScreen).transform().localScale.x, 1);
  eng::RectTransform& trophy = *day.Find(kTrophy).rectTransform();
  const eng::UiRect board = eng::UiLayout::ScreenRect(*day.Find(kBoard).rectTransform());
  for (float x : {-400.0f, 0.0f, 399.0f}) {  // the ends of its random range
    trophy.anchoredPosition.x = x;
    const eng::UiRect at = eng::UiLayout::ScreenRect(trophy);
    EXPECT_FALSE(at.Overlaps(board)) << "at x " << x;
    EXPECT_GT(at.y, board.y + board.height - 1) << "above the list";
  }
}

}  // namespace
