/*
 * Keeps listeners under numeric ids and calls each one when the paused state flips, looking every
 * id up again just before its call.
 */
#include "engine/core/ApplicationPause.h"

#include <algorithm>

namespace eng {

uint64_t ApplicationPause::Listen(Listener listener) {
  if (!listener) return 0;
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void ApplicationPause::Unlisten(uint64_t handle) {
  std::erase_if(listeners_, [handle](const Entry& e) { return e.id == handle; });
}

void ApplicationPause::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Ids are copied first because a callback may grow or shrink listeners_, which would invalidate
  // an iterator held across the call.
  std::vector<uint64_t> ids;
  for (const Entry& e : listeners_) ids.push_back(e.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) continue;
    Listener call = it->listener;  // a copy: the listener may remove itself
    call(paused);
  }
}

}  // namespace eng
