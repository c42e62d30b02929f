// The execution-order tag: frame calls of lower orders come first, equal orders keep the order
// in which the behaviours joined, and a derived type inherits its base's tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

std::vector<std::string> g_calls;

struct Plain : eng::Behaviour {
  std::string tag;
  void FixedUpdate() override { g_calls.push_back("fixed " + tag); }
  void Update() override { g_calls.push_back(tag); }
  void LateUpdate() override { g_calls.push_back("late " + tag); }
};
struct Early : Plain {
  static constexpr eng::ScriptExecutionOrderAttribute kExecutionOrder{-100};
};
struct EarlyChild : Early {};
struct Late : Plain {
  static constexpr eng::ScriptExecutionOrderAttribute kExecutionOrder{50};
};

template <class T>
T& Add(eng::Engine& engine, const std::string& tag) {
  T& b = engine.CreateObject(tag).AddComponent<T>();
  b.tag = tag;
  return b;
}

TEST(ExecutionOrder, LowerOrdersRunFirstAndEqualOrdersKeepTheirJoiningOrder) {
  static_assert(eng::ExecutionOrderOf<Plain>() == 0 && eng::ExecutionOrderOf<EarlyChild>() == -100);
  EXPECT_EQ(Late::kExecutionOrder.GetOrder(), 50);
  eng::Engine engine;
  Add<Late>(engine, "late1");
  Add<Plain>(engine, "plain1");
  Add<Early>(engine, "early");
  Add<Plain>(engine, "plain2");
  Add<EarlyChild>(engine, "child");
  engine.Tick(1 / 60.f);  // starts; they update from this frame
  g_calls.clear();
  engine.Tick(engine.time().fixedDeltaTime);
  const std::vector<std::string> want = {
      "fixed early", "fixed child", "fixed plain1", "fixed plain2", "fixed late1",
      "early",       "child",       "plain1",       "plain2",       "late1",
      "late early",  "late child",  "late plain1",  "late plain2",  "late late1"};
  EXPECT_EQ(g_calls, want);

  // A tagged behaviour that joins later still goes before the untagged ones; switching one off
  // and on again keeps the others in order.
  Add<Early>(engine, "early2");
  engine.FindByPath("plain1")->SetActive(false);
  engine.FindByPath("plain1")->SetActive(true);
  engine.Tick(1 / 60.f);
  g_calls.clear();
  engine.Tick(1 / 240.f);  // no fixed step, no late calls counted below
  std::vector<std::string> updates;
  for (const auto& c : g_calls)
    if (c.find(' ') == std::string::npos) updates.push_back(c);
  EXPECT_EQ(updates,
            (std::vector<std::string>{"early", "child", "early2", "plain2", "plain1", "late1"}));
  g_calls.clear();
}

}  // namespace
