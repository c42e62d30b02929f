#pragma once
// Switches UI input on and off (all pointer and key input to UI elements and world objects).
namespace eng {
class EventSystem;
}

namespace game {

struct EventSystemUtility {
  // The current engine's event system, held from the first use.
  static eng::EventSystem* eventSystem();
  static void SetActiveInput(bool active);
};

}  // namespace game
