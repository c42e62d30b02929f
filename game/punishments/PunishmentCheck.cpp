// What `deskbell check` finds in the punishments of a scene: missing bars, fills, templates,
// lines and controllers (with the states the punishments play), a day that opens a punishment
// with no punished student, and the day played as level 14 when it counts its punishments
// without a MultiplePunishmentLevel14 (or has too few direct timelines to hand on to).
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ContentCheck.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/hub/StepBar.h"
#include "game/hub/UIManager.h"
#include "game/punishments/BarPunishments.h"
#include "game/punishments/Punishment.h"
#include "game/punishments/Slap.h"
#include "game/punishments/Sling.h"
#include "game/shell/LevelController.h"
#include "game/story/SceneController.h"

namespace game {
namespace {

using Errors = std::vector<eng::ContentError>;

// The day list of the last boot scene checked: the build list puts the boot scene first.
std::vector<std::string>& BootDays() {
  // A function-local static, so the list outlives the check of the boot scene and is still there
  // when the later scenes are checked. Until a boot scene has been seen it is empty.
  static std::vector<std::string> days;
  return days;
}

// Turns a file path into the form used in the day list: "scenes/Day3.json" loses its first 7
// characters and its last 5 and becomes "Day3". Either part may be absent, and a name that is just
// ".json" is left as it is.
std::string SceneName(const std::string& file) {
  std::string name = file;
  if (name.rfind("scenes/", 0) == 0) name = name.substr(7);
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
    name.resize(name.size() - 5);
  return name;
}

bool HasTagged(eng::Engine& engine, const std::string& tag) {
  bool found = false;
  engine.ForEachObject([&](eng::SceneObject& o) { found = found || o.tag == tag; }, false);
  return found;
}

// Formats one finding so that the checks below need to name only the component, the field and the
// reason. It holds references, so it must not outlive the file name and error list given to
// CheckPunishments.
struct Reporter {
  const std::string& file;
  Errors& errors;
  void operator()(const eng::Component& c, const char* type, const std::string& field,
                  const std::string& why, bool warning = false) const {
    // The location reads "path#Type/field", which points at a single field of a single component;
    // the text after it repeats the type and path for a reader.
    errors.push_back({file, c.gameObject().path() + "#" + type + "/" + field,
                      std::string(type) + " on " + c.gameObject().path() + ": " + field + " " + why,
                      warning});
  }
};

// The tests run from the outermost piece inwards, and at most one is reported: an empty handle,
// then a component of the wrong kind, then a bar without its fill image.
void NeedBar(const Reporter& report, const eng::Component& c, const char* type, const char* field,
             const eng::Ref<eng::Behaviour>& bar) {
  if (!bar)
    report(c, type, field, "is not set: the punishment has no bar to fill and ends at once");
  else if (!As<StepBar>(bar))
    report(c, type, field, "is not a progress bar (LerpProgressBar)");
  else if (!As<StepBar>(bar)->BarFill())
    report(c, type, field, "has no fillImage: the punishment ends at once");
}

void NeedStates(const Reporter& report, const eng::Component& c, const char* type,
                const char* field, const eng::Asset<eng::AnimatorController>& controller,
                std::initializer_list<const char*> states) {
  // Unset, the student keeps its own controller.
  if (!controller) return;
  // FindState gives a negative number for an unknown name. Each missing state gets its own
  // finding, so a controller lacking two states is listed twice.
  for (const char* state : states)
    if (controller->FindState(state) < 0)
      report(c, type, field,
             "(" + controller.name + ") has no state \"" + state + "\" for the punishment to play");
}

void CheckComponents(eng::Engine& engine, const Reporter& report) {
  for (auto* s : eng::ComponentsInScene<SwipeLogger>(engine)) {
    NeedBar(report, *s, "SwipeLogger", "LerpProgressBar", s->LerpProgressBar);
    // These names must match, character for character, the strings that SwipeLogger plays,
    // including the space at the end of "root|fall ". A state renamed in only one of the two
    // places would make this check pass or fail wrongly.
    NeedStates(report, *s, "SwipeLogger", "slap_Punishment", s->slap_Punishment,
               {"RightToLeftSlap", "LeftToRightSlap", "root|fall "});
  }
  for (auto* h : eng::ComponentsInScene<HangingPunishment>(engine)) {
    if (!h->fillImage)
      report(*h, "HangingPunishment", "fillImage",
             "is not set: the punishment ends at the first rub");
    NeedStates(report, *h, "HangingPunishment", "hanging_Punishment", h->hanging_Punishment,
               {"RoundFalling", "IdleRopeFall"});
  }
  for (auto* s : eng::ComponentsInScene<ShockPunishment>(engine)) {
    NeedBar(report, *s, "ShockPunishment", "LerpProgressBar", s->LerpProgressBar);
    // The fill image is judged in two steps: unset is an error, while one that differs from the
    // bar's own fill is a warning. The comparison is made only when the bar and its fill both
    // exist, because NeedBar has already reported the other cases.
    if (!s->fillImage)
      report(*s, "ShockPunishment", "fillImage", "is not set: the day completes at once");
    else if (StepBar* bar = As<StepBar>(s->LerpProgressBar);
             bar && bar->BarFill() && bar->BarFill() != s->fillImage.get())
      report(*s, "ShockPunishment", "fillImage",
             "is not the bar's own fill: the taps never fill it", true);
  }
  for (auto* w : eng::ComponentsInScene<WhippingPunishment>(engine))
    NeedBar(report, *w, "WhippingPunishment", "lerpProgressBar", w->lerpProgressBar);
  for (auto* b : eng::ComponentsInScene<SlingBandMove>(engine))
    if (!b->pieTemplate) report(*b, "SlingBandMove", "pieTemplate", "is not set: no pie to pull");
  for (auto* d : eng::ComponentsInScene<DrawTrejectry>(engine))
    if (!d->lineRenderer)
      report(*d, "DrawTrejectry", "lineRenderer", "is not set: the flight is not drawn", true);
  for (auto* f : eng::ComponentsInScene<CameraFlashEffect>(engine)) {
    // Without an image nothing can be drawn, so that is an error; an empty curve is only a
    // warning. Both can be reported for the same component.
    if (!f->image) report(*f, "CameraFlashEffect", "image", "is not set: the flash shows nothing");
    if (f->flashCurve.keys.empty())
      report(*f, "CameraFlashEffect", "flashCurve", "has no keys: the flash stays invisible", true);
  }
  // One finding is enough however many extra lines there are; it is attached to the second in the
  // list, index 1, which the size test guarantees to exist.
  if (eng::ComponentsInScene<DrawTrejectry>(engine).size() > 1)
    report(*eng::ComponentsInScene<DrawTrejectry>(engine)[1], "DrawTrejectry", "instance",
           "is a second trajectory line; the scene aims with the last one only", true);
}

// Every timeline the director can come to play from its own fields and its script's answers.
std::vector<const eng::TimelineAsset*> DirectorTimelines(const SceneController& s) {
  // The vector keeps the order in which timelines are found, and the set beside it drops repeats.
  // A timeline used both at the start and as a choice's answer is therefore scanned once.
  std::vector<const eng::TimelineAsset*> out;
  std::set<const eng::TimelineAsset*> seen;
  // Takes null as well, so that unset fields and choices without a timeline need no test at the
  // places that call it.
  auto add = [&](const eng::TimelineAsset* t) {
    if (t && seen.insert(t).second) out.push_back(t);
  };
  add(s.playableAssetOnStart.get());
  if (const eng::TimelinePlayer* p = s.director.get()) add(p->asset());
  for (auto& t : s.DirectPlayableTimelines) add(t.get());
  for (auto& m : s.choicesDatas)
    for (auto& c : m.choices) add(c.playable.get());
  for (auto& r : s.explainChoicesDatas)
    for (auto& c : r.choices) add(c.playable.get());
  for (auto& m : s.demandDatas)
    for (auto& d : m.demand) add(d.playable.get());
  return out;
}

// Ties a timeline operation to the UIManager member it opens. The member is stored as a pointer to
// member, so one loop can test any display on whichever UIManager the scene holds.
struct Display {
  const char* op;
  const char* field;
  eng::Ref<eng::SceneObject> UIManager::*display;
  // True where finishing the punishment adds to the level-14 count. The shock is false because its
  // full bar completes the day directly.
  bool countsLevel14;
};

constexpr Display kDisplays[] = {
    {"DisplaySlapPunishUI", "slapUI", &UIManager::slapUI, true},
    {"DisplayHangingPunishUI", "handingUI", &UIManager::handingUI, true},
    {"DisplayWhippingPunishUI", "whippingUI", &UIManager::whippingUI, true},
    {"DisplayShockingPunishUI", "shockUI", &UIManager::shockUI, false},
    {"DisplaySlingPunishUI", "slingUI", &UIManager::slingUI, true},
};

void CheckPunishments(eng::Engine& engine, const std::string& file, Errors& errors) {
  // Comes before everything else, so that the boot scene fills the list in the same pass that
  // checks it. If a scene held several LevelControllers, the last one's list would stay.
  for (auto* boot : eng::ComponentsInScene<LevelController>(engine)) BootDays() = boot->levelName;
  const Reporter report{file, errors};
  CheckComponents(engine, report);

  for (const SceneController* s : eng::ComponentsInScene<SceneController>(engine)) {
    // Names of the operations that this director's timelines call on it. Signals aimed at another
    // component are left out by comparing ids, so each director is judged by its own timelines.
    std::set<std::string> opened;
    for (const eng::TimelineAsset* t : DirectorTimelines(*s))
      for (auto& track : t->tracks)
        for (auto& signal : track.signals)
          if (signal.component.id() == s->id()) {
            opened.insert(signal.op);
            // PauseTimeline("DisplaySlapPunishUI") opens the display right after pausing.
            if (signal.op == "PauseTimeline" && signal.arg.kind == eng::ArgKind::String)
              opened.insert(signal.arg.s);
          }
    const UIManager* ui = nullptr;
    // Keeps the first UIManager found and ignores later ones; it stays null when the scene has
    // none, and then every display opened below is reported.
    for (auto* u : eng::ComponentsInScene<UIManager>(engine)) ui = ui ? ui : u;
    bool counts = false, punishes = false;
    for (const Display& d : kDisplays) {
      if (!opened.count(d.op)) continue;
      punishes = true;
      // Stays true once one counting punishment is opened. A day that opens only the shock leaves
      // it false and skips the level-14 tests further down.
      counts = counts || d.countsLevel14;
      if (!ui || !(ui->*d.display))
        errors.push_back({file, s->gameObject().path(),
                          std::string("a timeline calls ") + d.op + " but the display has no " +
                              d.field + " to open",
                          false});
    }
    if (punishes && !HasTagged(engine, punishment::kStudentTag))
      errors.push_back({file, s->gameObject().path(),
                        std::string("the day opens a punishment but no object is tagged \"") +
                            punishment::kStudentTag + "\": it plays without the student",
                        true});

    // The day played as level 14.
    const std::vector<std::string>& days = BootDays();
    // Asks LevelController which entry of the day list is played as day 14, so the check follows
    // the same mapping as the class that owns the list. A negative answer means no entry, and the
    // test below handles it.
    const int index =
        LevelController::DayIndex(punishment::kMultiPunishmentLevel, int(days.size()));
    // The order matters: the index is tested for being negative before it is used on the list. A
    // scene goes on only if its own name, without folder and ending, is the entry found.
    if (!counts || index < 0 || days[size_t(index)] != SceneName(file)) continue;
    const auto counters = eng::ComponentsInScene<MultiplePunishmentLevel14>(engine);
    // CommonFinish falls back to completing the day when CountLevel14 fails, so the first finish
    // would end it. That is still playable, hence a warning.
    if (counters.empty()) {
      errors.push_back({file, s->gameObject().path(),
                        "this day is played as level 14 and finishes punishments, but has no "
                        "MultiplePunishmentLevel14: its first punishment completes the day",
                        true});
    } else if (long(s->DirectPlayableTimelines.size()) - s->DPTCounter < 2) {
      // The size is made signed before the subtraction. With 1 entry and a counter of 2 the result
      // is -1, which is below 2 and reported; an unsigned result would wrap to a huge number and
      // pass.
      errors.push_back({file, s->gameObject().path() + "#SceneController/DirectPlayableTimelines",
                        "level 14 hands its first two punishments on to the next direct timeline, "
                        "but DirectPlayableTimelines has fewer than two entries left",
                        true});
    }
  }
}

// The check is added as a side effect of initialising this constant at program start. Nothing
// reads the value, so the attribute keeps compilers from warning about it.
[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckPunishments);

}  // namespace
}  // namespace game
