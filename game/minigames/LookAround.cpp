/*
 * Catching games played by looking around, and a game of judging by swipes. CameraLook turns the
 * view with one finger; CheatCatcher casts a ray forward each frame, fills a ring while it meets a
 * tagged target and, once full, disables that collider, counts it and calls the subclass's Caught.
 * The subclass starts a reaction and decides whether the day ends. Scripts on the pupils switch
 * their colliders on after a delay, which makes them catchable. The count of catches, studCount,
 * decides the ending and, in the hall, who acts next. SwipeCheckScript handles one case per
 * activation.
 */
#include "game/minigames/LookAround.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/CameraTweens.h"
#include "engine/camera/LookRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/media/ParticleEffect.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/tween/Tween.h"
#include "game/hub/Roles.h"
#include "game/hub/UIManager.h"

namespace game {

namespace {
constexpr float kFillPerSecond = 0.5f;  // 2 s of steady aim fill the ring
constexpr float kFull = 1 - 1e-4f;      // a float sum of 120 frames of 1/120 counts as full
constexpr float kWideView = 60, kNarrowView = 30;
constexpr float kWideningTime = 0.2f;
constexpr float kReactionDelay = 0.2f;
constexpr float kBucketFor = 1.5f;
// The first is added to the target's x; the second is the bucket's height itself, whatever the
// target's height.
constexpr float kBucketDx = 0.9f, kBucketY = 1.61f;
constexpr float kDayEnd = 2, kFieldDayEnd = 1;
constexpr int kCouples = 3;
constexpr float kEase = 10;
const eng::Vec3 kBallTarget{0, 1, -3.85f};
constexpr float kBallFlight = 1, kBallShowDelay = 1;
constexpr float kWrongPop = 0.3f;
constexpr float kSwipeThreshold = 5;
constexpr const char* kAllCaught = "Caught them all!";

// Objects tagged as targets that carry a collider, switched on or not.
int CountTargets(eng::Engine& engine) {
  // Catching disables a collider but leaves it and the tag in place, so this total does not shrink
  // during play and can be compared with studCount.
  int n = 0;
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        if (o.tag == lookaround::kTargetTag && o.GetComponent<eng::Collider>()) ++n;
      },
      false);
  return n;
}
// Who the player sees caught: the figure (the nearest object up from the collider with an
// animator or a timeline player), else the collider's own object.
const std::string& Figure(eng::SceneObject& o) {
  for (eng::SceneObject* p = &o; p; p = p->parent())
    if (p->GetComponent<eng::Animator>() || p->GetComponent<eng::TimelinePlayer>()) return p->name;
  return o.name;
}
}  // namespace

eng::BoxCollider* FirstBoxCollider(eng::SceneObject& o) {
  // Null when there is none; callers test for it.
  return o.GetComponentInChildren<eng::BoxCollider>(true);
}

// ---- CameraLook -------------------------------------------------------------------------------

void CameraLook::Update() {
  if (eng::Input::touchCount() != 1) return;  // two fingers do not turn the view
  const eng::Touch touch = eng::Input::GetTouch(0);
  if (touch.phase != eng::TouchPhase::Moved) return;
  const float dt = engine().time().deltaTime;
  // The fields hold the state between frames; this helper is filled from them, turned, and read
  // back.
  eng::LookAngles look{xRotation, yRotation, xClamp, yClamp};
  look.Turn(touch.deltaPosition, swipeSensitivity, dt);
  xRotation = look.pitch;
  yRotation = look.yaw;
  // Eases toward the angles only in frames with finger movement, so the view can lag behind
  // xRotation and yRotation and stays there once the finger rests.
  eng::EaseRotation(transform(), look.Rotation(), kEase * dt);
}

// ---- CheatCatcher -----------------------------------------------------------------------------

void CheatCatcher::OpenDay(bool indicator, bool inScenePanel) {
  UIManager* ui = UIManager::Instance.get();
  // Without a UIManager there is nothing to open, and the game runs on without it.
  if (!ui) return;
  if (indicator) minigame::Show(ui->infinityIndicatorScreen, true);
  if (eng::SceneObject* loading = ui->LoadingScreen.get(); loading && loading->activeSelf())
    loading->SetActive(false);
  if (inScenePanel)
    if (eng::SceneObject* panel = ObjectOf(ui->InScenePanel)) panel->SetActive(true);
}

