#pragma once
// The game's wrapper over the analytics service: initialisation, the start classification
// (first open, normal open, version update) and every event id the game sends.
#include <chrono>
#include <optional>
#include <string>

namespace game {

class GAEventManager {
 public:
  GAEventManager() = delete;

  enum class AppStateType { Normal_Open = 0, First_Open = 1, Version_Update = 2 };
  enum class GameplayStateType { Default = 0, Start = 1, End = 2, Resume = 3 };
  enum class BuildVariant {
    control = 0,
    variant_1 = 1,
    variant_2 = 2,
    variant_3 = 3,
    variant_4 = 4,
    variant_5 = 5,
    variant_6 = 6
  };

  struct LevelProgressTimeData {
    int level = 0;
    float levelStartTime = 0;  // seconds of game time
    LevelProgressTimeData() = default;
    LevelProgressTimeData(int lvl, float startTime) : level(lvl), levelStartTime(startTime) {}
  };
  struct InfiniteLevelProgressTimeData {
    std::string level;
    float levelStartTime = 0;
    InfiniteLevelProgressTimeData() = default;
    InfiniteLevelProgressTimeData(std::string lvl, float startTime)
        : level(std::move(lvl)), levelStartTime(startTime) {}
  };
  // Declared for the analytics back-end; the game does not fill or store it.
  struct AnalyticsData {
    std::chrono::system_clock::time_point firstOpenTime;
    int gameOpenCounter = 0;
  };

  // The preference key holding the version text seen at the previous boot.
  static constexpr const char* kVersionKey = "mygame_version_0987654321";

  // State of the running game's analytics session (per engine: a new engine starts afresh).
  static bool IsInitialized();
  static AppStateType AppState();
  static LevelProgressTimeData levelProgressTimeData();
  static InfiniteLevelProgressTimeData infiniteLevelProgressTimeData();

  // Initialises the analytics service, classifies this start and records the version text.
  static void Init();
  // The classification rule: no stored version is a first open; the same version (ignoring
  // letter case) a normal open; anything else a version update.
  static AppStateType ClassifyStart(const std::optional<std::string>& storedVersion,
                                    const std::string& currentVersion);
  // "level_" + the number with at least three digits (level_007, level_1234).
  static std::string LevelId(int level);

  static void LogAppBootEvent(AppStateType AppState1);

  // Level events refuse levels below 1 and calls before Init, with an error in the log.
  static void LogLevelStartEvent(int level);
  static void LogLevelEndEvent(int level);
  static void LogLevelFailEvent(int level);
  static void LogLevelUpEvent(int level);
  // A refused call stores nothing and returns an empty record (level 0).
  static LevelProgressTimeData LogLevelStartEventWithTime(int level);
  static void LogLevelEndEventWithTime(const LevelProgressTimeData& data);

  static void LogInfiniteGameStartEvent(const std::string& levelName, int score);
  static void LogInfiniteGameEndEvent(const std::string& levelName, int score);
  static InfiniteLevelProgressTimeData LogInfiniteGameStartEventWithTimer(
      const std::string& levelName, int score);
  static void LogInfiniteGameEndEventWithTimer(const InfiniteLevelProgressTimeData& data,
                                               int score);

  static void LogRewardAdCloseEvent(const std::string& placement);
  static void LogInterstitialAdOpenEvent(const std::string& placement);
  static void LogInterstitialAdCloseEvent(const std::string& placement);
  static void LogAbTestVariantEvent(BuildVariant buildVariant);
  static void LogGameplayStatusEvent(const std::string& levelname,
                                     GameplayStateType gameplayStateType);
  static void LogTutorialStartEvent(const std::string& tutorialtype);
  static void LogTutorialEndEvent(const std::string& tutorialtype);
  static void LogTutorialEvent(int tutorialStep);
  static void NewDesignEvent(const std::string& eventName);
  static void NewDesignEvent(const std::string& eventName, float evenValue);

  // True when initialised; otherwise logs why the level event is dropped.
  static bool CheckGAInit();

  static const char* NameOf(AppStateType state);
  static const char* NameOf(GameplayStateType state);
  static const char* NameOf(BuildVariant variant);
};

}  // namespace game
