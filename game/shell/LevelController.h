#pragma once
// The boot object: writes the first-run values, starts the analytics and publisher services,
// then opens the intro or the scene of the saved day. It survives every scene load, and the
// day scenes reach it through `instance` to move on to the next day.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

class LevelController : public eng::Behaviour, public DaySequence {
 public:
  // The live boot object.
  static eng::Ref<LevelController> instance;

  // Send a player who has not finished the intro there first.
  bool isStartWithPlayIntro = true;
  // The day written to "level" on the first run.
  int DefaultLevelPref = 0;
  std::string IntroLevelName = "Intro";
  // Replay the days with a rejected request instead of the regular list.
  bool IsAllLevelCompleted = false;
  // Day scenes in day order; index = day index.
  std::vector<std::string> levelName;
  // Day scenes with a rejected request, in order of rejection (saved in "RejectionLevels").
  std::vector<std::string> rejectLevelName;
  // The scene load in progress, if any.
  std::shared_ptr<eng::AsyncLoad> asyncOperation;
  // Loading bar (a filled image) and its percentage label; both optional.
  eng::Ref<eng::Image> progressSlider;
  eng::Ref<eng::Text> progressPercentageText;

  void Awake() override;
  void Start() override;
  // Draws the loading bar once the frame's layout is done.
  void LateUpdate() override;

  // Intro or day, depending on the intro setting and "ISPlayIntro_1".
  void GameStart();
  // The day branch of GameStart, for scene data.
  void InitGame();
  // Waits one frame, then MoveToGame.
  eng::Routine StartFetchingData();
  // Loads the scene of the saved day and reports the level start.
  void MoveToGame() override;
  int DayCount() const override { return int(levelName.size()); }
  std::string SavedDayScene() const override;

  // The index into a list of `sceneCount` day scenes for a saved day: the day itself inside
  // the list; past its end the game cycles through the first sceneCount - 1 scenes from
  // index 1. A single scene (or a negative day) stays on index 0.
  static int DayIndex(int level, int sceneCount);
  // Round half to even, as the percentage label shows it.
  static int RoundHalfToEven(float value);

  // For starting anywhere (before the first frame): makes the save a fresh one, then a
  // returning player on `day` (its index saved, the intro marked played). A scene of the build
  // list that is no day (the upgrade office) opens first, for a returning player on day 0.
  // False with a reason naming the days when `day` is neither.
  bool StartAsReturningPlayerOn(const std::string& day, std::string& error);
  // Writes the first-run values now when the save has none, so values seeded after it stay.
  void EnsureFirstRunValues();
  // `scene` when the build list has it; otherwise, with one log line naming it and `who`, the
  // day after the open one in levelName (the saved day from a scene outside the list).
  std::string LoadableOrNextDay(const std::string& scene, const std::string& who);

 private:
  std::string startScene_;  // opened by the first MoveToGame instead of the saved day
  void WriteFirstRunValues();
  void LoadRejectedDays();
  bool InBuildList(const std::string& scene) const;
  // Opens a scene by build-list name; refuses (with a log line) names outside the list.
  std::shared_ptr<eng::AsyncLoad> LoadByName(const std::string& scene);
};

}  // namespace game
