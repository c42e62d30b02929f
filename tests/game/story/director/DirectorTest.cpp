// The director of a day: creation, timeline control, script steps, counters and the day end.
#include <climits>
#include <fstream>
#include <tuple>

#include "engine/camera/Camera.h"
#include "engine/media/ParticleEffect.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ScreenCapture.h"
#include "game/shell/LevelController.h"
#include "game/story/Dialogue.h"
#include "tests/game/story/director/DirectorHarness.h"

namespace {

using director_test::Day;

// ---- creation ------------------------------------------------------------------------------

TEST(DirectorCreation, RegistersStartsTheOpeningAndHidesTheLoadingScreen) {
  Day day([](eng::Prefs& p) { p.SetInt("level", 3); });
  EXPECT_EQ(&day.director(),
            day.engine.FindByPath("Director")->GetComponent<game::SceneController>());
  // No Tick has run yet, so registering, starting the timeline and hiding the loading screen all
  // belong to opening the scene. Saving SCENE is left to the first frame, which is why it is
  // checked after the Tick.
  EXPECT_TRUE(day.player().isPlaying());
  EXPECT_EQ(day.player().assetName(), "Open");
  EXPECT_FALSE(day.Active("HUD/Canvas/Loading"));
  EXPECT_TRUE(day.Active("HUD/Canvas/InScenePanel"));
  day.Tick();
  // The default -1 tells a key that was never written apart from the expected index 0.
  EXPECT_EQ(day.prefs().GetInt("SCENE", -1), 0);  // Day01's place in the build list
}

TEST(DirectorCreation, DayZeroKeepsTheInScenePanelHidden) {
  // The same panel is visible with level 3 in the test above; level 0 is the exception, and it
  // applies before the first frame.
  Day day([](eng::Prefs& p) { p.SetInt("level", 0); });
  EXPECT_FALSE(day.Active("HUD/Canvas/InScenePanel"));
}

TEST(DirectorCreation, NoSaveSceneLeavesTheSavedSceneAlone) {
  Day day;
  day.director().NoSaveScene = true;  // before the first frame
  day.Tick();
  EXPECT_FALSE(day.prefs().HasKey("SCENE"));
}

TEST(DirectorCreation, SavedGenderPicksThePrincipalFigure) {
  struct Case {
    int gender;
    bool boy, girl;
  };
  // 1 hides the boy and 2 hides the girl. With 0, and with a value outside the known ones such as
  // 7, both figures stay visible.
  for (Case c :
       {Case{0, true, true}, Case{1, false, true}, Case{2, true, false}, Case{7, true, true}}) {
    Day day([&](eng::Prefs& p) { p.SetInt("PrincipalGender", c.gender); });
    EXPECT_EQ(day.Active("BoyPrincipal"), c.boy) << "gender " << c.gender;
    EXPECT_EQ(day.Active("GirlPrincipal"), c.girl) << "gender " << c.gender;
  }
}

// ---- dialogue and timeline control ---------------------------------------------------------

TEST(DirectorDialogue, LinesAdvanceAndStopAtTheEndOfTheArray) {
  Day day;
  day.Tick();
  auto& d = day.director();
  d.ShowDialogue();
  EXPECT_EQ(d.SDCounter, 1);
  EXPECT_TRUE(day.Active("HUD/Canvas/Bubbles/Teacher"));
  d.ShowDialogue();
  d.ShowDialogue();  // past the last line: nothing
  EXPECT_EQ(d.SDCounter, 2);
  // The fixture has two lines. A call that opens a line logs once and moves SDCounter on, so three
  // calls end with counter 2 and two log lines.
  EXPECT_EQ(day.LogCount("called ShowDialogue()"), 2);
}

TEST(DirectorDialogue, HideDialogueResumesWithOrWithoutALineToClose) {
  // SDCounter 0: nothing shown yet; 5: past the end of the two lines (set by the thanks counter).
  for (int counter : {0, 5}) {
    Day day;
    day.Tick();
    auto& d = day.director();
    d.SDCounter = counter;
    d.PauseTimeline("");
    ASSERT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);
    d.HideDialogue();
    // Resuming must not depend on finding a bubble to close, or the day would stay paused for
    // good.
    EXPECT_TRUE(day.player().isPlaying()) << "SDCounter " << counter;
  }
}

