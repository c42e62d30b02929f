#pragma once
// A repeating event: after `delay` seconds of game time, raises `loopEvent` every `repeatRate`
// seconds until the component is destroyed (or its object goes inactive, which drops the loop).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/OpBinding.h"

namespace game {

class BaseBehaviour : public eng::Behaviour {
 public:
  float repeatRate = 1;
  float delay = 0;
  std::vector<eng::OpBinding> loopEvent;

  void Start() override;
  // Raises loopEvent; a derived behaviour may do its own work here.
  virtual void Loop();
  int loops() const { return loops_; }

 private:
  eng::Routine Run();
  int loops_ = 0;
};

}  // namespace game
