#pragma once
// A demonstration of IdleCurrency bound to buttons: each operation logs its result on the
// engine log in the texts below, notes it for the transcript and shows it on an optional label.
// Errors (dividing by zero) are logged the same way; none leaves the operation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/currency/IdleCurrency.h"

namespace game {

class SampleScript : public eng::Behaviour {
 public:
  // In scene data: a number (scaled down), [mantissa, exponent], or the saved text "0.15,4".
  IdleCurrency Value1;
  IdleCurrency Value2;
  eng::Ref<eng::Text> resultText;  // optional

  void Add();
  void Subtract();
  void Multiply();
  void Divide();
  void Compare();

 private:
  template <class Op>
  void Run(const char* name, const char* longLabel, const char* saveGap, Op op);
  void Report(const std::string& line);
};

}  // namespace game
