// The tap, hold, timing, food, painting and locker minigames on their own days, driven frame by
// frame with a player's taps, holds and rubs.
#include <gtest/gtest.h>

#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderers.h"
#include "engine/render/PaintBrush.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/FoodPaintLocker.h"
#include "game/minigames/TapGames.h"
#include "game/minigames/TimingGames.h"
#include "tests/game/minigames/PickAndTapHarness.h"

namespace {

using pick_tap_test::Day;

// Brings a real day scene to one of its minigames, sends pointer input at screen points, and reads
// back the playhead, object states, log lines or preferences. The usual approach is to run the
// timeline until an object is active, then until the game pauses it, and then to start tapping;
// jumps along the timeline shorten the way. Waits are counted in frames of 1/60 s, and since a tap
// itself takes two frames, timed taps subtract them. Tolerances near one frame therefore tell a
// right duration from one that is merely close.
constexpr double kFrame = 1 / 60.0;

// Moves the day's timeline on to `seconds` (what it skips does not fire) and plays on.
void SkipTo(Day& day, double seconds) {
  // The playhead moves before the resume, so a day that a minigame has paused goes on from the new
  // place. Land ahead of the event you need, because an event that is jumped over never comes.
  day.timeline().SetTime(seconds);
  day.timeline().Resume();
  day.Tick();
}

// Starts the nurse's direct timeline `index` as the end of the one before would.
void NursePlays(Day& day, int index) {
  // OnDirectPlayTimeline takes no argument, so the index has to be in DPTCounter before the call.
  day.director().DPTCounter = index;
  day.director().OnDirectPlayTimeline();
  day.Tick();
}

// ---- taps and holds ---------------------------------------------------------------------------

// The sprint of sports day, paused by its tap minigame.
void ToTheSprint(Day& day) {
  // The sprint object comes on before the pause, hence two waits. A failed ASSERT leaves only this
  // helper, and the calling test still goes on.
  ASSERT_TRUE(day.RunUntilActive("Sprint"));
  ASSERT_TRUE(day.RunUntilPaused());
}

TEST(TapGames, EachTapPlaysHalfASecondOfTheTimeline) {
  for (int taps : {1, 2, 5}) {
    SCOPED_TRACE(taps);
    Day day("SportsDay");
    ToTheSprint(day);
    const double start = day.Playhead();
    // Tap runs two frames, so waiting a second less two frames puts the presses exactly one second
    // apart. The half second that a tap plays is then over before the next press.
    for (int i = 0; i < taps; ++i) {
      day.Tap(Day::kOpenSpot);
      day.RunFor(1 - 2 * kFrame);  // a tap a second
    }
    day.RunFor(1);
    EXPECT_FALSE(day.timeline().isPlaying());
    // Five taps must move the playhead by 2.5 s. Half a frame of tolerance means that one extra or
    // missing frame fails.
    EXPECT_NEAR(day.Playhead() - start, 0.5 * taps, kFrame / 2);
  }
}

TEST(TapGames, QuickTapsPlayOnUntilHalfASecondAfterTheLast) {
  Day day("SportsDay");
  ToTheSprint(day);
  const double start = day.Playhead();
  day.Tap(Day::kOpenSpot);
  // The two frames of the first tap count towards the 0.3 s, so the second press comes 0.3 s after
  // the first.
  day.RunFor(0.3 - 2 * kFrame);
  day.Tap(Day::kOpenSpot);
  // This check falls about 0.58 s after the first press. A stop still timed from that press would
  // have struck at 0.5 s.
  day.RunFor(0.25);
  EXPECT_TRUE(day.timeline().isPlaying()) << "no stop between the taps";
  day.RunFor(1);
  // The second press restarts the half second instead of adding one: 0.3 + 0.5 = 0.8 s, not 1 s.
  EXPECT_NEAR(day.Playhead() - start, 0.8, kFrame / 2);
}

// A button over the middle of the screen.
eng::SceneObject& ButtonInTheMiddle(Day& day) {
  eng::SceneObject& canvas = day.Find("HUD/Canvas");
  eng::SceneObject& b = day.engine.CreateObject("TestButton", &canvas, true);
  // Callers tap Day::kOpenSpot and rely on this square lying over that point. The button has no
  // handler, so a moving playhead comes from the tap game alone.
  b.rectTransform()->sizeDelta = {300, 300};
  b.AddComponent<eng::Image>();
  b.AddComponent<eng::Button>();
  return b;
}

TEST(TapGames, ATapOnAButtonAdvancesTheTapGameOfTheCanteenOnly) {
  {
    // The harness reaches the director and the timeline through static lookups, so the braces end
    // this day before the next one opens.
    Day day("SportsDay");
    ToTheSprint(day);
    ButtonInTheMiddle(day);
    const double start = day.Playhead();
    day.Tap(Day::kOpenSpot);
    day.RunFor(1);
    // The tolerance is far below one frame, so not even a single frame may have played.
    EXPECT_NEAR(day.Playhead(), start, 1e-9) << "TapTapMiniGame ignores taps on buttons";
  }
  {
    Day day("Canteen");
    auto& counter = day.Get<game::MiniGame30Script>("Counter");
    ASSERT_TRUE(day.RunUntilActive("Counter"));
    // With all four kinds marked and the total at 3, the counter is one food short. One
    // ParticleCall then ends the food game without tapping through it.
    counter.burger = counter.pizza = counter.coldDrink = counter.frenchFries = 1;
    counter.totalFoodCounter = 3;
    counter.ParticleCall({0, 0, 0});  // the fourth kind: the day plays on
    ASSERT_TRUE(day.RunUntilActive("Lunch"));
    ASSERT_TRUE(day.RunUntilPaused());
    ButtonInTheMiddle(day);
    const double start = day.Playhead();
    day.Tap(Day::kOpenSpot);
    day.RunFor(1);
    EXPECT_NEAR(day.Playhead() - start, 0.5, kFrame / 2) << "TapTapGame counts every press";
  }
}

TEST(TapGames, HoldingPlaysTheTimelineAndLiftingPausesIt) {
  Day day("SportsDay");
  ToTheSprint(day);
  // The playhead goes beyond both minigames, so neither stops the day before the cake sale.
  SkipTo(day, 18.4);  // past the sprint and the jump
  ASSERT_TRUE(day.RunUntilActive("CakeSale"));
  ASSERT_TRUE(day.RunUntilPaused());
  auto& coins = day.Get<eng::ParticleEffect>("Field/Tin/Coins");
  const double start = day.Playhead();
  day.Pointer(eng::RawInputEvent::Kind::PointerDown, Day::kOpenSpot);
  day.RunFor(1.5);
  EXPECT_TRUE(coins.isPlaying());
  day.Pointer(eng::RawInputEvent::Kind::PointerUp, Day::kOpenSpot);
  day.Tick();
  // The frames of the press and the release may or may not play, so the tolerance is a frame and a
  // half around 1.5 s.
  EXPECT_NEAR(day.Playhead() - start, 1.5, kFrame * 1.5);
  EXPECT_FALSE(coins.isPlaying());
  const double released = day.Playhead();
  day.RunFor(1);
  // Exact equality is right here: a paused playhead is not advanced, so there is no rounding to
  // allow for.
  EXPECT_EQ(day.Playhead(), released) << "paused until the next hold";
}

TEST(TapGames, ThePourPlaysOnlyWhileHeld) {
  Day day("NurseOffice");
  NursePlays(day, 1);
  ASSERT_TRUE(day.RunUntilActive("Pour"));
  // One more frame lets the pour pause the timeline after its object has come on.
  day.Tick();
  EXPECT_FALSE(day.timeline().isPlaying());
  const double start = day.Playhead();
  day.Hold(Day::kOpenSpot, 1);
  EXPECT_NEAR(day.Playhead() - start, 1, kFrame * 1.5);
  // The second wait repeats the same bound, which shows that the release stopped the playhead and
  // not just the end of the measurement.
  day.RunFor(1);
  EXPECT_NEAR(day.Playhead() - start, 1, kFrame * 1.5);
}

TEST(TapGames, TheFeverPromptPlaysASecondPerTapUntilTheNextTimeline) {
  Day day("NurseOffice");
  auto& prompts = day.Get<game::ThePrincipalMiniGame>("Prompts");
  ASSERT_GE(day.TimeUntil([&] { return prompts.isTapTapMiniGameStart; }), 0);
  // The name is read from the scene's own list, so the test follows the data if the fever asset is
  // renamed.
  const std::string fever = prompts.promptAssets.at(1);
  EXPECT_EQ(day.timeline().assetName(), fever);
  EXPECT_EQ(day.Get<eng::Text>("HUD/Canvas/TapTapMiniGame/Label").text, "Tap Tap To Check Fever");
  const double start = day.Playhead();
  day.Tap(Day::kOpenSpot);
  // The wait outlasts the one second that a tap plays, so the playhead has to stop by itself at 1
  // s.
  day.RunFor(1.5);
  EXPECT_NEAR(day.Playhead() - start, 1, kFrame * 1.5);
  // Taps a second apart play on without a cut until the asset gives way to the next one.
  for (int i = 0; i < 4 && day.timeline().assetName() == fever; ++i) {
    day.Tap(Day::kOpenSpot);
    day.RunFor(1 - 2 * kFrame);
  }
  EXPECT_EQ(day.timeline().assetName(), "Nurse_Pour");
  // The prompts get a frame to notice that the asset has changed before their flag and their panel
  // are read.
  day.Tick();
  EXPECT_FALSE(prompts.isTapTapMiniGameStart);
  EXPECT_FALSE(day.Find("HUD/Canvas/TapTapMiniGame").activeSelf());
  EXPECT_TRUE(day.timeline().isPlaying());
}

TEST(TapGames, PromptTapsGiveAHapticOnlyWhileTheSettingIsOn) {
  for (auto [setting, pulses] : {std::pair<const char*, int>{"ON", 2}, {"OFF", 0}}) {
    SCOPED_TRACE(setting);
    Day day("NurseOffice");
    // The Day constructor stores "ON", so the setting has to be written after it to take effect.
    day.engine.prefs().SetString("haptic", setting);
    auto& prompts = day.Get<game::ThePrincipalMiniGame>("Prompts");
    ASSERT_GE(day.TimeUntil([&] { return prompts.isTapTapMiniGameStart; }), 0);
    // Pulses are measured as a difference, so haptics from the way to the prompt do not count. The
    // second tap comes while the first one's second is still playing and must pulse as well: two
    // taps, two pulses.
    const int before = day.engine.services().haptics->Count();
    day.Tap(Day::kOpenSpot);
    day.Tap(Day::kOpenSpot);
    EXPECT_EQ(day.engine.services().haptics->Count() - before, pulses);
  }
}

// ---- timing bar -------------------------------------------------------------------------------

struct Bar {
  // These are references into the scene, so a Bar must not outlive the Day it came from.
  game::GreenZoneScript& script;
  eng::RectTransform& zone;
  eng::RectTransform& needle;
};

void ToTheBar(Day& day) {
  ToTheSprint(day);
  // 13.9 s lies ahead of the moment the panel opens, so the opening is played through and fires.
  SkipTo(day, 13.9);
  EXPECT_TRUE(day.RunUntilActive("HUD/Canvas/GreenZoneScreen"));
}

Bar ToTheLongJump(Day& day) {
  ToTheBar(day);
  day.Tick();
  auto& script = day.Get<game::GreenZoneScript>("HUD/Canvas/GreenZoneScreen");
  // With the swing cancelled, a needle position written by a test stays put until the tap. A
  // running swing would overwrite it on the next frame.
  script.CancelTweeen();
  return {script, *day.Find("HUD/Canvas/GreenZoneScreen/Bar/Zone").rectTransform(),
          *day.Find("HUD/Canvas/GreenZoneScreen/Bar/Needle").rectTransform()};
}

TEST(TimingBar, ATapWithTheNeedleInsideTheZoneWinsAndOneUnitOutsideDoesNot) {
  struct Case {
    float offset;  // from the zone's right edge
    bool wins;
  };
  for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.offset);
    Day day("SportsDay");
    Bar bar = ToTheLongJump(day);
    // Needle and zone are measured from the same centre, so half the width is the right edge. With
    // a zone 260 wide, the cases put the needle at 129, 130 and 131, and the edge itself still
    // counts as a hit.
    const float width = bar.zone.sizeDelta.x, edge = width / 2;
    bar.needle.anchoredPosition.x = edge + c.offset;
    day.Tap(Day::kOpenSpot);
    // A hit closes the panel and the long jump together, while a miss leaves both up for another
    // try.
    EXPECT_EQ(day.Find("HUD/Canvas/GreenZoneScreen").activeSelf(), !c.wins);
    EXPECT_EQ(day.Find("LongJump").activeSelf(), !c.wins);
    EXPECT_EQ(day.timeline().isPlaying(), c.wins) << "a hit resumes the day";
    EXPECT_EQ(bar.zone.sizeDelta.x, c.wins ? width : width + 100) << "a miss widens the zone";
    EXPECT_EQ(day.LogCount("getting green zone..."), c.wins ? 1 : 0);
  }
}

