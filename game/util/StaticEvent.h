#pragma once
// A list of listeners that may be added to from any thread: adding or removing swaps in a new
// list by compare-and-swap, so no registration is lost; raising (on the main thread) calls the
// list as it was when the raise began.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class StaticEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = uint64_t;  // 0: none

  Handle Add(Listener listener) {
    if (!listener) return 0;
    const Handle id = nextId_.fetch_add(1) + 1;
    Swap([&](List& l) { l.emplace_back(id, listener); });
    return id;
  }
  bool Remove(Handle id) {
    bool removed = false;
    Swap([&](List& l) {
      removed = false;
      for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) {
          l.erase(it);
          removed = true;
          break;
        }
    });
    return removed;
  }
  void Clear() { list_.store(nullptr); }
  bool HasListeners() const {
    auto l = list_.load();
    return l && !l->empty();
  }
  size_t size() const {
    auto l = list_.load();
    return l ? l->size() : 0;
  }
  void Raise(Args... args) const {
    const std::shared_ptr<const List> l = list_.load();
    if (!l) return;
    for (const auto& entry : *l) entry.second(args...);
  }

 private:
  using List = std::vector<std::pair<Handle, Listener>>;
  template <class Edit>
  void Swap(Edit edit) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(old ? *old : List());
      edit(*next);
      if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }
  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<Handle> nextId_{0};
};

}  // namespace game
