/*
 * Runs two skill games that wait for input in Update and then let the day go on. GreenZoneGame
 * pauses the day and gives its OnFinish as a callback to the GreenZoneScript on the display's
 * panel, which swings the needle with two tweens that start each other and calls back on the first
 * press that counts. Level5Minigame stands alone: its Start must find the renderer before Update
 * can fade the material, and at zero opacity the director moves on. When a needed reference is
 * missing, both games report a fault and still let the day continue.
 */
#include "game/minigames/TimingGames.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/PaintBrush.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/UIManager.h"
#include "game/minigames/TapGames.h"

namespace game {

namespace {
constexpr float kSwing = 1.5f;     // seconds per side of the needle
// The limit is tested before growing, so a zone of exactly 800 still gains 100 and misses can
// widen a zone to 900 at most. One that starts wider than 800 keeps its width.
constexpr float kWidenUpTo = 800;  // zones at most this wide grow on a miss
constexpr float kWiden = 100;
constexpr float kFadePerSecond = 0.5f;

// Null both for an unset image and for an object without a RectTransform; the callers treat the
// two alike.
eng::RectTransform* RectOf(const eng::Ref<eng::Image>& image) {
  eng::Image* i = image.get();
  return i ? i->gameObject().rectTransform() : nullptr;
}
}  // namespace

// ---- GreenZoneScript --------------------------------------------------------------------------

void GreenZoneScript::StartGame(std::function<void()> action) {
  // Stored before the object is switched on, so the action is in place by the time OnEnable or
  // Update can run.
  _action = std::move(action);
  hit_ = false;
  gameObject().SetActive(true);
}

void GreenZoneScript::OnEnable() {
  hit_ = false;
  // Returns before a tween starts. UpdateTotalPoint then accepts the first press, so the paused
  // day can still be handed back.
  if (!Needle.get() || !greenZoneImg.get()) {
    minigame::Fault(*this, "needs `Needle` and `greenZoneImg`; the bar counts as hit");
    return;
  }
  RotateLeft();
}

float GreenZoneScript::NeedleX() const {
  eng::SceneObject* needle = Needle.get();
  if (!needle) return 0;
  // MoveNeedle makes the same choice between anchored and local x. The two must agree, or the hit
  // test would read a coordinate that the tween does not move.
  if (eng::RectTransform* r = needle->rectTransform()) return r->anchoredPosition.x;
  return needle->transform().localPosition.x;
}

eng::TweenHandle GreenZoneScript::MoveNeedle(float x) {
  eng::SceneObject* needle = Needle.get();
  if (!needle) return {};
  if (eng::RectTransform* r = needle->rectTransform())
    return eng::UiTween::AnchorPosX(*r, x, kSwing).SetEase(eng::Ease::InOutCubic);
  // Starts from the current position and replaces x alone, so the needle keeps its y and z.
  eng::Vec3 to = needle->transform().localPosition;
  to.x = x;
  return eng::Tween::LocalMove(needle->transform(), to, kSwing).SetEase(eng::Ease::InOutCubic);
}

// RotateLeft heads for rightSideMaxAngle.x and RotateRight for leftSideMaxAngle.x. Each starts the
// other on completion, so the swing goes on until CancelTweeen. The callback holds a Ref and
// checks it, because the component may be gone when the tween ends.
void GreenZoneScript::RotateLeft() {
  const eng::Ref<GreenZoneScript> self(this);
  leftId = MoveNeedle(rightSideMaxAngle.x)
               .OnComplete([self] {
                 if (GreenZoneScript* g = self.get()) g->RotateRight();
               })
               .id();
}

void GreenZoneScript::RotateRight() {
  const eng::Ref<GreenZoneScript> self(this);
  rightId = MoveNeedle(leftSideMaxAngle.x)
                .OnComplete([self] {
                  if (GreenZoneScript* g = self.get()) g->RotateLeft();
                })
                .id();
}

// The running tween sits under either id, depending on the needle's direction at the press, so
// both are tried.
void GreenZoneScript::CancelTweeen() {
  if (eng::Tween::IsActive(leftId)) eng::Tween::Kill(leftId);
  if (eng::Tween::IsActive(rightId)) eng::Tween::Kill(rightId);
}

void GreenZoneScript::Update() {
  UpdateTotalPoint();
}

void GreenZoneScript::UpdateTotalPoint() {
  eng::RectTransform* zone = RectOf(greenZoneImg);
  if (zone) {
    // The zone's edges relative to its own pivot: a width of 400 with pivot.x 0.25 gives -100 to
    // 300. This is refreshed even without a press, because OfferAutoplay reads the range too.
    greenRangeLeft.x = -zone->pivot.x * zone->sizeDelta.x;
    greenRangeRight.x = greenRangeLeft.x + zone->sizeDelta.x;
  }
  if (hit_ || !eng::Input::GetMouseButtonDown(0)) return;
  const float x = NeedleX();
  // Without a needle or a zone the bar cannot be played: the first tap counts.
  if (!zone || !Needle.get() || (x >= greenRangeLeft.x && x <= greenRangeRight.x)) {
    // Set before the action runs, so a later press cannot run it again; StartGame and OnEnable
    // clear it.
    hit_ = true;
    CancelTweeen();
    engine().log().Info("getting green zone...");
    eng::NoteForPlayer("timing bar: in the green zone");
    if (_action) {
      auto action = _action;  // the action may switch this object off
      action();
    }
    return;
  }
  eng::NoteForPlayer("timing bar: missed");
  // A missing zone counted as a hit above, so `zone` is set here. The new width enters the range
  // at the next call: with a centred pivot, 300 wide spans -150 to 150 now and 400 wide spans -200
  // to 200 then.
  if (zone->sizeDelta.x <= kWidenUpTo) zone->sizeDelta.x += kWiden;
}

void GreenZoneScript::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (hit_) return;
  // A player who waits for the needle: tap while it is well inside the zone.
  const float margin = (greenRangeRight.x - greenRangeLeft.x) * 0.2f;
  // The margin is a fifth of the width on each side, so a zone from -150 to 150 is tapped only
  // between -90 and 90. Without a zone the position does not matter and the tap is offered at
  // once.
  const float x = NeedleX();
  if (RectOf(greenZoneImg) && (x < greenRangeLeft.x + margin || x > greenRangeRight.x - margin))
    return;
  eng::Vec2 at;
  if (minigame::OpenScreenPoint(engine(), at))
    out.push_back({eng::AutoplayAction::Kind::Tap, at, at, 0, {}, "tap in the green zone"});
}