void CheatCatcher::SetFill(float v) {
  // The image's own fillAmount is the only record of how long the aim has been held; whatever else
  // writes to it changes the progress.
  if (eng::Image* ring = circleFillImage.get()) ring->fillAmount = v;
}

float CheatCatcher::Fill() const {
  const eng::Image* ring = circleFillImage.get();
  return ring ? ring->fillAmount : 0;
}

void CheatCatcher::Zoom(float fov, float seconds) {
  eng::Camera* cam = camera.get();
  if (!cam) return;
  // Update asks for a zoom in frame after frame, so the tween of the frame before is ended first
  // instead of piling up.
  zoom_.Kill();
  zoom_ = eng::CameraTween::FieldOfView(*cam, fov, seconds);
  zoomTo_ = fov;
}

void CheatCatcher::Update() {
  if (done_) return;
  // Without a ring nothing could ever be caught, so the day is completed rather than left hanging.
  if (!circleFillImage.get()) {
    minigame::Fault(*this, "has no aim ring in `circleFillImage`; the day goes on");
    done_ = true;
    return CompleteAfter(kDayEnd);
  }
  eng::RaycastHit hit;
  // Three outcomes: a ray that meets nothing empties the ring, one that meets an untagged object
  // leaves it alone, and one that meets a target fills it.
  if (!eng::RaycastForward(transform(), hit)) {
    SetFill(0);
    Zoom(kWideView, kWideningTime);
    return;
  }
  eng::SceneObject* found = hit.gameObject();
  eng::Collider* target = hit.collider.get();
  if (!found || !target) return;
  if (LogsHits()) engine().log().Info("Collide:" + found->name);
  if (found->tag != lookaround::kTargetTag) return;  // the ring stays as it is
  if (HidesIndicatorOnAim())
    if (UIManager* ui = UIManager::Instance.get())
      minigame::Show(ui->infinityIndicatorScreen, false);
  if (Fill() < 1) {
    // At 60 frames a second this adds 0.5 / 60, about 0.0083, so an empty ring takes 120 frames.
    SetFill(std::min(1.0f, Fill() + kFillPerSecond * engine().time().deltaTime));
    // The farther the target, the slower the zoom: distance 6 at moveSpeed 3 takes 2 s. The lower
    // bound keeps a moveSpeed of zero from dividing.
    Zoom(kNarrowView, hit.distance / std::max(0.01f, moveSpeed));
  }
  // A ring left full by the last catch passes this at once, so the next target is caught in its
  // first frame if the ray has not missed in between.
  if (Fill() < kFull) return;
  // Caught: the ring stays full until the ray misses everything.
  SetFill(1);
  // Takes the target out of the ray's way, so the same one is not caught again in the next frame.
  target->SetEnabled(false);
  // Raised before Caught, because the subclasses and LightDot compare the count with this catch
  // included.
  ++studCount;
  eng::NoteForPlayer("caught: " + Figure(*found) + " (" + std::to_string(studCount) + ")");
  Caught(*target);
}

// Lights one more dot and returns true when the day should end.
bool CheatCatcher::LightDot(ProgressDots* dots) {
  if (!dots) {
    // No row to count on: the day is handed back after this catch.
    minigame::Fault(*this, "has no progress dots to count the targets; the day completes");
    return true;
  }
  dots->SetImageInViewPort();
  const int targets = CountTargets(engine());
  // With 5 dots and 3 targets the row could never fill, so the third catch ends the day; with 3
  // dots and 5 targets the third does too. Equal numbers go on to the plain comparison below.
  if (dots->DotsLength() != targets && studCount >= std::min(targets, dots->DotsLength())) {
    minigame::Fault(*this, "dotsLength " + std::to_string(dots->DotsLength()) +
                               " does not match the " + std::to_string(targets) +
                               " targets; the day completes");
    return true;
  }
  return studCount == dots->DotsLength();
}

void CheatCatcher::HideRing() {
  if (eng::Image* ring = circleFillImage.get())
    if (eng::SceneObject* parent = ring->gameObject().parent()) parent->SetActive(false);
}

