/*
 * Runs the office screen and the school map, where rooms are bought with diamonds. On enable the
 * saved purchases are restored and the office buttons slide in; on the map a tap goes from Update
 * through TapAt to Buy. A purchase is a chain of tweens: zoom in, swap the locked room for the
 * finished one, zoom out, charge. `purchasing_` is held along the whole chain so that a second one
 * cannot start, and the purchase steps reach the scene through a Ref and stop if it is gone.
 */
#include "game/upgrades/SecretaryScene.h"

#include <algorithm>

#include "engine/camera/CameraTweens.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/EventManager.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/Roles.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/util/JsonHelper.h"

namespace game {
namespace {

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (eng::SceneObject* obj = o.get()) obj->SetActive(on);
}

void SetColliders(const eng::SceneObject& o, bool on) {
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<eng::Collider*>(c.get())) col->SetEnabled(on);
}

// A field-of-view tween on the map camera, then `then`; without a camera only the wait.
void FovThen(const eng::Ref<CameraController>& controller, float fov, float duration, float delay,
             std::function<void()> then) {
  eng::Camera* cam = controller ? controller->camera.get() : nullptr;
  if (!cam) {
    // The wait equals the tween's delay plus its length, for instance 2 + 0.5 = 2.5 seconds, so
    // the steps after it keep their timing.
    eng::Tween::DelayedCall(delay + duration, std::move(then));
    return;
  }
  eng::CameraTween::FieldOfView(*cam, fov, duration).SetDelay(delay).OnComplete(std::move(then));
}

// The pointer is on an office or map button, not on the map itself.
bool OverButton(eng::Vec2 screen) {
  // The ray may hit a child such as a label, so the search climbs through the parents and stops at
  // the first Button.
  for (eng::SceneObject* o = eng::EventSystem::Current().RaycastUi(screen); o; o = o->parent())
    if (o->GetComponent<eng::Button>()) return true;
  return false;
}

}  // namespace

// ---- price tags -----------------------------------------------------------------------------

void MetaValutation::Start() {
  if (eng::SceneObject* cam = engine().FindWithTag("MetaCamera"))
    MetaCamera = eng::Ref<eng::Camera>(cam->GetComponent<eng::Camera>());
  const auto& kids = gameObject().children();
  // The price tag is expected as the first child of the first child, with its text on the tag's
  // second child. A text that is already assigned takes precedence.
  if (!kids.empty() && !kids[0]->children().empty()) {
    eng::SceneObject& tagObject = *kids[0]->children()[0];
    btnImage = eng::Ref<eng::SpriteRenderer>(tagObject.GetComponent<eng::SpriteRenderer>());
    if (!assetsValue && tagObject.children().size() > 1)
      assetsValue = eng::Ref<eng::Text>(tagObject.children()[1]->GetComponent<eng::Text>());
  }
  if (!btnImage)
    engine().log().Warn("MetaValutation " + gameObject().name + ": no price tag sprite");
  school::SetText(assetsValue, std::to_string(value));
  // On a map drawn in the world the price is a world label in the same place.
  if (!assetsValue && !kids.empty() && !kids[0]->children().empty()) {
    const auto& tagKids = kids[0]->children()[0]->children();
    if (tagKids.size() > 1)
      if (auto* label = tagKids[1]->GetComponent<eng::WorldText>())
        label->text = std::to_string(value);
  }
}

// Diamonds are read again each frame, so the tag changes sprite as soon as the balance crosses the
// price.
void MetaValutation::Update() {
  eng::SpriteRenderer* tagImage = btnImage.get();
  if (!tagImage) return;
  const int diamonds = engine().prefs().GetInt(ResourceManager::Diamond);
  tagImage->sprite = Affordable(diamonds, value) ? greenImage : redImage;
}

