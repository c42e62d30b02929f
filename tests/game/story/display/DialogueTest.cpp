// Speech bubbles, the spoken answer, captions, the in-scene panel and the caption screen, in a
// day scene booted from test content.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/hub/ScriptRecords.h"
#include "game/story/Dialogue.h"
#include "tests/game/story/display/DisplayHarness.h"

namespace {

using display_test::Day;

constexpr const char* kPupil = "Bubbles/Pupil";
constexpr const char* kForty = "Oh no, the roof of room four leaks again";  // 40 characters
constexpr double kFrame = 1 / 60.0;

struct Bubble {
  explicit Bubble(Day& day, const char* path = kPupil)
      : speech(day.Get<game::SpeechBubble>(path)),
        label(*speech.tDialogue.get()),
        graphic(*speech.BubbleT.get()) {}
  bool typed() const {
    return !label.text.empty() &&
           (label.visibleCharacters < 0 || label.visibleCharacters >= label.VisibleLength());
  }
  float scale() const { return graphic.localScale.x; }
  game::SpeechBubble& speech;
  eng::Text& label;
  eng::Transform& graphic;
};

game::SpeechData Line(game::NextAction action, const std::string& text = kForty,
                      float delay = 0.5f) {
  game::SpeechData data;
  data.Dialogue = text;
  data.nextAction = action;
  data.DelayHideSpeechData = delay;
  return data;
}

TEST(DialogueBubble, TypingAndClosingFollowTheLinesAction) {
  struct Case {
    game::NextAction action;
    double typedAt;   // < 0: nothing is typed
    double closesAt;  // < 0: stays open
  };
  const Case cases[] = {
      {game::NextAction::Paused, 2.0, -1},       {game::NextAction::AutoHide, 2.0, 4.0},
      {game::NextAction::SpeedyHide, 0.01, 2.0}, {game::NextAction::PauseWithTap, 40 / 15.0, -1},
      {game::NextAction::None, -1, -1},          {game::NextAction::Choice, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.action));
    Day day;
    Bubble bubble(day);
    bubble.speech.ShowDialogue(Line(c.action));
    EXPECT_TRUE(bubble.speech.gameObject().activeSelf());
    EXPECT_EQ(bubble.scale(), 0);
    if (c.typedAt >= 0) {
      EXPECT_NEAR(day.TimeUntil([&] { return bubble.typed(); }), c.typedAt, 2 * kFrame);
    } else {
      day.RunFor(3);
      EXPECT_EQ(bubble.label.text, "");
    }
    day.RunFor(0.7);
    EXPECT_FLOAT_EQ(bubble.scale(), 1);  // open after 0.7 s with easeOutBack
    day.RunFor(6);
    if (c.closesAt >= 0) {
      EXPECT_EQ(bubble.scale(), 0);
      EXPECT_EQ(bubble.label.text, kForty) << "a closed bubble keeps its text";
      EXPECT_TRUE(bubble.speech.gameObject().activeSelf());
    } else {
      EXPECT_FLOAT_EQ(bubble.scale(), 1);
    }
  }
}

TEST(DialogueBubble, ClosingLinesCloseTwoSecondsAfterTyping) {
  // The 0.2 s close starts at 40 / 20 + 2 = 4 s, or 2 s for a line shown at once.
  for (auto [action, closesAt] :
       {std::pair{game::NextAction::AutoHide, 4.0}, std::pair{game::NextAction::SpeedyHide, 2.0}}) {
    SCOPED_TRACE(int(action));
    Day day;
    Bubble bubble(day);
    const double start = day.Now();
    bubble.speech.ShowDialogue(Line(action));
    const double closing =
        day.TimeUntil([&] { return day.Now() - start > 1 && bubble.scale() < 1; }, 10);
    EXPECT_NEAR(closing, closesAt, 2 * kFrame);
    day.TimeUntil([&] { return bubble.scale() == 0; });
    EXPECT_NEAR(day.Now() - start, closesAt + 0.2, 2 * kFrame);
  }
}

