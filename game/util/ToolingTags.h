#pragma once
// Tags for tooling. ButtonInspector marks an operation that an inspector may offer as a button
// (with a label, when it may run and the arguments to pass); it has no run-time behaviour. The
// execution-order tag is the engine's (see eng::ScriptExecutionOrderAttribute): a behaviour
// declares `static constexpr ScriptExecutionOrderAttribute kExecutionOrder{-100};` to have its
// frame calls made before those of untagged behaviours.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

namespace game {

using ScriptExecutionOrderAttribute = eng::ScriptExecutionOrderAttribute;

enum class ButtonWorkMode {
  EditorOnly = 1,
  RuntimeOnly = 2,
  EditorOnlyAndAsk = 3,
  RuntimeOnlyAndAsk = 4,
  Both = 5,
  BothAndAsk = 6,
};

struct ButtonInspector {
  using Arg = std::variant<bool, int, float, std::string>;

  std::string buttonName;
  ButtonWorkMode mode = ButtonWorkMode::Both;
  std::vector<Arg> args;

  ButtonInspector() = default;
  explicit ButtonInspector(std::string name, ButtonWorkMode m = ButtonWorkMode::Both,
                           std::vector<Arg> a = {})
      : buttonName(std::move(name)), mode(m), args(std::move(a)) {}
  explicit ButtonInspector(ButtonWorkMode m, std::vector<Arg> a = {})
      : mode(m), args(std::move(a)) {}
  explicit ButtonInspector(std::vector<Arg> a) : args(std::move(a)) {}

  // Whether the button is offered in a running game, and whether it asks before running.
  bool AtRuntime() const {
    return mode == ButtonWorkMode::RuntimeOnly || mode == ButtonWorkMode::RuntimeOnlyAndAsk ||
           mode == ButtonWorkMode::Both || mode == ButtonWorkMode::BothAndAsk;
  }
  bool Asks() const {
    return mode == ButtonWorkMode::EditorOnlyAndAsk || mode == ButtonWorkMode::RuntimeOnlyAndAsk ||
           mode == ButtonWorkMode::BothAndAsk;
  }
};

}  // namespace game
