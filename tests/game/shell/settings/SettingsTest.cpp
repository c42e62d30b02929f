// The settings screen, the interface sounds and the hidden day picker, in a day scene booted
// from test content.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/media/Audio.h"
#include "engine/services/SqlitePrefs.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TestingLevelScreen.h"
#include "game/shell/UI_Settings.h"
#include "game/story/Dialogue.h"
#include "tests/game/story/display/DisplayHarness.h"

namespace {

using display_test::Day;
using display_test::DayOptions;
using display_test::TempDir;

// Paths of objects in the day scene. The settings path is also the start of the paths to the
// switch labels.
constexpr const char* kSettings = "HUD/Canvas/SettingsPanel";
constexpr const char* kSoundButton = "HUD/Canvas/SettingsPanel/Window/Sound";
constexpr const char* kHapticButton = "HUD/Canvas/SettingsPanel/Window/Haptic";

// Opens the settings screen with named pictures on its switches.
game::UI_Settings& OpenSettings(Day& day) {
  auto& settings = day.Get<game::UI_Settings>(kSettings);
  // The pictures have a name and no image, which is enough because the tests compare sprite names
  // only.
  settings.soundOn = {"sound_on", nullptr};
  settings.soundOff = {"sound_off", nullptr};
  settings.hapticOn = {"haptic_on", nullptr};
  settings.hapticOff = {"haptic_off", nullptr};
  // The screen is opened through the button's handler, not by activating the panel, so the day is
  // paused as it is in play.
  day.ui().SettingBtnclick();
  day.Tick();  // its first frame
  return settings;
}

float Volume(Day& day) {
  return day.engine.System<eng::AudioSystem>().globalVolume();
}

// Opening the screen also applies the saved sound to the global volume. A value other than "ON",
// such as "loud" or "buzz", shows the off picture, and for the sound it also gives volume 0.
TEST(SettingsScreen, OpeningPausesTheDayAndShowsTheSavedSettings) {
  struct Case {
    const char* sound;
    const char* haptic;
    const char* soundPicture;
    const char* hapticPicture;
    float volume;
    const char* line;
  };
  const Case cases[] = {{"ON", "ON", "sound_on", "haptic_on", 1, "Sound ON"},
                        {"OFF", "OFF", "sound_off", "haptic_off", 0, "Sound OFF"},
                        {"loud", "buzz", "sound_off", "haptic_off", 0, "Sound OFF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    Day day;
    // The values must be saved before the screen opens, because opening is what reads them.
    day.prefs().SetString("sound", c.sound);
    day.prefs().SetString("haptic", c.haptic);
    auto& settings = OpenSettings(day);
    EXPECT_TRUE(settings.gameObject().activeSelf());
    EXPECT_FALSE(day.timeline().isPlaying());
    EXPECT_EQ(settings.Sound->sprite.name, c.soundPicture);
    EXPECT_EQ(settings.Haptic->sprite.name, c.hapticPicture);
    EXPECT_EQ(Volume(day), c.volume);
    EXPECT_EQ(day.LogCount(c.line), 1);
  }
}

// A press swaps "ON" and "OFF" and updates the preference and the picture together, and for the
// sound also the volume. Any other value is neither changed nor replaced by a default.
TEST(SettingsScreen, SwitchesToggleBetweenOnAndOffAndLeaveOtherValues) {
  Day day;
  auto& settings = OpenSettings(day);
  day.Press(kSoundButton);
  EXPECT_EQ(day.prefs().GetString("sound"), "OFF");
  EXPECT_EQ(Volume(day), 0);
  EXPECT_EQ(settings.Sound->sprite.name, "sound_off");
  day.Press(kSoundButton);
  EXPECT_EQ(day.prefs().GetString("sound"), "ON");
  EXPECT_EQ(Volume(day), 1);
  EXPECT_EQ(settings.Sound->sprite.name, "sound_on");

  day.Press(kHapticButton);
  EXPECT_EQ(day.prefs().GetString("haptic"), "OFF");
  EXPECT_EQ(settings.Haptic->sprite.name, "haptic_off");
  day.Press(kHapticButton);
  EXPECT_EQ(day.prefs().GetString("haptic"), "ON");
  EXPECT_EQ(settings.Haptic->sprite.name, "haptic_on");

  // A value that is neither is left alone.
  day.prefs().SetString("sound", "loud");
  day.prefs().SetString("haptic", "");
  day.Press(kSoundButton);
  day.Press(kHapticButton);
  EXPECT_EQ(day.prefs().GetString("sound"), "loud");
  EXPECT_EQ(day.prefs().GetString("haptic"), "");
  // The volume is still 1 from the last switch to "ON": a press on an unknown value does not apply
  // it. Opening the screen with "loud" saved would give 0 instead.
  EXPECT_EQ(Volume(day), 1);
}

// The inner block destroys the day and its preferences before the database is opened again, so the
// values read below come from disk and not from memory.
TEST(SettingsScreen, TheSwitchesAreSavedForTheNextGame) {
  TempDir data;
  {
    eng::Services services = eng::Services::Recording();
    // Only the preferences are replaced, the other services keep recording. This has to happen
    // before the services are moved into the day.
    services.prefs = std::make_unique<eng::SqlitePrefs>(data.path());
    Day day({}, std::move(services));
    OpenSettings(day);
    day.Press(kSoundButton);
    day.Press(kHapticButton);
  }
  eng::SqlitePrefs reopened(data.path());
  EXPECT_EQ(reopened.GetString("sound"), "OFF");
  EXPECT_EQ(reopened.GetString("haptic"), "OFF");
}

// The timeline was playing when the screen opened, so closing starts it again. The next test
// covers a day that was already paused.
TEST(SettingsScreen, ClosingResumesThePausedDay) {
  Day day;
  auto& settings = OpenSettings(day);
  day.Press("HUD/Canvas/SettingsPanel/Window/Close");
  EXPECT_FALSE(settings.gameObject().activeSelf());
  EXPECT_TRUE(day.timeline().isPlaying());
}

// A day paused for a decision stays paused: the settings did not pause it.
TEST(SettingsScreen, ClosingLeavesADecisionWaiting) {
  Day day;
  // The pause must come before the screen opens, so that the screen finds a day it did not stop
  // itself.
  day.timeline().Pause();
  OpenSettings(day);
  day.Press("HUD/Canvas/SettingsPanel/Window/Close");
  // The extra frame would catch a resume that happens only after the press has been handled.
  day.Tick();
  EXPECT_FALSE(day.timeline().isPlaying());
}

TEST(SettingsScreen, EachSwitchReadsOnOrOff) {
  Day day;
  day.prefs().SetString("haptic", "OFF");
  OpenSettings(day);
  // Builds the path of a switch's label from its row name, for example
  // "HUD/Canvas/SettingsPanel/Window/Sound/State".
  auto state = [&](const char* row) {
    return day.Get<eng::Text>(std::string(kSettings) + "/Window/" + row + "/State").text;
  };
  EXPECT_EQ(state("Sound"), "ON");
  EXPECT_EQ(state("Haptic"), "OFF");
  // The switches start in opposite states, so a press that changed the wrong row would show up in
  // the labels.
  day.Press(kSoundButton);
  day.Press(kHapticButton);
  EXPECT_EQ(state("Sound"), "OFF");
  EXPECT_EQ(state("Haptic"), "ON");
}

// Queues one key event and runs one frame so that the input system handles it before the caller
// checks the result.
void Key(Day& day, const char* name) {
  eng::RawInputEvent e;
  e.kind = eng::RawInputEvent::Kind::Key;
  e.key = name;
  day.engine.System<eng::InputSystem>().Push(e);
  day.Tick();
}

// Presses and releases at one point in two separate frames. The same event is reused, so the
// release has the position of the press.
void Tap(Day& day, eng::Vec2 at) {
  eng::RawInputEvent e;
  e.position = at;
  e.kind = eng::RawInputEvent::Kind::PointerDown;
  day.engine.System<eng::InputSystem>().Push(e);
  day.Tick();
  e.kind = eng::RawInputEvent::Kind::PointerUp;
  day.engine.System<eng::InputSystem>().Push(e);
  day.Tick();
}

// Escape, the back key and a tap beside the window close the screen as CLOSE does.
TEST(SettingsScreen, BackKeyAndATapBesideTheWindowClose) {
  struct Case {
    const char* how;
    std::function<void(Day&)> act;
  };
  // Around this centre the window covers x from 65 to 475 and y from 280 to 680, with y growing
  // upwards. The taps at y 120 and at x 20 are therefore outside it.
  const eng::Vec2 centre{270, 480};  // the settings window, 410 x 400 pixels here
  const Case cases[] = {
      {"escape", [](Day& d) { Key(d, "escape"); }},
      {"back", [](Day& d) { Key(d, "back"); }},
      {"tap below the window",
       [&](Day& d) {
         Tap(d, {centre.x, 120});
       }},
      {"tap beside the window",
       [&](Day& d) {
         Tap(d, {20, centre.y});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case needs its own day, since the action closes the screen and resumes the timeline.
    Day day;
    auto& settings = OpenSettings(day);
    c.act(day);
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_TRUE(day.timeline().isPlaying());
  }
  // A tap inside the window that misses its buttons, or another key, leaves it open.
  Day day;
  auto& settings = OpenSettings(day);
  // This is y 650, still 30 pixels inside the window's upper edge, so the tap must not count as
  // one beside the window.
  Tap(day, {centre.x, centre.y + 170});  // beside the title
  Key(day, "space");
  EXPECT_TRUE(settings.gameObject().activeSelf());
  EXPECT_FALSE(day.timeline().isPlaying());
}

// One back press closes one panel: the one opened last.
TEST(SettingsScreen, BackClosesOnlyTheTopPanel) {
  Day day;
  auto& settings = OpenSettings(day);
  // The debug panel is opened second, which makes it the top panel although the settings are still
  // open beneath it.
  day.ui().EnbleDisbleDebugPanel();
  day.Tick();
  eng::SceneObject& debug = day.Find("HUD/Canvas/DebugPanel");
  ASSERT_TRUE(debug.activeSelf());
  // Each Key call sends one event, so the first press must leave the settings open and only the
  // second may close them.
  Key(day, "escape");
  EXPECT_FALSE(debug.activeSelf());
  EXPECT_TRUE(settings.gameObject().activeSelf());
  Key(day, "escape");
  EXPECT_FALSE(settings.gameObject().activeSelf());
}

// ---- interface sounds -------------------------------------------------------------------------

TEST(SoundPlayer, PlaysTheThreeInterfaceSoundsByNameAndNothingElse) {
  // The player sits on the HUD object together with the audio source it plays through, and the
  // shared instance must be that same component.
  Day day;
  auto& sounds = *game::SoundManager::instance.get();
  EXPECT_EQ(&sounds, &day.Get<game::SoundManager>("HUD"));
  ASSERT_TRUE(sounds.moneyCollect) << "loaded from Sound/MoneyCollect";
  ASSERT_TRUE(sounds.confitte);
  EXPECT_EQ(sounds.audioSrc.get(), &day.Get<eng::AudioSource>("HUD"));
  // The test loads this clip itself, while the other two must already have been loaded by the
  // player.
  sounds.buttonClicked = eng::LoadAudioClip(day.engine, "Sound/ButtonClick");

  auto* audio = day.engine.System<eng::AudioSystem>().recording();
  ASSERT_NE(audio, nullptr);
  // Sounds recorded while the day was starting are skipped by comparing only the entries after
  // this count.
  const size_t before = audio->played.size();
  // "Confitte" is asked for twice in a row and must play twice. "Applause" is not one of the known
  // names, so it adds no entry: the played list has four clips.
  for (const char* name : {"ButtonClick", "MoneyCollect", "Confitte", "Confitte", "Applause", ""})
    sounds.PlaySound(name);
  std::vector<std::string> played;
  for (size_t i = before; i < audio->played.size(); ++i) played.push_back(audio->played[i].clip);
  EXPECT_EQ(played, (std::vector<std::string>{"Sound/ButtonClick", "Sound/MoneyCollect",
                                              "Sound/Confitte", "Sound/Confitte"}));
}

// Adding a second player, as another object in a scene might, must not take over the shared
// instance that callers use.
TEST(SoundPlayer, TheFirstPlayerStaysTheOne) {
  Day day;
  game::SoundManager* first = game::SoundManager::instance.get();
  ASSERT_NE(first, nullptr);
  day.engine.CreateObject("MoreSound").AddComponent<game::SoundManager>();
  EXPECT_EQ(game::SoundManager::instance.get(), first);
}

TEST(SoundPlayer, AMissingResourceLeavesItsClipEmpty) {
  Day day;
  auto& sounds = *game::SoundManager::instance.get();
  std::filesystem::path empty = std::filesystem::temp_directory_path();
  day.engine.System<eng::AudioSystem>().SetContentDir(empty / "deskbell-no-such-content");
  // Start is called again by hand to repeat the loading against a directory without content. Both
  // clips must end up empty, not keep what was loaded earlier.
  sounds.Start();
  EXPECT_FALSE(sounds.moneyCollect);
  EXPECT_FALSE(sounds.confitte);
  sounds.PlaySound("MoneyCollect");  // silent, no failure
}

// ---- the hidden day picker --------------------------------------------------------------------

TEST(SettingsDayPicker, OneButtonPerDayAndAChoiceOpensThatDayAtOnce) {
  // The day starts at level 2 and the choice below is 5, so the saved level has to change for the
  // test to pass.
  Day day({.days = 21, .level = 2});
  auto& panel = day.Get<game::InSceneScreen>("HUD/Canvas/InScenePanel");
  // The picker has no visible button of its own: it is opened by repeated presses on the level
  // display, nine here.
  for (int i = 0; i < 9; ++i) panel.PointerDownOnLevel();
  day.Tick();  // the picker's first frame lays out its buttons
  const std::string days = "HUD/Canvas/TestingLevel/Days/";
  for (int i = 0; i < 21; ++i) {
    // The buttons are named after their day index, 0 to 20 for 21 days. This lookup gives null for
    // a missing object, which also lets the test check below that there is no button 21.
    eng::SceneObject* button = day.engine.FindByPath(days + std::to_string(i));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_TRUE(button->activeInHierarchy());
    // The label is the button's first child, so the order of children in the template matters.
    EXPECT_EQ(button->children().front()->GetComponent<eng::Text>()->text,
              "DAY " + std::to_string(i));
  }
  EXPECT_EQ(day.engine.FindByPath(days + "21"), nullptr);
  EXPECT_FALSE(day.Find(days + "LevelButton").activeSelf()) << "the template stays hidden";

  // The press saves the chosen day at once, and the scene has changed after one more frame.
  day.Press(days + "5");
  EXPECT_EQ(day.prefs().GetInt("level"), 5);
  day.Tick();
  EXPECT_EQ(day.scene(), "Day05") << "the sixth scene of the list, without the day mapping";
}

}  // namespace
