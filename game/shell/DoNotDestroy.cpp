/*
 * On waking, asks the engine to keep its scene object alive across scene loads.
 */
#include "game/shell/DoNotDestroy.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace game {

void DoNotDestroy::Awake() {
  engine().KeepAlive(gameObject());
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::DoNotDestroy, "DoNotDestroy") {
  t.base<eng::Behaviour>();
}
