/*
 * Loads animation state machines from JSON and runs them on components. Parsing gathers the
 * problems it meets, and a controller with any problem is rejected whole, so the runtime can index
 * states and parameters without rechecking. Transitions and conditions hold indices rather than
 * names, which is why parameters and states are read first. At run time an animator keeps one
 * float per parameter plus a current state and time; setters change the floats, and Update
 * advances the time and fires at most one transition per frame.
 */
#include "engine/media/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/media/MediaContent.h"
#include "engine/reflect/Reflect.h"

namespace eng {

using Controller = AnimatorController;

namespace {

std::string At(const std::string& base, const std::string& key) {
  return base + "/" + key;
}
std::string At(const std::string& base, size_t index) {
  return base + "/" + std::to_string(index);
}

// Reports every unknown key, not just the first. Callers check that j is an object beforehand,
// since it.key() needs one. Some ignore the result and parse on, because the recorded error
// already rejects the controller.
bool OnlyKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where,
              FileProblems& p) {
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known) {
      std::string names;
      for (const char* a : allowed) names += std::string(names.empty() ? "" : ", ") + a;
      p.Error(At(where, it.key()),
              "unknown key \"" + it.key() + "\" (expected one of: " + names + ")");
      ok = false;
    }
  }
  return ok;
}

std::optional<Controller::ParamType> ParseParamType(const std::string& s) {
  if (s == "bool") return Controller::ParamType::Bool;
  if (s == "trigger") return Controller::ParamType::Trigger;
  if (s == "int") return Controller::ParamType::Int;
  if (s == "float") return Controller::ParamType::Float;
  return std::nullopt;
}

// A bad entry is skipped and the loop goes on, so one load reports many mistakes. The position in
// c.parameters becomes the index used by conditions and by Animator::values_.
void ParseParameters(const Json& list, Controller& c, FileProblems& p) {
  if (!list.is_array()) return p.Error("/parameters", "expected an array of parameters");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    const std::string where = At("/parameters", i);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("type") ||
        !e["type"].is_string()) {
      p.Error(where, "expected {\"name\": \"...\", \"type\": \"bool|trigger|int|float\"}");
      continue;
    }
    OnlyKeys(e, {"name", "type", "default"}, where, p);
    Controller::Parameter param{e["name"].get<std::string>()};
    auto type = ParseParamType(e["type"].get<std::string>());
    if (!type) {
      p.Error(At(where, "type"), "unknown parameter type \"" + e["type"].get<std::string>() +
                                     "\" (one of: bool, trigger, int, float)");
      continue;
    }
    param.type = *type;
    if (c.FindParameter(param.name) >= 0) {
      p.Error(At(where, "name"), "parameter \"" + param.name + "\" is listed twice");
      continue;
    }
    if (e.contains("default")) {
      const Json& d = e["default"];
      // Triggers share the bool form, so a trigger may start out set.
      const bool isFlag =
          param.type == Controller::ParamType::Bool || param.type == Controller::ParamType::Trigger;
      if (isFlag && d.is_boolean()) {
        param.defaultValue = d.get<bool>() ? 1 : 0;
      } else if (param.type == Controller::ParamType::Int && d.is_number_integer()) {
        param.defaultValue = float(d.get<int>());
      } else if (param.type == Controller::ParamType::Float && d.is_number()) {
        param.defaultValue = d.get<float>();
      } else {
        p.Error(At(where, "default"), "the default does not fit the parameter's type");
      }
    }
    // Added even after a bad default, so that conditions naming it do not raise a misleading "no
    // parameter" error.
    c.parameters.push_back(std::move(param));
  }
}