TEST(DialogueBubble, TapLinePausesTheDayAfterItsDelayAndATapGoesOn) {
  Day day;
  Bubble bubble(day);
  game::SceneController& director = day.director();
  eng::SceneObject& tapScreen = *day.ui().PauseTapScreen.get();
  ASSERT_TRUE(day.timeline().isPlaying());
  director.ShowDialogue();  // the fixture's 40-character PauseWithTap line, 0.5 s delay

  const double typed = day.TimeUntil([&] { return bubble.typed(); });
  EXPECT_NEAR(typed, 40 / 15.0, 2 * kFrame);
  EXPECT_TRUE(day.timeline().isPlaying());
  EXPECT_FALSE(tapScreen.activeSelf());
  const double paused = day.TimeUntil([&] { return !day.timeline().isPlaying(); });
  EXPECT_NEAR(paused, 0.5, 2 * kFrame);
  EXPECT_TRUE(tapScreen.activeInHierarchy());

  // Any press: the screen closes, the line closes and the day goes on.
  day.Press("HUD/Canvas/PauseTapScreen");
  EXPECT_FALSE(tapScreen.activeSelf());
  EXPECT_TRUE(day.timeline().isPlaying());
  day.RunFor(0.3);
  EXPECT_EQ(bubble.scale(), 0);
}

// A tap line owes the day its pause even when its bubble is given the next line first, while
// the tap line still types or while it waits out its delay: the pause comes on time.
TEST(DialogueBubble, ATapLinesPauseComesEvenWhenItsBubbleSpeaksAgainFirst) {
  for (double replacedAfter : {1.0, 40 / 15.0 + 0.25}) {
    SCOPED_TRACE(replacedAfter);
    Day day;
    Bubble bubble(day);
    eng::SceneObject& tapScreen = *day.ui().PauseTapScreen.get();
    const double start = day.Now();
    bubble.speech.ShowDialogue(Line(game::NextAction::PauseWithTap));  // 0.5 s delay
    day.RunFor(replacedAfter);
    bubble.speech.ShowDialogue(Line(game::NextAction::Paused, "And the window too."));
    ASSERT_TRUE(day.timeline().isPlaying());
    ASSERT_GE(day.TimeUntil([&] { return !day.timeline().isPlaying(); }, 5), 0)
        << "the day never stopped for the tap";
    EXPECT_NEAR(day.Now() - start, 40 / 15.0 + 0.5, 2 * kFrame);
    EXPECT_TRUE(tapScreen.activeInHierarchy());
    day.RunFor(1.5);
    EXPECT_EQ(bubble.label.VisibleText(), "And the window too.") << "the new line stays";
  }
}

// After a choice the principal answers (the answer scales the bubble object in) and then the
// last line's bubble closes. When that line was spoken in the same bubble, the close gives way:
// the answer shows, types and closes the bubble itself when it is done.
TEST(DialogueBubble, TheAnswerShowsInTheBubbleThatTheLineBeforeItClosesIn) {
  Day day;
  Bubble principal(day, "Bubbles/Principal");
  eng::Transform& self = principal.speech.transform();
  principal.speech.ShowDialogue(Line(game::NextAction::Paused, "Hmm, let me think."));
  day.RunFor(1.5);
  ASSERT_FLOAT_EQ(self.localScale.x, 1);

  const std::string answer = "We fix it today.";  // typed in 0.8 s
  principal.speech.StartCoroutine(game::SpeechBubble::Ter(&principal.speech, answer, 0));
  principal.speech.HideScreen();  // as HideDialogue does right after the answer starts
  float smallest = 1;
  const double typed = day.TimeUntil([&] {
    smallest = std::min(smallest, self.localScale.x);
    return principal.typed();
  });
  EXPECT_NEAR(typed, 0.8, 2 * kFrame);
  EXPECT_EQ(principal.label.VisibleText(), answer);
  EXPECT_FLOAT_EQ(smallest, 1) << "the answer's bubble never shrank";
  EXPECT_NEAR(day.TimeUntil([&] { return principal.label.text.empty(); }), 2.0, 2 * kFrame);
  day.RunFor(0.25);
  EXPECT_EQ(self.localScale.x, 0);

  // Once the answer is over, closing a line in the bubble works as before.
  principal.speech.ShowDialogue(Line(game::NextAction::Paused, "Next."));
  day.RunFor(1);
  principal.speech.HideScreen();
  day.RunFor(0.25);
  EXPECT_EQ(self.localScale.x, 0);
}