// ---- GreenZoneGame ----------------------------------------------------------------------------

void GreenZoneGame::Start() {
  engine().log().Info("StartGreenzoneGame");
  // Paused before the bar is looked up, so the failure path can leave through OnFinish and its
  // ResumeDay just as a win does.
  minigame::PauseDay();
  UIManager* ui = UIManager::Instance.get();
  eng::SceneObject* screen = ui ? ui->greenZoneScreen.get() : nullptr;
  GreenZoneScript* bar = screen ? screen->GetComponent<GreenZoneScript>() : nullptr;
  if (!bar) {
    minigame::Fault(*this, "the display's greenZoneScreen has no GreenZoneScript; day resumed");
    return OnFinish();
  }
  const eng::Ref<GreenZoneGame> self(this);
  bar->StartGame([self] {
    if (GreenZoneGame* g = self.get()) g->OnFinish();
  });
}

void GreenZoneGame::OnFinish() {
  // OnFinish is also registered as an op, so it can be reached by more than one way; the flag
  // keeps the day from being resumed twice.
  if (finished_) return;
  finished_ = true;
  engine().log().Info("StartGreenzoneGameDOne");
  if (UIManager* ui = UIManager::Instance.get()) minigame::Show(ui->greenZoneScreen, false);
  minigame::ResumeDay();
  gameObject().SetActive(false);
}

// ---- Level5Minigame ---------------------------------------------------------------------------

void Level5Minigame::Start() {
  engine().log().Info("CreamApplyScript disabled here...");
  if (CreamApplyScript* cream = engine().FindObjectOfType<CreamApplyScript>())
    cream->SetEnabled(false);
  minigame::Title("Swipe to massage.");
  if (UIManager* ui = UIManager::Instance.get()) minigame::Show(ui->infinityIndicatorScreen, true);
  eng::MeshCollider* mesh = whiteMesh.get();
  eng::WorldRenderer* renderer =
      mesh ? mesh->gameObject().GetComponent<eng::WorldRenderer>() : nullptr;
  if (!renderer) {
    minigame::Fault(*this, "needs `whiteMesh` with a renderer; the day goes on");
    faulted_ = true;
    // Keeps Update and OfferAutoplay idle, so the timeline is not advanced a second time.
    gameOn = false;
    minigame::HideCaption();
    if (UIManager* ui = UIManager::Instance.get())
      minigame::Show(ui->infinityIndicatorScreen, false);
    if (SceneController* d = minigame::Director()) d->OnDirectPlayTimeline();
    return;
  }
  whiteRenderer_ = eng::Ref<eng::WorldRenderer>(renderer);
}

