#pragma once
// "The application went away / came back": raised by the front-end when its window is
// minimised, hidden or loses focus, and again when the player resumes. Anything may listen
// (a hub that rebroadcasts it to game code, the sound); listeners run on the main thread.
#include "engine/core/Engine.h"
#include "engine/core/Listeners.h"

namespace eng {

class ApplicationPause : public EngineSystem {
 public:
  explicit ApplicationPause(Engine&) {}

  // A listener added while the notification is raised hears the next one; one removed while it
  // is raised is not called any more.
  ListenerHandle Listen(std::function<void(bool paused)> listener) {
    return listeners_.Add(std::move(listener));
  }
  void Unlisten(ListenerHandle handle) { listeners_.Remove(handle); }

  // Raises the notification when the state changes; setting the same state again is silent.
  void SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    listeners_.Fire(paused);
  }
  bool paused() const { return paused_; }

 private:
  Listeners<bool> listeners_;
  bool paused_ = false;
};

}  // namespace eng
