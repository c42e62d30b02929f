/*
 * Reads, clears and exports three separate maps, one for each value type. A lookup touches just
 * the map of the type asked for, so a key stored as an int still yields the fallback when read as
 * a float.
 */
#include "engine/services/MemoryPrefs.h"

namespace eng {

namespace {
template <typename Map, typename T>
T Lookup(const Map& map, const std::string& key, const T& fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

int MemoryPrefs::GetInt(const std::string& key, int fallback) const {
  return Lookup(ints_, key, fallback);
}

float MemoryPrefs::GetFloat(const std::string& key, float fallback) const {
  return Lookup(floats_, key, fallback);
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& fallback) const {
  return Lookup(strings_, key, fallback);
}

void MemoryPrefs::DeleteKey(const std::string& key) {
  ints_.erase(key);
  floats_.erase(key);
  strings_.erase(key);
}

void MemoryPrefs::DeleteAll() {
  ints_.clear();
  floats_.clear();
  strings_.clear();
}

// The maps iterate in key order, which gives the snapshot its sorted lists without a sort here.
Prefs::Snapshot MemoryPrefs::All() const {
  Snapshot snapshot;
  snapshot.ints.assign(ints_.begin(), ints_.end());
  snapshot.floats.assign(floats_.begin(), floats_.end());
  snapshot.strings.assign(strings_.begin(), strings_.end());
  return snapshot;
}

}  // namespace eng
