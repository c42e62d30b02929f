#pragma once
// Amounts far beyond machine integers, as idle games need: a double mantissa `Value` and a
// decimal exponent `Exp`, the amount being Value x 10^Exp.
//
// Forms: arithmetic results are normalised (0.1 <= Value < 1, zero is (0, 0)); the display
// texts bring a value to display form first (Exp a multiple of 3 from 3 on, 1 <= Value < 1000;
// smaller amounts Exp 0). Construction from a number only scales down: 5 is (0.5, 1), 1000 is
// (0.1, 4), 0.05 stays (0.05, 0). Amounts are meant to be non-negative: every arithmetic
// result at or below zero is zero.
//
// Errors: DivideByZeroError, OverflowError (conversions out of range, exponents beyond 32 bits,
// numbers that are not finite), UnsupportedComparisonError (CompareTo with a foreign value).
// The two text parsers log and never throw.
#include <any>
#include <cstdint>
#include <string>
#include <type_traits>

#include "game/currency/CurrencyErrors.h"
#include "game/currency/Decimal.h"

namespace game {

class IdleCurrency {
 public:
  double Value = 0;
  int32_t Exp = 0;

  IdleCurrency() = default;
  // Both fields as given, not scaled.
  IdleCurrency(double value, int exp) : Value(value), Exp(exp) {}
  // Whole numbers (char by its code) convert implicitly, scaled down.
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) IdleCurrency(T value) {
    ConvertFromDouble(static_cast<double>(value));
  }
  // true is (1, 0), false is (0, 0), not scaled.
  IdleCurrency(bool value) : Value(value ? 1 : 0) {}
  explicit IdleCurrency(float value) { ConvertFromDouble(value); }
  explicit IdleCurrency(double value) { ConvertFromDouble(value); }
  explicit IdleCurrency(const Decimal& value) { ConvertFromDouble(value.ToDouble()); }

  // The scaling-down rule. OverflowError for infinities and NaN.
  void ConvertFromDouble(double d);

  // Value x 10^Exp; the largest double when Exp exceeds 307.
  double RealValue() const;
  float GetFloat() const;
  int Sign() const { return Value > 0 ? 1 : Value < 0 ? -1 : 0; }

  void Simplify();  // to normalised form in place
  void Format();    // to display form in place
  static IdleCurrency Format(IdleCurrency a) {
    a.Format();
    return a;
  }

  static IdleCurrency Add(const IdleCurrency& a, const IdleCurrency& b);
  static IdleCurrency Subtract(const IdleCurrency& a, const IdleCurrency& b);
  static IdleCurrency Multiply(const IdleCurrency& a, const IdleCurrency& b);
  static IdleCurrency Divide(const IdleCurrency& a, const IdleCurrency& b);

  IdleCurrency operator-() const { return {-Value, Exp}; }
  IdleCurrency operator+() const { return *this; }
  void Negate() { Value = -Value; }
  // 1 added to / taken from the mantissa; the exponent stays ((0.5, 1) becomes (1.5, 1)).
  IdleCurrency& operator++() {
    Value += 1;
    return *this;
  }
  IdleCurrency& operator--() {
    Value -= 1;
    return *this;
  }
  IdleCurrency operator++(int) {
    IdleCurrency old = *this;
    Value += 1;
    return old;
  }
  IdleCurrency operator--(int) {
    IdleCurrency old = *this;
    Value -= 1;
    return old;
  }
  static IdleCurrency Abs(IdleCurrency v) {
    v.ToAbs();
    return v;
  }
  void ToAbs() {
    if (Value < 0) Value = -Value;
  }

  // -1, 0 or 1 by amount (display forms compared; see docs/toolkit.md for negatives).
  static int Compare(const IdleCurrency& left, const IdleCurrency& right);
  // `right` holds an IdleCurrency, a bool or a number; anything else (or nothing) is
  // UnsupportedComparisonError.
  static int Compare(const IdleCurrency& left, const std::any& right);
  int CompareTo(const IdleCurrency& value) const { return Compare(*this, value); }
  int CompareTo(const std::any& value) const { return Compare(*this, value); }

