/*
 * Turns the game's calls into progression and design events with fixed id texts and hands them to
 * the running engine's analytics service. Init starts that service, marks the session initialised
 * and classifies the start from the stored version text. Numbered-level events first pass a guard
 * that wants Init done and a level of at least 1; the infinite-level, ad, tutorial, variant and
 * free-form events do not go through it. A timed start returns a record with its start time, and
 * the caller passes that record to the matching end call, which sends the elapsed time.
 */
#include "game/hub/GAEventManager.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace game {

namespace {

using Self = GAEventManager;

// Session state lives with the engine, so every run (and every test engine) starts afresh.
struct AnalyticsSession : eng::EngineSystem {
  explicit AnalyticsSession(eng::Engine&) {}
  bool initialized = false;
  // Reads as a normal open until Init has classified the start, which is also what AppState
  // answers when no engine is running.
  Self::AppStateType appState = Self::AppStateType::Normal_Open;
  // Holds the last accepted timed start; the end event neither reads nor clears it.
  Self::LevelProgressTimeData level;
  Self::InfiniteLevelProgressTimeData infinite;
};

// Looked up on each call instead of being cached, so the state follows the current engine. Null
// without an engine, and the getters then return default values.
AnalyticsSession* Session() {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  return engine ? &engine->System<AnalyticsSession>() : nullptr;
}

// Null when there is no engine or the engine has no analytics service. The engine's services keep
// ownership of the pointer.
eng::Analytics* Service() {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  return engine ? engine->services().analytics.get() : nullptr;
}

// Without a service the event is dropped silently. An absent value is passed on as nullopt, which
// keeps it distinct from a value of 0.
void Design(const std::string& id, std::optional<double> value = std::nullopt) {
  if (eng::Analytics* a = Service()) a->Design(id, value);
}

void Progression(const char* status, const std::string& id,
                 std::optional<int> score = std::nullopt) {
  if (eng::Analytics* a = Service()) a->Progression(status, id, score);
}

// Without an engine both ends of a timing read 0, so the elapsed time is 0 as well.
float GameTime() {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  return engine ? float(engine->time().time) : 0.0f;
}

// The guard of every level-id event.
bool AcceptLevel(int level) {
  // Checked first, so a call before Init logs only the initialisation error, whatever the level.
  // Passing it also proves that a session exists, which LogLevelStartEventWithTime relies on.
  if (!Self::CheckGAInit()) return false;
  // Also stops the end event of a refused timed start, because its empty record carries level 0.
  if (level < 1) {
    if (eng::Engine* engine = eng::Engine::CurrentOrNull())
      engine->log().Error("Level num should start from 1");
    return false;
  }
  return true;
}

// Maps only ASCII A to Z and leaves other bytes alone, so the version comparison does not depend
// on the locale.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

}  // namespace

bool GAEventManager::IsInitialized() {
  AnalyticsSession* s = Session();
  return s && s->initialized;
}
GAEventManager::AppStateType GAEventManager::AppState() {
  AnalyticsSession* s = Session();
  return s ? s->appState : AppStateType::Normal_Open;
}
// Returns a copy, so a record the caller holds does not change when a later level starts.
GAEventManager::LevelProgressTimeData GAEventManager::levelProgressTimeData() {
  AnalyticsSession* s = Session();
  return s ? s->level : LevelProgressTimeData{};
}
GAEventManager::InfiniteLevelProgressTimeData GAEventManager::infiniteLevelProgressTimeData() {
  AnalyticsSession* s = Session();
  return s ? s->infinite : InfiniteLevelProgressTimeData{};
}

