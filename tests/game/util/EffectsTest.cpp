// Effects and motions on a real engine: tweens, routines and frames.
#include "game/util/Effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/util/Motions.h"

namespace {

using game::EffectsUtil;

// Drives tweens, coroutines and per-frame components through a real engine whose clock moves by
// explicit ticks, so results depend on frame counts and not on real time. The fixture supplies a
// canvas with one button, and a host on which coroutines are started. A test either ticks a fixed
// number of frames or runs until a callback sets a flag, then checks transforms, colours and
// callbacks. Time checks allow a few frames of slack, because an effect can end no finer than a
// frame boundary.
struct Host : eng::Behaviour {};

class EffectsTest : public ::testing::Test {
 protected:
  // Must stay the first member: the references below are initialised by calls on the engine, and
  // button also needs canvas to exist already.
  eng::Engine engine;
  eng::SceneObject& canvas = engine.CreateObject("Canvas", nullptr, true);
  eng::SceneObject& button = engine.CreateObject("Button", &canvas, true);
  Host& host = engine.CreateObject("Host").AddComponent<Host>();

  EffectsTest() { canvas.AddComponent<eng::Canvas>(); }
  void Tick(int frames = 1, float dt = 1 / 60.f) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  // Returns the simulated seconds that passed. The condition is tested before each tick, so one
  // that already holds gives 0. Reaching the limit (600 frames, about 10 s) is not reported, so
  // the caller has to check the outcome itself.
  double RunUntil(const std::function<bool()>& done, int limit = 600) {
    const double start = engine.time().time;
    for (int i = 0; i < limit && !done(); ++i) Tick();
    return engine.time().time - start;
  }
};

TEST_F(EffectsTest, ClickEffectRestartsFromTheEnlargedScale) {
  int done = 0;
  EffectsUtil::ButtonClickEffect(
      button.transform(), [&] { ++done; }, 0.2f);
  // The enlarged scale is applied by the call itself, before any frame has run.
  EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.1f);
  // Six frames are 0.1 s, half of the 0.2 s effect, so the button is still shrinking when it is
  // pressed again.
  Tick(6);
  EXPECT_LT(button.transform().localScale.x, 1.1f);
  // Pressed again mid-effect: the running tween is cancelled (its callback never runs).
  EffectsUtil::ButtonClickEffect(
      button.transform(), [&] { done += 10; }, 0.2f);
  EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.1f);
  Tick(20);
  // Exactly 10 shows that only the second callback ran; 11 would mean that the cancelled one had
  // run too.
  EXPECT_EQ(done, 10);
  EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.0f);
  // The scaled form starts from the current scale and leaves other tweens alone.
  button.transform().localScale = {2, 2, 2};
  // 2 x 0.5 gives 1 at once; ten frames (about 0.17 s) then outlast the 0.1 s effect and bring
  // back the 2 it started from.
  EffectsUtil::ButtonClickEffect(button.transform(), 0.5f, {}, 0.1f);
  EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.0f);
  Tick(10);
  EXPECT_FLOAT_EQ(button.transform().localScale.x, 2.0f);
}

TEST_F(EffectsTest, ShakeLastsItsTimeAndRestoresTheRotation) {
  // A starting angle other than zero tells restoring the old rotation apart from resetting to
  // none.
  button.transform().SetLocalEulerAngles({0, 0, 7});
  const eng::Quat before = button.transform().localRotation;
  bool done = false;
  float maxAngle = 0;
  host.StartCoroutine(EffectsUtil::ShakeOjectEffect(eng::Ref<eng::Transform>(&button.transform()),
                                                    0.1f, 0.5f, [&] { done = true; }));
  const double took = RunUntil([&] {
    float z = button.transform().localEulerAngles().z;
    // Folds the angle into -180..180, so that 350 counts as a swing of 10 and not of 350.
    if (z > 180) z -= 360;
    maxAngle = std::max(maxAngle, std::abs(z));
    return done;
  });
  EXPECT_NEAR(took, 0.1 + 0.5, 3 / 60.0);
  EXPECT_LE(maxAngle, 15.01f);
  const eng::Quat after = button.transform().localRotation;
  // Exact equality on purpose: a rotation that only came close to the saved one would fail.
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.z, before.z);
  EXPECT_EQ(after.w, before.w);
}

TEST_F(EffectsTest, TweenQueueRunsItsStepsInOrder) {
  game::TweenQueue queue(true);
  std::vector<int> ran;
  queue.AddAnimation([&] { ran.push_back(1); });
  queue.Play();  // one step plays as well
  EXPECT_EQ(ran, std::vector<int>({1}));
  queue.AddAnimation([&] { ran.push_back(2); });
  queue.Next();
  queue.Next();  // repeating: back to the first
  EXPECT_EQ(ran, std::vector<int>({1, 2, 1}));
  game::TweenQueue once(false);
  once.AddAnimation([&] { ran.push_back(3); });
  once.Play();
  once.Next();
  EXPECT_EQ(ran.back(), 3);
  // Three entries come from the repeating queue and one from this one. The last element would be 3
  // even if Next had run the step again, so it is the size that shows a finished queue stays
  // finished.
  EXPECT_EQ(ran.size(), 4u);
}

