/*
 * Turns each request into a coroutine on the caller's host, which waits out the delay and then
 * calls the task.
 */
#include "game/util/Timer.h"

#include <utility>

#include "engine/reflect/Reflect.h"

namespace game {

eng::Ref<eng::Behaviour> Timer::behaviour;

void Timer::Schedule(eng::Behaviour& _behaviour, float delay, Task task) {
  behaviour = eng::Ref<eng::Behaviour>(&_behaviour);
  // An empty task stops here, because calling an empty std::function in Run would throw.
  if (!task) return;
  _behaviour.StartCoroutine(Run(delay, std::move(task)));
}

void Timer::deSchedule(eng::Behaviour& _behaviour, float delay, Task task) {
  behaviour = eng::Ref<eng::Behaviour>(&_behaviour);
}

eng::Routine Timer::Run(float delay, Task task) {
  co_await eng::WaitForSeconds(delay);
  task();
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::Timer, "Timer") {
  t.base<eng::Behaviour>();
}
