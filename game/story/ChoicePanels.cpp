/*
 * Shows the player's answer panels and passes the pressed answer to the scene's director. Showing
 * a panel cancels a pending hide, clears its selected flag, fills the labels, parks the buttons at
 * their waiting height and slides them in. The first press sets the flag, reports the index to the
 * live SceneController and schedules HideScreen, which slides the buttons out and switches the
 * object off. ChoiceSelectionWith3 and ExplainChoiceSelection also preview the effects of two
 * answers and can send an approval through a shared gate, which either refuses it with a warning
 * or lets the press through.
 */
#include "game/story/ChoicePanels.h"

#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/Roles.h"
#include "game/hub/UIManager.h"
#include "game/story/ChoiceOutcomes.h"
#include "game/story/SceneController.h"

namespace game {

namespace {

constexpr float kSlideTime = 0.5f;
// Resting height of buttons that stand side by side. ChoiceSelection::ShowChoices stacks its two
// buttons and uses its own heights instead.
constexpr float kSlideInY = -800;

// Writes a button label and returns what the player reads on it (rich text tags removed).
std::string SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  eng::Text* t = label.get();
  // Without a label the raw text is returned, tags included, so the panel's note still names the
  // answer.
  if (!t) return text;
  t->text = text;
  return t->VisibleText();
}

// An unbound image is skipped, so a panel without that picture still opens.
void SetPicture(const eng::Ref<eng::Image>& image, const eng::Asset<eng::SpriteAsset>& sprite) {
  if (eng::Image* i = image.get()) i->sprite = sprite;
}

// Labels "Yes" and "No" on ChoiceSelection give "panel ChoiceSelection: Yes | No". The separator
// starts as a plain space and becomes a bar after the first label.
void NotePanel(const char* name, std::initializer_list<std::string> labels) {
  std::string line = std::string("panel ") + name + ":";
  const char* separator = " ";
  for (const std::string& label : labels) {
    line += separator + label;
    separator = " | ";
  }
  eng::NoteForPlayer(std::move(line));
}

// Stops whatever the button was doing and puts it at its waiting place.
void Place(const eng::Ref<eng::RectTransform>& button, eng::Vec2 start, bool rescale) {
  eng::RectTransform* rect = button.get();
  if (!rect) return;
  // The tween has to go before the position is set: a slide still running would move the button
  // away from `start` again, and an unfinished slide-out could switch off the panel that is just
  // being reopened.
  eng::Tween::KillTarget(*rect);
  rect->anchoredPosition = start;
  if (rescale) rect->localScale = {1, 1, 1};
}

// Call this after Place, which kills the tweens on the button and would drop the slide. The delay
// counts from this call, so a delay of kSlideTime starts one button as an undelayed one lands.
// OutBack carries the button a little past `y` before it settles.
void SlideIn(const eng::Ref<eng::RectTransform>& button, float y, float delay) {
  if (eng::RectTransform* rect = button.get())
    eng::UiTween::AnchorPosY(*rect, y, kSlideTime).SetEase(eng::Ease::OutBack).SetDelay(delay);
}

// Slides the buttons back below the screen (a slide-in still waiting is dropped) and switches
// the panel off when `last` arrives. Without that button the last one present decides, and
// without any button the panel closes at once.
void SlideOut(eng::Behaviour& panel, std::initializer_list<eng::Ref<eng::RectTransform>> buttons,
              const eng::Ref<eng::RectTransform>& last) {
  eng::RectTransform* closer = last.get();
  if (!closer)
    for (const auto& button : buttons)
      if (button.get()) closer = button.get();
  if (!closer) {
    panel.gameObject().SetActive(false);
    return;
  }
  // The completion runs about half a second later, when the panel may already be destroyed. It
  // therefore holds a Ref and looks the object up again instead of keeping the reference to
  // `panel`.
  const eng::Ref<eng::SceneObject> object(&panel.gameObject());
  for (const auto& button : buttons) {
    eng::RectTransform* rect = button.get();
    if (!rect) continue;
    eng::Tween::KillTarget(*rect);
    // The slides start together and last equally long, so the others have arrived too when the
    // closer's completion switches the panel off.
    eng::TweenHandle slide = eng::UiTween::AnchorPosY(*rect, kButtonWaitingY, kSlideTime);
    if (rect == closer)
      slide.OnComplete([object] {
        if (eng::SceneObject* o = object.get()) o->SetActive(false);
      });
  }
}

// Undoes ShowWarning, which turns the approve button off. The panels with a gate call this on
// Choice1RT at each show, otherwise a refusal in one moment would leave the button dead in the
// next.
void MakePressable(const eng::Ref<eng::RectTransform>& button) {
  eng::RectTransform* rect = button.get();
  if (eng::Button* b = rect ? rect->gameObject().GetComponent<eng::Button>() : nullptr)
    b->interactable = true;
}

// A null result skips only the report to the director. The button handlers still set their flag
// and schedule the hide, so the panel closes even without a director.
SceneController* DirectorFor(eng::Behaviour& panel) {
  SceneController* director = SceneController::Live();
  if (!director)
    panel.engine().log().Error(panel.gameObject().path() +
                               ": no director on the display; the press changes nothing");
  return director;
}

// Answers 1 and 2 of the first record of a script array, or nullptr (with a log line) when the
// scene has none: the panels show the first moment's effects whatever moment is asked.
const std::vector<Choice>* FirstAnswers(eng::Behaviour& panel, const std::vector<Choice>* choices,
                                        const char* array) {
  // ShowEffects reads elements 0 and 1 without a check of its own, so a shorter list has to stop
  // here. Answers beyond the second are ignored.
  if (choices && choices->size() >= 2) return choices;
  panel.engine().log().Warn(panel.gameObject().path() + ": " + array +
                            "[0] has no two answers whose effects the panel could show");
  return nullptr;
}

// A missing director and an empty array both arrive in FirstAnswers as a null list and give the
// same warning.
const std::vector<Choice>* FirstChoiceMoment(eng::Behaviour& panel) {
  SceneController* d = SceneController::Live();
  return FirstAnswers(panel, d && !d->choicesDatas.empty() ? &d->choicesDatas[0].choices : nullptr,
                      "choicesDatas");
}

const std::vector<Choice>* FirstExplainedRequest(eng::Behaviour& panel) {
  SceneController* d = SceneController::Live();
  return FirstAnswers(
      panel, d && !d->explainChoicesDatas.empty() ? &d->explainChoicesDatas[0].choices : nullptr,
      "explainChoicesDatas");
}

// The answers of the moment on screen (the director's counter), for the approval gate: the
// request the player is approving, not the first one.
const std::vector<Choice>* AnswersOnScreen(eng::Behaviour& panel, bool explained) {
  SceneController* d = SceneController::Live();
  if (!d) return nullptr;
  const int i = explained ? d->ETCounter : d->CTCounter;
  const size_t count = explained ? d->explainChoicesDatas.size() : d->choicesDatas.size();
  // With three records the counter may be 0 to 2; 3 or a negative value yields nullptr without a
  // log line, and the caller then treats the approval as a plain press.
  if (i < 0 || size_t(i) >= count) return nullptr;
  const std::vector<Choice>& choices =
      explained ? d->explainChoicesDatas[size_t(i)].choices : d->choicesDatas[size_t(i)].choices;
  // One answer is enough here because the gate checks only element 0, while the effects preview
  // needs two.
  if (!choices.empty()) return &choices;
  panel.engine().log().Warn(panel.gameObject().path() + ": " +
                            (explained ? "explainChoicesDatas[" : "choicesDatas[") +
                            std::to_string(i) + "] has no answers to check the approval against");
  return nullptr;
}

// A template because the two panels are separate types that merely share the names of the six
// effect labels. With no display hub or no answers it returns early and the labels keep their
// previous text.
template <class Panel>
void ShowEffects(Panel& panel, const std::vector<Choice>* answers) {
  UIManager* ui = UIManager::Instance.get();
  if (!ui || !answers) return;
  // Element 0 is the approving answer and element 1 the rejecting one, so the order of the answers
  // in the scene data decides which side shows which numbers.
  ui->DisplayProtocolData((*answers)[0].protocolValue, panel.approveMoney.get(),
                          panel.approveStudentCount.get(), panel.approveTeacherCount.get());
  ui->DisplayProtocolData((*answers)[1].protocolValue, panel.rejectMoney.get(),
                          panel.rejectStudentCount.get(), panel.rejectTeacherCount.get());
}

// The gate's refusal: the approve button stops taking presses and the popup says why.
void ShowWarning(eng::Behaviour& panel, UIManager& ui, const char* warning,
                 eng::Button* approveChoiceBtn) {
  // The selected flag is left alone: the panel stays open and another answer can still be pressed.
  // The approve button comes back when the panel is shown again.
  if (approveChoiceBtn) approveChoiceBtn->interactable = false;
  if (WarningPopup* popup = As<WarningPopup>(ui.NotEnoughProtocolValue)) {
    popup->ShowWarning(warning);
  } else {
    panel.engine().log().Error(panel.gameObject().path() +
                               ": no warning popup on the display to show \"" + warning + "\"");
  }
  // Noted even when no popup is bound, so the refusal reaches the player's notes in both cases.
  eng::NoteForPlayer(std::string("warning: ") + warning);
}

// The approval gate shared by the two panels that have one; `press` is the panel's own press.
template <class Panel, class Press>
void Gate(Panel& panel, bool selected, int index, const ProtocolValue& record,
          eng::Button* approveChoiceBtn, Press press) {
  // The minimum staff and pupil counts live on the display hub, so without it there is nothing to
  // check against and the press goes through. The selected test comes first to keep an answered
  // panel from raising a warning; the panel's own press then ignores the repeat.
  UIManager* ui = UIManager::Instance.get();
  if (selected || !ui) return press(index);  // an answered panel only takes the press as such
  if (const char* warning = outcomes::ApprovalWarning(panel.engine(), *ui, record))
    return ShowWarning(panel, *ui, warning, approveChoiceBtn);
  press(index);
}

}  // namespace

