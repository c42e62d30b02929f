#pragma once
// Words on the screen during a day: the characters' speech bubbles, the principal's spoken
// answer, the captions gliding over the scene, the day's opening caption, the in-scene panel
// with the funds and the day, and a stand-alone caption screen.
//
// Typing reveals a rich text label from its first to its last visible character over a
// duration worked out from the raw length of the line (tags included), so a tag never shows
// half-typed and a line with tags types a little longer than its visible text suggests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

struct SpeechData;

// Characters per second of the typing speeds.
inline constexpr float kTypingSpeed = 20;
inline constexpr float kTapLineTypingSpeed = 15;

// Characters of the raw text (UTF-8 code points, rich text tags included).
int RawLength(const std::string& text);

// Puts `line` into the label and reveals it from the start over `duration` seconds of scaled
// time. Stops any tween already running on the label.
eng::TweenHandle TypeText(eng::Text& label, const std::string& line, float duration);

// A speech bubble on a character.
class SpeechBubble : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> tDialogue;     // the line's text
  eng::Ref<eng::Transform> BubbleT;  // the bubble graphic that scales in and out

  // Opens the bubble and types the line; its NextAction decides how it closes.
  void ShowDialogue(const SpeechData& data);
  // Pauses the day's timeline and shows the tap-to-continue screen.
  void EnablePauseTapScreen();
  // Scales the bubble graphic away; the object stays on and keeps its text.
  void HideScreen();

  // The principal's spoken answer after a choice (a step routine the director hosts): the
  // bubble object itself scales in, the answer types at the normal speed, stays 2 s, then the
  // bubble scales away and its text is cleared. `delay` is not used. While it is spoken the
  // answer owns the bubble: closing the line before it leaves the bubble open.
  static eng::Routine Ter(eng::Ref<SpeechBubble> sb, std::string textdata, float delay);

 private:
  // Each tween is killed only by the one that replaces it, so a line's close never stops the
  // answer spoken in the same bubble and a new line never drops the pause a tap line owes.
  eng::TweenHandle opening_;  // the line's graphic scaling in
  eng::TweenHandle closing_;  // the line's graphic scaling away
  eng::TweenHandle answer_;   // the spoken answer scaling the bubble in or away
  double answerUntil_ = -1;   // scaled time the answer being spoken scales away
};

// On the tap-to-continue screen of a PauseWithTap line: the first press closes the screen and
// the line and lets the day go on.
class PauseTapIntro : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  void OnEnable() override;  // the screen is shown: noted for the transcript
  void Update() override;
  // A tap in the middle of the screen it covers.
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;
};

// The gliding caption and the day's opening caption (the display's `sceneText`).
class InSceneText : public eng::Behaviour, public SceneCaption {
 public:
  eng::Ref<eng::RectTransform> TextRT;     // the gliding caption
  eng::Ref<eng::Text> tInfo;               // its text
  eng::Ref<eng::Image> textBG;             // dark band behind it
  eng::Ref<eng::SceneObject> LevelDetail;  // the opening caption block
  eng::Ref<eng::Text> levelText;           // text inside LevelDetail
  // Where LevelDetail sat when the caption was created (anchored position for UI elements).
  eng::Vec3 pos;

  void Awake() override;
  void OnEnable() override;

  // Shows a caption that fades in and glides up, fading out again after 2 s. A new caption
  // restarts from the bottom at once.
  void ShowText(const std::string& text) override;
  // Fades the caption out, if this object is on.
  void HideInsceneText();
  // Shows the day's opening caption.
  void levelDetailShow(const std::string& textData) override;
  void TiltCaption(float degrees) override;
};

// The in-scene panel: the funds and the day number (the display's `InScenePanel`). Nine presses
// on the day label open the hidden day picker.
class InSceneScreen : public eng::Behaviour, public InSceneStatus {
 public:
  eng::Ref<eng::Text> LevelText;
  eng::Ref<eng::Text> MoneyText;
  int pCOunt = 0;                           // presses on the day label since the last reset
  eng::Ref<eng::SceneObject> testingLevel;  // the day picker

  // Shows the funds and the day as they are now.
  void OnEnable() override;
  void ShowFunds(int funds) override;
  void ShowDay(int day) override;
  void PointerDownOnLevel();
  void PointerUpONLevel();
};

// On the day label: hands pointer presses to the in-scene panel above it.
class InSceneScreenDayLabel : public eng::Behaviour {
 public:
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData&) override;
  void OnPointerUp(const eng::PointerEventData&) override;
};

// A full-screen caption on black that fades in, uncovers the scene and fades out again.
class SceneSwitchText : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> FadeBG;
  eng::Ref<eng::Text> tInfo;

  void ShowText(const std::string& text);
};

}  // namespace game
