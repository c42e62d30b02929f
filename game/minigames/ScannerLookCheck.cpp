// What `deskbell check` finds in the scanner and look-around minigames' scene data: missing
// references, too few suspects or targets for the day to end, arrays shorter than the cases
// played, and progress dots that do not match the targets.
#include <string>
#include <vector>

#include "engine/media/ParticleEffect.h"
#include "engine/scene/ContentCheck.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/minigames/LookAround.h"
#include "game/minigames/Scanner.h"

namespace game {
namespace {

// Every problem is appended to the caller's error list and the walk goes on, so one pass can
// report several faults of the same component. CheckScannersAndLookAround builds a Checker on the
// stack and runs Scanners, then LookAround; both report through Error, with Need and Enough as
// short forms for an empty reference and a short array. The members are references borrowed from
// the caller, so a Checker must not outlive that call. The function is registered with
// AddSceneCheck during static initialization.
struct Checker {
  eng::Engine& engine;
  const std::string& file;
  std::vector<eng::ContentError>& errors;

  // `why` continues a sentence that starts with the field's name, so it has to begin with a verb:
  // type "ScannerCamGame", field "cam" and "is missing" end up as "ScannerCamGame on <path>: `cam`
  // is missing".
  void Error(const eng::Behaviour& c, const std::string& type, const std::string& field,
             const std::string& why) {
    errors.push_back({file, eng::ComponentPointer(engine, c) + "/" + field,
                      type + " on " + c.gameObject().path() + ": `" + field + "` " + why, false});
  }
  // Counts over the whole scene, not per scanner, so two scanners are each measured against the
  // same total. An object needs a collider besides the tag, because a ray cast has nothing else to
  // hit.
  int Tagged(const char* tag) {
    int n = 0;
    engine.ForEachObject(
        [&](eng::SceneObject& o) {
          if (o.tag == tag && o.GetComponent<eng::Collider>()) ++n;
        },
        false);
    return n;
  }
  template <class R>
  void Need(const eng::Behaviour& c, const std::string& type, const std::string& field,
            const R& ref) {
    if (!ref.get()) Error(c, type, field, "is missing");
  }
  // Only the length is compared: longer arrays pass, and empty entries inside the array are not
  // looked at. Two timelines for four cases give "has 2 entries for 4 cases".
  template <class A>
  void Enough(const eng::Behaviour& c, const std::string& type, const std::string& field,
              const A& array, size_t cases) {
    if (array.size() < cases)
      Error(c, type, field,
            "has " + std::to_string(array.size()) + " entries for " + std::to_string(cases) +
                " cases");
  }

  void Scanners() {
    for (ThiefScannerScript* s : eng::ComponentsInScene<ThiefScannerScript>(engine)) {
      const std::string t = "ThiefScannerScript";
      Need(*s, t, "cam", s->cam);
      if (s->posStore.empty()) Error(*s, t, "posStore", "has no path points to lead a suspect");
      // Equal borders are refused too, since they leave the bar no room to move: -3 and 3 pass, 2
      // and 2 do not.
      if (s->minPos.x >= s->maxPos.x) Error(*s, t, "minPos", "must lie left of maxPos");
      // Any panel in the scene satisfies this scanner. It has no field for the panel or the
      // suspects, so those errors are pinned to `cam`.
      if (eng::ComponentsInScene<ScanFillScript>(engine).empty())
        Error(*s, t, "cam", "has no ScanFillScript panel in the scene to run the scan");
      if (const int n = Tagged(scanner::kThiefTag); n < 3)
        Error(*s, t, "cam",
              "finds " + std::to_string(n) + " suspects tagged Thief; the day ends on the third");
    }
    for (PhoneScannerScript* s : eng::ComponentsInScene<PhoneScannerScript>(engine)) {
      const std::string t = "PhoneScannerScript";
      Need(*s, t, "cam", s->cam);
      if (s->minPos.x >= s->maxPos.x) Error(*s, t, "minPos", "must be below maxPos");
      Enough(*s, t, "timeLines", s->timeLines, 4);
      // Stricter than for the bar scanner: some panel must refer to this very scanner. A panel
      // with an empty reference cannot match, as `s` is never null here.
      bool panel = false;
      for (ScanDetectScript* d : eng::ComponentsInScene<ScanDetectScript>(engine))
        panel = panel || d->phoneScannerScript.get() == s;
      if (!panel) Error(*s, t, "cam", "has no ScanDetectScript panel naming it");
      if (const int n = Tagged(scanner::kThiefTag); n < 4)
        Error(*s, t, "cam",
              "finds " + std::to_string(n) + " phones tagged Thief; the day ends on the fourth");
    }
    // Kept outside the scanner loop so that a panel is also checked in a scene that has no phone
    // scanner at all.
    for (ScanDetectScript* d : eng::ComponentsInScene<ScanDetectScript>(engine))
      Need(*d, "ScanDetectScript", "phoneScannerScript", d->phoneScannerScript);
    for (ScannerCamGame* g : eng::ComponentsInScene<ScannerCamGame>(engine)) {
      const std::string t = "ScannerCamGame";
      Need(*g, t, "cam", g->cam);
      Need(*g, t, "lookCam", g->lookCam);
      Need(*g, t, "ScanImg", g->ScanImg);
      Need(*g, t, "btnCanvas", g->btnCanvas);
      Enough(*g, t, "StudentKickout", g->StudentKickout, 3);
      Enough(*g, t, "StudentLetGO", g->StudentLetGO, 3);
      if (const int n = Tagged(scanner::kThiefTag); n < 3)
        Error(*g, t, "cam", "finds " + std::to_string(n) + " pupils tagged Thief for 3 cases");
    }
  }

