#pragma once
// "The application went away / came back": raised by the front-end when its window is
// minimised, hidden or loses focus, and again when the player resumes. Anything may listen
// (a hub that rebroadcasts it to game code, the sound); listeners run on the main thread.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class ApplicationPause : public EngineSystem {
 public:
  using Listener = std::function<void(bool paused)>;

  explicit ApplicationPause(Engine&) {}

  // A handle for Unlisten (never 0). A listener added while the notification is raised hears
  // the next one; one removed while it is raised is not called any more.
  uint64_t Listen(Listener listener);
  void Unlisten(uint64_t handle);

  // Raises the notification when the state changes; setting the same state again is silent.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 1;
  bool paused_ = false;
};

}  // namespace eng
