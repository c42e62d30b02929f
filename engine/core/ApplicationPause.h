#pragma once
// Whether the application is in the background (its window minimised, the device's home screen
// shown). The front-end reports changes; listeners hear each change once, with the new state.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class ApplicationPause : public EngineSystem {
 public:
  explicit ApplicationPause(Engine&) {}

  bool paused() const { return paused_; }
  void Set(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l.second(paused);
  }
  uint64_t AddListener(std::function<void(bool paused)> listener) {
    listeners_.emplace_back(++nextId_, std::move(listener));
    return nextId_;
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }

 private:
  bool paused_ = false;
  std::vector<std::pair<uint64_t, std::function<void(bool)>>> listeners_;
  uint64_t nextId_ = 0;
};

}  // namespace eng