void TransitionOverlay::OnEnable() {
  const eng::Ref<TransitionOverlay> self(this);
  if (eng::Image* image = gameObject().GetComponent<eng::Image>()) {
    // The alpha is reset because an earlier run has faded it; the image then stays opaque for half
    // of `duration` before fading.
    image->color.a = 1;
    eng::UiTween::Fade(*image, 0, duration).SetDelay(duration * 0.5f);
  }
  eng::Tween::DelayedCall(
      duration,
      [self] {
        if (TransitionOverlay* t = self.get()) t->gameObject().SetActive(false);
      },
      gameObject());
}

// ---- office ---------------------------------------------------------------------------------

MetaValutation* SecretaryScene::LockedRoom(int index) const {
  return index >= 0 && index < int(lockMetaAssets.size()) ? lockMetaAssets[index].get() : nullptr;
}
eng::SceneObject* SecretaryScene::FinishedRoom(int index) const {
  return index >= 0 && index < int(unlockMetaAssets.size()) ? unlockMetaAssets[index].get()
                                                            : nullptr;
}

std::vector<int> SecretaryScene::SavedPurchases(eng::Engine& engine) {
  const std::string text = engine.prefs().GetString(ResourceManager::MetaAssets);
  // An empty string, which SaveMeta stores on the first run, means no purchases and skips the
  // parser. Text that does not parse also gives an empty list, with a warning, so a damaged save
  // does not stop the scene from opening.
  if (text.empty()) return {};
  try {
    return JsonHelper::Deserialize<int>(text);
  } catch (const std::exception& e) {
    engine.log().Warn(std::string("\"MetaAssets\" is not a list of rooms (") + e.what() +
                      "); no rooms restored");
    return {};
  }
}

void SecretaryScene::OnEnable() {
  // Rooms are restored before the delay, so the map already shows the purchases when the office
  // opens.
  SaveMeta();
  const eng::Ref<SecretaryScene> self(this);
  eng::Tween::DelayedCall(
      openDelay,
      [self] {
        if (SecretaryScene* s = self.get()) s->OpenOffice();
      },
      gameObject());
}

void SecretaryScene::OpenOffice() {
  Show(MainParent, true);
  for (auto* r : {continueBtn.get(), SchoolMapBtn.get()}) {
    if (!r) continue;
    // Both start at -1500, the height TapToContinueBtnSecretaryScene slides them back to. The map
    // button rises first, and the other waits 0.5 seconds until it has arrived.
    r->anchoredPosition = {0, -1500};
    r->localScale = {1, 1, 1};
  }
  gameObject().SetActive(true);
  if (auto* r = SchoolMapBtn.get())
    eng::UiTween::AnchorPosY(*r, -600, 0.5f).SetEase(eng::Ease::OutBack);
  if (auto* r = continueBtn.get())
    eng::UiTween::AnchorPosY(*r, -850, 0.5f).SetEase(eng::Ease::OutBack).SetDelay(0.5f);
}

// Restores the bought rooms from the preferences; the one thing it writes there is an empty entry
// when the key does not exist yet.
void SecretaryScene::SaveMeta() {
  auto& prefs = engine().prefs();
  if (!prefs.HasString(ResourceManager::MetaAssets)) {
    prefs.SetString(ResourceManager::MetaAssets, "");
    return;
  }
  // Replaces the list in memory. Indices with no room on the map stay in it, so the next purchase
  // in Buy writes them back.
  metaIndex = SavedPurchases(engine());
  for (int index : metaIndex) {
    MetaValutation* room = LockedRoom(index);
    // A room's `index` must equal its position in `lockMetaAssets`: Buy saves the former, and the
    // lookup here uses the latter.
    if (!room || room->index != index) {
      engine().log().Warn("SecretaryScene: saved room " + std::to_string(index) +
                          " is not on the map");
      continue;
    }
    room->gameObject().SetActive(false);
    ShowRoomFinished(index, 0.01f);
  }
}

