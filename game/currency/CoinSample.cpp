/*
 * Writes sample conversions and one deliberate overflow as notes for the player, and registers the
 * method by name as an operation.
 */
#include "game/currency/CoinSample.h"

#include <exception>
#include <string>

#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "game/currency/Coin.h"

namespace game {

void CoinSample::Coins() {
  using namespace MyCurrency;
  auto say = [](const std::string& text) { eng::NoteForPlayer("toolkit: " + text); };
  try {
    // The last amount carries a zero place, 2500000000 with one decimal, because multiplying adds
    // the scales of 2.5 and the factor.
    say("coins: 9999 " + CurrencyConvertor::ToCurrencyFormat(9999) + ", 12345 " +
        CurrencyConvertor::ToCurrencyFormat(12345) + ", 1500000 " +
        CurrencyConvertor::ToCurrencyFormat(1500000) + ", billion x 2.5 = " +
        CurrencyConvertor::CurrencyFrom(CurrencyDigits::BILLION, 2.5).ToString());
    Coin coin(100);
    try {
      // 100 times the largest Decimal cannot fit; the product throws before anything is assigned,
      // so the note reports 100.
      coin.Multiplay(Decimal::MaxValue());
    } catch (const OverflowError& e) {
      say(std::string("coin overflow: ") + e.what() + " The coin still holds " + coin.ToString());
    }
  } catch (const std::exception& e) {
    say(std::string("Coins failed: ") + e.what());
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::CoinSample, "CoinSample") {
  t.base<eng::Behaviour>();
  t.op("Coins", &game::CoinSample::Coins);
}
