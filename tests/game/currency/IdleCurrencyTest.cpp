// The large-number currency: arithmetic, comparison, display texts and the saved forms.
#include "game/currency/IdleCurrency.h"

#include <gtest/gtest.h>

#include <any>
#include <locale>
#include <string>

#include "engine/core/Engine.h"

namespace {

using game::IdleCurrency;

// Keeps mantissa and exponent exactly as given, without scaling, so tests can build several forms
// of one amount.
IdleCurrency Amount(double mantissa, int exp) {
  return IdleCurrency(mantissa, exp);
}

TEST(IdleCurrency, ConstructionOnlyScalesDown) {
  // A mantissa above 1 is divided by ten until it is no longer above 1, raising the exponent each
  // time: 5 becomes 0.5 × 10^1, and 'A', code 65, becomes 0.65 × 10^2. Small and negative inputs
  // keep exponent 0.
  struct Case {
    IdleCurrency made;
    double value;
    int exp;
  } cases[] = {
      {IdleCurrency(5), 0.5, 1},
      {IdleCurrency(1000), 0.1, 4},
      {IdleCurrency(0.05), 0.05, 0},
      {IdleCurrency(-5), -5, 0},
      {IdleCurrency(true), 1, 0},
      {IdleCurrency(false), 0, 0},
      {IdleCurrency(uint64_t(1) << 60), double(uint64_t(1) << 60) / 1e19, 19},
      {IdleCurrency('A'), 0.65, 2},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.made.Value, c.value);
    EXPECT_EQ(c.made.Exp, c.exp);
  }
  EXPECT_THROW(IdleCurrency(1.0 / 0.0), game::OverflowError);  // would never stop scaling
}

TEST(IdleCurrency, ArithmeticEdgeCases) {
  // 0.5 × 10^3 twice gives 1 × 10^3, which is stored as 0.1 × 10^4.
  IdleCurrency sum = IdleCurrency(500) + IdleCurrency(500);
  EXPECT_DOUBLE_EQ(sum.Value, 0.1);
  EXPECT_EQ(sum.Exp, 4);
  EXPECT_EQ(sum.ToShortString("#.##"), "1K");
  EXPECT_EQ(sum.ToLongString(), "1 Thousand");

  // A result below zero is replaced by plain zero, exponent included.
  IdleCurrency negative = IdleCurrency(5) - IdleCurrency(7);
  EXPECT_EQ(negative.Value, 0);
  EXPECT_EQ(negative.Exp, 0);

  const IdleCurrency big = Amount(0.1, 21);  // 10^20
  EXPECT_TRUE((big + 1).Equals(big));        // 20 orders apart: the small one does not matter
  // Subtracting something far larger is zero like every other negative result.
  EXPECT_TRUE((IdleCurrency(1) - big).Equals(IdleCurrency()));

  IdleCurrency product = IdleCurrency(2000) * 3;
  EXPECT_EQ(product.ToShortString(), "6K");
  IdleCurrency quotient = 1.5 * IdleCurrency(1000) / IdleCurrency(500);
  EXPECT_EQ(quotient.ToShortString(), "3");
  EXPECT_THROW(IdleCurrency(5) / IdleCurrency(0), game::DivideByZeroError);
  // The exponents add up to 4,000,000,000, beyond the int limit of 2,147,483,647.
  EXPECT_THROW(Amount(0.5, 2'000'000'000) * Amount(0.5, 2'000'000'000), game::OverflowError);

  IdleCurrency inc = Amount(0.5, 1);
  // The increment adds one to the mantissa: 0.5 × 10^1 becomes 1.5 × 10^1, so the amount goes from
  // 5 to 15.
  ++inc;
  EXPECT_TRUE(inc.Equals(Amount(1.5, 1)));
}

