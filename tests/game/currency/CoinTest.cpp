// Exact coins, the decimal under them, and the short currency texts.
#include "game/currency/Coin.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "game/currency/NumberFormat.h"

namespace {

using game::Decimal;
using game::MyCurrency::Coin;
using game::MyCurrency::CurrencyConvertor;
using game::MyCurrency::CurrencyDigits;

// Parses from text so that the expected amounts are exact; a double literal could not hold the
// longer ones.
Decimal D(const char* text) {
  return Decimal::Parse(text);
}

TEST(Coin, FormatNumberCurrency) {
  // From 10000 up the text has at most four significant digits: 12.345 becomes 12.35k and 123.456
  // becomes 123.5k. The unit is chosen before rounding, so 999999 reads 1000k and not 1M, and
  // 9999.5 is still below the limit and reads 10000. Negative amounts are written whole.
  struct Case {
    const char* amount;
    const char* text;
  } cases[] = {
      {"9999", "9999"},
      {"10000", "10k"},
      {"12345", "12.35k"},
      {"123456", "123.5k"},
      {"1500000", "1.5M"},
      {"250000000", "250M"},
      {"999999", "1000k"},
      {"2500000000", "2.5B"},
      {"123456789012", "123.5B"},
      {"1000000000000", "1T"},
      {"12345000000000000", "12.35Q"},
      {"1500000000000000000", "1.5QU"},
      {"123000000000000000000000", "123SX"},
      {"0.4", "0"},
      {"9999.5", "10000"},
      {"-12345", "-12345"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CurrencyConvertor::FormatNumberCurrency(D(c.amount)), c.text) << c.amount;
  EXPECT_EQ(CurrencyConvertor::ToCurrencyFormat(12345), "12.35k");
  EXPECT_EQ(CurrencyConvertor::ToCurrencyFormat(1500000LL), "1.5M");
}

TEST(Coin, CurrencyFromNamedUnits) {
  EXPECT_EQ(CurrencyConvertor::CurrencyFrom(CurrencyDigits::BILLION, 2.5), Coin(2'500'000'000LL));
  // Each row asks for 3 of the unit. A value outside the enum counts as ONE.
  struct Case {
    CurrencyDigits unit;
    const char* amount;
  } cases[] = {
      {CurrencyDigits::ONE, "3"},
      {CurrencyDigits::TEN, "30"},
      {CurrencyDigits::THOUSAND, "3000"},
      {CurrencyDigits::TRILLION, "3000000000000"},
      {CurrencyDigits::OCTILLION, "3000000000000000000000000000"},
      {static_cast<CurrencyDigits>(99), "3"},
  };
  // 3 × 10^27 still fits, as the decimal ends near 7.9 × 10^28; a nonillion, 10^30, does not.
  for (const Case& c : cases)
    EXPECT_EQ(CurrencyConvertor::CurrencyFrom(c.unit, 3).Value(), D(c.amount)) << c.amount;
  // From NONILLION up the unit alone is beyond the decimal range.
  for (CurrencyDigits unit :
       {CurrencyDigits::NONILLION, CurrencyDigits::UNDECILLION, CurrencyDigits::VIGINTILLION})
    EXPECT_THROW(CurrencyConvertor::CurrencyFrom(unit, 1), game::OverflowError);
}

TEST(Coin, InPlaceArithmeticAndOverflowLeavesTheCoin) {
  Coin coin(100);
  // Add changes the coin itself and also returns the new amount, as the two checks below show.
  Coin returned = coin.Add(50);
  EXPECT_EQ(coin, Coin(150));
  EXPECT_EQ(returned, coin);
  coin.Subtract(0.25);
  EXPECT_EQ(coin.ToString(), "149.75");
  coin.Multiplay(2);
  EXPECT_EQ(coin.Value(), D("299.5"));
  coin.Multiplay(1.5f);
  EXPECT_EQ(coin.Value(), D("449.25"));
  EXPECT_EQ((coin + Coin(0.75) - Coin(50)).Value(), D("400"));

  Coin huge(Decimal::MaxValue());
  EXPECT_THROW(huge.Add(1), game::OverflowError);
  EXPECT_THROW(huge.Multiplay(2), game::OverflowError);
  // Both failed calls must leave the amount as it was, so the range check has to come before the
  // coin is changed.
  EXPECT_EQ(huge.Value(), Decimal::MaxValue());
  EXPECT_THROW(Coin(1e29), game::OverflowError);
  // 0.0 / 0.0 is not a number and is refused with the same error as an amount that is too large.
  EXPECT_THROW(Coin(0.0 / 0.0), game::OverflowError);
}

TEST(Coin, ComparisonHashAndTexts) {
  EXPECT_TRUE(Coin(D("2.50")) == Coin(D("2.5")));
  // Equal coins must have equal hashes even though 2.50 remembers its trailing zero, as the text
  // below shows.
  EXPECT_EQ(Coin(D("2.50")).GetHashCode(), Coin(D("2.5")).GetHashCode());
  EXPECT_EQ(Coin(D("2.50")).ToString(), "2.50");
  EXPECT_TRUE(Coin(1) <= Coin(2) && Coin(2) >= Coin(2) && Coin(1) != Coin(2));
  EXPECT_EQ(Coin(3).CompareTo(Coin(-3)), 1);
  // The std::any form compares if a Coin is inside. A plain int is refused, not converted.
  EXPECT_EQ(Coin(3).CompareTo(std::any(Coin(3))), 0);
  EXPECT_THROW(Coin(3).CompareTo(std::any(3)), game::UnsupportedComparisonError);
  EXPECT_EQ(Coin(D("12.345")).ToPercentage(), "12.35%");
  EXPECT_EQ(Coin(12345).ToStringInCurrancy(), "12.35k");
  // A double keeps 15 significant digits.
  EXPECT_EQ(Coin(0.1).Value(), D("0.1"));
  EXPECT_EQ(Coin(1.0 / 3).Value(), D("0.333333333333333"));
}

TEST(Decimal, RoundingAtTheLimits) {
  // Past 28 places results round half to even.
  EXPECT_EQ(D("0.0000000000000000000000000001") * D("0.5"), Decimal());
  // 1.5 units of the last place lie half way between 1 and 2 and go to the even 2; the 0.5 above
  // goes to 0.
  EXPECT_EQ(D("0.0000000000000000000000000003") * D("0.5"), D("0.0000000000000000000000000002"));
  // A product needing more than 96 bits keeps as many places as fit.
  EXPECT_EQ((D("1.0000000000000000000000000001") * D("9")).ToString(),
            "9.000000000000000000000000001");
  EXPECT_EQ(Decimal::MaxValue().ToString(), "79228162514264337593543950335");
  EXPECT_EQ((-Decimal::MaxValue() - Decimal(0)).negative(), true);
  EXPECT_THROW(Decimal::MaxValue() + D("1"), game::OverflowError);
  // The sum is rounded back to a whole number that fits, so 0.4 more is no overflow while 1 more
  // is.
  EXPECT_EQ(Decimal::MaxValue() + D("0.4"), Decimal::MaxValue());
  EXPECT_EQ(D("2.675").RoundedAwayFromZero(2), D("2.68"));
  EXPECT_EQ(D("-2.675").RoundedAwayFromZero(2), D("-2.68"));
  // The magnitude 2^63 does not fit in int64_t, so negating the input directly would overflow.
  EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_THROW(D("12a"), std::invalid_argument);
  EXPECT_EQ(game::FormatNumber(D("0.5"), "#.##", ','), ",5");
}

}  // namespace