// ---- ChoiceSelection ------------------------------------------------------------------------

void ChoiceSelection::ShowChoices(const std::string& choice1, const std::string& choice2,
                                  const eng::Asset<eng::SpriteAsset>& EChoice1,
                                  const eng::Asset<eng::SpriteAsset>& EChoice2) {
  // A hide scheduled by the previous answer may still be waiting. Left in place, it would slide
  // the new question away shortly after it appeared.
  CancelInvoke("HideScreen");
  IsChoiceSelected = false;
  const std::string label1 = SetLabel(tChoice1, choice1);
  const std::string label2 = SetLabel(tChoice2, choice2);
  SetPicture(choice1Emoji, EChoice1);
  SetPicture(choice2Emoji, EChoice2);
  Place(Choice1RT, {0, kButtonWaitingY}, true);
  Place(Choice2RT, {0, kButtonWaitingY}, true);
  gameObject().SetActive(true);
  // The buttons stack in one column. The first lands at 0.5 s, which is when the second starts, so
  // both are in place after 1 s.
  SlideIn(Choice1RT, -600, 0);
  SlideIn(Choice2RT, -850, kSlideTime);
  NotePanel("ChoiceSelection", {label1, label2});
}

// Uses the same two buttons as ShowChoices, but side by side at x -250 and 250. The emoji pictures
// are not touched here and keep what the last ShowChoices gave them.
void ChoiceSelection::ShowDemandChoices(const std::string& choice1, const std::string& choice2) {
  CancelInvoke("HideScreen");
  IsChoiceSelected = false;
  const std::string label1 = SetLabel(tChoice1, choice1);
  const std::string label2 = SetLabel(tChoice2, choice2);
  gameObject().SetActive(true);
  Place(Choice1RT, {-250, kButtonWaitingY}, true);
  Place(Choice2RT, {250, kButtonWaitingY}, true);
  SlideIn(Choice1RT, kSlideInY, 0);
  SlideIn(Choice2RT, kSlideInY, kSlideTime);
  NotePanel("ChoiceSelection", {label1, label2});
}

