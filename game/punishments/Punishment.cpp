/*
 * Shared steps that a punishment calls from opening to finish: announce the display, find the
 * student and the bar, read the fill, and hand the day back. Control ends in CommonFinish, which
 * either completes the day or, on level 14, counts and asks the director for its next direct
 * timeline. The count lives in the scene's MultiplePunishmentLevel14, reached through a static
 * handle set in Awake, so that component must have awoken before a punishment finishes. Missing
 * pieces are reported through the caller's Faults and do not stop the flow.
 */
#include "game/punishments/Punishment.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RichText.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/Roles.h"
#include "game/hub/StepBar.h"
#include "game/hub/UIManager.h"
#include "game/story/SceneController.h"

namespace game {

eng::Ref<MultiplePunishmentLevel14> MultiplePunishmentLevel14::instance;

void MultiplePunishmentLevel14::Awake() {
  instance = this;
}

namespace punishment {

// The message text is the key: insert fails for a text already held, so a fault met on every frame
// logs once, while a different text from the same component still gets its own line.
void Faults::Report(eng::Behaviour& who, const std::string& what) {
  if (!reported_.insert(what).second) return;
  who.engine().log().Error(who.gameObject().path() + ": " + what);
}

int SavedLevel(eng::Engine& engine) {
  return engine.prefs().GetInt(ResourceManager::Level);
}

eng::Animator* Student(eng::Behaviour& who, Faults& faults) {
  eng::SceneObject* student = who.engine().FindWithTag(kStudentTag);
  if (!student) {
    faults.Report(who, std::string("no object is tagged \"") + kStudentTag +
                           "\"; the punishment plays without the student");
    return nullptr;
  }
  eng::Animator* animator = student->GetComponent<eng::Animator>();
  if (!animator)
    faults.Report(who, "the punished student " + student->path() +
                           " has no Animator; the punishment plays without its animations");
  return animator;
}

StepBar* Bar(eng::Behaviour& who, const eng::Ref<eng::Behaviour>& bar, Faults& faults) {
  StepBar* b = As<StepBar>(bar);
  if (!b) faults.Report(who, "no progress bar (LerpProgressBar) is set");
  return b;
}

// Accepts a null bar, so callers can pass a failed cast straight in; a bar without a fill image
// also reads as 0.
float Fill(const StepBar* bar) {
  const eng::Image* fill = bar ? bar->BarFill() : nullptr;
  return fill ? fill->fillAmount : 0;
}

void ResumeDay() {
  if (eng::TimelinePlayer* p = UIManager::DirectorTimeline()) p->Resume();
}

bool CountLevel14(eng::Behaviour& who, Faults& faults, int* count) {
  MultiplePunishmentLevel14* counter = MultiplePunishmentLevel14::instance.get();
  if (!counter) {
    faults.Report(who, "level 14 has no MultiplePunishmentLevel14 to count its punishments");
    return false;
  }
  // Raised before it is copied out, so the first punishment of the day reports 1, not 0.
  ++counter->studIndex;
  if (count) *count = counter->studIndex;
  return true;
}

void CompleteDay(eng::Behaviour& who, Faults& faults) {
  if (SceneController* director = SceneController::Live())
    director->Levelcompletetion();
  else
    faults.Report(who, "no director to hand the day back to");
}

void CommonFinish(eng::Behaviour& who, Faults& faults) {
  Note(who, "done");
  if (SavedLevel(who.engine()) == kMultiPunishmentLevel) {
    int count = 0;
    if (!CountLevel14(who, faults, &count)) {
      // Without the counter the day completes as on any other day.
      CompleteDay(who, faults);
    } else if (count > 2) {
      // Starting from 0, the first two finishes give 1 and 2 and go on to another timeline; the
      // third gives 3 and completes the day.
      CompleteDay(who, faults);
    } else if (SceneController* director = SceneController::Live()) {
      director->OnDirectPlayTimeline();
    } else {
      faults.Report(who, "no director to hand the day back to");
    }
  } else {
    CompleteDay(who, faults);
  }
  // Runs on every path, even without a director, so the finished punishment does not stay on
  // screen.
  who.gameObject().SetActive(false);
}

void Announce(eng::Behaviour& who) {
  std::string seen;
  // Held in a std::function so that the lambda can call itself for the children. Inactive children
  // are skipped with their whole subtree, and the texts are joined in depth-first order, as in
  // "Title / Hint".
  const std::function<void(eng::SceneObject&)> read = [&](eng::SceneObject& o) {
    if (eng::Text* t = o.GetComponent<eng::Text>(); t && t->enabled()) {
      std::string line = eng::StripTags(t->text);
      std::replace(line.begin(), line.end(), '\n', ' ');
      if (!line.empty()) seen += (seen.empty() ? "" : " / ") + line;
    }
    for (const auto& child : o.children())
      if (child->activeSelf()) read(*child);
  };
  read(who.gameObject());
  eng::NoteForPlayer(who.gameObject().name + " shows" + (seen.empty() ? "" : ": " + seen));
}

void Note(eng::Behaviour& who, const std::string& what) {
  eng::NoteForPlayer(who.gameObject().name + ": " + what);
}

}  // namespace punishment
}  // namespace game

ENG_REGISTER_COMPONENT(game::MultiplePunishmentLevel14, "MultiplePunishmentLevel14") {
  t.base<eng::Behaviour>();
  t.field("studIndex", &game::MultiplePunishmentLevel14::studIndex);
}