TEST(TimingBar, MissesWidenTheZoneUpTo900) {
  struct Case {
    float width, afterOne, afterTwo;
  };
  // A miss adds 100 unless that would pass 900. So 750 goes to 850 and stays there, 800 lands
  // exactly on 900 and stays, and 260 has room for both steps.
  for (const Case c : {Case{750, 850, 850}, Case{800, 900, 900}, Case{260, 360, 460}}) {
    SCOPED_TRACE(c.width);
    Day day("SportsDay");
    Bar bar = ToTheLongJump(day);
    bar.zone.sizeDelta.x = c.width;
    // Even the widest zone reaches just 450 from the centre, so both taps are sure to miss.
    bar.needle.anchoredPosition.x = 1000;  // far outside
    day.Tap(Day::kOpenSpot);
    EXPECT_EQ(bar.zone.sizeDelta.x, c.afterOne);
    day.Tap(Day::kOpenSpot);
    EXPECT_EQ(bar.zone.sizeDelta.x, c.afterTwo);
  }
}

TEST(TimingBar, TheNeedleSwingsBetweenItsEndsAndStopsOnTheHit) {
  Day day("SportsDay");
  ToTheBar(day);
  auto& needle = *day.Find("HUD/Canvas/GreenZoneScreen/Bar/Needle").rectTransform();
  // One swing takes 1.5 s for 840 units, about 9 units a frame on average. The tolerance of 15
  // thus allows for a frame or so around the turning point.
  day.RunFor(1.5);
  EXPECT_NEAR(needle.anchoredPosition.x, 420, 15);
  day.RunFor(1.5);
  EXPECT_NEAR(needle.anchoredPosition.x, -420, 15);
  day.RunFor(0.75);  // the middle of the swing: in the zone
  day.Tap(Day::kOpenSpot);
  const float stopped = needle.anchoredPosition.x;
  // The needle gets a full second in which a swing still running would carry it away.
  day.RunFor(1);
  EXPECT_EQ(needle.anchoredPosition.x, stopped);
  EXPECT_EQ(day.LogCount("StartGreenzoneGameDOne"), 1);
}