void GAEventManager::Init() {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return;
  if (eng::Analytics* a = Service()) a->Initialize();
  AnalyticsSession& s = engine->System<AnalyticsSession>();
  // Set even when there is no analytics service: level events then pass the guard and are dropped
  // in Progression and Design.
  s.initialized = true;
  eng::Prefs& prefs = engine->prefs();
  std::optional<std::string> stored;
  // Must be read before the new text is written below; in the other order the version would be
  // compared with itself and no first open or update would be found. HasString keeps a missing
  // entry apart from an empty one.
  if (prefs.HasString(kVersionKey)) stored = prefs.GetString(kVersionKey);
  s.appState = ClassifyStart(stored, DESKBELL_VERSION);
  // A second Init in the same run finds this text and sets the state to Normal_Open, so a first
  // open or an update shows only until then.
  prefs.SetString(kVersionKey, DESKBELL_VERSION);
}

GAEventManager::AppStateType GAEventManager::ClassifyStart(
    const std::optional<std::string>& storedVersion, const std::string& currentVersion) {
  if (!storedVersion) return AppStateType::First_Open;
  const std::string& a = *storedVersion;
  // Equal sizes are required before the loop, which lets one index serve both texts. "1.2B" and
  // "1.2b" match, while "1.2" and "1.2.0" differ in length and give Version_Update. Nothing is
  // ordered, so going back to a lower version is an update too.
  bool same = a.size() == currentVersion.size();
  for (size_t i = 0; same && i < a.size(); ++i) same = Lower(a[i]) == Lower(currentVersion[i]);
  return same ? AppStateType::Normal_Open : AppStateType::Version_Update;
}

std::string GAEventManager::LevelId(int level) {
  // Room for the longest 32-bit int, 11 characters with its sign, and the terminator.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", level);
  return std::string("level_") + digits;
}

// Reports the state the caller passes in, not the session's own, for example
// "GameFlow:Boot:First_Open".
void GAEventManager::LogAppBootEvent(AppStateType AppState1) {
  Design(std::string("GameFlow:Boot:") + NameOf(AppState1));
}

void GAEventManager::LogLevelStartEvent(int level) {
  if (AcceptLevel(level)) Progression("start", LevelId(level));
}
void GAEventManager::LogLevelEndEvent(int level) {
  if (AcceptLevel(level)) Progression("complete", LevelId(level));
}
void GAEventManager::LogLevelFailEvent(int level) {
  if (AcceptLevel(level)) Progression("fail", LevelId(level));
}
// Shares the level id with the other level events and is told apart only by its status word.
void GAEventManager::LogLevelUpEvent(int level) {
  if (AcceptLevel(level)) Progression("undefined", LevelId(level));
}

GAEventManager::LevelProgressTimeData GAEventManager::LogLevelStartEventWithTime(int level) {
  if (!AcceptLevel(level)) return {};
  Progression("start", LevelId(level));
  LevelProgressTimeData data(level, GameTime());
  // Needs no null check, since AcceptLevel succeeds only when a session exists.
  Session()->level = data;
  return data;
}

// Sends two events, the completion and the duration, both built from the caller's record. A record
// of level 7 started at 12.5 s and ended at 72.5 s gives "complete" for level_007 and
// "level_time:level_007" with 60.
void GAEventManager::LogLevelEndEventWithTime(const LevelProgressTimeData& data) {
  if (!AcceptLevel(data.level)) return;
  const std::string id = LevelId(data.level);
  Progression("complete", id);
  Design("level_time:" + id, double(GameTime() - data.levelStartTime));
}

// The level name is used as the id unchanged, and the score travels with the event.
void GAEventManager::LogInfiniteGameStartEvent(const std::string& levelName, int score) {
  Progression("start", levelName, score);
}
void GAEventManager::LogInfiniteGameEndEvent(const std::string& levelName, int score) {
  Progression("complete", levelName, score);
}

GAEventManager::InfiniteLevelProgressTimeData GAEventManager::LogInfiniteGameStartEventWithTimer(
    const std::string& levelName, int score) {
  Progression("start", levelName, score);
  InfiniteLevelProgressTimeData data(levelName, GameTime());
  // This path has no guard in front of it, so the session may be null; the record is still
  // returned to the caller.
  if (AnalyticsSession* s = Session()) s->infinite = data;
  return data;
}

