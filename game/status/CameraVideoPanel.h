#pragma once
// The day's video report. The video screen plays the captured picture of the scene in a
// frame, then rolls in an itemised money report whose amounts count up in green or red; its
// continue button books the total into the funds and hands back to the director. The
// popularity screen (a PopularityPanel on `popularityScreen`) shows the happiness changes; its
// continue button books likes, dislikes and diamonds, advances the day and loads the next scene.
//
// Each amount label sits in a frame (its parent object), which scales in and out; the row that
// holds label and frame is the object two levels above the amount label.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"
#include "game/hub/ScriptRecords.h"

namespace game {

class LikeDislikeManage;
class PopularityPanel;

class CameraVideoPanel : public eng::Behaviour, public ReportScreen {
 public:
  // The opening sequence of the video screen, seconds.
  static constexpr float kOpeningTime = 6.5f;

  eng::Ref<eng::RectTransform> videoScreen;
  eng::Ref<eng::RectTransform> popularityScreen;  // carries a PopularityPanel
  eng::Ref<eng::RectTransform> VideoRendarerScreen;
  eng::Ref<eng::RectTransform> impactUI;  // the money report block that slides up
  eng::Ref<eng::RectTransform> ContinueBtnOnVideoScreen;
  eng::Ref<eng::RectTransform> ContinueBtnOnPopularityScreen;
  eng::Ref<eng::Text> levelTitileTaxt;
  eng::Ref<eng::Text> approveText, approveAmount;
  eng::Ref<eng::Text> cost_PlusText, CPAmountText;
  eng::Ref<eng::Text> tutionFeeText, TFAmountText;
  eng::Ref<eng::Text> teachreCostText, TCAmountText;
  eng::Ref<eng::Text> totalText, totalAmountText;
  eng::Ref<LikeDislikeManage> likeDislikeManage;

  // Opens the video screen and plays its 6.5 s sequence for the display's current outcome.
  void AnimateVideoScreen() override;
  // Fills the headline, the labels and the amounts of `outcome`, hides its zero rows and hands
  // its happiness changes to the like counter and the popularity screen.
  void SetLevelProtocolValue(const ProtocolValue& outcome) override;
  // Hides the rows whose amount reads zero; the total row always stays.
  void DisbleEmptyInfo();
  // The integer written after the first "$" of the label (0, with a log line, when there is
  // none or it does not fit an int).
  int splitNumberFromText(const eng::Text* text) const;
  // "-$40" in red for a loss, "+$120" (and "+$0") in green otherwise.
  static void ChangeTextColorInVideoScreen(eng::Text* infoText, int Amount);
  // The tuition and teacher lines of the report, with the head-count change in colour.
  static std::string TuitionFeeText(int studentCount);
  static std::string TeacherCostText(int teacherCount);
  // The exact final amounts and total.
  void NagativePositiveAmount();
  void continueBtnOnVideoScreen();
  void continueBtnOnPopularityScreen();
  // Every animated element back to its hidden start state.
  void ResetPosition();
  // For days that end through the popularity screen (bound in scene data): slides the video
  // screen out and the popularity screen in, then reveals its figures and counts the likes up.
  void ShowPopularityScreen();

  float screenChangeDelayTime() const { return screenChangeDelayTime_; }
  // The outcome the report reads: the display's current one (the one shown last without a
  // display).
  const ProtocolValue& CurrentOutcome() const;

 private:
  void WriteAmounts(double progress);
  void BookFunds(int total);
  void BookDiamonds();
  PopularityPanel* ScreenPanel() const;
  void LoadCaptureIfMissing();

  ProtocolValue shown_;
  eng::TweenHandle opening_;
  eng::TweenHandle closing_;
  // A continue is taken once per report, so a second press cannot book twice.
  bool videoContinued_ = false;
  bool popularityContinued_ = false;
  float screenChangeDelayTime_ = 0;  // kept for scene data; not read
};

}  // namespace game
