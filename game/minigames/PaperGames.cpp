/*
 * Runs short cases in which the player judges or reads a paper, and a one-time choice between two
 * teachers. Switching a paper object on opens the case at its counter; closing it moves the
 * counter on, resumes the day and switches the object off, ready for the next activation. Each
 * case is guarded by an open flag, so a repeated close cannot skip a case. Setups that could not
 * be finished are reported and the day goes on. The hire instead runs once, and ends with a
 * reaction timeline or a plain resume.
 */
#include "game/minigames/PaperGames.h"

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"

namespace game {

namespace {
constexpr float kCloseDelay = 1;
constexpr float kHireDelay = 2;

// Cases 0 and 1 are bad when marked correct, and case 2 is bad when marked incorrect. So marking
// case 2 correct is good, and from case 3 on neither answer is bad.
bool FancyDressIsBad(int c, bool correct) {
  return (correct && (c == 0 || c == 1)) || (!correct && c == 2);
}
}  // namespace

// ---- FancyDressClass --------------------------------------------------------------------------

void FancyDressClass::OnEnable() {
  RecruitingTestPaperCaller(true);
}

// True opens the current case and false closes it. Signs and papers are hidden first, so nothing
// from an earlier case shows through.
void FancyDressClass::RecruitingTestPaperCaller(bool val) {
  if (val) {
    for (const auto& p : papers) minigame::Show(p, false);
    minigame::Show(correctSign, false);
    minigame::Show(incorrectSign, false);
    engine().log().Info("RecruitingTestPaperCaller()_vi");
    minigame::Show(recruitingUI, true);
    // A case without its paper or a button cannot be answered: hand the day back rather than
    // leave the player stuck.
    if (!correctBtn.get() || !wrongBtn.get())
      return HandBack("needs both `correctBtn` and `wrongBtn` to answer a case");
    // With three papers the cases run from 0 to 2; a fourth activation finds 3 and is handed back.
    // An empty entry in the list is skipped in the same way.
    if (currentCharacter >= int(papers.size()) || !papers[currentCharacter].get())
      return HandBack("no paper for case " + std::to_string(currentCharacter));
    minigame::ShowPaper(papers[currentCharacter], "paper");
    minigame::Show(correctBtn, true);
    minigame::Show(wrongBtn, true);
    // Set only after every check has passed, so a close that follows a hand-back finds nothing
    // open and does not count the case twice.
    open_ = true;
    answered_ = false;
    if (pauses_) minigame::PauseDay();
    return;
  }
  // Makes closing repeatable: a second call, from the timer or a binding, leaves the counter and
  // the day alone.
  if (!open_) return;
  open_ = false;
  for (const auto& p : papers) minigame::Show(p, false);
  minigame::Show(correctSign, false);
  minigame::Show(incorrectSign, false);
  minigame::Show(correctBtn, false);
  minigame::Show(wrongBtn, false);
  minigame::Show(recruitingUI, false);
  ++currentCharacter;
  minigame::ResumeDay();
  gameObject().SetActive(false);
}

// Moves the counter on as a normal close does; otherwise the next activation would meet the same
// faulty case again.
void FancyDressClass::HandBack(const std::string& fault) {
  minigame::Fault(*this, fault + "; the case is skipped");
  minigame::Show(recruitingUI, false);
  ++currentCharacter;
  minigame::ResumeDay();
  gameObject().SetActive(false);
}

void FancyDressClass::CorrectBtnCall() {
  Answer(true);
}

void FancyDressClass::IncorrectBtnCall() {
  Answer(false);
}

void FancyDressClass::Answer(bool correct) {
  // One answer per case: a second tap in the same frame (or a binding) would judge it twice.
  if (!open_ || answered_) return;
  answered_ = true;
  minigame::Show(correct ? correctSign : incorrectSign, true);
  minigame::Show(correctBtn, false);
  minigame::Show(wrongBtn, false);
  // Has to run before the case closes, because the judgement reads `currentCharacter` and closing
  // raises it.
  Judged(correct);
  const eng::Ref<FancyDressClass> self(this);
  // The delay leaves the sign and verdict on view before everything is hidden. The callback checks
  // that the object still exists when it fires.
  minigame::After(*this, kCloseDelay, [self] {
    if (FancyDressClass* f = self.get()) f->RecruitingTestPaperCaller(false);
  });
}

void FancyDressClass::Judged(bool correct) {
  minigame::Verdict(FancyDressIsBad(currentCharacter, correct) ? "Bad Decision" : "Good Decision",
                    true);
}

// Picks the timeline with the case number as index, from the list that matches the answer. A
// missing entry or director is only reported; Answer still closes the case afterwards.
void MiniGame32Script::Judged(bool correct) {
  engine().log().Info("currentCharacter:=" + std::to_string(currentCharacter));
  const auto& reactions = correct ? happy : sad;
  SceneController* director = minigame::Director(sceneController);
  if (currentCharacter < int(reactions.size()) && director)
    director->PlayNewTimeline(reactions[currentCharacter]);
  else
    minigame::Fault(*this, std::string("no ") + (correct ? "happy" : "sad") +
                               " timeline for case " + std::to_string(currentCharacter));
}

// ---- MiniGame27Script -------------------------------------------------------------------------

void MiniGame27Script::OnEnable() {
  RecruitingTestPaperCaller(true);
}

// Switching the object off from outside also closes the case, so the day does not stay paused.
void MiniGame27Script::OnDisable() {
  RecruitingTestPaperCaller(false);
}

void MiniGame27Script::RecruitingTestPaperCaller(bool val) {
  if (val) {
    for (const auto& p : papers) minigame::Show(p, false);
    engine().log().Info("RecruitingTestPaperCaller()_vi");
    minigame::Show(recruitingUI, true);
    if (currentCharacter >= int(papers.size()) || !papers[currentCharacter].get()) {
      // Nothing to read and nothing to close it with: the day goes on.
      minigame::Fault(
          *this, "no paper for case " + std::to_string(currentCharacter) + "; the case is skipped");
      // This path never sets `open_`, so the OnDisable caused by switching the object off returns
      // early and the counter rises just once.
      minigame::Show(recruitingUI, false);
      ++currentCharacter;
      minigame::ResumeDay();
      gameObject().SetActive(false);
      return;
    }
    minigame::ShowPaper(papers[currentCharacter], "paper");
    open_ = true;
    minigame::PauseDay();
    return;
  }
  if (!open_) return;
  // Cleared before the object is switched off below, since that leads back here through OnDisable.
  // The nested call then stops at the test above.
  open_ = false;
  for (const auto& p : papers) minigame::Show(p, false);
  minigame::Show(recruitingUI, false);
  ++currentCharacter;
  minigame::ResumeDay();
  gameObject().SetActive(false);
}

// ---- SelectTeacherMinigame --------------------------------------------------------------------

void SelectTeacherMinigame::Start() {
  minigame::Show(UIGO, true);
  // One button is enough to go on; only when both are missing is the hire given up.
  if (!Btn1.get() && !Btn2.get()) {
    // Nobody can be hired: the day goes on without a hire.
    minigame::Fault(*this, "has neither `Btn1` nor `Btn2`; no teacher is hired");
    minigame::Show(UIGO, false);
    minigame::ResumeDay();
    gameObject().SetActive(false);
  }
}

void SelectTeacherMinigame::BtnHire1() {
  Hire(Hired1, 1);
}

void SelectTeacherMinigame::BtnHire2() {
  Hire(Hired2, 2);
}

// `hired_` is never reset, so the first choice is final for the life of this component. `which`
// picks the finishing call and, through it, the reaction.
void SelectTeacherMinigame::Hire(const eng::Ref<eng::SceneObject>& hired, int which) {
  // The first tap switches both buttons off; a second tap in the same frame changes nothing.
  if (hired_) return;
  hired_ = true;
  minigame::Show(hired, true);
  eng::NoteForPlayer("hired: candidate " + std::to_string(which));
  minigame::Show(Btn1, false);
  minigame::Show(Btn2, false);
  // The finishing method is chosen by name, so these strings must match the methods and their
  // registered ops. The delay keeps the hired picture in view before the reaction.
  Invoke(which == 1 ? "OnFinishGame1" : "OnFinishGame2", kHireDelay);
}

void SelectTeacherMinigame::OnFinishGame1() {
  Finish(happy1);
}

void SelectTeacherMinigame::OnFinishGame2() {
  Finish(happy2);
}

// Either gives the reaction to the director or resumes the day itself, never both, and then
// switches the object off.
void SelectTeacherMinigame::Finish(const eng::Asset<eng::TimelineAsset>& happy) {
  SceneController* director = minigame::Director(sceneController);
  if (director && happy) {
    director->StartDirector(happy);
  } else {
    // Without the reaction the paused day goes on where it stopped.
    minigame::Fault(*this, director ? "no reaction timeline for the hire; the day resumes"
                                    : "no director for the reaction timeline");
    minigame::ResumeDay();
  }
  gameObject().SetActive(false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::FancyDressClass, "FancyDressClass") {
  using F = game::FancyDressClass;
  t.base<eng::Behaviour>();
  t.field("recruitingUI", &F::recruitingUI);
  t.field("papers", &F::papers);
  t.field("correctBtn", &F::correctBtn);
  t.field("wrongBtn", &F::wrongBtn);
  t.field("correctSign", &F::correctSign);
  t.field("incorrectSign", &F::incorrectSign);
  t.field("sceneController", &F::sceneController);
  t.field("currentCharacter", &F::currentCharacter);
  t.op("CorrectBtnCall", &F::CorrectBtnCall);
  t.op("IncorrectBtnCall", &F::IncorrectBtnCall);
  t.op("RecruitingTestPaperCaller", &F::RecruitingTestPaperCaller);
}

ENG_REGISTER_COMPONENT(game::MiniGame32Script, "MiniGame32Script") {
  using M = game::MiniGame32Script;
  // Registered on top of FancyDressClass, so the papers, buttons and answer ops are not repeated
  // here.
  t.base<game::FancyDressClass>();
  t.field("happy", &M::happy);
  t.field("sad", &M::sad);
}

ENG_REGISTER_COMPONENT(game::MiniGame27Script, "MiniGame27Script") {
  using M = game::MiniGame27Script;
  t.base<eng::Behaviour>();
  t.field("recruitingUI", &M::recruitingUI);
  t.field("papers", &M::papers);
  t.field("sceneController", &M::sceneController);
  t.field("currentCharacter", &M::currentCharacter);
  t.op("RecruitingTestPaperCaller", &M::RecruitingTestPaperCaller);
}

ENG_REGISTER_COMPONENT(game::SelectTeacherMinigame, "SelectTeacherMinigame") {
  using S = game::SelectTeacherMinigame;
  // The `sceneController` that Finish uses comes from this base, which is why it is not listed
  // below.
  t.base<game::MiniGame>();
  t.field("Hired1", &S::Hired1);
  t.field("Hired2", &S::Hired2);
  t.field("Btn1", &S::Btn1);
  t.field("Btn2", &S::Btn2);
  t.field("happy1", &S::happy1);
  t.field("happy2", &S::happy2);
  t.op("BtnHire1", &S::BtnHire1);
  t.op("BtnHire2", &S::BtnHire2);
  t.op("OnFinishGame1", &S::OnFinishGame1);
  t.op("OnFinishGame2", &S::OnFinishGame2);
}
