/*
 * Runs one throw-the-ball round from tap to win or loss. A tap is cast as a ray from the camera,
 * and the point it meets becomes the target of the ball in hand, which is launched and given a
 * time limit. The ball then reports back once, as a hit or as landed, and the shooter keeps the
 * score and decides whether the round is over. The spawner refills the hand after a throw while
 * chances remain, and handing over the new ball is what allows the next throw. A ball has to be
 * marked done before it reports, because the loss check waits for balls still in flight.
 */
#include "game/minigames/PaperBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Animator.h"
#include "engine/physics/Launch.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiLayout.h"
#include "game/hub/UIManager.h"
#include "game/minigames/MiniGame.h"
#include "game/util/Timer.h"

namespace game {

namespace {
constexpr float kLandedClearDelay = 5;  // a ball that landed elsewhere goes after this
constexpr float kFlightGrace = 1;       // a ball that met nothing counts as landed after this

// The main camera wins over the component's own one, which is only a fallback. The result is null
// when neither exists, so callers check it.
eng::Camera* Aiming(const eng::Ref<eng::Camera>& own) {
  if (eng::Camera* main = eng::Camera::main()) return main;
  return own.get();
}

// Where the collider of an object is, for aiming at it: its shape's centre, else the object.
eng::Vec3 AimPoint(eng::SceneObject& o) {
  // A disabled collider does not count, so the aim falls back to the object's position.
  if (auto* c = o.GetComponent<eng::Collider>(); c && c->isActiveAndEnabled())
    return c->worldShape().center;
  return o.transform().position();
}

std::string ChancesLine(int chances) {
  return std::to_string(chances) + (chances == 1 ? " ball left" : " balls left");
}
}  // namespace

// ---- SpawnShooter -----------------------------------------------------------------------------

eng::Ref<SpawnShooter> SpawnShooter::instace;

// A later shooter replaces an earlier one in `instace`. The round also works without a UIManager;
// then there is just no loading screen to hide and no panel to show.
void SpawnShooter::Awake() {
  instace = eng::Ref<SpawnShooter>(this);
  if (UIManager* ui = UIManager::Instance.get()) {
    if (eng::SceneObject* loading = ui->LoadingScreen.get(); loading && loading->activeSelf())
      loading->SetActive(false);
    if (eng::SceneObject* panel = ObjectOf(ui->InScenePanel)) panel->SetActive(true);
  }
}

void SpawnShooter::Start() {
  for (const auto& icon : target)
    if (eng::Image* image = icon.get()) image->sprite = unselected;
  ShowChances();
  // Too few icons is only reported, not fatal: OnStaffHit checks the index before it marks one, so
  // the hits still count.
  if (target.size() < size_t(kHitsToWin))
    minigame::Fault(*this, "has " + std::to_string(target.size()) + " target icons for " +
                               std::to_string(kHitsToWin) + " hits");
  int sleepers = 0;
  // Inactive staff cannot be hit, so they are left out. With two active ones the third hit could
  // never come, and `over_` then blocks throws while the day is completed.
  for (eng::SceneObject* staff : engine().FindAllWithTag(kStaffTag))
    if (staff->activeInHierarchy()) ++sleepers;
  if (sleepers < kHitsToWin) {
    // The day could never be won: hand it back rather than leave the player throwing.
    minigame::Fault(*this, "finds " + std::to_string(sleepers) +
                               " staff members tagged \"Staff\" for " + std::to_string(kHitsToWin) +
                               " hits; the day is handed back");
    over_ = true;
    Levelcompletetion();
  }
}

void SpawnShooter::ShowChances() {
  if (eng::Text* label = throwChancesText.get()) label->text = std::to_string(throwChances);
}

void SpawnShooter::Update() {
  // `isShot` stays true from a throw until ChnageCurrentSpawn delivers the next ball, so taps in
  // between are ignored and cost no chance.
  if (over_ || isShot || !currentSpawn.get() || !eng::Input::GetMouseButtonDown(0)) return;
  if (UIManager::IsPointerOverUIObject()) return;  // a button, not a throw
  eng::Camera* cam = Aiming(camera);
  if (!cam) return minigame::Fault(*this, "has no camera to aim with");
  const eng::Vec2 screen = eng::Input::mousePosition();
  eng::RaycastHit hit;
  // The ray stops at kAimReach and skips trigger colliders, so the spawner's trigger volume around
  // the ball cannot be taken for a target. Whatever else in `layerMask` is met becomes the target,
  // staff or not. A tap that meets nothing shows the cross and uses no chance.
  if (eng::Physics::Raycast(cam->ScreenPointToRay(screen), kAimReach, layerMask, hit,
                            eng::QueryTriggers::Ignore)) {
    ShootWithVelocity(hit.point);
  } else {
    ShowCross(screen);
  }
}

void SpawnShooter::ShowCross(eng::Vec2 screen) {
  eng::Image* cross = CrossImage.get();
  if (!cross) return;
  if (eng::RectTransform* panel = canvas.get())
    if (eng::RectTransform* rect = cross->gameObject().rectTransform()) {
      const eng::UiGeometry g = eng::UiLayout::Compute(*panel);
      // A transform with a zero determinant has no inverse. In that case the cross keeps its old
      // position but is still shown.
      if (g.onCanvas && g.toScreen.Determinant() != 0) {
        const eng::Vec2 local = g.toScreen.Inverse().Apply(screen);
        // anchoredPosition counts from the anchor, not from the panel's origin, so the anchor's
        // local point is subtracted. For a panel from (-400, -300) sized 800 by 600 and an anchor
        // of (0, 0), that point is (-400, -300), and a tap at local (100, 50) gives (500, 350).
        const eng::Vec2 anchor =
            g.localMin + eng::Vec2{rect->anchorMin.x * g.size().x, rect->anchorMin.y * g.size().y};
        rect->anchoredPosition = local - anchor;
      }
    }
  cross->gameObject().SetActive(true);
  eng::NoteForPlayer("no target there");
  const eng::Ref<eng::Image> ref = CrossImage;
  Timer::Schedule(*this, kCrossTime, [ref] {
    if (eng::Image* c = ref.get()) c->gameObject().SetActive(false);
  });
}

// The body is checked before anything changes, so a ball without one costs no chance and leaves
// the shooter ready.
void SpawnShooter::ShootWithVelocity(eng::Vec3 targetPosition) {
  Spawn* ball = currentSpawn.get();
  eng::RigidBody* body = ball ? ball->body() : nullptr;
  if (!body) return minigame::Fault(*this, "the ball in hand has no rigid body");
  eng::LaunchTo(*body, targetPosition, FlightDurationInSeconds);
  isShot = true;
  // The count must drop before the spawner is told: on the last throw it goes from 1 to 0, and the
  // spawner then sees that no new ball is due.
  throwChances = std::max(0, throwChances - 1);
  ShowChances();
  eng::NoteForPlayer("paper ball thrown: " + ChancesLine(throwChances));
  ball->Thrown(*this, FlightDurationInSeconds);
  if (Spawner* spawner = gameObject().GetComponent<Spawner>()) spawner->Thrown();
}

void SpawnShooter::Levelcompletetion() {
  if (SceneController* director = minigame::Director())
    director->Levelcompletetion();
  else
    minigame::Fault(*this, "no director to complete the day");
}

// Clearing `isShot` here reopens Update for the next tap, so a ball is only throwable once it has
// been handed over through this call.
void SpawnShooter::ChnageCurrentSpawn(Spawn* NewSpawn) {
  currentSpawn = eng::Ref<Spawn>(NewSpawn);
  isShot = false;
}

void SpawnShooter::RotateTowardMouse(eng::Vec3 targetPosition) {
  Spawn* ball = currentSpawn.get();
  if (!ball) return;
  const eng::Vec3 d = targetPosition - ball->transform().position();
  const float length = d.length();
  // Written as a negation so that a NaN length is refused along with zero, before the division
  // below.
  if (!(length > 0)) return;
  constexpr float kDegrees = 57.2957795f;
  // Pitch is negated because a positive turn about x points the nose down. A target offset of (0,
  // 1, 1) gives pitch -45 and yaw 0, and an offset of (1, 0, 0) gives yaw 90.
  ball->transform().SetRotation(eng::Quat::FromEuler(
      {-std::asin(d.y / length) * kDegrees, std::atan2(d.x, d.z) * kDegrees, 0}));
}

bool SpawnShooter::IsAwake(const eng::SceneObject& staff) const {
  return std::find(woken_.begin(), woken_.end(), staff.id()) != woken_.end();
}

// Staff are remembered by id, so a second ball on the same person is treated as a landing: it
// scores nothing and is cleared away like any miss.
void SpawnShooter::OnStaffHit(Spawn& ball, eng::SceneObject& staff) {
  if (hittingCount >= kHitsToWin || IsAwake(staff)) return OnBallLanded(ball);
  woken_.push_back(staff.id());
  // Once on the default layer, the woken person can be aimed at only if `layerMask` includes that
  // layer.
  staff.layer = eng::Layers::kDefault;
  if (auto* anim = staff.GetComponent<eng::Animator>()) anim->Play(kWokenState);
  // The last child is the one removed, so the order of children under a staff object matters.
  if (!staff.children().empty()) engine().Destroy(*staff.children().back());
  // The count is used as an index before it goes up: the first hit marks icon 0, the third icon 2.
  if (hittingCount < int(target.size()))
    if (eng::Image* icon = target[hittingCount].get()) icon->sprite = selected;
  ++hittingCount;
  eng::NoteForPlayer("hit: " + staff.name + " wakes up (" + std::to_string(hittingCount) + " of " +
                     std::to_string(kHitsToWin) + ")");
  // A hit can still lose the round. With three chances, two hits and one miss leave no balls and a
  // score of 2, whichever throw missed.
  if (hittingCount < kHitsToWin) return CheckLost();
  // Set at once rather than after the delay, so nothing can be thrown while the completion timer
  // runs.
  over_ = true;
  const eng::Ref<SpawnShooter> self(this);
  Timer::Schedule(*this, kCompleteDelay, [self] {
    SpawnShooter* s = self.get();
    if (!s) return;
    s->Levelcompletetion();
    s->gameObject().SetActive(false);
  });
}

// Reached from a landing, from a flight that timed out and from a hit on someone already awake.
// The ball stays in the scene for kLandedClearDelay, but the loss check does not wait for that.
void SpawnShooter::OnBallLanded(Spawn& ball) {
  engine().log().Info("PapperDistroy" + std::to_string(throwChances) + "-" +
                      std::to_string(hittingCount));
  if (!over_) eng::NoteForPlayer("miss: the paper ball lands on the floor");
  const eng::Ref<eng::SceneObject> landed(&ball.gameObject());
  Timer::Schedule(ball, kLandedClearDelay, [landed] {
    if (eng::SceneObject* o = landed.get()) o->engine().Destroy(*o);
  });
  CheckLost();
}

// Loses the round only when no chances are left, the score is short and no thrown ball is still
// undecided. The ball in hand is skipped while `isShot` is false, since it has not been thrown and
// would otherwise hold the decision up forever.
void SpawnShooter::CheckLost() {
  if (over_ || throwChances > 0 || hittingCount >= kHitsToWin) return;
  // A ball still in the air may yet wake someone.
  for (Spawn* ball : engine().FindObjectsOfType<Spawn>())
    if (ball != currentSpawn.get() || isShot)
      if (!ball->done()) return;
  engine().log().Info("------------");
  over_ = true;
  UIManager* ui = UIManager::Instance.get();
  eng::SceneObject* failed = ui ? ui->LevelFailedPanel.get() : nullptr;
  if (!failed) {
    minigame::Fault(*this, "the display has no LevelFailedPanel; the day is handed back");
    return Levelcompletetion();
  }
  failed->SetActive(true);
  eng::NoteForPlayer("out of paper balls: try again");
}

// Offers taps under the same conditions in which Update would accept a throw. With three sleepers
// and a floor in view, the list has six hits and one miss.
void SpawnShooter::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (over_ || isShot || !currentSpawn.get()) return;
  eng::Camera* cam = Aiming(camera);
  if (!cam) return;
  const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
  auto offer = [&](eng::SceneObject& o, const std::string& label) {
    const eng::Vec3 s = cam->WorldToScreenPoint(AimPoint(o));
    // A z of zero or less is behind the camera or level with it, where the screen position means
    // nothing.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) return;
    eng::AutoplayAction a;
    a.kind = eng::AutoplayAction::Kind::Tap;
    a.from = a.to = {s.x, s.y};
    a.label = label;
    out.push_back(a);
  };
  // Each sleeper twice, the floor once: a seeded player mostly hits and sometimes loses.
  for (eng::SceneObject* staff : engine().FindAllWithTag(kStaffTag))
    if (staff->activeInHierarchy() && !IsAwake(*staff))
      for (int i = 0; i < 2; ++i) offer(*staff, "throw at " + staff->name);
  // The nearest landing surface: a ball aimed there cannot pass a sleeper on its way.
  eng::SceneObject* nearest = nullptr;
  float best = 0;
  for (eng::SceneObject* surface : engine().FindAllWithTag(kLandTag)) {
    // The tap's ray sees only layers in `layerMask`, so a surface outside it could not be aimed
    // at.
    if (!surface->activeInHierarchy() || !LayerMaskHas(*surface)) continue;
    const float d = (AimPoint(*surface) - cam->transform().position()).length();
    if (!nearest || d < best) nearest = surface, best = d;
  }
  if (nearest) offer(*nearest, "throw at the " + nearest->name);
}