void GAEventManager::LogInfiniteGameEndEventWithTimer(const InfiniteLevelProgressTimeData& data,
                                                      int score) {
  Progression("complete", data.level, score);
  Design("level_time:" + data.level, double(GameTime() - data.levelStartTime));
}

void GAEventManager::LogRewardAdCloseEvent(const std::string& placement) {
  Design("Ads_Log:RV:" + placement);
}
void GAEventManager::LogInterstitialAdOpenEvent(const std::string& placement) {
  Design("Ads_Log:FS_Open:" + placement);
}
void GAEventManager::LogInterstitialAdCloseEvent(const std::string& placement) {
  Design("Ads_Log:FS_Close:" + placement);
}
void GAEventManager::LogAbTestVariantEvent(BuildVariant buildVariant) {
  Design(std::string("Variant:") + NameOf(buildVariant));
}
// An empty level name leaves out its whole segment, so the id has no empty part:
// "GameFlow:state:Start" against "GameFlow:state:cave:Start".
void GAEventManager::LogGameplayStatusEvent(const std::string& levelname,
                                            GameplayStateType gameplayStateType) {
  const std::string state = NameOf(gameplayStateType);
  Design(levelname.empty() ? "GameFlow:state:" + state
                           : "GameFlow:state:" + levelname + ":" + state);
}
void GAEventManager::LogTutorialStartEvent(const std::string& tutorialtype) {
  Design(tutorialtype.empty() ? "GameFlow:Tuto_Start" : "GameFlow:Tuto_Start:" + tutorialtype);
}
void GAEventManager::LogTutorialEndEvent(const std::string& tutorialtype) {
  Design(tutorialtype.empty() ? "GameFlow:Tuto_End" : "GameFlow:Tuto_End:" + tutorialtype);
}
// The step number is not padded, unlike level ids: step 7 gives "GameFlow:Tuto_Step_7".
void GAEventManager::LogTutorialEvent(int tutorialStep) {
  Design("GameFlow:Tuto_Step_" + std::to_string(tutorialStep));
}
void GAEventManager::NewDesignEvent(const std::string& eventName) {
  Design(eventName);
}
void GAEventManager::NewDesignEvent(const std::string& eventName, float evenValue) {
  Design(eventName, double(evenValue));
}

// Without an engine there is no log to write to, so it returns false silently.
bool GAEventManager::CheckGAInit() {
  if (IsInitialized()) return true;
  if (eng::Engine* engine = eng::Engine::CurrentOrNull())
    engine->log().Error(
        "GAEventManager is not initialised yet: call GAEventManager::Init() first; event dropped");
  return false;
}

const char* GAEventManager::NameOf(AppStateType state) {
  switch (state) {
    case AppStateType::Normal_Open:
      return "Normal_Open";
    case AppStateType::First_Open:
      return "First_Open";
    case AppStateType::Version_Update:
      return "Version_Update";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "Normal_Open";
}

const char* GAEventManager::NameOf(GameplayStateType state) {
  switch (state) {
    case GameplayStateType::Default:
      return "Default";
    case GameplayStateType::Start:
      return "Start";
    case GameplayStateType::End:
      return "End";
    case GameplayStateType::Resume:
      return "Resume";
  }
  return "Default";
}

const char* GAEventManager::NameOf(BuildVariant variant) {
  // Indexed by the enumerator's number, so the order must follow BuildVariant, and the bound below
  // must grow with the list. A value of 7 falls back to "control".
  static constexpr const char* kNames[] = {"control",   "variant_1", "variant_2", "variant_3",
                                           "variant_4", "variant_5", "variant_6"};
  const int i = static_cast<int>(variant);
  return (i >= 0 && i < 7) ? kNames[i] : "control";
}

}  // namespace game
