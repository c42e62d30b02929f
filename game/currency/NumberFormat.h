#pragma once
// Display formats for amounts, in the style of custom numeric format strings: "#.##", "#0",
// "0.##M". Supported: '0' (a digit that is always written) and '#' (a digit written only when
// significant) before and after one '.', '\' escaping the next character, and any other
// character written as it stands after the number (so "0.#k" gives "12.3k"). The value is
// rounded half away from zero to the number of places the format has. Doubles are read to 15
// significant digits first.
#include <string>
#include <string_view>

#include "game/currency/Decimal.h"

namespace game {

// The decimal separator of the current culture: the process's global C++ locale (the game's
// own formats and saved texts do not depend on it; see the callers).
char CurrentDecimalSeparator();

std::string FormatNumber(double value, std::string_view format, char separator);
std::string FormatNumber(const Decimal& value, std::string_view format, char separator);
inline std::string FormatNumber(double value, std::string_view format) {
  return FormatNumber(value, format, CurrentDecimalSeparator());
}
inline std::string FormatNumber(const Decimal& value, std::string_view format) {
  return FormatNumber(value, format, CurrentDecimalSeparator());
}

}  // namespace game
