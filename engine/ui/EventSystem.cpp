/*
 * Each frame's raw events are replayed in order in the Input phase. A down raycasts once and
 * stores two handler sets in its Pointer, one for the press and one for drags; later moves and the
 * up work from those sets, not from what lies under the pointer by then. Hooks may re-enter this
 * class, so state is copied or cleared before they are called. Selection is shared by clicks, keys
 * and text, and changing it starts and ends input field edits.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"

namespace eng {

namespace {
using Kind = RawInputEvent::Kind;
constexpr int kMousePointer = -1;

InputField* FieldOf(SceneObject* o) {
  // Null for an inactive object or a disabled field, so callers need only one test.
  if (!o || !o->activeInHierarchy()) return nullptr;
  auto* f = o->GetComponent<InputField>();
  return f && f->isActiveAndEnabled() ? f : nullptr;
}
}  // namespace

EventSystem::EventSystem(Engine& engine)
    : engine_(engine), input_(engine.System<InputSystem>()), layout_(engine.System<UiLayout>()) {}

EventSystem& EventSystem::Current() {
  return Engine::Current().System<EventSystem>();
}

SceneObject* EventSystem::RaycastUi(Vec2 screenPosition) {
  ObjectId id = layout_.Raycast(screenPosition);
  return id ? Ref<SceneObject>::FromId(id).get() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  return RaycastUi(input_.mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  if (pointerId == kMousePointer) return IsPointerOverGameObject();
  for (const Touch& t : input_.touches())
    if (t.fingerId == pointerId) return RaycastUi(t.position) != nullptr;
  // No current touch has this id, as when the finger is already lifted.
  return false;
}

void EventSystem::SetSelected(SceneObject* object) {
  SceneObject* old = selected_.get();
  // Selecting the same object again must not end and restart its edit.
  if (old == object) return;
  // Set before the old field ends its edit, so its end-edit callbacks already see the new
  // selection.
  selected_ = Ref<SceneObject>(object);
  if (InputField* f = FieldOf(old)) f->DeactivateInputField();
  if (InputField* f = FieldOf(object)) f->ActivateInputField();
}

EventSystem::Hit EventSystem::RaycastAll(Vec2 screen) {
  if (SceneObject* ui = RaycastUi(screen)) return {ui, true};
  if (worldRaycaster_) return {worldRaycaster_(screen), false};
  return {};
}

EventSystem::Handlers EventSystem::FindHandlers(SceneObject* from, bool forDrag) const {
  // For a label on a button inside a scroll view, the press search stops at the button, while the
  // drag search skips it and goes on to the scroll view. The result is empty when no ancestor
  // qualifies.
  Handlers h;
  for (SceneObject* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || !b->HandlesPointer() || !b->isActiveAndEnabled()) continue;
      if (forDrag && dynamic_cast<const PassesDragsOn*>(b)) continue;
      h.behaviours.push_back(Ref<Behaviour>(b));
    }
    if (!h.empty()) {
      h.object = Ref<SceneObject>(o);
      return h;
    }
  }
  return h;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  // Growing the vector can move its elements, so a reference from an earlier call must not be used
  // after this.
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

void EventSystem::Deliver(const Handlers& h, void (Behaviour::*hook)(const PointerEventData&),
                          const PointerEventData& data) {
  // Each reference is resolved just before its call, since the hook before it may have destroyed
  // or disabled the next behaviour.
  for (const Ref<Behaviour>& ref : h.behaviours)
    if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) (b->*hook)(data);
}

PointerEventData EventSystem::DataFor(const Pointer& p, Vec2 delta) const {
  PointerEventData d;
  d.position = p.position;
  d.delta = delta;
  d.pressPosition = p.pressPosition;
  d.pointerId = p.id;
  d.pressed = p.press.object;
  return d;
}

void EventSystem::OnDown(int id, Vec2 position) {
  Pointer& p = PointerFor(id);
  // A second down without an up between is ignored, which keeps the first press and its handlers.
  if (p.down) return;
  const Hit hit = RaycastAll(position);
  p.down = true;
  p.position = p.pressPosition = position;
  p.press = FindHandlers(hit.object, false);
  p.drag = FindHandlers(hit.object, true);
  p.dragging = false;
  p.clickable = true;
  const Handlers press = p.press;  // hooks may add pointers, which moves `p`
  Deliver(press, &Behaviour::OnPointerDown, DataFor(p, {}));
}

void EventSystem::OnMove(int id, Vec2 position) {
  Pointer& p = PointerFor(id);
  if (!p.down) {
    p.position = position;
    return;
  }
  const Vec2 delta = position - p.position;
  p.position = position;
  // Measured from the press point, not from the last move: with a threshold of 10, going from
  // (100, 100) to (106, 108) is exactly 10 and starts the drag.
  if (!p.dragging && !p.drag.empty() && (position - p.pressPosition).length() >= dragThreshold) {
    p.dragging = true;
    const Handlers drag = p.drag;
    Handlers releasedPress;
    // When one object takes both press and drag, it keeps its press, and a release over it still
    // counts as a click.
    if (!(p.drag.object == p.press.object)) {
      // Another handler takes the drag: the pressed one lets go and will not be clicked.
      releasedPress = p.press;
      p.press = {};
      p.clickable = false;
    }
    const PointerEventData data = DataFor(p, delta);
    const PointerEventData upData = data;
    Deliver(releasedPress, &Behaviour::OnPointerUp, upData);
    Deliver(drag, &Behaviour::OnBeginDrag, data);
  }
  // Looked up again because the hooks above may have grown the list, or ended the drag by
  // switching the system off. The move that begins a drag also delivers its first OnDrag.
  Pointer& now = PointerFor(id);
  if (now.dragging) {
    const Handlers drag = now.drag;
    Deliver(drag, &Behaviour::OnDrag, DataFor(now, delta));
  }
}

void EventSystem::OnUp(int id, Vec2 position) {
  Pointer& p = PointerFor(id);
  if (!p.down) return;
  const Vec2 delta = position - p.position;
  p.position = position;
  // With the pointer cleared before any hook runs, a hook that calls SetEnabled(false) finds
  // nothing held and sends no second up.
  const Pointer done = p;  // hooks may change the pointer list
  p.down = false;
  p.press = {};
  p.drag = {};
  p.dragging = false;

  const PointerEventData data = DataFor(done, delta);
  Deliver(done.press, &Behaviour::OnPointerUp, data);
  const Hit hit = RaycastAll(position);
  const Handlers over = FindHandlers(hit.object, false);
  // The last test drops the click if the up hook destroyed the object.
  if (done.clickable && !done.press.empty() && over.object == done.press.object &&
      done.press.object.get()) {
    Deliver(done.press, &Behaviour::OnPointerClick, data);
    // Read again after the click hooks; if they destroyed the object, the selection is cleared
    // instead.
    SetSelected(done.press.object.get());
  } else if (done.press.empty() && over.empty() && !hit.object) {
    SetSelected(nullptr);  // a click on nothing
  }
  if (done.dragging) Deliver(done.drag, &Behaviour::OnEndDrag, data);
}

void EventSystem::OnKey(const std::string& key) {
  InputField* f = FieldOf(selected_.get());
  if (!f || !f->isFocused()) return;
  if (key == "backspace") {
    f->Backspace();
  } else if (key == "return" || key == "enter" || key == "keypad enter") {
    SetSelected(nullptr);  // ends the edit
  }
}

void EventSystem::OnText(const std::string& text) {
  InputField* f = FieldOf(selected_.get());
  if (f && f->isFocused()) f->Type(text);
}

void EventSystem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) return;
  // Handlers that saw a down get their up now; the up that follows is not delivered.
  const std::vector<Pointer> held = pointers_;
  // Cleared before the hooks run, so they find no press in progress; the copy above still knows
  // who needs an up.
  for (Pointer& p : pointers_) {
    p.down = false;
    p.press = {};
    p.drag = {};
    p.dragging = false;
  }
  for (const Pointer& p : held) {
    if (!p.down) continue;
    const PointerEventData data = DataFor(p, {});
    Deliver(p.press, &Behaviour::OnPointerUp, data);
    if (p.dragging) Deliver(p.drag, &Behaviour::OnEndDrag, data);
  }
}

void EventSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Input || !enabled_) return;
  // A copy: hooks may push events for the next frame.
  const std::vector<RawInputEvent> events = input_.frameEvents();
  for (const RawInputEvent& e : events) {
    switch (e.kind) {
      case Kind::PointerDown:
        OnDown(kMousePointer, e.position);
        break;
      case Kind::PointerMove:
        OnMove(kMousePointer, e.position);
        break;
      case Kind::PointerUp:
        OnUp(kMousePointer, e.position);
        break;
      case Kind::TouchDown:
        OnDown(e.touchId, e.position);
        break;
      case Kind::TouchMove:
        OnMove(e.touchId, e.position);
        break;
      case Kind::TouchUp:
        OnUp(e.touchId, e.position);
        break;
      case Kind::Key:
        OnKey(e.key);
        break;
      case Kind::Text:
        OnText(e.text);
        break;
    }
  }
  // Released touches go only after the loop, when no handler still holds a reference into the
  // list. The mouse entry stays.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down && p.id != kMousePointer; });
}

void EventSystem::OnSceneUnload() {
  // No up, end-drag or end-edit is sent here; the state is just dropped.
  pointers_.clear();
  selected_.reset();
  enabled_ = true;  // a switch cut short by the scene change must not leave the next one deaf
}

}  // namespace eng