TEST(DirectorTimeline, LoopTimelineRestartsTheDialogueButKeepsTheOtherCounters) {
  Day day;
  // Two seconds are played first so that the time is well away from 0; without that the rewind
  // check below would pass even if nothing restarted.
  day.TickFor(2);
  auto& d = day.director();
  // All five counters get a nonzero value, so a reset of any of them would show. SDCounter alone
  // goes back to 0; choices, demands and popups already used are not offered again by the replay.
  d.SDCounter = 2;
  d.CTCounter = 1;
  d.DTCounter = 1;
  d.SPCounter = 2;
  d.ETCounter = 1;
  d.LoopTimeline();
  EXPECT_LT(day.player().time(), 0.001);
  EXPECT_EQ(d.SDCounter, 0);
  EXPECT_EQ(d.CTCounter, 1);
  EXPECT_EQ(d.DTCounter, 1);
  EXPECT_EQ(d.SPCounter, 2);
  EXPECT_EQ(d.ETCounter, 1);
}

TEST(DirectorTimeline, SpeedJumpAndDirectPlayList) {
  Day day;
  day.Tick();
  auto& d = day.director();
  d.FastTimeline();
  EXPECT_FLOAT_EQ(day.player().speed(), 2);
  d.JumpToFrame(12.5f);
  EXPECT_NEAR(day.player().time(), 12.5, 1e-6);
  // Plays the entry at DPTCounter, here the first one, and then moves the counter on so that the
  // next call takes the following entry.
  d.OnDirectPlayTimeline();
  EXPECT_EQ(day.player().assetName(), "AfterGame");
  EXPECT_EQ(d.DPTCounter, 1);
}

TEST(DirectorTimeline, BlackScreenPausesUntilThreeTimesTheDelay) {
  Day day;
  day.Tick();
  // The resume is due after 3 x 0.5 = 1.5 s, which is 90 frames. The checks stand at 87 and 93
  // frames, so both an early and a late resume fail.
  day.director().BalckScreenCall(0.5f);
  EXPECT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);
  EXPECT_TRUE(day.Active("HUD/Canvas/Fade"));
  day.TickFor(1.45f);
  EXPECT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);
  day.TickFor(0.1f);
  EXPECT_TRUE(day.player().isPlaying());
}

// The timeline drives a script: a line, a pause that calls a popup step by name, a choice.
TEST(DirectorTimeline, SignalsWalkTheScript) {
  Day day;
  day.Tick();
  auto& d = day.director();
  d.PlayNewTimeline(day.Cue("Script"));
  day.TickFor(1.1f);
  EXPECT_EQ(d.SDCounter, 1);
  EXPECT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);
  EXPECT_TRUE(day.Active("Props/Board"));  // PauseTimeline's action, one frame later
  EXPECT_EQ(d.SPCounter, 1);
  // Closing the line is what lifts the pause. Without this call the timeline would stand still and
  // never reach the signal that shows the choices.
  d.HideDialogue();
  day.TickFor(1);
  EXPECT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);  // ShowChoices
  EXPECT_EQ(day.LogCount("choices: Yes | No"), 1);
}

// ---- counters past the end of their arrays --------------------------------------------------