void CheatCatcher::CompleteAfter(float seconds) {
  // Set now and not after the wait, so neither aiming nor autoplay goes on during it.
  done_ = true;
  eng::NoteForPlayer("every target caught");
  const eng::Ref<CheatCatcher> self(this);
  // The callback keeps only a Ref, since this object may be gone when the wait is over.
  minigame::After(*this, seconds, [self] {
    if (!self.get()) return;
    if (SceneController* d = minigame::Director())
      d->Levelcompletetion();
    else
      minigame::Fault(*self.get(), "no director to complete the day");
  });
}

void CheatCatcher::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (done_) return;
  const eng::Vec2 mid{float(engine().screen().width) * 0.5f,
                      float(engine().screen().height) * 0.5f};
  eng::RaycastHit hit;
  if (eng::RaycastForward(transform(), hit) && hit.gameObject() &&
      hit.gameObject()->tag == lookaround::kTargetTag) {
    // 2.3 s is a little more than the 2 s an empty ring needs.
    out.push_back({eng::AutoplayAction::Kind::Hold, mid, mid, 2.3f, {}, "hold the aim"});
    return;
  }
  CameraLook* look = gameObject().GetComponent<CameraLook>();
  // The pixel distance below is divided by the sensitivity, so zero must not get past this point.
  if (!look || look->swipeSensitivity <= 0) return;
  // The catchable target nearest to the current aim, aimed at a part of it that nothing in
  // front hides (a desk may cover a pupil's middle).
  const eng::Vec3 eye = transform().position();
  const auto clampAngles = [&](eng::Vec2 a) {
    // The limits may be stored in either order, while std::clamp needs the lower one first.
    a.x = std::clamp(a.x, std::min(look->xClamp.x, look->xClamp.y),
                     std::max(look->xClamp.x, look->xClamp.y));
    a.y = std::clamp(a.y, std::min(look->yClamp.x, look->yClamp.y),
                     std::max(look->yClamp.x, look->yClamp.y));
    return a;
  };
  const auto aimAt = [&](eng::Collider& c) {
    const eng::WorldShape shape = c.worldShape();
    // Heights as shares of the half height, tried in this order: the middle, half way up, near the
    // top, half way down.
    for (const float up : {0.0f, 0.5f, 0.8f, -0.5f}) {
      const eng::Vec3 point = shape.center + shape.axis[1] * (shape.half.y * up);
      const eng::Vec2 a = eng::LookAnglesOf(point - eye);
      // An angle within the limits comes back from the clamp unchanged, so exact comparison is
      // right here; a point the view cannot turn to is passed over.
      if (clampAngles(a).x != a.x || clampAngles(a).y != a.y) continue;
      eng::RaycastHit hit;
      const eng::Vec3 way = point - eye;
      // The point counts only if the first thing the ray meets is this very collider.
      if (way.length() > 0 && eng::Physics::Raycast({eye, way.normalized()}, hit) &&
          hit.collider.get() == &c)
        return a;
    }
    // No point was both reachable and visible: aim at the object's position as far as the limits
    // allow, which may still bring a better angle for the next offer.
    return clampAngles(eng::LookAnglesOf(c.gameObject().transform().position() - eye));
  };
  std::optional<eng::Vec2> best;
  engine().ForEachObject(
      [&](eng::SceneObject& o) {
        if (o.tag != lookaround::kTargetTag) return;
        auto* c = o.GetComponent<eng::Collider>();
        // Leaves out targets already caught and those whose collider has not been switched on yet.
        if (!c || !c->isActiveAndEnabled()) return;
        const eng::Vec2 a = aimAt(*c);
        // Measured from the angles the view is heading for, not from the transform, which may
        // still be catching up.
        const eng::Vec2 d{a.x - look->xRotation, a.y - look->yRotation};
        if (!best ||
            std::hypot(d.x, d.y) < std::hypot(best->x - look->xRotation, best->y - look->yRotation))
          best = a;
      },
      true);
  if (!best) return;
  // A frame time of zero would make the division below fail, so 1/60 s stands in for it.
  const float dt = engine().time().deltaTime > 0 ? engine().time().deltaTime : 1.0f / 60;
  const float perPixel = look->swipeSensitivity * dt;
  // degrees = -pixels x sensitivity x frame time, summed over the swipe's frames.
  eng::Vec2 move{-(best->y - look->yRotation) / perPixel, -(best->x - look->xRotation) / perPixel};
  // Limits one swipe to 0.8 of the shorter screen side; a longer turn takes several offers. On 800
  // x 600 the limit is 480, so a move of (600, 800), length 1000, becomes (288, 384).
  const float reach = float(std::min(engine().screen().width, engine().screen().height)) * 0.8f;
  const float length = std::hypot(move.x, move.y);
  if (length > reach) move = {move.x * reach / length, move.y * reach / length};
  // Half of the move lies on either side of the screen's middle, at most 0.4 of the shorter side,
  // so both ends stay on screen.
  const eng::Vec2 from{mid.x - move.x / 2, mid.y - move.y / 2},
      to{from.x + move.x, from.y + move.y};
  // The view follows the aim only while the finger moves: the finger slides to the target, then
  // wiggles on the spot until the view has caught up.
  constexpr int kSlideFrames = 36, kWiggleFrames = 48;
  // The path has 37 + 47 + 1 = 85 points and so 84 steps, one for each frame of the duration: 1.4
  // s at 60 frames a second.
  eng::AutoplayAction swipe{
      eng::AutoplayAction::Kind::Path,          from, to,
      float(kSlideFrames + kWiggleFrames) * dt, {},   "look toward the next target"};
  for (int i = 0; i <= kSlideFrames; ++i)
    swipe.path.push_back(eng::Lerp(from, to, float(i) / kSlideFrames));
  // CameraLook reacts only to touches that move, hence two pixels back and forth. The path closes
  // on the target point, so the wiggle adds no turn in the end.
  for (int i = 1; i < kWiggleFrames; ++i) swipe.path.push_back({to.x + (i % 2 ? 2.f : 0.f), to.y});
  swipe.path.push_back(to);
  out.push_back(std::move(swipe));
}

