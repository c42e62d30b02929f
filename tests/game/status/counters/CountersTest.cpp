// The stat counters and bars: floating change labels, the warning popup, the happiness bar,
// the step-filled bar and particles that fly to a target.
#include <gtest/gtest.h>

#include <climits>

#include "engine/media/ParticleEffect.h"
#include "engine/reflect/Reflect.h"
#include "game/status/LerpProgressBar.h"
#include "game/status/MoneyProtocolView.h"
#include "game/status/NotEnoughProtocolValue.h"
#include "game/status/PSAnim.h"
#include "game/status/ProgressBar.h"
#include "game/status/ProtocolView.h"
#include "tests/game/status/counters/CountersHarness.h"

namespace {

using counters_test::kFrame;
using counters_test::Stage;

// ---- floating change labels -----------------------------------------------------------------

struct Label {
  // The label starts inactive with a marker text, so a test can tell whether Init showed it or
  // wrote to it. The view sits on the holder rather than on the label, so hiding the label leaves
  // the view's own object active.
  explicit Label(Stage& stage, bool vertical, int value, float x = 640, float y = 755)
      : holder(stage.Element("Counter")), object(stage.Element("Label", &holder)) {
    object.SetActive(false);
    text = &object.AddComponent<eng::Text>();
    text->text = "untouched";
    object.rectTransform()->anchoredPosition = {x, y};
    view = &holder.AddComponent<game::ProtocolView>();
    view->rect = object.rectTransform();
    view->proValueText = text;
    view->YMove = vertical;
    view->proValue = value;
    view->moveX = 420;
    view->resetX = 640;
  }
  eng::RectTransform& rect() { return *object.rectTransform(); }
  // Declared before `object`, because members are initialised in declaration order and the label
  // is created under this holder.
  eng::SceneObject& holder;
  eng::SceneObject& object;
  eng::Text* text;
  game::ProtocolView* view;
};

// Vertical labels carry a dollar sign and horizontal ones do not; the sign comes first in both, so
// -25 reads "-$25" and not "$-25".
TEST(StatusProtocolView, ShowsTheSignedChangeByMode) {
  struct Case {
    bool vertical;
    int value;
    const char* shown;
  };
  // The first element names Case so that the type of the braced list can be deduced; the others
  // convert to it.
  for (Case c :
       {Case{true, 25, "+$25"}, {true, -25, "-$25"}, {false, 25, "+25"}, {false, -25, "-25"}}) {
    Stage stage;
    Label label(stage, c.vertical, c.value);
    label.view->Init();
    EXPECT_TRUE(label.object.activeSelf()) << c.shown;
    EXPECT_EQ(label.text->text, c.shown);
  }
}

// A zero change makes Init leave everything alone. One second is enough to notice a rise, which
// would have reached 855 after half a second.
TEST(StatusProtocolView, ZeroLeavesTheLabelHiddenAndUntouched) {
  Stage stage;
  Label label(stage, true, 0);
  label.view->Init();
  stage.RunFor(1);
  EXPECT_FALSE(label.object.activeSelf());
  EXPECT_EQ(label.text->text, "untouched");
  EXPECT_EQ(label.rect().anchoredPosition.y, 755);
}

// The timeline is a rise of 100 units in 0.5 s, a wait of 2 s that ends with hiding at 2.5 s, and
// a drop back while hidden that ends at 3.0 s. The last condition also asks for a hidden label,
// because 755 is the starting height too and would match before the rise.
TEST(StatusProtocolView, VerticalRisesWaitsTwoSecondsThenHidesAndDropsBack) {
  Stage stage;
  Label label(stage, true, -25, -330, 755);
  label.view->Init();
  auto& r = label.rect();
  const auto t = stage.FirstTimes(
      4, {[&] { return r.anchoredPosition.y == 855; }, [&] { return !label.object.activeSelf(); },
          [&] { return !label.object.activeSelf() && r.anchoredPosition.y == 755; }});
  EXPECT_NEAR(t[0], 0.5, kFrame);
  EXPECT_NEAR(t[1], 2.5, 2 * kFrame);
  EXPECT_NEAR(t[2], 3.0, 2 * kFrame);
  EXPECT_EQ(r.anchoredPosition.x, -330);
}

// The label slides from resetX 640 to moveX 420 in half a second, is back at 3.0 s and hides about
// 0.1 s later. Since 640 is also where it starts, the return counts only once the clock has passed
// one second.
TEST(StatusProtocolView, HorizontalSlidesOutAndBackThenHides) {
  Stage stage;
  Label label(stage, false, 3);
  label.view->Init();
  auto& r = label.rect();
  const auto t =
      stage.FirstTimes(4, {[&] { return r.anchoredPosition.x == 420; },
                           [&] { return r.anchoredPosition.x == 640 && stage.Now() > 1; },
                           [&] { return !label.object.activeSelf(); }});
  EXPECT_NEAR(t[0], 0.5, kFrame);
  EXPECT_NEAR(t[1], 3.0, 2 * kFrame);
  EXPECT_NEAR(t[2], 3.1, 3 * kFrame);
  EXPECT_EQ(r.anchoredPosition.y, 755);
}

// The first change would hide the label 2.5 s after its Init. The second Init comes at 2 s, so at
// 2.7 s the label must still be up with the new text; its own hiding falls at 4.5 s, which the
// last run to 4.7 s covers.
TEST(StatusProtocolView, ANewChangeRestartsTheLabelSoTheOldTimerCannotHideIt) {
  Stage stage;
  Label label(stage, true, 10);
  label.view->Init();
  stage.RunFor(2);
  label.view->proValue = -4;
  label.view->Init();
  stage.RunFor(0.7);  // past the first change's hiding moment
  EXPECT_TRUE(label.object.activeSelf());
  EXPECT_EQ(label.text->text, "-$4");
  stage.RunFor(2);
  EXPECT_FALSE(label.object.activeSelf());
}

// Same path as the vertical label but with a wait of one second: up at 0.5 s, hidden at 1.5 s,
// back at its old height at 2.0 s.
TEST(StatusMoneyProtocolView, AGainRisesAndHidesAfterOneSecond) {
  Stage stage;
  auto& object = stage.Element("MoneyLabel");
  object.SetActive(false);
  object.rectTransform()->anchoredPosition = {0, 755};
  auto& view = stage.Element("Holder").AddComponent<game::MoneyProtocolView>();
  view.rect = object.rectTransform();
  view.proValue = 5;
  // Calling by name also proves that Init is registered: if the call did not run, the label would
  // not move, the times would stay -1 and the checks below would fail.
  eng::Registry::Get().Call(view, "Init", {});
  auto& r = *object.rectTransform();
  const auto t = stage.FirstTimes(
      3, {[&] { return r.anchoredPosition.y == 855; }, [&] { return !object.activeSelf(); },
          [&] { return !object.activeSelf() && r.anchoredPosition.y == 755; }});
  EXPECT_NEAR(t[0], 0.5, kFrame);
  EXPECT_NEAR(t[1], 1.5, 2 * kFrame);
  EXPECT_NEAR(t[2], 2.0, 2 * kFrame);
}

// Unlike ProtocolView, which keeps a zero change hidden, this view shows its label for zero and
// for a loss, but starts neither the rise nor the hiding. Three seconds run well past the 1.5 s at
// which a gain would have hidden it.
TEST(StatusMoneyProtocolView, NoGainShowsTheLabelAndLeavesItShown) {
  for (int value : {0, -3}) {
    Stage stage;
    auto& object = stage.Element("MoneyLabel");
    object.SetActive(false);
    object.rectTransform()->anchoredPosition = {0, 755};
    auto& view = stage.Element("Holder").AddComponent<game::MoneyProtocolView>();
    view.rect = object.rectTransform();
    view.proValue = value;
    view.Init();
    stage.RunFor(3);
    EXPECT_TRUE(object.activeSelf()) << value;
    EXPECT_EQ(object.rectTransform()->anchoredPosition.y, 755) << value;
  }
}

// OK switches off the popup's root and leaves the child's own flag set, so the window comes back
// with the popup when the root is switched on again.
TEST(StatusWarningPopup, OkHidesThePopupItself) {
  Stage stage;
  auto& popup = stage.Element("WarningPopup");
  auto& warning = popup.AddComponent<game::NotEnoughProtocolValue>();
  auto& window = stage.Element("Window", &popup);
  warning.warningText = &window.AddComponent<eng::Text>();
  warning.warningText->text = "Approving this request will deplete funds!";
  ASSERT_TRUE(eng::Registry::Get().Call(warning, "OKBtnClick", {}));
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_TRUE(window.activeSelf());
}

// ---- happiness bar --------------------------------------------------------------------------

TEST(StatusProgressBar, HealMarksTheGainedOrLostStrip) {
  const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
  // The under image shows the larger of the values before and after the change, the over image the
  // smaller, and the strip between them is the change. From 60, a loss of 10 gives 0.6 under 0.5
  // in red and a gain of 10 gives 0.7 under 0.6 in green. Zero counts as a gain, and results
  // outside the scale are clamped: 80 + 50 fills to 1.0 and 20 - 30 empties to 0.0.
  struct Case {
    float change, start;
    float under;
    eng::Color underColor;
    float over;
  };
  for (Case c : {Case{-10, 60, 0.6f, red, 0.5f},
                 {10, 60, 0.7f, green, 0.6f},
                 {0, 60, 0.6f, green, 0.6f},
                 {50, 80, 1.0f, green, 0.8f},
                 {-30, 20, 0.2f, red, 0.0f}}) {
    Stage stage;
    auto& bar = stage.Element("Bar").AddComponent<game::ProgressBar>();
    bar.happinessBar = &stage.Element("Under").AddComponent<eng::Image>();
    bar.happinessBar1 = &stage.Element("Over").AddComponent<eng::Image>();
    bar.Heal(c.change, c.start);
    EXPECT_FLOAT_EQ(bar.happinessBar->fillAmount, c.under) << c.change << " from " << c.start;
    EXPECT_EQ(bar.happinessBar->color, c.underColor) << c.change;
    EXPECT_FLOAT_EQ(bar.happinessBar1->fillAmount, c.over) << c.change << " from " << c.start;
    EXPECT_EQ(bar.happinessBar1->color, white);
  }
}

TEST(StatusProgressBar, StoredHappinessIsCappedEachFrame) {
  Stage stage;
  auto& bar = stage.Element("Bar").AddComponent<game::ProgressBar>();
  // Above the full scale of 100, so the per-frame update has something to cut back.
  bar.happiness = 130;
  stage.Tick(2);
  EXPECT_EQ(bar.happiness, 100);
  bar.maxHappiness = 0;  // no full scale: never a division by zero
  bar.happinessBar = &stage.Element("Under").AddComponent<eng::Image>();
  // With no scale to divide by, the under image is simply filled. The over image is not assigned
  // here, so Heal also has to run without it.
  bar.Heal(5, 0);
  EXPECT_EQ(bar.happinessBar->fillAmount, 1);
}

// ---- step-filled bar ------------------------------------------------------------------------

struct StepBar {
  explicit StepBar(Stage& stage) {
    auto& object = stage.Element("Bar");
    fill = &stage.Element("Fill", &object).AddComponent<eng::Image>();
    // A value other than zero, so that the emptying done by enabling can be seen.
    fill->fillAmount = 0.7f;
    bar = &object.AddComponent<game::LerpProgressBar>();
    bar->fillImage = fill;
    // The component was added before it had an image, so it is switched off and on again to run
    // its enabling with the image in place.
    bar->SetEnabled(false);
    bar->SetEnabled(true);  // enabled with its image: empties it
  }
  eng::Image* fill;
  game::LerpProgressBar* bar;
};

TEST(StatusLerpProgressBar, TenStepsFillTheBarFromEmptyToFull) {
  Stage stage;
  StepBar s(stage);
  EXPECT_EQ(s.fill->fillAmount, 0);
  for (int step = 1; step <= 10; ++step) {
    s.bar->ChangeProgress();
    stage.RunFor(s.bar->lerpSpeed() + 0.05);
    EXPECT_NEAR(s.fill->fillAmount, 0.1 * step, 1e-5) << "step " << step;
  }
}

// Three calls, two in one frame and one half a second later, give a single step: 0.1 and not 0.3.
// The flag isLerpCompleted reads true while a step is running and false once the bar can take
// another.
TEST(StatusLerpProgressBar, CallsDuringAStepAreNotQueued) {
  Stage stage;
  StepBar s(stage);
  s.bar->ChangeProgress();
  s.bar->ChangeProgress();  // the same frame
  stage.RunFor(0.5);
  EXPECT_TRUE(s.bar->isLerpCompleted) << "busy while the step runs";
  s.bar->ChangeProgress();
  stage.RunFor(1.5);
  EXPECT_NEAR(s.fill->fillAmount, 0.1, 1e-6);
  EXPECT_FALSE(s.bar->isLerpCompleted);
}

// The fill goes 0.4, 0.8 and then 1, since 1.2 is clamped. The step that goes past full leaves the
// busy flag set, and ChangeProgress does nothing while it is set. Enabling resets the fill and the
// current amount but not that flag, so a bar filled this way stays at 0 afterwards.
TEST(StatusLerpProgressBar, AStepPastFullLeavesTheBarFullAndBusyEvenAfterReEnabling) {
  Stage stage;
  StepBar s(stage);
  s.bar->IncrementFillAmount = 0.4f;
  for (int step = 0; step < 3; ++step) {
    s.bar->ChangeProgress();
    stage.RunFor(1.1);
  }
  EXPECT_EQ(s.fill->fillAmount, 1) << "0.4 + 0.4 + 0.4 ends clamped at full";
  EXPECT_TRUE(s.bar->isLerpCompleted);
  s.bar->ChangeProgress();
  stage.RunFor(1.1);
  EXPECT_EQ(s.fill->fillAmount, 1) << "further steps are ignored";

  s.bar->SetEnabled(false);
  s.bar->SetEnabled(true);
  EXPECT_EQ(s.fill->fillAmount, 0);
  EXPECT_EQ(s.bar->currentAmount(), 0);
  EXPECT_TRUE(s.bar->isLerpCompleted) << "enabling does not clear the busy flag";
  s.bar->ChangeProgress();
  stage.RunFor(1.1);
  EXPECT_EQ(s.fill->fillAmount, 0);
}

TEST(StatusLerpProgressBar, TheEaseIsReadByNameAndAnUnknownOneIsAnError) {
  Stage stage;
  StepBar s(stage);
  const eng::FieldInfo* field = eng::Registry::Get().Find("LerpProgressBar")->FindField("ease");
  ASSERT_NE(field, nullptr);
  std::vector<eng::ContentError> errors;
  eng::LoadContext ctx;
  // The file name plays no part in the parsing; it is there to be copied into the error.
  ctx.file = "Day03.json";
  ctx.errors = &errors;
  field->read(s.bar, eng::Json("OutBack"), ctx);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(s.bar->ease.curve, eng::Ease::OutBack);
  // An unknown name adds one error that quotes it and leaves the field as it was, so the earlier
  // OutBack survives.
  field->read(s.bar, eng::Json("Wobbly"), ctx);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "Day03.json");
  EXPECT_NE(errors[0].message.find("Wobbly"), std::string::npos);
  EXPECT_EQ(s.bar->ease.curve, eng::Ease::OutBack);
}