TEST(DirectorCounters, PastTheEndIsAContentErrorAndChangesNothing) {
  struct Case {
    const char* name;
    int game::SceneController::*counter;
    std::function<void(game::SceneController&)> step;
  };
  using S = game::SceneController;
  // Show and select steps that share a counter are both listed, because each has to check the
  // index for itself: a select can arrive without its show step.
  const std::vector<Case> cases = {
      {"CTCounter", &S::CTCounter, [](S& s) { s.ShowChoices(); }},
      {"CTCounter", &S::CTCounter, [](S& s) { s.SelectChoice(1); }},
      {"ETCounter", &S::ETCounter, [](S& s) { s.ShowDemandExplainChoiceselction(); }},
      {"ETCounter", &S::ETCounter, [](S& s) { s.SelectExplainChoice(1); }},
      {"DTCounter", &S::DTCounter, [](S& s) { s.ShowDemandChoices(""); }},
      {"DTCounter", &S::DTCounter, [](S& s) { s.SelectDemandChoice(1); }},
      {"SPCounter", &S::SPCounter, [](S& s) { s.EnableObject(); }},
      {"ISTCounter", &S::ISTCounter, [](S& s) { s.ShowInSceneText(); }},
      {"DPTCounter", &S::DPTCounter, [](S& s) { s.OnDirectPlayTimeline(); }},
  };
  for (const Case& c : cases) {
    // A fresh day per row keeps the log count exact. CTCounter, ETCounter and DTCounter appear
    // twice with the same message, so a shared log would hold two of them by the second row.
    Day day;
    day.Tick();
    S& d = day.director();
    // The member pointer lets one loop set and read a different counter per row; 9 lies past the
    // end of each fixture array used here.
    d.*c.counter = 9;
    // Taken before the step, so the comparison below shows whether a refused step still gave a
    // tap.
    const int haptics = day.engine.services().haptics->Count();
    c.step(d);
    // From here on the checks look for a step that acted before it tested its index: a moved
    // counter, a tap, another timeline or a stopped one.
    EXPECT_EQ(d.*c.counter, 9) << c.name;
    EXPECT_EQ(
        day.LogCount(std::string("scene data: SceneController on Director: ") + c.name + " is 9"),
        1)
        << c.name;
    EXPECT_EQ(day.engine.services().haptics->Count(), haptics) << c.name;
    EXPECT_EQ(day.player().assetName(), "Open") << c.name;
    EXPECT_TRUE(day.player().isPlaying()) << c.name;  // a missing moment does not stop the day
  }
}

TEST(DirectorCounters, AnAnswerIndexOutsideTheMomentIsIgnored) {
  Day day;
  day.Tick();
  day.director().SelectChoice(3);  // the moment has two answers
  // Answers are numbered from 1, so 3 is the first number past the two. The counter stays put,
  // which leaves the moment open for a valid answer.
  EXPECT_EQ(day.director().CTCounter, 0);
  EXPECT_EQ(day.LogCount("has no answer 3"), 1);
}

TEST(DirectorCounters, SettersAndTheThanksLine) {
  Day day;
  day.Tick();
  auto& d = day.director();
  d.selectIndex = 2;
  d.UpdateThanksCounter();
  EXPECT_EQ(d.SDCounter, 5);
  // The step is signed and is added to the current value: 5 - 4 = 1.
  d.SDCounterIncrement(-4);
  EXPECT_EQ(d.SDCounter, 1);
  // Brings the popup counter to 1, the second entry, which is the Poster. EnableObject shows it
  // and moves the counter on, so DisableObject has to reach back to the popup just shown instead
  // of taking the next entry.
  d.UpdatePopupCounter(1);
  d.EnableObject();
  EXPECT_TRUE(day.Active("Props/Poster"));
  d.DisableObject();
  EXPECT_FALSE(day.Active("Props/Poster"));
}

// Scene data calls EnableObject and DisableObject by name with or without an object.
TEST(DirectorCounters, PopupStepsByNameWithAndWithoutAnObject) {
  Day day;
  day.Tick();
  auto& d = day.director();
  // An object argument carries the object's id together with the matching kind. The calls with {}
  // below carry neither, and the same step then works from the popup list.
  eng::OpArg poster;
  poster.kind = eng::ArgKind::Object;
  poster.object = day.Find("Props/Poster").id();
  ASSERT_TRUE(eng::Registry::Get().Call(d, "EnableObject", poster));
  EXPECT_TRUE(day.Active("Props/Poster"));
  // Naming an object does not use up a popup entry. If it did, the call without an object would
  // skip the Board.
  EXPECT_EQ(d.SPCounter, 0);
  ASSERT_TRUE(eng::Registry::Get().Call(d, "EnableObject", {}));
  EXPECT_TRUE(day.Active("Props/Board"));
  EXPECT_EQ(d.SPCounter, 1);
  ASSERT_TRUE(eng::Registry::Get().Call(d, "DisableObject", poster));
  EXPECT_FALSE(day.Active("Props/Poster"));
  // The Poster was the last object touched, yet this hides the Board: without an object the step
  // follows the popup list, not the most recent call.
  ASSERT_TRUE(eng::Registry::Get().Call(d, "DisableObject", {}));
  EXPECT_FALSE(day.Active("Props/Board"));
}