void ChoiceSelection::BtnChoice(int index) {
  if (IsChoiceSelected) return;
  // Set before the director is called, so a further press while the panel waits to hide cannot
  // report a second answer. The flag stays set until the next show.
  IsChoiceSelected = true;
  if (SceneController* director = DirectorFor(*this)) director->SelectChoice(index);
  Invoke("HideScreen", kPanelHideDelay);
}

// Scheduled and cancelled by the string "HideScreen", so renaming the method means changing those
// strings and its registration as well.
void ChoiceSelection::HideScreen() {
  SlideOut(*this, {Choice1RT, Choice2RT}, Choice2RT);
}

// ---- ChoiceSelectionWith3 -------------------------------------------------------------------

void ChoiceSelectionWith3::ShowChoices(const std::string& choice1, const std::string& choice2,
                                       const std::string& choice3) {
  CancelInvoke("HideScreen");
  IsChoiceSelected = false;
  const std::string label1 = SetLabel(tChoice1, choice1);
  const std::string label2 = SetLabel(tChoice2, choice2);
  const std::string label3 = SetLabel(tChoice3, choice3);
  // The approve button may still be off from a refusal in an earlier moment.
  MakePressable(Choice1RT);
  Place(Choice1RT, {370, kButtonWaitingY}, false);
  Place(Choice2RT, {-370, kButtonWaitingY}, false);
  Place(Choice3RT, {0, kButtonWaitingY}, false);
  ShowEffects(*this, FirstChoiceMoment(*this));
  gameObject().SetActive(true);
  // The middle button lands at 0.5 s; the two outer ones start together at 0.6 s and land at 1.1
  // s.
  SlideIn(Choice3RT, kSlideInY, 0);
  SlideIn(Choice1RT, kSlideInY, 0.6f);
  SlideIn(Choice2RT, kSlideInY, 0.6f);
  NotePanel("ChoiceSelectionWith3", {label1, label2, label3});
}