// ---- particles that fly to a target ---------------------------------------------------------

struct Burst {
  Burst(Stage& stage, eng::Vec3 goal) {
    auto& object = stage.engine.CreateObject("Burst");
    object.SetActive(false);  // configured before it wakes, as a scene file would
    effect = &object.AddComponent<eng::ParticleEffect>();
    effect->playOnAwake = false;
    effect->loop = false;
    // No steady emission and one burst give exactly five particles. With no speed of their own and
    // a lifetime far longer than the tests, any movement they show comes from PSAnim.
    effect->emissionRate = 0;
    effect->burstCount = 5;
    effect->startSpeed = 0;
    effect->startLifetime = 100;
    anim = &object.AddComponent<game::PSAnim>();
    target = &stage.engine.CreateObject("Target").transform();
    target->SetPosition(goal);
    anim->target = target;
    anim->delay = 0.5f;
    anim->speed = 5;
    self = &object;
    object.SetActive(true);
  }
  // Gives 0 when there are no particles at all, so the tests assert the particle count before they
  // trust a distance of 0.
  float Farthest(eng::Vec3 goal) const {
    float d = 0;
    for (auto& p : effect->particles()) d = std::max(d, (p.position - goal).length());
    return d;
  }
  eng::ParticleEffect* effect;
  game::PSAnim* anim;
  eng::Transform* target;
  // A plain pointer that dangles once the effect has been destroyed, so a test that expects
  // destruction takes an eng::Ref from it first.
  eng::SceneObject* self;
};

