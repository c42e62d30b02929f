#pragma once
// Keeps its scene object (the whole tree from its root) alive across scene loads.
#include "engine/core/Component.h"

namespace game {

class DoNotDestroy : public eng::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
