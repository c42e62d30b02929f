#pragma once
// Turns a decision's happiness changes into likes and dislikes and counts the school's totals
// up on two labels. It stores nothing: the video report books `like` and `dislike` (as
// magnitudes) into the saved totals.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class LikeDislikeManage : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> likeText;
  eng::Ref<eng::Text> disLikeText;
  int likeX = 0;     // likes per happiness point (scene data)
  int dislikeX = 0;  // dislikes per happiness point (scene data)
  // Earned by the current decision; may be negative, only the magnitude counts.
  int like = 0;
  int dislike = 0;

  // Computes `like` and `dislike` from the student and teacher happiness changes and shows
  // the saved totals.
  void SetLikeDisLikeValue(int studentHappiness, int teacherHappiness);
  // Counts both labels up from the saved totals by the new likes and dislikes in 1 s.
  void DisplayLikeDisLikeValue();
};

}  // namespace game
