// Speech bubbles, the spoken answer and the tap-to-continue screen.
#include "game/story/Dialogue.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RichText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/ScriptRecords.h"
#include "game/hub/UIManager.h"
#include "game/story/SceneController.h"

namespace game {

namespace {
constexpr float kOpenTime = 0.7f;   // bubble scales in
constexpr float kCloseTime = 0.2f;  // bubble scales away
constexpr float kLinger = 2;        // seconds a closing line stays after typing
constexpr float kSpeedyTyping = 0.01f;

// Who says a line: a bubble object called just "Bubble" or "SpeechBubble" speaks for the
// character it hangs on; any other bubble is named after its speaker.
std::string SpeakerOf(const eng::SceneObject& bubble) {
  const bool generic = bubble.name == "Bubble" || bubble.name == "SpeechBubble";
  if (generic && bubble.parent()) return bubble.parent()->name;
  return bubble.name;
}

// The transcript line of a line that has finished typing.
void NoteLine(const eng::Ref<SpeechBubble>& bubble, const std::string& line) {
  const SpeechBubble* b = bubble.get();
  std::string text = eng::StripTags(line);
  std::replace(text.begin(), text.end(), '\n', ' ');  // one transcript line per speech line
  if (b && !text.empty()) eng::NoteForPlayer(SpeakerOf(b->gameObject()) + ": " + text);
}
}  // namespace

int RawLength(const std::string& text) {
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;  // every byte that starts a code point
  return count;
}

eng::TweenHandle TypeText(eng::Text& label, const std::string& line, float duration) {
  eng::Tween::KillTarget(label);
  label.text = line;
  label.visibleCharacters = 0;
  return eng::UiTween::Reveal(label, label.VisibleLength(), duration).From(0.0f);
}

void SpeechBubble::ShowDialogue(const SpeechData& data) {
  engine().log().Info("called ShowDialogue(SpeechData data)");
  CancelInvoke("HideScreen");  // the timed close of the line before must not cut this one
  eng::Transform* bubble = BubbleT.get();
  if (bubble) {
    opening_.Kill();
    closing_.Kill();
    if (bubble == &transform()) answer_.Kill();
    bubble->localScale = {0, 0, 0};
  }
  eng::Text* label = tDialogue.get();
  if (label) {
    eng::Tween::KillTarget(*label);
    label->text.clear();
    label->visibleCharacters = -1;
  }
  gameObject().SetActive(true);
  if (bubble) opening_ = eng::Tween::Scale(*bubble, 1, kOpenTime).SetEase(eng::Ease::OutBack);

  const float atNormalSpeed = RawLength(data.Dialogue) / kTypingSpeed;
  eng::Ref<SpeechBubble> self(this);
  auto noteWhenTyped = [self, line = data.Dialogue] { NoteLine(self, line); };
  switch (data.nextAction) {
    case NextAction::None:
    case NextAction::Choice:
      break;  // the empty bubble stays open
    case NextAction::Paused:
      if (label) TypeText(*label, data.Dialogue, atNormalSpeed).OnComplete(noteWhenTyped);
      break;
    case NextAction::AutoHide:
      if (label) TypeText(*label, data.Dialogue, atNormalSpeed).OnComplete(noteWhenTyped);
      Invoke("HideScreen", atNormalSpeed + kLinger);
      break;
    case NextAction::PauseWithTap: {
      const float typing = RawLength(data.Dialogue) / kTapLineTypingSpeed;
      const float wait = data.DelayHideSpeechData;
      if (label) TypeText(*label, data.Dialogue, typing).OnComplete(noteWhenTyped);
      // The day stops for the tap even when another line takes the bubble first: the pause
      // is timed apart from the typing, which the next line stops.
      eng::Tween::Value(0.0f, 1.0f, typing, [](float) {}).SetTarget(*this).OnComplete([self, wait] {
        if (SpeechBubble* b = self.get())
          eng::Tween::DelayedCall(
              wait,
              [self] {
                if (SpeechBubble* s = self.get()) s->EnablePauseTapScreen();
              },
              *b);
      });
      break;
    }
    case NextAction::SpeedyHide:
      if (label) TypeText(*label, data.Dialogue, kSpeedyTyping).OnComplete(noteWhenTyped);
      Invoke("HideScreen", kLinger);
      break;
  }
}

void SpeechBubble::EnablePauseTapScreen() {
  if (eng::TimelinePlayer* timeline = UIManager::DirectorTimeline()) timeline->Pause();
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* screen = ui->PauseTapScreen.get()) screen->SetActive(true);
}