  // The dots a catcher counts on: its own row (football), else the scene's row.
  const ProgressDots* Row(const eng::Ref<eng::Behaviour>* own) {
    // The cast gives null both for an empty reference and for a behaviour of another type, so
    // Catcher reports the two alike.
    if (own) return dynamic_cast<const ProgressDots*>(own->get());
    std::vector<ProgressDots*> rows = eng::ComponentsInScene<ProgressDots>(engine);
    return rows.empty() ? nullptr : rows.back();
  }

  // `dots` tells whether the catcher ends by its progress dots; without them a fixed three targets
  // are required and `own` is not read.
  void Catcher(CheatCatcher& c, const std::string& t, const eng::Ref<eng::Behaviour>* own,
               bool dots) {
    Need(c, t, "circleFillImage", c.circleFillImage);
    Need(c, t, "camera", c.camera);
    const int targets = Tagged(lookaround::kTargetTag);
    // Does not return: with no targets and `dots` false, the "needs 3 pairs" error is added as
    // well.
    if (targets == 0) Error(c, t, "circleFillImage", "has no targets tagged CheatStud to catch");
    if (!dots) {
      if (targets < 3)
        Error(c, t, "studCount",
              "needs 3 pairs tagged CheatStud, the scene has " + std::to_string(targets));
      return;
    }
    // The match must be exact, because the row decides how many catches are expected: with 4
    // targets, a dotsLength of 3 and one of 5 are both errors.
    const ProgressDots* row = Row(own);
    const std::string field = own ? "viewPortForLevelUI" : "circleFillImage";
    if (!row)
      Error(c, t, field,
            own ? "is not a row of progress dots"
                : "has no row of progress dots "
                  "(ViewPortForLevelUI) in the scene");
    else if (row->DotsLength() != targets)
      Error(c, t, field,
            "counts on dotsLength " + std::to_string(row->DotsLength()) + " but the scene has " +
                std::to_string(targets) + " targets tagged CheatStud");
  }

  void LookAround() {
    for (auto* c : eng::ComponentsInScene<StudentSleepingScript>(engine)) {
      Catcher(*c, "StudentSleepingScript", nullptr, true);
      Need(*c, "StudentSleepingScript", "iceBucket", c->iceBucket);
    }
    for (auto* c : eng::ComponentsInScene<ExamCheatingMinigame>(engine))
      Catcher(*c, "ExamCheatingMinigame", nullptr, true);
    for (auto* c : eng::ComponentsInScene<FootballPeeingMinigame>(engine))
      Catcher(*c, "FootballPeeingMinigame", &c->viewPortForLevelUI, true);
    for (auto* c : eng::ComponentsInScene<KissingInHallMinigame>(engine))
      Catcher(*c, "KissingInHallMinigame", nullptr, false);
    for (auto* c : eng::ComponentsInScene<ChangeCheatingAnimation>(engine)) {
      if (!FirstBoxCollider(c->gameObject()))
        Error(*c, "ChangeCheatingAnimation", "DelayTime", "has no box collider to catch");
      // The paper ball is required only when an animation name is set.
      if (!c->AnimationName.empty()) Need(*c, "ChangeCheatingAnimation", "paperBall", c->paperBall);
      if (!c->gameObject().GetComponentInParent<eng::TimelinePlayer>())
        Error(*c, "ChangeCheatingAnimation", "anim", "has no timeline player for its reaction");
    }
    for (auto* c : eng::ComponentsInScene<ChangeKissinganimation>(engine))
      if (!FirstBoxCollider(c->gameObject()))
        Error(*c, "ChangeKissinganimation", "studIndex", "has no box collider to catch");
    for (auto* s : eng::ComponentsInScene<SwipeCheckScript>(engine)) {
      const std::string t = "SwipeCheckScript";
      const size_t cases = s->SwipeDirection.size();
      if (cases == 0) Error(*s, t, "SwipeDirection", "is empty");
      // Reactions are indexed by the case number, not by a count per direction. For directions
      // right, left, right, the right array needs 3 entries and the left one 2, although left is
      // used once.
      for (size_t i = 0; i < cases; ++i) {
        const bool right = s->SwipeDirection[i];
        if ((right ? s->right.size() : s->left.size()) <= i)
          Error(*s, t, right ? "right" : "left",
                "has no reaction timeline for case " + std::to_string(i));
      }
      // With several rows the last one found is compared, the same choice Row makes.
      std::vector<ProgressDots*> rows = eng::ComponentsInScene<ProgressDots>(engine);
      if (rows.empty())
        Error(*s, t, "SwipeDirection", "has no row of progress dots in the scene");
      else if (rows.back()->DotsLength() != int(cases))
        Error(*s, t, "SwipeDirection",
              "has " + std::to_string(cases) + " cases but dotsLength is " +
                  std::to_string(rows.back()->DotsLength()));
    }
  }
};

void CheckScannersAndLookAround(eng::Engine& engine, const std::string& file,
                                std::vector<eng::ContentError>& errors) {
  Checker c{engine, file, errors};
  c.Scanners();
  c.LookAround();
}

// The value is never read; the constant exists so that its initializer makes the registration call
// when the program starts.
[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckScannersAndLookAround);

}  // namespace
}  // namespace game
