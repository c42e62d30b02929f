// The boot sequence: first-run values, sound, services, the boot event, intro or saved day.
#include <gtest/gtest.h>

#include <functional>

#include "engine/services/EventAdapters.h"
#include "game/util/JsonHelper.h"
#include "tests/game/shell/BootHarness.h"

namespace {

using shell_test::Boot;
using Strings = std::vector<std::string>;

// A fresh player gets everything in one frame: the single Tick stores the first-run values, sets
// the volume, reports the boot event and requests the intro.
TEST(Boot, FreshPlayerGetsFirstRunValuesAndTheIntro) {
  // The default recording services are used without a shared data directory, so no earlier test
  // can leave saved values behind.
  Boot boot;
  boot.Tick();

  const std::pair<const char*, int> firstRun[] = {{"isGameFirstTimeOpen", 1},
                                                  {"scoreValue", 5000},
                                                  {"diamond", 0},
                                                  {"MetaAssets", 1},
                                                  {"SchoolRank", 9000},
                                                  {"maxteacher", 10},
                                                  {"maxstudent", 37},
                                                  {"StudentCount", 25},
                                                  {"StudentHappiness", 25},
                                                  {"TeacherCount", 5},
                                                  {"TeacherHappiness", 50},
                                                  {"Like", 100},
                                                  {"DisLike", 50},
                                                  {"ISPlayIntro_1", 0},
                                                  {"level", 0}};
  for (auto& [key, value] : firstRun) {
    // The presence check separates a stored 0, as for "diamond" or "level", from a key that was
    // never written.
    EXPECT_TRUE(boot.prefs().HasInt(key)) << key;
    EXPECT_EQ(boot.prefs().GetInt(key), value) << key;
  }
  EXPECT_EQ(boot.prefs().GetString("sound"), "ON");
  EXPECT_EQ(boot.prefs().GetString("haptic"), "ON");
  EXPECT_TRUE(boot.prefs().HasString("RejectionLevels"));
  EXPECT_EQ(boot.prefs().GetString("RejectionLevels"), "");
  EXPECT_EQ(boot.prefs().GetString("mygame_version_0987654321"), DESKBELL_VERSION);
  EXPECT_FLOAT_EQ(boot.GlobalVolume(), 1);

  EXPECT_EQ(boot.LogCount("school rank set in player prefs..."), 1);
  // Services hold the analytics by interface, and Initialized() is read from the recording type.
  // The ASSERT below ends the test before a failed cast is dereferenced.
  auto* analytics = dynamic_cast<eng::RecordingAnalytics*>(boot.engine.services().analytics.get());
  ASSERT_NE(analytics, nullptr);
  EXPECT_TRUE(analytics->Initialized());
  EXPECT_EQ(boot.DesignIds(), Strings({"GameFlow:Boot:First_Open"}));
  // The intro starts loading in the boot frame itself.
  ASSERT_TRUE(boot.controller().asyncOperation);
  EXPECT_EQ(boot.controller().asyncOperation->scene, "Intro");

  EXPECT_EQ(boot.RunUntilLoaded(), "Intro");
  // Going to the intro counts as no level start, so the publisher has only the setup call and
  // there is no progression event, even after the intro has opened.
  EXPECT_EQ(boot.PublisherCalls(), Strings({"setup"}));
  EXPECT_TRUE(boot.Progressions().empty());
}

// Four boots share one data directory and are told apart by what the previous one saved. They
// report First_Open, Normal_Open, Version_Update and Normal_Open in that order, so the blocks
// depend on each other and can't be reordered.
TEST(Boot, LaterBootsKeepTheSavedValuesAndClassifyTheStart) {
  shell_test::TempDir dataDir;
  {
    // Each boot lives in its own block, so its engine and preferences are destroyed before the
    // next boot opens the same database.
    Boot first(shell_test::PersistentPrefs(dataDir.path()));
    first.Tick();
    EXPECT_EQ(first.DesignIds(), Strings({"GameFlow:Boot:First_Open"}));
    // The player plays on: the values move away from their first-run values.
    first.prefs().SetInt("scoreValue", 1234);
    first.prefs().SetInt("SchoolRank", 8800);
    first.prefs().SetString("haptic", "OFF");
    // With the intro marked as done and "level" at 2, the second boot goes straight to Day02.
    first.prefs().SetInt("ISPlayIntro_1", 1);
    first.prefs().SetInt("level", 2);
  }
  {
    Boot second(shell_test::PersistentPrefs(dataDir.path()));
    second.Tick();
    EXPECT_EQ(second.DesignIds(), Strings({"GameFlow:Boot:Normal_Open"}));
    EXPECT_EQ(second.prefs().GetInt("scoreValue"), 1234);
    EXPECT_EQ(second.prefs().GetInt("SchoolRank"), 8800);
    EXPECT_EQ(second.prefs().GetString("haptic"), "OFF");
    EXPECT_EQ(second.prefs().GetInt("level"), 2);
    // Nothing changed "diamond" after the first boot, so it still has its first-run 0 next to the
    // values that moved.
    EXPECT_EQ(second.prefs().GetInt("diamond"), 0);
    EXPECT_EQ(second.RunUntilLoaded(), "Day02");
    // An update installs a new version over the saved progress.
    second.prefs().SetString("mygame_version_0987654321", "0.0.9");
  }
  {
    // The saved "0.0.9" differs from the running version, which makes this start an update. The
    // boot then stores the running version and leaves the progress alone: the score is still 1234.
    Boot updated(shell_test::PersistentPrefs(dataDir.path()));
    updated.Tick();
    EXPECT_EQ(updated.DesignIds(), Strings({"GameFlow:Boot:Version_Update"}));
    EXPECT_EQ(updated.prefs().GetString("mygame_version_0987654321"), DESKBELL_VERSION);
    EXPECT_EQ(updated.prefs().GetInt("scoreValue"), 1234);
  }
  {
    Boot again(shell_test::PersistentPrefs(dataDir.path()));
    again.Tick();
    // The previous boot stored the running version, so the same update is not reported a second
    // time.
    EXPECT_EQ(again.DesignIds(), Strings({"GameFlow:Boot:Normal_Open"}));
  }
}

TEST(Boot, SoundSettingSetsTheGlobalVolume) {
  // Only the exact text "ON" gives volume 1. The comparison is case-sensitive, so "on" is silent
  // just like "OFF".
  const std::pair<const char*, float> cases[] = {{"ON", 1}, {"OFF", 0}, {"on", 0}, {"", 0}};
  for (auto& [sound, volume] : cases) {
    Boot boot;
    // Marking the game as already started keeps the boot from replacing the chosen sound with its
    // first-run "ON".
    boot.ReturningPlayer(1);
    boot.prefs().SetString("sound", sound);
    boot.Tick();
    EXPECT_FLOAT_EQ(boot.GlobalVolume(), volume) << "sound \"" << sound << "\"";
    // The boot reads the setting but does not normalise it, so an unknown value stays as it was
    // saved.
    EXPECT_EQ(boot.prefs().GetString("sound"), sound);
  }
}

// Unlike the intro, which is requested in the boot frame, a saved day is requested one frame
// later. The level-start events go out with that request, not with the boot.
TEST(Boot, ReturningPlayerLoadsTheSavedDayOneFrameLater) {
  Boot boot;
  boot.ReturningPlayer(1);
  boot.Tick();
  EXPECT_FALSE(boot.controller().asyncOperation);
  EXPECT_EQ(boot.PublisherCalls(), Strings({"setup"}));

  boot.Tick();
  ASSERT_TRUE(boot.controller().asyncOperation);
  EXPECT_EQ(boot.controller().asyncOperation->scene, "Day01");
  // LogCount searches for a substring, so the spelling must follow the logged text exactly. A line
  // for level 10 would also match this text.
  EXPECT_EQ(boot.LogCount("currnet Level:1"), 1);
  EXPECT_EQ(boot.PublisherCalls(), Strings({"setup", "started 1"}));
  EXPECT_EQ(boot.Progressions(), Strings({"start level_001"}));

  EXPECT_EQ(boot.RunUntilLoaded(), "Day01");
  // The load history shows that the day followed the boot scene directly, with no intro in
  // between.
  EXPECT_EQ(boot.scenes().scenesLoaded(), Strings({"Boot", "Day01"}));
}

// The intro opens only when isStartWithPlayIntro is set and ISPlayIntro_1 is still 0. The other
// three combinations open the saved day, here Day03 for level 3.
TEST(Boot, IntroSettingRoutesTheStart) {
  struct Case {
    bool startWithIntro;
    int introDone;
    const char* scene;
  };
  const Case cases[] = {
      {true, 0, "Intro"}, {true, 1, "Day03"}, {false, 0, "Day03"}, {false, 1, "Day03"}};
  for (const Case& c : cases) {
    Boot boot;
    boot.ReturningPlayer(3);
    // This has to come after ReturningPlayer, which sets the same key to 1, and before the first
    // Tick, which runs the boot sequence.
    boot.prefs().SetInt("ISPlayIntro_1", c.introDone);
    boot.controller().isStartWithPlayIntro = c.startWithIntro;
    EXPECT_EQ(boot.RunUntilLoaded(), c.scene)
        << "isStartWithPlayIntro " << c.startWithIntro << ", ISPlayIntro_1 " << c.introDone;
  }
}

// Level 0 sends no start event, so the only "started" call in the final list comes from the later
// move to Day01.
TEST(Boot, BootObjectSurvivesAndMovesToTheNextDay) {
  Boot boot;
  boot.ReturningPlayer(0);
  ASSERT_EQ(boot.RunUntilLoaded(), "Day00");
  ASSERT_TRUE(game::LevelController::instance);
  // The object is still found by its path after Day00 has replaced the boot scene, so it does not
  // belong to the scene that was closed.
  EXPECT_NE(boot.engine.FindByPath("LevelController"), nullptr);

  // A finished day advances "level" and asks the boot object for the next scene.
  boot.prefs().SetInt("level", 1);
  std::string error;
  // The method is called by its registered name, which also checks that it can be reached through
  // reflection. The error text is added to the failure message.
  ASSERT_TRUE(eng::Registry::Get().Call(boot.controller(), "MoveToGame", {}, &error)) << error;
  // RunUntilLoaded can't be used here: it stops as soon as the active scene is not "Boot", so it
  // would return Day00 without a single frame.
  for (int i = 0; i < 30 && boot.scenes().activeSceneName() == "Day00"; ++i) boot.Tick();
  EXPECT_EQ(boot.scenes().activeSceneName(), "Day01");
  EXPECT_EQ(boot.PublisherCalls(), Strings({"setup", "started 1"}));
}

// A call to InitGame while the intro is still loading replaces that load with the saved day.
TEST(Boot, InitGameLoadsTheSavedDayAfterOneFrame) {
  Boot boot;
  boot.ReturningPlayer(2);
  boot.controller().isStartWithPlayIntro = true;
  boot.prefs().SetInt("ISPlayIntro_1", 0);
  boot.Tick();  // on its way to the intro
  std::string error;
  ASSERT_TRUE(eng::Registry::Get().Call(boot.controller(), "InitGame", {}, &error)) << error;
  // Right after the call the pending load is still the intro. InitGame takes effect in the next
  // frame, when asyncOperation is replaced by a load of Day02.
  EXPECT_EQ(boot.controller().asyncOperation->scene, "Intro");
  boot.Tick();
  EXPECT_EQ(boot.controller().asyncOperation->scene, "Day02");
  EXPECT_EQ(boot.RunUntilLoaded(), "Day02");
}

// Each case puts one name that can't be loaded in a different place: the day list, the intro and
// the saved rejected days. A bad list entry falls back to Day00, the other two to the regular day
// for the saved level.
TEST(Boot, UnloadableNamesFallBackToAPlayableDayWithOneLogLine) {
  struct Case {
    const char* what;
    std::function<void(Boot&)> spoil;
    const char* scene;
    const char* logSays;
  };
  const Case cases[] = {
      {"a day name outside the build list",
       [](Boot& b) {
         b.ReturningPlayer(2);
         b.controller().levelName[2] = "Day02_missing";
       },
       "Day00", "\"Day02_missing\" is not in the build list"},
      {"an intro that does not exist",
       [](Boot& b) {
         b.ReturningPlayer(3);
         b.prefs().SetInt("ISPlayIntro_1", 0);
         b.controller().IntroLevelName = "NoIntro";
       },
       "Day03", "\"NoIntro\" is not in the build list"},
      {"a stale rejected day from an older save",
       [](Boot& b) {
         b.ReturningPlayer(1);
         // The saved form is an object with a "list" member. Level 1 picks the first entry of that
         // list.
         b.prefs().SetString("RejectionLevels", R"({"list":["Day07_old"]})");
         b.controller().IsAllLevelCompleted = true;
       },
       "Day01", "\"Day07_old\" is not in the build list"},
  };
  for (const Case& c : cases) {
    Boot boot;
    // The names are spoiled after the scene is built but before the first Tick, so the boot
    // sequence already sees them.
    c.spoil(boot);
    EXPECT_EQ(boot.RunUntilLoaded(300), c.scene) << c.what;
    EXPECT_EQ(boot.LogCount(c.logSays), 1) << c.what;
    // The first count proves that the expected name was refused. This one leaves the name out, so
    // a refusal of any other name, such as the fallback day, would fail the test.
    EXPECT_EQ(boot.LogCount("is not in the build list"), 1) << c.what;
  }
}

// LoadableOrNextDay returns a name from the build list unchanged. For another name it logs its
// second argument as the source and returns the next day: from day 1, "Day99" becomes "Day02".
TEST(Boot, NextSceneOutsideTheBuildListGoesOnToTheNextDay) {
  Boot boot;
  boot.ReturningPlayer(1);
  ASSERT_EQ(boot.RunUntilLoaded(), "Day01");
  EXPECT_EQ(boot.controller().LoadableOrNextDay("Day02", "test"), "Day02");
  EXPECT_EQ(boot.controller().LoadableOrNextDay("Day99", "NextSceneName"), "Day02");
  EXPECT_EQ(boot.LogCount("NextSceneName: scene \"Day99\" is not in the build list"), 1);
  // The last entry of the day list is the one that level 4 selects, so MoveToGame meets a name it
  // can't load and opens Day00.
  boot.controller().levelName.back() = "Gone";
  boot.prefs().SetInt("level", 4);
  boot.controller().MoveToGame();
  for (int i = 0; i < 30 && boot.scenes().activeSceneName() == "Day01"; ++i) boot.Tick();
  ASSERT_EQ(boot.scenes().activeSceneName(), "Day00");
  // From day 0 the next day is day 1.
  boot.controller().levelName.back() = "Day04";
  EXPECT_EQ(boot.controller().LoadableOrNextDay("Nowhere", "x"), "Day01");
}

// This boots the shipped content instead of the fixture, so it checks the content's wiring as well
// as the code.
TEST(Boot, ShippedContentBootsIntoTheIntro) {
  Boot boot(eng::Services::Recording(), DESKBELL_DEFAULT_CONTENT);
  ASSERT_EQ(boot.scenes().content().scenes.front(), "Boot");
  // The reference stays usable after the load below because the boot object outlives its scene.
  game::LevelController& controller = boot.controller();
  ASSERT_FALSE(controller.levelName.empty());
  // A day missing from the build list would only be refused when a player reached it, so every
  // entry is looked up here. A found name has an index of 0 or more.
  for (const std::string& day : controller.levelName)
    EXPECT_GE(boot.scenes().content().IndexOf(day), 0) << day;
  EXPECT_TRUE(controller.progressSlider);
  EXPECT_TRUE(controller.progressPercentageText);
  // The expected scene is read from the controller, so renaming the intro in the content does not
  // break this test.
  EXPECT_EQ(boot.RunUntilLoaded(), controller.IntroLevelName);
  EXPECT_TRUE(boot.scenes().errors().empty());
}

}  // namespace
