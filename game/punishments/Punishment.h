#pragma once
// What the punishments share: the punished student, the level-14 count, the common finish that
// hands the day back to the director, and the small helpers for the bar and the day's timeline.
//
// A punishment sits inside one of the HUD's punishment displays; the director's display
// operations switch the display on, which enables the punishment. Faults of scene data (no
// student, no bar, no director, level 14 without its counter) are logged once per component
// and never leave the player stuck: the punishment plays on without the missing piece, or
// finishes at once when it cannot be played.
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Animator.h"
#include "engine/ui/Graphic.h"

namespace game {

class StepBar;

// Counts the punishments finished in a day played as level 14. One per scene that needs it.
class MultiplePunishmentLevel14 : public eng::Behaviour {
 public:
  // The last one created.
  static eng::Ref<MultiplePunishmentLevel14> instance;
  int studIndex = 0;
  void Awake() override;
};

namespace punishment {

// Tag of the punished student.
constexpr const char* kStudentTag = "Punish_Stud";
// The day whose punishments add up to one finish.
constexpr int kMultiPunishmentLevel = 14;

// One log line per component and fault.
class Faults {
 public:
  void Report(eng::Behaviour& who, const std::string& what);
  void Clear() { reported_.clear(); }

 private:
  std::set<std::string> reported_;
};

// The saved day number.
int SavedLevel(eng::Engine& engine);
// The punished student's animation controller; nullptr (reported) when there is no student or
// it has no controller.
eng::Animator* Student(eng::Behaviour& who, Faults& faults);
// The bar behind a handle; nullptr (reported) when the handle is empty or no bar.
StepBar* Bar(eng::Behaviour& who, const eng::Ref<eng::Behaviour>& bar, Faults& faults);
// The bar's fill, 0 when it has none.
float Fill(const StepBar* bar);
// The director's timeline: resume, play.
void ResumeDay();
// Adds one to the level-14 count; false (reported) when the scene has no counter.
bool CountLevel14(eng::Behaviour& who, Faults& faults, int* count = nullptr);
// The finish of the slap, the hanging and the whipping: in level 14 the first two hand on to
// the next direct timeline and the third completes the day; otherwise the day completes. Then
// the punishment's own object is switched off.
void CommonFinish(eng::Behaviour& who, Faults& faults);
// Completes the day through the director (reported when there is none).
void CompleteDay(eng::Behaviour& who, Faults& faults);
// Tells the transcript what the display says when it opens.
void Announce(eng::Behaviour& who);
// A transcript line about the punishment: "<display>: <what>".
void Note(eng::Behaviour& who, const std::string& what);

}  // namespace punishment
}  // namespace game