// ---- choices and delayed actions by name --------------------------------------------------

TEST(DirectorChoice, AnswerSpeaksPlaysItsTimelineAndCallsItsActionLater) {
  Day day([](eng::Prefs& p) { p.SetString("haptic", "ON"); });
  day.Tick();
  auto& d = day.director();
  d.ShowChoices();
  d.SelectChoice(1);
  // Exactly one tap for showing and answering together. The saved "ON" allows it; with "OFF" in
  // the next test the count stays 0.
  EXPECT_EQ(day.engine.services().haptics->Count(), 1);
  EXPECT_EQ(d.selectIndex, 1);
  EXPECT_EQ(d.CTCounter, 1);
  EXPECT_EQ(day.player().assetName(), "Answer");
  EXPECT_TRUE(day.player().isPlaying());
  // The action is due after 0.5 s, or 30 frames. The checks stand at 27 and 33 frames, so an
  // action that ran at once would fail the first one.
  day.TickFor(0.45f);
  EXPECT_FALSE(day.Active("MiniGame"));
  day.TickFor(0.1f);
  EXPECT_TRUE(day.Active("MiniGame"));  // "StartMiniGame" after 0.5 s, which pauses
  EXPECT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);
  auto* spoken = day.Find("HUD/Canvas/Bubbles/Principal/Graphic/Line").GetComponent<eng::Text>();
  EXPECT_EQ(spoken->text, "Of course.");
}

TEST(DirectorChoice, AnswerWithoutTimelineResumesTheCurrentOne) {
  Day day([](eng::Prefs& p) { p.SetString("haptic", "OFF"); });
  day.Tick();
  auto& d = day.director();
  d.ShowChoices();
  // ShowChoices has paused "Open" and the second answer brings no timeline of its own. The answer
  // itself must therefore resume the old one, or the day would hang at the choice.
  d.SelectChoice(2);
  EXPECT_EQ(day.engine.services().haptics->Count(), 0);
  EXPECT_EQ(day.player().assetName(), "Open");
  EXPECT_TRUE(day.player().isPlaying());
  day.TickFor(0.1f);
  EXPECT_TRUE(day.Active("Props/Board"));  // "EnableObject" at once
  EXPECT_EQ(d.SPCounter, 1);
}

TEST(DirectorChoice, UnknownActionNamesAreLoggedAndDropped) {
  for (const char* action : {"NoSuchStep", "SelectChoice"}) {  // unknown; needs an argument
    Day day;
    day.Tick();
    auto& d = day.director();
    // Index 1 in the array is answer 2, the one selected next.
    d.choicesDatas[0].choices[1].ActionEvent = action;
    d.SelectChoice(2);
    d.PauseTimeline(action);
    // Both names are looked up later than the calls that pass them, so time has to run before the
    // log is read.
    day.TickFor(1);
    // One line comes from the answer and one from PauseTimeline. A step that exists but needs an
    // argument is refused in the same words as one that does not exist.
    EXPECT_EQ(day.LogCount(std::string("no parameterless operation \"") + action + "\""), 2)
        << action;
    // A bad action name does not undo the answer: the moment still counts as answered.
    EXPECT_EQ(d.CTCounter, 1) << action;
  }
}

