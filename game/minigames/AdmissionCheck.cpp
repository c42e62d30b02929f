// What `deskbell check` finds in the admission family's scene data: references a minigame
// cannot play without, arrays shorter than the cases the day plays, applicants whose animation
// controller lacks the walk and verdict switches.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/Animator.h"
#include "engine/scene/ContentCheck.h"
#include "game/hub/UIManager.h"
#include "game/minigames/Admission.h"
#include "game/minigames/MiniGameCheck.h"
#include "game/minigames/PaperGames.h"

namespace game {
namespace {

using minigame::CheckReport;

// The same strings that ApplicantQueue and CharacterMove pass to SetBool; a switch renamed there
// has to be renamed here too.
constexpr const char* kApplicantBools[] = {"isWalk", "isAccepted", "isRejected"};

// Only 1 takes the singular: "1 paper", but "0 papers" and "3 papers".
std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Follows the conditions that ApplicantQueue tests while playing. What would end the day early or
// leave nothing to judge is reported as an error, and what only spoils the look of the queue as a
// warning.
void CheckQueue(eng::Engine& engine, CheckReport& r, const ApplicantQueue& q, bool admission) {
  if (q.student.empty()) r.Error("student", "no applicants; the queue would end the day at once");
  for (size_t i = 0; i < q.student.size(); ++i) {
    const std::string at = "student/" + std::to_string(i);
    const eng::SceneObject* applicant = q.student[i].get();
    if (!applicant) {
      r.Error(at, "applicant " + std::to_string(i) + " is missing; the day ends at that place");
      // The remaining tests all need the object, so an empty slot gets this one message and the
      // loop moves on.
      continue;
    }
    const eng::Animator* anim = applicant->GetComponent<eng::Animator>();
    // A missing Animator and an Animator without a controller end in the same null and so in the
    // same warning.
    const eng::AnimatorController* controller = anim ? anim->runtimeAnimatorController() : nullptr;
    if (!controller) {
      r.Warning(at, applicant->path() + " has no Animator controller; it walks without moving");
    } else {
      // One warning for each absent switch, so a controller lacking two of them gives two
      // messages.
      for (const char* param : kApplicantBools)
        if (controller->FindParameter(param) < 0)
          r.Warning(at,
                    "the controller of " + applicant->path() + " has no bool \"" + param + "\"");
    }
    // Applicant 0 is brought to the desk by characterWalk itself; only those waiting behind are
    // moved through CharacterMove.
    if (i > 0 && !applicant->GetComponent<CharacterMove>())
      r.Warning(at, applicant->path() + " has no CharacterMove; it cannot step up the queue");
  }
  if (q.posStore.empty() || !q.posStore[0].get())
    r.Error("posStore", "no desk spot (element 0); no applicant can come to the desk");
  // Starts at 1 because element 0 is the desk spot, whose absence is already an error above.
  for (size_t i = 1; i < q.posStore.size(); ++i)
    if (!q.posStore[i].get())
      r.Warning("posStore/" + std::to_string(i), "missing; the exit path skips it");
  // Papers are matched to applicants by index, so the first one without a paper has the number
  // papers.size(): with 2 papers for 3 applicants, that is applicant 2.
  if (q.papers.size() < q.student.size())
    r.Error("papers", Count(q.papers.size(), "paper", "papers") + " for " +
                          Count(q.student.size(), "applicant", "applicants") + "; applicant " +
                          std::to_string(q.papers.size()) + " would have none to read");
  // Stops at the shorter list. A shortage has just been reported, and papers beyond the last
  // applicant are never opened.
  for (size_t i = 0; i < q.papers.size() && i < q.student.size(); ++i)
    if (!q.papers[i].get())
      r.Error("papers/" + std::to_string(i),
              "missing; applicant " + std::to_string(i) + " would have no paper to read");
  if (admission) {
    // The cast is unchecked. It holds because CheckAdmissionFamily passes admission as true only
    // when a dynamic_cast to StudentRecrute succeeded.
    const auto& s = static_cast<const StudentRecrute&>(q);
    r.Wants(q.recruitingUI, "recruitingUI", "the papers have no panel to show on");
    r.Wants(s.admitStamp, "admitStamp", "an admit shows no stamp");
    r.Wants(s.rejectStamp, "rejectStamp", "a reject shows no stamp");
    const UIManager* ui = engine.FindObjectOfType<UIManager>();
    // Matches StudentRecrute::MissingButtons, which ends the day when this panel is absent. The
    // panel belongs to the HUD and not to this component, so the message is filed under student.
    if (!ui || !ui->acceptRejectScreen.get())
      r.Error("student", "the scene's HUD has no acceptRejectScreen; nothing admits or rejects");
  } else {
    // In studentTest the panel holds the buttons and the day ends without it, whereas in admission
    // it only displays the papers.
    r.Needs(q.recruitingUI, "recruitingUI", "its pass and fail buttons live on that panel");
  }
  // Finish hands the day back through the director, so a queue without one can be played but not
  // completed.
  if (!engine.FindObjectOfType<SceneController>())
    r.Error("student", "the scene has no SceneController to complete the day");
}

// The reaction timelines a paper minigame plays, for counting the cases the day opens.
std::vector<const eng::TimelineAsset*> Reactions(const eng::Component& c) {
  std::vector<const eng::TimelineAsset*> out;
  if (auto* m = dynamic_cast<const MiniGame32Script*>(&c)) {
    for (auto& t : m->happy) out.push_back(t.get());
    for (auto& t : m->sad) out.push_back(t.get());
  }
  if (auto* s = dynamic_cast<const SelectTeacherMinigame*>(&c)) {
    out.push_back(s->happy1.get());
    out.push_back(s->happy2.get());
  }
  return out;
}

template <class T>
void CheckCases(CheckReport& r, const std::vector<T>& array, const std::string& field, int first,
                int opened) {
  // The cases played are first to first + opened - 1, so starting at 1 and opened 3 times, a game
  // needs 4 entries. With only 3, case 3 is the one reported. The sum is made in long long so that
  // two large ints cannot overflow.
  const long long needed = (long long)first + opened;
  if ((long long)array.size() < needed)
    r.Error(field, "has " + Count(array.size(), "entry", "entries") + ", but the day opens " +
                       Count(size_t(opened), "case", "cases") + " from case " +
                       std::to_string(first) + "; case " + std::to_string(array.size()) +
                       " would have none");
  // Entries before first are not played and may be empty. A negative first is raised to 0, since
  // as a size_t it would become a huge index and skip the whole loop.
  for (size_t i = size_t(std::max(first, 0)); i < array.size() && (long long)i < needed; ++i)
    if (!array[i])
      r.Error(field + "/" + std::to_string(i),
              "missing; case " + std::to_string(i) + " would have none");
}

void CheckPaperGame(eng::Engine& engine, CheckReport& r, const eng::Behaviour& game,
                    const std::vector<eng::Ref<eng::SceneObject>>& papers,
                    const eng::Ref<eng::SceneObject>& recruitingUI, int first) {
  // The reaction timelines are passed along because they can also open the game, and each opening
  // uses up one more case.
  const int opened = minigame::TimesOpened(engine, game.gameObject(),
                                           minigame::SceneTimelines(engine, Reactions(game)));
  CheckCases(r, papers, "papers", first, opened);
  r.Wants(recruitingUI, "recruitingUI", "the papers have no panel to show on");
  if (auto* f = dynamic_cast<const FancyDressClass*>(&game)) {
    // Both buttons are needed, even though a single case is answered with just one of them; the
    // signs below are only feedback.
    r.Needs(f->correctBtn, "correctBtn", "a case cannot be answered and is handed back unseen");
    r.Needs(f->wrongBtn, "wrongBtn", "a case cannot be answered and is handed back unseen");
    r.Wants(f->correctSign, "correctSign", "a right answer shows no sign");
    r.Wants(f->incorrectSign, "incorrectSign", "a wrong answer shows no sign");
  }
  if (auto* m = dynamic_cast<const MiniGame32Script*>(&game)) {
    // The happy and sad timelines are indexed by case just as the papers are, so they must cover
    // the same range.
    CheckCases(r, m->happy, "happy", first, opened);
    CheckCases(r, m->sad, "sad", first, opened);
  }
}

// There are always two candidates, so no cases are counted: each has a button, a sign and a
// timeline of its own, and each is checked separately.
void CheckHire(CheckReport& r, const SelectTeacherMinigame& s) {
  r.Needs(s.Btn1, "Btn1", "the first candidate cannot be hired");
  r.Needs(s.Btn2, "Btn2", "the second candidate cannot be hired");
  r.Wants(s.Hired1, "Hired1", "hiring the first candidate shows no sign");
  r.Wants(s.Hired2, "Hired2", "hiring the second candidate shows no sign");
  r.Wants(s.UIGO, "UIGO", "the hire panel is not switched on");
  if (!s.happy1) r.Error("happy1", "missing; hiring the first candidate would play nothing");
  if (!s.happy2) r.Error("happy2", "missing; hiring the second candidate would play nothing");
}

void CheckAdmissionFamily(eng::Engine& engine, const std::string& file,
                          std::vector<eng::ContentError>& errors) {
  // The games are gathered first and checked afterwards, so the checks, which search the scene
  // themselves, do not run inside this walk over its objects.
  std::vector<const eng::Behaviour*> games;
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        // Looks at every component, so an object carrying two of these games has both checked.
        for (const auto& c : o.components())
          if (auto* b = dynamic_cast<const eng::Behaviour*>(c.get());
              b &&
              (dynamic_cast<const ApplicantQueue*>(b) || dynamic_cast<const FancyDressClass*>(b) ||
               dynamic_cast<const MiniGame27Script*>(b) ||
               dynamic_cast<const SelectTeacherMinigame*>(b)))
            games.push_back(b);
      },
      false);
  for (const eng::Behaviour* game : games) {
    CheckReport r(engine, file, *game, errors);
    // Picks the check by the component's real type. For the paper games the scene's
    // currentCharacter is passed as the first case, so a game set to start at case 2 is not blamed
    // for empty entries 0 and 1.
    if (auto* q = dynamic_cast<const ApplicantQueue*>(game))
      CheckQueue(engine, r, *q, dynamic_cast<const StudentRecrute*>(q) != nullptr);
    else if (auto* f = dynamic_cast<const FancyDressClass*>(game))
      CheckPaperGame(engine, r, *f, f->papers, f->recruitingUI, f->currentCharacter);
    else if (auto* m = dynamic_cast<const MiniGame27Script*>(game))
      CheckPaperGame(engine, r, *m, m->papers, m->recruitingUI, m->currentCharacter);
    else if (auto* s = dynamic_cast<const SelectTeacherMinigame*>(game))
      CheckHire(r, *s);
  }
}

// Setting this constant is what registers the check, during the start-up of the program; no call
// by name is needed. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckAdmissionFamily);

}  // namespace
}  // namespace game