TEST(DialogueBubble, TagsCountInTheTypingTimeButNeverShowHalfTyped) {
  Day day;
  Bubble bubble(day);
  const std::string line = "<color=#E50E0E>Fire!</color> Run";  // 32 raw, 9 visible
  bubble.speech.ShowDialogue(Line(game::NextAction::Paused, line));
  std::vector<std::string> seen;
  const double typed = day.TimeUntil([&] {
    seen.push_back(bubble.label.VisibleText());
    return bubble.typed();
  });
  EXPECT_NEAR(typed, 32 / 20.0, 2 * kFrame);
  for (auto& s : seen) EXPECT_EQ(s.find('<'), std::string::npos) << s;
  EXPECT_EQ(bubble.label.VisibleText(), "Fire! Run");
}

TEST(DialogueBubble, ANewLineIsNotCutByTheCloseOfTheLineBefore) {
  Day day;
  Bubble bubble(day);
  bubble.speech.ShowDialogue(Line(game::NextAction::AutoHide));  // would close at 4 s
  day.RunFor(1);
  bubble.speech.ShowDialogue(Line(game::NextAction::Paused, "Stay."));
  day.RunFor(6);
  EXPECT_FLOAT_EQ(bubble.scale(), 1);
  EXPECT_EQ(bubble.label.VisibleText(), "Stay.");
}

TEST(DialogueBubble, TheSpokenAnswerOpensTypesLingersAndCloses) {
  Day day;
  Bubble principal(day, "Bubbles/Principal");
  eng::Transform& self = principal.speech.transform();
  const std::string answer = "We fix it today.";  // 16 characters: typed in 0.8 s
  principal.speech.StartCoroutine(game::SpeechBubble::Ter(&principal.speech, answer, 5));
  EXPECT_NEAR(day.TimeUntil([&] { return principal.typed(); }), 0.8, 2 * kFrame);
  EXPECT_FLOAT_EQ(self.localScale.x, 1);  // opened over 0.7 s
  // Scales away 2 s after typing ends (the delay argument is not used) and clears its text.
  EXPECT_NEAR(day.TimeUntil([&] { return principal.label.text.empty(); }), 2.0, 2 * kFrame);
  EXPECT_LT(self.localScale.x, 1);
  day.RunFor(0.25);
  EXPECT_EQ(self.localScale.x, 0);
}

// ---- captions ---------------------------------------------------------------------------------

struct Caption {
  explicit Caption(Day& day)
      : text(*day.ui().sceneText.get()),
        rect(*text.TextRT.get()),
        info(*text.tInfo.get()),
        band(*text.textBG.get()) {}
  game::InSceneText& text;
  eng::RectTransform& rect;
  eng::Text& info;
  eng::Image& band;
};

TEST(DialogueCaption, FadesInGlidesUpAndFadesOut) {
  Day day;
  Caption caption(day);
  caption.text.ShowText("The inspector arrives");
  EXPECT_TRUE(caption.rect.gameObject().activeInHierarchy());
  EXPECT_EQ(caption.rect.anchoredPosition.y, 300);
  EXPECT_EQ(caption.info.color.a, 0);
  EXPECT_EQ(caption.band.color.a, 0);
  EXPECT_EQ(caption.band.color.r, 0);

  day.RunFor(0.5);
  EXPECT_NEAR(caption.rect.anchoredPosition.y, 300, 1) << "the glide waits 0.5 s";
  day.RunFor(0.5);
  EXPECT_NEAR(caption.band.color.a, 0.9f, 0.02f);
  EXPECT_NEAR(caption.info.color.a, 1, 0.02f);
  day.RunFor(1);  // 2 s: the fade-out starts
  EXPECT_NEAR(caption.info.color.a, 1, 0.02f);
  day.RunFor(0.5);
  EXPECT_NEAR(caption.rect.anchoredPosition.y, 600, 1);
  EXPECT_NEAR(caption.info.color.a, 0.5f, 0.03f);
  day.RunFor(0.55);
  EXPECT_EQ(caption.info.color.a, 0);
  EXPECT_EQ(caption.band.color.a, 0);
}

