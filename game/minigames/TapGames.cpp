/*
 * Gates timelines by pausing a player at the start of a game and resuming it on input. The tap
 * games resume on a press and schedule a pause half a second later, while the hold games pause on
 * release; their OnDisable resumes the player so the day is not left standing, but only if Start
 * has run. ThePrincipalMiniGame instead watches the name of the asset being played: Update
 * requests a prompt through a short timer, Prompt pauses the player, and each tap runs a coroutine
 * that plays on and pauses again. The registrations at the end bind the fields to their scene data
 * names.
 */
#include "game/minigames/TapGames.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RichText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/minigames/Tutorials.h"
#include "game/util/Timer.h"

namespace game {

namespace {
constexpr float kTapPlay = 0.5f;       // timeline seconds per tap
constexpr float kPromptTapPlay = 1;    // the same for the named-asset prompts
constexpr float kPromptDelay = 0.2f;   // before a prompt shows
constexpr float kPromptPulse = 1;      // the prompt label's ping-pong
constexpr float kAutoplayHold = 1.5f;  // how long the autoplayer holds

// Looked up anew on each call instead of being stored, and null when there is no director, so
// callers must test the result each time.
eng::TimelinePlayer* DayTimelineOf(const eng::Ref<SceneController>& own) {
  SceneController* d = minigame::Director(own);
  return d ? d->DayTimeline() : nullptr;
}

// Does nothing when the UI manager or its tutorial is absent, so the games also run without them.
void SetTapTapTut(bool on) {
  UIManager* ui = UIManager::Instance.get();
  TutorialManager* tutorial = ui ? ui->tutorial.get() : nullptr;
  if (tutorial) minigame::Show(tutorial->tapTapTut, on);
}

// Offers a tap on the open scene, labelled `what`.
void OfferSceneTap(eng::Engine& engine, const std::string& what,
                   std::vector<eng::AutoplayAction>& out) {
  // When UI covers every candidate point, no action is added, rather than one that would press a
  // button.
  eng::Vec2 at;
  if (minigame::OpenScreenPoint(engine, at))
    out.push_back({eng::AutoplayAction::Kind::Tap, at, at, 0, {}, what});
}

void OfferSceneHold(eng::Engine& engine, const std::string& what,
                    std::vector<eng::AutoplayAction>& out) {
  eng::Vec2 at;
  if (minigame::OpenScreenPoint(engine, at))
    out.push_back({eng::AutoplayAction::Kind::Hold, at, at, kAutoplayHold, {}, what});
}
}  // namespace

namespace minigame {

void HideCaption() {
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* caption = ObjectOf(ui->sceneText)) caption->SetActive(false);
}

// Tries fixed fractions of the screen in order, the centre first: on a 1000 by 2000 screen that is
// (500, 1000), then (500, 800). The answer holds only for the UI as it is at the time of the call,
// and `at` is left unchanged on false.
bool OpenScreenPoint(eng::Engine& engine, eng::Vec2& at) {
  const float w = float(engine.screen().width), h = float(engine.screen().height);
  static constexpr float kCandidates[][2] = {{0.5f, 0.5f}, {0.5f, 0.4f}, {0.5f, 0.6f},
                                             {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}};
  for (const auto& c : kCandidates) {
    const eng::Vec2 p{w * c[0], h * c[1]};
    if (!eng::EventSystem::Current().RaycastUi(p)) {
      at = p;
      return true;
    }
  }
  return false;
}

}  // namespace minigame

// ---- TapTapMiniGame ---------------------------------------------------------------------------

void TapTapMiniGame::Start() {
  // Set before anything else, so that OnDisable cleans up even when no director was found.
  started_ = true;
  if (eng::Text* label = tText.get()) {
    // The label keeps the rich text tags; only the note for the player has them stripped.
    label->text = helpText;
    if (!helpText.empty()) eng::NoteForPlayer("prompt: " + eng::StripTags(helpText));
  }
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController))
    p->Pause();
  else
    minigame::Fault(*this, "no director to drive; the taps do nothing");
  minigame::Show(UIGO, true);
  SetTapTapTut(true);
}

void TapTapMiniGame::Update() {
  if (!eng::Input::GetMouseButtonDown(0) || UIManager::IsPointerOverUIObject()) return;
  // The pause still pending from an earlier tap has to go first. With taps at 0 s and 0.4 s, the
  // first pause would otherwise strike at 0.5 s and leave the second tap 0.1 s of play; cancelled,
  // the timeline runs until 0.9 s.
  CancelInvoke("PauseTimeline");
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Resume();
  Invoke("PauseTimeline", kTapPlay);
}

