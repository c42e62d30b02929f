#pragma once
// One-shot callbacks after a delay of scaled game time, run as step routines on a host.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class Timer : public eng::Behaviour {
 public:
  using Task = std::function<void()>;

  // The host of the latest request.
  static eng::Ref<eng::Behaviour> behaviour;

  // Runs `task` once, on the first frame at least `delay` seconds of scaled game time later,
  // never inside this call. The request belongs to the host: deactivating or destroying it
  // drops the request; an inactive or destroyed host refuses it.
  static void Schedule(eng::Behaviour& _behaviour, float delay, Task task);
  // Only remembers the host: requests carry no handle, so a pending one still runs.
  static void deSchedule(eng::Behaviour& _behaviour, float delay, Task task);

 private:
  static eng::Routine Run(float delay, Task task);
};

}  // namespace game
