/*
 * Predicts where a click on an element would land and queues raw input events for it. Aim runs its
 * checks in order and stops at the first that fails; Press and TypeInto act on its result.
 * `clicked` alone decides whether the click is queued, while `landed` decides whether typing
 * follows.
 */
#include "engine/ui/Press.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"

namespace eng {

namespace {

bool IsSelfOrDescendant(const SceneObject* hit, const SceneObject* of) {
  for (const SceneObject* o = hit; o; o = o->parent())
    if (o == of) return true;
  return false;
}

// The behaviour that would take the click on `hit`: the nearest pointer handler.
Button* NearestButtonHandler(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->parent()) {
    bool handles = false;
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get());
          b && b->HandlesPointer() && b->isActiveAndEnabled()) {
        handles = true;
        if (auto* button = dynamic_cast<Button*>(b)) return button;
      }
    // The nearest object with an active pointer handler ends the climb. If none of its handlers is
    // a button, a button further up would not get the click, so it must not count.
    if (handles) return nullptr;
  }
  return nullptr;
}

void QueueClick(Engine& engine, Vec2 at) {
  auto& input = engine.System<InputSystem>();
  RawInputEvent e;
  e.position = at;
  e.kind = RawInputEvent::Kind::PointerDown;
  input.Push(e);
  e.kind = RawInputEvent::Kind::PointerUp;
  input.Push(e);
}

}  // namespace

PressResult Aim(Engine& engine, SceneObject* o) {
  PressResult r;
  if (!o) return r.why = "no such object", r;
  if (!o->activeInHierarchy()) return r.why = "inactive", r;
  RectTransform* rt = o->rectTransform();
  // An object without a RectTransform gets the default geometry and is reported as not on a
  // canvas.
  const UiGeometry g = rt ? UiLayout::Compute(*rt) : UiGeometry{};
  if (!g.onCanvas) return r.why = "not on a canvas", r;
  if (g.empty() || g.toScreen.Determinant() == 0) return r.why = "zero-sized", r;
  r.position = g.screenCenter();
  const UiRect screen{0, 0, float(engine.screen().width), float(engine.screen().height)};
  if (!screen.Contains(r.position)) return r.why = "off screen", r;
  // From here on the click is queued even if a later check fails, because the centre is on screen.
  r.clicked = true;
  SceneObject* hit = engine.System<EventSystem>().RaycastUi(r.position);
  if (!hit) return r.why = "nothing to hit", r;
  if (!IsSelfOrDescendant(hit, o)) return r.why = "covered by " + hit->path(), r;
  if (Button* b = NearestButtonHandler(hit); b && !b->interactable)
    return r.why = "not interactable", r;
  r.landed = true;
  return r;
}

PressResult Press(Engine& engine, const std::string& path) {
  PressResult r = Aim(engine, engine.FindByPath(path));
  if (r.clicked) QueueClick(engine, r.position);
  return r;
}

PressResult TypeInto(Engine& engine, const std::string& path, const std::string& text) {
  SceneObject* o = engine.FindByPath(path);
  // A missing object passes this test so that Aim can report it as "no such object".
  if (o && !o->GetComponent<InputField>()) {
    PressResult r;
    r.why = "not an input field";
    return r;
  }
  PressResult r = Aim(engine, o);
  if (r.clicked) QueueClick(engine, r.position);
  // Typed text goes to the selected field, so after a click that missed it could end up in another
  // one.
  if (!r.landed) return r;
  auto& input = engine.System<InputSystem>();
  RawInputEvent typed;
  typed.kind = RawInputEvent::Kind::Text;
  typed.text = text;
  input.Push(typed);
  RawInputEvent done;
  done.kind = RawInputEvent::Kind::Key;
  done.key = "return";
  input.Push(done);
  return r;
}

}  // namespace eng
