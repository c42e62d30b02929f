#pragma once
// The game-facing tween calls, on the current engine's tween module (engine/tween/Tweens.h has
// the rules on timing, targets and callbacks).
//
//   Tween::To([&] { return hud.alpha; }, [&](float a) { hud.alpha = a; }, 0.0f, 0.4f)
//       .SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete([] { ... });
//   Tween::Move(door.transform(), {0, 3, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo);
//   Sequence s = Tween::Sequence();
//   s.Append(Tween::Scale(t, 1.2f, 0.1f)).Append(Tween::Scale(t, 1.0f, 0.1f));
//   Tween::DelayedCall(2.0f, [] { ... });  // unscaled seconds
//
// Without an engine every call does nothing and returns an empty handle.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace eng {

enum class RotateMode : uint8_t {
  Shortest,  // each angle turns the short way to the end angle (at most 180 degrees)
  Exact,     // from the angles the transform reports to the end angles as given; with
             // SetRelative the end is an offset, so {0, 0, 360} makes one full turn
};

struct Tween {
  // The current engine's tween module, or nullptr without an engine.
  static Tweens* System();

  template <class G, class S>
  static TweenHandle To(G getter, S setter, std::type_identity_t<tween_detail::FreeValue<G>> end,
                        float duration) {
    Tweens* s = System();
    return s ? s->To(std::move(getter), std::move(setter), end, duration) : TweenHandle{};
  }
  template <class Obj, class G, class S>
  static TweenHandle To(Obj& target, G getter, S setter,
                        std::type_identity_t<tween_detail::BoundValue<G, Obj>> end,
                        float duration) requires std::is_base_of_v<Object, Obj> {
    Tweens* s = System();
    return s ? s->To(target, std::move(getter), std::move(setter), end, duration) : TweenHandle{};
  }
  template <tween_detail::Tweenable T, class S>
  static TweenHandle Value(T from, std::type_identity_t<T> to, float duration, S onValue) {
    Tweens* s = System();
    return s ? s->Value(from, to, duration, std::move(onValue)) : TweenHandle{};
  }

  // Transform shortcuts; each is bound to the transform.
  static TweenHandle Move(Transform& t, Vec3 end, float duration);  // world position
  static TweenHandle LocalMove(Transform& t, Vec3 end, float duration);
  static TweenHandle Scale(Transform& t, Vec3 end, float duration);  // local scale
  static TweenHandle Scale(Transform& t, float end, float duration);
  // Local Euler angles in degrees.
  static TweenHandle Rotate(Transform& t, Vec3 end, float duration,
                            RotateMode mode = RotateMode::Shortest);

  static eng::Sequence Sequence();
  // Runs f after the given unscaled seconds; a target kills it silently when it dies.
  static TweenHandle DelayedCall(float seconds, std::function<void()> f);
  static TweenHandle DelayedCall(float seconds, std::function<void()> f, const Object& target);

  static bool Kill(TweenId id, bool complete = false);
  static bool Complete(TweenId id);
  static bool Pause(TweenId id);
  static bool Play(TweenId id);
  static bool Restart(TweenId id);
  static bool IsActive(TweenId id);
  static bool IsTweening(TweenId id);
  static float Elapsed(TweenId id);
  static float Duration(TweenId id, bool includeLoops = false);

  static int KillTarget(ObjectId target, bool complete = false);
  static int KillTarget(const Object& target, bool complete = false) {
    return KillTarget(target.id(), complete);
  }
  static int PauseTarget(ObjectId target);
  static int PlayTarget(ObjectId target);
  static int CompleteTarget(ObjectId target);
  static int KillAll(bool complete = false);
};

}  // namespace eng
