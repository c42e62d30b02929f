// The school leaderboard of the completion screen: labelling around the saved rank, the count
// and scroll to the new rank, and the school names drawn without repetition.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/status/RandomValueSelector.h"
#include "tests/game/status/completion/CompletionHarness.h"

namespace {

using completion_test::Day;
using completion_test::kFrame;

constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

struct Board {
  explicit Board(Day& day) : snap(day.board()) {}
  std::string rank(size_t row) const { return snap.Buttons[row]->rankText->text; }
  std::string name(size_t row) const { return snap.Buttons[row]->nameText->text; }
  eng::Color colour(size_t row) const {
    return snap.Buttons[row]->gameObject().GetComponent<eng::Image>()->color;
  }
  std::string centre() const { return snap.Center->rankText->text; }
  float centreScale() const { return snap.Center->transform().localScale.x; }
  float scrollY() const { return snap.ScrollView->anchoredPosition.y; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < snap.Buttons.size(); ++i) out.push_back(name(i));
    return out;
  }
  int blackRows() const {
    int n = 0;
    for (size_t i = 0; i < snap.Buttons.size(); ++i) n += colour(i) == kBlack;
    return n;
  }
  game::ScrollRectSnap& snap;
};

TEST(LeaderboardLabels, OpenWithTheFirstRunLayout) {
  Day day;
  day.Open();
  Board board(day);
  EXPECT_EQ(board.rank(0), "#8975");
  EXPECT_EQ(board.rank(25), "#9000");
  EXPECT_EQ(board.centre(), "#9000");
  EXPECT_EQ(board.snap.StartButtonIndex, 25);
  EXPECT_EQ(board.colour(25), kBlack);
  EXPECT_EQ(board.blackRows(), 1);
  EXPECT_EQ(board.scrollY(), 5000);
}