bool SpawnShooter::LayerMaskHas(const eng::SceneObject& o) const {
  return eng::LayerMask::Contains(layerMask, o.layer);
}

// ---- Spawner ----------------------------------------------------------------------------------

void Spawner::Start() {
  if (!spawnShooter.get())
    spawnShooter = eng::Ref<SpawnShooter>(gameObject().GetComponent<SpawnShooter>());
  if (!HasTriggerVolume())
    minigame::Fault(*this,
                    "has no trigger collider around the ball in hand; balls follow each throw");
  // Must be settled before the first throw, because it decides which of two triggers refills the
  // hand: OnTriggerExit when there is a volume, Thrown when there is none.
  faulted_ = !HasTriggerVolume();
  NewSpawn();
}

bool Spawner::HasTriggerVolume() const {
  for (auto* c : gameObject().GetComponents<eng::Collider>())
    if (c->isTrigger && c->isActiveAndEnabled()) return true;
  return false;
}

// Puts a fresh ball at the spawner's own position and rotation, then hands it to the shooter. An
// object made without a Spawn is destroyed again, and the day is completed because no throw would
// be possible.
void Spawner::NewSpawn() {
  SpawnShooter* shooter = spawnShooter.get();
  const eng::ObjectTemplate* tmpl = spawnTemplate.get();
  eng::SceneObject* made =
      tmpl ? engine().System<eng::SceneManager>().Instantiate(*tmpl, &gameObject()) : nullptr;
  Spawn* ball = made ? made->GetComponent<Spawn>() : nullptr;
  if (!ball || !shooter) {
    if (made) engine().Destroy(*made);
    minigame::Fault(*this, !shooter ? "has no SpawnShooter on its object"
                                    : "spawnTemplate makes no ball with a Spawn; the day is "
                                      "handed back");
    if (shooter) shooter->Levelcompletetion();
    return;
  }
  made->transform().SetPosition(transform().position());
  made->transform().SetRotation(transform().rotation());
  shooter->ChnageCurrentSpawn(ball);
}

