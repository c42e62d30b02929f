// Event ids sent to the analytics service and the publisher.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "game/hub/EventManager.h"
#include "game/hub/GAEventManager.h"

namespace {

using GA = game::GAEventManager;
using Strings = std::vector<std::string>;

// One event as "design id", "design id=value" or "progression status id[=score]".
std::vector<std::string> Events(eng::Engine& engine) {
  // Events keep the order in which they were sent, and the tests compare whole lists, so an extra,
  // missing or misplaced event fails.
  std::vector<std::string> out;
  for (auto& e : engine.services().analytics->Events()) {
    std::string s = e.kind + " " + (e.kind == "progression" ? e.status + " " : "") + e.id;
    // The value is cut to a whole number: 4.0 becomes "4". Events without a value or a score get
    // no "=" part.
    if (e.value) s += "=" + std::to_string(int(*e.value));
    if (e.score) s += "=" + std::to_string(*e.score);
    out.push_back(s);
  }
  return out;
}

// Counts lines that begin with the error mark and contain `part`, so the same text logged at
// another level does not count.
int ErrorCount(eng::Engine& engine, const std::string& part) {
  int n = 0;
  for (auto& line : engine.services().log->Lines())
    if (line.rfind("[error] ", 0) == 0 && line.find(part) != std::string::npos) ++n;
  return n;
}

TEST(AnalyticsEvents, LevelIdsHaveAtLeastThreeDigits) {
  // Shorter numbers are padded with zeros and longer ones are left whole: 7 gives "007", 1234
  // stays as it is.
  const std::pair<int, const char*> cases[] = {{1, "level_001"},
                                               {7, "level_007"},
                                               {45, "level_045"},
                                               {123, "level_123"},
                                               {1234, "level_1234"}};
  for (auto& [level, id] : cases) EXPECT_EQ(GA::LevelId(level), id);
}

TEST(AnalyticsEvents, EveryOperationSendsItsId) {
  struct Case {
    std::function<void()> call;
    const char* sent;
  };
  // Some ids depend on the text: an empty name drops its segment together with the colon, and an
  // upgrade name is trimmed, put in lower case and joined with an underscore.
  const Case cases[] = {
      {[] { GA::LogAppBootEvent(GA::AppStateType::Version_Update); },
       "design GameFlow:Boot:Version_Update"},
      {[] { GA::LogLevelStartEvent(3); }, "progression start level_003"},
      {[] { GA::LogLevelEndEvent(12); }, "progression complete level_012"},
      {[] { GA::LogLevelFailEvent(4); }, "progression fail level_004"},
      {[] { GA::LogLevelUpEvent(5); }, "progression undefined level_005"},
      {[] { GA::LogInfiniteGameStartEvent("Endless", 40); }, "progression start Endless=40"},
      {[] { GA::LogInfiniteGameEndEvent("Endless", 41); }, "progression complete Endless=41"},
      {[] { GA::LogRewardAdCloseEvent("shop"); }, "design Ads_Log:RV:shop"},
      {[] { GA::LogInterstitialAdOpenEvent("end"); }, "design Ads_Log:FS_Open:end"},
      {[] { GA::LogInterstitialAdCloseEvent("end"); }, "design Ads_Log:FS_Close:end"},
      {[] { GA::LogAbTestVariantEvent(GA::BuildVariant::variant_3); }, "design Variant:variant_3"},
      {[] { GA::LogAbTestVariantEvent(GA::BuildVariant::control); }, "design Variant:control"},
      {[] { GA::LogGameplayStatusEvent("", GA::GameplayStateType::Resume); },
       "design GameFlow:state:Resume"},
      {[] { GA::LogGameplayStatusEvent("Day02", GA::GameplayStateType::End); },
       "design GameFlow:state:Day02:End"},
      {[] { GA::LogTutorialStartEvent(""); }, "design GameFlow:Tuto_Start"},
      {[] { GA::LogTutorialStartEvent("scanner"); }, "design GameFlow:Tuto_Start:scanner"},
      {[] { GA::LogTutorialEndEvent(""); }, "design GameFlow:Tuto_End"},
      {[] { GA::LogTutorialEndEvent("scanner"); }, "design GameFlow:Tuto_End:scanner"},
      {[] { GA::LogTutorialEvent(2); }, "design GameFlow:Tuto_Step_2"},
      {[] { GA::NewDesignEvent("custom:hair:3"); }, "design custom:hair:3"},
      {[] { GA::NewDesignEvent("coins", 250); }, "design coins=250"},
      {[] { game::EventManager::TriggerMetaUpgrade("  Science Lab\t"); },
       "design Upgrade:science_lab"},
  };
  for (const Case& c : cases) {
    // The calls take no engine and work on the one alive at the time. A new one for each case has
    // to exist before Init and starts with an empty event list.
    eng::Engine engine;
    GA::Init();
    c.call();
    EXPECT_EQ(Events(engine), Strings({c.sent}));
  }
}

TEST(AnalyticsEvents, LevelEventsRefuseLevelsBelowOneAndCallsBeforeInit) {
  // Wraps the six operations in one signature so that they share the same checks. The timed ones
  // need lambdas, because one returns a record and the other takes one.
  const std::function<void(int)> levelEvents[] = {
      GA::LogLevelStartEvent,
      GA::LogLevelEndEvent,
      GA::LogLevelFailEvent,
      GA::LogLevelUpEvent,
      [](int level) { GA::LogLevelStartEventWithTime(level); },
      [](int level) {
        GA::LogLevelEndEventWithTime({level, 0});
      }};
  for (size_t i = 0; i < std::size(levelEvents); ++i) {
    // The checks sit in a loop, so a failure needs the index to show which operation it came from.
    SCOPED_TRACE("operation " + std::to_string(i));
    {
      eng::Engine engine;
      // Level 2 is valid, so the missing Init is the one reason left to refuse it.
      levelEvents[i](2);
      // Init ran in earlier passes, but for engines that are gone; a new engine starts
      // uninitialised.
      EXPECT_FALSE(GA::IsInitialized());
      EXPECT_EQ(ErrorCount(engine, "GAEventManager::Init()"), 1);
      EXPECT_TRUE(Events(engine).empty());
    }
    // 0 is the first value below the limit, -1 covers negative numbers. Init has run here, so just
    // the level can be at fault.
    for (int level : {0, -1}) {
      eng::Engine engine;
      GA::Init();
      levelEvents[i](level);
      EXPECT_EQ(ErrorCount(engine, "Level num should start from 1"), 1);
      EXPECT_TRUE(Events(engine).empty());
    }
  }
}

TEST(AnalyticsEvents, TimedLevelReportsItsGameTime) {
  eng::Engine engine;
  GA::Init();
  // Moves the clock off zero, so the duration has to be a difference and cannot simply be the end
  // time.
  engine.Tick(1.0f);
  GA::LevelProgressTimeData started = GA::LogLevelStartEventWithTime(6);
  EXPECT_EQ(started.level, 6);
  EXPECT_FLOAT_EQ(started.levelStartTime, 1.0f);
  // The start also keeps its record inside the manager, besides returning it.
  EXPECT_EQ(GA::levelProgressTimeData().level, 6);
  engine.time().timeScale = 0.5f;
  // 8 ticks of 1 s at half speed take the game clock from 1 to 5, so 4 is reported; unscaled time
  // would give 8.
  for (int i = 0; i < 8; ++i) engine.Tick(1.0f);  // four seconds of game time
  GA::LogLevelEndEventWithTime(started);

  auto timedInfinite = GA::LogInfiniteGameStartEventWithTimer("Endless", 3);
  EXPECT_EQ(GA::infiniteLevelProgressTimeData().level, "Endless");
  engine.Tick(4.0f);  // two seconds
  GA::LogInfiniteGameEndEventWithTimer(timedInfinite, 9);
  // The completion is sent before the event with the time, and the list fixes that order.
  EXPECT_EQ(Events(engine),
            Strings({"progression start level_006", "progression complete level_006",
                     "design level_time:level_006=4", "progression start Endless=3",
                     "progression complete Endless=9", "design level_time:Endless=2"}));
}

TEST(AnalyticsEvents, StartClassificationComparesVersionsIgnoringCase) {
  struct Case {
    // Empty means no version was ever stored, which differs from a stored empty string: the first
    // gives First_Open, the second Version_Update.
    std::optional<std::string> stored;
    const char* current;
    GA::AppStateType state;
  };
  const Case cases[] = {
      {std::nullopt, "0.1.0", GA::AppStateType::First_Open},
      {"", "0.1.0", GA::AppStateType::Version_Update},
      {"0.1.0", "0.1.0", GA::AppStateType::Normal_Open},
      {"0.1.0-RC", "0.1.0-rc", GA::AppStateType::Normal_Open},
      {"0.0.9", "0.1.0", GA::AppStateType::Version_Update},
      {"0.1.0", "0.1.0.1", GA::AppStateType::Version_Update},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GA::ClassifyStart(c.stored, c.current), c.state)
        << (c.stored ? *c.stored : "(none)") << " -> " << c.current;
}

TEST(AnalyticsEvents, LevelStartGoesToBothServicesFromLevelOne) {
  eng::Engine engine;
  GA::Init();
  // Level 0 is refused before either service hears of it; neither list below has an entry for it.
  game::EventManager::TriggerLevelStartEvent(0);
  EXPECT_EQ(ErrorCount(engine, "level should be start form 1"), 1);
  game::EventManager::TriggerLevelStartEvent(1);
  game::EventManager::TriggerLevelEndEvent(1);
  // The fail event takes no level and reads it from this preference, hence "failed 4".
  engine.prefs().SetInt("level", 4);
  game::EventManager::TriggerLevelFailEvent();

  // An event without a mission would show as -1 and so fail the comparison.
  std::vector<std::string> calls;
  for (auto& e : engine.services().publisher->Events())
    calls.push_back(e.call + " " + std::to_string(e.mission.value_or(-1)));
  EXPECT_EQ(calls, Strings({"started 1", "completed 1", "failed 4"}));
  // The failure is missing here on purpose: it goes to the publisher alone.
  EXPECT_EQ(Events(engine),
            Strings({"progression start level_001", "progression complete level_001"}));
}

}  // namespace
