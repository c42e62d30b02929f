#pragma once
// Frame-by-frame driving of a real engine for game tests: finding objects, ticking, waiting
// for a condition, and pressing UI elements as a player would. A harness derives from
// EngineDriver<Harness> and holds `eng::Engine engine`; it may define its own Now().
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Press.h"

namespace test_support {

template <class Harness>
class EngineDriver {
 public:
  eng::SceneObject& Find(const std::string& path) {
    return Must(self().engine.FindByPath(path), ("object " + path).c_str());
  }
  template <class T>
  T& Get(const std::string& path) {
    return Must(Find(path).template GetComponent<T>(), ("component on " + path).c_str());
  }

  double Now() { return self().engine.time().time; }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) self().engine.Tick(1 / 60.f);
  }
  // Ticks until `seconds` have passed on the harness's clock.
  void RunFor(double seconds) {
    const double until = self().Now() + seconds - 1e-6;
    while (self().Now() < until) Tick();
  }
  // Seconds from the call until `condition` first holds, checked after every frame; -1 when it
  // does not hold within `limit`.
  double TimeUntil(const std::function<bool()>& condition, double limit = 20) {
    const double start = self().Now();
    while (self().Now() - start < limit) {
      Tick();
      if (condition()) return self().Now() - start;
    }
    return -1;
  }
  // A click on the centre of a UI element, through the event system; it lands next frame.
  void Press(const std::string& path) {
    eng::PressResult r = eng::Press(self().engine, path);
    EXPECT_TRUE(r.landed) << path << ": " << r.why;
    Tick();
  }

 protected:
  template <class T>
  static T& Must(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string("missing ") + what);
    return *p;
  }

 private:
  Harness& self() { return static_cast<Harness&>(*this); }
};

}  // namespace test_support