TEST(DirectorChoice, RejectingBooksTheFirstRequestsRejection) {
  struct Case {
    int level;
    bool allCompleted;
    // Compared with 2 only: 2 means the day must appear in the saved rejection list, 0 means it
    // must not.
    int recorded;
  };
  // The day is listed at level 2 while the levels are still in progress. Level 0, or a boot object
  // that says all levels are completed, keeps it out of the list.
  for (Case c : {Case{2, false, 2}, Case{0, false, 0}, Case{2, true, 0}}) {
    Day day([&](eng::Prefs& p) {
      p.SetInt("level", c.level);
      p.SetInt("scoreValue", 1000);
    });
    // A boot object that does not boot: only its rejection list is used.
    eng::SceneObject& bootObject = day.engine.CreateObject("Boot");
    auto& boot = bootObject.AddComponent<game::LevelController>();
    boot.SetEnabled(false);
    boot.IsAllLevelCompleted = c.allCompleted;
    day.Tick();
    auto& d = day.director();
    d.ETCounter = 0;
    d.SelectExplainChoice(2);
    d.SelectExplainChoice(2);  // twice: ETCounter 1 has no request, so only one is booked
    // 1000 - 300 = 700 in all three rows, so level and completion affect the list alone. A second
    // booking would leave 400.
    EXPECT_EQ(day.prefs().GetInt("scoreValue"), 700) << c.level;
    EXPECT_EQ(day.ui().protocolValue.levelTitleText, "Rejected");
    auto* money = day.Find("HUD/Canvas/InScenePanel/Money").GetComponent<eng::Text>();
    EXPECT_EQ(money->text, "700");
    const std::string saved = day.prefs().GetString("RejectionLevels");
    // Comparing two truth values tests both directions: a row that expects no entry fails if this
    // exact list was saved.
    EXPECT_EQ(saved == R"({"list":["Day01"]})", c.recorded == 2) << saved;
    EXPECT_EQ(d.ETCounter, 1);
    EXPECT_EQ(d.selectIndex, 2);
  }
}

TEST(DirectorChoice, ApprovingLeavesFundsAndOutcome) {
  Day day([](eng::Prefs& p) { p.SetInt("scoreValue", 1000); });
  day.Tick();
  // The request and the starting funds match the rejection test, but answer 1 touches neither the
  // funds nor the title of the day's outcome.
  day.director().SelectExplainChoice(1);
  EXPECT_EQ(day.prefs().GetInt("scoreValue"), 1000);
  EXPECT_EQ(day.ui().protocolValue.levelTitleText, "Library day");
}

TEST(DirectorChoice, DemandPlaysItsTimeline) {
  Day day;
  day.Tick();
  auto& d = day.director();
  // The argument has no influence: the demands come from the entry at DTCounter. The timeline then
  // waits until one of them is picked.
  d.ShowDemandChoices("ignored");
  EXPECT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);
  EXPECT_EQ(day.LogCount("demands: Snacks | Games | Trips"), 1);
  d.SelectDemandChoice(1);
  EXPECT_EQ(day.player().assetName(), "Answer");
  EXPECT_EQ(d.DTCounter, 1);
}

// ---- principal voices ---------------------------------------------------------------------

TEST(DirectorVoices, GenderMutesTheOtherPrincipalsTrack) {
  struct Case {
    int gender;
    std::vector<std::string> heard;
  };
  // With 2 the boy's voice remains, with 1 the girl's. With 0 nothing is muted and both clips
  // start, the girl's first.
  for (const Case& c : {Case{2, {"Voice/BoyAnswer"}}, Case{1, {"Voice/GirlAnswer"}},
                        Case{0, {"Voice/GirlAnswer", "Voice/BoyAnswer"}}}) {
    Day day([&](eng::Prefs& p) { p.SetInt("PrincipalGender", c.gender); });
    day.Tick();
    day.director().choicesDatas[0].choices[0].ActionEvent.clear();  // no minigame pause
    day.director().SelectChoice(1);  // plays Answer, then mutes by the saved gender
    // The recording goes back to the engine's start, so its length is noted here and only the
    // clips after it are compared.
    const size_t before = day.PlayedClips().size();
    day.TickFor(1);
    auto played = day.PlayedClips();
    std::vector<std::string> heard(played.begin() + long(before), played.end());
    EXPECT_EQ(heard, c.heard) << "gender " << c.gender;
  }
}

