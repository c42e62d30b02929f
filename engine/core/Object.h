#pragma once
// Every scene object and component is an Object with a stable id. Ids are looked up in one
// table, so a weak handle can tell whether its object still lives.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 means "no object"
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // False once the object was destroyed (even while its memory waits for the end of the frame).
  bool alive() const;
  // True from the Destroy call on (for an object, its whole subtree too).
  bool destroyRequested() const { return destroyRequested_; }

 protected:
  // Handles to this object read as empty from now on.
  void Invalidate();

 private:
  friend class Engine;
  ObjectId id_;
  // Set by Engine::Destroy; the memory goes at the end of the frame.
  bool destroyRequested_ = false;
};

// The table of live objects. Only the main thread touches it.
class ObjectTable {
 public:
  static ObjectTable& Get();
  ObjectId Add(Object* object);
  void Remove(ObjectId id);
  Object* Find(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  size_t LiveCount() const { return live_; }
  // Changes whenever an object goes or is marked for destruction, so a caller may keep what it
  // looked up while the number stays.
  uint64_t version() const { return version_; }
  void NoteDestroyRequest() { ++version_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  uint64_t version_ = 0;
};

}  // namespace eng
