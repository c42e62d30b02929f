#pragma once
// A real engine with recording services, booted into a day scene that holds the game's HUD
// template and the panel fixture's director. The content folder is written afresh for each
// test: a boot scene listing three day scenes (each a copy of the fixture day), the HUD
// template and the game's sprites.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/story/ChoicePanels.h"
#include "game/story/SceneController.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/TempDir.h"

namespace panels_test {

namespace fs = std::filesystem;

inline constexpr float kFrame = 1 / 60.f;

using test_support::TempDir;

inline void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Boot, Day00, Day01, Day02; the boot sends a returning player to the saved day.
inline void WriteContent(const fs::path& dir) {
  const fs::path fixture = fs::path(DESKBELL_FIXTURES) / "story" / "panels" / "Day.json";
  const fs::path content = DESKBELL_DEFAULT_CONTENT_DIR;
  fs::create_directories(dir / "scenes");
  for (const char* day : {"Day00", "Day01", "Day02"})
    fs::copy_file(fixture, dir / "scenes" / (std::string(day) + ".json"));
  WriteFile(dir / "scenes.json", R"({ "scenes": ["Boot", "Day00", "Day01", "Day02"] })");
  WriteFile(dir / "scenes" / "Boot.json",
            R"({ "objects": [ { "name": "LevelController", "components": [
                 { "type": "DoNotDestroy" },
                 { "type": "LevelController", "isStartWithPlayIntro": false,
                   "DefaultLevelPref": 1, "levelName": ["Day00", "Day01", "Day02"] } ] } ] })");
  fs::create_directories(dir / "templates");
  fs::copy_file(content / "templates" / "HUD.json", dir / "templates" / "HUD.json");
  std::error_code ec;
  fs::create_directory_symlink(content / "sprites", dir / "sprites", ec);
  if (ec) fs::copy(content / "sprites", dir / "sprites", fs::copy_options::recursive);
}

// Saved values a day starts from: a school with room to grow.
struct School {
  int level = 1;
  int money = 1000;
  int teachers = 5, maxTeachers = 10;
  int students = 30, maxStudents = 60;
};

class Day : public test_support::EngineDriver<Day> {
 public:
  explicit Day(School school = {}) : engine(eng::Services::Recording()) {
    WriteContent(content_.path());
    std::vector<eng::ContentError> errors;
    EXPECT_TRUE(scenes().SetContent(content_.path(), errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    eng::Prefs& p = prefs();
    p.SetInt("isGameFirstTimeOpen", 1);
    p.SetInt("ISPlayIntro_1", 1);
    p.SetInt("level", school.level);
    p.SetInt("scoreValue", school.money);
    p.SetInt("TeacherCount", school.teachers);
    p.SetInt("maxteacher", school.maxTeachers);
    p.SetInt("StudentCount", school.students);
    p.SetInt("maxstudent", school.maxStudents);
    p.SetString("RejectionLevels", "");
    p.SetString("sound", "ON");
    p.SetString("haptic", "ON");
    EXPECT_TRUE(scenes().LoadScene("Boot"));
    for (int i = 0; i < 30 && (scene() == "Boot" || scene().empty()); ++i) Tick();
    EXPECT_EQ(scene(), school.level == 0 ? "Day00" : "Day01");
    for (auto& e : scenes().errors()) ADD_FAILURE() << e.ToString();
    Tick();  // the day's first frame: Start hooks
  }

  eng::SceneManager& scenes() { return engine.System<eng::SceneManager>(); }
  const std::string& scene() { return scenes().activeSceneName(); }
  eng::Prefs& prefs() { return engine.prefs(); }

  game::UIManager& ui() { return Must(game::UIManager::Instance.get(), "live UIManager"); }
  game::SceneController& director() {
    return Must(game::SceneController::Live(), "registered SceneController");
  }
  game::LevelController& boot() {
    return Must(game::LevelController::instance.get(), "live LevelController");
  }

  eng::RectTransform& Rect(const std::string& path) {
    return Must(Find(path).rectTransform(), ("rect of " + path).c_str());
  }
  bool Active(const std::string& path) { return Find(path).activeInHierarchy(); }
  const std::string& Label(const std::string& path) { return Get<eng::Text>(path).text; }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }

  // A player's click on the centre of a UI element, through the event system; it lands in the
  // next frame, which this runs.
  eng::PressResult Press(const std::string& path) {
    eng::PressResult r = eng::Press(engine, path);
    Tick();
    return r;
  }

  // What the player was told, in order.
  std::vector<std::string> Transcript() {
    std::vector<std::string> out;
    for (auto& line : engine.System<eng::Transcript>().lines()) out.push_back(line.text);
    return out;
  }
  int LogCount(const std::string& part) {
    int n = 0;
    for (auto& line : engine.log().Lines()) n += line.find(part) != std::string::npos;
    return n;
  }

  eng::Engine engine;

 private:
  TempDir content_;
};

}  // namespace panels_test
