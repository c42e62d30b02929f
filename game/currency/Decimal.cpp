/*
 * Does the arithmetic, rounding and text conversion of a decimal held as coefficient, scale and
 * sign. Addition, multiplication, scaling and rounding widen the coefficients to a 256-bit Wide,
 * compute there, and hand the result to Reduce, which drops digits until it fits or throws.
 * FromParts then checks the parts and clears the sign of a zero. Wide holds magnitudes only, so
 * its callers settle the sign themselves.
 */
#include "game/currency/Decimal.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace game {

namespace {

using uint128 = Decimal::uint128;

const char* const kOverflow = "Value was either too large or too small for a Decimal.";

// An unsigned 256-bit integer, wide enough for the product of two coefficients (192 bits) and
// for a coefficient aligned to 28 more places (189 bits).
struct Wide {
  uint64_t limb[4] = {0, 0, 0, 0};  // least significant first

  static Wide From(uint128 v) {
    Wide w;
    w.limb[0] = static_cast<uint64_t>(v);
    w.limb[1] = static_cast<uint64_t>(v >> 64);
    return w;
  }
  bool Fits96() const { return limb[3] == 0 && limb[2] == 0 && (limb[1] >> 32) == 0; }
  bool IsZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
  uint128 Low128() const { return (uint128(limb[1]) << 64) | limb[0]; }

  // A carry out of the top limb is lost, so callers must keep the product below 2^256. The 128-bit
  // step itself cannot overflow: (2^64 - 1)^2 plus a 64-bit carry stays below 2^128.
  void MulSmall(uint64_t m) {
    uint128 carry = 0;
    for (uint64_t& l : limb) {
      uint128 p = uint128(l) * m + carry;
      l = static_cast<uint64_t>(p);
      carry = p >> 64;
    }
  }
  // Multiplies by 10^k, k <= 57.
  void MulPow10(int k) {
    while (k > 0) {
      // 10^19 is the largest power of ten that fits in 64 bits, so larger powers go in steps: k =
      // 28 multiplies by 10^19, then by 10^9.
      const int step = k > 19 ? 19 : k;
      uint64_t m = 1;
      for (int i = 0; i < step; ++i) m *= 10;
      MulSmall(m);
      k -= step;
    }
  }
  // Divides in place; returns the remainder.
  uint64_t DivSmall(uint64_t d) {
    uint128 rem = 0;
    for (int i = 3; i >= 0; --i) {
      uint128 cur = (rem << 64) | limb[i];
      limb[i] = static_cast<uint64_t>(cur / d);
      rem = cur % d;
    }
    return static_cast<uint64_t>(rem);
  }
  void AddOne() {
    for (uint64_t& l : limb)
      if (++l != 0) break;
  }
  static Wide Add(const Wide& a, const Wide& b) {
    Wide r;
    uint128 carry = 0;
    for (int i = 0; i < 4; ++i) {
      uint128 s = uint128(a.limb[i]) + b.limb[i] + carry;
      r.limb[i] = static_cast<uint64_t>(s);
      carry = s >> 64;
    }
    return r;
  }
  // a >= b.
  static Wide Sub(const Wide& a, const Wide& b) {
    Wide r;
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
      const uint64_t x = a.limb[i], y = b.limb[i];
      r.limb[i] = x - y - borrow;
      // Equal limbs need a borrow as well when one was already owed from the limb below.
      borrow = (x < y || (x == y && borrow)) ? 1 : 0;
    }
    return r;
  }
  static int Compare(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i)
      if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
  }
  // Schoolbook multiplication of 64-bit halves: product i, j starts at limb i + j, and its high
  // half and the carries move up from there.
  static Wide Mul(uint128 a, uint128 b) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    Wide r;
    const uint64_t parts[2][2] = {{a0, a1}, {b0, b1}};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        uint128 p = uint128(parts[0][i]) * parts[1][j];
        uint128 carry = 0;
        for (int k = i + j; k < 4; ++k) {
          uint128 s = uint128(r.limb[k]) + static_cast<uint64_t>(p) + carry;
          r.limb[k] = static_cast<uint64_t>(s);
          carry = s >> 64;
          p >>= 64;
          if (p == 0 && carry == 0) break;
        }
      }
    return r;
  }
};

