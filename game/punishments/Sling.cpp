/*
 * Runs the pie sling and its helpers. SlingBandMove pauses the day, spawns a pie and follows the
 * pointer; SlingShot reads the same touches, previews the flight through the shared DrawTrejectry
 * and launches on release. A launched pie removes itself after a delay, while the band spawns the
 * next one on its own timer. A hit on the student switches the sling display off and resumes the
 * day. SlingPunishment is a separate, simpler form that ends with one downward swipe, and
 * DragAndShoot with RayCaster drags objects by the same depth rule as the band.
 */
#include "game/punishments/Sling.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Trajectory.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/hub/UIManager.h"

namespace game {

eng::Ref<DrawTrejectry> DrawTrejectry::instance;

// Places an object under the pointer and takes its world z from how high it appears on screen.
// With zRangeMul (2, 10) and clamValue (0.2, 0.8), a viewport height of 0.5 gives z = 2 + 0.5 * 8
// = 6, and 0.9 is first cut to 0.8 and gives 8.4.
eng::Vec3 DepthRulePosition(const eng::Camera& camera, eng::Vec3 objectWorld, eng::Vec2 screen,
                            eng::Vec2 zRangeMul, eng::Vec2 clamValue) {
  // A screen point needs a distance from the camera to become a world point. The object's present
  // distance is used, so x and y are found at the depth where it is now, before z is replaced.
  const float depth = camera.WorldToScreenPoint(objectWorld).z;
  const eng::Vec3 w = camera.ScreenToWorldPoint({screen.x, screen.y, depth});
  float h = camera.WorldToViewportPoint(w).y;
  // The limits are sorted first, because std::clamp is undefined when the lower bound exceeds the
  // upper one, and clamValue may come in either order.
  h = std::clamp(h, std::min(clamValue.x, clamValue.y), std::max(clamValue.x, clamValue.y));
  // Keeps the blend between the two ends of zRangeMul even when clamValue reaches outside 0 to 1.
  h = std::clamp(h, 0.0f, 1.0f);
  return {w.x, w.y, zRangeMul.x + h * (zRangeMul.y - zRangeMul.x)};
}

// ---- band ----------------------------------------------------------------------------------

eng::TimelinePlayer* SlingBandMove::DayTimeline() {
  // Prefers the player of the director set on the band and falls back to the one UIManager knows
  // when the director or its player is missing. The result can be null, so callers test it.
  if (SceneController* director = sceneController.get())
    if (eng::TimelinePlayer* player = director->director.get()) return player;
  return UIManager::DirectorTimeline();
}

void SlingBandMove::OnEnable() {
  PieSpawn();
  if (eng::TimelinePlayer* player = DayTimeline()) player->Pause();
}

// Called on enabling, by the respawn timer and as a registered operation. It first turns the
// collider back on, undoing what OnPointerUp did, so the band can be grabbed again along with the
// new pie.
void SlingBandMove::PieSpawn() {
  if (auto* collider = gameObject().GetComponent<eng::Collider>()) collider->SetEnabled(true);
  const eng::ObjectTemplate* pie = pieTemplate.get();
  if (!pie) return faults_.Report(*this, "no pieTemplate to spawn");
  eng::SceneObject* o = engine().System<eng::SceneManager>().Instantiate(*pie, &gameObject());
  SlingShot* shot = o ? o->GetComponent<SlingShot>() : nullptr;
  if (!shot) {
    faults_.Report(*this, "the pieTemplate has no SlingShot");
    // A spawned object without a SlingShot could never be launched or remove itself, so it is
    // destroyed at once.
    if (o) engine().Destroy(*o);
    return;
  }
  // The link back lets the pie switch off this band's collider when it hits the student.
  shot->slingBandMove = this;
  pie_ = o;
}

void SlingBandMove::OnPointerDown(const eng::PointerEventData&) {
  dragging_ = true;
}

void SlingBandMove::Update() {
  // Needs both a press that began on the band and a button still held; a press that began
  // elsewhere does not move it.
  if (!dragging_ || !eng::Input::GetMouseButton(0)) return;
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return faults_.Report(*this, "no main camera to drag the band in");
  transform().SetPosition(DepthRulePosition(*camera, transform().position(),
                                            eng::Input::mousePosition(), zRangeMul, clamValue));
}

void SlingBandMove::OnPointerUp(const eng::PointerEventData&) {
  // A release without a press on the band is ignored. Let go near the centre, the band launches no
  // new round: the day resumes and the root object is switched off. Further out, it springs back
  // and a new pie is timed.
  if (!dragging_) return;
  dragging_ = false;
  if (std::fabs(transform().localPosition.x) < kCentre) {
    if (eng::TimelinePlayer* player = DayTimeline()) player->Resume();
    if (eng::SceneObject* root = RootGO.get()) root->SetActive(false);
    return;
  }
  eng::Tween::LocalMove(transform(), {0, 5, 0.5f}, 0.2f).SetEase(eng::Ease::InOutBounce);
  // Stays off until PieSpawn, so the band is not pulled in the pause between two pies.
  if (auto* collider = gameObject().GetComponent<eng::Collider>()) collider->SetEnabled(false);
  const eng::Ref<SlingBandMove> self(this);
  eng::Tween::DelayedCall(
      kRespawnSeconds,
      [self] {
        if (SlingBandMove* band = self.get()) {
          band->engine().log().Info("RESPAWN");
          band->PieSpawn();
        }
      },
      *this);
}

void SlingBandMove::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  const auto* collider = gameObject().GetComponent<eng::Collider>();
  const SlingShot* shot = pie_ ? pie_->GetComponent<SlingShot>() : nullptr;
  const eng::Camera* camera = eng::Camera::main();
  // A pull is offered only when it can work: the band is at rest with its collider on, and a pie
  // that has not been launched is waiting.
  if (dragging_ || !collider || !collider->enabled() || !shot || shot->isShoot || !camera) return;
  const eng::Vec3 at = camera->WorldToScreenPoint(transform().position());
  eng::AutoplayAction pull;
  pull.kind = eng::AutoplayAction::Kind::Swipe;
  pull.from = {at.x, at.y};
  pull.to = pull.from + autoplayPull;
  pull.duration = 0.4f;
  pull.label = "pull and let go (" + gameObject().path() + ")";
  out.push_back(pull);
}