// ---- the four catchers ------------------------------------------------------------------------

eng::Ref<StudentSleepingScript> StudentSleepingScript::instance;
eng::Ref<ExamCheatingMinigame> ExamCheatingMinigame::instance;
eng::Ref<FootballPeeingMinigame> FootballPeeingMinigame::instance;
eng::Ref<KissingInHallMinigame> KissingInHallMinigame::instance;

void StudentSleepingScript::Awake() {
  // The last one to wake takes over the shared reference.
  instance = eng::Ref<StudentSleepingScript>(this);
}

void StudentSleepingScript::Start() {
  OpenDay(false, true);
  SetFill(0);
}

void StudentSleepingScript::Caught(eng::Collider& target) {
  // Both may be gone when the delay is over, so the callback holds Refs and gives up if either is
  // empty.
  const eng::Ref<eng::Collider> hitRef(&target);
  const eng::Ref<StudentSleepingScript> self(this);
  minigame::After(*this, kReactionDelay, [self, hitRef] {
    StudentSleepingScript* s = self.get();
    eng::Collider* t = hitRef.get();
    if (!s || !t) return;
    if (eng::SceneObject* bucket = s->iceBucket.get()) {
      // Read when the delay ends, so the bucket lands where the target is then.
      const eng::Vec3 at = t->transform().position();
      bucket->transform().SetPosition({at.x + kBucketDx, kBucketY, at.z});
      bucket->SetActive(true);
      if (auto* fx = bucket->GetComponentInChildren<eng::ParticleEffect>(true)) fx->Play();
      const eng::Ref<eng::SceneObject> b(bucket);
      minigame::After(*s, kBucketFor, [b] { minigame::Show(b, false); });
    } else {
      minigame::Fault(*s, "has no `iceBucket`");
    }
    // Only an animator on the collider's own object is used; parents are not searched.
    if (auto* a = t->gameObject().GetComponent<eng::Animator>()) a->SetBool("isCold", true);
  });
  // Runs at once while the reaction waits 0.2 s, so the last target still reacts within the 2 s
  // before the day completes.
  if (LightDot(LiveRole<ProgressDots>::Get())) {
    minigame::Show(tickCanvas, false);
    HideRing();
    CompleteAfter(kDayEnd);
  }
}

void ExamCheatingMinigame::Awake() {
  instance = eng::Ref<ExamCheatingMinigame>(this);
}