enum class Rounding { HalfEven, HalfAwayFromZero };

// Drops digits until the value has at most `maxScale` places and a 96-bit coefficient.
struct Reduced {
  uint128 coefficient;
  int scale;
};
// Digits leave one at a time, least significant first. `last` is the digit dropped most recently
// and `sticky` says whether anything below it was nonzero, which tells an exact half from more
// than half. To two places under HalfEven, 12.345 stays 12.34 since 4 is even, 12.355 becomes
// 12.36 and 12.3451 becomes 12.35; HalfAwayFromZero turns 12.345 into 12.35.
Reduced Reduce(Wide n, int scale, int maxScale, Rounding rounding) {
  for (;;) {
    uint64_t last = 0;
    bool sticky = false, dropped = false;
    while (scale > maxScale || !n.Fits96()) {
      // Only decimal places may be dropped; a value still too wide at scale 0 is out of range.
      if (scale == 0) throw OverflowError(kOverflow);
      // Must precede the division: it records the previous digit before `last` is overwritten.
      sticky |= last != 0;
      last = n.DivSmall(10);
      --scale;
      dropped = true;
    }
    if (!dropped) return {n.Low128(), scale};
    const bool odd = n.limb[0] & 1;
    const bool up = rounding == Rounding::HalfAwayFromZero
                        ? last >= 5
                        : (last > 5 || (last == 5 && (sticky || odd)));
    if (!up) return {n.Low128(), scale};
    // MaxValue plus 0.5 shows the edge: the 5 is dropped, the odd coefficient rounds up to 2^96,
    // and the next pass throws because no place is left to drop.
    n.AddOne();
    if (n.Fits96()) return {n.Low128(), scale};
    // Rounded up to 2^96: one more digit goes.
  }
}

// `scale` must not be below the scale of `d`; callers pass the larger of two.
Wide Aligned(const Decimal& d, int scale) {
  Wide w = Wide::From(d.coefficient());
  w.MulPow10(scale - d.scale());
  return w;
}

std::string Digits(uint128 v) {
  if (v == 0) return "0";
  std::string s;
  while (v > 0) {
    s.push_back(char('0' + int(v % 10)));
    v /= 10;
  }
  return {s.rbegin(), s.rend()};
}

// `digits` (significant, no leading zeros) times 10^exponent.
Decimal FromScientific(std::string_view digits, int exponent, bool negative) {
  // Trailing zeros move into the exponent, so a double 2.5, printed as 2.50000000000000, ends as
  // digits 25 with exponent -1 and keeps one place only.
  while (digits.size() > 1 && digits.back() == '0') {
    digits.remove_suffix(1);
    ++exponent;
  }
  // Past 29 integer digits nothing fits; far below the smallest place everything rounds to 0.
  if (exponent + int(digits.size()) > 29) throw OverflowError(kOverflow);
  if (exponent + int(digits.size()) < -Decimal::kMaxScale - 1) return Decimal();
  uint128 c = 0;
  for (char ch : digits) c = c * 10 + uint128(ch - '0');
  Wide w = Wide::From(c);
  int scale = 0;
  if (exponent >= 0)
    w.MulPow10(exponent);
  else
    scale = -exponent;
  Reduced r = Reduce(w, scale, Decimal::kMaxScale, Rounding::HalfEven);
  return Decimal::FromParts(r.coefficient, r.scale, negative);
}

// Goes through decimal text so that the value is rounded to `significant` digits: the double
// nearest 0.1 prints as 1.00000000000000e-01 and becomes exactly 0.1.
template <class F>
Decimal FromBinary(F value, int significant) {
  if (!std::isfinite(value)) throw OverflowError(kOverflow);
  if (value == 0) return Decimal();
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
  std::string_view text(buf, size_t(res.ptr - buf));
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t e = text.find('e');
  std::string digits;
  for (char ch : text.substr(0, e))
    if (ch != '.') digits.push_back(ch);
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  // from_chars accepts no leading plus, which to_chars writes in exponents such as e+09.
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  return FromScientific(digits, exponent - (significant - 1), negative);
}

}  // namespace