TEST(DirectorVoices, RecruitingChoicePlaysItsTimelineAndMutesByChoice) {
  Day day;
  day.Tick();
  // No gender is saved in this test, so the muting has to come from the choice itself.
  day.director().RecuitingTimelineChoice(1);  // choice 1: gender 2, the girl's track goes
  EXPECT_EQ(day.player().assetName(), "Answer");
  day.TickFor(1);
  auto played = day.PlayedClips();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Voice/GirlAnswer"), 0);
  // The one boy's clip proves that the voices did play, so the zero for the girl is muting and not
  // mere silence.
  EXPECT_EQ(std::count(played.begin(), played.end(), "Voice/BoyAnswer"), 1);
}

// ---- progress and the day end --------------------------------------------------------------

TEST(DirectorDayEnd, IncrementPrefsAdvancesTheDayOrEndsTheIntro) {
  struct Case {
    int introDone;
    bool boot, startWithIntro;
    int level, expectLevel, expectIntro;
  };
  // Level 4 becomes 5 when the intro is done, or when the boot object says the game does not start
  // with it. Otherwise the call ends the intro: the level goes to 0 and the flag to 1. The fourth
  // row has no boot object, so its startWithIntro is never applied, and the intro is assumed.
  for (Case c : {Case{1, true, true, 4, 5, 1}, Case{0, true, false, 4, 5, 0},
                 Case{0, true, true, 4, 0, 1}, Case{0, false, true, 4, 0, 1},
                 // The last day there is stays the last day (no wrap to the int minimum).
                 Case{1, true, true, INT_MAX, INT_MAX, 1}}) {
    Day day([&](eng::Prefs& p) {
      p.SetInt("ISPlayIntro_1", c.introDone);
      p.SetInt("level", c.level);
    });
    if (c.boot) {
      auto& boot = day.engine.CreateObject("Boot").AddComponent<game::LevelController>();
      // Disabled so that it does not boot; IncrementPrefs only needs to find its setting.
      boot.SetEnabled(false);
      boot.isStartWithPlayIntro = c.startWithIntro;
    }
    day.director().IncrementPrefs();
    EXPECT_EQ(day.prefs().GetInt("level"), c.expectLevel);
    EXPECT_EQ(day.prefs().GetInt("ISPlayIntro_1"), c.expectIntro);
  }
}

TEST(DirectorDayEnd, LevelCompletionMovesTheRankUpAndShowsTheCompletionLater) {
  struct Case {
    int rank, expect;
  };
  // A rank near the int minimum (a tampered save) is below 2, so it is stored as 1.
  for (Case c : {Case{9000, 8800}, Case{202, 2}, Case{201, 1}, Case{150, 1}, Case{INT_MIN + 100, 1},
                 Case{INT_MIN, 1}}) {
    Day day([&](eng::Prefs& p) { p.SetInt("SchoolRank", c.rank); });
    day.Tick();
    auto& d = day.director();
    d.Levelcompletetion();
    EXPECT_EQ(day.prefs().GetInt("SchoolRank"), c.expect) << c.rank;
    // The field keeps the result without the floor of 1, so 150 leaves -50 here. 200LL moves the
    // subtraction into long long, where INT_MIN - 200 cannot overflow, and max then brings it back
    // to INT_MIN.
    EXPECT_EQ(d.leaderBoardRank, std::max<long long>(INT_MIN, c.rank - 200LL));
    EXPECT_EQ(day.player().state(), eng::TimelinePlayer::State::Paused);
    EXPECT_TRUE(day.Find("HUD/Confetti").GetComponent<eng::ParticleEffect>()->isPlaying());
    // The completion step falls between 1.9 and 2.1 s after the call. The zero count before it
    // shows that the confetti gets its time first.
    day.TickFor(1.9f);
    EXPECT_EQ(day.LogCount("ShowGCPanel"), 0);
    day.TickFor(0.2f);
    // The fixture's display has no completion screen: the step runs and reports that.
    EXPECT_EQ(day.LogCount("ShowGCPanel: the display has no gameCompletation"), 1);
  }
}

TEST(DirectorDayEnd, LeaderBoardRankNeverGoesBelowOne) {
  Day day;
  // The saved rank has a floor of 1 while the field takes the number as given, even -5. One day
  // can serve all rows because each call overwrites both values.
  for (auto [rank, stored] : {std::pair{1, 1}, {-5, 1}, {0, 1}, {2, 2}, {700, 700}}) {
    day.director().LeaderBoardRank(rank);
    EXPECT_EQ(day.prefs().GetInt("SchoolRank"), stored) << rank;
    EXPECT_EQ(day.director().leaderBoardRank, rank);
  }
}

