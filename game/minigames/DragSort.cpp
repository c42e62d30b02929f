/*
 * Runs two drag games. In paper sorting, Update polls the mouse and goes through Pick, Drag and
 * Drop, while the index of the current paper decides which colliders are on and so what can be
 * picked. In the bag check, Props handles pointer events itself, the bin and edge triggers merely
 * set flags on it, and the release reads those flags to choose between binning, staying and
 * sliding back. Both games also test the release position themselves, since a contact may be
 * reported late. Each passes completion to the director behind a flag that lets it through once.
 */
#include "game/minigames/DragSort.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/hub/UIManager.h"
#include "game/minigames/MiniGame.h"

namespace game {

namespace {
constexpr float kPickGrow = 0.1f;       // a picked paper grows this much on each axis
constexpr float kPaperLift = 0.1f;      // height of a paper being dragged
constexpr float kPaperOnTray = 0.005f;  // height of a sorted paper
constexpr float kSwipeTime = 0.6f;      // the autoplayer's drags

// An empty slot and an object without a collider both give null, so callers need one test for the
// two.
eng::Collider* ColliderOf(eng::SceneObject* o) {
  return o ? o->GetComponent<eng::Collider>() : nullptr;
}

// Whether a point lies over a collider seen from above (its extent across x and z).
bool Over(const eng::Collider& c, eng::Vec3 p) {
  if (!c.isActiveAndEnabled()) return false;
  const eng::WorldShape s = c.worldShape();
  const eng::Vec3 d = p - s.center;
  // Height is left out. With radius 1, an offset of 0.6 in x and 0.7 in z gives 0.85, which is
  // inside however high the point is.
  if (s.kind == eng::WorldShape::Kind::Sphere) return d.x * d.x + d.z * d.z <= s.radius * s.radius;
  // An array, so the loop can pair each half extent with its axis. For an unrotated box with half
  // extents 1, 0.1, 2 and an offset of (0.5, 3, -1.5), 0.5 fits in 1, the y axis is skipped and
  // 1.5 fits in 2, so the point is over the box although it is 3 higher.
  const float half[3] = {s.half.x, s.half.y, s.half.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(s.axis[i].y) > 0.7f) continue;  // the up axis
    if (std::fabs(d.dot(s.axis[i])) > half[i]) return false;
  }
  return true;
}

// Fails, leaving out untouched, when there is no main camera, when the point is not in front of it
// (z not above 0), or when it falls outside the picture; a point exactly on the border passes. The
// autoplay code drops its offer on failure.
bool ScreenOf(eng::Vec3 world, eng::Vec2& out) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  const eng::Vec3 s = cam->WorldToScreenPoint(world);
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > float(cam->pixelWidth()) ||
      s.y > float(cam->pixelHeight()))
    return false;
  out = {s.x, s.y};
  return true;
}

// The collider's centre is preferred because a swipe must start on the collider to pick something
// up, and the object's own position may lie elsewhere.
eng::Vec3 CentreOf(eng::SceneObject& o) {
  if (eng::Collider* c = o.GetComponent<eng::Collider>()) return c->worldShape().center;
  return o.transform().position();
}

// Used by PeperSorting::Finish. SchoolBagMinigame has a member of the same name, which hides this
// one inside that class.
void Complete(eng::Behaviour& game) {
  if (SceneController* director = minigame::Director())
    director->Levelcompletetion();
  else
    minigame::Fault(game, "no director to complete the day");
}
}  // namespace

// ---- PaperObject ------------------------------------------------------------------------------

void PaperObject::OnTriggerEnter(eng::Collider& other) {
  // Contacts with anything but a tray are ignored. The tray's transform is kept so that Drop can
  // place the paper on it.
  if (other.gameObject().tag != kTrayTag) return;
  engine().log().Info("enter Collide PapperSort");
  isCollideWithCell = true;
  target = eng::Ref<eng::Transform>(&other.transform());
}

void PaperObject::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().tag != kTrayTag) return;
  engine().log().Info("exit Collide PapperSort");
  // Drop accepts this contact only with both the flag and the target set; otherwise it falls back
  // on its own position test.
  isCollideWithCell = false;
  target = {};
}

// ---- PeperSorting -----------------------------------------------------------------------------