void ChoiceSelectionWith3::BtnChoice(int index) {
  // Written ahead of the selected check, so `eventIndex` holds the index of the latest press, even
  // one that the answered panel then ignores.
  if (UIManager* ui = UIManager::Instance.get()) ui->eventIndex = index;
  if (IsChoiceSelected) return;
  IsChoiceSelected = true;
  // Scheduled before the director is told: should SelectChoice show this panel again at once,
  // ShowChoices can cancel this hide. In the reverse order the hide would be scheduled after that
  // cancel and close the new question.
  Invoke("HideScreen", kPanelHideDelay);
  if (SceneController* director = DirectorFor(*this)) director->SelectChoice(index);
}

void ChoiceSelectionWith3::HideScreen() {
  SlideOut(*this, {Choice1RT, Choice2RT, Choice3RT}, Choice3RT);
}

// Passes the panel's own BtnChoice as the press, so an approval that clears the gate follows the
// same path as an ungated one. Gate calls the lambda before it returns, which is why capturing
// `this` is enough.
void ChoiceSelectionWith3::WarningDisplay(int index, const ProtocolValue& protocolValue,
                                          eng::Button* approveChoiceBtn) {
  Gate(*this, IsChoiceSelected, index, protocolValue, approveChoiceBtn,
       [this](int i) { BtnChoice(i); });
}

void ChoiceSelectionWith3::WarningDisplayOnApprove(eng::Button* approveChoiceBtn) {
  const std::vector<Choice>* answers = AnswersOnScreen(*this, false);
  if (!answers) return BtnChoice(1);  // nothing to check against: a plain press
  // Press indices count from 1 and the answers from 0, so approving is press 1 and its outcome is
  // element 0.
  const ProtocolValue record = (*answers)[0].protocolValue;
  WarningDisplay(1, record, approveChoiceBtn);
}

// ---- DemandSelection ------------------------------------------------------------------------

void DemandSelection::ShowChoices(const std::string& demand1, const std::string& demand2,
                                  const std::string& demand3,
                                  const eng::Asset<eng::SpriteAsset>& e1,
                                  const eng::Asset<eng::SpriteAsset>& e2,
                                  const eng::Asset<eng::SpriteAsset>& e3) {
  CancelInvoke("HideScreen");
  gameObject().SetActive(true);
  IsDemandSelected = false;
  const std::string label1 = SetLabel(tDemand1, demand1);
  const std::string label2 = SetLabel(tDemand2, demand2);
  const std::string label3 = SetLabel(tDemand3, demand3);
  SetPicture(demandSignImage1, e1);
  SetPicture(demandSignImage2, e2);
  SetPicture(demandSignImage3, e3);
  Place(Demand1RT, {-370, kButtonWaitingY}, false);
  Place(Demand2RT, {0, kButtonWaitingY}, false);
  Place(Demand3RT, {370, kButtonWaitingY}, false);
  // The slides overlap: each takes 0.5 s and the next starts 0.3 s after the one before, so the
  // last button lands at 1.1 s.
  SlideIn(Demand1RT, kSlideInY, 0);
  SlideIn(Demand2RT, kSlideInY, 0.3f);
  SlideIn(Demand3RT, kSlideInY, 0.6f);
  NotePanel("DemandSelection", {label1, label2, label3});
}

