/*
 * Plays three punishments that fill a bar from player input, and a screen flash that switches
 * itself off. OnEnable of each punishment announces it and prepares or checks its bar. Hanging
 * adds to its fill image directly, while shock and whipping ask a StepBar to advance and test the
 * fill in Update. Once the bar is full, or cannot be played for want of its fill, control passes
 * to the shared finish code. The OfferAutoplay methods supply matching touches for automatic play.
 */
#include "game/punishments/BarPunishments.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/tween/Tween.h"
#include "game/hub/StepBar.h"
#include "game/hub/UIManager.h"
#include "game/story/SceneController.h"

namespace game {

namespace {

// Takes both points as fractions of the screen and turns them into pixels: on a 1000 by 2000
// screen {0.5, 0.3} becomes (500, 600).
eng::AutoplayAction SwipeAcross(eng::Engine& engine, eng::Vec2 from, eng::Vec2 to,
                                const std::string& label) {
  const eng::ScreenState& screen = engine.screen();
  eng::AutoplayAction a;
  a.kind = eng::AutoplayAction::Kind::Swipe;
  a.from = {screen.width * from.x, screen.height * from.y};
  a.to = {screen.width * to.x, screen.height * to.y};
  a.duration = 0.2f;
  a.label = label;
  return a;
}

}  // namespace

// ---- hanging -------------------------------------------------------------------------------

void HangingPunishment::OnEnable() {
  punishment::Announce(*this);
  isFingerDown = false;
  // The bar has to start empty on each switch-on, as a fill left at 1 would end the punishment at
  // the first movement.
  if (eng::Image* fill = fillImage.get())
    fill->fillAmount = 0;
  else
    faults_.Report(*this, "no fillImage for the bar; the punishment ends at the first rub");
  if (eng::Animator* student = punishment::Student(*this, faults_)) {
    // Kept for PlayOnStudent, which does nothing without a student, so the bar can still be filled
    // when none was found. An unset hanging_Punishment leaves the student's present controller in
    // place.
    hangind_Stud = student;
    if (hanging_Punishment) student->SetRuntimeAnimatorController(hanging_Punishment);
  }
}

void HangingPunishment::PlayOnStudent(const char* state) {
  if (eng::Animator* student = hangind_Stud.get()) student->Play(state);
}

void HangingPunishment::Update() {
  const std::vector<eng::Touch> touches = eng::Input::system().touches();
  for (const eng::Touch& touch : touches) {
    if (!isFingerDown && touch.phase == eng::TouchPhase::Began) isFingerDown = true;
    if (touch.phase == eng::TouchPhase::Moved) {
      // A new touch arms the flag and its first movement uses it up, so "RoundFalling" starts once
      // and is not restarted in every frame of the rub.
      if (isFingerDown) {
        isFingerDown = false;
        PlayOnStudent("RoundFalling");
        punishment::Note(*this, "swinging");
      }
      eng::Image* fill = fillImage.get();
      // A fixed step for each moving touch in a frame, whatever the distance or frame time: with
      // an increment of 0.25 the fourth step fills the bar, and two moving fingers add two steps
      // in one frame.
      if (fill) fill->fillAmount = std::min(1.0f, fill->fillAmount + IncrementFillAmount);
      if (!fill || fill->fillAmount >= 1) {
        PlayOnStudent("IdleRopeFall");
        punishment::CommonFinish(*this, faults_);
        // Leaves the loop at once, so other touches of the same frame cannot finish the punishment
        // a second time.
        return;
      }
    }
    if (touches.front().phase == eng::TouchPhase::Ended) {
      isFingerDown = false;
      PlayOnStudent("IdleRopeFall");
    }
  }
}

void HangingPunishment::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  const eng::ScreenState& screen = engine().screen();
  eng::AutoplayAction rub;
  rub.kind = eng::AutoplayAction::Kind::Path;
  const float cx = screen.width * 0.5f, cy = screen.height * 0.45f, r = screen.width * 0.2f;
  // Nine points that jump between left and right: on a screen 1000 wide x alternates between 300
  // and 700, while y rises by 4 pixels a point.
  for (int i = 0; i <= 8; ++i) rub.path.push_back({cx + (i % 2 ? r : -r), cy + float(i) * 4});
  rub.duration = 0.3f;
  rub.label = "rub (" + gameObject().path() + ")";
  out.push_back(rub);
}