// ---- projectile ----------------------------------------------------------------------------

eng::RigidBody* SlingShot::Body() {
  // Gives null after one report when the pie has no body, so callers test the result and skip the
  // physics while the rest of the flow goes on.
  eng::RigidBody* body = rb.get();
  if (!body) faults_.Report(*this, "no rigid body on the pie");
  return body;
}

void SlingShot::Start() {
  // A body set in the scene is kept; otherwise the pie's own is taken.
  if (!rb) rb = gameObject().GetComponent<eng::RigidBody>();
}

void SlingShot::Update() {
  eng::InputSystem& input = eng::Input::system();
  if (input.GetKeyDown("escape")) {
    auto& scenes = engine().System<eng::SceneManager>();
    scenes.LoadScene(scenes.activeSceneBuildIndex());
    // Returns at once, because the scene this pie belongs to is being loaded again and its touches
    // no longer matter.
    return;
  }
  const std::vector<eng::Touch> touches = input.touches();
  for (const eng::Touch& touch : touches) {
    const eng::Vec3 pointer{touch.position.x, touch.position.y, 0};
    if (touch.phase == eng::TouchPhase::Began) {
      engine().log().Info("Mouse down");
      mousePressDownPos = pointer;
    } else if (touch.phase == eng::TouchPhase::Moved && !isShoot) {
      // The drag is turned into a force pointing along the pull; its vertical part drives both y
      // and z, so pulling further down throws higher and deeper. DrawTrejectry negates it later,
      // just as Shoot does, which keeps the drawn line and the real throw in the same direction.
      const float m = forceMultiplier;
      const eng::Vec3 d = pointer - mousePressDownPos;
      if (DrawTrejectry* line = DrawTrejectry::instance.get())
        line->UpdateTrejectry({d.x * m, d.y * m, d.y * m}, Body(), transform().position());
      else
        faults_.Report(*this, "the scene has no DrawTrejectry; the flight is not drawn");
    }
    if (!touches.empty() && touches.front().phase == eng::TouchPhase::Ended) {
      if (eng::RigidBody* body = Body()) body->useGravity = true;
      if (DrawTrejectry* line = DrawTrejectry::instance.get()) line->HideLine();
      const eng::Touch& first = touches.front();
      mouseReleasePos = {first.position.x, first.position.y, 0};
      Shoot(mouseReleasePos - mousePressDownPos);
    }
  }
}

