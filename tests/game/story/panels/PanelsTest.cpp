// The choice panels: where their buttons wait and rise to, in which order and with which
// easing, how they leave, what they tell the player, the single press they take and the
// effects they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/story/panels/PanelsHarness.h"

namespace {

using panels_test::Day;

// Ends in a slash so that panel names can follow directly. Before another literal it has to be
// wrapped in std::string, as two char pointers cannot be added.
constexpr const char* kCanvas = "HUD/Canvas/";

// The vectors run in parallel: entry i of start, endY and delay belongs to buttons[i], so all of
// them need the same length. The tests index them without a check.
struct PanelCase {
  const char* name;
  std::function<void(Day&)> open;
  std::string panel;                 // under HUD/Canvas
  std::vector<std::string> buttons;  // in index order
  std::vector<eng::Vec2> start;
  std::vector<float> endY;
  std::vector<float> delay;  // seconds after opening that each button starts rising
  std::string note;          // what the transcript says when it opens
};

// The two-button panel appears twice because its layout depends on the use: choices are stacked at
// x 0, ending at -600 and -850, while demands sit side by side at x -250 and 250, both ending at
// -800. Button order is not rising order either: among three choices the third starts at once and
// the other two 0.6 s later.
std::vector<PanelCase> Panels() {
  return {
      {"two choices",
       [](Day& d) {
         // Moment 1 of the fixture day has two answers, and moment 0, which the three-choice case
         // opens, has three. The counter therefore decides which panel appears.
         d.director().CTCounter = 1;
         d.director().ShowChoices();
       },
       "ChoicePanel",
       {"Choice1", "Choice2"},
       {{0, -1500}, {0, -1500}},
       {-600, -850},
       {0, 0.5f},
       "panel ChoiceSelection: Yes | No"},
      {"two demands",
       [](Day& d) { d.ui().choiceSelection->ShowDemandChoices("Snacks", "Games"); },
       "ChoicePanel",
       {"Choice1", "Choice2"},
       {{-250, -1500}, {250, -1500}},
       {-800, -800},
       {0, 0.5f},
       "panel ChoiceSelection: Snacks | Games"},
      {"three choices",
       [](Day& d) { d.director().ShowChoices(); },
       "ChoicePanel3",
       {"Choice1", "Choice2", "Choice3"},
       {{370, -1500}, {-370, -1500}, {0, -1500}},
       {-800, -800, -800},
       {0.6f, 0.6f, 0},
       "panel ChoiceSelectionWith3: Hire a coach | Save the money | Ask the parents"},
      {"demands",
       [](Day& d) { d.director().ShowDemandChoices(""); },
       "DemandPanel",
       {"Demand1", "Demand2", "Demand3"},
       {{-370, -1500}, {0, -1500}, {370, -1500}},
       {-800, -800, -800},
       {0, 0.3f, 0.6f},
       "panel DemandSelection: Pizza | Books | Music"},
      {"explained request",
       [](Day& d) { d.director().ShowDemandExplainChoiceselction(); },
       "ExplainChoicePanel",
       {"Choice1", "Choice2"},
       {{250, -1500}, {-250, -1500}},
       {-800, -800},
       {0, 0},
       "panel ExplainChoiceSelection: Approve | Reject"},
  };
}

// One frame of a recording: t is in seconds since Track was called, and at holds one position per
// button in the order of PanelCase::buttons.
struct Sample {
  double t;
  std::vector<eng::Vec2> at;
};

// The buttons' anchored positions after every frame for `seconds`, timed from the call.
std::vector<Sample> Track(Day& day, const PanelCase& c, double seconds) {
  std::vector<Sample> out;
  // Time counts from here, so Track has to be called right after the panel opens, with no frame in
  // between; otherwise the delays in the case would not line up.
  const double start = day.Now();
  while (day.Now() - start < seconds) {
    day.Tick();
    // The clock is read after the tick, so each sample pairs the positions with the time of the
    // frame that produced them.
    Sample s{day.Now() - start, {}};
    for (const std::string& b : c.buttons)
      s.at.push_back(day.Rect(kCanvas + c.panel + "/" + b).anchoredPosition);
    out.push_back(std::move(s));
  }
  return out;
}

TEST(PanelsSlide, ButtonsRiseInTheirOrderWithOvershootAndLeaveTogether) {
  for (const PanelCase& c : Panels()) {
    SCOPED_TRACE(c.name);
    // A new day for each case, so that no counter or open panel carries over from the one before.
    Day day;
    const std::string panel = kCanvas + c.panel;
    c.open(day);
    EXPECT_TRUE(day.Active(panel));
    // No frame has run yet: opening alone must put the buttons at their waiting places, at full
    // size.
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      const eng::RectTransform& rect = day.Rect(panel + "/" + c.buttons[i]);
      EXPECT_EQ(rect.anchoredPosition.x, c.start[i].x) << c.buttons[i];
      EXPECT_EQ(rect.anchoredPosition.y, c.start[i].y) << c.buttons[i];
      EXPECT_EQ(rect.localScale.x, 1.f) << c.buttons[i];
    }
    const std::vector<std::string> told = day.Transcript();
    EXPECT_EQ(std::count(told.begin(), told.end(), c.note), 1);

    // The latest button starts at 0.6 s and rises for 0.5 s, so it is settled at 1.1 s. Recording
    // for 1.3 s leaves frames in which to check that it stays put.
    const std::vector<Sample> rise = Track(day, c, 1.3);
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      SCOPED_TRACE(c.buttons[i]);
      // Starts below the waiting height of -1500, so the first sample always replaces it.
      float highest = -2000;
      for (const Sample& s : rise) {
        EXPECT_EQ(s.at[i].x, c.start[i].x);
        if (s.t < c.delay[i]) {
          EXPECT_EQ(s.at[i].y, -1500) << "at " << s.t;
        }
        // Between the delay and this point only the highest value is noted, as the curve is
        // moving. With a delay of 0.6 s the exact check begins at 1.1001 s; the small margin
        // absorbs rounding in the clock.
        if (s.t >= c.delay[i] + 0.5 + 1e-4) {
          EXPECT_NEAR(s.at[i].y, c.endY[i], 1e-3) << s.t;
        }
        highest = std::max(highest, s.at[i].y);
      }
      EXPECT_GT(highest, c.endY[i] + 5) << "easeOutBack rises past its end and settles";
    }

