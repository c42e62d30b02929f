/*
 * Keeps amounts far beyond a double as a mantissa, Value, times 10 to the power Exp, with
 * arithmetic, comparison, conversion and text. Normalised ends the arithmetic with a mantissa from
 * 0.1 to below 1 and turns results at or below zero into zero. Format rewrites the pair for
 * display, with an exponent that is 0 or a multiple of three, ready for a suffix. One amount can
 * thus be stored as different pairs, which Compare allows for. Two text forms exist: a comma pair
 * for saves and a dash pair for preferences.
 */
#include "game/currency/IdleCurrency.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "game/currency/NumberFormat.h"

namespace game {

namespace {

// Entry i names 10^(15 + 3i), so the order matters: entry 0 is 10^15 and entry 75 is 10^240, the
// last exponent ToLongString looks up here.
const char* const kLongNames[] = {"Quadrillion",
                                  "Quintillion",
                                  "Sextillion",
                                  "Septillion",
                                  "Octillion",
                                  "Nonillion",
                                  "Decillion",
                                  "Undecillion",
                                  "Duodecillion",
                                  "Tredecillion",
                                  "Quattuordecillion",
                                  "Quindecillion",
                                  "Sexdecillion",
                                  "Septendecillion",
                                  "Octodecillion",
                                  "Novemdecillion",
                                  "Vigintillion",
                                  "Unvigintillion",
                                  "Duovigintillion",
                                  "Trevigintillion",
                                  "Quattuorvigintillion",
                                  "Quinvigintillion",
                                  "Sexvigintillion",
                                  "Septenvigintillion",
                                  "Octovigintillion",
                                  "Novemvigintillion",
                                  "Trigintillion",
                                  "Untrigintillion",
                                  "Duotrigintillion",
                                  "Tretrigintillion",
                                  "Quattuortrigintillion",
                                  "Quintrigintillion",
                                  "Sextrigintillion",
                                  "Septentrigintillion",
                                  "Octotrigintillion",
                                  "Novemtrigintillion",
                                  "Quadragintillion",
                                  "Unquadragintillion",
                                  "Duoquadragintillion",
                                  "Trequadragintillion",
                                  "Quattuorquadragintillion",
                                  "Quinquadragintillion",
                                  "Sexquadragintillion",
                                  "Septenquadragintillion",
                                  "Octaquadragintillion",
                                  "Novemquadragintillion",
                                  "Quinragintillion",
                                  "Unquinquagintillion",
                                  "Duoquinquagintillion",
                                  "Trequinquagintillion",
                                  "Quattuorquinquagintillion",
                                  "Quinquinquagintillion",
                                  "Sexquinquagintillion",
                                  "Septenquinquagintillion",
                                  "Octoquinquagintillion",
                                  "Novemquinquagintillion",
                                  "Sexagintillion",
                                  "Unsexagintillion",
                                  "Duosexagintillion",
                                  "Tresexagintillion",
                                  "Quattuorsexagintillion",
                                  "Quinsexagintillion",
                                  "Sexsexagintillion",
                                  "Septsexagintillion",
                                  "Octosexagintillion",
                                  "Novemsexagintillion",
                                  "Septuagintillion",
                                  "Unseptuagintillion",
                                  "Duoseptuagintillion",
                                  "Treseptuagintillion",
                                  "Quattuorseptuagintillion",
                                  "Quinseptuagintillion",
                                  "Sexseptuagintillion",
                                  "Septseptuagintillion",
                                  "Octoseptuagintillion",
                                  "Novemseptuagintillion"};
static_assert(std::size(kLongNames) == 76);

double Pow10(int64_t n) {
  return std::pow(10.0, double(n));
}

// Exponents are added and subtracted in 64 bits and narrowed only here, so two large 32-bit ones
// raise an error instead of wrapping.
int32_t CheckedExp(int64_t e) {
  if (e > std::numeric_limits<int32_t>::max() || e < std::numeric_limits<int32_t>::min())
    throw OverflowError("IdleCurrency: the exponent " + std::to_string(e) + " is beyond 32 bits");
  return static_cast<int32_t>(e);
}

IdleCurrency Normalised(double r, int64_t e) {
  // Must come first: dividing infinity by ten never brings it below 1, so the loop would not end,
  // and NaN would slip through the comparisons below.
  if (std::isnan(r) || std::isinf(r))
    throw OverflowError("IdleCurrency: the result is not a finite number");
  if (r <= 0) return {0.0, 0};
  // Each step moves one power of ten between mantissa and exponent: 25 with exponent 0 goes to 2.5
  // and 1, then 0.25 and 2.
  while (r >= 1) {
    r /= 10;
    ++e;
  }
  while (r < 0.1) {
    r *= 10;
    --e;
  }
  return {r, CheckedExp(e)};
}

void LogError(const std::string& line) {
  if (eng::Engine* e = eng::Engine::CurrentOrNull()) e->log().Error(line);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole piece must parse; no locale is consulted.
bool ParseDouble(std::string_view s, double& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Leftover characters make the whole piece invalid, and the finite test is needed because
  // from_chars reads "inf" and "nan".
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}
bool ParseInt(std::string_view s, int32_t& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  int32_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

// Without a precision, to_chars writes the fewest digits that read back as the same double. The
// buffer has room for fixed notation, 309 digits for the largest double.
std::string Shortest(double v, std::chars_format fmt) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, fmt);
  return std::string(buf, r.ptr);
}

std::string ShortSuffix(int exp) {
  if (exp < 3) return "";
  switch (exp) {
    case 3:
      return "K";
    case 6:
      return "M";
    case 9:
      return "B";
    case 12:
      return "T";
  }
  if (exp <= 480) {
    // Two-letter suffixes start at 10^15: 15 gives index 0, "aa", 93 gives 26, "ba", and 480 gives
    // 155, "fz", the last before the plain exponent form.
    const int index = (exp - 15) / 3;
    return {char('a' + index / 26), char('a' + index % 26)};
  }
  return "+e" + std::to_string(exp);
}

bool ShowsAsZero(const IdleCurrency& v) {
  return v.Exp == 0 && v.Value < 0.001;
}

template <class T>
T ToInteger(const IdleCurrency& v) {
  // Zero is settled before RealValue, which answers with the largest double for an exponent above
  // 307, even when the mantissa is 0.
  if (v.Value == 0) return 0;
  const double real = v.RealValue();
  // Both bounds exact in double: [min, max + 1).
  const double lo = double(std::numeric_limits<T>::min());
  // The maximum of int64_t rounds up to 2^63 as a double, so an inclusive test against it would
  // admit 2^63. The power of two is exact and is excluded.
  const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (!(real >= lo && real < hi))
    throw OverflowError("Value was either too large or too small for the target type.");
  return static_cast<T>(real);
}

}  // namespace

// Only values of 1 and more are scaled down, 1500 to 0.15 and 4. Smaller and negative ones are
// stored as they are with exponent 0.
void IdleCurrency::ConvertFromDouble(double d) {
  if (std::isnan(d) || std::isinf(d))
    throw OverflowError("IdleCurrency: cannot hold a number that is not finite");
  int64_t e = 0;
  while (d >= 1) {
    d /= 10;
    ++e;
  }
  Value = d;
  Exp = static_cast<int32_t>(e);
}

double IdleCurrency::RealValue() const {
  if (Exp > 307) return std::numeric_limits<double>::max();
  return Value * Pow10(Exp);
}

float IdleCurrency::GetFloat() const {
  return static_cast<float>(Value * Pow10(Exp));
}

// Turns a display pair back into the arithmetic one, 12.5 and 3 into 0.125 and 5; a negative
// amount becomes zero.
void IdleCurrency::Simplify() {
  *this = Normalised(Value, Exp);
}

// Digits move into the mantissa until it reaches 100 or the exponent falls to 3; then the exponent
// is lowered to a multiple of three. 0.5 and 10 go to 500 and 7, the remainder 1 gives 5000 and 6,
// and since that is 1000 or more the last step makes 5 and 9, five billion.
void IdleCurrency::Format() {
  double v = Value;
  int64_t n = Exp;
  auto small = [&](double x) {
    if (x >= 1000) {
      Value = x / 1000;
      Exp = 3;
    } else {
      Value = x;
      Exp = 0;
    }
  };
  if (v < 1 && n <= 3) return small(v * Pow10(n));
  while (v < 100 && n > 3) {
    v *= 10;
    --n;
  }
  if (n > 2) {
    const int64_t rest = n % 3;
    if (rest != 0) {
      v *= Pow10(rest);
      n -= rest;
    }
    if (v >= 1000) {
      Value = v / 1000;
      Exp = CheckedExp(n + 3);
    } else {
      Value = v;
      Exp = CheckedExp(n);
    }
    return;
  }
  // A mantissa of 1 or more with an exponent below 3 arrives here, such as 1500 and 0, which
  // `small` turns into 1.5 and 3.
  small(v * Pow10(n));
}

IdleCurrency IdleCurrency::Add(const IdleCurrency& a, const IdleCurrency& b) {
  if (a.Exp == b.Exp) return Normalised(a.Value + b.Value, a.Exp);
  const IdleCurrency& large = a.Exp > b.Exp ? a : b;
  const IdleCurrency& small = a.Exp > b.Exp ? b : a;
  // Taken in 64 bits because two 32-bit exponents can lie further apart than an int holds.
  const int64_t gap = int64_t(large.Exp) - small.Exp;
  // The smaller one no longer matters; a result at or below zero is zero, as on every path.
  if (gap > 16) return large.Value <= 0 ? IdleCurrency() : large;
  // The smaller mantissa is shifted to the larger exponent: 500 + 5 is 0.5 and 3 with 0.5 and 1,
  // so 0.5 / 100 + 0.5 = 0.505 with exponent 3.
  return Normalised(small.Value / Pow10(gap) + large.Value, large.Exp);
}

// Through Add, a subtrahend larger than the amount gives zero, not a negative result: 5 minus 8 is
// 0.
IdleCurrency IdleCurrency::Subtract(const IdleCurrency& a, const IdleCurrency& b) {
  return Add(a, -b);
}

IdleCurrency IdleCurrency::Multiply(const IdleCurrency& a, const IdleCurrency& b) {
  return Normalised(a.Value * b.Value, int64_t(a.Exp) + b.Exp);
}

IdleCurrency IdleCurrency::Divide(const IdleCurrency& a, const IdleCurrency& b) {
  // Tested first so that the caller gets DivideByZeroError and not the OverflowError that
  // Normalised raises for an infinite or NaN quotient.
  if (Compare(b, IdleCurrency()) == 0) throw DivideByZeroError();
  return Normalised(a.Value / b.Value, int64_t(a.Exp) - b.Exp);
}

int IdleCurrency::Compare(const IdleCurrency& left, const IdleCurrency& right) {
  // 1500 may be stored as 0.15 and 4 or as 1.5 and 3; formatting both sides first makes their
  // exponents comparable.
  const IdleCurrency l = Format(left), r = Format(right);
  // Signs decide before exponents: by exponent alone, -5 and 3 would rank above 5 and 0.
  if (l.Value == 0) {
    if (r.Value == 0) return 0;
    if (r.Value < 0) return 1;
  } else if (l.Value > 0) {
    if (r.Value < 0) return 1;
  } else if (r.Value >= 0) {
    return -1;
  }
  auto order = [](auto x, auto y) { return x < y ? -1 : x > y ? 1 : 0; };
  const int byExp = order(l.Exp, r.Exp);
  // Two negative amounts: the larger exponent is the larger magnitude, so the smaller amount.
  if (byExp != 0) return l.Value < 0 && r.Value < 0 ? -byExp : byExp;
  return order(l.Value, r.Value);
}

int IdleCurrency::Compare(const IdleCurrency& left, const std::any& right) {
  if (auto* v = std::any_cast<IdleCurrency>(&right)) return Compare(left, *v);
  if (auto* v = std::any_cast<bool>(&right)) return Compare(left, IdleCurrency(*v));
  if (auto* v = std::any_cast<float>(&right)) return Compare(left, IdleCurrency(*v));
  if (auto* v = std::any_cast<double>(&right)) return Compare(left, IdleCurrency(*v));
  if (auto* v = std::any_cast<Decimal>(&right)) return Compare(left, IdleCurrency(*v));
#define DESKBELL_IDLE_COMPARE(T) \
  if (auto* v = std::any_cast<T>(&right)) return Compare(left, IdleCurrency(*v));
  // any_cast converts nothing, so types are tried one by one. The three char types are distinct in
  // C++, and int64_t is an alias of either long or long long depending on the platform, so both
  // are listed.
  DESKBELL_IDLE_COMPARE(char)
  DESKBELL_IDLE_COMPARE(signed char)
  DESKBELL_IDLE_COMPARE(unsigned char)
  DESKBELL_IDLE_COMPARE(short)
  DESKBELL_IDLE_COMPARE(unsigned short)
  DESKBELL_IDLE_COMPARE(int)
  DESKBELL_IDLE_COMPARE(unsigned int)
  DESKBELL_IDLE_COMPARE(long)
  DESKBELL_IDLE_COMPARE(unsigned long)
  DESKBELL_IDLE_COMPARE(long long)
  DESKBELL_IDLE_COMPARE(unsigned long long)
#undef DESKBELL_IDLE_COMPARE
  throw UnsupportedComparisonError(
      right.has_value() ? std::string("IdleCurrency cannot be compared with a value of type ") +
                              right.type().name()
                        : "IdleCurrency cannot be compared with nothing");
}

// Unlike Compare with std::any, this converts nothing and does not throw for another type: an int
// or an empty value is simply unequal.
bool IdleCurrency::Equals(const std::any& other) const {
  auto* v = std::any_cast<IdleCurrency>(&other);
  return v && Equals(*v);
}

size_t IdleCurrency::GetHashCode() const {
  return std::hash<double>()(Value) ^ std::hash<int32_t>()(Exp);
}

// ToInteger cuts the fraction towards zero, 2.9 to 2, and throws OverflowError outside the range
// of its type; for unsigned types even -0.5 is outside.
IdleCurrency::operator int8_t() const {
  return ToInteger<int8_t>(*this);
}
IdleCurrency::operator uint8_t() const {
  return ToInteger<uint8_t>(*this);
}
IdleCurrency::operator char() const {
  return char(ToInteger<uint16_t>(*this));
}
IdleCurrency::operator int16_t() const {
  return ToInteger<int16_t>(*this);
}
IdleCurrency::operator uint16_t() const {
  return ToInteger<uint16_t>(*this);
}
IdleCurrency::operator int32_t() const {
  return ToInteger<int32_t>(*this);
}
IdleCurrency::operator uint32_t() const {
  return ToInteger<uint32_t>(*this);
}
IdleCurrency::operator int64_t() const {
  return ToInteger<int64_t>(*this);
}
IdleCurrency::operator uint64_t() const {
  // The range test comes first for this one, so a zero mantissa with a huge exponent passes.
  const double real = RealValue();
  if (!(real >= 0 && real < std::ldexp(1.0, 64)))
    throw OverflowError("Value was either too large or too small for the target type.");
  return Value == 0 ? 0 : static_cast<uint64_t>(real);
}

IdleCurrency::operator double() const {
  if (Value == 0) return 0;
  // Raised here because RealValue would cap the value at the largest double instead of failing.
  if (Exp >= 308) throw OverflowError("Value was either too large or too small for a Double.");
  return RealValue();
}

IdleCurrency::operator float() const {
  if (Value == 0) return 0;
  if (Exp >= 38) throw OverflowError("Value was either too large or too small for a Single.");
  return static_cast<float>(RealValue());
}

// Not const, because Format rewrites the stored pair first, though the amount stays the same apart
// from rounding. 1500 is held as 1.5 and 3 afterwards and, with the format "#.##", reads 1.5K.
std::string IdleCurrency::ToShortString(const std::string& format) {
  Format();
  if (ShowsAsZero(*this)) return "0";
  return FormatNumber(Value, format) + ShortSuffix(Exp);
}

std::string IdleCurrency::ToShortStringRound(bool isRound) {
  Format();
  if (ShowsAsZero(*this)) return "0";
  // Rounding to whole numbers applies below 1000 only; larger amounts keep up to two places before
  // their suffix.
  if (Exp < 3 && isRound) return FormatNumber(Value, "#0");
  return FormatNumber(Value, "#.##") + ShortSuffix(Exp);
}

std::string IdleCurrency::GetShortStringSuffix(const std::string&) {
  Format();
  return ShortSuffix(Exp);
}

std::string IdleCurrency::ToLongString() {
  Format();
  if (ShowsAsZero(*this)) return "0";
  std::string text = FormatNumber(Value, "#.##");
  if (Exp < 3) return text;
  static const char* const kNames[] = {"Thousand", "Million", "Billion", "Trillion"};
  // The exponent is a multiple of three here: 3 picks index 0, Thousand, and 12 picks index 3,
  // Trillion.
  if (Exp <= 12) return text + " " + kNames[Exp / 3 - 1];
  if (Exp <= 240) return text + " " + kLongNames[(Exp - 15) / 3];
  return text + "+e" + std::to_string(Exp);
}

std::string IdleCurrency::ToExponentForm() {
  Format();
  if (ShowsAsZero(*this)) return "0";
  std::string text = FormatNumber(Value, "#.##");
  // 25000 is formatted as 25 and 3, so it reads 25+e3.
  if (Exp > 2) text += "+e" + std::to_string(Exp);
  return text;
}

// The comma can serve as divider because to_chars writes a point in every locale. 0.15 and 4 are
// saved as 0.15,4, which SetValueFromString and TryParse read.
std::string IdleCurrency::GetStringForSave() const {
  return Shortest(Value, std::chars_format::general) + "," + std::to_string(Exp);
}

void IdleCurrency::SetValueFromString(const std::string& s) {
  const size_t comma = s.find(',');
  double v = 0;
  if (!ParseDouble(std::string_view(s).substr(0, comma), v)) {
    LogError("Error Idle Currency => " + s);
    return;
  }
  Value = v;
  if (comma == std::string::npos) {
    Exp = 0;
    return;
  }
  std::string_view rest = std::string_view(s).substr(comma + 1);
  // A second comma and what follows it are ignored here, whereas TryParse rejects such a text.
  rest = rest.substr(0, rest.find(','));
  int32_t e = 0;
  if (!ParseInt(rest, e)) {
    LogError("Error Idle Currency => " + s);
    return;
  }
  Exp = e;
}

bool IdleCurrency::TryParse(const std::string& s, IdleCurrency& out) {
  const size_t comma = s.find(',');
  double v = 0;
  int32_t e = 0;
  if (!ParseDouble(std::string_view(s).substr(0, comma), v)) return false;
  if (comma != std::string::npos && !ParseInt(std::string_view(s).substr(comma + 1), e))
    return false;
  // Reached only when the pieces parsed, so a failure leaves `out` untouched; unlike
  // SetValueFromString, nothing is logged. The pair is taken as written, not normalised.
  out = {v, e};
  return true;
}

void IdleCurrency::SetIdleCurrency(const std::string& key, const IdleCurrency& value) {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return;
  // The dash divides the pieces, so neither may carry a minus sign. 0.15 and 4 are stored as
  // 0.15-4, and a negative mantissa is stored as 0.
  const double v = value.Value < 0 ? 0 : value.Value;
  const int32_t e = value.Exp < 0 ? 0 : value.Exp;
  // A point whatever the device's culture, and no exponent form, so the text reads back the
  // same after a change of language and the '-' between the pieces is the only one.
  engine->prefs().SetString(key, Shortest(v, std::chars_format::fixed) + "-" + std::to_string(e));
}

IdleCurrency IdleCurrency::GetIdleCurrency(const std::string& key) {
  return GetIdleCurrency(key, IdleCurrency());
}

IdleCurrency IdleCurrency::GetIdleCurrency(const std::string& key, float defaultValue) {
  return GetIdleCurrency(key, IdleCurrency(defaultValue));
}

IdleCurrency IdleCurrency::GetIdleCurrency(const std::string& key,
                                           const IdleCurrency& defaultValue) {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return defaultValue;
  const std::string text = engine->prefs().GetString(key, "");
  // The last dash is the divider, so a mantissa may have its own minus sign: -0.5-3 splits into
  // -0.5 and 3, and the mantissa then comes back as 0.
  const size_t dash = text.rfind('-');
  if (text.empty() || dash == std::string::npos) return defaultValue;
  // Texts written under a culture with a decimal comma read as well.
  std::string mantissa = text.substr(0, dash);
  const char separator = CurrentDecimalSeparator();
  if (separator != '.')
    for (char& c : mantissa)
      if (c == separator) c = '.';
  double v = 0;
  int32_t e = 0;
  if (!ParseDouble(mantissa, v) || !ParseInt(std::string_view(text).substr(dash + 1), e)) {
    // The caller gets the default, and the stored text is left as it is.
    LogError("Caught Exception --> " + text);
    return defaultValue;
  }
  return {v <= 0 ? 0.0 : v, e < 0 ? 0 : e};
}

}  // namespace game