// Accepts a bare string, which keeps the default length, loop and speed, or an object. An entry
// with a bad field is still added, so transitions to it resolve and give no follow-up errors.
void ParseStates(const Json& list, Controller& c, FileProblems& p) {
  if (!list.is_array() || list.empty())
    return p.Error("/states", "expected a non-empty array of states");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    const std::string where = At("/states", i);
    Controller::State state;
    if (e.is_string()) {
      state.name = e.get<std::string>();
    } else if (e.is_object() && e.contains("name") && e["name"].is_string()) {
      OnlyKeys(e, {"name", "length", "loop", "speed"}, where, p);
      state.name = e["name"].get<std::string>();
      if (e.contains("length")) {
        // Zero is refused because normalizedTime() divides by the length.
        if (!e["length"].is_number() || e["length"].get<float>() <= 0)
          p.Error(At(where, "length"), "expected a length in seconds above 0");
        else
          state.length = e["length"].get<float>();
      }
      if (e.contains("loop")) {
        if (!e["loop"].is_boolean())
          p.Error(At(where, "loop"), "expected true or false");
        else
          state.loop = e["loop"].get<bool>();
      }
      if (e.contains("speed")) {
        // Zero and negative speeds are accepted; Advance stops backward play at time 0.
        if (!e["speed"].is_number())
          p.Error(At(where, "speed"), "expected a number");
        else
          state.speed = e["speed"].get<float>();
      }
    } else {
      p.Error(where, "expected a state name or {\"name\": \"...\", \"length\": 1, \"loop\": true}");
      continue;
    }
    if (state.name.empty()) {
      p.Error(where, "a state needs a name");
      continue;
    }
    if (c.FindState(state.name) >= 0) {
      p.Error(where, "state \"" + state.name + "\" is listed twice");
      continue;
    }
    c.states.push_back(std::move(state));
  }
}

// Resolves the name to an index, so the parameters must be parsed before. The parameter's type
// decides which tests are legal: none for a trigger, an optional true or false for a bool, a
// required number for int and float. Returns nullopt after reporting, and the caller then drops
// the transition.
std::optional<Controller::Condition> ParseCondition(const Json& e, const Controller& c,
                                                    const std::string& where, FileProblems& p) {
  if (!e.is_object() || !e.contains("parameter") || !e["parameter"].is_string()) {
    p.Error(where, "expected {\"parameter\": \"...\"} with equals, notEquals, greater or less");
    return std::nullopt;
  }
  if (!OnlyKeys(e, {"parameter", "equals", "notEquals", "greater", "less"}, where, p))
    return std::nullopt;
  const std::string name = e["parameter"].get<std::string>();
  const int index = c.FindParameter(name);
  if (index < 0) {
    p.Error(At(where, "parameter"), "no parameter \"" + name + "\" in this controller");
    return std::nullopt;
  }
  Controller::Condition cond{index};
  const auto type = c.parameters[index].type;
  const char* key = nullptr;
  int keys = 0;
  for (const char* k : {"equals", "notEquals", "greater", "less"})
    if (e.contains(k)) key = k, ++keys;
  if (keys > 1) {
    p.Error(where, "a condition has one test");
    return std::nullopt;
  }
  const std::string test = key ? key : "";
  if (type == Controller::ParamType::Trigger) {
    if (keys) {
      p.Error(At(where, test),
              "a trigger condition has no test: it passes while the trigger is set");
      return std::nullopt;
    }
    return cond;
  }
  if (type == Controller::ParamType::Bool) {
    if (!keys) return cond;
    const Json& v = e[test];
    if ((test != "equals" && test != "notEquals") || !v.is_boolean()) {
      p.Error(At(where, test), "a bool condition is \"equals\": true or false");
      return std::nullopt;
    }
    // Folds four forms into two tests: notEquals false gives false == false, so IsTrue; equals
    // false gives false == true, so IsFalse.
    const bool wanted = v.get<bool>() == (test == "equals");
    cond.test = wanted ? Controller::Test::IsTrue : Controller::Test::IsFalse;
    return cond;
  }
  // keys is tested first, so the lookup runs with a key known to exist.
  if (!keys || !e[test].is_number()) {
    p.Error(key ? At(where, test) : where,
            "a number condition needs equals, notEquals, greater or less with a number");
    return std::nullopt;
  }
  cond.value = e[test].get<float>();
  cond.test = test == "equals"      ? Controller::Test::Equals
              : test == "notEquals" ? Controller::Test::NotEquals
              : test == "greater"   ? Controller::Test::Greater
                                    : Controller::Test::Less;
  return cond;
}