void DemandSelection::BtnChoice(int index) {
  if (IsDemandSelected) return;
  // This panel has no gate; the first press counts, and later ones are dropped until ShowChoices
  // clears the flag.
  IsDemandSelected = true;
  if (SceneController* director = DirectorFor(*this)) director->SelectDemandChoice(index);
  Invoke("HideScreen", kPanelHideDelay);
}

void DemandSelection::HideScreen() {
  SlideOut(*this, {Demand1RT, Demand2RT, Demand3RT}, Demand3RT);
}

// ---- ExplainChoiceSelection -----------------------------------------------------------------

void ExplainChoiceSelection::ShowExplainChoices(const std::string& choice1,
                                                const std::string& choice2,
                                                const eng::Asset<eng::SpriteAsset>& EChoice1,
                                                const eng::Asset<eng::SpriteAsset>& EChoice2) {
  CancelInvoke("HideScreen");
  IsChoiceSelected = false;
  const std::string label1 = SetLabel(tChoice1, choice1);
  const std::string label2 = SetLabel(tChoice2, choice2);
  SetPicture(choice1Emoji, EChoice1);
  SetPicture(choice2Emoji, EChoice2);
  // Previews the first explained request, whereas WarningDisplayOnApprove checks the one the
  // director's counter points at.
  ShowEffects(*this, FirstExplainedRequest(*this));
  gameObject().SetActive(true);
  MakePressable(Choice1RT);
  // The first answer stands on the right here, the mirror image of
  // ChoiceSelection::ShowDemandChoices. Both buttons slide without delay and land together.
  Place(Choice1RT, {250, kButtonWaitingY}, true);
  Place(Choice2RT, {-250, kButtonWaitingY}, true);
  SlideIn(Choice1RT, kSlideInY, 0);
  SlideIn(Choice2RT, kSlideInY, 0);
  NotePanel("ExplainChoiceSelection", {label1, label2});
}

void ExplainChoiceSelection::BtnExplainChoice(int index) {
  if (IsChoiceSelected) return;
  IsChoiceSelected = true;
  // Comes before the director's call for the same reason as in ChoiceSelectionWith3::BtnChoice: a
  // show made during that call can still cancel it.
  Invoke("HideScreen", kPanelHideDelay);
  if (SceneController* director = DirectorFor(*this)) director->SelectExplainChoice(index);
}

void ExplainChoiceSelection::HideScreen() {
  SlideOut(*this, {Choice1RT, Choice2RT}, Choice2RT);
}

void ExplainChoiceSelection::WarningDisplay(int index, const ProtocolValue& protocolValue,
                                            eng::Button* approveChoiceBtn) {
  // The total is only logged. The gate adds up the record's amounts itself, and the line is
  // written even when the panel is already answered.
  engine().log().Info("Total Cost : " + std::to_string(protocolValue.TotalMoney()));
  Gate(*this, IsChoiceSelected, index, protocolValue, approveChoiceBtn,
       [this](int i) { BtnExplainChoice(i); });
}

void ExplainChoiceSelection::WarningDisplayOnApprove(eng::Button* approveChoiceBtn) {
  // `true` selects the explained requests and their ETCounter; the three-button panel passes
  // `false` and is checked by CTCounter.
  const std::vector<Choice>* answers = AnswersOnScreen(*this, true);
  if (!answers) return BtnExplainChoice(1);  // nothing to check against: a plain press
  const ProtocolValue record = (*answers)[0].protocolValue;
  WarningDisplay(1, record, approveChoiceBtn);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::ChoiceSelection, "ChoiceSelection") {
  using C = game::ChoiceSelection;
  t.base<eng::Behaviour>();
  t.field("Choice1RT", &C::Choice1RT);
  t.field("Choice2RT", &C::Choice2RT);
  t.field("tChoice1", &C::tChoice1);
  t.field("tChoice2", &C::tChoice2);
  t.field("choice1Emoji", &C::choice1Emoji);
  t.field("choice2Emoji", &C::choice2Emoji);
  t.field("IsChoiceSelected", &C::IsChoiceSelected);
  // The registered strings are the names under which scene data reaches these members, so a
  // renamed member should keep its string unless that data changes too.
  t.op("BtnChoice", &C::BtnChoice);
  t.op("HideScreen", &C::HideScreen);
}

