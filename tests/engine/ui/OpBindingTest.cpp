/*
 * Checks how bindings, data entries that call a named operation on an object or component, are
 * loaded from JSON and run. Load reads a list first and resolves its "@" references against the
 * engine afterwards, gathering errors from both stages in a Loaded. One test expects a single
 * located error for each faulty list. The other runs a good list, compares the calls a probe
 * component recorded, and then tries targets that are destroyed, absent or of the wrong type.
 */
#include "engine/ui/OpBinding.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"

namespace eng {
namespace {

class BindingProbe : public Behaviour {
 public:
  // Each operation adds its name and argument here, so one list shows what ran, with which value
  // and in what order.
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Point(SceneObject* o) { calls.push_back("Point " + (o ? o->name : std::string("null"))); }
};

// Bindings name the component by this string, not by the class name. The order of the operations
// matters as well: the "has no operation" message lists them as registered, and a case below
// compares that list.
ENG_REGISTER_COMPONENT(BindingProbe, "UiBindingProbe") {
  t.base<Behaviour>();
  t.op("Ping", &BindingProbe::Ping);
  t.op("Count", &BindingProbe::Count);
  t.op("Scale", &BindingProbe::Scale);
  t.op("Say", &BindingProbe::Say);
  t.op("Point", &BindingProbe::Point);
}

struct Loaded {
  std::vector<OpBinding> bindings;
  std::vector<ContentError> errors;
  // Load points ctx.errors at the errors member beside it, so a Loaded must not be moved or copied
  // while its context is in use.
  LoadContext ctx;
};

// Reads a binding list the way a scene field is read, then resolves its references.
void Load(Engine& engine, const char* text, Loaded& out) {
  out.ctx.file = "scenes/Test.json";
  out.ctx.errors = &out.errors;
  // This name becomes the first step of every error location, as in "/onClick/0/target".
  out.ctx.Push("onClick");
  Codec<std::vector<OpBinding>>::Read(Json::parse(text), out.bindings, out.ctx);
  out.ctx.Pop();
  // Each fixup carries the file and location it was read at, so a failure found here is still
  // reported at its own entry although the context has been popped. A path with no object and an
  // object that does not fit, such as one lacking the component, give different messages.
  for (auto& f : out.ctx.fixups()) {
    std::string error;
    SceneObject* target = engine.FindByPath(f.path);
    if (!target)
      out.errors.push_back({f.file, f.where, "no object \"" + f.path + "\""});
    else if (!f.apply(target, error))
      out.errors.push_back({f.file, f.where, error});
  }
}

struct ErrorCase {
  const char* json;
  const char* where;
  const char* message;
};

TEST(UiOpBinding, LoadingReportsBadTargetsOperationsAndArguments) {
  Engine engine;
  SceneObject& panel = engine.CreateObject("Panel");
  panel.AddComponent<BindingProbe>();
  engine.CreateObject("Bare");
  const ErrorCase cases[] = {
      {R"([{"target": "@Panel#Nope", "op": "Ping"}])", "/onClick/0/target",
       "unknown component type \"Nope\""},
      {R"([{"target": "@Panel#UiBindingProbe", "op": "Pong"}])", "/onClick/0/op",
       "UiBindingProbe has no operation \"Pong\" (it has: Ping, Count, Scale, Say, Point)"},
      {R"([{"target": "@Panel", "op": "Ping"}])", "/onClick/0/op",
       "objects have no operation \"Ping\""},
      {R"([{"target": "Panel", "op": "Ping"}])", "/onClick/0/target",
       "expected \"@Path#Type\" (a component) or \"@Path\" (an object)"},
      {R"([{"op": "Ping"}])", "/onClick/0", "a binding needs a \"target\""},
      {R"([{"target": "@Panel#UiBindingProbe"}])", "/onClick/0", "a binding needs an \"op\""},
      {R"([{"target": "@Panel#UiBindingProbe", "op": "Ping", "arg": 1}])", "/onClick/0/arg",
       "operation Ping takes no argument"},
      {R"([{"target": "@Panel#UiBindingProbe", "op": "Count", "arg": 1.5}])", "/onClick/0/arg",
       "operation Count takes int: expected a whole number, got number"},
      {R"([{"target": "@Panel#UiBindingProbe", "op": "Say", "arg": 3}])", "/onClick/0/arg",
       "operation Say takes string: expected a string"},
      {R"([{"target": "@Panel", "op": "SetActive", "arg": "yes"}])", "/onClick/0/arg",
       "operation SetActive takes bool: expected true or false"},
      {R"([{"target": "@Panel#UiBindingProbe", "op": "Point", "arg": "@Panel#UiBindingProbe"}])",
       "/onClick/0/arg", "operation Point takes an object: write \"@Panel\""},
      {R"([{"target": "@Panel#UiBindingProbe", "op": "Ping", "when": 1}])", "/onClick/0/when",
       "unknown field \"when\" of a binding"},
      {R"([{"target": "@Missing#UiBindingProbe", "op": "Ping"}])", "/onClick/0/target",
       "no object \"Missing\""},
      {R"([{"target": "@Bare#UiBindingProbe", "op": "Ping"}])", "/onClick/0/target",
       "object has no UiBindingProbe component"},
      {R"({"target": "@Panel", "op": "SetActive"})", "/onClick", "expected an array"},
  };
  for (const ErrorCase& c : cases) {
    Loaded l;
    Load(engine, c.json, l);
    // One fault must give one error, with no follow-up complaints about the same entry. The fresh
    // Loaded keeps earlier cases out of the count.
    ASSERT_EQ(l.errors.size(), 1u) << c.json;
    EXPECT_EQ(l.errors[0].file, "scenes/Test.json");
    EXPECT_EQ(l.errors[0].where, c.where) << c.json;
    EXPECT_NE(l.errors[0].message.find(c.message), std::string::npos)
        << c.json << "\n  got: " << l.errors[0].message;
  }
}

TEST(UiOpBinding, InvokesThroughTheRegistryAndLogsBrokenTargets) {
  Engine engine;
  SceneObject& panel = engine.CreateObject("Panel");
  auto& probe = panel.AddComponent<BindingProbe>();
  SceneObject& door = engine.CreateObject("Door");
  Loaded l;
  Load(engine, R"([
    {"target": "@Panel#UiBindingProbe", "op": "Ping"},
    {"target": "@Panel#UiBindingProbe", "op": "Count", "arg": 3},
    {"target": "@Panel#UiBindingProbe", "op": "Scale", "arg": 2},
    {"target": "@Panel#UiBindingProbe", "op": "Say"},
    {"target": "@Panel#UiBindingProbe", "op": "Point", "arg": "@Door"},
    {"target": "@Door", "op": "SetActive", "arg": false}
  ])",
       l);
  // The streamed text is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(l.errors.empty()) << l.errors[0].ToString();
  const OpArg typed = OpArg::String("1234");
  // "Say" has no argument of its own and receives the caller's "1234". "Count" keeps its loaded 3
  // although a string is passed in, and "Ping" takes nothing. "Scale" accepts the whole number 2
  // as a float, which std::to_string prints as 2.000000.
  EXPECT_TRUE(InvokeAll(l.bindings, engine, &typed, "onEndEdit"));
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Ping", "Count 3", "Scale 2.000000", "Say 1234",
                                                   "Point Door"}));
  EXPECT_FALSE(door.activeSelf());

  // The binding keeps its loaded target: another object later taking the path is not called.
  engine.Destroy(panel);
  engine.Tick(1 / 60.f);
  engine.CreateObject("Panel").AddComponent<BindingProbe>();
  // Counted after the new Panel is made, so the one extra line can come only from the failed call.
  const size_t logged = engine.log().Lines().size();
  EXPECT_FALSE(l.bindings[0].Invoke(engine, nullptr, "onClick"));
  ASSERT_EQ(engine.log().Lines().size(), logged + 1);
  EXPECT_NE(engine.log().Lines().back().find(
                "onClick: @Panel#UiBindingProbe.Ping: the target object was destroyed"),
            std::string::npos)
      << engine.log().Lines().back();

  // Bindings made in code look their path up when called.
  OpBinding missing{"@Nowhere#UiBindingProbe", "Ping", {}, {}};
  EXPECT_FALSE(missing.Invoke(engine));
  // Door was switched off by the list above, yet its path is still found: the logged complaint is
  // about the component, not a missing object.
  OpBinding wrongType{"@Door#InputField", "Ping", {}, {}};
  EXPECT_FALSE(wrongType.Invoke(engine));
  EXPECT_NE(engine.log().Lines().back().find("object has no InputField component"),
            std::string::npos);
}

}  // namespace
}  // namespace eng
