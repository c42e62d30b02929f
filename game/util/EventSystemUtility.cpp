#include "game/util/EventSystemUtility.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace game {

eng::EventSystem* EventSystemUtility::eventSystem() {
  // Looked up each time rather than cached: a pointer must not outlive the engine that owns it.
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  return engine ? &engine->System<eng::EventSystem>() : nullptr;
}

void EventSystemUtility::SetActiveInput(bool active) {
  if (eng::EventSystem* system = eventSystem()) system->SetEnabled(active);
}

}  // namespace game
