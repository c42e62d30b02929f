#pragma once
// A call of a named operation written in scene data, as buttons, input fields and timelines
// use them:
//
//   "onClick": [ { "target": "@Panel/Door#Door", "op": "Open", "arg": 1 },
//                { "target": "@Panel", "op": "SetActive", "arg": false } ]
//
// "@Path#Type" calls an operation of that component type; a plain "@Path" calls an operation
// of the object itself (SetActive). Loading checks that the type and operation exist and that
// the argument fits, and resolves the target once the scene's objects exist. A call whose
// target is gone is logged, never a crash.
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace eng {

class Engine;

struct OpBinding {
  std::string target;  // "@Path" or "@Path#Type"
  std::string op;
  OpArg arg;  // kind None: no argument written

  // The object the target named when the scene was loaded; empty for bindings made in code,
  // which look their path up at call time.
  ObjectId resolvedObject;

  // Calls the operation. Without a written argument, `eventArg` (for example an input field's
  // text) is passed when the operation takes that kind. Problems go to the engine log,
  // prefixed with `what` ("onClick"), and return false.
  bool Invoke(Engine& engine, const OpArg* eventArg = nullptr, const char* what = "binding") const;
  // "@Path#Type.Op" for messages.
  std::string Describe() const;
};

// Calls every binding in order; false when any failed.
bool InvokeAll(const std::vector<OpBinding>& bindings, Engine& engine,
               const OpArg* eventArg = nullptr, const char* what = "binding");

template <>
struct Codec<OpBinding> {
  static std::string Name() { return "binding"; }
  static void Read(const Json& j, OpBinding& v, LoadContext& ctx);
  static Json Write(const OpBinding& v);
};

}  // namespace eng
