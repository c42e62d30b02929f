#pragma once
// Reusable visual effects: button press and shine effects and an object shake (EffectsUtil), a
// full-screen colour fade (FadeScreen), a chain of tween steps (TweenQueue), and effects that
// destroy their own object when done (ParticleAutoDestroy, DestroyParticleOnAnimationComplete).
// Tweens ease linearly unless a step names another easing; each is bound to its target, so
// destroying the target ends it silently.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpBinding.h"

namespace game {

struct EffectsUtil {
  using Done = std::function<void()>;

  // Cancels the target's tweens, sets its scale to 1.1 and eases it back to 1 (in-out-back).
  static void ButtonClickEffect(eng::Transform& target, Done onAnimationDone,
                                float duretion = 0.2f);
  // From the current scale s: to s x `scale`, eased back to s; running tweens are left alone.
  static void ButtonClickEffect(eng::Transform& target, float scale, Done onAnimationDone,
                                float duretion = 0.2f);
  // Sets the scale to 1.1 and calls onAnimationDone at once.
  static void ButtonClickShakeEffect(eng::Transform& target, Done onAnimationDone,
                                     float duretion = 0.2f);
  // Moves the element's anchored x from startPosX to endPosX over effectTime, again and again.
  static eng::TweenId ButtonShineEffect(float startPosX, float endPosX,
                                        eng::RectTransform& imageEffect, float effectTime,
                                        Done onAnimationDone);
  // startPosX to 0, a pause of 0.8 s, then to endPosX and onAnimationDone; the first tween's id.
  static eng::TweenId TextShineEffect(float startPosX, float endPosX,
                                      eng::RectTransform& imageEffect, float effectTime,
                                      Done onAnimationDone);
  // A step routine for the caller's host: after `delay` real seconds the object rocks about z
  // for `time` seconds of game time, then its rotation is restored and onComplete runs.
  static eng::Routine ShakeOjectEffect(eng::Ref<eng::Transform> t, float delay, float time,
                                       Done onComplete);
  // Calls onAnimationDone at once; there is no splash to show.
  static void SplashEffect(eng::Image& image, Done onAnimationDone);
};

class FadeScreen : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> image;
  eng::Color color{0, 0, 0, 1};  // its red, green and blue are used

  // Opacity 0 to 1.1 (shown as 1) over `time`, then `action`.
  void DisplayFade(float time, std::function<void()> action);
  // Opacity 1 to -0.1 (shown as 0) over `time`, then `action`.
  void HideFade(float time, std::function<void()> action);
  void SetActiveFadeObject(bool active) { gameObject().SetActive(active); }
  void UpdateImage(float x);

  // What scene data calls.
  void DisplayFadeOp(float time) { DisplayFade(time, {}); }
  void HideFadeOp(float time) { HideFade(time, {}); }
};

// Steps that each start an animation whose completion calls Next().
class TweenQueue {
 public:
  explicit TweenQueue(bool repeat = false) : isRepeat(repeat) {}
  void AddAnimation(std::function<void()> a) { sequence.push_back(std::move(a)); }
  // Starts step 0 (a queue of one step plays it too).
  void Play();
  // The next step; after the last, the first again when repeating.
  void Next();
  // Removes every step; `current` stays.
  void Clear() { sequence.clear(); }
  int Current() const { return current; }
  size_t Count() const { return sequence.size(); }

 private:
  void Start();
  std::vector<std::function<void()>> sequence;
  int current = -1;
  bool isRepeat;
};

// Destroys its object once its particle effect has finished (checked every 0.1 s).
class ParticleAutoDestroy : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleEffect> particles;
  void OnEnable() override;

 private:
  eng::ParticleEffect* GetComponentOnSelf() const;
  eng::Routine Check();
};

// Shows `sprites` one after another on its sprite renderer, 0.05 s each, then destroys its
// object when `destroyAuto`.
class DestroyParticleOnAnimationComplete : public eng::Behaviour {
 public:
  std::vector<eng::Asset<eng::SpriteAsset>> sprites;
  bool destroyAuto = true;
  void Start() override;
  void SetColor(eng::Color color);

 private:
  eng::Routine Play();
};

// Holds one event for scene data to bind; it does nothing by itself.
class DelayCall : public eng::Behaviour {
 public:
  std::vector<eng::OpBinding> onDelay;
  void Raise() { eng::InvokeAll(onDelay, engine(), nullptr, "onDelay"); }
};

}  // namespace game