TEST(StatusPSAnim, ParticlesWaitTheDelayThenFlyToTheTargetAtTheirSpeed) {
  Stage stage;
  const eng::Vec3 goal{3, 0, 0};
  Burst b(stage, goal);
  eng::Registry::Get().Call(*b.anim, "Play", {});
  stage.RunFor(0.4);
  ASSERT_EQ(b.effect->particleCount(), 5);
  EXPECT_FALSE(b.anim->steering());
  EXPECT_FLOAT_EQ(b.Farthest(goal), 3);
  stage.RunFor(0.4);  // steered for about 0.3 s
  EXPECT_TRUE(b.anim->steering());
  EXPECT_NEAR(b.Farthest(goal), 3 - 5 * 0.3, 5.0 / 60 + 1e-3);
  stage.RunFor(0.4);
  EXPECT_EQ(b.Farthest(goal), 0) << "a particle within one step lands exactly on the target";
  EXPECT_EQ(b.anim->numParticlesAlive(), 5);
}

// With no distance left there is no direction to steer in, and the particles must stay exactly
// where they are even while steering is on.
TEST(StatusPSAnim, ParticlesOnTheTargetStayAndDisablingDestroysTheEffect) {
  Stage stage;
  Burst b(stage, {0, 0, 0});
  b.anim->Play();
  stage.RunFor(1);
  ASSERT_EQ(b.effect->particleCount(), 5);
  EXPECT_TRUE(b.anim->steering());
  EXPECT_EQ(b.Farthest({0, 0, 0}), 0);
  // Taken while the object is still alive; the reference tests as empty once the object is gone,
  // which is checked one frame after disabling.
  eng::Ref<eng::SceneObject> object(b.self);
  b.anim->SetEnabled(false);
  stage.Tick();
  EXPECT_FALSE(object) << "each effect is used once";
}

}  // namespace