eng::Material* Level5Minigame::whiteMat() {
  eng::WorldRenderer* r = whiteRenderer_.get();
  return r ? &r->material() : nullptr;
}

void Level5Minigame::Update() {
  eng::Material* mat = whiteMat();
  eng::MeshCollider* mesh = whiteMesh.get();
  if (!mat || !mesh || !gameOn) return;
  eng::Color c = mat->color();
  if (mesh->enabled() && eng::RubbedThisFrame(engine(), *mesh)) {
    // Scaled by frame time, so the pace does not depend on the frame rate: from full opacity the
    // layer takes 2 s of rubbing.
    c.a -= kFadePerSecond * engine().time().deltaTime;
    mat->SetColor(c);
  }
  // Also tested in frames without rubbing, so a layer that is transparent from the start ends the
  // game at the first Update that gets this far.
  if (c.a <= 0 && gameOn) {
    gameOn = false;
    eng::NoteForPlayer("rubbed clean");
    if (SceneController* d = minigame::Director()) d->OnDirectPlayTimeline();
    if (UIManager* ui = UIManager::Instance.get())
      minigame::Show(ui->infinityIndicatorScreen, false);
    minigame::HideCaption();
  }
}

void Level5Minigame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  eng::MeshCollider* mesh = whiteMesh.get();
  const eng::Camera* cam = eng::Camera::Main(engine());
  if (!gameOn || !mesh || !mesh->enabled() || !cam) return;
  // Back and forth across the middle of the layer for a second, a point per frame.
  const eng::WorldShape shape = mesh->worldShape();
  const eng::Vec3 lo = shape.center - shape.half, size = shape.half * 2;
  std::vector<eng::Vec2> path;
  // Twenty steps make one round trip: u is 0.2 at i = 0, 0.8 at i = 10 and 0.2 again at i = 20, so
  // 60 steps give three. Meanwhile v climbs from 0.3 to 0.7, which keeps the points off the
  // layer's edges.
  for (int i = 0; i <= 60; ++i) {
    const float phase = float(i % 20) / 10;  // 0..2: across and back
    const float u = 0.2f + 0.6f * (phase <= 1 ? phase : 2 - phase);
    const float v = 0.3f + 0.4f * float(i) / 60;
    const eng::Vec3 s = cam->WorldToScreenPoint({lo.x + size.x * u, lo.y + size.y * v, lo.z});
    path.push_back({s.x, s.y});
  }
  eng::AutoplayAction rub;
  rub.kind = eng::AutoplayAction::Kind::Path;
  rub.path = std::move(path);
  rub.duration = 1;
  rub.label = "rub";
  out.push_back(std::move(rub));
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::GreenZoneScript, "GreenZoneScript") {
  using G = game::GreenZoneScript;
  t.base<eng::Behaviour>();
  t.field("rightSideMaxAngle", &G::rightSideMaxAngle);
  t.field("leftSideMaxAngle", &G::leftSideMaxAngle);
  t.field("Needle", &G::Needle);
  t.field("greenZoneImg", &G::greenZoneImg);
  // UpdateTotalPoint overwrites both range fields while the zone has a rectangle, so values set
  // from outside do not last.
  t.field("greenRangeLeft", &G::greenRangeLeft);
  t.field("greenRangeRight", &G::greenRangeRight);
  t.op("RotateLeft", &G::RotateLeft);
  t.op("RotateRight", &G::RotateRight);
  t.op("CancelTweeen", &G::CancelTweeen);
  t.op("UpdateTotalPoint", &G::UpdateTotalPoint);
}

ENG_REGISTER_COMPONENT(game::GreenZoneGame, "GreenZoneGame") {
  t.base<game::MiniGame>();
  t.op("OnFinish", &game::GreenZoneGame::OnFinish);
}

ENG_REGISTER_COMPONENT(game::Level5Minigame, "Level5Minigame") {
  using L = game::Level5Minigame;
  t.base<eng::Behaviour>();
  t.field("whiteMesh", &L::whiteMesh);
  t.field("FingerCanva", &L::FingerCanva);
  t.field("gameOn", &L::gameOn);
}
