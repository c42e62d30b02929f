/*
 * Builds a running engine around the fixture day and gives tests short ways to look at it. The
 * constructor points the engine at a temporary data directory, lets the test seed the saved values
 * and only then loads the scene, so code that runs during loading already sees them. A test then
 * steps frames and reads the result from the live director, the log, the analytics events or the
 * audio recording.
 */
#pragma once
// Opens the director's fixture day on a real engine with recording services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/hub/UIManager.h"
#include "game/story/Dialogue.h"
#include "game/story/SceneController.h"
#include "game/story/TimelineGlue.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/TempDir.h"

namespace director_test {

inline std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(DESKBELL_FIXTURES) / "story" / "director" / name;
}

using test_support::TempDir;

// The fixture day "Day01", opened after `setup` wrote the saved values. Its first Tick runs
// the director's first frame.
class Day : public test_support::EngineDriver<Day> {
 public:
  explicit Day(const std::function<void(eng::Prefs&)>& setup = {}) {
    engine.SetDataDir(data.path());
    if (setup) setup(engine.prefs());
    std::vector<eng::ContentError> errors;
    EXPECT_TRUE(scenes().SetContent(Fixture("day"), errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    EXPECT_TRUE(scenes().LoadScene("Day01"));
    for (auto& e : scenes().errors()) ADD_FAILURE() << e.ToString();
  }

  eng::SceneManager& scenes() { return engine.System<eng::SceneManager>(); }
  eng::Prefs& prefs() { return engine.prefs(); }
  game::SceneController& director() {
    // Throws instead of handing out null, because callers bind the result to a reference.
    auto* d = game::SceneController::Live();
    if (!d) throw std::runtime_error("no director registered on the display");
    return *d;
  }
  eng::TimelinePlayer& player() { return *director().director.get(); }
  game::UIManager& ui() { return *game::UIManager::Instance.get(); }
  // A switched-on child of a hidden parent counts as inactive here.
  bool Active(const std::string& path) { return Find(path).activeInHierarchy(); }
  // The timeline a cue object of the fixture holds.
  eng::Asset<eng::TimelineAsset> Cue(const std::string& name) {
    return Find("Cues/" + name).GetComponent<game::TimelineRef>()->playableAsset;
  }

  // Rounds to whole frames at 60 per second: 0.45 s is 27 frames, 1.45 s is 87. Plain truncation
  // could lose a frame when the float product lands just below a whole number.
  void TickFor(float seconds) { Tick(int(std::lround(seconds * 60))); }

  int LogCount(const std::string& part) {
    // Counts lines, not matches: a line that holds the text twice counts once.
    auto& lines = engine.services().log->Lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  std::vector<std::string> DesignIds() {
    std::vector<std::string> out;
    for (auto& e : engine.services().analytics->Events())
      if (e.kind == "design") out.push_back(e.id);
    return out;
  }
  // Clips the timeline audio started, in order.
  std::vector<std::string> PlayedClips() {
    std::vector<std::string> out;
    if (auto* rec = engine.System<eng::AudioSystem>().recording())
      for (auto& p : rec->played) out.push_back(p.clip);
    return out;
  }

  // Declared before the engine, so it is destroyed after it and the directory object outlives its
  // user.
  TempDir data;
  eng::Engine engine;
};

}  // namespace director_test
