/*
 * Translates between Ease values and their content-file names through one table indexed by the
 * enum's number, and registers the same pairs with the reflection registry during static
 * initialisation.
 */
#include "engine/tween/Ease.h"

#include "engine/reflect/Reflect.h"

namespace eng {

namespace {
// Entry i names Ease(i), so the order must match the enum. A missing name would leave a null
// pointer that the comparison in ParseEase cannot read.
constexpr const char* kEaseNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

std::vector<std::pair<std::string, Ease>> EaseValues() {
  std::vector<std::pair<std::string, Ease>> values;
  for (int i = 0; i < kEaseCount; ++i) values.emplace_back(kEaseNames[i], Ease(i));
  return values;
}
}  // namespace

const char* EaseName(Ease ease) {
  const int i = int(ease);
  return i >= 0 && i < kEaseCount ? kEaseNames[i] : "Linear";
}

// The match is exact and case-sensitive: "OutBack" parses, "outback" gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (name == kEaseNames[i]) return Ease(i);
  return std::nullopt;
}

// Components and content records can hold an Ease field by name.
[[maybe_unused]] static const bool kEaseRegistered =
    Registry::Get().AddEnum<Ease>("Ease", EaseValues());

}  // namespace eng