// ---- rubbing ----------------------------------------------------------------------------------

TEST(Rubbing, TwoSecondsOfRubbingClearTheLayerAndPlayTheNextTimelineOnce) {
  Day day("StuckLocker");
  auto& locker = day.Get<game::LockerMinigame>("Scene/Keypad");
  ASSERT_TRUE(day.RunUntilActive("Scene/Keypad"));
  day.Tick();
  // The digits go straight to the script, since the keypad is just the way to the dust here. The
  // Locker test below presses the real keys.
  for (const char* d : {"4", "7", "2"}) locker.CodeFunction(d);
  locker.Enter();
  auto& dust = day.Get<eng::MeshCollider>("Corridor/Dust");
  // The layer's collider comes on when the rubbing may begin; rubbing before that would hit
  // nothing.
  ASSERT_GE(day.TimeUntil([&] { return dust.enabled(); }, 20), 0);
  auto& game5 = day.Get<game::Level5Minigame>("Corridor/Dust");
  const eng::Vec2 a = day.OnScreen({-2, 3.6f, 1}), b = day.OnScreen({2, 3.6f, 1});
  day.Rub(a, b, 1);
  EXPECT_TRUE(game5.gameOn);
  // The fade follows the time spent rubbing, and half of it after one second puts the end at two.
  EXPECT_NEAR(game5.whiteMat()->color().a, 0.5f, 0.01f) << "half faded after a second";
  // This rub adds 63 moving frames to the 60 before it, a few more than the 120 that two seconds
  // need. It also shows that lifting the finger does not bring the layer back.
  day.Rub(a, b, 1.05);
  EXPECT_FALSE(game5.gameOn);
  EXPECT_EQ(day.timeline().assetName(), "Locker_Clean");
  // Opening the locker took the counter to 1 and the cleared layer takes it to 2. A further rub
  // must not take it to 3.
  EXPECT_EQ(day.director().DPTCounter, 2);
  day.Rub(a, b, 1);
  EXPECT_EQ(day.director().DPTCounter, 2) << "played once";
}

