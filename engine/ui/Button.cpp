/*
 * Turns pointer hooks into a pressed state and a click. Down and up only move the flag that tint()
 * reads, while the click hook goes through Click(), the same path other code can call directly.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace eng {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  InvokeAll(onClick, engine(), nullptr, "onClick");
  listeners_.Fire();
  return true;
}

Color Button::tint() const {
  // Checked first, so a button switched off while held shows the disabled colour although pressed_
  // is still true.
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

Graphic* Button::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = interactable;
}
void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
}
void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

ENG_REGISTER_COMPONENT(Button, "Button") {
  t.base<Behaviour>();
  t.field("interactable", &Button::interactable);
  t.field("onClick", &Button::onClick);
  t.field("targetGraphic", &Button::targetGraphic);
  t.field("normalColor", &Button::normalColor);
  t.field("pressedColor", &Button::pressedColor);
  t.field("disabledColor", &Button::disabledColor);
}

}  // namespace eng