void SlingShot::Shoot(eng::Vec3 forceInit) {
  // One launch per pie. Update can get here more than once in a frame with several touches, and
  // this test drops the repeats.
  if (isShoot) return;
  const float m = forceMultiplier;
  // Thrown against the pull: a drag of (0, -100) with a multiplier of 2 becomes a force of (0,
  // 200, 200).
  if (eng::RigidBody* body = Body())
    body->AddForce({-forceInit.x * m, -forceInit.y * m, -forceInit.y * m});
  isShoot = true;
  punishment::Note(*this, "launched");
  const eng::Ref<SlingShot> self(this);
  // Clears away a pie whether or not it reached the student. If the hit timer removed it first,
  // the handle is empty and nothing happens.
  eng::Tween::DelayedCall(
      kMissSeconds,
      [self] {
        if (SlingShot* shot = self.get()) shot->engine().Destroy(shot->gameObject());
      },
      *this);
}

void SlingShot::OnTriggerEnter(eng::Collider& other) {
  // Only the first contact with an object carrying the student's tag counts; hit_ stops a second
  // collider from resuming the day twice.
  if (hit_ || other.gameObject().tag != punishment::kStudentTag) return;
  hit_ = true;
  engine().log().Info("Hiting with stud");
  punishment::Note(*this, "hit " + other.gameObject().name);
  if (auto* collider = gameObject().GetComponent<eng::Collider>()) collider->SetEnabled(false);
  if (eng::RigidBody* body = Body()) body->useGravity = true;
  if (const eng::ObjectTemplate* splash = Soup.get()) {
    // The splash is made a child of the object that was hit, so it moves with the student. It is
    // then set to the pie's world position, which has to follow the parenting to land where the
    // pie struck.
    const eng::Vec3 at = transform().position();
    eng::SceneObject* o =
        engine().System<eng::SceneManager>().Instantiate(*splash, &other.gameObject());
    if (o) {
      o->transform().SetPosition(at);
      o->transform().SetLocalEulerAngles({-90, 0, 0});
    }
  } else {
    faults_.Report(*this, "no Soup template to stick on the student");
  }
  if (SlingBandMove* band = slingBandMove.get())
    if (auto* collider = band->gameObject().GetComponent<eng::Collider>())
      collider->SetEnabled(false);
  // The display goes off before the day resumes, so the sling is not left over the next part of
  // the timeline.
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* display = ui->slingUI.get()) display->SetActive(false);
  punishment::ResumeDay();
  const eng::Ref<SlingShot> self(this);
  eng::Tween::DelayedCall(
      kHitSeconds,
      [self] {
        if (SlingShot* shot = self.get()) shot->engine().Destroy(shot->gameObject());
      },
      *this);
}

// ---- trajectory ----------------------------------------------------------------------------

void DrawTrejectry::Awake() {
  instance = this;
}