void PeperSorting::Start() {
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* loading = ui->LoadingScreen.get(); loading && loading->activeSelf())
      loading->SetActive(false);
  // Trays pair with papers by index, and spare trays are allowed: 3 papers with 4 trays start, 3
  // papers with 2 trays do not. An empty list ends here too, since no drop would ever come to
  // finish the game.
  if (PaperObjects.empty() || TrayObject.size() < PaperObjects.size()) {
    minigame::Fault(*this, "needs a tray in TrayObject for each of its " +
                               std::to_string(PaperObjects.size()) +
                               " PaperObjects; the day is handed back");
    return Finish();
  }
  ActivatePaper(currentPapperIndex);
}

// Pick accepts a hit on any listed paper, so switching the colliders here is what enforces the
// order. An incomplete pair is skipped by moving the index on and calling this again: with paper 1
// of 0 to 2 broken, ActivatePaper(1) leads to ActivatePaper(2), and a broken last paper leads to
// Finish.
void PeperSorting::ActivatePaper(int index) {
  for (size_t i = 0; i < PaperObjects.size(); ++i) {
    const bool on = int(i) == index;
    if (eng::Collider* c = ColliderOf(PaperObjects[i].get())) c->SetEnabled(on);
    if (i < TrayObject.size())
      if (eng::Collider* c = ColliderOf(TrayObject[i].get())) c->SetEnabled(on);
  }
  if (index < 0 || index >= int(PaperObjects.size())) return;  // all sorted: none is picked
  eng::SceneObject* paper = PaperObjects[index].get();
  eng::SceneObject* tray = index < int(TrayObject.size()) ? TrayObject[index].get() : nullptr;
  if (!paper || !ColliderOf(paper) || !paper->GetComponent<PaperObject>() || !tray ||
      !ColliderOf(tray)) {
    // Nothing the player could pick or drop on: skip it rather than leave them stuck.
    minigame::Fault(*this, "paper " + std::to_string(index) +
                               " or its tray is missing, or lacks a collider or PaperObject");
    ++currentPapperIndex;
    if (currentPapperIndex < int(PaperObjects.size()))
      ActivatePaper(currentPapperIndex);
    else
      Finish();
  }
}

void PeperSorting::Update() {
  if (finished_) return;
  eng::SceneObject* paper = selectedObject.get();
  if (!paper) {
    // The held button is tested, not the press, so a finger that goes down on the table and slides
    // onto the paper picks it up as well.
    if (eng::Input::GetMouseButton(0)) Pick();
    // Read again because Pick may have filled it; a fresh pick is then dragged in the same frame.
    paper = selectedObject.get();
  }
  if (!paper) return;
  // The second test ends the drag when the button is no longer down although no release was seen,
  // so the paper cannot stick to the pointer.
  if (eng::Input::GetMouseButtonUp(0) || !eng::Input::GetMouseButton(0)) return Drop(*paper);
  Drag(*paper);
}

void PeperSorting::Pick() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  const eng::Vec2 screen = eng::Input::mousePosition();
  const eng::Vec3 nearPoint = cam->ScreenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
  const eng::Vec3 farPoint = cam->ScreenToWorldPoint({screen.x, screen.y, cam->farClipPlane});
  const eng::Vec3 along = farPoint - nearPoint;
  eng::RaycastHit hit;
  // Trigger colliders are ignored, so one lying over a paper does not take the hit.
  if (!eng::Physics::Raycast({nearPoint, along}, along.length(), eng::LayerMask::kEverything, hit,
                             eng::QueryTriggers::Ignore))
    return;
  eng::SceneObject* o = hit.gameObject();
  const auto it = std::find_if(PaperObjects.begin(), PaperObjects.end(),
                               [o](const eng::Ref<eng::SceneObject>& p) { return p.get() == o; });
  // A hit on anything that is not a listed paper picks nothing, and Update tries again next frame
  // while the button is held.
  if (!o || it == PaperObjects.end()) return;
  selectedObject = eng::Ref<eng::SceneObject>(o);
  // The growth is added, not multiplied: a scale of 0.5 becomes 0.6. Drop subtracts the same
  // amount on a miss, so repeated tries do not add up.
  o->transform().localScale =
      o->transform().localScale + eng::Vec3{kPickGrow, kPickGrow, kPickGrow};
  if (eng::SceneObject* hint = handTutorial.get(); hint && hint->activeSelf())
    hint->SetActive(false);
}

