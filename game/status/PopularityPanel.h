#pragma once
// How a decision changed the happiness of students and teachers: a signed percentage for
// each, the two happiness bars with the gained or lost strip marked, a count-up of the
// resulting happiness and like or dislike particles. One sits on the video report's popularity
// screen, another is the HUD's demand-rejection screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

class ProgressBar;
class LikeDislikeManage;

class PopularityPanel : public eng::Behaviour, public PopularityScreen {
 public:
  eng::Ref<eng::Text> inLevelStudentHappiness;  // signed student change
  eng::Ref<eng::Text> inLevelTecharHappiness;   // signed teacher change
  eng::Ref<ProgressBar> studentProgressbar;
  eng::Ref<ProgressBar> teacherProgressbar;
  eng::Ref<eng::ParticleEffect> likeParticle;     // a student gain
  eng::Ref<eng::ParticleEffect> dislikeParticle;  // a student loss
  eng::Ref<eng::ParticleEffect> dimondParticle;   // played when the screen is left
  eng::Ref<eng::Button> nextButton;
  eng::Ref<LikeDislikeManage> likeDislikeManage;
  int inLevelSH = 0;  // student happiness change last set
  int inLevelTH = 0;  // teacher happiness change last set

  // Takes a decision's happiness changes while the saved happiness still holds the value
  // before the decision: texts, colours, particle and bars.
  void SetHappinessData(int studentHapiness, int teacherHapiness);
  // The rejected-demand screen for `outcome`: likes and dislikes, happiness bars, then the
  // screen itself with its figures rising and its totals counting up.
  void ShowDemandRejection(const ProtocolValue& outcome) override;
  // Reveals the figures and counts the resulting happiness up from 0%.
  void MoveHappinessTextUpside();
  // Hides the figures and whitens the bars, ready for the next use.
  void ResetPosition();

  // Switches the effect's object on and plays it with its children; a missing one is skipped.
  static void PlayEffect(const eng::Ref<eng::ParticleEffect>& effect);
};

}  // namespace game