// Only the height changes: the target keeps X and Z and sets Y to 0. SaveMeta passes 0.01 seconds,
// which puts restored rooms in place almost at once.
void SecretaryScene::ShowRoomFinished(int index, float rise) {
  eng::SceneObject* done = FinishedRoom(index);
  if (!done) return;
  done->SetActive(true);
  eng::Vec3 p = done->transform().position();
  p.y = 0;
  eng::Tween::Move(done->transform(), p, rise);
}

void SecretaryScene::TapToContinueBtnSecretaryScene() {
  // One leave: a second press while the buttons slide away would step the day on twice.
  if (leaving_) return;
  leaving_ = true;
  eng::RectTransform* cont = continueBtn.get();
  if (auto* r = SchoolMapBtn.get()) eng::UiTween::AnchorPosY(*r, -1500, 0.2f);
  const eng::Ref<SecretaryScene> self(this);
  auto leave = [self] {
    SecretaryScene* s = self.get();
    if (!s) return;
    s->gameObject().SetActive(false);
    Show(s->TransionSceneToSchoolMap, true);
    // Copied out so that the last step does not depend on the scene object, which has just been
    // deactivated.
    const eng::Ref<eng::SceneObject> main = s->MainParent;
    eng::Tween::DelayedCall(1, [main] {
      if (auto* lc = LevelController::instance.get()) {
        // An office that stands in the day list is the saved day itself: without a step on,
        // leaving it would load it again.
        eng::Engine& engine = lc->engine();
        // An office outside the day list leaves the saved level as it is. The step has to precede
        // MoveToGame, which goes by the saved day.
        const std::string here = engine.System<eng::SceneManager>().activeSceneName();
        if (!here.empty() && lc->SavedDayScene() == here)
          school::Add(engine, ResourceManager::Level, 1);
        lc->MoveToGame();
      }
      Show(main, false);
    });
  };
  if (cont)
    eng::UiTween::AnchorPosY(*cont, -1500, 0.2f).OnComplete(leave);
  else
    leave();
}

// The map appears a second after the overlay is raised; CloseButton swaps the screens back with
// the same wait.
void SecretaryScene::SchoolMapBtnClick() {
  Show(MainParent, false);
  Show(TransionSceneToSchoolMap, true);
  const eng::Ref<SecretaryScene> self(this);
  eng::Tween::DelayedCall(
      1,
      [self] {
        if (SecretaryScene* s = self.get()) Show(s->schoolMap, true), Show(s->metaUI, true);
      },
      gameObject());
}

void SecretaryScene::CloseButton() {
  Show(metaUI, false);
  Show(TransionSceneToSchoolMap, true);
  const eng::Ref<SecretaryScene> self(this);
  eng::Tween::DelayedCall(
      1,
      [self] {
        if (SecretaryScene* s = self.get()) Show(s->schoolMap, false), Show(s->MainParent, true);
      },
      gameObject());
}

// Buy turns the rooms' colliders off for the length of a purchase, so rays pass through them until
// ONCollider.
void SecretaryScene::OFFCollider() {
  for (auto& r : lockMetaAssets)
    if (MetaValutation* room = r.get()) SetColliders(room->gameObject(), false);
}
void SecretaryScene::ONCollider() {
  for (auto& r : lockMetaAssets)
    if (MetaValutation* room = r.get()) SetColliders(room->gameObject(), true);
}

void SecretaryScene::Warn() {
  // The popup is looked up when the call fires, so a missing UI or a popup of another type means
  // no warning.
  eng::Tween::DelayedCall(1.5f, [] {
    if (UIManager* ui = UIManager::Instance.get())
      if (auto* popup = As<WarningPopup>(ui->NotEnoughProtocolValue))
        popup->ShowWarning(kNotEnough);
  });
}