Decimal::Decimal(int64_t value, int) {
  negative_ = value < 0;
  // The cast extends the sign to 128 bits, and subtracting from zero modulo 2^128 leaves the
  // magnitude: -5 gives 5, and INT64_MIN gives 2^63, which int64_t could not hold.
  coefficient_ = negative_ ? uint128(0) - uint128(value) : uint128(value);
  coefficient_ &= (uint128(1) << 64) - 1;  // two's complement magnitude of INT64_MIN too
  if (negative_ && coefficient_ == 0) coefficient_ = uint128(1) << 63;
}

Decimal Decimal::FromParts(uint128 coefficient, int scale, bool negative) {
  if (scale < 0 || scale > kMaxScale || (coefficient >> 96) != 0) throw OverflowError(kOverflow);
  Decimal d;
  d.coefficient_ = coefficient;
  d.scale_ = static_cast<uint8_t>(scale);
  // Zero is stored without a sign, whatever the caller passes, so a difference of equal amounts is
  // plain 0.
  d.negative_ = negative && coefficient != 0;
  return d;
}

Decimal Decimal::FromDouble(double value) {
  return FromBinary(value, 15);
}

Decimal Decimal::FromFloat(float value) {
  return FromBinary(value, 7);
}

Decimal Decimal::Parse(std::string_view text) {
  std::string_view t = text;
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  std::string digits;
  // -1 means that no point has been seen yet, so a second point is refused. "5." and ".5" both
  // pass; a lone point has no digits and throws.
  int places = -1;
  for (char ch : t) {
    if (ch == '.' && places < 0) {
      places = 0;
    } else if (ch >= '0' && ch <= '9') {
      digits.push_back(ch);
      if (places >= 0) ++places;
    } else {
      throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
    }
  }
  if (digits.empty())
    throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
  // The places as written stay ("2.50" keeps two), unless they exceed what fits.
  const size_t first = digits.find_first_not_of('0');
  std::string_view significant =
      first == std::string::npos ? std::string_view("0") : std::string_view(digits).substr(first);
  const int scale = places < 0 ? 0 : places;
  if (int(significant.size()) - scale > 29) throw OverflowError(kOverflow);
  if (int(significant.size()) > 60)  // only places beyond any precision can make it this long
    return FromScientific(significant, -scale, negative);
  Wide w;
  for (char ch : significant) {
    w.MulSmall(10);
    w = Wide::Add(w, Wide::From(uint128(ch - '0')));
  }
  Reduced r = Reduce(w, scale, Decimal::kMaxScale, Rounding::HalfEven);
  return FromParts(r.coefficient, r.scale, negative);
}

Decimal Decimal::MaxValue() {
  return FromParts((uint128(1) << 96) - 1, 0, false);
}

Decimal Decimal::PowerOfTen(int exponent) {
  if (exponent < 0 || exponent > kMaxScale) throw OverflowError(kOverflow);
  uint128 c = 1;
  for (int i = 0; i < exponent; ++i) c *= 10;
  return FromParts(c, 0, false);
}

// Both sides are brought to the larger scale, then magnitudes are added for like signs, or the
// smaller is taken from the larger. 1.5 + -2.25 becomes 225 - 150 with the sign of the second,
// -0.75. The places stay, so 1.5 + 1.50 is 3.00.
Decimal Decimal::operator+(const Decimal& o) const {
  const int scale = scale_ > o.scale_ ? scale_ : o.scale_;
  const Wide a = Aligned(*this, scale), b = Aligned(o, scale);
  Wide sum;
  bool negative;
  if (negative_ == o.negative_) {
    sum = Wide::Add(a, b);
    negative = negative_;
  } else if (Wide::Compare(a, b) >= 0) {
    sum = Wide::Sub(a, b);
    negative = negative_;
  } else {
    sum = Wide::Sub(b, a);
    negative = o.negative_;
  }
  Reduced r = Reduce(sum, scale, kMaxScale, Rounding::HalfEven);
  return FromParts(r.coefficient, r.scale, negative);
}

