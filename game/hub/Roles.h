#pragma once
// What the display hub and the subsystems ask of one another's screens. Each screen implements
// its role; the hub's handles and the live objects are read through the role, so no subsystem
// includes another's screens and no screen is called by an operation's name from code.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class TimelinePlayer;
}  // namespace eng

namespace game {

struct ProtocolValue;

// The component behind a hub handle as one of its roles; nullptr when the handle is empty or
// the component does not play the role. Works for types the caller only declares.
template <class Role, class T>
Role* As(const eng::Ref<T>& ref) {
  return dynamic_cast<Role*>(eng::ObjectTable::Get().Find(ref.id()));
}

// The live component of a role that has one per game (the boot object, the reward meter): the
// component publishes itself, readers see nullptr once it is destroyed.
template <class Role>
class LiveRole {
 public:
  static void Publish(eng::Component& component) { live_ = eng::Ref<eng::Component>(&component); }
  static Role* Get() { return dynamic_cast<Role*>(live_.get()); }

 private:
  static inline eng::Ref<eng::Component> live_;
};

// The day's director.
class DayDirector {
 public:
  virtual ~DayDirector() = default;
  virtual eng::TimelinePlayer* DayTimeline() = 0;
  virtual void HideDialogue() = 0;
};

// The boot object that maps the saved day onto the day scenes and moves between days.
class DaySequence {
 public:
  virtual ~DaySequence() = default;
  virtual int DayCount() const = 0;
  // The scene of the saved day; empty when there are no day scenes.
  virtual std::string SavedDayScene() const = 0;
  virtual void MoveToGame() = 0;
};

// Scene changes and captions behind a fade.
class SceneFader {
 public:
  virtual ~SceneFader() = default;
  virtual void NewSceneFade(const std::string& scene) = 0;
  virtual void NewSceneFade() = 0;  // to the saved day
  virtual void DoFadeBlack(float duration) = 0;
  virtual void DoFadeWithText(const std::string& text) = 0;
};

// The in-scene panel that shows the funds and the day.
class InSceneStatus {
 public:
  virtual ~InSceneStatus() = default;
  virtual void ShowFunds(int funds) = 0;
  virtual void ShowDay(int day) = 0;
};

// The video report at the end of a day.
class ReportScreen {
 public:
  virtual ~ReportScreen() = default;
  virtual void SetLevelProtocolValue(const ProtocolValue& outcome) = 0;
  virtual void AnimateVideoScreen() = 0;
};

// The screen shown after a rejected demand.
class PopularityScreen {
 public:
  virtual ~PopularityScreen() = default;
  virtual void ShowDemandRejection(const ProtocolValue& outcome) = 0;
};

// The day completion screen.
class CompletionScreen {
 public:
  virtual ~CompletionScreen() = default;
  virtual void Info() = 0;
};

// The swinging reward meter of the completion screen.
class RewardMeter {
 public:
  virtual ~RewardMeter() = default;
  virtual void CancelTweeen() = 0;
};

// A change label next to a HUD counter.
class StatCounter {
 public:
  virtual ~StatCounter() = default;
  virtual void Init() = 0;
};

// The caption over the scene: minigame titles and verdicts.
class SceneCaption {
 public:
  virtual ~SceneCaption() = default;
  virtual void ShowText(const std::string& text) = 0;         // glides up, gone after 2 s
  virtual void levelDetailShow(const std::string& text) = 0;  // stays until hidden
  // Turns the gliding caption to `degrees` about the screen normal.
  virtual void TiltCaption(float degrees) = 0;
};

// The popup that says why an answer cannot be approved.
class WarningPopup {
 public:
  virtual ~WarningPopup() = default;
  virtual void ShowWarning(const std::string& text) = 0;
};

// The row of progress dots of a minigame with several targets (the row created last).
class ProgressDots {
 public:
  virtual ~ProgressDots() = default;
  virtual void SetImageInViewPort() = 0;  // lights the next dot
  virtual int DotsLength() const = 0;     // the number of dots, one per target
};

}  // namespace game
