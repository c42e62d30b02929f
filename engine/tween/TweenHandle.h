#pragma once
// Handles to tweens and sequences: what headers need to hold or return a tween without the
// tween engine (engine/tween/Tweens.h has the rules; engine/tween/Tween.h makes tweens).
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

// Never reused, not even across engines, so a stale id can never reach a newer tween.
using TweenId = uint64_t;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class Tweens;
class Sequence;

namespace tween_detail {

// How a tweenable value type maps to floats.
template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
  static constexpr int width = 1;
  static void Store(float v, float* out) { out[0] = v; }
  static float Load(const float* in) { return in[0]; }
};
template <>
struct ValueTraits<Vec2> {
  static constexpr int width = 2;
  static void Store(Vec2 v, float* out) { out[0] = v.x, out[1] = v.y; }
  static Vec2 Load(const float* in) { return {in[0], in[1]}; }
};
template <>
struct ValueTraits<Vec3> {
  static constexpr int width = 3;
  static void Store(Vec3 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
  static Vec3 Load(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct ValueTraits<Vec4> {
  static constexpr int width = 4;
  static void Store(Vec4 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w; }
  static Vec4 Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <>
struct ValueTraits<Color> {
  static constexpr int width = 4;
  static void Store(Color v, float* out) { out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a; }
  static Color Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <class T>
concept Tweenable = requires {
  ValueTraits<T>::width;
};

}  // namespace tween_detail

// A weak handle to one tween, sequence or delayed call: just its id. Settings return a copy of
// the handle so they chain. Calls go to the tween module of the current engine
// (Engine::Current()) and do nothing once the tween is gone.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}
  TweenId id() const { return id_; }
  // True for a handle that was ever given a tween (see IsActive for whether it still runs).
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const TweenHandle&) const = default;

  // Settings. Timing settings (delay, loops, unscaled) are refused on a nested tween.
  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetDelay(float seconds) const;
  // count: how many times the tween plays (0 counts as 1); -1 plays forever.
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  TweenHandle SetUnscaled(bool unscaled = true) const;
  // Off: the completed tween stays (at its end) until killed or restarted.
  TweenHandle SetAutoKill(bool autoKill) const;
  // The end value counts from the start value read after the delay.
  TweenHandle SetRelative(bool relative = true) const;
  TweenHandle SetTarget(ObjectId target) const;
  TweenHandle SetTarget(const Object& target) const { return SetTarget(target.id()); }
  template <class T>
  TweenHandle SetTarget(const Ref<T>& target) const {
    return SetTarget(target.id());
  }
  // An explicit start value instead of the getter's (still applied only after the delay).
  template <tween_detail::Tweenable T>
  TweenHandle From(const T& start) const {
    float v[4];
    tween_detail::ValueTraits<T>::Store(start, v);
    return SetFrom(v, tween_detail::ValueTraits<T>::width);
  }

  TweenHandle OnStart(std::function<void()> f) const;
  TweenHandle OnUpdate(std::function<void()> f) const;
  TweenHandle OnComplete(std::function<void()> f) const;
  TweenHandle OnKill(std::function<void()> f) const;

  // Control; see the Tweens members of the same names.
  bool Kill(bool complete = false) const;
  bool Complete() const;
  bool Pause() const;
  bool Play() const;
  bool Restart() const;
  bool IsActive() const;
  bool IsTweening() const;
  float Elapsed() const;
  float Duration(bool includeLoops = false) const;

 private:
  TweenHandle SetFrom(const float* v, int width) const;
  TweenId id_ = 0;
};

// A timeline of tweens, intervals and callbacks played as one tween. Build it before its first
// update (the frame it was made in); later additions are refused with a log line.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenHandle(id) {}
  // At the current end of the sequence.
  Sequence Append(TweenHandle tween) const;
  // At the start of the item added last (tween, interval or callback).
  Sequence Join(TweenHandle tween) const;
  // At a time from the start of the sequence.
  Sequence Insert(float time, TweenHandle tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> f) const;
  Sequence InsertCallback(float time, std::function<void()> f) const;
};

}  // namespace eng
