#include "game/currency/SampleScript.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"

namespace eng {

template <>
struct Codec<game::IdleCurrency> {
  static std::string Name() { return "idle amount"; }
  static void Read(const Json& j, game::IdleCurrency& v, LoadContext& ctx) {
    try {
      if (j.is_number()) {
        v = game::IdleCurrency(j.get<double>());
      } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number_integer()) {
        v = game::IdleCurrency(j[0].get<double>(), j[1].get<int>());
      } else if (j.is_string()) {
        // The saved form; a bad text is a content error here rather than a log line.
        if (!game::IdleCurrency::TryParse(j.get<std::string>(), v))
          ctx.Error("not an idle amount: \"" + j.get<std::string>() + "\"");
      } else {
        ctx.Error("expected a number, [mantissa, exponent] or \"mantissa,exponent\"");
      }
    } catch (const std::exception& e) {
      ctx.Error(std::string("not an idle amount: ") + e.what());
    }
  }
  static Json Write(const game::IdleCurrency& v) { return v.GetStringForSave(); }
};

}  // namespace eng

namespace game {

void SampleScript::Report(const std::string& line) {
  engine().log().Info(line);
  eng::NoteForPlayer("SampleScript " + gameObject().name + ": " + line);
  if (eng::Text* label = resultText.get()) label->text = line;
}

template <class Op>
void SampleScript::Run(const char* name, const char* longLabel, const char* saveGap, Op op) {
  try {
    IdleCurrency result = op(Value1, Value2);
    // One after another: the texts bring `result` to display form, which the saved text shows.
    const std::string shortText = result.ToShortString("#.##");
    const std::string longText = result.ToLongString();
    const std::string exponentText = result.ToExponentForm();
    const std::string saveText = result.GetStringForSave();
    Report("Result --> short(" + shortText + ")  " + longLabel + "(" + longText + ")  exponent(" +
           exponentText + ")" + saveGap + "SaveAbleString --> " + saveText);
  } catch (const std::exception& e) {
    Report(std::string(name) + " failed: " + e.what());
  }
}

void SampleScript::Add() {
  Run("Add", "long", "   ", [](auto& a, auto& b) { return a + b; });
}
void SampleScript::Subtract() {
  Run("Subtract", "llong", "    ", [](auto& a, auto& b) { return a - b; });
}
void SampleScript::Multiply() {
  Run("Multiply", "llong", "    ", [](auto& a, auto& b) { return a * b; });
}
void SampleScript::Divide() {
  Run("Divide", "llong", "    ", [](auto& a, auto& b) { return a / b; });
}
void SampleScript::Compare() {
  Report(std::string("Result --> ") + (Value1 == Value2 ? "True" : "False"));
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::SampleScript, "SampleScript") {
  t.base<eng::Behaviour>();
  t.field("Value1", &game::SampleScript::Value1);
  t.field("Value2", &game::SampleScript::Value2);
  t.field("resultText", &game::SampleScript::resultText);
  t.op("Add", &game::SampleScript::Add);
  t.op("Subtract", &game::SampleScript::Subtract);
  t.op("Multiply", &game::SampleScript::Multiply);
  t.op("Divide", &game::SampleScript::Divide);
  t.op("Compare", &game::SampleScript::Compare);
}
