#include "game/util/BaseBehaviour.h"

#include "engine/reflect/Reflect.h"

namespace game {

void BaseBehaviour::Start() {
  StartCoroutine(Run(), "BaseBehaviourLoop");
}

void BaseBehaviour::Loop() {
  for (const auto& b : loopEvent) b.Invoke(engine(), nullptr, "loopEvent");
}

eng::Routine BaseBehaviour::Run() {
  co_await eng::WaitForSeconds(delay);
  // A wait never ends in the frame it began, so a zero rate loops once a frame, not forever.
  for (;;) {
    ++loops_;
    Loop();
    co_await eng::WaitForSeconds(repeatRate);
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::BaseBehaviour, "BaseBehaviour") {
  t.base<eng::Behaviour>();
  t.field("repeatRate", &game::BaseBehaviour::repeatRate);
  t.field("delay", &game::BaseBehaviour::delay);
  t.field("loopEvent", &game::BaseBehaviour::loopEvent);
}
