#pragma once
// A real engine with recording services that opens one of the game's own day scenes (the
// built-in content) directly, plus the gestures of a player: taps, holds and rubs at screen
// points, and presses of UI elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PointerRaycast.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Press.h"
#include "game/hub/UIManager.h"
#include "game/story/SceneController.h"
#include "tests/support/EngineDriver.h"

namespace pick_tap_test {

class Day : public test_support::EngineDriver<Day> {
 public:
  explicit Day(const std::string& scene) : engine(eng::Services::Recording()) {
    engine.SetScreenSize(540, 960);
    // As the game's host does: taps that no UI element takes go to the world's colliders.
    engine.System<eng::EventSystem>().SetWorldRaycaster(
        [this](eng::Vec2 at) { return eng::RaycastPointer(engine, at); });
    std::vector<eng::ContentError> errors;
    EXPECT_TRUE(scenes().SetContent(DESKBELL_DEFAULT_CONTENT_DIR, errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    engine.prefs().SetInt("isGameFirstTimeOpen", 1);
    engine.prefs().SetString("haptic", "ON");
    engine.prefs().SetInt("SchoolRank", 9000);
    EXPECT_TRUE(scenes().LoadScene(scene));
    Tick(2);  // the day's first frames: Awake, Start
    for (auto& e : scenes().errors()) ADD_FAILURE() << e.ToString();
  }

  eng::SceneManager& scenes() { return engine.System<eng::SceneManager>(); }
  eng::InputSystem& input() { return engine.System<eng::InputSystem>(); }
  game::SceneController& director() {
    return Must(game::SceneController::Live(), "registered SceneController");
  }
  eng::TimelinePlayer& timeline() { return Must(game::UIManager::DirectorTimeline(), "timeline"); }
  double Playhead() { return timeline().time(); }

  // Plays the day's timeline (on its own, no input) until `object` is active; false if never.
  bool RunUntilActive(const std::string& object, double limit = 40) {
    return TimeUntil(
               [&] {
                 eng::SceneObject* o = engine.FindByPath(object);
                 return o && o->activeInHierarchy();
               },
               limit) >= 0;
  }
  // Ticks until the day's timeline is paused.
  bool RunUntilPaused(double limit = 5) {
    return TimeUntil([&] { return !timeline().isPlaying(); }, limit) >= 0;
  }

  void Pointer(eng::RawInputEvent::Kind kind, eng::Vec2 at) {
    eng::RawInputEvent e;
    e.kind = kind;
    e.position = at;
    input().Push(e);
  }
  // Down this frame, up the next.
  void Tap(eng::Vec2 at) {
    Pointer(eng::RawInputEvent::Kind::PointerDown, at);
    Tick();
    Pointer(eng::RawInputEvent::Kind::PointerUp, at);
    Tick();
  }
  void Hold(eng::Vec2 at, double seconds) {
    Pointer(eng::RawInputEvent::Kind::PointerDown, at);
    RunFor(seconds);
    Pointer(eng::RawInputEvent::Kind::PointerUp, at);
    Tick();
  }
  // Back and forth between two screen points, moving every frame, for `seconds`.
  void Rub(eng::Vec2 a, eng::Vec2 b, double seconds) {
    Pointer(eng::RawInputEvent::Kind::PointerDown, a);
    Tick();
    const int frames = int(seconds * 60 + 0.5);
    for (int i = 1; i <= frames; ++i) {
      const float phase = float(i % 20) / 10;
      const float t = phase <= 1 ? phase : 2 - phase;
      Pointer(eng::RawInputEvent::Kind::PointerMove,
              {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      Tick();
    }
    Pointer(eng::RawInputEvent::Kind::PointerUp, a);
    Tick();
  }
  // Where a world point shows on screen.
  eng::Vec2 OnScreen(eng::Vec3 world) {
    const eng::Camera* cam = eng::Camera::Main(engine);
    if (!cam) return {};
    const eng::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  eng::Vec2 WorldPointOf(const std::string& object) {
    return OnScreen(Find(object).transform().position());
  }
  int LogCount(const std::string& part) {
    int n = 0;
    for (auto& line : engine.log().Lines()) n += line.find(part) != std::string::npos;
    return n;
  }

  static constexpr eng::Vec2 kOpenSpot{270, 480};  // the middle of the 540 x 960 screen

  eng::Engine engine;
};

}  // namespace pick_tap_test
