/*
 * Writes a small content folder, boots an engine from it and ticks until a day scene is running,
 * so that a test starts with a live HUD, director and timeline. The constructor does all of this
 * in a fixed order: content, saved values, boot scene, then the day's first frame. Tests then
 * reach the running objects through accessors and drive time and input with the inherited driver.
 * Boot problems are recorded as test failures and do not stop the constructor.
 */
#pragma once
// A real engine with recording services, booted into a day scene that holds the game's own HUD
// template. The content folder is written afresh for each test: a boot scene listing `days`
// day scenes, each a copy of the fixture day, plus the fixture's sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Audio.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Press.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/story/SceneController.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/TempDir.h"

namespace display_test {

namespace fs = std::filesystem;

inline fs::path Fixture() {
  return fs::path(DESKBELL_FIXTURES) / "story" / "display";
}

using test_support::TempDir;

// Pads to two digits: 3 gives "Day03", 12 gives "Day12". The scene list, the file names, the boot
// object's levels and the constructor's check all use this one spelling, so they stay in step.
inline std::string DayName(int i) {
  return (i < 10 ? "Day0" : "Day") + std::to_string(i);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away.
inline void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Boot, Day00 .. Day<days-1>; the boot object sends a returning player to the saved day.
inline void WriteContent(const fs::path& dir, int days) {
  // The list already holds Boot, so each day is preceded by a comma; levels starts empty, so its
  // first entry has none. With two days they become "Boot", "Day00", "Day01" and "Day00", "Day01".
  std::string list = "\"Boot\"", levels;
  for (int i = 0; i < days; ++i) {
    list += ", \"" + DayName(i) + "\"";
    levels += (i ? ", \"" : "\"") + DayName(i) + "\"";
    fs::create_directories(dir / "scenes");
    // This overload throws if the target exists, so the folder has to be new for each call. It
    // does not create parent folders either, hence the line before it.
    fs::copy_file(Fixture() / "Day.json", dir / "scenes" / (DayName(i) + ".json"));
  }
  WriteFile(dir / "scenes.json", "{ \"scenes\": [" + list + "] }");
  WriteFile(dir / "scenes" / "Boot.json",
            "{ \"objects\": [ { \"name\": \"LevelController\", \"components\": ["
            " { \"type\": \"DoNotDestroy\" },"
            " { \"type\": \"LevelController\", \"isStartWithPlayIntro\": false,"
            "   \"DefaultLevelPref\": 1, \"levelName\": [" +
                levels + "] } ] } ] }");
  fs::create_directories(dir / "templates");
  fs::copy_file(fs::path(DESKBELL_DEFAULT_CONTENT_DIR) / "templates" / "HUD.json",
                dir / "templates" / "HUD.json");
  fs::copy(Fixture() / "sounds", dir / "sounds", fs::copy_options::recursive);
  // Sprites are linked, not copied: anything a test writes under this folder would land in the
  // default content itself.
  fs::create_directory_symlink(fs::path(DESKBELL_DEFAULT_CONTENT_DIR) / "sprites", dir / "sprites");
}

struct DayOptions {
  int days = 3;
  int level = 1;  // the saved day the boot opens
  int money = 5000;
};

class Day : public test_support::EngineDriver<Day> {
 public:
  // The defaults give three days, a save on level 1 and 5000 money; a test names just the options
  // it changes, as in {.days = 3, .level = 2, .money = 1234}.
  explicit Day(DayOptions options = {}, eng::Services services = eng::Services::Recording())
      : engine(std::move(services)) {
    WriteContent(content_.path(), options.days);
    std::vector<eng::ContentError> errors;
    // EXPECT and ADD_FAILURE are used throughout because the ASSERT macros return from the
    // function, which a constructor does not allow.
    EXPECT_TRUE(scenes().SetContent(content_.path(), errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    engine.System<eng::AudioSystem>().SetContentDir(content_.path());
    // The saved values go in before Boot loads, since the boot object chooses the day from them.
    eng::Prefs& p = prefs();
    p.SetInt("isGameFirstTimeOpen", 1);
    p.SetInt("ISPlayIntro_1", 1);
    p.SetInt("level", options.level);
    p.SetInt("scoreValue", options.money);
    p.SetString("sound", "ON");
    p.SetString("haptic", "ON");
    EXPECT_TRUE(scenes().LoadScene("Boot"));
    // An empty name counts as still loading. The limit of 30 frames turns a boot that never leaves
    // its scene into a failure at the next check instead of an endless loop.
    for (int i = 0; i < 30 && (scene() == "Boot" || scene().empty()); ++i) Tick();
    EXPECT_EQ(scene(), DayName(game::LevelController::DayIndex(options.level, options.days)));
    for (auto& e : scenes().errors()) ADD_FAILURE() << e.ToString();
    Tick();  // the day's first frame: Start hooks
  }

  eng::SceneManager& scenes() { return engine.System<eng::SceneManager>(); }
  const std::string& scene() { return scenes().activeSceneName(); }
  eng::Prefs& prefs() { return engine.prefs(); }

  // This and the accessors below look their object up on every call, so they follow whatever is
  // live now; a reference kept by a test does not.
  game::UIManager& ui() { return Must(game::UIManager::Instance.get(), "live UIManager"); }
  game::SceneController& director() {
    return Must(game::SceneController::Live(), "registered SceneController");
  }
  eng::TimelinePlayer& timeline() { return Must(game::UIManager::DirectorTimeline(), "timeline"); }
  game::LevelController& boot() {
    return Must(game::LevelController::instance.get(), "live LevelController");
  }

  // Moves the mouse to a screen point (pixels, origin bottom-left).
  void PointAt(eng::Vec2 position) {
    eng::RawInputEvent move;
    move.kind = eng::RawInputEvent::Kind::PointerMove;
    move.position = position;
    // The event is queued and one frame is run, so each call also moves the scene on by a tick.
    engine.System<eng::InputSystem>().Push(move);
    Tick();
  }

  // Counts matching lines, not matches: a line holding the text twice adds one. Lines logged
  // during the boot count too.
  int LogCount(const std::string& part) {
    int n = 0;
    for (auto& line : engine.log().Lines()) n += line.find(part) != std::string::npos;
    return n;
  }

  eng::Engine engine;

 private:
  TempDir content_;
};

}  // namespace display_test