void TapTapMiniGame::PauseTimeline() {
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Pause();
}

void TapTapMiniGame::OnDisable() {
  // Before Start nothing has been paused, and resuming here could set going a timeline that
  // something else holds.
  if (!started_) return;
  SetTapTapTut(false);
  // Must be cancelled before leaving, or the pause of the last tap could stop the day after the
  // game has ended.
  CancelInvoke("PauseTimeline");
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Resume();
  minigame::Show(UIGO, false);
  // Takes the whole object down even when only this component was disabled.
  gameObject().SetActive(false);
}

void TapTapMiniGame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  OfferSceneTap(engine(), "tap to play on", out);
}

// ---- TapTapGame -------------------------------------------------------------------------------

void TapTapGame::Start() {
  started_ = true;
  minigame::Title("Tap Tap to Eat...");
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController))
    p->Pause();
  else
    minigame::Fault(*this, "no director to drive; the taps do nothing");
}

void TapTapGame::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  // Same restart of the half second as in TapTapMiniGame, but with no test for UI under the
  // pointer.
  CancelInvoke("PauseTimeline");
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Resume();
  Invoke("PauseTimeline", kTapPlay);
}

void TapTapGame::PauseTimeline() {
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Pause();
}

void TapTapGame::OnDisable() {
  if (!started_) return;
  minigame::HideCaption();
  // The last tap's pause may still be pending here, and would undo the resume that follows.
  CancelInvoke("PauseTimeline");
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Resume();
}

void TapTapGame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  OfferSceneTap(engine(), "tap to eat", out);
}

// ---- TapHoldGame ------------------------------------------------------------------------------

void TapHoldGame::Start() {
  started_ = true;
  if (eng::Text* label = tText.get()) {
    label->text = tutorialText;
    if (!tutorialText.empty()) eng::NoteForPlayer("prompt: " + eng::StripTags(tutorialText));
  }
  minigame::Show(UIGO, true);
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController))
    p->Pause();
  else
    minigame::Fault(*this, "no director to drive; holding does nothing");
}

void TapHoldGame::Update() {
  // The player and effects are touched only on the frames of a press or a release, not while the
  // finger rests. A release counts only if the button does not read as held in that same frame.
  if (eng::Input::GetMouseButtonDown(0)) {
    if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Resume();
    if (eng::ParticleEffect* e = moneyPS.get()) e->Play();
    if (eng::ParticleEffect* e = Moneyps2.get()) e->Play();
  } else if (eng::Input::GetMouseButtonUp(0) && !eng::Input::GetMouseButton(0)) {
    if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Pause();
    if (eng::ParticleEffect* e = moneyPS.get()) e->Stop();
    if (eng::ParticleEffect* e = Moneyps2.get()) e->Stop();
  }
}

void TapHoldGame::OnDisable() {
  if (!started_) return;
  if (eng::TimelinePlayer* p = DayTimelineOf(sceneController)) p->Resume();
  minigame::Show(UIGO, false);
  gameObject().SetActive(false);
}

void TapHoldGame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  OfferSceneHold(engine(), "hold", out);
}

// ---- CreamApplyScript -------------------------------------------------------------------------

void CreamApplyScript::Start() {
  started_ = true;
  if (eng::TimelinePlayer* p = director.get()) {
    p->Pause();
  } else {
    // Nothing to hold back: the day goes on without the pour.
    faulted_ = true;
    minigame::Fault(*this, "no `director` timeline player to drive");
  }
  // Held from the start like the timeline, so that nothing pours before the first press.
  for (const auto& e : creamParticle)
    if (eng::ParticleEffect* effect = e.get()) effect->Pause();
  minigame::Title("Hold to pour medicine");
}

// Pauses the effects where TapHoldGame stops them, so a pour can be taken up again on the next
// press. Empty entries in the list are skipped.
void CreamApplyScript::Effects(bool play) {
  for (const auto& e : creamParticle)
    if (eng::ParticleEffect* effect = e.get()) play ? effect->Play() : effect->Pause();
}