// File order is kept, because Advance fires the first transition that passes. Needs the states and
// parameters already parsed.
void ParseTransitions(const Json& list, Controller& c, FileProblems& p) {
  if (!list.is_array()) return p.Error("/transitions", "expected an array of transitions");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    const std::string where = At("/transitions", i);
    if (!e.is_object() || !e.contains("to") || !e["to"].is_string()) {
      p.Error(where, "expected {\"from\": \"State\", \"to\": \"State\", \"conditions\": [...]}");
      continue;
    }
    OnlyKeys(e, {"from", "to", "conditions", "exitTime"}, where, p);
    Controller::Transition t;
    bool ok = true;
    // Returns the index or -1, and clears ok on failure. Clearing ok matters: Advance reads a from
    // of -1 as any state, so a misspelt name must not get through.
    auto state = [&](const char* key) {
      const Json& v = e[key];
      const int s = v.is_string() ? c.FindState(v.get<std::string>()) : -1;
      if (s < 0) {
        p.Error(At(where, key), v.is_string() ? "no state \"" + v.get<std::string>() + "\""
                                              : std::string("expected a state name"));
        ok = false;
      }
      return s;
    };
    if (e.contains("from")) t.from = state("from");
    t.to = state("to");
    if (e.contains("exitTime")) {
      // Values above 1 are allowed: a looping state's time keeps growing, so 2.5 means two and a
      // half rounds. A state that does not loop stops at 1 and would not reach it.
      if (!e["exitTime"].is_number() || e["exitTime"].get<float>() < 0) {
        p.Error(At(where, "exitTime"), "expected a normalized time of 0 or more");
        ok = false;
      } else {
        t.exitTime = e["exitTime"].get<float>();
      }
    }
    if (e.contains("conditions")) {
      const Json& conds = e["conditions"];
      if (!conds.is_array()) {
        p.Error(At(where, "conditions"), "expected an array of conditions");
        ok = false;
      } else {
        for (size_t k = 0; k < conds.size(); ++k) {
          auto cond = ParseCondition(conds[k], c, At(At(where, "conditions"), k), p);
          if (cond)
            t.conditions.push_back(*cond);
          else
            ok = false;
        }
      }
    }
    // Without either, Passes would return true at once and the state would be left on the first
    // update. exitTime is tested for presence, so an explicit 0 is accepted. Checking ok first
    // avoids a second message for a transition already reported.
    if (ok && t.conditions.empty() && !t.exitTime) {
      p.Error(where, "a transition without conditions needs an exitTime");
      ok = false;
    }
    if (ok) c.transitions.push_back(std::move(t));
  }
}

// Problems from reading the file and those FromJson returns through errors are merged into one
// list, so that a single report covers both. Any entry in it makes the result null.
std::shared_ptr<const void> LoadController(const std::string& name, AssetRequest& request,
                                           std::string& error) {
  const std::string file = "controllers/" + name + ".json";
  FileProblems problems(file);
  std::shared_ptr<const Controller> controller;
  if (auto json = ReadMediaJson(request.contentDir, "controllers", name, problems)) {
    std::vector<ContentError> errors;
    controller = Controller::FromJson(*json, name, file, errors);
    for (const ContentError& e : errors) problems.Error(e.where, e.message);
  }
  ReportToRequest(request, problems, error);
  return problems.empty() ? controller : nullptr;
}

}  // namespace

int AnimatorController::FindState(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& parameter) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  return -1;
}

