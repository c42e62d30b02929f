/*
 * Turns pointer hooks and per-frame input polling into the bindings stored on each component and,
 * in the touch button, double-tap and screen-tap classes, into optional plain callbacks. The
 * pointer hooks mostly record state, and Update acts on it while the press lasts. Both drag
 * widgets share DragBase, which picks the camera at press time and drops it at release, so their
 * Update can take a missing camera as the end of the drag. State is set before events go out, so
 * listeners read current values. The registrations at the end expose the bindings and settings by
 * name.
 */
#include "game/util/InputWidgets.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

namespace game {

// Invokes the bindings in list order; an empty list does nothing. The vector is walked by
// reference, so a handler must not add to or remove from the same list while it runs.
void Raise(eng::Engine& engine, const Bindings& bindings, const char* what) {
  for (const auto& b : bindings) b.Invoke(engine, nullptr, what);
}

// ---- touch button ---------------------------------------------------------------------------

void CustomTouchButton::OnPointerDown(const eng::PointerEventData& e) {
  isHold = true;
  // Baseline for the first hold event: Update measures its delta from this press position.
  m_touchDownData = e.position;
  Raise(engine(), onTouchDown, "onTouchDown");
  if (onTouchDownNative) onTouchDownNative(HoldData::From(e));
}

void CustomTouchButton::OnPointerUp(const eng::PointerEventData& e) {
  isHold = false;
  Raise(engine(), onTouchUp, "onTouchUp");
  if (onTouchUpNative) onTouchUpNative(HoldData::From(e));
}

// Polls the pointer because a held, unmoving press must still raise the hold event. Pressed at
// (100, 50) with the pointer at (104, 50) in the next frame, the delta is (4, 0); if it then
// rests, the following delta is (0, 0).
void CustomTouchButton::Update() {
  if (!isHold) return;
  holdData.position = eng::Input::mousePosition();
  holdData.delta = holdData.position - m_touchDownData;
  Raise(engine(), onTouchHold, "onTouchHold");
  if (onTouchHoldNative) onTouchHoldNative(holdData);
  // Moves the baseline on after the events; without it the delta would grow from the press point
  // instead of covering one frame.
  m_touchDownData = holdData.position;
}

// ---- double tap -----------------------------------------------------------------------------

void DoubleClickUI::OnPointerClick(const eng::PointerEventData&) {
  Click(float(engine().time().time));
}

// The first click only stores its time. A second one completes the pair when the gap lies in the
// window: clicks at 3.00 and 3.15 give 0.15 and raise the event.
void DoubleClickUI::Click(float now) {
  if (tapCount == 0) {
    tapCount = 1;
    tapTime = now;
    return;
  }
  const float gap = now - tapTime;
  // A small tolerance so a gap of exactly 0.1 or 0.2 s in float time still counts.
  if (gap < TIME_GAP_MIN - 1e-4f || gap > TIME_GAP_MAX + 1e-4f) return;
  // Cleared before the listeners run, so a Click made from a handler starts a new pair.
  ResetValues();
  // Looked up again for each double tap and stored first, so handlers can read it from the
  // component.
  camera = eng::Ref<eng::Camera>(eng::Camera::Main(engine()));
  Raise(engine(), onDoubleTap, "onDoubleTap");
  if (onDoubleTapNative) onDoubleTapNative(*this);
}

// ---- screen tap -----------------------------------------------------------------------------

void ScreenTapDetection::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  // Here the plain callback runs ahead of the bindings, the reverse of the touch button and the
  // double tap.
  if (onScreenTap) onScreenTap();
  Raise(engine(), onScreenTapEvent, "onScreenTap");
}

namespace WorldUI {
namespace {

// The 2D case looks for a BoxCollider2D; the 3D case returns the first collider in component order
// that is not one. Null when the object has no match, so callers must check.
eng::Collider* ColliderOf(const eng::SceneObject& o, bool is3D) {
  if (!is3D) return o.GetComponent<eng::BoxCollider2D>();
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<eng::Collider*>(c.get()))
      if (!dynamic_cast<eng::BoxCollider2D*>(col)) return col;
  return nullptr;
}

}  // namespace

// ---- world button ---------------------------------------------------------------------------

void WorldUIButton::OnPointerClick(const eng::PointerEventData&) {
  Raise(engine(), onClick, "onClick");
}
// An object without a 2D box collider reads as not interactable, and SetInteractable has no effect
// on it.
bool WorldUIButton::interactable() const {
  auto* c = ColliderOf(gameObject(), false);
  return c && c->enabled();
}
void WorldUIButton::SetInteractable(bool value) {
  if (auto* c = ColliderOf(gameObject(), false)) c->SetEnabled(value);
}

// ---- drag widgets ---------------------------------------------------------------------------