void DrawTrejectry::UpdateTrejectry(eng::Vec3 forceVector, const eng::RigidBody* rigidbody,
                                    eng::Vec3 startingPoint) {
  // Without a body a mass of 1 is used, so a line can still be drawn.
  const float mass = rigidbody ? rigidbody->mass : 1;
  const float g = engine().System<eng::PhysicsSystem>().gravity.y;
  // The launch force acts for a single physics step, so the starting speed depends on the mass and
  // on the fixed time step. Changing that step changes both the throw and this preview.
  const eng::Vec3 v = eng::OneStepLaunchVelocity(forceVector, mass, engine().time().fixedDeltaTime);
  // The body is launched with the negated force.
  const eng::Vec3 launch = -v;
  // Fills linePoint with the arc up to the moment it is back at its launch height. The vector is a
  // member and is overwritten on each drag move.
  eng::BallisticPoints(startingPoint, launch, g, eng::FlightTimeToLaunchHeight(launch.y, g),
                       lineSegmentcount, linePoint);
  if (eng::LineRenderer* line = lineRenderer.get()) line->points = linePoint;
}

void DrawTrejectry::HideLine() {
  if (eng::LineRenderer* line = lineRenderer.get()) line->SetPositionCount(0);
}

// ---- one swipe for the shot ----------------------------------------------------------------

void SlingPunishment::Awake() {
  // Subscribed once in Awake and not on each enable, so switching the component on and off does
  // not add handlers. The price is that the handler itself must test enabled().
  const eng::Ref<SlingPunishment> self(this);
  subscription_ = eng::SwipeDetector::Subscribe(*this, [self](const eng::SwipeData& data) {
    if (SlingPunishment* sling = self.get()) sling->SwipeDetector_OnSwipe(data);
  });
}

void SlingPunishment::OnDestroy() {
  eng::SwipeDetector::Unsubscribe(subscription_);
}

void SlingPunishment::SwipeDetector_OnSwipe(const eng::SwipeData& data) {
  // A switched-off component leaves the swipes to whatever else the display holds.
  if (!enabled() || data.Direction != eng::SwipeDirection::Down) return;
  punishment::ResumeDay();
  // Dropping the subscription makes this a one-time punishment; the emptied handle also tells
  // OfferAutoplay to offer nothing more.
  eng::SwipeDetector::Unsubscribe(subscription_);
  subscription_ = {};
  punishment::Note(*this, "shot");
  // Adds to the same count as the other punishments but does not go through CommonFinish: the day
  // goes on by resuming the timeline, so a third count here does not complete it.
  if (punishment::SavedLevel(engine()) == punishment::kMultiPunishmentLevel)
    punishment::CountLevel14(*this, faults_);
  gameObject().SetActive(false);
}

void SlingPunishment::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (!subscription_) return;
  const eng::ScreenState& screen = engine().screen();
  eng::AutoplayAction down;
  down.kind = eng::AutoplayAction::Kind::Swipe;
  down.from = {screen.width * 0.5f, screen.height * 0.6f};
  down.to = {screen.width * 0.5f, screen.height * 0.3f};
  down.duration = 0.25f;
  down.label = "swipe down (" + gameObject().path() + ")";
  out.push_back(down);
}

// ---- dragging in depth ---------------------------------------------------------------------

eng::RaycastHit DragAndShoot::CastRay() const {
  // A hit left at its default has no object, and Update treats that as nothing under the pointer;
  // the early returns rely on this.
  eng::RaycastHit hit;
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return hit;
  const eng::Vec2 p = eng::Input::mousePosition();
  const eng::Vec3 nearPoint = camera->ScreenToWorldPoint({p.x, p.y, camera->nearClipPlane});
  const eng::Vec3 farPoint = camera->ScreenToWorldPoint({p.x, p.y, camera->farClipPlane});
  // The ray runs from the near to the far clip plane under the pointer, so it covers just the
  // visible depth. Its direction is scaled to length 1, and the length test before that avoids
  // dividing by zero when the planes meet.
  const eng::Vec3 span = farPoint - nearPoint;
  const float length = std::sqrt(span.dot(span));
  if (length <= 0) return hit;
  eng::Physics::Raycast({nearPoint, span * (1 / length)}, hit, length);
  return hit;
}

