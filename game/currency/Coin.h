#pragma once
// Exact money amounts: a Coin wraps a Decimal (about 7.9 x 10^28 at most) with in-place
// arithmetic; CurrencyConvertor writes amounts as short texts ("12.35k", "1.5M") and builds
// coins from a count of a named unit. Every operation that would leave the decimal range
// raises OverflowError and leaves the coin as it was.
#include <any>
#include <cstdint>
#include <string>

#include "game/currency/Decimal.h"

namespace game::MyCurrency {

class Coin {
 public:
  Coin() = default;
  Coin(const Decimal& value) : m_value(value) {}
  Coin(int value) : m_value(value) {}
  Coin(long value) : m_value(value) {}
  Coin(long long value) : m_value(value) {}
  // 15 significant digits.
  explicit Coin(double value) : m_value(Decimal::FromDouble(value)) {}

  const Decimal& Value() const { return m_value; }

  // Each changes this coin and returns the new amount.
  Coin Add(const Coin& x) { return Set(m_value + x.m_value); }
  Coin Add(const Decimal& x) { return Set(m_value + x); }
  Coin Add(int x) { return Set(m_value + Decimal(x)); }
  Coin Add(long x) { return Set(m_value + Decimal(x)); }
  Coin Add(long long x) { return Set(m_value + Decimal(x)); }
  Coin Add(float x) { return Set(m_value + Decimal::FromFloat(x)); }
  Coin Add(double x) { return Set(m_value + Decimal::FromDouble(x)); }
  Coin Subtract(const Coin& x) { return Set(m_value - x.m_value); }
  Coin Subtract(const Decimal& x) { return Set(m_value - x); }
  Coin Subtract(int x) { return Set(m_value - Decimal(x)); }
  Coin Subtract(long x) { return Set(m_value - Decimal(x)); }
  Coin Subtract(long long x) { return Set(m_value - Decimal(x)); }
  Coin Subtract(float x) { return Set(m_value - Decimal::FromFloat(x)); }
  Coin Subtract(double x) { return Set(m_value - Decimal::FromDouble(x)); }
  Coin Multiplay(int x) { return Set(m_value * Decimal(x)); }
  Coin Multiplay(long x) { return Set(m_value * Decimal(x)); }
  Coin Multiplay(long long x) { return Set(m_value * Decimal(x)); }
  Coin Multiplay(float x) { return Set(m_value * Decimal::FromFloat(x)); }
  Coin Multiplay(const Decimal& x) { return Set(m_value * x); }
  Coin Multiplay(const Coin& x) { return Set(m_value * x.m_value); }

  friend Coin operator+(const Coin& a, const Coin& b) { return Coin(a.m_value + b.m_value); }
  friend Coin operator-(const Coin& a, const Coin& b) { return Coin(a.m_value - b.m_value); }
  friend bool operator==(const Coin& a, const Coin& b) { return a.m_value == b.m_value; }
  friend auto operator<=>(const Coin& a, const Coin& b) { return a.m_value <=> b.m_value; }

  bool Equals(const Coin& other) const { return m_value == other.m_value; }
  int CompareTo(const Coin& other) const;
  // `obj` must hold a Coin, else UnsupportedComparisonError.
  int CompareTo(const std::any& obj) const;
  size_t GetHashCode() const { return m_value.Hash(); }

  // The amount in the current culture ("2.50" keeps its places).
  std::string ToString() const;
  std::string ToStringInCurrancy() const;
  // Up to two places and a literal percent sign, not scaled ("12.5%").
  std::string ToPercentage() const;

 private:
  // The result is computed before anything changes, so an overflow leaves the coin as it was.
  Coin Set(const Decimal& value) {
    m_value = value;
    return *this;
  }
  Decimal m_value;
};

enum class CurrencyDigits {
  ONE = 1,
  TEN = 2,
  HUNDRED = 3,
  THOUSAND = 4,
  MILLION = 5,
  BILLION = 6,
  TRILLION = 7,
  QUADRILLION = 8,
  QUINTILLION = 9,
  SEXTILLION = 10,
  SEPTILLION = 11,
  OCTILLION = 12,
  NONILLION = 13,
  DECILLION = 14,
  UNDECILLION = 15,
  DUODECILLION = 16,
  TREDECILLION = 17,
  QUATTUORDECILLION = 18,
  QUINDECILLION = 19,
  SEXDECILLION = 20,
  SEPTENDECILLION = 21,
  OCTODECILLION = 22,
  NOVEDECILLION = 23,
  VIGINTILLION = 24,
};

class CurrencyConvertor {
 public:
  CurrencyConvertor() = delete;
  static const Decimal d1, d2, d3;  // 10^6, 10^12, 10^18; kept for callers, not read here

  // `value` (through double) times the unit. Units from NONILLION up exceed the decimal range
  // and raise OverflowError; ONE and values outside the enumeration leave the value as it is.
  static Coin CurrencyFrom(CurrencyDigits currencyDigits, double value);
  static std::string ToCurrencyFormat(int num) { return FormatNumberCurrency(Decimal(num)); }
  static std::string ToCurrencyFormat(long num) { return FormatNumberCurrency(Decimal(num)); }
  static std::string ToCurrencyFormat(long long num) { return FormatNumberCurrency(Decimal(num)); }
  static std::string ToCurrencyFormat(const Decimal& num) { return FormatNumberCurrency(num); }
  // "9999", "10k", "12.35k", "123.5k", "1.5M", ... up to "SX" (10^21).
  static std::string FormatNumberCurrency(const Decimal& num);
};

}  // namespace game::MyCurrency
