#pragma once
// A demonstration of coins and the currency converter for the toolkit samples: one operation
// that notes a few conversions and an overflow (which leaves the coin as it was).
#include "engine/core/Component.h"

namespace game {

class CoinSample : public eng::Behaviour {
 public:
  void Coins();
};

}  // namespace game
