#pragma once
// The four panels a day asks its decisions in, reached through the display's fields
// `choiceSelection`, `choiceSelectionWith3`, `demandSelection` and `ExplainChoiceselction`:
//
//   ChoiceSelection         two answers with pictures (and a two-demand form)
//   ChoiceSelectionWith3    three answers; shows the money and head counts of the first two
//   DemandSelection         three demands with sign pictures
//   ExplainChoiceSelection  approve or reject a request, with the effects of both
//
// Each panel slides its buttons up from below the screen, takes exactly one press (the selected
// flag is cleared when it opens and set by the first accepted press), reports the one-based
// button index to the director and slides the buttons away again. Positions are anchored
// positions in canvas units; every slide is a 0.5 s anchored-height tween, easeOutBack in and
// the default easing out. Opening a panel stops whatever its buttons were still doing, so a
// slide-out still under way can never switch a reopened panel off.
//
// The three-choice and the explained panels also hold the approval gate (`WarningDisplay`),
// which refuses to approve an answer the school cannot afford or staff. A button reaches it
// with `WarningDisplayOnApprove`, passing the approve button itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/hub/ScriptRecords.h"

namespace game {

// How long after an accepted press a panel starts sliding away (seconds, scaled time).
inline constexpr float kPanelHideDelay = 0.1f;
// Where every button waits below the screen.
inline constexpr float kButtonWaitingY = -1500;

class ChoiceSelection : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> Choice1RT, Choice2RT;
  eng::Ref<eng::Text> tChoice1, tChoice2;  // rich text
  eng::Ref<eng::Image> choice1Emoji, choice2Emoji;
  bool IsChoiceSelected = false;

  // Two answers with pictures: button 1 rises to -600 at once, button 2 to -850 after 0.5 s.
  void ShowChoices(const std::string& choice1, const std::string& choice2,
                   const eng::Asset<eng::SpriteAsset>& EChoice1,
                   const eng::Asset<eng::SpriteAsset>& EChoice2);
  // Two demands side by side, without pictures; both rise to -800.
  void ShowDemandChoices(const std::string& choice1, const std::string& choice2);
  // A button's press: the first one selects answer `index` and hides the panel.
  void BtnChoice(int index);
  // Slides both buttons down; the panel switches off when button 2 arrives.
  void HideScreen();

 private:
  void Open(const char* form, const std::string& choice1, const std::string& choice2,
            eng::Vec2 start1, eng::Vec2 start2, float end1, float end2);
};

class ChoiceSelectionWith3 : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> Choice1RT, Choice2RT, Choice3RT;
  eng::Ref<eng::Text> tChoice1, tChoice2, tChoice3;
  // Effects of answer 1 (approve) and answer 2 (reject) of the scene's first choice moment.
  eng::Ref<eng::Text> approveMoney, approveStudentCount, approveTeacherCount;
  eng::Ref<eng::Text> rejectMoney, rejectStudentCount, rejectTeacherCount;
  bool IsChoiceSelected = false;

  // Button 3 rises at once, buttons 1 and 2 after 0.6 s; button 1 becomes pressable again.
  void ShowChoices(const std::string& choice1, const std::string& choice2,
                   const std::string& choice3);
  // Every press is kept in the display's eventIndex; the first one selects and hides.
  void BtnChoice(int index);
  // Slides the three buttons down; the panel switches off when button 3 arrives.
  void HideScreen();
  // The approval gate: selects `index` like a press when the school can take `protocolValue`,
  // otherwise makes `approveChoiceBtn` unpressable and shows the warning popup.
  void WarningDisplay(int index, const ProtocolValue& protocolValue, eng::Button* approveChoiceBtn);
  // The gate for answer 1, with the outcome the panel shows for it (for button bindings).
  void WarningDisplayOnApprove(eng::Button* approveChoiceBtn);
};

class DemandSelection : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> Demand1RT, Demand2RT, Demand3RT;
  eng::Ref<eng::Text> tDemand1, tDemand2, tDemand3;
  eng::Ref<eng::Image> demandSignImage1, demandSignImage2, demandSignImage3;
  bool IsDemandSelected = false;

  // Buttons 1, 2 and 3 rise one after another, 0.3 s apart.
  void ShowChoices(const std::string& demand1, const std::string& demand2,
                   const std::string& demand3, const eng::Asset<eng::SpriteAsset>& e1,
                   const eng::Asset<eng::SpriteAsset>& e2, const eng::Asset<eng::SpriteAsset>& e3);
  void BtnChoice(int index);
  // Slides the three buttons down; the panel switches off when button 3 arrives.
  void HideScreen();
};

class ExplainChoiceSelection : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> Choice1RT, Choice2RT;  // approve, reject
  eng::Ref<eng::Image> choice1Emoji, choice2Emoji;
  eng::Ref<eng::Text> tChoice1, tChoice2;  // rich text
  // Effects of approving and rejecting the scene's first explained request.
  eng::Ref<eng::Text> approveMoney, approveStudentCount, approveTeacherCount;
  eng::Ref<eng::Text> rejectMoney, rejectStudentCount, rejectTeacherCount;
  bool IsChoiceSelected = false;

  // Both buttons rise at once; button 1 becomes pressable again.
  void ShowExplainChoices(const std::string& choice1, const std::string& choice2,
                          const eng::Asset<eng::SpriteAsset>& EChoice1,
                          const eng::Asset<eng::SpriteAsset>& EChoice2);
  // 1 approves, 2 rejects; the first press selects and hides.
  void BtnExplainChoice(int index);
  // Slides both buttons down; the panel switches off when button 2 arrives.
  void HideScreen();
  // The approval gate, as on the three-choice panel; also logs the record's total cost.
  void WarningDisplay(int index, const ProtocolValue& protocolValue, eng::Button* approveChoiceBtn);
  void WarningDisplayOnApprove(eng::Button* approveChoiceBtn);
};

}  // namespace game
