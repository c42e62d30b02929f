#pragma once
// A real engine with recording services and a canvas; the counters are built in code on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/support/EngineDriver.h"

namespace counters_test {

class Stage : public test_support::EngineDriver<Stage> {
 public:
  Stage() : canvas(engine.CreateObject("Canvas", nullptr, true)) {
    canvas.AddComponent<eng::Canvas>();
  }

  // A UI element under `parent` (the canvas by default).
  eng::SceneObject& Element(const std::string& name, eng::SceneObject* parent = nullptr) {
    return engine.CreateObject(name, parent ? parent : &canvas, true);
  }

  double Now() { return engine.time().unscaledTime; }
  // Runs `seconds` and returns, for each condition, the first time (since the call) after a
  // frame at which it held; -1 for one that never did.
  std::vector<double> FirstTimes(double seconds, const std::vector<std::function<bool()>>& when) {
    std::vector<double> first(when.size(), -1);
    const double start = Now();
    while (Now() - start < seconds - 1e-6) {
      Tick();
      for (size_t i = 0; i < when.size(); ++i)
        if (first[i] < 0 && when[i]()) first[i] = Now() - start;
    }
    return first;
  }

  eng::Engine engine;
  eng::SceneObject& canvas;
};

// One frame of tolerance either side of a scheduled moment.
inline constexpr double kFrame = 1.0 / 60 + 1e-4;

}  // namespace counters_test