void CreamApplyScript::Update() {
  eng::TimelinePlayer* p = director.get();
  if (eng::Input::GetMouseButtonDown(0)) {
    if (p) p->Resume();
    Effects(true);
  } else if (eng::Input::GetMouseButtonUp(0)) {
    if (p) p->Pause();
    Effects(false);
  }
}

// Lets the rest of the timeline run even if the finger was up, and the player paused, when the
// game ended.
void CreamApplyScript::OnDisable() {
  if (!started_) return;
  minigame::HideCaption();
  if (eng::TimelinePlayer* p = director.get()) p->Resume();
}

void CreamApplyScript::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  // Set in Start when there is no player; a hold would then move nothing forward.
  if (faulted_) return;
  OfferSceneHold(engine(), "hold to pour", out);
}

// ---- ThePrincipalMiniGame ---------------------------------------------------------------------

void ThePrincipalMiniGame::Start() {
  UIManager* ui = UIManager::Instance.get();
  // When a UI manager exists, its values replace whatever the scene data put in these two fields.
  // The live controller is a fallback for a director that is still empty afterwards.
  if (ui) {
    director = ui->sceneController;
    taptapGame = ui->TapTapMiniGameCanvas;
  }
  if (!director.get()) director = eng::Ref<SceneController>(SceneController::Live());
}

eng::TimelinePlayer* ThePrincipalMiniGame::Player() {
  SceneController* d = director.get();
  return d ? d->DayTimeline() : nullptr;
}

// The name must match exactly, including case and the number in front: "3_tap tap to check fever"
// gives 1 with the default list. Of duplicates, the first counts.
int ThePrincipalMiniGame::PromptIndex(const std::string& asset) const {
  const auto at = std::find(promptAssets.begin(), promptAssets.end(), asset);
  return at == promptAssets.end() ? -1 : int(at - promptAssets.begin());
}

void ThePrincipalMiniGame::Update() {
  eng::TimelinePlayer* player = Player();
  if (!player) {
    // The flag only limits the report to one. The lookup goes on each frame, so a player that
    // turns up later is still followed.
    if (!faulted_) minigame::Fault(*this, "no director timeline to follow");
    faulted_ = true;
    return;
  }
  if (PromptIndex(player->assetName()) >= 0) {
    // One request at a time, none while the prompt is up (not a new step routine a frame).
    if (!isTapTapMiniGameStart && !promptAsked_) {
      // Raised before the timer starts: at 60 frames a second, the 0.2 s delay spans about 12
      // updates, each of which would otherwise schedule its own prompt.
      promptAsked_ = true;
      // The callback keeps a reference and tests it, because the component may be gone by the time
      // the timer fires.
      const eng::Ref<ThePrincipalMiniGame> self(this);
      Timer::Schedule(*this, kPromptDelay, [self] {
        if (ThePrincipalMiniGame* g = self.get()) {
          // Cleared before the call, so that if Prompt declines, the next Update can ask again.
          g->promptAsked_ = false;
          g->Prompt();
        }
      });
    }
  } else {
    // Only on the way out of a prompt: resuming every frame would run the day past a choice
    // that paused it.
    if (isTapTapMiniGameStart) player->Resume();
    isTapTapMiniGameStart = false;
    minigame::Show(taptapGame, false);
  }
  // Comes after the asset test, so a tap in the very frame that leaves a prompt no longer counts.
  if (eng::Input::GetMouseButtonDown(0) && isTapTapMiniGameStart) {
    school::Haptic(engine());
    // A tap plays a full second from now: the pause of an earlier tap must not cut it short.
    StopCoroutine("PlayForASecond");
    StartCoroutine(PlayForASecond(), "PlayForASecond");
  }
}

