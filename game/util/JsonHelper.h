#pragma once
// Lists saved in the preference store as JSON text. The store keeps only scalars and strings,
// so a list is wrapped in a one-member object: {"list":[0,2,5]}.
//
// Reading throws (a std::exception subclass) on text that is not JSON (nesting is bounded, so
// hostile text cannot overflow the stack), not an object, or whose
// elements do not fit the element type; an object without the member reads as an empty list.
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/JsonText.h"

namespace game {

namespace json_list_detail {

using Json = nlohmann::json;

template <class T>
T ReadElement(const Json& j, size_t index) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    // nlohmann would silently truncate 2.5 or wrap 2^40; a saved index must be exact.
    const bool fits =
        j.is_number_integer() &&
        (j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                                : j.get<int64_t>() >= int64_t(std::numeric_limits<T>::min()) &&
                                      j.get<int64_t>() <= int64_t(std::numeric_limits<T>::max()));
    if (!fits)
      throw std::out_of_range("element " + std::to_string(index) + " is " +
                              j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                              ", not an integer of the list's type");
    return static_cast<T>(j.get<int64_t>());
  } else {
    return j.get<T>();
  }
}

// Compact text unless `pretty` (four-space indentation).
template <class T>
std::string Write(const char* member, const std::vector<T>& items, bool pretty) {
  Json wrapper = Json::object();
  wrapper[member] = items;
  // Text that is not UTF-8 (a name from an older store) is written with U+FFFD in place of the
  // broken bytes: a booking never throws over it.
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  return pretty ? wrapper.dump(4, ' ', false, kReplace) : wrapper.dump(-1, ' ', false, kReplace);
}

template <class T>
std::vector<T> Read(const char* member, const std::string& text) {
  eng::JsonTextError error;
  const auto parsed = eng::ParseJsonText(text, false, error);
  if (!parsed) throw std::invalid_argument(error.Where() + ": " + error.reason);
  const Json& wrapper = *parsed;
  if (!wrapper.is_object())
    throw std::invalid_argument(std::string("expected an object with \"") + member + "\", got " +
                                wrapper.type_name());
  auto it = wrapper.find(member);
  std::vector<T> out;
  if (it == wrapper.end() || it->is_null()) return out;
  if (!it->is_array())
    throw std::invalid_argument(std::string("\"") + member + "\" is " + it->type_name() +
                                ", not an array");
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) out.push_back(ReadElement<T>((*it)[i], i));
  return out;
}

}  // namespace json_list_detail

// The wrapper whose text the game stores: {"list": [...]}.
template <class T>
struct JsonList {
  std::vector<T> list;
};

// The helper the game's saved lists ("RejectionLevels", "MetaAssets") go through.
class JsonHelper {
 public:
  JsonHelper() = delete;

  template <class T>
  static std::string Serialize(const std::vector<T>& list) {
    return json_list_detail::Write("list", list, false);
  }
  template <class T>
  static std::vector<T> Deserialize(const std::string& json) {
    return json_list_detail::Read<T>("list", json);
  }
};

}  // namespace game
