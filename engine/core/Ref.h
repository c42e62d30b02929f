#pragma once
// Weak handle to an object: id + generation. Reads as empty once the object is destroyed.
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
  Ref(T& object) : id_(object.id()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  // The object, or nullptr once it was destroyed. Do not keep the pointer past the frame.
  T* get() const { return static_cast<T*>(ObjectTable::Get().Find(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* o) const { return get() == o; }

  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  // For reflection: a handle made from an id whose object is known to be a T.
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  ObjectId id_;
};

}  // namespace eng