TEST(DirectorDayEnd, GameFailedShowsTheFailedScreen) {
  Day day;
  day.Tick();
  day.director().GameFailed("Day01");
  EXPECT_TRUE(day.Active("HUD/Canvas/Failed"));
  // The scene name passed to GameFailed becomes the UI's next scene, here the same day again.
  EXPECT_EQ(day.ui().nextSceneName, "Day01");
}

TEST(DirectorDayEnd, CallNewSceneFadesToTheNextScene) {
  Day day;
  day.Tick();
  day.director().CallNewScene();
  EXPECT_TRUE(day.Active("HUD/Canvas/Fade"));
  // Just over the 0.5 s fade; the scene changes when the fade has run, not with the call.
  day.TickFor(0.6f);
  EXPECT_EQ(day.scenes().activeSceneName(), "Next");
}

TEST(DirectorDayEnd, EnableBoardRemembersTheYardAndMovesOn) {
  Day day;
  day.Tick();
  day.director().selectIndex = 3;
  day.director().EnableBoard();
  // The saved yard is one less than the selected answer: 3 is stored as 2.
  EXPECT_EQ(day.prefs().GetInt("YARD"), 2);
  day.TickFor(1.7f);  // 1 s, then the 0.5 s fade
  EXPECT_EQ(day.scenes().activeSceneName(), "Next");
}

TEST(DirectorDayEnd, FewHoursLaterFadesWithItsCaptionAndLoadsTheNextScene) {
  Day day;
  day.Tick();
  day.director().DisplayFewHoursScreen();
  // The steps come in stages: still no fade at 2.05 s, the fade by 2.15 s, the caption by 3.15 s
  // and the next scene by 5.15 s. The first check is the one that catches a fade that starts with
  // the call.
  day.TickFor(2.05f);
  EXPECT_FALSE(day.Active("HUD/Canvas/Fade"));
  day.TickFor(0.1f);
  EXPECT_TRUE(day.Active("HUD/Canvas/Fade"));
  day.TickFor(1.0f);
  EXPECT_EQ(day.Find("HUD/Canvas/Fade/Warning").GetComponent<eng::Text>()->text, "Few hours later");
  day.TickFor(2);
  EXPECT_EQ(day.scenes().activeSceneName(), "Next");
}

// ---- secretary ----------------------------------------------------------------------------

TEST(DirectorSecretary, LineAndVoiceComeFromTheCurrentOutcome) {
  Day day;
  day.Tick();
  auto& d = day.director();
  d.GetSecretarySpeechData();
  // The outcome's line overwrites the text of the first entry instead of adding one, so
  // speechDatas needs at least one entry.
  EXPECT_EQ(d.speechDatas[0].Dialogue, "The library is full.");
  d.PlaySecretaryVoiceOver();
  // No frame runs in between: the voice starts within the call and does not wait for the timeline.
  auto played = day.PlayedClips();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Voice/Secretary"), 1);
}

TEST(DirectorSecretary, NoLinesMeansNoSecretaryLine) {
  Day day;
  day.Tick();
  day.director().speechDatas.clear();
  day.director().GetSecretarySpeechData();
  // With no entry to write into, the step logs once and leaves the array empty; it does not create
  // a line of its own.
  EXPECT_TRUE(day.director().speechDatas.empty());
  EXPECT_EQ(day.LogCount("speechDatas is empty"), 1);
}

// ---- screen capture and the video report ---------------------------------------------------

