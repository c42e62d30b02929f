// The level HUD: registration, status texts, pauses for settings and the next button, retry
// and the hidden day jump.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "game/shell/FadeScene.h"
#include "game/shell/UI_Settings.h"
#include "game/story/Dialogue.h"
#include "tests/game/story/display/DisplayHarness.h"

namespace {

using display_test::Day;
using display_test::DayOptions;

// Checks the references the template has to fill in and, by path, screens under HUD/Canvas. A
// failed lookup prints the path that was not found.
TEST(HudDisplay, TheTemplateLoadsWithEveryScreenInPlace) {
  Day day;
  game::UIManager& ui = day.ui();
  EXPECT_TRUE(ui.fadeScene && ui.sceneText && ui.InScenePanel && ui.settingPanel);
  EXPECT_TRUE(ui.FailedScreen && ui.LevelFailedPanel && ui.NextBtnGO && ui.LoadingScreen);
  EXPECT_TRUE(ui.PauseTapScreen && ui.TaptoContinueScreen && ui.DebugPanel && ui.ProtocolPanel);
  EXPECT_TRUE(ui.getLevelNumberInputField && ui.levelSSImage && ui.Fadeobject && ui.ConfettiPS);
  EXPECT_TRUE(ui.slapUI && ui.shockUI && ui.handingUI && ui.whippingUI && ui.slingUI);
  EXPECT_TRUE(ui.diamondText && ui.studentCountText && ui.teacherHappinessText);
  // Compares addresses: the display has to point at the very director that runs the day, not
  // merely at some director.
  EXPECT_EQ(ui.sceneController.get(), &day.director());
  EXPECT_FALSE(ui.LoadingScreen->activeSelf()) << "the director hides the loading screen";
  for (const char* placeholder :
       {"ChoicePanel/Choice1", "ChoicePanel/Choice2", "ChoicePanel3/Choice3", "DemandPanel/Demand3",
        "ExplainChoicePanel/Choice2", "CompletionScreen", "VideoReport/PopularityScreen",
        "DemandRejectionScreen", "WarningPopup/Window/WarningText", "Tutorial/TapTapTut"})
    EXPECT_NE(day.engine.FindByPath(std::string("HUD/Canvas/") + placeholder), nullptr)
        << placeholder;
}

// The first display to register holds UIManager::Instance, and a later one is refused for as long
// as the first lives.
TEST(HudDisplay, ASecondDisplayDoesNotReplaceTheLiveOne) {
  Day day;
  game::UIManager* first = &day.ui();
  eng::SceneObject& other = day.engine.CreateObject("OtherHUD");
  other.AddComponent<game::UIManager>();
  EXPECT_EQ(game::UIManager::Instance.get(), first);
  // Once the live one is gone, the next display created takes its place.
  day.engine.Destroy(first->gameObject());
  day.Tick();
  // The display that was refused earlier does not step in. The instance stays empty until another
  // one is created, which is what the third object shows.
  EXPECT_FALSE(game::UIManager::Instance);
  auto& third = day.engine.CreateObject("ThirdHUD").AddComponent<game::UIManager>();
  EXPECT_EQ(game::UIManager::Instance.get(), &third);
}

// The saved numbers all differ, so a value written into the wrong text would show up as a
// mismatch.
TEST(HudStatus, UpdateProtocolWritesTheSavedValues) {
  Day day;
  eng::Prefs& p = day.prefs();
  p.SetInt("scoreValue", 700);
  p.SetInt("diamond", 12);
  p.SetInt("StudentCount", 27);
  p.SetInt("maxstudent", 40);
  p.SetInt("StudentHappiness", 55);
  p.SetInt("TeacherCount", 4);
  p.SetInt("maxteacher", 10);
  // A negative happiness keeps its sign in the text and is not raised to zero.
  p.SetInt("TeacherHappiness", -5);
  game::UIManager& ui = day.ui();
  ui.UpdateProtocol();
  EXPECT_EQ(ui.InScenePanel->MoneyText->text, "700");
  EXPECT_EQ(ui.diamondText->text, "12");
  EXPECT_EQ(ui.studentCountText->text, "27/40");
  EXPECT_EQ(ui.studentHappinessText->text, "55%");
  EXPECT_EQ(ui.teacherCountText->text, "4/10");
  EXPECT_EQ(ui.teacherHappinessText->text, "-5%");

  // The arguments are changes added to the saved values, in the order money, students, student
  // happiness, teachers, teacher happiness: 700 - 200 = 500, 27 + 3 = 30, 55 + 10 = 65, 4 + 1 = 5
  // and -5 - 15 = -20.
  ui.SetProtocolValue(-200, 3, 10, 1, -15);
  EXPECT_EQ(p.GetInt("scoreValue"), 500);
  EXPECT_EQ(p.GetInt("StudentCount"), 30);
  EXPECT_EQ(p.GetInt("StudentHappiness"), 65);
  EXPECT_EQ(p.GetInt("TeacherCount"), 5);
  EXPECT_EQ(p.GetInt("TeacherHappiness"), -20);
  // The texts have followed without another UpdateProtocol call. The limit of 40 students is no
  // part of the change and stays.
  EXPECT_EQ(ui.InScenePanel->MoneyText->text, "500");
  EXPECT_EQ(ui.studentCountText->text, "30/40");
}

TEST(HudPause, NextButtonPausesScalesInAndItsPressGoesOn) {
  Day day;
  game::UIManager& ui = day.ui();
  eng::Transform& next = *ui.NextBtnGO.get();
  day.director().ShowDialogue();  // a line for the press to close
  ui.ShowNextBtn();
  EXPECT_FALSE(day.timeline().isPlaying());
  // Half a second is enough for the button to reach full size. The press comes only after that.
  day.RunFor(0.5);
  EXPECT_FLOAT_EQ(next.localScale.x, 1);
  day.Press("HUD/Canvas/NextButton");
  EXPECT_TRUE(day.timeline().isPlaying());
  day.RunFor(0.5);
  EXPECT_EQ(next.localScale.x, 0);
  // The same press also shrinks away the pupil's speech bubble that ShowDialogue opened.
  EXPECT_EQ(day.Get<game::SpeechBubble>("Bubbles/Pupil").BubbleT->localScale.x, 0);
}

TEST(HudFailure, RetryClosesTheFailureScreensAndFadesToTheSavedDay) {
  // Day 4 of three scenes maps to index 4 % 2 = 0.
  Day day({.days = 3, .level = 4});
  game::UIManager& ui = day.ui();
  // The name given here is stored but does not decide where retry goes: the saved level 4 leads to
  // Day00, not to Day02.
  ui.ShowFailedScreen("Day02");
  EXPECT_EQ(ui.nextSceneName, "Day02");
  EXPECT_TRUE(ui.FailedScreen->activeSelf());
  // Switched on by hand, so that finding it off after the retry proves that BtnRetry closed it.
  ui.LevelFailedPanel->SetActive(true);
  ui.BtnRetry();
  EXPECT_FALSE(ui.LevelFailedPanel->activeSelf());
  // Waits for a third scene load instead of a new scene name, because reloading a scene of the
  // same name would leave day.scene() unchanged.
  EXPECT_NEAR(day.TimeUntil([&] { return day.scenes().scenesLoaded().size() > 2; }), 0.5, 2.0 / 60);
  EXPECT_EQ(day.scene(), "Day00");
}

// ---- the debug day jump -----------------------------------------------------------------------

struct Jump {
  const char* typed;
  bool jumps;    // "level" becomes the number and that day loads
  bool message;  // the available-days note shows, and the panel closes 2 s later
};
// GoogleTest finds this overload through the type's namespace and prints the typed text in failure
// reports, where it would otherwise show the struct's raw bytes.
void PrintTo(const Jump& jump, std::ostream* out) {
  *out << '"' << jump.typed << '"';
}

class HudDebugJump : public testing::TestWithParam<Jump> {};

TEST_P(HudDebugJump, JumpsInsideTheListAndOtherwiseSaysHowManyDaysThereAre) {
  const Jump& jump = GetParam();
  // With 21 days the numbers 0 to 20 are valid, which is why the note speaks of 20 levels. The
  // saved level 3 differs from each number that jumps, so a jump is visible in it.
  Day day({.days = 21, .level = 3});
  game::UIManager& ui = day.ui();
  eng::SceneObject& panel = *ui.DebugPanel.get();
  eng::Text& message = day.Get<eng::Text>("HUD/Canvas/DebugPanel/Window/MessageRow/Message");
  ui.EnbleDisbleDebugPanel();
  ASSERT_TRUE(panel.activeSelf());
  ui.getLevelNumberInputField->text = jump.typed;  // past the field's own limits, too
  // Taken just before the submit, so that the ignored inputs can be shown to add no log line at
  // all.
  const size_t logBefore = day.engine.log().Lines().size();
  ui.SubmitBtnclick();

  if (jump.jumps) {
    // Converted only for rows that jump. std::stoi would throw on "abc", on the empty text and on
    // 99999999999.
    const int n = std::stoi(jump.typed);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(day.prefs().GetInt("level"), n);
    day.RunFor(0.2);
    EXPECT_EQ(day.scene(), display_test::DayName(n));
  } else if (jump.message) {
    EXPECT_EQ(message.text, "Total 20 levels are available");
    EXPECT_EQ(day.prefs().GetInt("level"), 3);
    // 1.95 s and then 0.1 s more bracket the close at 2 s: still open just before it, closed just
    // after.
    day.RunFor(1.95);
    EXPECT_TRUE(panel.activeSelf());
    day.RunFor(0.1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(message.text, "");
    EXPECT_EQ(day.scene(), "Day03");
  } else {
    EXPECT_EQ(day.engine.log().Lines().size(), logBefore) << "nothing happens";
    // Longer than the 2 s after which the message case closes the panel, so a delayed close would
    // be caught here too.
    day.RunFor(2.5);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(message.text, "");
    EXPECT_EQ(day.prefs().GetInt("level"), 3);
  }
  if (jump.jumps || jump.message) {
    // The line holds the typed text and then the number of days, for example "level number :
    // 20-21". Text that is not a usable number never gets this far.
    EXPECT_EQ(day.LogCount(std::string("level number : ") + jump.typed + "-21"), 1);
  }
}

// Covers both edges of the list, 0 and 20 inside with -1 and 21 just outside, then empty text,
// letters, a fraction and a number too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Hud, HudDebugJump,
                         testing::Values(Jump{"20", true, false}, Jump{"0", true, false},
                                         Jump{"21", false, true}, Jump{"-1", false, true},
                                         Jump{"", false, false}, Jump{"abc", false, false},
                                         Jump{"2.5", false, false},
                                         Jump{"99999999999", false, false}));

TEST(HudPointer, KnowsWhetherAnInterfaceElementIsUnderThePointer) {
  Day day;
  const float w = float(day.engine.screen().width), h = float(day.engine.screen().height);
  day.PointAt({w / 2, h / 2});
  EXPECT_FALSE(game::UIManager::IsPointerOverUIObject());
  // Screen y grows upwards, so h - 10 is ten units below the top edge.
  day.PointAt({w / 2, h - 10});  // the top bar of the in-scene panel
  EXPECT_TRUE(game::UIManager::IsPointerOverUIObject());
  // The centre was free a moment ago; pointing at it again shows that the answer follows what is
  // open, not only the position.
  day.ui().SettingBtnclick();  // the settings screen covers everything
  day.PointAt({w / 2, h / 2});
  EXPECT_TRUE(game::UIManager::IsPointerOverUIObject());
}

}  // namespace
