// The seeded stand-in player: what it presses, how often, and that a seed repeats a run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/UiTweens.h"

namespace eng::uitest {
namespace {

// Three buttons: one live, one not interactable, one under a debug panel.
struct AutoplayScene : UiFixture {
  int live = 0, locked = 0, debug = 0;
  AutoplayScene() {
    ButtonAt("Live", {200, 200}, {100, 100}, &live);
    ButtonAt("Locked", {400, 200}, {100, 100}, &locked).interactable = false;
    SceneObject& panel = Element("DebugPanel", {800, 800}, {300, 300});
    panel.tag = AutoPlayer::kIgnoredTag;
    ButtonAt("Jump", {0, 0}, {100, 100}, &debug, &panel);
  }
  void Run(AutoPlayer& player, double seconds) {
    while (engine.time().unscaledTime < seconds) {
      player.BeforeFrame();
      Tick();
    }
  }
};

TEST(AutoplayTest, PressesOnlyLiveButtonsAboutOnceASecond) {
  AutoplayScene s;
  AutoPlayer player(s.engine, 7);
  s.Run(player, 5.5);
  EXPECT_EQ(s.live, 5);  // at 1, 2, 3, 4 and 5 s
  EXPECT_EQ(s.locked, 0);
  EXPECT_EQ(s.debug, 0);
}

TEST(AutoplayTest, SameSeedSameChoices) {
  auto run = [](uint64_t seed) {
    UiFixture f;
    std::string order;
    for (int i = 0; i < 4; ++i) {
      Button& b = f.ButtonAt("B" + std::to_string(i), {150.0f + 250 * i, 300}, {100, 100}, nullptr);
      b.AddListener([&order, i] { order += char('0' + i); });
    }
    AutoPlayer player(f.engine, seed);
    while (f.engine.time().unscaledTime < 12.5) {
      player.BeforeFrame();
      f.Tick();
    }
    return order;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_EQ(run(3).size(), 12u);
  EXPECT_NE(run(3), run(4));
}

// A two-answer panel opened at 3 s whose answers slide in one after the other (the second waits
// half a second below the screen first), the way the game's choice panels open. The autoplayer
// answers only once both are in place, and over ten seeds it takes both answers.
TEST(AutoplayTest, AnswersASlidingPanelOnceSettledAndTakesEveryAnswerOverSeeds) {
  int first = 0, second = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    UiFixture f;
    SceneObject& panel = f.Element("Panel", {540, 960}, {1080, 1920});
    panel.SetActive(false);
    std::vector<double> pressedAt;
    std::vector<std::pair<int*, RectTransform*>> answers;
    for (int* count : {&first, &second}) {
      Button& b = f.ButtonAt("Choice", {0, -1400}, {400, 150}, nullptr, &panel);
      b.AddListener([&f, &pressedAt, &panel, count] {
        ++*count;
        pressedAt.push_back(f.engine.time().unscaledTime);
        panel.SetActive(false);
      });
      answers.emplace_back(count, b.gameObject().rectTransform());
    }
    AutoPlayer player(f.engine, seed);
    bool opened = false;
    while (f.engine.time().unscaledTime < 8) {
      if (!opened && f.engine.time().unscaledTime >= 3) {
        opened = true;
        panel.SetActive(true);
        UiTween::AnchorPosY(*answers[0].second, -300, 0.5f);
        UiTween::AnchorPosY(*answers[1].second, -600, 0.5f).SetDelay(0.5f);
      }
      player.BeforeFrame();
      f.Tick();
    }
    ASSERT_EQ(pressedAt.size(), 1u) << "seed " << seed;
    EXPECT_GE(pressedAt[0], 3 + 1.0 + player.settleTime - 1e-6) << "seed " << seed;
  }
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
}

// A rubbing surface offers a path: the pointer goes down at its first point, passes every point
// in order and comes up at the last.
struct RubOffer : Behaviour, AutoplayOffer {
  void OfferAutoplay(std::vector<AutoplayAction>& out) override {
    AutoplayAction a;
    a.kind = AutoplayAction::Kind::Path;
    a.path = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    a.duration = 0.3f;
    a.label = "rub";
    out.push_back(a);
  }
};

TEST(AutoplayTest, PathGestureVisitsEveryPointInOrder) {
  UiFixture f;
  f.Element("Surface", {300, 300}, {200, 200}).AddComponent<RubOffer>();
  AutoPlayer player(f.engine, 1);
  std::vector<std::pair<RawInputEvent::Kind, Vec2>> seen;
  while (f.engine.time().unscaledTime < 2.0) {
    player.BeforeFrame();
    f.Tick();
    for (const RawInputEvent& e : f.engine.System<InputSystem>().frameEvents())
      seen.emplace_back(e.kind, e.position);
  }
  using K = RawInputEvent::Kind;
  const std::vector<std::pair<K, Vec2>> want = {{K::PointerDown, {100, 100}},
                                                {K::PointerMove, {200, 100}},
                                                {K::PointerMove, {200, 200}},
                                                {K::PointerMove, {100, 200}},
                                                {K::PointerUp, {100, 200}}};
  ASSERT_GE(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i].first, want[i].first) << i;
    EXPECT_EQ(seen[i].second.x, want[i].second.x) << i;
    EXPECT_EQ(seen[i].second.y, want[i].second.y) << i;
  }
}

