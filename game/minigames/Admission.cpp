/*
 * Runs a line of applicants as a chain of timed steps in which each step starts the next.
 * characterWalk brings one applicant to the desk and opens the paper, a tap reaches btnCaller, and
 * BtnPress gives the verdict, sends the applicant out, moves the queue up and calls characterWalk
 * again or Finish. The base class holds the chain and its position, while the two derived classes
 * supply the rules, the panels and the buttons. Start must record the queue places before anyone
 * moves, because later steps walk the others to those places.
 */
#include "game/minigames/Admission.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/PathTween.h"
#include "game/hub/UIManager.h"
#include "game/minigames/MiniGame.h"

namespace game {

namespace {
constexpr float kStepUp = 1;  // to the desk, and each queue step
constexpr float kAtDesk = 1;  // before the paper shows
// How long the stamp stays on the paper before everything is hidden; only StudentRecrute uses it.
constexpr float kStampDelay = 0.8f;
constexpr float kAcceptedPause = 1.5f;
constexpr float kBeforeWalkOut = 0.8f;
constexpr float kWalkOut = 4;
constexpr float kLookAhead = 10;
// Counted from the start of the walk-out, not its end: the next applicant sets off while the
// previous one is still on the exit path.
constexpr float kNextApplicant = 0.5f;

std::string Describe(eng::Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// The right answer depends on the place in the queue: applicant 0 should be turned away, 1 and 2
// admitted. From applicant 3 on, neither decision counts as bad, so a longer queue needs new cases
// here.
bool AdmissionIsBad(int applicant, bool admitted) {
  return (applicant == 0 && admitted) || ((applicant == 1 || applicant == 2) && !admitted);
}
// Here applicant 1 should fail while 0 and 2 should pass; as above, later ones are never marked
// badly.
bool MarkingIsBad(int applicant, bool admitted) {
  return (applicant == 1 && admitted) || ((applicant == 0 || applicant == 2) && !admitted);
}
}  // namespace

// ---- ApplicantQueue ---------------------------------------------------------------------------

void ApplicantQueue::Start() {
  minigame::Title("Student Admission");
  currentCharacterAnim.clear();
  charPos.clear();
  for (const eng::Ref<eng::SceneObject>& s : student) {
    eng::SceneObject* applicant = s.get();
    // An empty slot still gets an entry in both lists, which keeps their indexes equal to those of
    // student: with slot 1 empty, entry 2 still belongs to applicant 2.
    if (!applicant) {
      currentCharacterAnim.emplace_back();
      charPos.emplace_back();
      continue;
    }
    applicant->SetActive(true);
    currentCharacterAnim.emplace_back(applicant->GetComponent<eng::Animator>());
    // Taken while everyone still stands at the starting place; these are the targets of the later
    // queue steps.
    charPos.push_back(minigame::PlaceOf(*applicant));
  }
  // Ending the day at once keeps the player from being stuck in a queue that cannot move.
  if (student.empty() || posStore.empty() || !posStore[0].get()) {
    minigame::Fault(*this, "needs applicants in `student` and the desk spot in `posStore`");
    return Finish();
  }
  // Without its buttons nobody could be judged: the day is handed back at once.
  if (const char* missing = MissingButtons()) {
    minigame::Fault(*this, missing);
    return Finish();
  }
  characterWalk();
}

void ApplicantQueue::SetAnim(const char* param, bool value) {
  // currentCharacter is a registered field and may start at any value, so the index is checked
  // before use.
  if (currentCharacter < 0 || currentCharacter >= int(currentCharacterAnim.size())) return;
  if (eng::Animator* a = currentCharacterAnim[currentCharacter].get()) a->SetBool(param, value);
}

void ApplicantQueue::characterWalk() {
  eng::SceneObject* applicant =
      currentCharacter < int(student.size()) ? student[currentCharacter].get() : nullptr;
  eng::Transform* desk = posStore.empty() ? nullptr : posStore[0].get();
  // A missing applicant ends the day instead of being skipped: with slot 1 empty, applicant 2 is
  // never judged.
  if (!applicant || !desk) {
    minigame::Fault(*this, "applicant " + std::to_string(currentCharacter) + " is missing");
    return Finish();
  }
  SetAnim("isWalk", true);
  // The callbacks run later, when the queue may have been destroyed. Each one looks the handle up
  // again and gives up on null.
  const eng::Ref<ApplicantQueue> self(this);
  minigame::MoveTo(*applicant, minigame::PlaceOf(desk->gameObject()), kStepUp, [self] {
    if (ApplicantQueue* host = self.get())
      minigame::After(*host, kAtDesk, [self] {
        ApplicantQueue* q = self.get();
        if (!q) return;
        q->SetAnim("isWalk", false);
        // This hides all the papers as well as opening the panel, so it must come before the
        // applicant's own paper is shown.
        q->ShowPaper(true);
        if (q->currentCharacter < int(q->papers.size()))
          minigame::ShowPaper(q->papers[q->currentCharacter], "paper");
        else
          minigame::Fault(*q, "no paper for applicant " + std::to_string(q->currentCharacter));
        // Set last: btnCaller ignores taps until the paper step is done.
        q->waiting_ = true;
      });
  });
}

// Runs as a coroutine, after btnCaller has cleared waiting_, so no second tap can start another
// one during its waits.
eng::Routine ApplicantQueue::BtnPress(bool isAccepted) {
  if (isAccepted) {
    SetAnim("isAccepted", true);
    co_await eng::WaitForSeconds(kAcceptedPause);
    SetAnim("isAccepted", false);
  }
  // Judged before currentCharacter moves on. After the tap, an admitted applicant's verdict takes
  // about 0.8 + 1.5 = 2.3 seconds, a rejected one's 0.8; in studentTest, which has no stamp delay,
  // it takes 1.5 and 0.
  minigame::Verdict(rules_.isBad(currentCharacter, isAccepted) ? rules_.bad : rules_.good,
                    rules_.tilt);
  // The exit path is rebuilt from posStore for each applicant. It begins with the desk spot, and
  // empty entries are left out.
  posList.clear();
  for (const eng::Ref<eng::Transform>& p : posStore)
    if (eng::Transform* t = p.get()) posList.push_back(minigame::PlaceOf(t->gameObject()));
  posAry = posList;
  co_await eng::WaitForSeconds(kBeforeWalkOut);

  SetAnim(isAccepted ? "isWalk" : "isRejected", true);
  if (eng::SceneObject* applicant = student[currentCharacter].get())
    eng::PathTween::Path(applicant->transform(), posAry, kWalkOut, kLookAhead);
  // m_Pos counts the applicants who have left. Starting from 0, after the first departure
  // applicant 2 walks to charPos[1], and after the second to charPos[0], so each moves up one
  // place at a time.
  ++m_Pos;
  for (int j = currentCharacter + 1; j < int(student.size()); ++j) {
    engine().log().Info("calling WalkCharacter i:=" + std::to_string(j) + "m_Pos" +
                        std::to_string(m_Pos));
    eng::SceneObject* waiting = student[j].get();
    CharacterMove* mover = waiting ? waiting->GetComponent<CharacterMove>() : nullptr;
    if (mover && j - m_Pos >= 0) mover->WalkCharacter(charPos[j - m_Pos], kStepUp);
  }
  ++currentCharacter;
  co_await eng::WaitForSeconds(kNextApplicant);
  // currentCharacter already points to the next applicant here, so reaching the size of student
  // means that the last one has been judged.
  if (currentCharacter >= int(student.size()))
    Finish();
  else
    characterWalk();
}

void ApplicantQueue::Finish() {
  // Several paths lead here, and the guard makes sure the director is told only once. Clearing
  // waiting_ below makes late taps do nothing.
  if (finished_) return;
  finished_ = true;
  waiting_ = false;
  if (SceneController* director = minigame::Director())
    director->Levelcompletetion();
  else
    minigame::Fault(*this, "no director to complete the day");
}

// ---- StudentRecrute ---------------------------------------------------------------------------

StudentRecrute::StudentRecrute()
    : ApplicantQueue({"Good Decision", "Bad Decision", &AdmissionIsBad, true}) {}

// Papers and stamps are hidden whether the panel opens or closes, so each applicant starts without
// the previous one's paper or stamp.
void StudentRecrute::RecruitingTestPaperCaller(bool val) {
  engine().log().Info("RecruitingTestPaperCaller()_vi");
  minigame::Show(recruitingUI, val);
  if (UIManager* ui = UIManager::Instance.get()) minigame::Show(ui->acceptRejectScreen, val);
  for (const eng::Ref<eng::SceneObject>& p : papers) minigame::Show(p, false);
  minigame::Show(admitStamp, false);
  minigame::Show(rejectStamp, false);
}

// Judging is done on the HUD's panel, so that is what is tested; a missing recruitingUI does not
// stop this game.
const char* StudentRecrute::MissingButtons() const {
  UIManager* ui = UIManager::Instance.get();
  return ui && ui->acceptRejectScreen.get() ? nullptr
                                            : "the HUD has no acceptRejectScreen to judge with";
}

void StudentRecrute::btnCaller(bool isAccepted) {
  if (!waiting_) return;  // one tap judges one applicant
  waiting_ = false;
  // The buttons go at once, but the paper panel stays so that the stamp can be seen before the
  // delayed call closes it.
  if (UIManager* ui = UIManager::Instance.get()) minigame::Show(ui->acceptRejectScreen, false);
  minigame::Show(isAccepted ? admitStamp : rejectStamp, true);
  const eng::Ref<StudentRecrute> self(this);
  minigame::After(*this, kStampDelay, [self, isAccepted] {
    StudentRecrute* s = self.get();
    if (!s) return;
    s->RecruitingTestPaperCaller(false);
    s->StartCoroutine(s->BtnPress(isAccepted), "BtnPress");
  });
}

// ---- studentTest ------------------------------------------------------------------------------

studentTest::studentTest()
    : ApplicantQueue({"Good Marking", "Bad Marking", &MarkingIsBad, false}) {}

void studentTest::RecruitingTestPaperCaller(bool val) {
  engine().log().Info("RecruitingTestPaperCaller()_vi");
  minigame::Show(recruitingUI, val);
  for (const eng::Ref<eng::SceneObject>& p : papers) minigame::Show(p, false);
}

// Here the buttons are on recruitingUI itself, so without it no paper could be answered.
const char* studentTest::MissingButtons() const {
  return recruitingUI.get() ? nullptr
                            : "no `recruitingUI` panel, which holds the pass and fail buttons";
}

void studentTest::btnCaller(bool isAccepted) {
  if (!waiting_) return;
  waiting_ = false;
  // With no stamp to show, the panel closes and BtnPress starts within the same tap.
  RecruitingTestPaperCaller(false);
  StartCoroutine(BtnPress(isAccepted), "BtnPress");
}

// ---- AcceptRejectScreen, CharacterMove --------------------------------------------------------

void AcceptRejectScreen::Start() {
  // A reference set in the scene is kept; the search is only the fallback.
  if (studentRecrute.get()) return;
  if (StudentRecrute* s = engine().FindObjectOfType<StudentRecrute>())
    studentRecrute = eng::Ref<StudentRecrute>(s);
}

void AcceptRejectScreen::BtnSelectedChoice(int index) {
  // Looks again at the time of the tap, in case the queue did not exist yet when Start ran.
  if (!studentRecrute.get()) Start();
  if (StudentRecrute* s = studentRecrute.get())
    s->btnCaller(index == 1);
  else
    minigame::Fault(*this, "no StudentRecrute in the scene");
}

void CharacterMove::Start() {
  if (!characterAnim.get())
    characterAnim = eng::Ref<eng::Animator>(gameObject().GetComponent<eng::Animator>());
}

// Starts the walk animation and switches it off on arrival. The callback goes through a handle,
// since the applicant may be gone by then.
void CharacterMove::WalkCharacter(eng::Vec3 pos, float walkSpeed) {
  engine().log().Info("Pos: " + Describe(pos));
  if (eng::Animator* a = characterAnim.get()) a->SetBool("isWalk", true);
  const eng::Ref<CharacterMove> self(this);
  minigame::MoveTo(gameObject(), pos, walkSpeed, [self] {
    CharacterMove* c = self.get();
    if (!c) return;
    c->engine().log().Info("step complete");
    if (eng::Animator* a = c->characterAnim.get()) a->SetBool("isWalk", false);
  });
}

}  // namespace game

// Registered as abstract because ShowPaper and MissingButtons are pure virtual. Both games get
// these fields through their base; the lists that Start and BtnPress fill are not registered, as
// they are rebuilt during play.
ENG_REGISTER_ABSTRACT(game::ApplicantQueue, "ApplicantQueue") {
  using Q = game::ApplicantQueue;
  t.base<eng::Behaviour>();
  t.field("student", &Q::student);
  t.field("posStore", &Q::posStore);
  t.field("currentCharacter", &Q::currentCharacter);
  t.field("recruitingUI", &Q::recruitingUI);
  t.field("papers", &Q::papers);
  t.field("m_Pos", &Q::m_Pos);
  t.op("characterWalk", &Q::characterWalk);
}

ENG_REGISTER_COMPONENT(game::StudentRecrute, "StudentRecrute") {
  using S = game::StudentRecrute;
  t.base<game::ApplicantQueue>();
  t.field("admitStamp", &S::admitStamp);
  t.field("rejectStamp", &S::rejectStamp);
  t.op("btnCaller", &S::btnCaller);
  t.op("RecruitingTestPaperCaller", &S::RecruitingTestPaperCaller);
}

ENG_REGISTER_COMPONENT(game::studentTest, "studentTest") {
  using S = game::studentTest;
  t.base<game::ApplicantQueue>();
  t.field("lvlNoteShow", &S::lvlNoteShow);
  t.op("btnCaller", &S::btnCaller);
  // These two take no argument, so a pass button and a fail button can each call its own method.
  t.op("btnPass", &S::btnPass);
  t.op("btnFail", &S::btnFail);
  t.op("RecruitingTestPaperCaller", &S::RecruitingTestPaperCaller);
}

ENG_REGISTER_COMPONENT(game::AcceptRejectScreen, "AcceptRejectScreen") {
  using A = game::AcceptRejectScreen;
  t.base<eng::Behaviour>();
  t.field("studentRecrute", &A::studentRecrute);
  t.op("BtnSelectedChoice", &A::BtnSelectedChoice);
}

ENG_REGISTER_COMPONENT(game::CharacterMove, "CharacterMove") {
  using C = game::CharacterMove;
  t.base<eng::Behaviour>();
  t.field("characterAnim", &C::characterAnim);
}
