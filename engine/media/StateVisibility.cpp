/*
 * Each frame, switches the target object on or off according to the animator's current state.
 */
#include "engine/media/StateVisibility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace eng {

bool StateVisibility::ShouldShow() const {
  const Animator* a = animator.get() ? animator.get() : gameObject().GetComponent<Animator>();
  const std::string state = a ? a->currentState() : std::string();
  const bool in = std::find(states.begin(), states.end(), state) != states.end();
  // With states holding only "doze", the state "doze" shows the target; showInStates false turns
  // that round. Without an animator the state is an empty string.
  return in == showInStates;
}

void StateVisibility::LateUpdate() {
  SceneObject* o = target.get();
  if (!o) return;
  const bool show = ShouldShow();
  // Acts only on a change, and compares the target's own flag, so an inactive parent does not
  // matter here.
  if (o->activeSelf() != show) o->SetActive(show);
}

}  // namespace eng

ENG_REGISTER_COMPONENT(eng::StateVisibility, "StateVisibility") {
  using S = eng::StateVisibility;
  t.base<eng::Behaviour>();
  t.field("animator", &S::animator);
  t.field("target", &S::target);
  t.field("states", &S::states);
  t.field("showInStates", &S::showInStates);
}
