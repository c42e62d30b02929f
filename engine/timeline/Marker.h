#pragma once
// Typed timeline markers. The game declares a marker type as a record deriving from Marker and
// registers it by name with its fields:
//
//   struct ChangeSceneMarker : eng::Marker { std::string scene; };
//   ENG_REGISTER_MARKER(ChangeSceneMarker, "ChangeSceneMarker") { t.field("scene",
//   &ChangeSceneMarker::scene); }
//
// A marker track lists markers by that name; when the playhead passes one, every component on
// the player's object that implements INotificationReceiver gets it, in component order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace eng {

class TimelinePlayer;

struct Marker {
  virtual ~Marker() = default;
  double time = 0;  // seconds from the start of its timeline
};

// Implemented by behaviours that want the markers of the timeline player on their object.
class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  virtual void OnNotify(TimelinePlayer& origin, const Marker& marker) = 0;
};

// Marker types by name, so a marker track can create them from content.
class MarkerTypes {
 public:
  struct Entry {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Marker>()> create;
    std::function<void*(Marker*)> self;  // the marker as its registered type, for field readers
  };
  static MarkerTypes& Get();
  template <class T>
  bool Add(const char* name) {
    static_assert(std::is_base_of_v<Marker, T>, "a marker type derives from eng::Marker");
    entries_[name] = {name, typeid(T), [] { return std::unique_ptr<Marker>(new T()); },
                      [](Marker* m) -> void* { return static_cast<T*>(m); }};
    return true;
  }
  const Entry* Find(const std::string& name) const;
  std::string Names() const;  // "A, B, C", for error messages

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace eng

// Registers a marker type and its fields (the block that follows, as for ENG_REGISTER_RECORD).
#define ENG_REGISTER_MARKER(T, NAME)                                        \
  [[maybe_unused]] static const bool ENG_CONCAT(eng_marker_, __COUNTER__) = \
      ::eng::MarkerTypes::Get().Add<T>(NAME);                               \
  ENG_REGISTER_RECORD(T, NAME)
