/*
 * Boots the game and decides which scene the player sees first. Start prepares the saved values,
 * sound, services and the rejected-day list, then GameStart picks the intro or the saved day. For
 * a day, the saved level is mapped to an index into the day list, and names outside the build list
 * are replaced by fallbacks before loading. The handle of a started load is kept in
 * asyncOperation, which LateUpdate reads every frame to drive the progress bar and its label.
 */
#include "game/shell/LevelController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/reflect/Reflect.h"
#include "game/hub/EventManager.h"
#include "game/hub/GAEventManager.h"
#include "game/hub/ResourceManager.h"
#include "game/util/JsonHelper.h"

namespace game {

eng::Ref<LevelController> LevelController::instance;

// Makes this object reachable in two ways: through the static instance, which FadeScene uses, and
// as the live DaySequence.
void LevelController::Awake() {
  instance = this;
  LiveRole<DaySequence>::Publish(*this);
}

// Gives an empty string when there are no days. The name is not checked against the build list;
// that is left to the caller.
std::string LevelController::SavedDayScene() const {
  const int index = DayIndex(engine().prefs().GetInt(ResourceManager::Level), DayCount());
  return index < 0 ? std::string() : levelName[size_t(index)];
}

void LevelController::Start() {
  eng::Engine& e = engine();
  eng::Prefs& prefs = e.prefs();
  e.log().Info("school rank set in player prefs...");
  // Has to come before the volume is set: on a first run this writes the "ON" that the volume is
  // computed from.
  if (prefs.GetInt(ResourceManager::IsGameFirstTimeOpen) == 0) WriteFirstRunValues();
  // Any saved value other than exactly "ON" mutes the game.
  e.System<eng::AudioSystem>().SetGlobalVolume(
      prefs.GetString(ResourceManager::SOUND) == "ON" ? 1.0f : 0.0f);
  e.services().publisher->Setup();
  GAEventManager::Init();
  GAEventManager::LogAppBootEvent(GAEventManager::AppState());
  // Has to come before GameStart, because MoveToGame may pick its scene from this list.
  LoadRejectedDays();
  GameStart();
}

// The first-open flag works by value: 0 means these defaults are still to be written, 1 that they
// have been. Writing them again resets money, rank and level.
void LevelController::WriteFirstRunValues() {
  eng::Prefs& prefs = engine().prefs();
  using R = ResourceManager;
  prefs.SetInt(R::IsGameFirstTimeOpen, 1);
  prefs.SetInt(R::Money, 5000);
  prefs.SetInt(R::Diamond, 0);
  prefs.SetInt(R::MetaAssets, 1);
  prefs.SetInt(R::SchoolRank, 9000);
  prefs.SetInt(R::MAX_TEACHER, 10);
  prefs.SetInt(R::MAX_STUDENT, 37);
  prefs.SetInt(R::StudentCount, 25);
  prefs.SetInt(R::StudentHappiness, 25);
  prefs.SetInt(R::TeacherCount, 5);
  prefs.SetInt(R::TeacherHappiness, 50);
  prefs.SetInt(R::Like, 100);
  prefs.SetInt(R::DisLike, 50);
  prefs.SetInt(R::ISPlayIntro_1, 0);
  prefs.SetInt(R::Level, DefaultLevelPref);
  prefs.SetString(R::SOUND, "ON");
  prefs.SetString(R::HAPTIC, "ON");
}

// Makes the same test as Start, so once this has run, Start finds the flag set and does not write
// the defaults again.
void LevelController::EnsureFirstRunValues() {
  if (engine().prefs().GetInt(ResourceManager::IsGameFirstTimeOpen) == 0) WriteFirstRunValues();
}

// Accepts a day, or another scene of the build list except the intro and the first one. A refused
// name fills the error and leaves the preferences untouched; an accepted one wipes all saved
// progress.
bool LevelController::StartAsReturningPlayerOn(const std::string& day, std::string& error) {
  auto it = std::find(levelName.begin(), levelName.end(), day);
  // InBuildList is tested before front() is read, so the scene list cannot be empty there.
  const bool otherScene = it == levelName.end() && InBuildList(day) && day != IntroLevelName &&
                          day != engine().System<eng::SceneManager>().content().scenes.front();
  if (it == levelName.end() && !otherScene) {
    std::string days;
    for (auto& name : levelName) days += (days.empty() ? "" : ", ") + name;
    error = "--day: \"" + day +
            "\" is not a day of this game (days: " + (days.empty() ? "none" : days) + ")";
    return false;
  }
  eng::Prefs& prefs = engine().prefs();
  prefs.DeleteAll();
  WriteFirstRunValues();
  // The third day in the list stores level 2. A scene that is not a day stores 0 and is remembered
  // in startScene_ instead.
  prefs.SetInt(ResourceManager::Level, otherScene ? 0 : int(it - levelName.begin()));
  // Has to follow WriteFirstRunValues, which sets this to 0; with 0 GameStart could choose the
  // intro.
  prefs.SetInt(ResourceManager::ISPlayIntro_1, 1);
  if (otherScene) startScene_ = day;
  return true;
}

void LevelController::LoadRejectedDays() {
  eng::Prefs& prefs = engine().prefs();
  if (!prefs.HasString(ResourceManager::RejectionLevels)) {
    prefs.SetString(ResourceManager::RejectionLevels, "");
    return;
  }
  const std::string saved = prefs.GetString(ResourceManager::RejectionLevels);
  if (saved.empty()) return;
  try {
    // Parsed into a local first, so a value that throws or holds no names leaves the list from
    // scene data in place.
    std::vector<std::string> days = JsonHelper::Deserialize<std::string>(saved);
    if (!days.empty()) rejectLevelName = std::move(days);
  } catch (const std::exception& error) {
    // Tampered or written by an older build: play on as if no day had been rejected.
    engine().log().Warn(std::string("\"") + ResourceManager::RejectionLevels +
                        "\" is not a saved list (" + error.what() + "); read as empty");
  }
}

void LevelController::GameStart() {
  instance = this;
  // The intro plays only if it is enabled in scene data and its saved flag is still 0.
  if (engine().prefs().GetInt(ResourceManager::ISPlayIntro_1) != 0 || !isStartWithPlayIntro) {
    StartCoroutine(StartFetchingData());
    return;
  }
  if (!InBuildList(IntroLevelName)) {
    // A wrong name in the boot scene must not hold the player on the loading screen.
    engine().log().Error("LevelController: intro scene \"" + IntroLevelName +
                         "\" is not in the build list; starting the saved day instead");
    StartCoroutine(StartFetchingData());
    return;
  }
  asyncOperation = LoadByName(IntroLevelName);
}

// Goes to the saved day without the intro test that GameStart makes.
void LevelController::InitGame() {
  StartCoroutine(StartFetchingData());
}

eng::Routine LevelController::StartFetchingData() {
  co_await eng::NextFrame();
  MoveToGame();
}

// Levels past the end cycle through all scenes but the last. With five scenes, levels 0 to 4 map
// to themselves, then level 5 gives 5 % 4 = 1, level 7 gives 3 and level 8 gives 0. A single scene
// needs its own case because the modulus would be zero. The result is -1 only when there are no
// scenes.
int LevelController::DayIndex(int level, int sceneCount) {
  if (sceneCount <= 0) return -1;
  if (level < 0) return 0;
  if (level < sceneCount) return level;
  if (sceneCount == 1) return 0;  // no cycle to map into
  return level % (sceneCount - 1);
}

void LevelController::MoveToGame() {
  eng::Engine& e = engine();
  if (!startScene_.empty()) {
    // The exchange empties startScene_, so it is used once and the next call goes to the saved
    // day.
    if (auto load = LoadByName(std::exchange(startScene_, {}))) asyncOperation = std::move(load);
    return;
  }
  int level = e.prefs().GetInt(ResourceManager::Level);
  if (level < 0) {
    // Only a damaged save holds this; left as it is the day shows "DAY -4" and never advances.
    e.log().Warn("LevelController: saved \"" + std::string(ResourceManager::Level) + "\" is " +
                 std::to_string(level) + "; playing from day 0");
    level = 0;
    e.prefs().SetInt(ResourceManager::Level, level);
  }
  const int index = DayIndex(level, int(levelName.size()));
  if (index < 0) {
    e.log().Error("LevelController: no day scenes in levelName; nothing to load");
    return;
  }
  e.log().Info("currnet Level:" + std::to_string(index));
  // The rejected-day list has no entry for index 0 or past its end: play the regular day.
  const bool replayRejected =
      IsAllLevelCompleted && index >= 1 && size_t(index) <= rejectLevelName.size();
  std::string scene = levelName[size_t(index)];
  if (replayRejected) {
    // The list is shifted by one: index 1 takes entry 0, index 3 takes entry 2.
    const std::string& rejected = rejectLevelName[size_t(index) - 1];
    if (InBuildList(rejected))
      scene = rejected;
    else  // a stale name from an older save
      e.log().Error("LevelController: rejected day \"" + rejected +
                    "\" is not in the build list; playing \"" + scene + "\" of the day list");
  }
  // Index 0 is left out because its fallback would be the same day; if that cannot be loaded
  // either, LoadByName logs it and returns null.
  if (!InBuildList(scene) && index != 0) {
    e.log().Error("LevelController: day scene \"" + scene +
                  "\" is not in the build list; playing day 0, \"" + levelName[0] + "\"");
    scene = levelName[0];
  }
  auto load = LoadByName(scene);
  if (!load) return;
  asyncOperation = std::move(load);
  // Sent only once a load has started, and with the mapped index: with five days, saved level 6
  // reports 2.
  if (index > 0) EventManager::TriggerLevelStartEvent(index);
}

bool LevelController::InBuildList(const std::string& scene) const {
  return engine().System<eng::SceneManager>().content().IndexOf(scene) >= 0;
}

// Returns the scene itself if it is in the build list. Otherwise it takes the day after the active
// scene, or the saved day when the active scene is not a day. With five days, the last one (index
// 4) is followed by DayIndex(5, 5) = 1. Without days the result is empty, which callers have to
// expect.
std::string LevelController::LoadableOrNextDay(const std::string& scene, const std::string& who) {
  if (InBuildList(scene)) return scene;
  std::string next;
  const int count = DayCount();
  if (count > 0) {
    const std::string current = engine().System<eng::SceneManager>().activeSceneName();
    auto it = std::find(levelName.begin(), levelName.end(), current);
    next = it == levelName.end()
               ? SavedDayScene()
               : levelName[size_t(DayIndex(int(it - levelName.begin()) + 1, count))];
    if (!InBuildList(next)) next = levelName[0];
  }
  engine().log().Error(
      who + ": scene \"" + scene + "\" is not in the build list; going on to " +
      (next.empty() ? std::string("nothing (no day scenes)") : "\"" + next + "\""));
  return next;
}

// Null means that no load was started; MoveToGame tests for it so that an earlier handle is not
// overwritten.
std::shared_ptr<eng::AsyncLoad> LevelController::LoadByName(const std::string& scene) {
  auto& scenes = engine().System<eng::SceneManager>();
  if (scenes.content().IndexOf(scene) < 0) {
    engine().log().Error("LevelController: scene \"" + scene +
                         "\" is not in the build list; not loaded");
    return nullptr;
  }
  return scenes.LoadSceneAsync(scene);
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3. Flooring
// first makes this hold for negative values too.
int LevelController::RoundHalfToEven(float value) {
  const float below = std::floor(value);
  const float rest = value - below;
  float rounded = below;
  if (rest > 0.5f || (rest == 0.5f && std::fmod(below, 2.0f) != 0)) rounded = below + 1;
  return int(rounded);
}

void LevelController::LateUpdate() {
  // Without a bar the label is not updated either.
  eng::Image* bar = progressSlider.get();
  if (!bar) return;
  float shown;
  if (asyncOperation) {
    // The bar never runs backwards and stops short of full; the label tells the real progress.
    bar->fillAmount = std::clamp(std::max(asyncOperation->progress, bar->fillAmount), 0.0f, 0.8f);
    shown = asyncOperation->progress;
  } else {
    // Before any load: creep forward slowly so the screen looks alive.
    const float step = 0.001f * engine().time().unscaledDeltaTime;
    shown = bar->fillAmount + step;
    bar->fillAmount = std::min(bar->fillAmount + step, 0.4f);
  }
  if (eng::Text* label = progressPercentageText.get())
    label->text = std::to_string(RoundHalfToEven(shown * 100)) + ResourceManager::PERCENT_SIGN;
}

}  // namespace game

// The day lists, intro name and default level come from scene data, so changing a registered name
// here breaks its link to that data.
ENG_REGISTER_COMPONENT(game::LevelController, "LevelController") {
  t.base<eng::Behaviour>();
  t.field("isStartWithPlayIntro", &game::LevelController::isStartWithPlayIntro);
  t.field("DefaultLevelPref", &game::LevelController::DefaultLevelPref);
  t.field("IntroLevelName", &game::LevelController::IntroLevelName);
  t.field("IsAllLevelCompleted", &game::LevelController::IsAllLevelCompleted);
  t.field("levelName", &game::LevelController::levelName);
  t.field("rejectLevelName", &game::LevelController::rejectLevelName);
  t.field("progressSlider", &game::LevelController::progressSlider);
  t.field("progressPercentageText", &game::LevelController::progressPercentageText);
  t.op("GameStart", &game::LevelController::GameStart);
  t.op("InitGame", &game::LevelController::InitGame);
  t.op("MoveToGame", &game::LevelController::MoveToGame);
}