    // Read before Press, because Press itself runs the frame in which the click lands.
    const double pressed = day.Now();  // the click lands in the next frame
    const eng::PressResult press = day.Press(panel + "/" + c.buttons[0]);
    ASSERT_TRUE(press.landed) << press.why;
    // Seeded with the settled heights, so the first frame of the exit is already held to the rule
    // that buttons only go down.
    std::vector<float> last;
    for (const eng::Vec2& at : rise.back().at) last.push_back(at.y);
    double closedAt = -1;
    // The 2 s limit turns a panel that never hides into a failed check, with closedAt still -1,
    // instead of an endless loop.
    while (closedAt < 0 && day.Now() - pressed < 2) {
      day.Tick();
      for (size_t i = 0; i < c.buttons.size(); ++i) {
        const float y = day.Rect(panel + "/" + c.buttons[i]).anchoredPosition.y;
        EXPECT_LE(y, last[i] + 1e-3f) << "only ever down";
        EXPECT_GE(y, -1500.f);
        last[i] = y;
      }
      if (!day.Active(panel)) closedAt = day.Now() - pressed;
    }
    // 0.1 s until the panel hides, then 0.5 s until the buttons are back down.
    EXPECT_NEAR(closedAt, panels_test::kFrame + 0.6, panels_test::kFrame + 1e-3);
    // These heights come from the frame in which the panel was found inactive, so the buttons that
    // were not pressed have to be fully down by then as well.
    for (float y : last) EXPECT_EQ(y, -1500);
  }
}

// What the director saw of the presses on one panel: its counter and selectIndex.
struct Presses {
  int counter;
  int selectIndex;
};