void SecretaryScene::Update() {
  // A tap is a press and release without a drag in between, so panning the map never buys.
  if (eng::Input::GetMouseButtonDown(0)) {
    tracking_ = true;
    pressAt_ = eng::Input::mousePosition();
  }
  if (!eng::Input::GetMouseButtonUp(0) || !tracking_) return;
  tracking_ = false;
  const eng::Vec2 at = eng::Input::mousePosition();
  // Using the event system's own threshold makes the map and the UI agree on where a drag begins.
  if ((at - pressAt_).length() > eng::EventSystem::Current().dragThreshold) return;
  TapAt(at);
}

// Applies much the same conditions as TapAt and Buy, so that an offered tap can lead to a
// purchase: the room is affordable, active, on screen and not under a button. Nothing is offered
// while a purchase runs, the map is hidden or the overlay is up.
void SecretaryScene::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  eng::Camera* cam = MetaCamera.get();
  eng::SceneObject* map = schoolMap.get();
  eng::SceneObject* overlay = TransionSceneToSchoolMap.get();
  if (!cam || purchasing_ || !map || !map->activeInHierarchy() ||
      (overlay && overlay->activeInHierarchy()))
    return;
  const int diamonds = engine().prefs().GetInt(ResourceManager::Diamond);
  for (const auto& r : lockMetaAssets) {
    MetaValutation* room = r.get();
    if (!room || !room->gameObject().activeInHierarchy() ||
        !MetaValutation::Affordable(diamonds, room->value))
      continue;
    const eng::Vec3 at = cam->WorldToScreenPoint(room->gameObject().transform().position());
    // A z of 0 or less is taken as behind the camera, where X and Y alone could still look like a
    // point on the screen.
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > float(engine().screen().width) ||
        at.y > float(engine().screen().height) || OverButton({at.x, at.y}))
      continue;
    eng::AutoplayAction tap;
    tap.kind = eng::AutoplayAction::Kind::Tap;
    tap.from = {at.x, at.y};
    tap.label = "build " + room->gameObject().name;
    out.push_back(tap);
  }
}

void SecretaryScene::TapAt(eng::Vec2 screen) {
  eng::Camera* cam = MetaCamera.get();
  if (!cam || purchasing_ || OverButton(screen)) return;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return;
  eng::SceneObject* o = hit.gameObject();
  // The component has to sit on the very object that was hit; parents are not searched.
  MetaValutation* room = o ? o->GetComponent<MetaValutation>() : nullptr;
  if (!room) return;
  Buy(*room);
}