void ExamCheatingMinigame::Start() {
  OpenDay(true, true);
  SetFill(0);
}

namespace {
// The pupil's own reaction: the timeline player on the target or a parent, switched on.
void PlayOwnReaction(eng::Collider& target) {
  auto* player = target.gameObject().GetComponentInParent<eng::TimelinePlayer>();
  if (!player) {
    eng::Engine::Current().log().Error(target.gameObject().path() +
                                       ": no timeline player for the reaction");
    return;
  }
  // Switched on before playing; a player that is already running after that is left alone instead
  // of being started over.
  player->SetEnabled(true);
  if (!player->isPlaying()) player->Play();
}
}  // namespace

void ExamCheatingMinigame::Caught(eng::Collider& target) {
  const eng::Ref<eng::Collider> hitRef(&target);
  minigame::After(*this, kReactionDelay, [hitRef] {
    eng::Collider* t = hitRef.get();
    if (!t) return;
    PlayOwnReaction(*t);
    // Ends the pupil's repeated throws; a pupil without that script only plays the reaction.
    if (auto* cheat = t->gameObject().GetComponentInParent<ChangeCheatingAnimation>())
      cheat->Catch();
  });
  if (LightDot(LiveRole<ProgressDots>::Get())) {
    minigame::Verdict(kAllCaught, false);
    minigame::Show(tickCanvas, false);
    HideRing();
    CompleteAfter(kDayEnd);
  }
}

void FootballPeeingMinigame::Awake() {
  instance = eng::Ref<FootballPeeingMinigame>(this);
}

void FootballPeeingMinigame::Start() {
  OpenDay(true, false);
  SetFill(0);
}

void FootballPeeingMinigame::Caught(eng::Collider& target) {
  eng::SceneObject& o = target.gameObject();
  auto* player = o.GetComponent<eng::TimelinePlayer>();
  auto* ref = o.GetComponent<TimelineRef>();
  // Both must sit on the collider's own object. Unlike in the other games, the reaction starts
  // without a delay.
  if (player && ref) {
    player->SetEnabled(true);
    player->Play(ref->playableAsset);
  } else {
    minigame::Fault(*this, o.path() + " has no timeline player and TimelineRef for the reaction");
  }
  ProgressDots* dots = As<ProgressDots>(viewPortForLevelUI);
  // Reports only a reference of the wrong type here; LightDot reports the missing row in either
  // case.
  if (!dots && viewPortForLevelUI.get())
    minigame::Fault(*this, "`viewPortForLevelUI` is not a row of progress dots");
  if (LightDot(dots)) {
    minigame::Verdict(kAllCaught, false);
    HideRing();
    if (eng::Behaviour* row = viewPortForLevelUI.get()) row->gameObject().SetActive(false);
    CompleteAfter(kFieldDayEnd);
  }
}

void KissingInHallMinigame::Awake() {
  // ChangeKissinganimation reads studCount through this reference and waits while it is empty.
  instance = eng::Ref<KissingInHallMinigame>(this);
}

void KissingInHallMinigame::Start() {
  SetFill(0);
  const int targets = CountTargets(engine());
  // Too few pairs are only reported; the second condition in Caught still lets the day end.
  if (targets < kCouples)
    minigame::Fault(*this, "needs " + std::to_string(kCouples) + " pairs tagged CheatStud, has " +
                               std::to_string(targets) + "; the day completes after the last");
}

void KissingInHallMinigame::Caught(eng::Collider& target) {
  const eng::Ref<eng::Collider> hitRef(&target);
  minigame::After(*this, kReactionDelay, [hitRef] {
    if (eng::Collider* t = hitRef.get()) PlayOwnReaction(*t);
  });
  // No dots are used here. With 5 targets the third catch ends the day, with 2 targets the second
  // does.
  if (studCount == kCouples || studCount == CountTargets(engine())) CompleteAfter(kDayEnd);
}

// ---- ChangeCheatingAnimation, ChangeKissinganimation, EnableDataScript1 ------------------------