void SpeechBubble::HideScreen() {
  eng::Transform* bubble = BubbleT.get();
  if (!bubble) return;
  // The answer spoken now closes the bubble itself when it is done.
  if (engine().time().time < answerUntil_) return;
  opening_.Kill();  // an opening still under way must not undo the close
  closing_.Kill();
  closing_ = eng::Tween::Scale(*bubble, 0, kCloseTime);
}

eng::Routine SpeechBubble::Ter(eng::Ref<SpeechBubble> sb, std::string textdata, float) {
  SpeechBubble* bubble = sb.get();
  if (!bubble) co_return;
  const float typing = RawLength(textdata) / kTypingSpeed;
  bubble->answer_.Kill();
  if (bubble->BubbleT.get() == &bubble->transform()) {  // the line's own scaling gives way
    bubble->opening_.Kill();
    bubble->closing_.Kill();
  }
  bubble->answer_ =
      eng::Tween::Scale(bubble->transform(), 1, kOpenTime).SetEase(eng::Ease::OutBack);
  bubble->answerUntil_ = bubble->engine().time().time + typing + kLinger;
  if (eng::Text* label = bubble->tDialogue.get()) {
    label->text.clear();
    TypeText(*label, textdata, typing).OnComplete([sb, textdata] { NoteLine(sb, textdata); });
  }
  co_await eng::WaitForSeconds(typing + kLinger);
  bubble = sb.get();
  if (!bubble) co_return;
  bubble->answer_ = eng::Tween::Scale(bubble->transform(), 0, kCloseTime);
  if (eng::Text* label = bubble->tDialogue.get()) {
    eng::Tween::KillTarget(*label);
    label->text.clear();
    label->visibleCharacters = -1;
  }
}

void PauseTapIntro::OnEnable() {
  eng::NoteForPlayer("tap to continue");
}

void PauseTapIntro::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  eng::AutoplayAction tap;
  tap.kind = eng::AutoplayAction::Kind::Tap;
  tap.label = "tap to continue (" + gameObject().path() + ")";
  const eng::ScreenState& screen = engine().screen();
  tap.from = {screen.width * 0.5f, screen.height * 0.5f};
  if (const eng::RectTransform* rect = gameObject().rectTransform()) {
    const eng::UiGeometry area = eng::UiLayout::Compute(*rect);
    if (area.onCanvas && !area.empty()) tap.from = area.screenCenter();
  }
  tap.to = tap.from;
  out.push_back(tap);
}

void PauseTapIntro::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* screen = ui->PauseTapScreen.get(); screen && screen->activeSelf())
      screen->SetActive(false);
  if (eng::TimelinePlayer* timeline = UIManager::DirectorTimeline()) timeline->Resume();
  if (SceneController* director = SceneController::Live()) director->HideDialogue();
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::SpeechBubble, "SpeechBubble") {
  t.base<eng::Behaviour>();
  t.field("tDialogue", &game::SpeechBubble::tDialogue);
  t.field("BubbleT", &game::SpeechBubble::BubbleT);
  t.op("EnablePauseTapScreen", &game::SpeechBubble::EnablePauseTapScreen);
  t.op("HideScreen", &game::SpeechBubble::HideScreen);
}

ENG_REGISTER_COMPONENT(game::PauseTapIntro, "PauseTapIntro") {
  t.base<eng::Behaviour>();
}

// The script records name the bubble a line is spoken in.
ENG_EXTEND_TYPE(game::SpeechData) {
  t.field("speechBubble", &game::SpeechData::speechBubble);
}
ENG_EXTEND_TYPE(game::Choice) {
  t.field("speechBubble", &game::Choice::speechBubble);
}