// Parameters and states come first because the default state and the transitions look names up in
// them. Problems are appended to errors, leaving entries already there, and any problem gives null
// instead of a partial controller.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(
    const Json& json, std::string name, const std::string& file,
    std::vector<ContentError>& errors) {
  FileProblems p(file);
  auto c = std::make_shared<Controller>();
  c->name = std::move(name);
  if (!json.is_object()) {
    p.Error("", "expected an object with \"states\"");
  } else {
    OnlyKeys(json, {"defaultState", "parameters", "states", "transitions"}, "", p);
    if (json.contains("parameters")) ParseParameters(json["parameters"], *c, p);
    if (json.contains("states"))
      ParseStates(json["states"], *c, p);
    else
      p.Error("", "a controller needs \"states\"");
    if (json.contains("defaultState")) {
      const Json& d = json["defaultState"];
      c->defaultState = d.is_string() ? c->FindState(d.get<std::string>()) : -1;
      if (c->defaultState < 0)
        p.Error("/defaultState", d.is_string() ? "no state \"" + d.get<std::string>() + "\""
                                               : std::string("expected a state name"));
    }
    if (json.contains("transitions")) ParseTransitions(json["transitions"], *c, p);
  }
  errors.insert(errors.end(), p.list().begin(), p.list().end());
  if (!p.empty()) return nullptr;
  return c;
}

// ---- Animator ----------------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(Asset<AnimatorController> controller) {
  // The old values and state belong to the old controller's indices, so they are cleared before
  // the new one is read. Clearing warned_ lets a missing name be reported again. With a null
  // controller state_ stays -1, which the other methods treat as idle.
  controller_ = std::move(controller);
  warned_.clear();
  values_.clear();
  state_ = -1;
  time_ = 0;
  const Controller* c = controller_.get();
  if (!c) return;
  // One value per parameter in the same order, so a parameter index works on both lists.
  for (const auto& p : c->parameters) values_.push_back(p.defaultValue);
  if (!c->states.empty()) state_ = c->defaultState;
}

// Needs a controller and a valid state index. Normalized time 0.5 in a 4 second state starts at 2
// seconds; negative, infinite and NaN inputs start at 0. Values over 1 are kept here and cut by
// Advance if the state does not loop.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  const float length = controller_->states[state].length;
  time_ = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * length : 0;
}

void Animator::Play(const std::string& state) {
  PlayAt(state, 0);
}

void Animator::PlayAt(const std::string& state, float normalizedTime) {
  const Controller* c = controller_.get();
  const int s = c ? c->FindState(state) : -1;
  if (s < 0) {
    // insert tells whether the entry is new, so a wrong name played every frame logs once per
    // controller.
    if (warned_.insert("state:" + state).second)
      engine().log().Warn("Animator on " + gameObject().path() + ": no state \"" + state + "\"" +
                          (c ? " in controller " + c->name : " (no controller)"));
    return;
  }
  Enter(s, normalizedTime);
}

// The reference points into the controller or at a static, so do not keep it across a controller
// change.
const std::string& Animator::currentState() const {
  static const std::string kNone;
  const Controller* c = controller_.get();
  return c && state_ >= 0 ? c->states[state_].name : kNone;
}

// Exceeds 1 for a looping state: 5 seconds into a length of 2 gives 2.5.
float Animator::normalizedTime() const {
  const Controller* c = controller_.get();
  if (!c || state_ < 0) return 0;
  return time_ / c->states[state_].length;
}