void PeperSorting::Drag(eng::SceneObject& paper) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  const eng::Vec2 screen = eng::Input::mousePosition();
  // A screen point has no depth of its own, so the paper's current distance from the camera is
  // used. It is read anew each frame because it changes as the paper moves.
  const float depth = cam->WorldToScreenPoint(paper.transform().position()).z;
  const eng::Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  paper.transform().SetPosition({p.x, kPaperLift, p.z + 0.001f});
}

void PeperSorting::Drop(eng::SceneObject& paper) {
  // Cleared first, so that every way out of this method leaves the next press free to pick.
  selectedObject = {};
  auto* sheet = paper.GetComponent<PaperObject>();
  eng::Transform* tray = sheet && sheet->isCollideWithCell ? sheet->target.get() : nullptr;
  // Let go before the step that reports the contact: the current tray still counts.
  if (!tray && currentPapperIndex < int(TrayObject.size()))
    if (eng::SceneObject* current = TrayObject[currentPapperIndex].get())
      if (eng::Collider* c = ColliderOf(current); c && Over(*c, paper.transform().position()))
        tray = &current->transform();
  if (!tray) {
    // A miss returns the paper to its parent's origin, so that is where its resting place has to
    // be.
    paper.transform().localPosition = {};
    if (sheet) sheet->target = {};
    paper.transform().localScale =
        paper.transform().localScale - eng::Vec3{kPickGrow, kPickGrow, kPickGrow};
    eng::NoteForPlayer("not its tray: " + paper.name + " goes back");
    return;
  }
  const eng::Vec3 at = tray->position();
  paper.transform().SetPosition({at.x, kPaperOnTray, at.z});
  eng::NoteForPlayer("sorted: " + paper.name + " onto " + tray->gameObject().name);
  // The index moves on before ActivatePaper, which then switches the sorted pair off and the next
  // pair on; a sorted paper cannot be picked again.
  ++currentPapperIndex;
  if (currentPapperIndex < int(PaperObjects.size())) return ActivatePaper(currentPapperIndex);
  // No paper has index -1, so this switches off the last pair as well.
  ActivatePaper(-1);
  Finish();
}

void PeperSorting::Finish() {
  // Start, a skipped last paper and the last drop can all lead here. The flag also stops Update
  // and the autoplay offers.
  if (finished_) return;
  finished_ = true;
  minigame::Show(titleObject, false);
  eng::NoteForPlayer("all papers sorted");
  Complete(*this);
}

void PeperSorting::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  // One swipe is offered at a time, and none while a paper is held.
  if (finished_ || selectedObject.get() || currentPapperIndex >= int(PaperObjects.size()) ||
      currentPapperIndex >= int(TrayObject.size()))
    return;
  eng::SceneObject* paper = PaperObjects[currentPapperIndex].get();
  eng::SceneObject* tray = TrayObject[currentPapperIndex].get();
  eng::AutoplayAction a;
  if (!paper || !tray || !ScreenOf(CentreOf(*paper), a.from) || !ScreenOf(CentreOf(*tray), a.to))
    return;
  a.kind = eng::AutoplayAction::Kind::Swipe;
  a.duration = kSwipeTime;
  a.label = "drag " + paper->name + " onto " + tray->name;
  out.push_back(a);
}

// ---- Props ------------------------------------------------------------------------------------

void Props::Start() {
  FindBag();
  // A body that is already assigned is kept. Without one the item still works, moved through its
  // transform.
  if (!rb.get()) rb = eng::Ref<eng::RigidBody>(gameObject().GetComponent<eng::RigidBody>());
}

SchoolBagMinigame* Props::FindBag() {
  // The bag check may still be switched off when the items start.
  if (!schoolBagMinigame.get())
    engine().ForEachObject(
        [this](eng::SceneObject& o) {
          // The walk goes on after a match, so the second test keeps the first bag found from
          // being replaced.
          if (auto* bag = o.GetComponent<SchoolBagMinigame>(); bag && !schoolBagMinigame.get())
            schoolBagMinigame = eng::Ref<SchoolBagMinigame>(bag);
        },
        false);
  return schoolBagMinigame.get();
}

bool Props::forbidden() const {
  return gameObject().tag == kForbiddenTag;
}