void ChangeCheatingAnimation::Start() {
  // The animator on this object wins; without one the reference set in the scene stays.
  if (eng::Animator* own = gameObject().GetComponent<eng::Animator>())
    anim = eng::Ref<eng::Animator>(own);
  // Remembered before the first throw, because each flight leaves the ball at its target.
  if (eng::SceneObject* ball = paperBall.get()) paperBallStartPos = ball->transform().position();
  // An empty name means a pupil who cheats once after the delay; otherwise the ball is thrown
  // again and again. A DelayTime of 4 gives throws at 4, 8 and 12 s, and the lower bound keeps a
  // delay of zero from giving an interval of zero.
  if (AnimationName.empty())
    Invoke("StartCheating", DelayTime);
  else
    InvokeRepeating("ThrowBall", DelayTime, std::max(0.05f, DelayTime));
}

void ChangeCheatingAnimation::StartCheating() {
  // From this moment the ray can meet the pupil, who thus becomes catchable.
  if (eng::BoxCollider* c = FirstBoxCollider(gameObject())) c->SetEnabled(true);
  if (eng::Animator* a = anim.get()) a->Play("Cheating");
}

void ChangeCheatingAnimation::Catch() {
  // Each throw switches the box collider on again, so without this a caught pupil would turn back
  // into a target.
  CancelInvoke("ThrowBall");
}

void ChangeCheatingAnimation::ThrowBall() {
  if (eng::BoxCollider* c = FirstBoxCollider(gameObject())) c->SetEnabled(true);
  if (eng::Animator* a = anim.get()) a->Play(AnimationName);
  // The ball follows the start of the animation by a second, to match the throwing movement only
  // as far as that fixed delay fits.
  Invoke("ShowBall", kBallShowDelay);
}

void ChangeCheatingAnimation::ShowBall() {
  eng::SceneObject* ball = paperBall.get();
  if (!ball) return;
  // Put back while it may still lie at the end of the last flight, then shown and sent off again.
  ball->transform().SetPosition(paperBallStartPos);
  ball->SetActive(true);
  eng::Tween::Move(ball->transform(), kBallTarget, kBallFlight);
}

void ChangeKissinganimation::Update() {
  KissingInHallMinigame* hall = KissingInHallMinigame::instance.get();
  // Index 0 starts right away, index 1 after the first catch, and so on, so the pairs act one
  // after another.
  if (!hall || studIndex != hall->studCount) return;
  // No count of catches equals -1, so the later frames return above.
  studIndex = -1;  // once
  if (eng::Animator* own = gameObject().GetComponent<eng::Animator>())
    anim = eng::Ref<eng::Animator>(own);
  Invoke("StartKiss", DelayTime);
}

void ChangeKissinganimation::StartKiss() {
  if (eng::BoxCollider* c = FirstBoxCollider(gameObject())) c->SetEnabled(true);
  if (eng::Animator* a = anim.get()) a->Play("Kiss");
}

void EnableDataScript1::Start() {
  for (const auto& o : objectToEnable) minigame::Show(o, true);
  eng::SceneObject* target = componentToEnable.get();
  if (!target) return minigame::Fault(*this, "has no `componentToEnable`");
  // Either script may be absent from the target; the one that is there is switched on.
  if (auto* s = target->GetComponent<StudentSleepingScript>()) s->SetEnabled(true);
  if (auto* look = target->GetComponent<CameraLook>()) look->SetEnabled(true);
}

// ---- SwipeCheckScript -------------------------------------------------------------------------

void SwipeCheckScript::Start() {
  minigame::Show(canvas, true);
}

void SwipeCheckScript::OnEnable() {
  // End switches the object off after a case, so being activated again is what opens the next one.
  // Forgetting the old press keeps its release from being judged here.
  GameCheck = true;
  pressed_ = false;
}

void SwipeCheckScript::Update() {
  if (!GameCheck) return;
  const eng::Vec2 p = eng::Input::mousePosition();
  if (eng::Input::GetMouseButtonDown(0)) {
    startPos = {p.x, p.y, 0};
    distanceCount = 0;
    pressed_ = true;
  }
  // A release counts only if its press was seen during this activation.
  if (!eng::Input::GetMouseButtonUp(0) || !pressed_) return;
  pressed_ = false;
  currentPos = {p.x, p.y, 0};
  // Positive when the finger went left: from 500 to 200 gives 300.
  const float d = startPos.x - currentPos.x;
  if (d < kSwipeThreshold) {
    engine().log().Info("right");
    rightCall();
  } else if (d > kSwipeThreshold) {
    engine().log().Info("left");
    leftCall();
  }
}