TEST(IdleCurrency, ShortAndLongTexts) {
  // Letter pairs start at 10^15 with "aa" and advance every three powers. 10^90 is (90 - 15) / 3 =
  // 25 steps on, "az", and 10^93 is 26 steps on, "ba". The last pair tested is "fz" at 10^480;
  // 10^483 falls back to the exponent form.
  struct Case {
    IdleCurrency amount;
    const char* shortText;
    const char* longText;
  } cases[] = {
      {Amount(0.15, 16), "1.5aa", "1.5 Quadrillion"},
      {Amount(0.1, 94), "1ba", "1 Trigintillion"},
      {Amount(0.15, 484), "1.5+e483", "1.5+e483"},
      {Amount(0.123, 5), "12.3K", "12.3 Thousand"},
      {Amount(0.5, 7), "5M", "5 Million"},
      {Amount(0.1, 91), "1az", "1 Novemvigintillion"},
      {Amount(0.1, 481), "1fz", "1+e480"},
      {IdleCurrency(0.0005), "0", "0"},
  };
  // Not const, because producing a display text changes the amount's stored form.
  for (Case& c : cases) {
    EXPECT_EQ(c.amount.ToShortString("#.##"), c.shortText);
    EXPECT_EQ(c.amount.ToLongString(), c.longText) << c.shortText;
  }
  // "#.##" writes no leading zero.
  EXPECT_EQ(IdleCurrency(0.5).ToShortString("#.##"), ".5");
  EXPECT_EQ(Amount(0.15, 16).GetShortStringSuffix(), "aa");
  EXPECT_EQ(Amount(0.15, 16).ToExponentForm(), "1.5+e15");
  EXPECT_EQ(IdleCurrency(0.5).ToShortStringRound(true), "1");
  // The display texts leave the value in display form.
  IdleCurrency shown = Amount(0.5, 7);
  shown.ToShortString();
  EXPECT_TRUE(shown.Equals(Amount(5, 6)));
}

TEST(IdleCurrency, CompareByAmountEqualsByFields) {
  // 0.5 × 10^1 and 5 × 10^0 are the same amount, so Compare and == call them equal, while Equals
  // looks at the two fields and does not.
  EXPECT_EQ(IdleCurrency::Compare(Amount(0.5, 1), Amount(5, 0)), 0);
  EXPECT_FALSE(Amount(0.5, 1).Equals(Amount(5, 0)));
  EXPECT_TRUE(Amount(0.5, 1) == Amount(5, 0));
  EXPECT_LT(IdleCurrency(999), IdleCurrency(1000));
  EXPECT_GT(IdleCurrency(1), IdleCurrency());
  EXPECT_GT(IdleCurrency(), -IdleCurrency(3));
  // Of two negative amounts the one of larger magnitude is the smaller.
  EXPECT_LT(-IdleCurrency(5000), -IdleCurrency(5));
  EXPECT_EQ(IdleCurrency::Compare(IdleCurrency(5), std::any(5)), 0);
  EXPECT_EQ(IdleCurrency::Compare(IdleCurrency(1), std::any(true)), 0);
  EXPECT_THROW(IdleCurrency::Compare(IdleCurrency(1), std::any(std::string("1"))),
               game::UnsupportedComparisonError);
  // An empty std::any is refused like any unsupported type.
  EXPECT_THROW(IdleCurrency(1).CompareTo(std::any()), game::UnsupportedComparisonError);
}

TEST(IdleCurrency, ConversionsCheckTheRange) {
  EXPECT_EQ(static_cast<int>(IdleCurrency(1500)), 1500);
  EXPECT_EQ(static_cast<int64_t>(Amount(0.9, 18)), 900'000'000'000'000'000);
  EXPECT_EQ(static_cast<uint8_t>(IdleCurrency(255)), 255);
  EXPECT_THROW(static_cast<void>(static_cast<uint8_t>(IdleCurrency(256))), game::OverflowError);
  // 0.1 × 10^20 is 10^19, above the int64_t limit of about 9.22 × 10^18.
  EXPECT_THROW(static_cast<void>(static_cast<int64_t>(Amount(0.1, 20))), game::OverflowError);
  EXPECT_THROW(static_cast<void>(static_cast<double>(Amount(0.1, 308))), game::OverflowError);
  EXPECT_THROW(static_cast<void>(static_cast<float>(Amount(0.1, 38))), game::OverflowError);
  // A zero mantissa makes the amount zero whatever the exponent, so it passes the range check.
  EXPECT_EQ(static_cast<int>(Amount(0, 400)), 0);
  // RealValue holds at the largest double where the conversion operators throw.
  EXPECT_EQ(Amount(0.5, 400).RealValue(), std::numeric_limits<double>::max());
  EXPECT_TRUE(static_cast<bool>(IdleCurrency(3)));
}

// A culture with a decimal comma, made without the system's locale files.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
};

// Swaps in the comma culture for its own lifetime. The global locale belongs to the whole process,
// so it must be restored even when a test leaves early, or later tests would format differently.
struct LocaleGuard {
  // std::locale::global returns the previous locale, which is what is kept. The new locale owns
  // the facet and deletes it.
  std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  ~LocaleGuard() { std::locale::global(saved); }
};