void Spawner::OnTriggerExit(eng::Collider& other) {
  if (!other.gameObject().GetComponent<Spawn>()) return;
  SpawnShooter* shooter = spawnShooter.get();
  // The IsInvoking test keeps one refill pending at most, even if several ball colliders leave the
  // volume during the delay.
  if (!shooter || shooter->throwChances <= 0 || IsInvoking("NewSpawn")) return;
  Invoke("NewSpawn", SpawnDurationInSecond);
}

void Spawner::Thrown() {
  if (!faulted_) return;
  SpawnShooter* shooter = spawnShooter.get();
  if (shooter && shooter->throwChances > 0 && !IsInvoking("NewSpawn"))
    Invoke("NewSpawn", SpawnDurationInSecond);
}

// ---- Spawn ------------------------------------------------------------------------------------

void Spawn::Start() {
  body();
}

// Looks the body up on first use and keeps it, so the shooter can ask for it even before Start has
// run.
eng::RigidBody* Spawn::body() {
  if (!rb.get()) rb = eng::Ref<eng::RigidBody>(gameObject().GetComponent<eng::RigidBody>());
  return rb.get();
}

void Spawn::MOveWithVelocity(eng::Vec3 velocity) {
  if (eng::RigidBody* b = body()) b->velocity = velocity;
}