  // Field-wise: (0.5, 1) and (5, 0) are == but not Equals.
  bool Equals(const IdleCurrency& other) const { return Value == other.Value && Exp == other.Exp; }
  bool Equals(const std::any& other) const;
  size_t GetHashCode() const;

  explicit operator int8_t() const;
  explicit operator uint8_t() const;
  explicit operator char() const;
  explicit operator int16_t() const;
  explicit operator uint16_t() const;
  explicit operator int32_t() const;
  explicit operator uint32_t() const;
  explicit operator int64_t() const;
  explicit operator uint64_t() const;
  explicit operator double() const;
  explicit operator float() const;
  explicit operator bool() const { return Value != 0; }

  // Display texts; each brings this value to display form first.
  std::string ToShortString(const std::string& format = "#.##");
  std::string ToShortStringRound(bool isRound);
  std::string GetShortStringSuffix(const std::string& format = "#.##");
  std::string ToLongString();
  std::string ToExponentForm();

  // "Value,Exp" with '.' as decimal point, from the fields as they are.
  std::string GetStringForSave() const;
  // Reads that text; a second piece missing means Exp 0. On a bad piece it logs
  // "Error Idle Currency => " and the text; fields already read stay set.
  void SetValueFromString(const std::string& s);
  // The saved text as a whole ("0.15,4" or "5"); false when any piece is not a number.
  static bool TryParse(const std::string& s, IdleCurrency& out);

  // The preference store under a caller's key. See docs/toolkit.md for the stored text.
  static void SetIdleCurrency(const std::string& key, const IdleCurrency& value);
  static IdleCurrency GetIdleCurrency(const std::string& key);
  static IdleCurrency GetIdleCurrency(const std::string& key, const IdleCurrency& defaultValue);
  static IdleCurrency GetIdleCurrency(const std::string& key, float defaultValue);
};

inline bool operator==(const IdleCurrency& a, const IdleCurrency& b) {
  return IdleCurrency::Compare(a, b) == 0;
}
inline bool operator<(const IdleCurrency& a, const IdleCurrency& b) {
  return IdleCurrency::Compare(a, b) < 0;
}
inline bool operator>(const IdleCurrency& a, const IdleCurrency& b) {
  return IdleCurrency::Compare(a, b) > 0;
}
inline bool operator<=(const IdleCurrency& a, const IdleCurrency& b) {
  return IdleCurrency::Compare(a, b) <= 0;
}
inline bool operator>=(const IdleCurrency& a, const IdleCurrency& b) {
  return IdleCurrency::Compare(a, b) >= 0;
}

// Arithmetic with another amount, or with an int, long, float or double on either side (the
// plain number converted by the scaling-down rule).
template <class T>
concept IdleOperand =
    std::is_same_v<T, IdleCurrency> || std::is_same_v<T, int> || std::is_same_v<T, long> ||
    std::is_same_v<T, long long> || std::is_same_v<T, float> || std::is_same_v<T, double>;
template <class T>
IdleCurrency AsIdle(const T& v) {
  if constexpr (std::is_same_v<T, IdleCurrency>)
    return v;
  else
    return IdleCurrency(v);
}
template <IdleOperand A, IdleOperand B>
requires(std::is_same_v<A, IdleCurrency> || std::is_same_v<B, IdleCurrency>) IdleCurrency operator+(
    const A& a, const B& b) {
  return IdleCurrency::Add(AsIdle(a), AsIdle(b));
}
template <IdleOperand A, IdleOperand B>
requires(std::is_same_v<A, IdleCurrency> || std::is_same_v<B, IdleCurrency>) IdleCurrency operator-(
    const A& a, const B& b) {
  return IdleCurrency::Subtract(AsIdle(a), AsIdle(b));
}
template <IdleOperand A, IdleOperand B>
requires(std::is_same_v<A, IdleCurrency> || std::is_same_v<B, IdleCurrency>) IdleCurrency operator*(
    const A& a, const B& b) {
  return IdleCurrency::Multiply(AsIdle(a), AsIdle(b));
}
template <IdleOperand A, IdleOperand B>
requires(std::is_same_v<A, IdleCurrency> || std::is_same_v<B, IdleCurrency>) IdleCurrency operator/(
    const A& a, const B& b) {
  return IdleCurrency::Divide(AsIdle(a), AsIdle(b));
}

}  // namespace game