TEST_F(EffectsTest, FadeScreenFadesInAndOut) {
  auto& image = button.AddComponent<eng::Image>();
  auto& fade = button.AddComponent<game::FadeScreen>();
  fade.image = eng::Ref<eng::Image>(&image);
  fade.color = {0.2f, 0.3f, 0.4f, 1};
  bool shown = false;
  fade.DisplayFade(0.25f, [&] { shown = true; });
  RunUntil([&] { return shown; });
  EXPECT_FLOAT_EQ(image.color.a, 1);
  EXPECT_FLOAT_EQ(image.color.g, 0.3f);
  bool hidden = false;
  fade.HideFade(0.25f, [&] { hidden = true; });
  RunUntil([&] { return hidden; });
  EXPECT_FLOAT_EQ(image.color.a, 0);
}

TEST_F(EffectsTest, BannerAtSpeed200PassesInHalfASecond) {
  auto& banner = button.AddComponent<game::UITextAsDisplayAsBanner>();
  eng::SceneObject& text = engine.CreateObject("Text", &button, true);
  banner.targetTextRT = eng::Ref<eng::RectTransform>(text.rectTransform());
  banner.speed = 200;
  // The range spans 400 units, yet a pass is expected to take 0.5 s, so speed is not in units per
  // second.
  banner.range = {100, -300};
  std::vector<double> passes;
  banner.onTextAnimationCompletedListeners.Add([&] { passes.push_back(engine.time().time); });
  Tick(10);
  EXPECT_LT(text.rectTransform()->anchoredPosition.x, 100);
  // 71 frames in all are about 1.18 s: past the second pass at 1.0 s and well short of a third at
  // 1.5 s.
  Tick(61);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_NEAR(passes[0], 0.5, 1.5 / 60);
  EXPECT_NEAR(passes[1], 1.0, 2.5 / 60);
  // The range follows the banner's and the text's widths.
  button.rectTransform()->sizeDelta = {400, 50};
  text.rectTransform()->sizeDelta = {200, 50};
  // Recalculate replaces the range that was set by hand above.
  banner.Recalculate("news");
  EXPECT_EQ(banner.range, eng::Vec2(210, -410));
}

TEST_F(EffectsTest, RotationsRunDownAndNeedAParent) {
  eng::SceneObject& child = engine.CreateObject("Spin", &button);
  auto& spin = child.AddComponent<game::ConstantRotation>();
  spin.rotationVector = {0, 0, 10};
  Tick(200);
  EXPECT_LT(spin.val, 0);
  const float z = child.transform().localEulerAngles().z;
  // Sum of val x 10 x dt over the ~110 frames of the run-down.
  EXPECT_NEAR(z, 5.5 * 10 * (110 / 60.0) / 2, 3);
  Tick(10);
  // Once val has dropped below zero the angle must stay frozen, hence the exact comparison.
  EXPECT_EQ(child.transform().localEulerAngles().z, z);

  eng::SceneObject& orphan = engine.CreateObject("Orphan");
  orphan.AddComponent<game::ConstantRotation>().rotationVector = {0, 0, 10};
  EXPECT_NO_THROW(Tick(5));
  EXPECT_EQ(orphan.transform().localEulerAngles().z, 0);

  eng::SceneObject& waver = engine.CreateObject("Wave");
  waver.transform().localPosition = {1, 2, 3};
  auto& wave = waver.AddComponent<game::WaveFunction>();
  Tick(30);
  const eng::Vec3 p = waver.transform().localPosition;
  // The object circles its starting position at radius 0.5. Reading delta back from the component
  // keeps the check independent of how fast it advances.
  EXPECT_NEAR(p.x, 1 + std::cos(wave.delta) * 0.5, 1e-4);
  EXPECT_NEAR(p.y, 2 + std::sin(wave.delta) * 0.5, 1e-4);
  EXPECT_EQ(p.z, 3);
}

TEST_F(EffectsTest, SelfDestroyingEffects) {
  eng::SceneObject& sparkles = engine.CreateObject("Sparkles");
  auto& fx = sparkles.AddComponent<eng::ParticleEffect>();
  fx.loop = false;
  fx.duration = 0.2f;
  fx.startLifetime = 0.3f;
  fx.burstCount = 5;
  sparkles.AddComponent<game::ParticleAutoDestroy>();
  // The reference turns false once the object is destroyed, so it is used from here on instead of
  // sparkles, which would then dangle.
  eng::Ref<eng::SceneObject> sparklesRef(&sparkles);
  const double gone = RunUntil([&] { return !sparklesRef; });
  EXPECT_FALSE(sparklesRef);
  // The object has to outlive the 0.3 s particles; emission and lifetime together are 0.5 s, which
  // leaves room below the upper bound.
  EXPECT_GT(gone, 0.3);
  EXPECT_LT(gone, 1.0);

  eng::SceneObject& burst = engine.CreateObject("Burst");
  burst.AddComponent<eng::SpriteRenderer>();
  auto& seq = burst.AddComponent<game::DestroyParticleOnAnimationComplete>();
  seq.sprites.resize(4);
  for (int i = 0; i < 4; ++i) seq.sprites[size_t(i)].name = "frame" + std::to_string(i);
  eng::Ref<eng::SceneObject> burstRef(&burst);
  const double took = RunUntil([&] { return !burstRef; });
  // Four sprites at 0.05 s each make 0.2 s, give or take five frames.
  EXPECT_NEAR(took, 4 * 0.05, 5 / 60.0);
}

}  // namespace
