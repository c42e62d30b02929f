#pragma once
// The recruiting screen on the director's `recruitingUI`: two candidate pictures appear, two
// choice buttons rise, and the pick plays one of the director's two follow-up timelines. While
// the intro has not been played through, the pick also fixes the principal: button 1 the girl,
// button 2 the boy. A variant shows a complaint board instead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class SceneController;

class Recruitinng_staff : public eng::Behaviour {
 public:
  eng::Ref<game::SceneController> SceneController;
  eng::Ref<eng::RectTransform> Choice1RT;
  eng::Ref<eng::RectTransform> Choice2RT;
  eng::Ref<eng::RectTransform> candiDate1;
  eng::Ref<eng::RectTransform> candiDate2;
  eng::Ref<eng::RectTransform> board;
  bool isComplaint = false;
  bool isPhysicalTrainer = false;

  void Start() override;

  void ShowComplaintUI();
  void ShowRecruitingChoices();
  void AnimateButton();
  // Bound to the two choice buttons with 1 and 2.
  void StaffSelction(int choiceNumber);
};

}  // namespace game