// ---- shock ---------------------------------------------------------------------------------

void ShockPunishment::OnEnable() {
  punishment::Announce(*this);
  punishment::Bar(*this, LerpProgressBar, faults_);
  if (!fillImage) faults_.Report(*this, "no fillImage to end on; the day completes at once");
}

void ShockPunishment::Update() {
  // Presses during a running shock are ignored and not stored, so at most one step is asked of the
  // bar per kShockSeconds.
  if (eng::Input::GetMouseButtonDown(0) && !isplaying) {
    isplaying = true;
    if (StepBar* bar = punishment::Bar(*this, LerpProgressBar, faults_)) bar->ChangeProgress();
    ++shocks_;
    punishment::Note(*this, "tap " + std::to_string(shocks_));
    punishment::ResumeDay();
    // The delayed call may outlive the component, so it holds a Ref and checks it before clearing
    // the flag.
    const eng::Ref<ShockPunishment> self(this);
    eng::Tween::DelayedCall(
        kShockSeconds,
        [self] {
          if (ShockPunishment* shock = self.get()) shock->isplaying = false;
        },
        *this);
  }
  // Runs every frame and not only after a press, so a fill that reaches 1 some time later is still
  // noticed.
  CompleteProgressBar();
}

void ShockPunishment::CompleteProgressBar() {
  const eng::Image* fill = fillImage.get();
  if (fill && fill->fillAmount < 1) return;
  // A bar without its fill cannot be played: the day is handed back at once.
  punishment::Note(*this, "done");
  punishment::CompleteDay(*this, faults_);
  // Switching the object off ends its updates; otherwise the full bar would complete the day again
  // in the next frame.
  gameObject().SetActive(false);
}

void ShockPunishment::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (isplaying) return;
  const eng::ScreenState& screen = engine().screen();
  eng::AutoplayAction tap;
  tap.kind = eng::AutoplayAction::Kind::Tap;
  tap.from = tap.to = {screen.width * 0.5f, screen.height * 0.45f};
  tap.label = "tap (" + gameObject().path() + ")";
  out.push_back(tap);
}

// ---- whipping ------------------------------------------------------------------------------

void WhippingPunishment::Awake() {
  const eng::Ref<WhippingPunishment> self(this);
  // Lasts from Awake to OnDestroy and not just while the object is on, so swipes can still arrive
  // when it is switched off and the handler has to test for that.
  subscription_ = eng::SwipeDetector::Subscribe(*this, [self](const eng::SwipeData& data) {
    if (WhippingPunishment* whip = self.get()) whip->SwipeDetector_OnSwipe(data);
  });
}

void WhippingPunishment::OnDestroy() {
  eng::SwipeDetector::Unsubscribe(subscription_);
}

void WhippingPunishment::OnEnable() {
  punishment::Announce(*this);
  strokes_ = 0;
  if (StepBar* bar = punishment::Bar(*this, lerpProgressBar, faults_)) {
    if (eng::Image* fill = bar->BarFill()) fill->fillAmount = 0;
  }
}

void WhippingPunishment::SwipeDetector_OnSwipe(const eng::SwipeData& data) {
  // Once finished (switched off) it no longer reacts.
  if (!isSwipe || !isActiveAndEnabled()) return;
  engine().log().Info(std::string("Swipe in Direction: ") +
                      eng::SwipeDirectionName(data.Direction));
  // Other directions are logged but neither move the bar nor resume the day.
  if (data.Direction != eng::SwipeDirection::Up) return;
  StepBar* bar = punishment::Bar(*this, lerpProgressBar, faults_);
  // One drag raises several swipes; the transcript tells the strokes the bar took.
  if (bar && !bar->Busy()) punishment::Note(*this, "stroke " + std::to_string(++strokes_));
  // Called for a busy bar too, although such a swipe is not counted as a stroke. Busy has to be
  // asked before this call, while it still tells whether the bar was free for the swipe.
  if (bar) bar->ChangeProgress();
  punishment::ResumeDay();
}