void Spawn::MoveWithVelocityAndGravity(eng::Vec3 velocity) {
  if (eng::RigidBody* b = body()) {
    b->velocity = velocity;
    b->useGravity = true;
  }
}

void Spawn::spinWithAngularVelocity(eng::Vec3 angularVelocity) {
  if (eng::RigidBody* b = body()) b->angularVelocity = angularVelocity;
}

void Spawn::Thrown(SpawnShooter& shooter, float flight) {
  shooter_ = eng::Ref<SpawnShooter>(&shooter);
  const eng::Ref<Spawn> self(this);
  // With a flight of 2 seconds the limit falls at 3. A negative flight counts as 0, which leaves
  // just the grace second. The `done_` test keeps a ball that already reported from reporting
  // again.
  Timer::Schedule(*this, std::max(0.0f, flight) + kFlightGrace, [self] {
    if (Spawn* s = self.get(); s && !s->done_) s->Land();
  });
}

void Spawn::Land() {
  // Must come before the report, or CheckLost would find this very ball still in flight and never
  // call the loss.
  done_ = true;
  if (SpawnShooter* s = shooter_.get()) s->OnBallLanded(*this);
}

void Spawn::OnCollisionEnter(const eng::Collision& collision) {
  eng::Collider* other = collision.collider.get();
  SpawnShooter* shooter = shooter_.get();
  if (done_ || !other || !shooter) return;  // still in hand, or already over
  eng::SceneObject& hit = other->gameObject();
  if (hit.tag == SpawnShooter::kStaffTag) {
    done_ = true;
    isCollide = true;
    // Switched off so that the ball cannot bump into anything more after its hit.
    for (auto* c : gameObject().GetComponents<eng::Collider>()) c->SetEnabled(false);
    shooter->OnStaffHit(*this, hit);
  } else if (hit.tag == SpawnShooter::kLandTag) {
    isCollide = true;
    Land();
  }
}

