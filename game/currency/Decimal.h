#pragma once
// An exact decimal number: a 96-bit coefficient, a sign and a scale of 0 to 28 decimal places,
// so amounts up to 79 228 162 514 264 337 593 543 950 335 (about 7.9 x 10^28). Results that need
// more digits are rounded half to even to the largest scale that fits; results beyond the range
// raise OverflowError and leave the operands unchanged. docs/toolkit.md says why this is our own
// type rather than a library's.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/currency/CurrencyErrors.h"

namespace game {

class Decimal {
 public:
  using uint128 = unsigned __int128;
  static constexpr int kMaxScale = 28;

  constexpr Decimal() = default;
  Decimal(int value) : Decimal(static_cast<int64_t>(value), 0) {}
  Decimal(long value) : Decimal(static_cast<int64_t>(value), 0) {}
  Decimal(long long value) : Decimal(static_cast<int64_t>(value), 0) {}
  // coefficient < 2^96 and scale <= 28, else OverflowError.
  static Decimal FromParts(uint128 coefficient, int scale, bool negative);
  // A double keeps 15 significant digits, a float 7; outside the range (or not finite) is
  // OverflowError; magnitudes below 10^-28 become 0.
  static Decimal FromDouble(double value);
  static Decimal FromFloat(float value);
  // Plain text with '.' as separator ("-12.50", "3"); no exponent. OverflowError when the
  // value does not fit; std::invalid_argument when the text is not such a number.
  static Decimal Parse(std::string_view text);
  static Decimal MaxValue();
  static Decimal PowerOfTen(int exponent);  // 0..28

  Decimal operator+(const Decimal& o) const;
  Decimal operator-(const Decimal& o) const;
  Decimal operator*(const Decimal& o) const;
  Decimal operator-() const;
  // Divides by 10^exponent (exponent >= 0), rounding half to even past 28 places.
  Decimal ScaledDown(int exponent) const;
  // To at most `decimals` places, half away from zero (as display formats round).
  Decimal RoundedAwayFromZero(int decimals) const;

  std::strong_ordering operator<=>(const Decimal& o) const;
  bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

  uint128 coefficient() const { return coefficient_; }
  int scale() const { return scale_; }
  bool negative() const { return negative_; }
  bool isZero() const { return coefficient_ == 0; }
  // Every place of the scale is written ("2.50"); `separator` between the whole and the
  // fractional digits.
  std::string ToString(char separator = '.') const;
  double ToDouble() const;
  // Equal amounts hash equally, whatever their scale (2.5 and 2.50).
  size_t Hash() const;

 private:
  Decimal(int64_t value, int);
  uint128 coefficient_ = 0;
  uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace game
