#include "game/currency/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <locale>

namespace game {

namespace {

struct Pattern {
  int minWhole = 0;     // '0's before the point
  int minFraction = 0;  // '0's after the point
  int maxFraction = 0;  // '0's and '#'s after the point
  std::string prefix, suffix;
};

Pattern ParsePattern(std::string_view format) {
  Pattern p;
  bool seenDigit = false, seenPoint = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    std::string& literal = seenDigit || seenPoint ? p.suffix : p.prefix;
    if (c == '\\' && i + 1 < format.size()) {
      literal.push_back(format[++i]);
    } else if ((c == '0' || c == '#') && p.suffix.empty()) {
      seenDigit = true;
      if (seenPoint) {
        ++p.maxFraction;
        if (c == '0') p.minFraction = p.maxFraction;
      } else if (c == '0') {
        ++p.minWhole;
      }
    } else if (c == '.' && !seenPoint && p.suffix.empty()) {
      seenPoint = true;
    } else {
      literal.push_back(c);
    }
  }
  return p;
}

// Digits of an already rounded value, laid out by the pattern.
std::string Lay(const Pattern& p, bool negative, std::string whole, std::string fraction,
                char separator) {
  whole.erase(0, whole.find_first_not_of('0'));
  if (int(whole.size()) < p.minWhole) whole.insert(0, p.minWhole - whole.size(), '0');
  while (int(fraction.size()) > p.minFraction && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  std::string out = p.prefix;
  const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  if (negative && !zero) out.push_back('-');
  out += whole;
  if (!fraction.empty()) {
    out.push_back(separator);
    out += fraction;
  }
  return out + p.suffix;
}

std::string FormatDecimal(const Decimal& value, const Pattern& p, char separator) {
  const Decimal r = value.RoundedAwayFromZero(p.maxFraction);
  std::string digits = r.ToString('.');
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.erase(0, 1);
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  return Lay(p, negative, whole, fraction, separator);
}

}  // namespace

char CurrentDecimalSeparator() {
  return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
}

std::string FormatNumber(const Decimal& value, std::string_view format, char separator) {
  return FormatDecimal(value, ParsePattern(format), separator);
}

std::string FormatNumber(double value, std::string_view format, char separator) {
  const Pattern p = ParsePattern(format);
  if (std::isnan(value)) return p.prefix + "NaN" + p.suffix;
  if (std::isinf(value)) return p.prefix + (value < 0 ? "-Infinity" : "Infinity") + p.suffix;
  // 15 significant digits, as display formats read doubles, then the decimal rounding.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view text(buf, size_t(res.ptr - buf));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits.push_back(c);
  std::string_view expText = text.substr(e + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  // value = 0.digits x 10^(exponent + 1); round at maxFraction places by hand, since the
  // magnitude may be far outside the decimal range.
  const int pointAt = exponent + 1;  // digits before the point (may be <= 0 or > 15)
  std::string whole, fraction;
  if (pointAt <= 0) {
    fraction = std::string(size_t(-pointAt), '0') + digits;
  } else if (pointAt >= int(digits.size())) {
    whole = digits + std::string(size_t(pointAt) - digits.size(), '0');
  } else {
    whole = digits.substr(0, size_t(pointAt));
    fraction = digits.substr(size_t(pointAt));
  }
  if (int(fraction.size()) > p.maxFraction) {
    const bool up = fraction[size_t(p.maxFraction)] >= '5';
    fraction.resize(size_t(p.maxFraction));
    if (up) {
      // Carry through the fraction, then the whole part.
      int i = int(fraction.size()) - 1;
      for (; i >= 0; --i) {
        if (fraction[size_t(i)] == '9') {
          fraction[size_t(i)] = '0';
        } else {
          ++fraction[size_t(i)];
          break;
        }
      }
      if (i < 0) {
        int j = int(whole.size()) - 1;
        for (; j >= 0; --j) {
          if (whole[size_t(j)] == '9') {
            whole[size_t(j)] = '0';
          } else {
            ++whole[size_t(j)];
            break;
          }
        }
        if (j < 0) whole.insert(0, 1, '1');
      }
    }
  }
  return Lay(p, negative, whole, fraction, separator);
}

}  // namespace game