void WhippingPunishment::Update() {
  StepBar* bar = As<StepBar>(lerpProgressBar);
  // Waits only while there is a bar with a fill below 1. A missing bar or fill falls through to
  // the finish, so the punishment cannot hang.
  if (bar && bar->BarFill() && punishment::Fill(bar) < 1) return;
  const int level = punishment::SavedLevel(engine());
  std::string line = "whipping done on level " + std::to_string(level);
  if (level == punishment::kMultiPunishmentLevel)
    if (auto* counter = MultiplePunishmentLevel14::instance.get())
      line += ", count " + std::to_string(counter->studIndex + 1);
  engine().log().Info(line);
  punishment::CommonFinish(*this, faults_);
}

void WhippingPunishment::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  // From 30% to 60% of the screen height along the middle; y grows upwards here, which makes it an
  // Up swipe, the one direction the handler accepts.
  out.push_back(
      SwipeAcross(engine(), {0.5f, 0.3f}, {0.5f, 0.6f}, "swipe up (" + gameObject().path() + ")"));
}

// ---- flash ---------------------------------------------------------------------------------

void CameraFlashEffect::OnEnable() {
  StartCoroutine(FlashAnimation(), "FlashAnimation");
}

void CameraFlashEffect::OnDisable() {
  StopCoroutine("FlashAnimation");
}

eng::Routine CameraFlashEffect::FlashAnimation() {
  co_await eng::NextFrame();
  // Turns seconds into progress from 0 to 1: with a time of 0.5 the rate is 2, so a frame of 0.1 s
  // adds 0.2. The test for zero avoids the division.
  const float rate = time > 0 ? 1 / time : 0;
  float elapsed = 0;
  // Taken once, before the loop. The flash writes this colour back each frame with a new alpha, so
  // a change of colour made elsewhere in the meantime is overwritten.
  eng::Color kept = image ? image->color : eng::Color{1, 1, 1, 1};
  // A zero time counts as over at once.
  if (time <= 0) elapsed = 2;
  // Progress is advanced after the test, so the last sample of the curve usually lies a little
  // beyond 1.
  while (elapsed <= 1) {
    co_await eng::NextFrame();
    elapsed += rate * eng::Time::deltaTime();
    if (eng::Graphic* g = image.get()) {
      kept.a = flashCurve.Evaluate(elapsed);
      g->color = kept;
    }
  }
  // Comes last because it brings on OnDisable, which stops this very coroutine; a step placed
  // after it might not run.
  gameObject().SetActive(false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::HangingPunishment, "HangingPunishment") {
  using H = game::HangingPunishment;
  t.base<eng::Behaviour>();
  // OnEnable clears this flag, so a value set in the data does not outlast switching on.
  t.field("isFingerDown", &H::isFingerDown);
  t.field("IncrementFillAmount", &H::IncrementFillAmount);
  t.field("fillImage", &H::fillImage);
  t.field("hanging_Punishment", &H::hanging_Punishment);
  t.field("hangind_Stud", &H::hangind_Stud);
}

ENG_REGISTER_COMPONENT(game::ShockPunishment, "ShockPunishment") {
  using S = game::ShockPunishment;
  t.base<eng::Behaviour>();
  t.field("LerpProgressBar", &S::LerpProgressBar);
  t.field("fillImage", &S::fillImage);
  t.field("isplaying", &S::isplaying);
  t.op("CompleteProgressBar", &S::CompleteProgressBar);
}

ENG_REGISTER_COMPONENT(game::WhippingPunishment, "WhippingPunishment") {
  using W = game::WhippingPunishment;
  t.base<eng::Behaviour>();
  t.field("isSwipe", &W::isSwipe);
  t.field("lerpProgressBar", &W::lerpProgressBar);
}

ENG_REGISTER_COMPONENT(game::CameraFlashEffect, "CameraFlashEffect") {
  using C = game::CameraFlashEffect;
  t.base<eng::Behaviour>();
  t.field("flashCurve", &C::flashCurve);
  t.field("time", &C::time);
  t.field("image", &C::image);
}