TEST(Rubbing, HoldingStillOrRubbingBesideTheLayerFadesNothing) {
  Day day("NurseOffice");
  auto& cream = day.Get<eng::MeshCollider>("Room/Cream");
  // Past the feel and the pour: to the rubbing.
  NursePlays(day, 1);
  SkipTo(day, 6.1);
  ASSERT_GE(day.TimeUntil([&] { return cream.enabled(); }, 2), 0);
  auto& game5 = day.Get<game::Level5Minigame>("Room/Cream");
  const float before = game5.whiteMat()->color().a;
  // Fading needs movement and contact together. The hold has contact without movement, and the rub
  // after it has movement without contact.
  day.Hold(day.WorldPointOf("Room/Cream"), 1);
  day.Rub(day.OnScreen({3, 5, 1}), day.OnScreen({4, 5, 1}), 1);
  EXPECT_EQ(game5.whiteMat()->color().a, before);
}

// ---- food -------------------------------------------------------------------------------------

TEST(FoodChoice, OneOfEachKindFillsTheTrayAndHandsTheDayBackOnce) {
  Day day("Canteen");
  ASSERT_TRUE(day.RunUntilActive("Counter"));
  day.Tick();
  auto& counter = day.Get<game::MiniGame30Script>("Counter");
  auto& cross = day.Find("Counter/WrongSign").transform();
  // The tray shows the burger at once, while the food on the counter still has its vanish to play.
  day.Tap(day.WorldPointOf("Counter/Foods/Burger"));
  EXPECT_TRUE(day.Find("Tray/Burger").activeSelf());
  day.Tap(day.WorldPointOf("Counter/Foods/Burger"));  // again during its vanish
  day.RunFor(0.2);
  EXPECT_GT(cross.localScale.x, 0) << "the cross pops";
  // The wait lets the vanish and the cross finish, so the taps that follow are judged on their
  // own.
  day.RunFor(1.2);
  day.Tap(day.WorldPointOf("Counter/Foods/Burger2"));  // a second burger changes nothing
  day.Tap(day.WorldPointOf("Counter/Foods/Sock"));
  EXPECT_EQ(counter.burger, 1);
  day.RunFor(1.2);
  EXPECT_EQ(counter.totalFoodCounter, 1);
  // The three wrong calls are the repeated burger, the second burger and the sock. None of them
  // raises the total.
  EXPECT_EQ(day.LogCount("Wrong call"), 3);
  EXPECT_FALSE(day.timeline().isPlaying());
  // These taps follow one another with no wait, so their vanishes overlap, and the total must
  // still come to 4.
  for (const char* food : {"Juice", "Wedges", "Pizza"})
    day.Tap(day.WorldPointOf(std::string("Counter/Foods/") + food));
  day.RunFor(1.2);
  EXPECT_EQ(counter.totalFoodCounter, 4);
  EXPECT_FALSE(day.Find("Counter/Foods").activeSelf());
  for (const char* tray : {"Burger", "Drink", "Fries", "Pizza"})
    EXPECT_TRUE(day.Find(std::string("Tray/") + tray).activeSelf()) << tray;
  EXPECT_TRUE(day.timeline().isPlaying());
  EXPECT_EQ(day.LogCount("lvl 30 mini game completed"), 1);
}