void SecretaryScene::Buy(MetaValutation& room) {
  const int index = room.index;
  const bool listed = std::any_of(lockMetaAssets.begin(), lockMetaAssets.end(),
                                  [&](const auto& r) { return r.get() == &room; });
  const bool bought = std::find(metaIndex.begin(), metaIndex.end(), index) != metaIndex.end();
  // Turns away a room this scene does not list, one already recorded, one that is hidden, and any
  // room while a purchase is running.
  if (!listed || bought || purchasing_ || !room.gameObject().activeInHierarchy()) return;
  CameraController* camCtl = cameraController.get();
  // `autoPanningOnMeta` starts at room 1: index 3 uses entry 2, and index 0 has none, so the
  // camera is not moved. The pan comes before the price check, so a room that is too expensive is
  // still brought into view.
  if (camCtl && index >= 1 && index - 1 < int(autoPanningOnMeta.size()))
    camCtl->Focus(autoPanningOnMeta[index - 1]);
  const int diamonds = engine().prefs().GetInt(ResourceManager::Diamond);
  if (!MetaValutation::Affordable(diamonds, room.value)) {
    Warn();
    return;
  }
  purchasing_ = true;
  EventManager::TriggerMetaUpgrade(room.gameObject().name);
  OFFCollider();
  const int price = room.value;
  const eng::Ref<SecretaryScene> self(this);
  const eng::Ref<MetaValutation> locked(&room);
  // With a camera and a finished room the chain takes 2 + 0.5 seconds to zoom in, 0.5 to rise and
  // 0.6 to zoom out: 3.6 in all, with `purchasing_` set throughout.
  FovThen(cameraController, 30, 0.5f, 2, [self, locked, index, price] {
    SecretaryScene* s = self.get();
    if (!s) return;
    eng::Engine& engine = s->engine();
    if (MetaValutation* r = locked.get()) r->gameObject().SetActive(false);
    // Each room adds three student places and one teacher place; the returned totals go straight
    // into the counters.
    const int maxStudent = school::Add(engine, ResourceManager::MAX_STUDENT, 3);
    const int maxTeacher = school::Add(engine, ResourceManager::MAX_TEACHER, 1);
    if (UIManager* ui = UIManager::Instance.get()) {
      auto& prefs = engine.prefs();
      school::SetText(
          ui->teacherCountText,
          school::CountOfCapacity(prefs.GetInt(ResourceManager::TeacherCount), maxTeacher));
      school::SetText(
          ui->studentCountText,
          school::CountOfCapacity(prefs.GetInt(ResourceManager::StudentCount), maxStudent));
    }
    s->metaIndex.push_back(index);
    // The whole list is rewritten with the new index at its end; SaveMeta reads this same entry on
    // the next enable.
    const std::string text = JsonHelper::Serialize(s->metaIndex);
    engine.prefs().SetString(ResourceManager::MetaAssets, text);
    engine.log().Info("Save data - " + text);
    eng::SceneObject* done = s->FinishedRoom(index);
    auto afterRise = [self, price] {
      SecretaryScene* s2 = self.get();
      if (!s2) return;
      FovThen(s2->cameraController, 60, 0.6f, 0, [self, price] {
        SecretaryScene* s3 = self.get();
        if (!s3) return;
        // Charged as a change of the saved value now, so diamonds earned meanwhile stay.
        const int left = school::Add(s3->engine(), ResourceManager::Diamond, -price);
        if (UIManager* ui = UIManager::Instance.get())
          school::SetText(ui->diamondText, std::to_string(left));
        // Colliders return and the lock lifts only after the charge, so the next price check sees
        // the reduced balance.
        s3->ONCollider();
        s3->purchasing_ = false;
      });
    };
    // A room without a finished object skips the rise and goes on to the zoom-out and the charge;
    // otherwise the lock would never be lifted.
    if (done) {
      done->SetActive(true);
      eng::Vec3 p = done->transform().position();
      p.y = 0;
      eng::Tween::Move(done->transform(), p, 0.5f).OnComplete(afterRise);
    } else {
      afterRise();
    }
  });
}

void SecretaryScene::UnlockAssets() {
  if (purchasing_) return;
  // The search starts from the number stored under the key: from 1, with rooms 1 and 2 already in
  // `metaIndex`, the loop ends at 3.
  int n = engine().prefs().GetInt(ResourceManager::MetaAssets);
  // A room already bought by a tap is not sold again: the next one in order is.
  while (std::find(metaIndex.begin(), metaIndex.end(), n) != metaIndex.end()) ++n;
  MetaValutation* room = LockedRoom(n);
  if (!room) return;  // every room is unlocked
  if (CameraController* c = cameraController.get();
      c && n >= 1 && n - 1 < int(autoPanningOnMeta.size()))
    c->Focus(autoPanningOnMeta[n - 1]);
  if (!MetaValutation::Affordable(engine().prefs().GetInt(ResourceManager::Diamond), room->value)) {
    Warn();
    return;
  }
  purchasing_ = true;
  const int price = room->value;
  const eng::Ref<SecretaryScene> self(this);
  const eng::Ref<MetaValutation> locked(room);
  FovThen(cameraController, 30, 0.5f, 2, [self, locked, n, price] {
    SecretaryScene* s = self.get();
    if (!s) return;
    if (MetaValutation* r = locked.get()) r->gameObject().SetActive(false);
    auto finish = [self, n, price] {
      SecretaryScene* s2 = self.get();
      if (!s2) return;
      FovThen(s2->cameraController, 60, 0.6f, 0, [self, n, price] {
        SecretaryScene* s3 = self.get();
        if (!s3) return;
        s3->engine().prefs().SetInt(ResourceManager::MetaAssets, n + 1);
        const int left = school::Add(s3->engine(), ResourceManager::Diamond, -price);
        if (UIManager* ui = UIManager::Instance.get())
          school::SetText(ui->diamondText, std::to_string(left));
        s3->purchasing_ = false;
      });
    };
    if (eng::SceneObject* done = s->FinishedRoom(n)) {
      done->SetActive(true);
      eng::Vec3 p = done->transform().position();
      p.y = 0;
      eng::Tween::Move(done->transform(), p, 0.5f).OnComplete(finish);
    } else {
      finish();
    }
  });
}

