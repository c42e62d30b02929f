#pragma once
// Animation state machines: a controller asset ("controller:NAME", content/controllers/NAME.json)
// lists states, parameters and transitions; an Animator runs one on its object. Only the state
// is modelled (which state, how far into it); drawing poses is the back-end's business.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Assets.h"

namespace eng {

struct AnimatorController {
  static constexpr const char* kAssetPrefix = "controller";

  enum class ParamType { Bool, Trigger, Int, Float };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
  };
  struct State {
    std::string name;
    float length = 1;  // seconds of one pass
    bool loop = true;
    float speed = 1;
  };
  enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
  struct Condition {
    int parameter = 0;
    Test test = Test::IsTrue;
    float value = 0;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;  // normalized time in the source state
  };

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int FindState(const std::string& state) const;
  int FindParameter(const std::string& parameter) const;

  // Reads a controller file's content; problems go to `errors` with the file and JSON pointer.
  // nullptr when there were any.
  static std::shared_ptr<const AnimatorController> FromJson(const Json& json, std::string name,
                                                            const std::string& file,
                                                            std::vector<ContentError>& errors);
};

class Animator : public Behaviour {
 public:
  float speed = 1;

  // The controller it runs (nullptr for none). Replacing it starts over in the new default
  // state with the new parameters' defaults.
  const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  const Asset<AnimatorController>& controllerAsset() const { return controller_; }
  void SetRuntimeAnimatorController(Asset<AnimatorController> controller);

  // Switches to a state at once (from its start). An unknown state is logged and ignored.
  void Play(const std::string& state);
  void PlayAt(const std::string& state, float normalizedTime);
  // "" without a controller.
  const std::string& currentState() const;
  bool IsInState(const std::string& state) const { return currentState() == state; }
  float normalizedTime() const;

  // Parameters by name. Unknown names and wrong types are logged (once per name) and ignored.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  // Advances the state by dt and takes at most one transition (Update does this each frame).
  void Advance(float dt);
  void Update() override;

 private:
  int Param(const std::string& name, AnimatorController::ParamType type, bool quiet = false) const;
  bool Passes(const AnimatorController::Transition& t) const;
  void Enter(int state, float normalizedTime);

  Asset<AnimatorController> controller_;
  int state_ = -1;
  float time_ = 0;  // seconds in the current state
  std::vector<float> values_;
  mutable std::set<std::string> warned_;
};

}  // namespace eng
