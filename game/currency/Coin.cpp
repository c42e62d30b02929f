/*
 * Compares coins, writes them as text and builds them from a count of a named unit. The arithmetic
 * and its range checks belong to Decimal, so an amount that grows too large surfaces as
 * OverflowError. CurrencyFrom multiplies by a unit; FormatNumberCurrency goes the other way,
 * dividing by a power of ten and adding a suffix.
 */
#include "game/currency/Coin.h"

#include <limits>

#include "game/currency/NumberFormat.h"

namespace game::MyCurrency {

const Decimal CurrencyConvertor::d1 = Decimal::PowerOfTen(6);
const Decimal CurrencyConvertor::d2 = Decimal::PowerOfTen(12);
const Decimal CurrencyConvertor::d3 = Decimal::PowerOfTen(18);

int Coin::CompareTo(const Coin& other) const {
  const auto c = m_value <=> other.m_value;
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int Coin::CompareTo(const std::any& obj) const {
  // any_cast matches the exact type, so an int or a Decimal inside `obj` is refused too, not
  // converted.
  if (auto* c = std::any_cast<Coin>(&obj)) return CompareTo(*c);
  throw UnsupportedComparisonError("Object must be of type Coin.");
}

std::string Coin::ToString() const {
  return m_value.ToString(CurrentDecimalSeparator());
}

std::string Coin::ToStringInCurrancy() const {
  return CurrencyConvertor::FormatNumberCurrency(m_value);
}

std::string Coin::ToPercentage() const {
  return FormatNumber(m_value, "0.##\\%");
}

Coin CurrencyConvertor::CurrencyFrom(CurrencyDigits currencyDigits, double value) {
  Coin coin(value);
  const int unit = static_cast<int>(currencyDigits);
  switch (currencyDigits) {
    case CurrencyDigits::TEN:
      return coin.Multiplay(10);
    case CurrencyDigits::HUNDRED:
      return coin.Multiplay(100);
    case CurrencyDigits::THOUSAND:
      return coin.Multiplay(1000);
    default:
      break;
  }
  if (unit >= int(CurrencyDigits::MILLION) && unit <= int(CurrencyDigits::UNDECILLION)) {
    // Single-precision factors: exactly that power of ten once read to seven digits.
    static const float kFactors[] = {1e6f,  1e9f,  1e12f, 1e15f, 1e18f, 1e21f,
                                     1e24f, 1e27f, 1e30f, 1e33f, 1e36f};
    // MILLION is index 0 and UNDECILLION index 10. The factor becomes a Decimal before it
    // multiplies, so from 1e30 up this throws even when `value` is 0.
    return coin.Multiplay(kFactors[unit - int(CurrencyDigits::MILLION)]);
  }
  if (unit >= int(CurrencyDigits::DUODECILLION) && unit <= int(CurrencyDigits::VIGINTILLION))
    return coin.Multiplay(std::numeric_limits<float>::infinity());
  return coin;
}

// Rows run from the largest threshold down and the first match wins: 12345 misses 10^5, meets 10^4
// and is divided by 10^3 to give 12.35k. Zero, negative amounts and those below 10^4 match no row
// and are written whole.
std::string CurrencyConvertor::FormatNumberCurrency(const Decimal& num) {
  struct Row {
    int threshold, divisor;
    const char* format;
  };
  static const Row kRows[] = {
      {23, 21, "0.#SX"}, {21, 21, "0.##SX"}, {20, 18, "0.#QU"}, {18, 18, "0.##QU"},
      {17, 15, "0.#Q"},  {15, 15, "0.##Q"},  {14, 12, "0.#T"},  {12, 12, "0.##T"},
      {11, 9, "0.#B"},   {9, 9, "0.##B"},    {8, 6, "0.#M"},    {6, 6, "0.##M"},
      {5, 3, "0.#k"},    {4, 3, "0.##k"},
  };
  for (const Row& row : kRows)
    if (num >= Decimal::PowerOfTen(row.threshold))
      return FormatNumber(num.ScaledDown(row.divisor), row.format);
  return FormatNumber(num, "#0");
}

}  // namespace game::MyCurrency