// ---- painting ---------------------------------------------------------------------------------

TEST(Painting, EachSurfaceTakesOneOfItsTwoColoursAndTheThirdFinishCompletesTheDayOnce) {
  Day day("StageSet");
  auto& painting = day.Get<game::ColorScreenScript>("Painting");
  const int rank = day.engine.prefs().GetInt("SchoolRank");
  const char* surfaces[] = {"Set/Sky", "Set/Castle", "Set/Hill"};
  // The three lists run in step: pick 2 on Set/Castle must give the second colour here. Colours
  // are compared exactly, so that one is written as bytes over 255 and not as rounded decimals.
  const eng::Color expected[] = {
      {0, 1, 0, 1}, {253 / 255.f, 87 / 255.f, 218 / 255.f, 1}, {1, 0, 0, 1}};
  const int picks[] = {1, 2, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(surfaces[i]);
    // Finishing a surface hides the painting, so each round waits for the timeline to bring it
    // back.
    ASSERT_TRUE(day.RunUntilActive("Painting"));
    EXPECT_EQ(painting.count, i);
    auto& paint = day.Get<eng::PaintTarget>(surfaces[i]);
    EXPECT_FALSE(paint.enabled()) << "no painting before a colour is picked";
    painting.colorSelect(picks[i]);
    EXPECT_TRUE(paint.enabled());
    const eng::Vec3 c = day.Find(surfaces[i]).transform().position();
    // Half a second is 30 moves and a crossing takes 10, so the brush crosses the middle of the
    // surface three times.
    day.Rub(day.OnScreen({c.x - 2, c.y, c.z}), day.OnScreen({c.x + 2, c.y, c.z}), 0.5);
    ASSERT_FALSE(paint.strokes().empty());
    EXPECT_EQ(paint.strokes().back().color, expected[i]);
    EXPECT_GT(eng::PaintCoverage(paint), 0.05f);
    day.RunFor(4.1);
    EXPECT_TRUE(day.Find("Scene/Finish").activeSelf()) << "finish shows 4 s after the pick";
    day.Press("Scene/Finish");
    EXPECT_FALSE(day.Find("Painting").activeSelf());
    EXPECT_FALSE(paint.enabled());
  }
  painting.drawingFinish();  // a stray finish after the last surface
  day.RunFor(1);
  EXPECT_EQ(day.LogCount("painting sell lvl completed..."), 1);
  // The harness starts the rank at 9000, so one completion leaves 8800.
  EXPECT_EQ(day.engine.prefs().GetInt("SchoolRank"), rank - 200) << "completed once";
}