// Uses the camera distance saved at pointer down, so the point stays at one depth for the whole
// drag. Without a camera it gives the item's own position.
eng::Vec3 Props::PointerWorld(eng::Vec2 screen) const {
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, screenPoint.z})
             : transform().position();
}

void Props::OnPointerDown(const eng::PointerEventData& data) {
  if (binned_) return;
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  held_ = true;
  if (eng::RigidBody* body = rb.get()) {
    // Gravity and leftover speed would otherwise pull the item away from the pointer during the
    // drag.
    body->useGravity = false;
    body->velocity = {};
  }
  isCollect = true;
  // Serves both as the base of the grab offset and as the place the item slides back to.
  tempPos = transform().position();
  // Has to be set before PointerWorld is called, which reads its z.
  screenPoint = cam->WorldToScreenPoint(tempPos);
  // Keeps the item from jumping to the pointer. Grabbed at x 0.8 while the item is at 1.0, the
  // offset is 0.2, and a pointer at 1.5 puts the item at 1.7.
  OffSet = tempPos - PointerWorld(data.position);
}

void Props::OnDrag(const eng::PointerEventData& data) {
  // Once Let has cleared isCollect, further drag events do nothing until the next pointer down.
  if (!isCollect || binned_) return;
  const eng::Vec3 p = PointerWorld(data.position);
  const eng::Vec3 to = p + OffSet;
  if (eng::RigidBody* body = rb.get()) {
    body->MovePosition({to.x, kDragHeight, to.z});
    body->velocity = {};
  } else {
    transform().SetPosition({to.x, kDragHeight, to.z});
  }
  engine().log().Info("Xxxxxxx=" + std::to_string(p.x));
  bool out = false;
  // The pointer's point is tested, not the item, which sits OffSet away from it. With xRange (2,
  // -2), x = 2 is still inside and 2.5 or -2.1 is out. For z there is an upper limit only.
  if (p.x > xRange.x || p.x < xRange.y) {
    engine().log().Info("XBound");
    out = true;
  } else if (p.z > yRange.x) {
    engine().log().Info("YBound");
    out = true;
  }
  // Loosens the grip but leaves held_ set, so the pointer up that follows still decides where the
  // item belongs.
  if (out) Let();
}

void Props::Let() {
  isCollect = false;
  if (eng::RigidBody* body = rb.get()) body->useGravity = true;
}

// Applies the edges and bins the item lies over at the moment of release. Edges come first, so a
// forbidden item over both an edge and a bin ends with isOnBag true, as Enter sets it. Enter gives
// the same result when run twice, so a contact that was already reported does no harm.
void Props::CatchUpWithTriggers() {
  const eng::Vec3 at = transform().position();
  for (BoundryDetaction* edge : engine().FindObjectsOfType<BoundryDetaction>())
    if (eng::Collider* c = edge->gameObject().GetComponent<eng::Collider>(); c && Over(*c, at))
      isOnBag = false;
  for (DustBin* bin : engine().FindObjectsOfType<DustBin>())
    if (eng::Collider* c = bin->gameObject().GetComponent<eng::Collider>(); c && Over(*c, at))
      bin->Enter(*this);
}

