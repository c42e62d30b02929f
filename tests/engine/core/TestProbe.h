#pragma once
// A behaviour that writes each hook it receives into one journal as "label.Hook", so a test
// can assert the exact order in which the engine ran them. Registered as "TestProbe".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace core_test {

class TestProbe : public eng::Behaviour {
 public:
  // Shared by every probe; tests clear it where their story starts.
  static std::vector<std::string>& Journal();
  // Only Awake, OnEnable, Start, OnDisable and OnDestroy (no per-frame hooks), and the markers
  // a test wrote itself ("--frame--").
  static std::vector<std::string> LifecycleJournal();

  std::string label;            // field "label"; the object's name when empty
  eng::Ref<TestProbe> peer;     // field "peer"
  bool peerSetAtAwake = false;  // whether "peer" was resolved when Awake ran
  std::string loadOnAwake;      // field "loadOnAwake": a scene to open from Awake
  int pings = 0;
  int lastArg = 0;
  // Runs after each hook is journaled: lets a test act from inside a hook.
  std::function<void(TestProbe&, const std::string& hook)> react;

  void Awake() override;
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() {
    ++pings;
    Note("Ping");
  }
  void Take(int value) { lastArg = value; }

  void Note(const std::string& hook);
};

}  // namespace core_test
