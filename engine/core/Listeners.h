#pragma once
// A list of C++ callbacks with removal handles. Callbacks may add or remove listeners (even
// themselves) while the list fires; a listener added during a firing runs from the next one.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

struct ListenerHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerHandle Add(Callback callback) {
    if (!callback) return {};
    entries_.push_back({nextId_, std::move(callback)});
    return {nextId_++};
  }
  bool Remove(ListenerHandle handle) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == handle.id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

  void Fire(Args... args) {
    if (entries_.empty()) return;
    std::vector<uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e.id);
    for (uint64_t id : ids) {
      Callback callback;
      for (auto& e : entries_)
        if (e.id == id) callback = e.callback;  // a copy: the listener may remove itself
      if (callback) callback(args...);
    }
  }

 private:
  struct Entry {
    uint64_t id;
    Callback callback;
  };
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace eng