// Runs 0.2 s after the request, when the timeline may have moved on, so the asset and the state
// are examined again instead of being passed in.
void ThePrincipalMiniGame::Prompt() {
  eng::TimelinePlayer* player = Player();
  // A request made in the last frames of a prompt asset must not pause the next one.
  const int prompt = player ? PromptIndex(player->assetName()) : -1;
  // An index of 0 or more also proves that `player` is not null, which the calls below rely on.
  if (isTapTapMiniGameStart || prompt < 0) return;
  // Set before the panel is looked for, so that taps work even without one.
  isTapTapMiniGameStart = true;
  player->Pause();
  eng::SceneObject* panel = taptapGame.get();
  if (!panel) return minigame::Fault(*this, "no tap-tap prompt panel; taps still play on");
  // Clamps to the last text: with three texts, index 4 takes the one at 2. The empty list is
  // handled first because size() - 1 would wrap around to a huge number.
  const std::string text = promptTexts.empty()
                               ? std::string()
                               : promptTexts[std::min<size_t>(prompt, promptTexts.size() - 1)];
  const auto& children = panel->children();
  // The label is expected as the panel's second child; with fewer children the panel is shown
  // without text or pulse.
  eng::SceneObject* label = children.size() > 1 ? children[1].get() : nullptr;
  if (eng::Text* t = label ? label->GetComponent<eng::Text>() : nullptr) t->text = text;
  panel->SetActive(true);
  eng::NoteForPlayer("prompt: " + text);
  if (label) {
    // The pulse loops without end, so the one left from an earlier prompt is ended first;
    // otherwise several would drive the same scale.
    eng::Tween::KillTarget(label->transform());
    eng::Tween::Scale(label->transform(), 1.f, kPromptPulse).SetLoops(-1, eng::LoopType::Yoyo);
  }
}

eng::Routine ThePrincipalMiniGame::PlayForASecond() {
  if (eng::TimelinePlayer* p = Player()) {
    // Play on from where the tap stopped it (starting over would never reach the end).
    if (p->state() == eng::TimelinePlayer::State::Paused)
      p->Resume();
    else if (!p->isPlaying())
      p->Play();
  }
  co_await eng::WaitForSeconds(kPromptTapPlay);
  // Fetched and tested again because a second has passed. A tap 0.3 s before the end of a prompt
  // asset wakes up in the next asset, which must not be paused unless it is a prompt too.
  if (eng::TimelinePlayer* p = Player())
    if (PromptIndex(p->assetName()) >= 0) p->Pause();
}

void ThePrincipalMiniGame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (isTapTapMiniGameStart) OfferSceneTap(engine(), "tap the prompt", out);
}

// ---- MiniGame29Script -------------------------------------------------------------------------

void MiniGame29Script::OnEnable() {
  minigame::Show(cam, true);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::TapTapMiniGame, "TapTapMiniGame") {
  using T = game::TapTapMiniGame;
  // `sceneController` and `UIGO` are inherited from MiniGame and so are not listed here;
  // TapTapGame, a plain Behaviour, has to register its own controller.
  t.base<game::MiniGame>();
  t.field("tText", &T::tText);
  t.field("helpText", &T::helpText);
  // Update and OnDisable use this same name as a string for Invoke and CancelInvoke, so a rename
  // has to cover them all.
  t.op("PauseTimeline", &T::PauseTimeline);
}

ENG_REGISTER_COMPONENT(game::TapTapGame, "TapTapGame") {
  using T = game::TapTapGame;
  t.base<eng::Behaviour>();
  t.field("sceneController", &T::sceneController);
  t.field("tText", &T::tText);
  t.field("helpText", &T::helpText);
  t.op("PauseTimeline", &T::PauseTimeline);
}

ENG_REGISTER_COMPONENT(game::TapHoldGame, "TapHoldGame") {
  using T = game::TapHoldGame;
  t.base<game::MiniGame>();
  t.field("tText", &T::tText);
  t.field("tutorialText", &T::tutorialText);
  t.field("moneyPS", &T::moneyPS);
  t.field("Moneyps2", &T::Moneyps2);
}

ENG_REGISTER_COMPONENT(game::CreamApplyScript, "CreamApplyScript") {
  using C = game::CreamApplyScript;
  t.base<eng::Behaviour>();
  t.field("director", &C::director);
  t.field("creamParticle", &C::creamParticle);
}

ENG_REGISTER_COMPONENT(game::ThePrincipalMiniGame, "ThePrincipalMiniGame") {
  using P = game::ThePrincipalMiniGame;
  t.base<eng::Behaviour>();
  t.field("director", &P::director);
  t.field("taptapGame", &P::taptapGame);
  t.field("isTapTapMiniGameStart", &P::isTapTapMiniGameStart);
  // The two lists are paired by position, so an asset inserted in one needs its text at the same
  // place in the other.
  t.field("promptAssets", &P::promptAssets);
  t.field("promptTexts", &P::promptTexts);
}

ENG_REGISTER_COMPONENT(game::MiniGame29Script, "MiniGame29Script") {
  using M = game::MiniGame29Script;
  t.base<eng::Behaviour>();
  t.field("cam", &M::cam);
}
