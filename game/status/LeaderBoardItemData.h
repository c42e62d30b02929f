#pragma once
// One row of the school leaderboard: the rank ("#" and the number) and the school name.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class LeaderBoardItemData : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> rankText;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Image> iconImage;  // the school's badge; the game does not change it
};

}  // namespace game