void DragAndShoot::Update() {
  // Picks an object only while none is held, and only one named "Drag". A press on anything else
  // ends this frame's update without moving anything.
  if (eng::Input::GetMouseButtonDown(0) && !selectObject) {
    const eng::RaycastHit hit = CastRay();
    if (eng::SceneObject* o = hit.gameObject()) {
      if (o->name != "Drag") {
        engine().log().Info("Object not Match");
        return;
      }
      engine().log().Info("Object Match");
      selectObject = o;
      // Stored before the first move below, so it is the place where the object stood when it was
      // picked.
      initialPos = o->transform().position();
    }
  }
  eng::SceneObject* selected = selectObject.get();
  const eng::Camera* camera = eng::Camera::main();
  if (!selected || !camera) return;
  selected->transform().SetPosition(DepthRulePosition(*camera, selected->transform().position(),
                                                      eng::Input::mousePosition(), zRangeMul,
                                                      clamValue));
}

// While the button is held, switches on the DragAndShoot of whatever lies under the pointer. Those
// components can thus start switched off and begin to work only once touched.
void RayCaster::Update() {
  if (!eng::Input::GetMouseButton(0)) return;
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(camera->ScreenPointToRay(eng::Input::mousePosition()), hit)) return;
  if (eng::SceneObject* o = hit.gameObject())
    if (auto* drag = o->GetComponent<DragAndShoot>()) drag->SetEnabled(true);
}

}  // namespace game

// The names are plain strings, independent of the C++ members, so renaming a member here does not
// change the name under which it is registered.
ENG_REGISTER_COMPONENT(game::SlingBandMove, "SlingBandMove") {
  using B = game::SlingBandMove;
  t.base<eng::Behaviour>();
  t.field("pieTemplate", &B::pieTemplate);
  t.field("zRangeMul", &B::zRangeMul);
  t.field("clamValue", &B::clamValue);
  t.field("sceneController", &B::sceneController);
  t.field("RootGO", &B::RootGO);
  t.field("autoplayPull", &B::autoplayPull);
  t.op("PieSpawn", &B::PieSpawn);
}

ENG_REGISTER_COMPONENT(game::SlingShot, "SlingShot") {
  using S = game::SlingShot;
  t.base<eng::Behaviour>();
  t.field("mousePressDownPos", &S::mousePressDownPos);
  t.field("mouseReleasePos", &S::mouseReleasePos);
  t.field("rb", &S::rb);
  t.field("isShoot", &S::isShoot);
  t.field("Soup", &S::Soup);
  t.field("slingBandMove", &S::slingBandMove);
  t.field("forceMultiplier", &S::forceMultiplier);
}

ENG_REGISTER_COMPONENT(game::DrawTrejectry, "DrawTrejectry") {
  using D = game::DrawTrejectry;
  t.base<eng::Behaviour>();
  t.field("lineRenderer", &D::lineRenderer);
  t.field("lineSegmentcount", &D::lineSegmentcount);
  t.op("HideLine", &D::HideLine);
}

// Has no fields to register: the saved level, the swipe and the counter are all looked up while it
// runs.
ENG_REGISTER_COMPONENT(game::SlingPunishment, "SlingPunishment") {
  t.base<eng::Behaviour>();
}

ENG_REGISTER_COMPONENT(game::DragAndShoot, "DragAndShoot") {
  using D = game::DragAndShoot;
  t.base<eng::Behaviour>();
  t.field("selectObject", &D::selectObject);
  t.field("zRangeMul", &D::zRangeMul);
  t.field("clamValue", &D::clamValue);
  t.field("initialPos", &D::initialPos);
}

ENG_REGISTER_COMPONENT(game::RayCaster, "RayCaster") {
  t.base<eng::Behaviour>();
}