void Props::OnPointerUp(const eng::PointerEventData&) {
  if (!held_ || binned_) return;
  held_ = false;
  Let();
  // Must run before the flags are read below.
  CatchUpWithTriggers();
  if (forbidden() && isDropOnDustbin) return IntoTheBin();
  if (isOnBag) return;
  // Out of the bag and not a forbidden thing over the bin: back where it was picked up.
  eng::Collider* collider = gameObject().GetComponent<eng::Collider>();
  // Collider and gravity stay off during the slide, so the item can neither be grabbed nor fall on
  // the way; the callback turns both on again.
  if (collider) collider->SetEnabled(false);
  if (eng::RigidBody* body = rb.get()) {
    body->useGravity = false;
    body->velocity = {};
  }
  // The edge trigger can only clear this flag, so an allowed item is marked as in the bag again
  // here.
  isOnBag = true;
  eng::NoteForPlayer(gameObject().name + " may stay in the bag");
  // The callback holds a Ref instead of this, because the item may be gone before the tween ends.
  const eng::Ref<Props> self(this);
  eng::Tween::Move(transform(), tempPos, kBackTime).OnComplete([self] {
    Props* p = self.get();
    if (!p) return;
    if (auto* c = p->gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
    if (eng::RigidBody* body = p->rb.get()) {
      body->velocity = {};
      body->useGravity = true;
    }
  });
}

void Props::IntoTheBin() {
  // Set first: pointer events and autoplay skip the item from here on, so it is counted once.
  binned_ = true;
  isCollect = false;
  for (auto* c : gameObject().GetComponents<eng::Collider>()) c->SetEnabled(false);
  if (eng::RigidBody* body = rb.get()) {
    body->useGravity = false;
    body->velocity = {};
  }
  // Without a centre the item shrinks where it lies.
  eng::Vec3 centre = transform().position();
  if (eng::Transform* c = centerPoint.get()) centre = c->position();
  const eng::Ref<eng::SceneObject> self(&gameObject());
  // The move takes 0.2 s and the shrinking 0.3 s, so the object is destroyed after about half a
  // second. The count below does not wait for this.
  eng::Tween::Move(transform(), centre, kToBinTime).OnComplete([self] {
    eng::SceneObject* o = self.get();
    if (!o) return;
    eng::Tween::Scale(o->transform(), 0, kShrinkTime).OnComplete([self] {
      if (eng::SceneObject* gone = self.get()) gone->engine().Destroy(*gone);
    });
  });
  if (SchoolBagMinigame* bag = FindBag())
    bag->Removed(*this);
  else
    minigame::Fault(*this, "no SchoolBagMinigame in the scene to count the item");
}

// ---- DustBin, BoundryDetaction ----------------------------------------------------------------

void DustBin::Enter(Props& item) {
  // Entering only sets flags; the item goes in when it is let go. A centerPoint assigned
  // beforehand wins over the bin's own position.
  if (item.forbidden()) {
    item.isDropOnDustbin = true;
    item.isOnBag = true;
    if (!item.centerPoint.get()) item.centerPoint = eng::Ref<eng::Transform>(&transform());
  } else if (item.gameObject().tag == Props::kAllowedTag) {
    // Marks an allowed item as out of the bag, so letting go of it slides it back. Items with
    // neither tag are left alone.
    item.isOnBag = false;
  }
}

void DustBin::OnTriggerEnter(eng::Collider& other) {
  if (Props* item = other.gameObject().GetComponent<Props>()) Enter(*item);
}

void DustBin::OnTriggerExit(eng::Collider& other) {
  if (Props* item = other.gameObject().GetComponent<Props>(); item && item->forbidden())
    item->isDropOnDustbin = false;
}

void BoundryDetaction::OnTriggerEnter(eng::Collider& other) {
  if (Props* item = other.gameObject().GetComponent<Props>()) item->isOnBag = false;
}

// ---- SchoolBagMinigame ------------------------------------------------------------------------

void SchoolBagMinigame::Start() {
  minigame::Show(UIGO, true);
  int forbidden = 0;
  for (Props* item : engine().FindObjectsOfType<Props>())
    if (item->forbidden()) ++forbidden;
  // With 2 forbidden items the goal drops from 3 to 2, so the day can still be completed; with
  // none it is completed at once.
  if (forbidden < kItemsPerBag) {
    minigame::Fault(*this, "finds " + std::to_string(forbidden) +
                               " items tagged \"ProhibitedProp\" for a bag of " +
                               std::to_string(kItemsPerBag));
    needed_ = forbidden;
    if (needed_ == 0) Complete();
  }
}

void SchoolBagMinigame::OnRemoveItem(const std::string& name) {
  for (size_t i = 0; i < tickNames.size(); ++i) {
    // An empty name part is skipped because find would match it in any name.
    if (tickNames[i].empty() || name.find(tickNames[i]) == std::string::npos) continue;
    if (i < tickMarks.size()) minigame::Show(tickMarks[i], true);
    // The first matching part wins, so one item ticks at most one mark.
    break;
  }
  // all_of is true for an empty list, hence the first test. An empty slot counts as not ticked and
  // keeps the list on show.
  const bool all = !tickMarks.empty() && std::all_of(tickMarks.begin(), tickMarks.end(),
                                                     [](const eng::Ref<eng::SceneObject>& t) {
                                                       return t.get() && t->activeSelf();
                                                     });
  if (all) minigame::Show(UIGO, false);
}

void SchoolBagMinigame::Removed(Props& item) {
  OnRemoveItem(item.gameObject().name);
  ++currentItemIndex;
  eng::NoteForPlayer("into the bin: " + item.gameObject().name + " (" +
                     std::to_string(currentItemIndex) + " of " + std::to_string(needed_) + ")");
  // Counts full bags: with 3 items per bag, the third item raises the index to 1.
  if (currentItemIndex % kItemsPerBag == 0) ++currentBagIndex;
  if (currentItemIndex >= needed_) Complete();
}

void SchoolBagMinigame::Complete() {
  if (completed_) return;
  completed_ = true;
  eng::NoteForPlayer("the bag is checked");
  UIManager* ui = UIManager::Instance.get();
  // The UIManager's own director is preferred, and minigame::Director is asked only when that
  // gives none.
  SceneController* director = ui ? ui->sceneController.get() : nullptr;
  if (!director) director = minigame::Director();
  if (director)
    director->Levelcompletetion();
  else
    minigame::Fault(*this, "no director to complete the day");
}

void SchoolBagMinigame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (completed_) return;
  const std::vector<Props*> items = engine().FindObjectsOfType<Props>();
  // No swipe is offered while an item is in hand.
  if (std::any_of(items.begin(), items.end(), [](Props* p) { return p->isCollect; })) return;
  std::vector<DustBin*> bins = engine().FindObjectsOfType<DustBin>();
  if (bins.empty()) return;
  eng::Vec2 bin;
  if (!ScreenOf(CentreOf(bins.front()->gameObject()), bin)) return;
  // Each forbidden item still visible and not yet binned gets its own swipe, all ending at the
  // first bin found.
  for (Props* item : items) {
    eng::AutoplayAction a;
    if (!item->forbidden() || item->binned() || !ScreenOf(CentreOf(item->gameObject()), a.from))
      continue;
    a.kind = eng::AutoplayAction::Kind::Swipe;
    a.to = bin;
    a.duration = kSwipeTime;
    a.label = "drag " + item->gameObject().name + " into the bin";
    out.push_back(a);
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::PaperObject, "PaperObject") {
  using P = game::PaperObject;
  t.base<eng::Behaviour>();
  t.field("isCollideWithCell", &P::isCollideWithCell);
  t.field("target", &P::target);
}

ENG_REGISTER_COMPONENT(game::PeperSorting, "PeperSorting") {
  using P = game::PeperSorting;
  t.base<eng::Behaviour>();
  t.field("PaperObjects", &P::PaperObjects);
  t.field("TrayObject", &P::TrayObject);
  t.field("selectedObject", &P::selectedObject);
  t.field("handTutorial", &P::handTutorial);
  t.field("titleObject", &P::titleObject);
  t.field("currentPapperIndex", &P::currentPapperIndex);
}

// The private flags binned_ and held_ are not registered, unlike the public state.
ENG_REGISTER_COMPONENT(game::Props, "Props") {
  using P = game::Props;
  t.base<eng::Behaviour>();
  t.field("schoolBagMinigame", &P::schoolBagMinigame);
  t.field("screenPoint", &P::screenPoint);
  t.field("OffSet", &P::OffSet);
  t.field("rb", &P::rb);
  t.field("isCollect", &P::isCollect);
  t.field("xRange", &P::xRange);
  t.field("yRange", &P::yRange);
  t.field("isOnBag", &P::isOnBag);
  t.field("isDropOnDustbin", &P::isDropOnDustbin);
  t.field("centerPoint", &P::centerPoint);
  t.field("tempPos", &P::tempPos);
}

ENG_REGISTER_COMPONENT(game::DustBin, "DustBin") {
  t.base<eng::Behaviour>();
}

ENG_REGISTER_COMPONENT(game::BoundryDetaction, "BoundryDetaction") {
  t.base<eng::Behaviour>();
}

ENG_REGISTER_COMPONENT(game::SchoolBagMinigame, "SchoolBagMinigame") {
  using S = game::SchoolBagMinigame;
  t.base<eng::Behaviour>();
  t.field("currentBagIndex", &S::currentBagIndex);
  t.field("currentItemIndex", &S::currentItemIndex);
  t.field("UIGO", &S::UIGO);
  t.field("tickMarks", &S::tickMarks);
  t.field("tickNames", &S::tickNames);
  // Called by name, this only ticks the list; the count that completes the day is raised in
  // Removed.
  t.op("OnRemoveItem", &S::OnRemoveItem);
}