// Offers a hold whenever `ready` is set (read afresh each frame, like a game's tap screen).
class HoldOffer : public Behaviour, public AutoplayOffer {
 public:
  bool ready = false;
  void OfferAutoplay(std::vector<AutoplayAction>& out) override {
    if (ready) out.push_back({AutoplayAction::Kind::Hold, {10, 10}, {10, 10}, 0.5f, {}, "hold"});
  }
};

// The options follow every kind of change to the tree from one frame to the next, in
// hierarchy order, although the tree is walked again only after such a change.
TEST(AutoplayTest, OptionsFollowTreeChangesBetweenFrames) {
  UiFixture f;
  Button& a = f.ButtonAt("A", {200, 200}, {100, 100}, nullptr);
  Button& b = f.ButtonAt("B", {400, 200}, {100, 100}, nullptr);
  Button& hidden = f.ButtonAt("Hidden", {600, 200}, {100, 100}, nullptr);
  hidden.gameObject().SetActive(false);
  SceneObject& debug = f.Element("Debug", {800, 800}, {300, 300});
  debug.tag = AutoPlayer::kIgnoredTag;
  SceneObject& plain = f.Element("Plain", {200, 600}, {100, 100});
  plain.AddComponent<Image>();
  HoldOffer& offer = f.canvas->AddComponent<HoldOffer>();
  AutoPlayer player(f.engine, 1);
  auto labels = [&] {
    std::vector<std::string> out;
    for (const AutoplayAction& o : player.Options()) out.push_back(o.label);
    return out;
  };
  using L = std::vector<std::string>;
  struct Step {
    const char* change;
    std::function<void()> apply;
    L expected;
  } steps[] = {
      {"start", [] {}, L{"Canvas/A", "Canvas/B"}},
      {"offer ready (not tracked, read live)", [&] { offer.ready = true; },
       L{"hold", "Canvas/A", "Canvas/B"}},
      {"offer disabled", [&] { offer.SetEnabled(false); }, L{"Canvas/A", "Canvas/B"}},
      {"shown", [&] { hidden.gameObject().SetActive(true); },
       L{"Canvas/A", "Canvas/B", "Canvas/Hidden"}},
      {"not interactable (read live)", [&] { b.interactable = false; },
       L{"Canvas/A", "Canvas/Hidden"}},
      {"disabled", [&] { hidden.SetEnabled(false); }, L{"Canvas/A"}},
      {"new button on an element", [&] { plain.AddComponent<Button>(); },
       L{"Canvas/A", "Canvas/Plain"}},
      {"moved first", [&] { plain.SetSiblingIndex(0); }, L{"Canvas/Plain", "Canvas/A"}},
      {"moved under the debug panel", [&] { a.gameObject().SetParent(&debug); }, L{"Canvas/Plain"}},
      {"destroyed", [&] { f.engine.Destroy(plain); }, L{}},
      {"new object",
       [&] {
         f.ButtonAt("C", {400, 600}, {100, 100}, nullptr);
       },
       L{"Canvas/C"}},
  };
  for (const Step& step : steps) {
    step.apply();
    f.Tick();
    EXPECT_EQ(labels(), step.expected) << step.change;
  }
}

// A weight draws like that many copies of the option in a row, so an offer may trade copies for
// a weight without changing what a seed plays.
TEST(AutoplayTest, AWeightDrawsLikeRepeatedOptions) {
  const AutoplayAction plain{AutoplayAction::Kind::Tap, {}, {}, 0, {}, "plain"};
  AutoplayAction heavy = plain, once = plain;
  heavy.weight = 3;
  const std::vector<AutoplayAction> weighted{plain, heavy, plain};
  const std::vector<AutoplayAction> copies{plain, once, once, once, plain};
  const size_t copyToWeighted[] = {0, 1, 1, 1, 2};
  std::mt19937_64 a(7), b(7);
  for (int draw = 0; draw < 200; ++draw)
    EXPECT_EQ(AutoPlayer::Pick(a, weighted), copyToWeighted[AutoPlayer::Pick(b, copies)]) << draw;
}

}  // namespace
}  // namespace eng::uitest
