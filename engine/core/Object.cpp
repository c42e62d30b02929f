/*
 * Registers each object in a shared slot table on construction and withdraws it on invalidation or
 * destruction. A freed slot is reused under a new generation, so an old id no longer matches it.
 */
#include "engine/core/Object.h"

namespace eng {

Object::Object() : id_(ObjectTable::Get().Add(this)) {}
Object::~Object() {
  Invalidate();
}

bool Object::alive() const {
  return !destroyRequested_ && ObjectTable::Get().Find(id_) == this;
}

// May run more than once: after the first removal the slot's generation no longer matches id_, so
// later calls do nothing.
void Object::Invalidate() {
  if (id_) ObjectTable::Get().Remove(id_);
}

ObjectTable& ObjectTable::Get() {
  static ObjectTable table;
  return table;
}

ObjectId ObjectTable::Add(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  if (id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  // Skips 0 on wraparound, because a zero generation means an empty id.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
  --live_;
  ++version_;
}

}  // namespace eng