// Gate for the setters and getters: maps a name to an index into values_ if the type matches
// exactly, so SetFloat on an int parameter fails. On failure the setters do nothing and the
// getters return false or 0. The warning appears once per name, shared by both kinds of problem.
int Animator::Param(const std::string& name, AnimatorController::ParamType type, bool quiet) const {
  const Controller* c = controller_.get();
  const int index = c ? c->FindParameter(name) : -1;
  std::string problem;
  if (index < 0)
    problem = "no parameter \"" + name + "\"";
  else if (c->parameters[index].type != type)
    problem = "parameter \"" + name + "\" has another type";
  if (problem.empty()) return index;
  if (!quiet && warned_.insert("param:" + name).second)
    engine().log().Warn("Animator on " + gameObject().path() + ": " + problem);
  return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Param(name, Controller::ParamType::Bool); i >= 0) values_[i] = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
  int i = Param(name, Controller::ParamType::Bool);
  return i >= 0 && values_[i] != 0;
}
void Animator::SetTrigger(const std::string& name) {
  if (int i = Param(name, Controller::ParamType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Param(name, Controller::ParamType::Trigger); i >= 0) values_[i] = 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  // Stored as float, so whole numbers are exact up to 16,777,216 in size.
  if (int i = Param(name, Controller::ParamType::Int); i >= 0) values_[i] = float(value);
}
int Animator::GetInteger(const std::string& name) const {
  int i = Param(name, Controller::ParamType::Int);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Param(name, Controller::ParamType::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Param(name, Controller::ParamType::Float);
  return i >= 0 ? values_[i] : 0;
}

// All conditions must hold, and the exit time too if there is one. Nothing is changed here;
// Advance clears triggers once a transition is chosen, so a failed test leaves them set.
bool Animator::Passes(const AnimatorController::Transition& t) const {
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  for (const auto& cond : t.conditions) {
    const float v = values_[cond.parameter];
    bool ok = false;
    switch (cond.test) {
      case Controller::Test::IsTrue:
        ok = v != 0;
        break;
      case Controller::Test::IsFalse:
        ok = v == 0;
        break;
      case Controller::Test::Greater:
        ok = v > cond.value;
        break;
      case Controller::Test::Less:
        ok = v < cond.value;
        break;
      case Controller::Test::Equals:
        ok = v == cond.value;
        break;
      case Controller::Test::NotEquals:
        ok = v != cond.value;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Speeds multiply: dt 0.5 with animator speed 2 and state speed 0.5 adds 0.5 seconds. The state
// entered by a transition starts at 0, without carrying leftover time over.
void Animator::Advance(float dt) {
  const Controller* c = controller_.get();
  if (!c || state_ < 0) return;
  const auto& state = c->states[state_];
  time_ += dt * speed * state.speed;
  // Holding at exactly the length makes normalizedTime() 1, so an exitTime of 1 passes.
  if (!state.loop) time_ = std::min(time_, state.length);
  if (time_ < 0) time_ = 0;
  // Transitions from any state first, then the current state's, in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : c->transitions) {
      // An any-state transition to the current state is skipped, or a condition that stays true
      // would restart it every frame. A transition with an explicit from may lead back to its own
      // state.
      if (pass == 0 ? (t.from != -1 || t.to == state_) : t.from != state_) continue;
      if (!Passes(t)) continue;
      for (const auto& cond : t.conditions)
        if (c->parameters[cond.parameter].type == Controller::ParamType::Trigger)
          values_[cond.parameter] = 0;  // a trigger is used up by the transition it fires
      Enter(t.to, 0);
      return;
    }
  }
}

void Animator::Update() {
  Advance(engine().time().deltaTime);
}

ENG_REGISTER_ASSET_KIND(AnimatorController, LoadController);

ENG_REGISTER_COMPONENT(Animator, "Animator") {
  t.base<Behaviour>();
  // A property, not a field, so that assigning goes through the setter and rebuilds values_ and
  // state_.
  t.property<Asset<AnimatorController>>(
      "controller", [](const Animator& a) { return a.controllerAsset(); },
      [](Animator& a, const Asset<AnimatorController>& c) { a.SetRuntimeAnimatorController(c); });
  t.field("speed", &Animator::speed);
  t.op("Play", &Animator::Play);
  t.op("SetTrigger", &Animator::SetTrigger);
  t.op("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace eng