void WriteTinyPng(const std::filesystem::path& to) {
  // Copies a real picture of 2 x 2 pixels, so the size checks have known numbers. Without
  // overwrite_existing, copy_file throws when the target is already there.
  std::filesystem::copy_file(director_test::Fixture("day") / "sprites" / "Smile.png", to,
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(DirectorCapture, WithoutARendererNothingIsWrittenAndThePanelComesBack) {
  // Level 1 shows the panel from the start. At level 0 it is hidden anyway, and its return after
  // the capture could not be checked.
  Day day([](eng::Prefs& p) { p.SetInt("level", 1); });
  day.Tick();
  day.director().GetRenderTexureImage();
  day.Tick(2);
  EXPECT_TRUE(day.Active("HUD/Canvas/InScenePanel"));
  EXPECT_FALSE(std::filesystem::exists(day.data.path() / "saveimage.png"));
  // The failed capture is reported once, and the panel must come back on this path too, or the
  // player would lose it for the rest of the day.
  EXPECT_EQ(day.LogCount("no renderer is attached"), 1);
}

TEST(DirectorCapture, CapturesWithoutThePanelAndTheReportShowsThePicture) {
  Day day([](eng::Prefs& p) { p.SetInt("level", 1); });
  bool panelWasHidden = false;
  // Takes the renderer's place: it writes a file to the path it is given and returns true for
  // success.
  day.engine.System<eng::ScreenCapture>().SetProvider(
      [&](const std::filesystem::path& path, std::string&) {
        // Sampled inside the provider because the panel is hidden only around the capture; before
        // the request and two frames later it is visible.
        panelWasHidden = !day.Active("HUD/Canvas/InScenePanel");
        WriteTinyPng(path);
        return true;
      });
  day.Tick();
  day.director().GetRenderTexureImage();
  day.Tick(2);
  const auto file = day.data.path() / "saveimage.png";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(panelWasHidden);
  EXPECT_TRUE(day.Active("HUD/Canvas/InScenePanel"));

  // Has to follow the capture, since it loads the file saved there. The fade is up at once, while
  // the picture is looked at a quarter of a second later.
  day.director().SetRenderTexureImage();
  EXPECT_TRUE(day.Active("HUD/Canvas/ReportFade"));
  day.TickFor(0.25f);
  auto* picture = day.Find("HUD/Canvas/Report/Picture").GetComponent<eng::Image>();
  // Stops the test here if no picture was loaded, because the next lines read through the pointer.
  ASSERT_TRUE(picture->sprite);
  EXPECT_EQ(picture->sprite->width, 2);
  EXPECT_EQ(picture->sprite->path, file);
  EXPECT_EQ(day.Find("RenderCam").GetComponent<eng::Camera>()->targetTexture, 7);
}

TEST(DirectorCapture, LoadSpriteOnlyForPictures) {
  director_test::TempDir dir;
  // The unnamed stream closes at the end of this statement, so the text is on disk before
  // LoadSprite opens the file.
  std::ofstream(dir.path() / "junk.png") << "not a picture";
  WriteTinyPng(dir.path() / "ok.png");
  Day day;
  EXPECT_FALSE(game::SceneController::LoadSprite(""));
  // A missing file and a file with the right extension but no image data both give an empty
  // sprite, so callers have to test the result before using it.
  EXPECT_FALSE(game::SceneController::LoadSprite(dir.path() / "missing.png"));
  EXPECT_FALSE(game::SceneController::LoadSprite(dir.path() / "junk.png"));
  auto sprite = game::SceneController::LoadSprite(dir.path() / "ok.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width, 2);
  EXPECT_EQ(sprite->height, 2);
}

TEST(DirectorCapture, AmountsInTheReportAreSignedAndColoured) {
  Day day;
  auto& label = day.engine.CreateObject("Label", nullptr, true).AddComponent<eng::Text>();
  // Zero counts as a gain, with a plus sign and green. INT_MIN is the hard case: its magnitude
  // 2147483648 does not fit an int, so the digits cannot come from negating the amount as an int.
  for (auto [amount, text, red] : {std::tuple{-300, "-$300", true},
                                   {0, "+$0", false},
                                   {45, "+$45", false},
                                   {INT_MIN, "-$2147483648", true}}) {
    day.director().ChangeTextColorInVideoScreen(&label, amount);
    EXPECT_EQ(label.text, text);
    EXPECT_EQ(label.color.r, red ? 1.f : 0.f);
    EXPECT_EQ(label.color.g, red ? 0.f : 1.f);
  }
}

}  // namespace