Decimal Decimal::operator-(const Decimal& o) const {
  return *this + -o;
}

Decimal Decimal::operator-() const {
  Decimal d = *this;
  d.negative_ = !negative_ && coefficient_ != 0;
  return d;
}

Decimal Decimal::operator*(const Decimal& o) const {
  // Scales add up, and zeros are kept while they fit: 2.50 times 4 is 1000 at scale 2, written
  // 10.00.
  Reduced r = Reduce(Wide::Mul(coefficient_, o.coefficient_), scale_ + o.scale_, kMaxScale,
                     Rounding::HalfEven);
  return FromParts(r.coefficient, r.scale, negative_ != o.negative_);
}

Decimal Decimal::ScaledDown(int exponent) const {
  if (exponent < 0) throw std::invalid_argument("Decimal::ScaledDown: negative exponent");
  // Beyond 57 places every coefficient rounds to 0.
  if (scale_ + exponent > 2 * kMaxScale + 29) return Decimal();
  // Only the scale grows, so 12345 scaled by 3 is 12.345; the coefficient changes just when places
  // beyond 28 must go.
  Reduced r = Reduce(Wide::From(coefficient_), scale_ + exponent, kMaxScale, Rounding::HalfEven);
  return FromParts(r.coefficient, r.scale, negative_);
}

Decimal Decimal::RoundedAwayFromZero(int decimals) const {
  if (decimals < 0) decimals = 0;
  // Places are only removed, never added, so 2.5 asked for two places stays 2.5. Rounding works on
  // the magnitude: -2.5 to no places gives -3.
  if (scale_ <= decimals) return *this;
  Reduced r = Reduce(Wide::From(coefficient_), scale_, decimals, Rounding::HalfAwayFromZero);
  return FromParts(r.coefficient, r.scale, negative_);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
  const bool zeroA = coefficient_ == 0, zeroB = o.coefficient_ == 0;
  if (zeroA && zeroB) return std::strong_ordering::equal;
  const bool negA = negative_ && !zeroA, negB = o.negative_ && !zeroB;
  if (negA != negB) return negA ? std::strong_ordering::less : std::strong_ordering::greater;
  // At a common scale the coefficients can be compared directly: 2.5 and 2.50 both become 250.
  const int scale = scale_ > o.scale_ ? scale_ : o.scale_;
  const int c = Wide::Compare(Aligned(*this, scale), Aligned(o, scale));
  const int signed_c = negA ? -c : c;
  return signed_c < 0   ? std::strong_ordering::less
         : signed_c > 0 ? std::strong_ordering::greater
                        : std::strong_ordering::equal;
}

std::string Decimal::ToString(char separator) const {
  std::string digits = Digits(coefficient_);
  if (scale_ > 0) {
    // Pads so that a digit stands before the separator: coefficient 5 at scale 2 becomes 005, then
    // 0.05.
    if (digits.size() <= scale_) digits.insert(0, scale_ - digits.size() + 1, '0');
    digits.insert(digits.size() - scale_, 1, separator);
  }
  if (negative_ && coefficient_ != 0) digits.insert(0, 1, '-');
  return digits;
}

double Decimal::ToDouble() const {
  const std::string text = ToString('.');
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

size_t Decimal::Hash() const {
  uint128 c = coefficient_;
  int s = scale_;
  // Dropping zero places reaches one form per amount; 0.00 runs down to scale 0 as well, since 0 %
  // 10 is 0.
  while (s > 0 && c % 10 == 0) {
    c /= 10;
    --s;
  }
  const size_t lo = std::hash<uint64_t>()(static_cast<uint64_t>(c));
  const size_t hi = std::hash<uint64_t>()(static_cast<uint64_t>(c >> 64));
  const bool negative = negative_ && c != 0;
  return lo ^ (hi * 31) ^ (size_t(s) << 1) ^ size_t(negative);
}

}  // namespace game