void SwipeCheckScript::rightCall() {
  // With no answer stored for this case there is nothing to judge, so the case is passed over.
  if (counter >= int(SwipeDirection.size())) {
    minigame::Fault(*this, "no SwipeDirection for case " + std::to_string(counter));
    return End();
  }
  // True stands for right. A wrong swipe leaves the counter and GameCheck as they are, so the
  // player can try the same case again.
  if (SwipeDirection[counter])
    Correct(right, "right");
  else
    ShowWrong();
}

void SwipeCheckScript::leftCall() {
  if (counter >= int(SwipeDirection.size())) {
    minigame::Fault(*this, "no SwipeDirection for case " + std::to_string(counter));
    return End();
  }
  engine().log().Info(std::string("expected ") + (SwipeDirection[counter] ? "true" : "false"));
  if (!SwipeDirection[counter])
    Correct(left, "left");
  else
    ShowWrong();
}

void SwipeCheckScript::Correct(const std::vector<eng::Asset<eng::TimelineAsset>>& reactions,
                               const char* side) {
  // Stops judging before the reaction starts.
  GameCheck = false;
  eng::NoteForPlayer(std::string("swipe ") + side + ": right answer (case " +
                     std::to_string(counter) + ")");
  SceneController* director = minigame::Director();
  if (counter < int(reactions.size()) && director)
    director->PlayNewTimeline(reactions[counter]);
  else
    minigame::Fault(*this,
                    std::string("no ") + side + " timeline for case " + std::to_string(counter));
  // Comes after the reaction is chosen, because End raises the counter that picks it; a missing
  // timeline does not hold up the game.
  End();
}

void SwipeCheckScript::ShowWrong() {
  eng::NoteForPlayer("swipe: wrong way");
  eng::Transform* cross = wrongSign.get();
  if (!cross) return;
  eng::Tween::KillTarget(*cross);
  cross->localScale = {0, 0, 0};
  eng::Tween::Scale(*cross, 1.0f, kWrongPop).SetLoops(2, eng::LoopType::Yoyo);
}

void SwipeCheckScript::End() {
  ++counter;
  GameCheck = false;
  ProgressDots* dots = LiveRole<ProgressDots>::Get();
  if (dots) dots->SetImageInViewPort();
  // The dots set the number of cases; without them the list of answers does.
  const int needed = dots ? dots->DotsLength() : int(SwipeDirection.size());
  if (!dots) minigame::Fault(*this, "has no progress dots; the cases in SwipeDirection count");
  // Also ends when the answers run out: with 5 dots and 3 answers the day completes after the
  // third case.
  if (counter == needed || counter >= int(SwipeDirection.size())) {
    if (counter != needed)
      minigame::Fault(*this, "SwipeDirection is shorter than dotsLength; the day completes");
    minigame::Show(canvas, false);
    eng::NoteForPlayer("every case judged");
    // Hosted by the director: this object is switched off below and may stay off.
    if (SceneController* d = minigame::Director()) {
      // The wait may outlast the director too, so it is asked for again through a Ref.
      const eng::Ref<SceneController> director(d);
      minigame::After(*d, kDayEnd, [director] {
        if (SceneController* s = director.get()) s->Levelcompletetion();
      });
    } else {
      minigame::Fault(*this, "no director to complete the day");
    }
  }
  gameObject().SetActive(false);  // the reaction timeline brings it back for the next case
}

void SwipeCheckScript::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (!GameCheck) return;
  const float w = float(engine().screen().width), y = float(engine().screen().height) * 0.4f;
  // Both directions are offered without consulting the answer; the wrong one only shows the cross
  // and leaves the case open.
  out.push_back(
      {eng::AutoplayAction::Kind::Swipe, {w * 0.3f, y}, {w * 0.7f, y}, 0.3f, {}, "swipe right"});
  out.push_back(
      {eng::AutoplayAction::Kind::Swipe, {w * 0.7f, y}, {w * 0.3f, y}, 0.3f, {}, "swipe left"});
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::CameraLook, "CameraLook") {
  using C = game::CameraLook;
  t.base<eng::Behaviour>();
  t.field("swipeSensitivity", &C::swipeSensitivity);
  t.field("xRotation", &C::xRotation);
  t.field("yRotation", &C::yRotation);
  t.field("xClamp", &C::xClamp);
  t.field("yClamp", &C::yClamp);
}