ENG_REGISTER_COMPONENT(game::ChoiceSelectionWith3, "ChoiceSelectionWith3") {
  using C = game::ChoiceSelectionWith3;
  t.base<eng::Behaviour>();
  t.field("Choice1RT", &C::Choice1RT);
  t.field("Choice2RT", &C::Choice2RT);
  t.field("Choice3RT", &C::Choice3RT);
  t.field("tChoice1", &C::tChoice1);
  t.field("tChoice2", &C::tChoice2);
  t.field("tChoice3", &C::tChoice3);
  t.field("approveMoney", &C::approveMoney);
  t.field("approveStudentCount", &C::approveStudentCount);
  t.field("approveTeacherCount", &C::approveTeacherCount);
  t.field("rejectMoney", &C::rejectMoney);
  t.field("rejectStudentCount", &C::rejectStudentCount);
  t.field("rejectTeacherCount", &C::rejectTeacherCount);
  t.field("IsChoiceSelected", &C::IsChoiceSelected);
  t.op("BtnChoice", &C::BtnChoice);
  t.op("HideScreen", &C::HideScreen);
  // Of the two warning methods only this one is registered. It finds the outcome record itself,
  // while WarningDisplay needs its caller to hand one over.
  t.op("WarningDisplayOnApprove", &C::WarningDisplayOnApprove);
}

ENG_REGISTER_COMPONENT(game::DemandSelection, "DemandSelection") {
  using C = game::DemandSelection;
  t.base<eng::Behaviour>();
  t.field("Demand1RT", &C::Demand1RT);
  t.field("Demand2RT", &C::Demand2RT);
  t.field("Demand3RT", &C::Demand3RT);
  t.field("tDemand1", &C::tDemand1);
  t.field("tDemand2", &C::tDemand2);
  t.field("tDemand3", &C::tDemand3);
  t.field("demandSignImage1", &C::demandSignImage1);
  t.field("demandSignImage2", &C::demandSignImage2);
  t.field("demandSignImage3", &C::demandSignImage3);
  t.field("IsDemandSelected", &C::IsDemandSelected);
  t.op("BtnChoice", &C::BtnChoice);
  t.op("HideScreen", &C::HideScreen);
}

ENG_REGISTER_COMPONENT(game::ExplainChoiceSelection, "ExplainChoiceSelection") {
  using C = game::ExplainChoiceSelection;
  t.base<eng::Behaviour>();
  t.field("Choice1RT", &C::Choice1RT);
  t.field("Choice2RT", &C::Choice2RT);
  t.field("choice1Emoji", &C::choice1Emoji);
  t.field("choice2Emoji", &C::choice2Emoji);
  t.field("tChoice1", &C::tChoice1);
  t.field("tChoice2", &C::tChoice2);
  t.field("approveMoney", &C::approveMoney);
  t.field("approveStudentCount", &C::approveStudentCount);
  t.field("approveTeacherCount", &C::approveTeacherCount);
  t.field("rejectMoney", &C::rejectMoney);
  t.field("rejectStudentCount", &C::rejectStudentCount);
  t.field("rejectTeacherCount", &C::rejectTeacherCount);
  t.field("IsChoiceSelected", &C::IsChoiceSelected);
  t.op("BtnExplainChoice", &C::BtnExplainChoice);
  t.op("HideScreen", &C::HideScreen);
  t.op("WarningDisplayOnApprove", &C::WarningDisplayOnApprove);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  // These fields are added to UIManager's type from here, next to the registration of the panels
  // they point to. Another panel kind needs both its own registration and a handle in this block.
  t.field("choiceSelection", &game::UIManager::choiceSelection);
  t.field("ExplainChoiceselction", &game::UIManager::ExplainChoiceselction);
  t.field("choiceSelectionWith3", &game::UIManager::choiceSelectionWith3);
  t.field("demandSelection", &game::UIManager::demandSelection);
}
