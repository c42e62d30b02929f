#pragma once
// The records a day scene's script is written in: dialogue lines, choice moments, explained
// requests, demands and the outcome of an answer. Plain data filled in the scene files; the
// director walks through arrays of them with its counters.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/timeline/TimelineAsset.h"

namespace game {

class SpeechBubble;

// How a speech bubble types its line, closes, and whether it stops the timeline.
enum class NextAction : int32_t {
  None = 0,          // the bubble opens, nothing is typed
  Paused = 1,        // typed at 20 characters a second, the bubble stays open
  Choice = 2,        // the bubble opens, nothing is typed; a choice panel follows
  AutoHide = 3,      // typed at 20 characters a second, closes 2 s after typing ends
  PauseWithTap = 4,  // typed at 15 a second, then pauses the day until the player taps
  SpeedyHide = 5,    // shown at once, closes after 2 s
};

// One line of dialogue.
struct SpeechData {
  eng::Ref<SpeechBubble> speechBubble;
  std::string Dialogue;  // rich text allowed
  NextAction nextAction = NextAction::None;
  // PauseWithTap only: seconds after typing ends before the day pauses for the tap.
  float DelayHideSpeechData = 0;
};

// What one answer does to the school, and how the video report shows it. Money in whole
// currency units; a negative amount is a cost.
struct ProtocolValue {
  std::string levelTitleText;
  std::string approveText;
  int approveAmount = 0;
  std::string cost_plusText;
  int cost_plusAmount = 0;
  int studentCount = 0;
  int tutionFeeAmount = 0;
  int studentHappiness = 0;  // percentage points
  int teacherCount = 0;
  int teacherCostAmount = 0;
  int teacherHappiness = 0;  // percentage points
  std::string SecretaryText;
  eng::Asset<eng::AudioClip> SecretaryVoiceOver;

  // The four money lines added up (kept within the int range instead of overflowing).
  int TotalMoney() const;
};

// One selectable answer.
struct Choice {
  // False: the principal speaks `Dialog` in `speechBubble` when this answer is chosen.
  bool isAnsNotBubbleAvailable = false;
  std::string Choices;  // button label
  eng::Asset<eng::SpriteAsset> Emoji;
  // A parameterless director operation called `ActionInvokeTime` seconds after the choice.
  std::string ActionEvent;
  float ActionInvokeTime = 0;
  // Played after the choice; unset keeps (and resumes) the current timeline.
  eng::Asset<eng::TimelineAsset> playable;
  eng::Ref<SpeechBubble> speechBubble;
  std::string Dialog;
  ProtocolValue protocolValue;
};

// One choice moment: two answers with pictures, or three answers.
struct ChoicesData {
  bool is2Choice = false;
  std::vector<Choice> choices;
};

// One approve-or-reject request: [0] approve, [1] reject.
struct ExplainChoice {
  std::vector<Choice> choices;
};

struct Demand {
  std::string demandName;
  eng::Asset<eng::SpriteAsset> signimage;
  eng::Asset<eng::TimelineAsset> playable;  // unset keeps the current timeline
};

// One demand moment: three demands in button order.
struct DemandData {
  std::vector<Demand> demand;
};

}  // namespace game