// ---- ThrowPaperBallMiniGame -------------------------------------------------------------------

void ThrowPaperBallMiniGame::Start() {
  // The list holds pointers, so the icon references are visited in place and not copied.
  for (const auto* icon : {&target1, &target2, &target3})
    if (eng::Image* image = icon->get()) image->sprite = unSelected;
}

}  // namespace game

// The registered names are strings apart from the C++ identifiers, so renaming a member does not
// rename its entry. The score of woken staff and the `over_` flag are not registered.
ENG_REGISTER_COMPONENT(game::SpawnShooter, "SpawnShooter") {
  using S = game::SpawnShooter;
  t.base<eng::Behaviour>();
  t.field("target", &S::target);
  t.field("CrossImage", &S::CrossImage);
  t.field("unselected", &S::unselected);
  t.field("selected", &S::selected);
  t.field("throwChancesText", &S::throwChancesText);
  t.field("throwChances", &S::throwChances);
  t.field("hittingCount", &S::hittingCount);
  t.field("layerMask", &S::layerMask);
  t.field("canvas", &S::canvas);
  t.field("FlightDurationInSeconds", &S::FlightDurationInSeconds);
  t.field("currentSpawn", &S::currentSpawn);
  t.field("camera", &S::camera);
  t.field("uiCamera", &S::uiCamera);
  t.field("isShot", &S::isShot);
  t.op("Levelcompletetion", &S::Levelcompletetion);
  t.op("ChnageCurrentSpawn", &S::ChnageCurrentSpawn);
}

ENG_REGISTER_COMPONENT(game::Spawner, "Spawner") {
  using S = game::Spawner;
  t.base<eng::Behaviour>();
  t.field("spawnTemplate", &S::spawnTemplate);
  t.field("SpawnDurationInSecond", &S::SpawnDurationInSecond);
  t.field("spawnShooter", &S::spawnShooter);
  // The refill passes this same name to Invoke and IsInvoking, so the strings have to change
  // together.
  t.op("NewSpawn", &S::NewSpawn);
}

ENG_REGISTER_COMPONENT(game::Spawn, "Spawn") {
  using S = game::Spawn;
  t.base<eng::Behaviour>();
  t.field("rb", &S::rb);
  t.field("StickTag", &S::StickTag);
  t.field("isCollide", &S::isCollide);
}

ENG_REGISTER_COMPONENT(game::ThrowPaperBallMiniGame, "ThrowPaperBallMiniGame") {
  using T = game::ThrowPaperBallMiniGame;
  t.base<eng::Behaviour>();
  t.field("target1", &T::target1);
  t.field("target2", &T::target2);
  t.field("target3", &T::target3);
  t.field("unSelected", &T::unSelected);
  t.field("selected", &T::selected);
}