TEST(IdleCurrency, SavedTextIsTheSameUnderAnyCulture) {
  const std::string saved = IdleCurrency(1500).GetStringForSave();
  // The comma separates mantissa and exponent, so the decimal mark must be a point under every
  // culture, or the text could not be split again.
  EXPECT_EQ(saved, "0.15,4");
  // Lives until the end of the test, so saving, restoring and the display text below all run under
  // the comma culture.
  LocaleGuard comma;
  EXPECT_EQ(IdleCurrency(1500).GetStringForSave(), "0.15,4");
  IdleCurrency restored;
  restored.SetValueFromString(saved);
  EXPECT_TRUE(restored.Equals(IdleCurrency(1500)));
  // Display texts follow the culture.
  EXPECT_EQ(Amount(0.15, 16).ToShortString("#.##"), "1,5aa");
}

TEST(IdleCurrency, BadSavedTextsAreLoggedAndKeepWhatWasRead) {
  // IdleCurrency is not handed an engine, yet its errors appear in this one's log, so an engine
  // must exist during the test.
  eng::Engine engine;
  struct Case {
    const char* text;
    double value;
    int exp;
    bool logged;
  } cases[] = {
      {"0.25,7", 0.25, 7, false}, {"0.25", 0.25, 0, false},
      {"0.25,x", 0.25, 9, true},  // the mantissa stays read, the exponent as it was
      {"abc,3", 0.7, 9, true},    {"nan,3", 0.7, 9, true},
  };
  for (const Case& c : cases) {
    // Starts from values that no valid row contains, so a field left untouched can be told from
    // one that was read.
    IdleCurrency v = Amount(0.7, 9);
    const size_t before = engine.log().Lines().size();
    v.SetValueFromString(c.text);
    EXPECT_DOUBLE_EQ(v.Value, c.value) << c.text;
    EXPECT_EQ(v.Exp, c.exp) << c.text;
    // Compares line counts, so a message from an earlier row cannot satisfy this one.
    EXPECT_EQ(engine.log().Lines().size() > before, c.logged) << c.text;
    if (c.logged) {
      EXPECT_NE(engine.log().Lines().back().find(std::string("Error Idle Currency => ") + c.text),
                std::string::npos);
    }
  }
}

TEST(IdleCurrency, PreferenceStoreKeepsAmountsAcrossCultures) {
  eng::Engine engine;
  IdleCurrency::SetIdleCurrency("gold", Amount(0.15, 4));
  // The preference form separates with '-', unlike the comma of GetStringForSave.
  EXPECT_EQ(engine.prefs().GetString("gold"), "0.15-4");
  {
    LocaleGuard comma;  // a device whose language changed since
    EXPECT_TRUE(IdleCurrency::GetIdleCurrency("gold").Equals(Amount(0.15, 4)));
    engine.prefs().SetString("written-with-comma", "0,5-3");
    // A comma is accepted as the decimal mark when reading, so such entries stay readable.
    EXPECT_TRUE(IdleCurrency::GetIdleCurrency("written-with-comma").Equals(Amount(0.5, 3)));
  }
  IdleCurrency::SetIdleCurrency("debt", Amount(-3, -2));
  // A negative amount is stored as zero, which keeps a minus sign from being mistaken for the
  // separator.
  EXPECT_EQ(engine.prefs().GetString("debt"), "0-0");
  // A tiny mantissa is written without an exponent form, whose '-' would split wrongly.
  IdleCurrency::SetIdleCurrency("dust", Amount(0.00001, 0));
  EXPECT_TRUE(IdleCurrency::GetIdleCurrency("dust").Equals(Amount(0.00001, 0)));

  // A missing key gives zero, or the default if one is passed.
  EXPECT_TRUE(IdleCurrency::GetIdleCurrency("missing").Equals(IdleCurrency()));
  EXPECT_TRUE(IdleCurrency::GetIdleCurrency("missing", 1000.0f).Equals(IdleCurrency(1000)));
  engine.prefs().SetString("broken", "x-y");
  // Text that cannot be read gives the caller's default, and the failure is logged with the text
  // itself.
  EXPECT_TRUE(IdleCurrency::GetIdleCurrency("broken", Amount(0.2, 2)).Equals(Amount(0.2, 2)));
  EXPECT_NE(engine.log().Lines().back().find("Caught Exception --> x-y"), std::string::npos);
}

}  // namespace