void SecretaryScene::SetMetaAssest() {
  const int a = engine().prefs().GetInt(ResourceManager::MetaAssets);
  for (int i = 0; i < int(lockMetaAssets.size()); ++i) {
    // With a stored count of 2, rooms 0 and 1 show their finished objects at height 0. The others
    // stay locked, their finished objects hidden at height 50, from where UnlockAssets brings them
    // down to 0.
    if (MetaValutation* r = LockedRoom(i)) r->gameObject().SetActive(i >= a);
    if (eng::SceneObject* done = FinishedRoom(i)) {
      done->SetActive(i < a);
      done->transform().localPosition.y = i < a ? 0 : 50;
    }
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::MetaValutation, "MetaValutation") {
  using M = game::MetaValutation;
  t.base<eng::Behaviour>();
  t.field("index", &M::index);
  t.field("assetsValue", &M::assetsValue);
  t.field("value", &M::value);
  t.field("redImage", &M::redImage);
  t.field("greenImage", &M::greenImage);
}
ENG_REGISTER_COMPONENT(game::TransitionOverlay, "TransitionOverlay") {
  t.base<eng::Behaviour>();
  t.field("duration", &game::TransitionOverlay::duration);
}
ENG_REGISTER_COMPONENT(game::MainParent, "MainParent") {
  t.base<eng::Behaviour>();
}
ENG_REGISTER_COMPONENT(game::SchoolMapBtn, "SchoolMapBtn") {
  t.base<eng::Behaviour>();
}
// Purchase state is not among these fields: `metaIndex` is rebuilt from the preferences by
// SaveMeta.
ENG_REGISTER_COMPONENT(game::SecretaryScene, "SecretaryScene") {
  using S = game::SecretaryScene;
  t.base<eng::Behaviour>();
  t.field("SchoolMapBtn", &S::SchoolMapBtn);
  t.field("continueBtn", &S::continueBtn);
  t.field("TransionSceneToSchoolMap", &S::TransionSceneToSchoolMap);
  t.field("MainParent", &S::MainParent);
  t.field("schoolMap", &S::schoolMap);
  t.field("officeScene", &S::officeScene);
  t.field("metaUI", &S::metaUI);
  t.field("MetaCamera", &S::MetaCamera);
  t.field("cameraController", &S::cameraController);
  t.field("autoPanningOnMeta", &S::autoPanningOnMeta);
  t.field("lockMetaAssets", &S::lockMetaAssets);
  t.field("unlockMetaAssets", &S::unlockMetaAssets);
  t.field("openDelay", &S::openDelay);
  t.op("TapToContinueBtnSecretaryScene", &S::TapToContinueBtnSecretaryScene);
  t.op("SchoolMapBtnClick", &S::SchoolMapBtnClick);
  t.op("CloseButton", &S::CloseButton);
  t.op("UpgradeButtonClick", &S::UpgradeButtonClick);
  t.op("SaveMeta", &S::SaveMeta);
  t.op("OFFCollider", &S::OFFCollider);
  t.op("ONCollider", &S::ONCollider);
  t.op("UnlockAssets", &S::UnlockAssets);
  t.op("SetMetaAssest", &S::SetMetaAssest);
}
