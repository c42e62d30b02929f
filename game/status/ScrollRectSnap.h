#pragma once
// The school leaderboard of the day completion screen: rows of schools ranked around the
// player's school, and a centre row for the player's school whose rank counts down to the newly
// earned one while the list scrolls. The other schools' names are drawn at random, without
// repetition, from `schoolNames` each time the rows are labelled.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Graphic.h"
#include "game/status/LeaderBoardItemData.h"

namespace game {

class ScrollRectSnap : public eng::Behaviour {
 public:
  // Rows are laid out this far apart vertically: row i shows when the content sits at i × 200.
  static constexpr int kRowHeight = 200;
  // Labelled on start as if the school had its first-run rank.
  static constexpr int kFirstRunRank = 9000;
  // How many rows above the centre rank the labels start.
  static constexpr int kRowsAbove = 25;

  eng::Ref<eng::RectTransform> ScrollView;  // the scrolled content (its anchored Y scrolls)
  std::vector<eng::Ref<LeaderBoardItemData>> Buttons;  // the rows, top to bottom
  std::vector<std::string> schoolNames;                // names for the other schools
  eng::Ref<LeaderBoardItemData> Center;                // the player's school
  int StartButtonIndex = 0;                            // the row that carries the centre rank
  int _buttonDistance = 0;                             // horizontal distance of the first two rows
  int _minButtonIndex = 0;
  eng::Ref<eng::RectTransform> leaderboardContent;
  eng::Asset<eng::ObjectTemplate> leaderboardEntryTemplate;
  int lastSelectedIndex = -1;
  eng::Vec2 currentScrollPos;  // where the content was when the last scroll started

  void Start() override;

  // Relabels the rows around the saved "SchoolRank" and draws new names.
  void callStart();
  // Counts the centre row to rank `index`, scrolls to the row that showed it and settles back
  // on the row of the saved rank; the rows are relabelled around the saved rank at once.
  void GoToBtn(int index);
  // Kept for scene data that binds it; the rank is set by GoToBtn.
  void RankSetter() {}

 private:
  // Rows read "#" base, base + 1, ...; the row reading `centre` becomes StartButtonIndex.
  void Label(int base, int centre);
  void HighlightRow(int index);

  // The row image coloured black, and the colour it had before.
  eng::Ref<eng::Image> highlighted_;
  eng::Color highlightedColor_;
};

}  // namespace game
