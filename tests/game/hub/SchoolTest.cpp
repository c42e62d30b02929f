// The school's numbers: saturating bookings of saved values, funds saved as text, the haptic
// rule and the status formats.
#include "game/hub/School.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/hub/ResourceManager.h"

namespace {

using R = game::ResourceManager;

// A row first saves its starting value, then books the change through Add. The returned value and
// the value read back from prefs must both match, so a result that is clamped but not stored fails
// too.
TEST(School, AddSaturatesAtBothEndsOfTheIntRange) {
  struct Case {
    const char* key;
    std::optional<int> savedInt;
    std::optional<std::string> savedText;
    // Wider than int so that a change such as four times INT_MAX reaches Add unwrapped.
    long long change;
    int expected;
  };
  // INT_MAX - 1 plus 5 is held at INT_MAX, while 100 - 2147483648 gives -2147483548, which still
  // fits and must not be clamped.
  const Case cases[] = {
      {R::Diamond, 5, {}, 3, 8},
      {R::Diamond, INT_MAX - 1, {}, 5, INT_MAX},
      {R::Diamond, INT_MIN + 1, {}, -5, INT_MIN},
      {R::Level, INT_MAX, {}, 1, INT_MAX},
      {R::Like, 0, {}, (long long)INT_MAX * 4, INT_MAX},
      {R::DisLike, {}, {}, -7, -7},  // never saved reads as 0
      {R::Money, 100, {}, -2147483648LL, INT_MIN + 100},
      {R::Money, {}, "1200", -200, 1000},  // funds saved as text by an older store
      {R::Money, {}, "+40", 2, 42},
      {R::Money, {}, "12.5", 10, 10},  // text that is not a whole number reads as 0
      {R::Money, {}, "99999999999", 1, 1},
  };
  for (const Case& c : cases) {
    // A new engine for each row keeps one row's saved Money out of the next.
    eng::Engine engine;
    if (c.savedInt) engine.prefs().SetInt(c.key, *c.savedInt);
    if (c.savedText) engine.prefs().SetString(c.key, *c.savedText);
    EXPECT_EQ(game::school::Add(engine, c.key, c.change), c.expected) << c.key << " " << c.change;
    // Funds that began as text must be readable through GetInt after the booking.
    EXPECT_EQ(engine.prefs().GetInt(c.key), c.expected) << c.key;
  }
}

TEST(School, HapticOnlyWhileTheSettingReadsOn) {
  // The match is exact: lower case "on" and an empty setting give no pulse.
  for (auto [setting, pulses] :
       {std::pair<const char*, int>{"ON", 1}, {"OFF", 0}, {"on", 0}, {"", 0}}) {
    eng::Engine engine;
    engine.prefs().SetString(R::HAPTIC, setting);
    game::school::Haptic(engine);
    EXPECT_EQ(engine.services().haptics->Count(), pulses) << '"' << setting << '"';
  }
}

TEST(School, WholeNumbersAndFormats) {
  using game::school::WholeNumber;
  EXPECT_EQ(WholeNumber("42"), 42);
  EXPECT_EQ(WholeNumber("+7"), 7);
  EXPECT_EQ(WholeNumber("-2147483648"), INT_MIN);
  // A lone sign has no digits, blanks are not trimmed, and 2147483648 is one above INT_MAX.
  for (const char* bad : {"", "+", "-", "1.5", " 1", "1 ", "2147483648", "$5"})
    EXPECT_EQ(WholeNumber(bad), std::nullopt) << '"' << bad << '"';

  struct Round {
    double in;
    long long out;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; 34.99 is no tie and goes to the
  // nearest.
  for (Round r : {Round{2.5, 2},
                  {3.5, 4},
                  {-2.5, -2},
                  {-3.5, -4},
                  {17.5, 18},
                  {0.49, 0},
                  {34.99, 35},
                  {-0.6, -1}})
    EXPECT_EQ(game::school::RoundHalfEven(r.in), r.out) << r.in;
  EXPECT_EQ(game::school::WithThousands(0), "0");
  EXPECT_EQ(game::school::WithThousands(999), "999");
  EXPECT_EQ(game::school::WithThousands(1006), "1,006");
  EXPECT_EQ(game::school::WithThousands(-1234567), "-1,234,567");
  // The magnitude of INT_MIN does not fit in an int, so negating it as one would overflow.
  EXPECT_EQ(game::school::Signed(INT_MIN, false, "$"), "-$2147483648");
  EXPECT_EQ(game::school::ClampToInt((long long)INT_MAX + 5), INT_MAX);
  EXPECT_EQ(game::school::CountOfCapacity(25, 37), "25/37");
  EXPECT_EQ(game::school::Percent(25), "25%");
}

}  // namespace