// Registered as abstract: the four catchers take these fields over through their base and add only
// their own.
ENG_REGISTER_ABSTRACT(game::CheatCatcher, "CheatCatcher") {
  using C = game::CheatCatcher;
  t.base<eng::Behaviour>();
  t.field("studCount", &C::studCount);
  t.field("circleFillImage", &C::circleFillImage);
  t.field("camera", &C::camera);
  t.field("moveSpeed", &C::moveSpeed);
}

ENG_REGISTER_COMPONENT(game::StudentSleepingScript, "StudentSleepingScript") {
  using S = game::StudentSleepingScript;
  t.base<game::CheatCatcher>();
  t.field("tickCanvas", &S::tickCanvas);
  t.field("iceBucket", &S::iceBucket);
}

ENG_REGISTER_COMPONENT(game::ExamCheatingMinigame, "ExamCheatingMinigame") {
  using S = game::ExamCheatingMinigame;
  t.base<game::CheatCatcher>();
  t.field("tickCanvas", &S::tickCanvas);
}

ENG_REGISTER_COMPONENT(game::FootballPeeingMinigame, "FootballPeeingMinigame") {
  using S = game::FootballPeeingMinigame;
  t.base<game::CheatCatcher>();
  t.field("viewPortForLevelUI", &S::viewPortForLevelUI);
}

ENG_REGISTER_COMPONENT(game::KissingInHallMinigame, "KissingInHallMinigame") {
  t.base<game::CheatCatcher>();
}

ENG_REGISTER_COMPONENT(game::ChangeCheatingAnimation, "ChangeCheatingAnimation") {
  using C = game::ChangeCheatingAnimation;
  t.base<eng::Behaviour>();
  t.field("studIndex", &C::studIndex);
  t.field("DelayTime", &C::DelayTime);
  t.field("anim", &C::anim);
  t.field("AnimationName", &C::AnimationName);
  t.field("paperBall", &C::paperBall);
  t.field("paperBallStartPos", &C::paperBallStartPos);
  // ThrowBall, ShowBall and StartCheating are also named as strings in Invoke, InvokeRepeating and
  // CancelInvoke above; keep the spellings alike.
  t.op("Catch", &C::Catch);
  t.op("ThrowBall", &C::ThrowBall);
  t.op("ShowBall", &C::ShowBall);
  t.op("StartCheating", &C::StartCheating);
}

ENG_REGISTER_COMPONENT(game::ChangeKissinganimation, "ChangeKissinganimation") {
  using C = game::ChangeKissinganimation;
  t.base<eng::Behaviour>();
  t.field("studIndex", &C::studIndex);
  t.field("DelayTime", &C::DelayTime);
  t.field("anim", &C::anim);
  t.op("StartKiss", &C::StartKiss);
}

ENG_REGISTER_COMPONENT(game::EnableDataScript1, "EnableDataScript1") {
  using E = game::EnableDataScript1;
  t.base<eng::Behaviour>();
  t.field("objectToEnable", &E::objectToEnable);
  t.field("componentToEnable", &E::componentToEnable);
}

ENG_REGISTER_COMPONENT(game::SwipeCheckScript, "SwipeCheckScript") {
  using S = game::SwipeCheckScript;
  t.base<eng::Behaviour>();
  t.field("canvas", &S::canvas);
  t.field("startPos", &S::startPos);
  t.field("currentPos", &S::currentPos);
  t.field("GameCheck", &S::GameCheck);
  t.field("SwipeDirection", &S::SwipeDirection);
  t.field("wrongSign", &S::wrongSign);
  t.field("distanceCount", &S::distanceCount);
  t.field("counter", &S::counter);
  t.field("left", &S::left);
  t.field("right", &S::right);
  t.op("rightCall", &S::rightCall);
  t.op("leftCall", &S::leftCall);
  t.op("ShowWrong", &S::ShowWrong);
  // Called by name, this closes the current case as if it had been answered: the counter rises, a
  // dot lights and the object goes off.
  t.op("End", &S::End);
}
