#pragma once
// General game utilities: activation and layers, copies, seeded random picks and shuffles,
// string, vector and layout helpers, percentage text and screenshots.
//
// Errors: where a helper has no answer it returns an empty optional ("no string"); a missing
// or empty argument or an index out of range throws std::invalid_argument or std::out_of_range
// with the argument's name in the message.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Renderers.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/util/JsonHelper.h"

namespace game::GameUtility {

// "A" to "Z".
extern const std::vector<char> alphabets;

// ---- scene objects ----
// The layer of the object and of every object under it, the object first, children in order.
void SetLayerRecursively(eng::Transform& parent, int layer);
void SetActive(eng::SceneObject& x);
void SetActive(eng::Component& x);
void SetDeactive(eng::SceneObject& x);
void SetDeactive(eng::Component& x);
template <class T>
T& GetORAddComponant(eng::SceneObject& x) {
  if (T* c = x.GetComponent<T>()) return *c;
  return x.AddComponent<T>();
}
template <class T>
T& GetORAddComponant(eng::Component& x) {
  return GetORAddComponant<T>(x.gameObject());
}
// A copy of the object (with its children) as a root object; nullptr when it cannot be built.
eng::SceneObject* MakeCopy(eng::SceneObject& obj);
// A copy under the object's own parent.
eng::SceneObject* MakeCopyWithParent(eng::SceneObject& obj);
// The same for a component: the copy's component of type T; nullptr when it cannot be built.
template <class T>
T* MakeCopy(T& component) {
  eng::SceneObject* copy = MakeCopy(component.gameObject());
  return copy ? copy->GetComponent<T>() : nullptr;
}
template <class T>
T* MakeCopyWithParent(T& component) {
  eng::SceneObject* copy = MakeCopyWithParent(component.gameObject());
  return copy ? copy->GetComponent<T>() : nullptr;
}
void DestroySceneObject(eng::SceneObject& obj);
// Destroys every child of `target` (the children present at the call).
void DeleteAllChild(eng::Transform& target);

// ---- random picks, from the engine's seeded generator ----
int RandomIndex(size_t count);  // uniform in [0, count); out_of_range for 0
template <class T>
const T& Random(const std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("GameUtility::Random: the list is empty");
  return list[size_t(RandomIndex(list.size()))];
}
// Fisher-Yates from the end: every order equally likely.
template <class T>
void Shuffle(std::vector<T>& list) {
  size_t n = list.size();
  while (n > 1) {
    const size_t k = size_t(RandomIndex(n));
    --n;
    std::swap(list[k], list[n]);
  }
}
template <class T>
std::vector<T> TakeFrom(const std::vector<T>& array, int start, int len) {
  if (start < 0 || len < 0 || size_t(start) + size_t(len) > array.size())
    throw std::out_of_range("GameUtility::TakeFrom: start " + std::to_string(start) + ", len " +
                            std::to_string(len) + " outside " + std::to_string(array.size()));
  return {array.begin() + start, array.begin() + start + len};
}
// A capital letter not in `charArray`; invalid_argument when all 26 are excluded.
char RandomExcept(const std::vector<char>& charArray);
int Random01();
bool RandomBools();
// True when `percentage` is at least a value drawn uniformly from [0, 100].
bool RandomBools(float percentage);
// Every bit of `value` is set in `type`.
template <class E>
bool Has(E type, E value) {
  const auto t = static_cast<uint32_t>(type), v = static_cast<uint32_t>(value);
  return (t & v) == v;
}

// ---- strings ----
// Throws invalid_argument naming "val" or "suffix" for a missing one.
bool EndsWithIgnoreCase(const char* val, const char* suffix);
bool EndsWithIgnoreCase(std::string_view val, std::string_view suffix);
// `val` without `suffix`; empty when `val` is empty or does not end with it.
std::optional<std::string> RemoveSuffix(std::string_view val, std::string_view suffix,
                                        bool ignoreCase);
// Throw invalid_argument "input cannot be empty" for "".
std::string FirstCharToUpper(std::string_view input);
std::string TitleCase(std::string_view input);
// Up to two decimals without trailing zeros, then "%" (the number is not multiplied by 100).
std::string ToPercentage(double number);
inline std::string ToPercentage(int number) {
  return ToPercentage(double(number));
}
inline std::string ToPercentage(int64_t number) {
  return ToPercentage(double(number));
}
inline std::string ToPercentage(float number) {
  return ToPercentage(double(number));
}

// ---- maths, vectors, layout ----
inline eng::Vec3 CastV3(eng::Vec2 v) {
  return {v.x, v.y, 0};
}
inline eng::Vec3 CastV3(eng::Vec2 v, float z) {
  return {v.x, v.y, z};
}
inline eng::Vec3 CastV3(eng::Vec3 v, float z) {
  return {v.x, v.y, z};
}
inline eng::Vec2 SetX(eng::Vec2 v, float val) {
  return {val, v.y};
}
inline eng::Vec2 SetY(eng::Vec2 v, float val) {
  return {v.x, val};
}
// (b - a) * t + a in single precision, truncated toward zero; t is not clamped.
int64_t Lerp(int64_t a, int64_t b, float t);
inline float LerpWithoutClamp(float a, float b, float t) {
  return (b - a) * t + a;
}
float CalculateTime(const eng::Transform& t, eng::Vec3 pos, float timePerUnit);
eng::Vec2 GetCirclePoint(eng::Vec2 center, float r, float angleRad);
eng::Vec2 GetCirclePoint(eng::Vec2 center, eng::Vec2 radiusMinMax, float angleRad);
bool IsNotch(const eng::ScreenState& screen);
// The content position (anchored position of `view.content`) that brings `child`, an element
// under the content, into the view: minus the child's pivot point in the content's units. The
// view is its own viewport, so the viewport adds nothing. Layout is computed afresh.
eng::Vec2 GetSnapToPositionToBringChildIntoView(const eng::ScrollView& view,
                                                const eng::RectTransform& child);
// The element's rectangle on the screen in pixels (origin bottom-left): its size times its
// scales, around its centre. The canvas is the UI's world, so this is its world rectangle.
eng::UiRect RectTransformToScreenSpace(const eng::RectTransform& transform);
// The width of `text` on a world label in world units: the font's advance of the text (at the
// label's style) times the letter size, the label's x scale and 0.1. Characters the font
// lacks add nothing.
float GetTextWidth(const eng::WorldText& textMesh, std::string_view text,
                   eng::TextMeasure& measure);
void SetAlpha(eng::Graphic& image, float a);
void SetAnchoredPosition(eng::RectTransform& rect, eng::Vec2 pos);
void SetXAnchoredPosition(eng::RectTransform& rect, float x);
void SetYAnchoredPosition(eng::RectTransform& rect, float y);
inline void SetDirty(const eng::Object&) {}
inline void SetDirtyAsset(const eng::Object&) {}

// ---- screenshots ----
// Captures the screen to "ScreenShots/Screenshot-{name}.png" in the data folder. The name is
// a file name only: one with a path separator or ".." is refused (false, logged). The size
// factor is accepted for callers; captures are taken at screen size.
bool Screenshot(eng::Engine& engine, int size, const std::string& name);
// As above, named after the local date and time.
bool Screenshot(eng::Engine& engine, int size);
// Captures the screen to `path`, a relative path inside the data folder (folders are created).
// An absolute path or one with a ".." part is refused (false, logged).
bool Screenshot(eng::Engine& engine, const std::filesystem::path& path);
// The file a named screenshot goes to; empty for a refused name or no data folder.
std::filesystem::path ScreenshotPath(const eng::Engine& engine, const std::string& name);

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
