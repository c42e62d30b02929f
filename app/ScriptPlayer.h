#pragma once
// Feeds the --input script into the engine frame by frame.
#include <deque>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/input/RawInput.h"

namespace app {

class ScriptPlayer {
 public:
  ScriptPlayer(eng::Engine& engine, std::vector<ScriptEvent> script);
  // Applies every event due by the end of the coming frame (its unscaled time).
  void BeforeFrame(double frameTime);
  void AfterFrame() {}
  // Presses that did not land on their element, with the reason.
  const nlohmann::ordered_json& missed() const { return missed_; }

 private:
  struct Timed {
    double t;
    eng::RawInputEvent event;
  };
  void Schedule(double t, eng::RawInputEvent::Kind kind, eng::Vec2 at, int finger = 0);
  void Apply(const ScriptEvent& e, double frameTime);

  eng::Engine& engine_;
  std::vector<ScriptEvent> script_;
  size_t next_ = 0;
  std::deque<Timed> pending_;  // raw events of taps and swipes spread over frames
  double frameStep_ = 1.0 / 60;
  nlohmann::ordered_json missed_ = nlohmann::ordered_json::array();
};

}  // namespace app
