#pragma once
// General game utilities.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/util/JsonHelper.h"

namespace game::GameUtility {

// A general-purpose twin of JsonHelper whose wrapper member is "Items": {"Items": [...]}.
// The two text forms are not interchangeable. Reading follows the same rules as JsonHelper.
class JSONHelper {
 public:
  JSONHelper() = delete;

  // A fixed-length array of T.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    return json_list_detail::Write(Wrapper<T>::kMember, array, prettyPrint);
  }
  // A growable list of T; the same text as ToJson.
  template <class T>
  static std::string ToJsonList(const std::vector<T>& array, bool prettyPrint = false) {
    return json_list_detail::Write(WrapperList<T>::kMember, array, prettyPrint);
  }
  template <class T>
  static std::vector<T> FromJson(const std::string& json) {
    return json_list_detail::Read<T>(Wrapper<T>::kMember, json);
  }
  template <class T>
  static std::vector<T> FromJsonList(const std::string& json) {
    return json_list_detail::Read<T>(WrapperList<T>::kMember, json);
  }

 private:
  template <class T>
  struct Wrapper {
    static constexpr const char* kMember = "Items";
    std::vector<T> Items;
  };
  template <class T>
  struct WrapperList {
    static constexpr const char* kMember = "Items";
    std::vector<T> Items;
  };
};

// ---- activation (principal customisation) ----
// Switch an object on / off; a missing object is skipped.
inline void SetActive(eng::SceneObject* x) {
  if (x) x->SetActive(true);
}
inline void SetDeactive(eng::SceneObject* x) {
  if (x) x->SetActive(false);
}
inline void SetActive(const eng::Ref<eng::SceneObject>& x) {
  SetActive(x.get());
}
inline void SetDeactive(const eng::Ref<eng::SceneObject>& x) {
  SetDeactive(x.get());
}

}  // namespace game::GameUtility