TEST(Painting, TooFewSurfacesAreLoggedOnceAndTheDayStillCompletes) {
  Day day("StageSet");
  auto& painting = day.Get<game::ColorScreenScript>("Painting");
  // Two surfaces remain for three rounds, so the third round asks for index 2, which is past the
  // end.
  painting.targetShader.resize(2);
  const int rank = day.engine.prefs().GetInt("SchoolRank");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(day.RunUntilActive("Painting"));
    painting.colorSelect(1);
    day.RunFor(4.1);
    painting.drawingFinish();
  }
  ASSERT_GE(day.TimeUntil([&] { return day.LogCount("no paintable surface 2") > 0; }, 10), 0);
  // Another second of frames would show a line that is logged again and again.
  day.RunFor(1);
  EXPECT_EQ(day.LogCount("no paintable surface 2"), 1);
  EXPECT_FALSE(day.Find("Painting").activeSelf());
  EXPECT_EQ(day.engine.prefs().GetInt("SchoolRank"), rank - 200);
}

// ---- locker -----------------------------------------------------------------------------------

TEST(Locker, OnlyTheRightCodeOpensItAndAWrongOneLeavesItPlayable) {
  Day day("StuckLocker");
  ASSERT_TRUE(day.RunUntilActive("Scene/Keypad"));
  day.Tick();
  auto& hint = day.Get<eng::Text>("Scene/Keypad/Hint");
  auto& digits = day.Get<eng::Text>("Scene/Keypad/Field/Digits");
  EXPECT_EQ(hint.text, "Hint :472");
  // The right code with one digit too many must fail: the whole entry is compared, not just its
  // beginning.
  for (const char* key : {"Key4", "Key7", "Key2", "Key1", "KeyOK"})
    day.Press(std::string("Scene/Keypad/") + key);
  EXPECT_EQ(hint.text, "Wrong passward");
  EXPECT_EQ(hint.color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(digits.text, "4721");
  // The message and the digits stay for a second, then the hint returns and the field is empty for
  // the next try.
  day.RunFor(1.05);
  EXPECT_EQ(hint.text, "Hint :472");
  EXPECT_EQ(digits.text, "");
  EXPECT_EQ(day.director().DPTCounter, 0);
  EXPECT_FALSE(day.timeline().isPlaying());

  // KeyC has to drop the 9. If it stayed, the entry would be 9472 and the lock would refuse it.
  for (const char* key : {"Key9", "KeyC", "Key4", "Key7", "Key2", "KeyOK"})
    day.Press(std::string("Scene/Keypad/") + key);
  EXPECT_EQ(hint.text, "Currect passward");
  // Waits of 0.9 s and then 0.2 s place the opening between 0.9 and 1.1 s after the right code.
  day.RunFor(0.9);
  EXPECT_EQ(day.director().DPTCounter, 0) << "the locker opens a second later";
  day.RunFor(0.2);
  EXPECT_EQ(day.director().DPTCounter, 1);
  EXPECT_EQ(day.timeline().assetName(), "Locker_Open");
  EXPECT_FALSE(day.Find("Scene/Keypad").activeSelf());
}

}  // namespace

