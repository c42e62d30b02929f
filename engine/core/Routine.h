#pragma once
// Step routines: C++20 coroutines that run on a host behaviour and wait for frames or time.
//
//   Routine Blink(Image& img) {
//     co_await WaitForSeconds{0.5f};
//     ...
//   }
//   host.StartCoroutine(Blink(img));
#include <coroutine>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledUntil, UnscaledUntil, Condition, Routine };
  Kind kind = Kind::None;
  double until = 0;        // clock value to reach
  uint64_t fromFrame = 0;  // a wait never ends in the frame it began
  std::function<bool()> condition;
  uint64_t routine = 0;  // the routine waited for
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitables. Each suspends the routine until the engine's routine step finds it done.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
RoutineAwaiter NextFrame();
RoutineAwaiter EndOfFrame();
RoutineAwaiter WaitForSeconds(float seconds);          // scaled game time
RoutineAwaiter WaitForSecondsRealtime(float seconds);  // unscaled game time
RoutineAwaiter WaitUntil(std::function<bool()> condition);
RoutineAwaiter WaitFor(RoutineHandle other);  // until another routine ends

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Behaviour& host, Routine routine, std::string name);
  void Stop(RoutineHandle handle);
  void Stop(Behaviour& host, const std::string& name);
  // Drops every routine of the host for good (deactivation, destroy).
  void DropHost(Behaviour& host);
  bool IsRunning(RoutineHandle handle) const;
  // Resumes routines whose wait is over; endOfFrame selects the end-of-frame waiters.
  void Step(bool endOfFrame);
  void Clear();
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    Ref<Behaviour> host;
    Routine::Handle handle;
    std::string name;
    bool dead = false;
  };
  bool Ready(Entry& e, bool endOfFrame) const;
  void Resume(size_t index);
  void Sweep();
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int running_ = 0;
};

}  // namespace eng
