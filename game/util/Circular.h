#pragma once
// Two small ring cursors. CircularArray copies a fixed sequence and starts before its first
// element; CircularList copies (or starts) a growable list and starts on element 0. Next and
// Previous step with wrap-around and return the element there, so the first Next of a fresh
// array gives element 0, that of a fresh list element 1, and the first Previous of either the
// last element. Stepping or reading an empty ring raises EmptyRingError.
#include <algorithm>
#include <vector>

#include "game/util/ToolkitErrors.h"

namespace game {

namespace circular_detail {
inline void Step(int& index, int count, int by) {
  if (count <= 0) throw EmptyRingError("the ring is empty");
  if (by > 0) {
    index = (index + 1) % count;
  } else {
    index = index - 1;
    // Past the end too, after removals shortened the list under the cursor.
    if (index < 0 || index >= count) index = count - 1;
  }
}
}  // namespace circular_detail

template <class T>
class CircularArray {
 public:
  template <class Range>
  explicit CircularArray(const Range& source) : array(std::begin(source), std::end(source)) {
    count = static_cast<int>(array.size());
  }
  CircularArray(std::initializer_list<T> source) : array(source) {
    count = static_cast<int>(array.size());
  }
  const T& Next() {
    circular_detail::Step(index, count, 1);
    return array[size_t(index)];
  }
  const T& Previous() {
    circular_detail::Step(index, count, -1);
    return array[size_t(index)];
  }
  int Count() const { return count; }
  int Index() const { return index; }

 private:
  std::vector<T> array;
  int index = -1;
  int count = 0;
};

template <class T>
class CircularList {
 public:
  CircularList() = default;
  template <class Range>
  explicit CircularList(const Range& source) : list(std::begin(source), std::end(source)) {
    count = static_cast<int>(list.size());
  }
  CircularList(std::initializer_list<T> source) : list(source) {
    count = static_cast<int>(list.size());
  }

  const T& GetCurrent() const {
    if (index < 0 || index >= count) throw EmptyRingError("no element under the cursor");
    return list[size_t(index)];
  }
  void Add(T item) {
    list.push_back(std::move(item));
    count = static_cast<int>(list.size());
  }
  // The first equal item; the cursor stays where it is, so the next step may skip one.
  bool Remove(const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    count = static_cast<int>(list.size());
    return true;
  }
  const T& Next() {
    circular_detail::Step(index, count, 1);
    return list[size_t(index)];
  }
  const T& Previous() {
    circular_detail::Step(index, count, -1);
    return list[size_t(index)];
  }
  int Count() const { return count; }
  int Index() const { return index; }

 private:
  std::vector<T> list;
  int index = 0;
  int count = 0;
};

}  // namespace game