// ---- incomplete scene data at run time: one log line, and the day goes on -------------------

namespace {

TEST(IncompleteSceneData, ATimingBarWithoutItsPanelLogsOnceAndResumesTheDay) {
  Day day("SportsDay");
  ToTheSprint(day);
  // The panel is taken away while the day is still at the sprint, before the timeline reaches the
  // bar.
  game::UIManager::Instance.get()->greenZoneScreen = {};
  SkipTo(day, 13.9);
  day.RunFor(1);
  EXPECT_EQ(day.LogCount("has no GreenZoneScript"), 1);
  EXPECT_FALSE(day.Find("LongJump").activeSelf());
  EXPECT_TRUE(day.timeline().isPlaying());
}

TEST(IncompleteSceneData, ARubbingGameWithoutItsLayerLogsOnceAndPlaysTheNextTimeline) {
  Day day("StuckLocker");
  day.Get<game::Level5Minigame>("Corridor/Dust").whiteMesh = {};
  ASSERT_TRUE(day.RunUntilActive("Scene/Keypad"));
  day.Tick();
  auto& locker = day.Get<game::LockerMinigame>("Scene/Keypad");
  for (const char* d : {"4", "7", "2"}) locker.CodeFunction(d);
  locker.Enter();
  // No pointer input is sent after the code, so a counter of 2 means the game without a layer
  // handed the day on by itself.
  ASSERT_GE(day.TimeUntil([&] { return day.director().DPTCounter == 2; }, 20), 0);
  day.RunFor(1);
  EXPECT_EQ(day.LogCount("needs `whiteMesh`"), 1);
  EXPECT_EQ(day.timeline().assetName(), "Locker_Clean");
}

TEST(IncompleteSceneData, APourWithoutItsPlayerLogsOnceAndLeavesTheDayRunning) {
  Day day("NurseOffice");
  // The player is removed before the pour's timeline starts, so the script is already without it
  // when it wakes up.
  day.Get<game::CreamApplyScript>("Pour").director = {};
  NursePlays(day, 1);
  ASSERT_TRUE(day.RunUntilActive("Pour"));
  day.RunFor(0.5);
  EXPECT_EQ(day.LogCount("no `director` timeline player"), 1);
  EXPECT_TRUE(day.timeline().isPlaying());
  std::vector<eng::AutoplayAction> offers;
  day.Get<game::CreamApplyScript>("Pour").OfferAutoplay(offers);
  EXPECT_TRUE(offers.empty()) << "nothing to hold for";
}

}  // namespace
