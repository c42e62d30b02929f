// Which scene MoveToGame opens for a saved day, and the level-start events it sends.
#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "game/hub/GAEventManager.h"
#include "game/util/JsonHelper.h"
#include "tests/game/shell/BootHarness.h"

namespace {

using shell_test::Boot;
using Strings = std::vector<std::string>;

// Day lists of any length over the fixture's five day scenes: entry i is "Day0" + i % 5.
std::vector<std::string> DayList(int count) {
  std::vector<std::string> days;
  for (int i = 0; i < count; ++i) days.push_back("Day0" + std::to_string(i % 5));
  return days;
}

struct MappingCase {
  int days;   // entries in levelName
  int level;  // saved day
  int index;  // expected index into levelName
};

TEST(DayMapping, SavedDayMapsOntoTheDayList) {
  const MappingCase cases[] = {
      // Inside the list: the day itself; the last entry at n - 1.
      {5, 0, 0},
      {5, 1, 1},
      {5, 4, 4},
      // Past the end: cycling through the first n - 1 scenes, from index 1.
      {5, 5, 1},
      {5, 7, 3},
      {5, 8, 0},
      {5, 9, 1},
      {5, 1000, 0},
      {21, 20, 20},
      {21, 21, 1},
      {21, 39, 19},
      {21, 40, 0},
      {21, 41, 1},
      // Two scenes: every later day is index 0.
      {2, 1, 1},
      {2, 2, 0},
      {2, 3, 0},
      // One scene: there is nothing to cycle through, so every day stays on it.
      {1, 0, 0},
      {1, 1, 0},
      {1, 7, 0},
      // A tampered negative day stays on the first scene.
      {5, -3, 0},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.days) + ", level " + std::to_string(c.level));
    Boot boot;
    boot.ReturningPlayer(c.level);
    boot.controller().levelName = DayList(c.days);
    EXPECT_EQ(boot.RunUntilLoaded(), DayList(c.days)[c.index]);
    EXPECT_EQ(boot.LogCount("currnet Level:" + std::to_string(c.index)), 1);
    if (c.index == 0) {
      EXPECT_EQ(boot.PublisherCalls(), Strings({"setup"}));
      EXPECT_TRUE(boot.Progressions().empty());
    } else {
      EXPECT_EQ(boot.PublisherCalls(), Strings({"setup", "started " + std::to_string(c.index)}));
      EXPECT_EQ(boot.Progressions(), Strings({"start " + game::GAEventManager::LevelId(c.index)}));
    }
  }
}

TEST(DayMapping, AllDaysCompletedReplaysTheRejectedDays) {
  struct Case {
    int level;
    const char* scene;
  };
  const Case cases[] = {
      {1, "Day03"},
      {2, "Day04"},
      {3, "Day01"},
      // No recorded rejected day for these indices: the regular list.
      {0, "Day00"},
      {4, "Day04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Boot boot;
    boot.ReturningPlayer(c.level);
    boot.prefs().SetString("RejectionLevels",
                           game::JsonHelper::Serialize<std::string>({"Day03", "Day04", "Day01"}));
    boot.controller().IsAllLevelCompleted = true;
    EXPECT_EQ(boot.RunUntilLoaded(), c.scene);
    EXPECT_EQ(boot.controller().rejectLevelName, Strings({"Day03", "Day04", "Day01"}));
    const Strings published =
        c.level > 0 ? Strings{"setup", "started " + std::to_string(c.level)} : Strings{"setup"};
    EXPECT_EQ(boot.PublisherCalls(), published);
  }
}

TEST(DayMapping, UnreadableSavedRejectionListReadsAsEmpty) {
  struct Case {
    const char* saved;
    int warnings;
  };
  const Case cases[] = {
      {"not a list", 1},
      {"[\"Day01\"]", 1},              // a bare array, not the wrapped form
      {"{\"list\":[1,2]}", 1},         // wrong element type
      {"{\"Items\":[\"Day01\"]}", 0},  // the other helper's form: no "list" member, so empty
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("saved ") + c.saved);
    Boot boot;
    boot.ReturningPlayer(2);
    boot.prefs().SetString("RejectionLevels", c.saved);
    boot.controller().IsAllLevelCompleted = true;
    EXPECT_EQ(boot.RunUntilLoaded(), "Day02");
    EXPECT_TRUE(boot.controller().rejectLevelName.empty());
    EXPECT_EQ(boot.LogCount("\"RejectionLevels\" is not a saved list"), c.warnings);
    EXPECT_EQ(boot.prefs().GetString("RejectionLevels"), c.saved);  // left for inspection
  }
}

TEST(DayMapping, EmptySavedListKeepsTheConfiguredRejectedDays) {
  Boot boot;
  boot.ReturningPlayer(1);
  boot.prefs().SetString("RejectionLevels", "");
  boot.controller().rejectLevelName = {"Day04"};
  boot.controller().IsAllLevelCompleted = true;
  EXPECT_EQ(boot.RunUntilLoaded(), "Day04");
}

TEST(DayMapping, ScenesOutsideTheBuildListAreRefusedForAPlayableDay) {
  struct Case {
    const char* what;
    std::vector<std::string> levelName;
    std::string savedRejected;
    std::string intro;
    int introDone;
    std::string refused;
    const char* playable;  // where the player goes instead
  };
  const Case cases[] = {
      {"day list", {"Day00", "Nowhere"}, "", "Intro", 1, "Nowhere", "Day00"},
      {"day list path", {"Day00", "../scenes/Day02"}, "", "Intro", 1, "../scenes/Day02", "Day00"},
      {"saved rejected day",
       {"Day00", "Day01"},
       game::JsonHelper::Serialize<std::string>({"/etc/passwd"}),
       "Intro",
       1,
       "/etc/passwd",
       "Day01"},
      {"intro", {"Day00", "Day01"}, "", "NoIntro", 0, "NoIntro", "Day01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot boot;
    boot.ReturningPlayer(1);
    boot.prefs().SetInt("ISPlayIntro_1", c.introDone);
    if (!c.savedRejected.empty()) {
      boot.prefs().SetString("RejectionLevels", c.savedRejected);
      boot.controller().IsAllLevelCompleted = true;
    }
    boot.controller().levelName = c.levelName;
    boot.controller().IntroLevelName = c.intro;
    // Never loaded, and never a dead loading screen: a playable day instead, one line each.
    EXPECT_EQ(boot.RunUntilLoaded(), c.playable);
    EXPECT_EQ(boot.scenes().scenesLoaded(), Strings({"Boot", c.playable}));
    EXPECT_EQ(boot.LogCount("\"" + c.refused + "\" is not in the build list"), 1);
    EXPECT_EQ(boot.LogCount("is not in the build list"), 1);
  }
}

TEST(DayMapping, NegativeSavedDayIsLoggedAndSetToTheFirstDay) {
  Boot boot;
  boot.ReturningPlayer(-4);
  boot.controller().levelName = DayList(5);
  EXPECT_EQ(boot.RunUntilLoaded(), "Day00");
  EXPECT_EQ(boot.LogCount("saved \"level\" is -4; playing from day 0"), 1);
  EXPECT_EQ(boot.prefs().GetInt("level"), 0);  // the day shows "DAY 0" and advances from there
}

TEST(DayMapping, EmptyDayListLoadsNothing) {
  Boot boot;
  boot.ReturningPlayer(1);
  boot.controller().levelName.clear();
  EXPECT_EQ(boot.RunUntilLoaded(), "Boot");
  EXPECT_EQ(boot.LogCount("no day scenes"), 1);
}

}  // namespace