TEST(PanelsPress, OnlyTheFirstPressCountsUntilThePanelOpensAgain) {
  struct Case {
    const char* name;
    std::function<void(Day&)> open;
    // Each kind of panel advances its own counter on the director, so the case says which one to
    // read.
    std::function<int(game::SceneController&)> counter;
    std::string first, second;  // button paths under HUD/Canvas
    Presses afterBoth;
    // False for demands, whose presses leave selectIndex at 0; comparing it after the second round
    // would prove nothing.
    bool selects;  // whether the panel's choice sets selectIndex
  };
  const Case cases[] = {
      {"two choices",
       [](Day& d) {
         // Set inside open because open runs twice. The first press moves the counter on to 2, and
         // without the reset the second opening would ask for a different moment.
         d.director().CTCounter = 1;
         d.director().ShowChoices();
       },
       [](game::SceneController& s) { return s.CTCounter; },
       "ChoicePanel/Choice2",
       "ChoicePanel/Choice1",
       {2, 2},
       true},
      {"three choices",
       [](Day& d) {
         d.director().CTCounter = 0;
         d.director().ShowChoices();
       },
       [](game::SceneController& s) { return s.CTCounter; },
       "ChoicePanel3/Choice3",
       "ChoicePanel3/Choice2",
       {1, 3},
       true},
      {"demands",
       [](Day& d) {
         d.director().DTCounter = 0;
         d.director().ShowDemandChoices("");
       },
       [](game::SceneController& s) { return s.DTCounter; },
       "DemandPanel/Demand1",
       "DemandPanel/Demand3",
       {1, 0},
       false},
      {"explained request",
       [](Day& d) {
         d.director().ETCounter = 0;
         d.director().ShowDemandExplainChoiceselction();
       },
       [](game::SceneController& s) { return s.ETCounter; },
       "ExplainChoicePanel/Choice1",
       "ExplainChoicePanel/Choice2",
       {1, 1},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Day day;
    game::SceneController& d = day.director();
    c.open(day);
    // By 1.2 s even the button that starts last has settled, so the click hits it where it rests.
    day.RunFor(1.2);
    ASSERT_TRUE(day.Press(kCanvas + c.first).landed);
    ASSERT_TRUE(day.Press(kCanvas + c.second).landed);  // still up: the panel leaves 0.1 s later
    // Two presses landed but one counted. For two choices the counter goes from 1 to 2, not 3, and
    // selectIndex stays 2 for Choice2 although Choice1 was pressed after it.
    EXPECT_EQ(c.counter(d), c.afterBoth.counter);
    EXPECT_EQ(d.selectIndex, c.afterBoth.selectIndex);
    // Wrapped in std::string to compare the text; two char pointers would compare addresses.
    if (std::string(c.name) == "three choices") {
      EXPECT_EQ(day.ui().eventIndex, 2) << "every press is kept, also the ignored one";
    }
    // Matters most for the explained request, where the ignored second press is the reject button.
    // It has to be checked before the next round, in which that button really counts.
    EXPECT_EQ(day.prefs().GetInt("scoreValue"), 1000) << "no rejection was booked";

    // Opened again, the panel takes a press again.
    day.RunFor(1);
    c.open(day);
    day.RunFor(1.2);
    ASSERT_TRUE(day.Press(kCanvas + c.second).landed);
    // The same value as after the first round, because open put the counter back and one press has
    // moved it on again.
    EXPECT_EQ(c.counter(d), c.afterBoth.counter);
    if (c.selects) {
      EXPECT_NE(d.selectIndex, c.afterBoth.selectIndex) << "the second button";
    }
  }
}

TEST(PanelsEffects, BothCostPanelsShowTheFirstMomentsEffectsWhateverIsAsked) {
  Day day;
  game::SceneController& d = day.director();
  d.ShowChoices();
  const std::string three = std::string(kCanvas) + "ChoicePanel3/";
  // Effects are plain numbers: a loss has its minus sign, a gain has no plus, and zero is written
  // out.
  EXPECT_EQ(day.Label(three + "Choice1/Effects/Money"), "-350");
  EXPECT_EQ(day.Label(three + "Choice1/Effects/Students"), "3");
  EXPECT_EQ(day.Label(three + "Choice1/Effects/Teachers"), "1");
  EXPECT_EQ(day.Label(three + "Choice2/Effects/Money"), "200");
  EXPECT_EQ(day.Label(three + "Choice2/Effects/Students"), "-2");
  EXPECT_EQ(day.Label(three + "Choice2/Effects/Teachers"), "0");
  // The label keeps its rich-text tags, while the transcript line for this panel reads "Ask the
  // parents" without them.
  EXPECT_EQ(day.Label(three + "Choice3/Label"), "<b>Ask</b> the parents");

  // The second request is asked with its own words and pictures but the first one's costs.
  d.ETCounter = 1;
  d.ShowDemandExplainChoiceselction();
  const std::string explained = std::string(kCanvas) + "ExplainChoicePanel/";
  EXPECT_EQ(day.Label(explained + "Choice1/Label"), "Approve the trip");
  EXPECT_EQ(day.Label(explained + "Choice2/Label"), "Reject the trip");
  // The second request has no picture, so the image must end up without a sprite.
  EXPECT_FALSE(day.Get<eng::Image>(explained + "Choice1/Emoji").sprite);
  EXPECT_EQ(day.Label(explained + "Choice1/Effects/Money"), "-500");
  EXPECT_EQ(day.Label(explained + "Choice1/Effects/Students"), "5");
  EXPECT_EQ(day.Label(explained + "Choice1/Effects/Teachers"), "1");
  EXPECT_EQ(day.Label(explained + "Choice2/Effects/Money"), "-300");
  EXPECT_EQ(day.Label(explained + "Choice2/Effects/Students"), "-4");

  // The first request shows its pictures.
  d.ETCounter = 0;
  // Opened again on the same day, after the request without a picture, so an image that stayed
  // empty would be noticed.
  d.ShowDemandExplainChoiceselction();
  EXPECT_EQ(day.Get<eng::Image>(explained + "Choice1/Emoji").sprite.name, "Check");
  EXPECT_EQ(day.Get<eng::Image>(explained + "Choice2/Emoji").sprite.name, "Cross");
}

}  // namespace
