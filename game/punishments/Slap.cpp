/*
 * Plays the slap as a chain of timed steps. An accepted swipe closes the isSwipe gate, steps the
 * bar and starts the zoom in; the end of the zoom calls Impact, which reads the bar and starts the
 * zoom out, and the end of that opens the gate again. When the bar is full enough, final_ keeps
 * the gate shut and a delayed call runs the common finish. Callbacks hold a Ref and test it,
 * because the component may be gone when they run.
 */
#include "game/punishments/Slap.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/hub/Roles.h"
#include "game/hub/StepBar.h"

namespace game {

namespace {
// Looks the main camera up on each call, so a tween step with no main camera present does nothing.
void SetFieldOfView(float value) {
  if (eng::Camera* camera = eng::Camera::main()) camera->fieldOfView = value;
}
}  // namespace

void SwipeLogger::OnEnable() {
  punishment::Announce(*this);
  // The play state is reset here because the same component can be enabled more than once; a
  // final_ left true would keep the gate shut after the first slap.
  isSwipe = true;
  final_ = false;
  slaps_ = 0;
  if (eng::Animator* student = punishment::Student(*this, faults_)) {
    punish_Stud = student;
    if (slap_Punishment) student->SetRuntimeAnimatorController(slap_Punishment);
  }
  // One handler however often the slap is enabled.
  eng::SwipeDetector::Unsubscribe(subscription_);
  const eng::Ref<SwipeLogger> self(this);
  subscription_ = eng::SwipeDetector::Subscribe(*this, [self](const eng::SwipeData& data) {
    if (SwipeLogger* slap = self.get()) slap->SwipeDetector_OnSwipe(data);
  });
  // Without a bar the slap cannot be played: hand the day back at once.
  if (!punishment::Bar(*this, LerpProgressBar, faults_)) punishment::CommonFinish(*this, faults_);
}

void SwipeLogger::OnDisable() {
  eng::SwipeDetector::Unsubscribe(subscription_);
  subscription_ = {};
}

// Only a left or right swipe closes the gate. Up and down return before isSwipe changes, so they
// cost the player nothing.
void SwipeLogger::SwipeDetector_OnSwipe(const eng::SwipeData& data) {
  if (!isSwipe || !isActiveAndEnabled()) return;
  engine().log().Info(std::string("Swipe in Direction: ") +
                      eng::SwipeDirectionName(data.Direction));
  const char* state = nullptr;
  if (data.Direction == eng::SwipeDirection::Left) state = "RightToLeftSlap";
  if (data.Direction == eng::SwipeDirection::Right) state = "LeftToRightSlap";
  if (!state) return;
  isSwipe = false;
  FillProgressBar(state);
}

void SwipeLogger::FillProgressBar(const std::string& aniamtionName) {
  // The bar is stepped at the swipe, and Impact reads its fill one zoom later, which gives the bar
  // time to move before the final test.
  if (StepBar* bar = punishment::Bar(*this, LerpProgressBar, faults_)) bar->ChangeProgress();
  const eng::Ref<SwipeLogger> self(this);
  SetFieldOfView(kFieldOfView);
  eng::Tween::Value(kFieldOfView, kZoomedFieldOfView, kZoomSeconds,
                    [](float v) { SetFieldOfView(v); })
      .SetTarget(*this)
      .OnComplete([self, aniamtionName] {
        if (SwipeLogger* slap = self.get()) slap->Impact(aniamtionName);
      });
}

void SwipeLogger::Impact(const std::string& state) {
  if (eng::ParticleEffect* particles = slapPartical.get()) particles->Play();
  if (eng::Animator* student = punish_Stud.get()) student->Play(state);
  const float fill = punishment::Fill(As<StepBar>(LerpProgressBar));
  ++slaps_;
  punishment::Note(*this, "hit " + std::to_string(slaps_) + ", bar " +
                              std::to_string(int(std::lround(fill * 100))) + "%");
  const eng::Ref<SwipeLogger> self(this);
  if (fill >= kFinalSlapAt) {
    // Must be set before the zoom out ends. That happens 0.7 + 0.4 = 1.1 s after the impact,
    // earlier than the finish at 1.5 s, and its callback would otherwise accept another swipe
    // while the student falls.
    final_ = true;
    isSwipe = false;
    if (eng::Animator* student = punish_Stud.get()) student->Play("root|fall ");
    eng::Tween::DelayedCall(
        kFallSeconds,
        [self] {
          if (SwipeLogger* slap = self.get()) punishment::CommonFinish(*slap, slap->faults_);
        },
        *this);
  }
  eng::Tween::Value(kZoomedFieldOfView, kFieldOfView, kZoomSeconds,
                    [](float v) { SetFieldOfView(v); })
      .SetDelay(kHoldSeconds)
      .SetTarget(*this)
      .OnComplete([self] {
        if (SwipeLogger* slap = self.get(); slap && !slap->final_) slap->isSwipe = true;
      });
}

// Offers nothing while a slap is playing. On a screen 1000 wide the right swipe runs from x 250 to
// 750 at half height, and the left one is the same with its ends swapped.
void SwipeLogger::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (!isSwipe) return;
  const eng::ScreenState& screen = engine().screen();
  const float y = screen.height * 0.5f, w = float(screen.width);
  eng::AutoplayAction right;
  right.kind = eng::AutoplayAction::Kind::Swipe;
  right.from = {w * 0.25f, y};
  right.to = {w * 0.75f, y};
  right.duration = 0.2f;
  right.label = "swipe right (" + gameObject().path() + ")";
  eng::AutoplayAction left = right;
  std::swap(left.from, left.to);
  left.label = "swipe left (" + gameObject().path() + ")";
  out.push_back(right);
  out.push_back(left);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::SwipeLogger, "SwipeLogger") {
  using S = game::SwipeLogger;
  t.base<eng::Behaviour>();
  t.field("LerpProgressBar", &S::LerpProgressBar);
  t.field("punish_Stud", &S::punish_Stud);
  t.field("isSwipe", &S::isSwipe);
  t.field("slap_Punishment", &S::slap_Punishment);
  t.field("slapPartical", &S::slapPartical);
  t.op("FillProgressBar", &S::FillProgressBar);
}