// A won day moves the saved rank up by 200 (never below 1); a second later the leaderboard is
// relabelled around it and the centre row counts down to it.
TEST(LeaderboardRank, AWonDayRelabelsTheRowsAroundTheNewRank) {
  struct Case {
    int before;
    int after;
    const char* firstRow;
    int centreRow;
    float settledScroll;  // the list settles with the centre rank's row in the middle
  };
  // Ranks 2 to 25 have fewer than 25 schools above them: the rows start at #1 (no rank below
  // 1 is ever shown) and the list settles on the school's own row, between its neighbours.
  const Case cases[] = {
      {9000, 8800, "#8775", 25, 5000},
      {400, 200, "#175", 25, 5000},
      {200, 1, "#1", 0, 0},
      {150, 1, "#1", 0, 0},
      {210, 10, "#1", 9, 1800},
      {202, 2, "#1", 1, 200},
      {225, 25, "#1", 24, 4800},
      {226, 26, "#1", 25, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Day day({.rank = c.before});
    eng::SceneObject& screen = day.Find(completion_test::kScreen);
    day.director().Levelcompletetion();
    EXPECT_EQ(day.prefs().GetInt("SchoolRank"), c.after);
    EXPECT_NEAR(day.TimeUntil([&] { return screen.activeSelf(); }), 2, 2 * kFrame);
    Board board(day);
    day.TimeUntil([&] { return board.rank(0) == c.firstRow; }, 1.2);
    EXPECT_EQ(board.rank(0), c.firstRow);
    EXPECT_EQ(board.rank(size_t(c.centreRow)), "#" + std::to_string(c.after));
    EXPECT_EQ(board.snap.StartButtonIndex, c.centreRow);
    EXPECT_EQ(board.colour(size_t(c.centreRow)), kBlack);
    EXPECT_EQ(board.blackRows(), 1);
    day.RunFor(1.7);
    EXPECT_EQ(board.centre(), "#" + std::to_string(c.after));
    EXPECT_FLOAT_EQ(board.centreScale(), 1);
    EXPECT_FLOAT_EQ(board.scrollY(), c.settledScroll);
    // The row in the middle of the view reads the centre rank.
    EXPECT_EQ(board.rank(size_t(board.scrollY() / 200)), "#" + std::to_string(c.after));
  }
}

// One second after the screen opens it calls GoToBtn with the saved rank.
TEST(LeaderboardScroll, CountsScrollsToTheOldRowAndSettlesBack) {
  Day day({.rank = 8800});
  day.Open();
  Board board(day);
  ASSERT_EQ(board.rank(0), "#8975");
  EXPECT_NEAR(day.TimeUntil([&] { return board.rank(0) == "#8775"; }), 1, 2 * kFrame);
  // Relabelled at once; the tweens start from the relabelled layout.
  EXPECT_EQ(board.rank(25), "#8800");
  EXPECT_EQ(board.snap.currentScrollPos.y, 5000);

  const double relabelled = day.Now();
  auto since = [&] { return day.Now() - relabelled; };
  day.RunFor(0.3);
  EXPECT_FLOAT_EQ(board.centreScale(), 1.2f);
  // Fractions show while the rank counts from 9000 to 8800.
  int fractions = 0;
  while (since() < 0.6) {
    day.Tick();
    const float counted = std::stof(board.centre().substr(1));
    EXPECT_GT(counted, 8800);
    EXPECT_LT(counted, 9000);
    fractions += counted != std::floor(counted);
  }
  EXPECT_GT(fractions, 0);
  // No row read #8800 before the relabelling, so the list scrolls to the first row.
  EXPECT_LT(board.scrollY(), 5000);
  day.TimeUntil([&] { return board.scrollY() == 0; });
  EXPECT_NEAR(since(), 1, 2 * kFrame);
  EXPECT_EQ(board.centre(), "#8800");
  day.TimeUntil([&] { return board.scrollY() == 5000; });
  EXPECT_NEAR(since(), 1.1, 2 * kFrame);
  day.TimeUntil([&] { return board.centreScale() == 1; });
  EXPECT_NEAR(since(), 1.5, 2 * kFrame);

  // Now row 26 reads #8800: the scroll targets it, where the list already is.
  board.snap.GoToBtn(8800);
  for (int i = 0; i < 90; ++i) {
    day.Tick();
    ASSERT_EQ(board.scrollY(), 5000) << "frame " << i;
  }
  EXPECT_EQ(board.centre(), "#8800");
}

TEST(LeaderboardNames, EachSchoolShowsOnceInASeededOrder) {
  auto namesAfterOpening = [](uint64_t seed) {
    Day day({.seed = seed});
    day.Open();
    return Board(day).names();
  };
  const std::vector<std::string> first = namesAfterOpening(11);
  Day day({.seed = 11});
  day.Open();
  Board board(day);
  std::vector<std::string> sortedShown = first, sortedList = board.snap.schoolNames;
  std::sort(sortedShown.begin(), sortedShown.end());
  std::sort(sortedList.begin(), sortedList.end());
  EXPECT_EQ(sortedShown, sortedList) << "every name exactly once";
  EXPECT_EQ(board.names(), first) << "the same seed draws the same order";
  EXPECT_NE(namesAfterOpening(12), first);
  EXPECT_NE(first, board.snap.schoolNames) << "drawn, not listed in order";

  // Relabelling draws afresh.
  board.snap.callStart();
  const std::vector<std::string> again = board.names();
  EXPECT_EQ(std::set<std::string>(again.begin(), again.end()).size(), 26u);
  EXPECT_NE(again, first);
}

TEST(LeaderboardNames, RowsBeyondTheNamesStayEmpty) {
  Day day;
  day.Open();
  Board board(day);
  board.snap.schoolNames.resize(20);
  const int before = day.LogCount("No more values left.");
  board.snap.callStart();
  const std::vector<std::string> shown = board.names();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), ""), 6);
  EXPECT_EQ(day.LogCount("No more values left.") - before, 6);
}

TEST(LeaderboardNames, TheSelectorSharesItsList) {
  eng::Engine engine(eng::Services::Recording(3));
  std::vector<std::string> list{"A", "B"};
  game::RandomValueSelector selector(list);
  std::set<std::string> drawn{selector.GetRandomValue(), selector.GetRandomValue()};
  EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(selector.GetRandomValue(), "");
  list.push_back("C");  // the caller's list, not a copy
  EXPECT_EQ(selector.GetRandomValue(), "C");
  EXPECT_EQ(selector.selectedIndices.size(), 3u);
}

}  // namespace