void DragBase::Awake() {
  // Falls back to the widget's own transform, so a handle can drag another object when a target is
  // set and itself otherwise.
  if (!targetTranform) targetTranform = eng::Ref<eng::Transform>(&transform());
}

void DragBase::OnPointerDown(const eng::PointerEventData&) {
  if (!m_intractable) return;
  isTouchDown = true;
  // Fixed for the whole drag; the Update of both drag widgets depends on it being set here.
  cam = eng::Ref<eng::Camera>(eng::Camera::Main(engine()));
  Raise(engine(), onTouchDown, "onTouchDown");
}

// While interaction is off a release raises nothing; SetIntractable(false) has already ended the
// drag by then.
void DragBase::OnPointerUp(const eng::PointerEventData&) {
  if (!m_intractable) return;
  isTouchDown = false;
  Raise(engine(), onTouchUp, "onTouchUp");
  // Cleared after the event, so onTouchUp listeners can still use the drag's camera.
  cam = {};
}

void DragBase::SetIntractable(bool value) {
  if (value == m_intractable) return;
  m_intractable = value;
  // Is3D picks which kind of collider is switched, so each widget turns off the one that matches
  // its own kind.
  if (auto* c = ColliderOf(gameObject(), Is3D())) c->SetEnabled(value);
  if (!value) isTouchDown = false;
}

void DragAndDrop::Update() {
  eng::Camera* c = cam.get();
  if (!c) {
    isTouchDown = false;
    return;
  }
  eng::Transform* target = targetTranform.get();
  if (!isTouchDown || !target) return;
  const eng::Vec3 at = target->position();
  // Holds the position from before this frame's move, for others to compare with.
  previousPosition = at;
  // The target's screen depth is passed back into ScreenToWorldPoint, so the pointer is projected
  // at the target's distance from the camera. The target's position lands under the pointer; no
  // grab offset is kept.
  const float depth = c->WorldToScreenPoint(at).z;
  const eng::Vec2 p = eng::Input::mousePosition();
  eng::Vec3 world = c->ScreenToWorldPoint({p.x, p.y, depth});
  // Undoes the z change that a tilted camera would otherwise bring in, so the drag moves x and y
  // alone.
  world.z = at.z;
  target->SetPosition(world);
}

void DragAndDrop3D::Update() {
  if (!cam) {
    isTouchDown = false;
    return;
  }
  if (isTouchDown && targetTranform) Raise(engine(), onTouchHold, "onTouchHold");
}

}  // namespace WorldUI
}  // namespace game

ENG_REGISTER_COMPONENT(game::CustomTouchButton, "CustomTouchButton") {
  t.base<eng::Behaviour>();
  t.field("onTouchDown", &game::CustomTouchButton::onTouchDown);
  t.field("onTouchUp", &game::CustomTouchButton::onTouchUp);
  t.field("onTouchHold", &game::CustomTouchButton::onTouchHold);
}
ENG_REGISTER_COMPONENT(game::DoubleClickUI, "DoubleClickUI") {
  t.base<eng::Behaviour>();
  t.field("onDoubleTap", &game::DoubleClickUI::onDoubleTap);
  t.op("ResetValues", &game::DoubleClickUI::ResetValues);
}
ENG_REGISTER_COMPONENT(game::ScreenTapDetection, "ScreenTapDetection") {
  t.base<eng::Behaviour>();
  // The name "onScreenTap" refers to the bindings here, while the C++ member of that name is the
  // plain callback, which is not registered.
  t.field("onScreenTap", &game::ScreenTapDetection::onScreenTapEvent);
  t.field("waitForInteraction", &game::ScreenTapDetection::waitForInteraction);
}
ENG_REGISTER_COMPONENT(game::WorldUI::WorldUIButton, "WorldUIButton") {
  t.base<eng::Behaviour>();
  t.field("onClick", &game::WorldUI::WorldUIButton::onClick);
}
// Holds the fields common to both drag widgets, which get them by naming this type as their base.
ENG_REGISTER_ABSTRACT(game::WorldUI::DragBase, "WorldUIDragBase") {
  t.base<eng::Behaviour>();
  t.field("targetTranform", &game::WorldUI::DragBase::targetTranform);
  t.field("onTouchDown", &game::WorldUI::DragBase::onTouchDown);
  t.field("onTouchUp", &game::WorldUI::DragBase::onTouchUp);
  t.field("Intractable", &game::WorldUI::DragBase::m_intractable);
}
ENG_REGISTER_COMPONENT(game::WorldUI::DragAndDrop, "DragAndDrop") {
  t.base<game::WorldUI::DragBase>();
}
ENG_REGISTER_COMPONENT(game::WorldUI::DragAndDrop3D, "DragAndDrop3D") {
  t.base<game::WorldUI::DragBase>();
  t.field("onTouchHold", &game::WorldUI::DragAndDrop3D::onTouchHold);
}