TEST(DialogueCaption, ASecondCaptionRestartsWithoutTheFirstsFadeOut) {
  Day day;
  Caption caption(day);
  caption.text.ShowText("First");
  day.RunFor(1.5);
  EXPECT_GT(caption.rect.anchoredPosition.y, 300);
  caption.text.ShowText("Second");
  EXPECT_EQ(caption.rect.anchoredPosition.y, 300);
  EXPECT_EQ(caption.info.text, "Second");
  day.RunFor(1.4);  // 2.9 s after the first: its fade-out must not run
  EXPECT_NEAR(caption.info.color.a, 1, 0.02f);
  day.RunFor(1.65);  // past the end of the second's own fade-out, 2 s to 3 s after it
  EXPECT_EQ(caption.info.color.a, 0);
}

TEST(DialogueCaption, HidingOnlyFadesAnActiveCaption) {
  Day day;
  Caption caption(day);
  caption.text.gameObject().SetActive(false);
  caption.band.color.a = 0.9f;
  caption.text.HideInsceneText();
  day.RunFor(1.2);
  EXPECT_FLOAT_EQ(caption.band.color.a, 0.9f);
}

TEST(DialogueCaption, OpeningCaptionShowsItsTextAndReturnsToItsPlace) {
  Day day;
  game::InSceneText& text = *day.ui().sceneText.get();
  eng::SceneObject& detail = *text.LevelDetail.get();
  EXPECT_EQ(text.pos.y, 420) << "remembered on creation";
  text.levelDetailShow("DAY 1: A leaking roof");
  EXPECT_TRUE(detail.activeInHierarchy());
  EXPECT_EQ(text.levelText->text, "DAY 1: A leaking roof");
  detail.rectTransform()->anchoredPosition = {0, -50};  // moved away by an animation
  text.gameObject().SetActive(false);
  text.gameObject().SetActive(true);
  EXPECT_EQ(detail.rectTransform()->anchoredPosition.y, 420);
  EXPECT_EQ(day.LogCount("getting pos"), 2);  // at load and now
}

TEST(DialogueCaption, CaptionScreenUncoversTheSceneAndSwitchesItselfOff) {
  Day day;
  auto& screen = day.Get<game::SceneSwitchText>("HUD/Canvas/SceneSwitchText");
  screen.ShowText("Monday");
  EXPECT_TRUE(screen.gameObject().activeSelf());
  EXPECT_EQ(screen.FadeBG->color.a, 1);
  EXPECT_EQ(screen.tInfo->color.a, 0);
  day.RunFor(1);
  EXPECT_NEAR(screen.tInfo->color.a, 1, 0.02f);
  EXPECT_EQ(screen.FadeBG->color.a, 1);
  day.RunFor(1.5);  // 2.5 s
  EXPECT_NEAR(screen.FadeBG->color.a, 0, 0.02f);
  EXPECT_NEAR(screen.tInfo->color.a, 0.5f, 0.03f);
  day.RunFor(0.55);
  EXPECT_FALSE(screen.gameObject().activeSelf());
}

// ---- the in-scene panel -----------------------------------------------------------------------

TEST(DialoguePanel, ShowsFundsAndDayAsOfItsSwitchingOn) {
  Day day({.days = 3, .level = 2, .money = 1234});
  auto& panel = day.Get<game::InSceneScreen>("HUD/Canvas/InScenePanel");
  EXPECT_TRUE(panel.gameObject().activeInHierarchy()) << "the director shows it from day 1 on";
  EXPECT_EQ(panel.MoneyText->text, "1234");
  EXPECT_EQ(panel.LevelText->text, "DAY 2");
  day.prefs().SetInt("scoreValue", 99);
  day.Tick();
  EXPECT_EQ(panel.MoneyText->text, "1234");
  panel.gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  EXPECT_EQ(panel.MoneyText->text, "99");
}

TEST(DialoguePanel, TheNinthPressOnTheDayLabelOpensThePickerAndStartsTheCountAgain) {
  Day day;
  auto& panel = day.Get<game::InSceneScreen>("HUD/Canvas/InScenePanel");
  eng::SceneObject& picker = *panel.testingLevel.get();
  for (int i = 1; i <= 8; ++i) day.Press("HUD/Canvas/InScenePanel/Day");
  EXPECT_EQ(panel.pCOunt, 8);
  EXPECT_FALSE(picker.activeSelf());
  day.Press("HUD/Canvas/InScenePanel/Day");
  EXPECT_TRUE(picker.activeSelf());
  EXPECT_EQ(panel.pCOunt, 0);
}

}  // namespace
