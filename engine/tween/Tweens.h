#pragma once
// The tween engine: values that move to an end value over time with easing, delay, loops,
// sequences and callbacks. Game code calls the static facade in engine/tween/Tween.h and holds
// handles from engine/tween/TweenHandle.h; this file holds the engine module that runs every
// tween once per frame (the Tweens phase: after Update, invokes and routines, before timelines).
//
// Binding a tween to an object (what module shortcuts — UI, camera, ... — should do)
//   A tween with a target stops silently as soon as the target is gone: its handle reads empty,
//   or the scene object that owns it (the object itself, or a component's object) or one of its
//   parents was destroyed, even earlier in the same frame. "Silently" means no callback runs at
//   all, not even OnKill, because callbacks usually capture the target. Two ways to bind:
//
//     // 1. Getter and setter receive the live target; nothing needs capturing. Preferred.
//     Tween::To(image, [](Image& i) { return i.fill; }, [](Image& i, float v) { i.fill = v; },
//               1.0f, 0.3f);
//     // 2. Free lambdas plus a target; the tween never calls them once the target is gone.
//     Tween::To([r] { return r->alpha; }, [r](float v) { r->alpha = v; }, 0.0f, 0.5f)
//         .SetTarget(panel);
//
//   Form 1 fixes the target for good (SetTarget on it is refused). In form 2 the lambdas should
//   hold Ref<T>s, not raw pointers. KillTarget(id) matches the exact object that was set. A
//   component destroyed on its own (its object stays) stops once its handle reads empty, at the
//   end of that frame.
//
// Timing
//   A tween waits for its delay without touching its value; the first update after the delay
//   reads the start value (the getter, unless From() gave one) and calls OnStart. Loops repeat
//   the tween: Restart jumps back, Yoyo plays the curve backwards on every second loop,
//   Incremental continues from the end of the previous loop. Time is carried across loop ends,
//   so a long frame that crosses several loops lands where continuous play would have.
//   Tweens run on scaled time unless SetUnscaled(); delayed calls run on unscaled time.
//
// Callbacks may create, kill, complete or restart any tween, their own included. A tween made
// during the Tweens phase first runs next frame; a killed tween never calls back again.
//
// Nested tweens belong to their sequence: it alone moves them, and control calls on their ids
// (Kill, Pause, Complete, ...) are refused. A nested tween whose target dies simply stops writing;
// the sequence keeps its timing.
//
// Sequences play their items in time order, even when one frame passes many of them. Moving
// forward, inserted callbacks run and nested tweens call OnComplete every time the playhead
// passes them (so once per loop); a nested tween reads its start value and calls OnStart once.
// Moving backwards (the odd loops of a Yoyo) and rewinding (a Restart loop) only write values.
// A frame that crosses more than 64 whole loops of a sequence skips the callbacks of the loops
// in between.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

namespace tween_detail {

// The setter as the frame loop calls it: a plain function pointer over a small inline state,
// so running a tween costs no virtual call and no allocation. The first component travels in a
// register; all of them (first included) are in `value`, which float tweens may leave null.
struct Setter {
  using Call = void (*)(const void* state, Object* target, float first, const float* value);
  Call call = nullptr;
  alignas(8) unsigned char state[16] = {};
};
// A callable too big or too stateful to copy freely lives in a box the tween owns.
using Box = std::unique_ptr<void, void (*)(void*)>;
using Getter = std::function<void(Object* target, float* out)>;

struct SetterParts {
  Setter setter;
  Box box{nullptr, [](void*) {}};
};

template <class T>
T Load(float first, const float* all) {
  if constexpr (ValueTraits<T>::width == 1)
    return first;
  else
    return ValueTraits<T>::Load(all);
}

// F is called as f(value) (free setter) or f(target, value) (bound setter, Obj = the target).
template <class T, class Obj, class F>
SetterParts MakeSetter(F f) {
  SetterParts parts;
  constexpr bool bound = !std::is_void_v<Obj>;
  constexpr bool fitsInline = sizeof(F) <= sizeof(Setter::state) && alignof(F) <= 8 &&
                              std::is_trivially_copyable_v<F> &&
                              std::is_trivially_destructible_v<F>;
  if constexpr (fitsInline) {
    ::new (static_cast<void*>(parts.setter.state)) F(std::move(f));
    parts.setter.call = [](const void* state, Object* target, float first, const float* v) {
      const F& fn = *std::launder(static_cast<const F*>(state));
      if constexpr (bound)
        fn(*static_cast<Obj*>(target), Load<T>(first, v));
      else
        fn(Load<T>(first, v));
    };
  } else {
    F* boxed = new F(std::move(f));
    parts.box = Box(boxed, [](void* p) { delete static_cast<F*>(p); });
    std::memcpy(parts.setter.state, &boxed, sizeof boxed);
    parts.setter.call = [](const void* state, Object* target, float first, const float* v) {
      F* fn;
      std::memcpy(&fn, state, sizeof fn);
      if constexpr (bound)
        (*fn)(*static_cast<Obj*>(target), Load<T>(first, v));
      else
        (*fn)(Load<T>(first, v));
    };
  }
  return parts;
}

template <class G>
using FreeValue = std::decay_t<std::invoke_result_t<G&>>;
template <class G, class Obj>
using BoundValue = std::decay_t<std::invoke_result_t<G&, Obj&>>;

}  // namespace tween_detail

class Tweens : public EngineSystem {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  void Step(FramePhase phase) override;

  // ---- creation ----------------------------------------------------------------------------
  // getter() -> T, setter(T); T is float, Vec2, Vec3, Vec4 or Color.
  template <class G, class S>
  TweenHandle To(G getter, S setter, std::type_identity_t<tween_detail::FreeValue<G>> end,
                 float duration) {
    using T = tween_detail::FreeValue<G>;
    static_assert(tween_detail::Tweenable<T>, "tweens take float, Vec2, Vec3, Vec4 or Color");
    float e[4];
    tween_detail::ValueTraits<T>::Store(end, e);
    tween_detail::Getter get = [g = std::move(getter)](Object*, float* out) mutable {
      tween_detail::ValueTraits<T>::Store(g(), out);
    };
    return CreateValue(tween_detail::ValueTraits<T>::width,
                       tween_detail::MakeSetter<T, void>(std::move(setter)), std::move(get), e,
                       duration, ObjectId{});
  }
  // Bound to a target: getter(Obj&) -> T, setter(Obj&, T), called with the live target only.
  template <class Obj, class G, class S>
  TweenHandle To(Obj& target, G getter, S setter,
                 std::type_identity_t<tween_detail::BoundValue<G, Obj>> end,
                 float duration) requires std::is_base_of_v<Object, Obj> {
    using T = tween_detail::BoundValue<G, Obj>;
    static_assert(tween_detail::Tweenable<T>, "tweens take float, Vec2, Vec3, Vec4 or Color");
    float e[4];
    tween_detail::ValueTraits<T>::Store(end, e);
    tween_detail::Getter get = [g = std::move(getter)](Object* t, float* out) mutable {
      tween_detail::ValueTraits<T>::Store(g(*static_cast<Obj*>(t)), out);
    };
    return CreateValue(tween_detail::ValueTraits<T>::width,
                       tween_detail::MakeSetter<T, Obj>(std::move(setter)), std::move(get), e,
                       duration, target.id());
  }
  // From a to b, handing each value to onValue(T).
  template <tween_detail::Tweenable T, class S>
  TweenHandle Value(T from, T to, float duration, S onValue) {
    float e[4];
    tween_detail::ValueTraits<T>::Store(to, e);
    TweenHandle h = CreateValue(tween_detail::ValueTraits<T>::width,
                                tween_detail::MakeSetter<T, void>(std::move(onValue)), {}, e,
                                duration, ObjectId{});
    float f[4];
    tween_detail::ValueTraits<T>::Store(from, f);
    SetFrom(h.id(), f, tween_detail::ValueTraits<T>::width);
    return h;
  }
  eng::Sequence CreateSequence();
  // Calls f after the given unscaled seconds (SetUnscaled(false) makes it follow time scale).
  TweenHandle DelayedCall(float seconds, std::function<void()> f);

  // ---- control by id (false when the id names no live, top-level tween) ---------------------
  // complete: jump to the end first (callbacks run), then kill.
  bool Kill(TweenId id, bool complete = false);
  // Jumps to the end and completes: the end of the last loop, or of the current loop for an
  // endless tween. OnComplete runs; the tween is then killed unless auto-kill is off.
  bool Complete(TweenId id);
  bool Pause(TweenId id);
  bool Play(TweenId id);
  // Back to the start value and the start of the delay, playing.
  bool Restart(TweenId id);
  // Not killed (paused and completed-but-kept tweens count).
  bool IsActive(TweenId id) const;
  // Active, playing and not completed. A nested tween answers for its sequence.
  bool IsTweening(TweenId id) const;
  // Seconds played since the delay, across loops.
  float Elapsed(TweenId id) const;
  // One loop, or all loops (infinity when endless).
  float Duration(TweenId id, bool includeLoops = false) const;

  // By target (top-level tweens whose target is exactly this object; KillTarget also drops
  // nested tweens of that target from their sequences). Return how many tweens they touched.
  int KillTarget(ObjectId target, bool complete = false);
  int PauseTarget(ObjectId target);
  int PlayTarget(ObjectId target);
  int CompleteTarget(ObjectId target);
  // Tweens that the kill callbacks start meanwhile survive.
  int KillAll(bool complete = false);

  // Tweens not killed, nested ones included.
  size_t ActiveCount() const;
  // Calls f with the scene object of every target that a live, playing tween of finite length
  // (still in its delay or running) writes to; nested tweens count while their sequence plays.
  // Endless loops are left out: they never come to rest. For "has this settled?" questions.
  void ForEachMovingOwner(const std::function<void(ObjectId owner)>& f) const;

 private:
  friend class TweenHandle;
  friend class Sequence;

  enum class Kind : uint8_t { Value, Sequence, Call };
  enum Flag : uint16_t {
    kStarted = 1 << 0,  // the delay is over and the start value was read
    kPaused = 1 << 1,
    kUnscaled = 1 << 2,
    kDead = 1 << 3,
    kNested = 1 << 4,
    kTargeted = 1 << 5,
    kFinished = 1 << 6,  // completed, kept because auto-kill is off
    kAutoKill = 1 << 7,
    kRelative = 1 << 8,
    kHasFrom = 1 << 9,
    kBound = 1 << 10,   // getter/setter take the target: it cannot change
    kTicked = 1 << 11,  // updated at least once: its timing is settled
    kHasOnUpdate = 1 << 12,
    kSlowPath = 1 << 13,   // not a plain float tween: the frame loop takes the general path
    kBackwards = 1 << 14,  // a Yoyo loop with an odd index (kept by SetLoop)
  };
  static constexpr uint16_t kSkip = kDead | kPaused | kNested | kFinished;

  // The part of a tween the frame loop reads every frame: one cache line.
  struct alignas(64) Clock {
    float elapsed = 0;      // seconds into the current loop; negative while the delay runs
    float duration = 0;     // one loop
    float invDuration = 0;  // 0 for a zero-length loop
    int32_t loops = 1;      // -1: endless
    int32_t loop = 0;       // completed loops
    uint32_t values = 0;    // wider values: offset of from[width], end[width] in values_
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    Kind kind = Kind::Value;
    uint8_t width = 0;
    uint16_t flags = kAutoKill;
    float inlineValues[2] = {};  // a float tween's from and end
    tween_detail::Setter setter;
  };
  static_assert(sizeof(Clock) == 64);
  // Clocks in fixed blocks: adding one never moves the others, so a setter runs in place even
  // when it makes new tweens. Only Compact (between frames' loops) moves clocks.
  class ClockStore {
   public:
    static constexpr size_t kBlockBits = 9;
    static constexpr size_t kBlock = size_t(1) << kBlockBits;
    Clock& operator[](size_t i) { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }
    const Clock& operator[](size_t i) const { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }
    Clock* Block(size_t b) { return blocks_[b].get(); }
    size_t size() const { return size_; }
    void push_back(const Clock& c) {
      if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Clock[]>(kBlock));
      (*this)[size_++] = c;
    }
    void shrink(size_t n) {
      size_ = n;
      blocks_.resize((n + kBlock - 1) / kBlock);
    }

   private:
    std::vector<std::unique_ptr<Clock[]>> blocks_;
    size_t size_ = 0;
  };
  struct Target {
    ObjectId object;
    ObjectId owner;  // the scene object that owns it (itself for a scene object)
    // The last look-up and the object table's version then: while nothing was destroyed since,
    // the target is known to live without looking again.
    mutable Object* resolved = nullptr;
    mutable uint64_t checkedAt = ~uint64_t(0);
  };
  using Callback = std::shared_ptr<std::function<void()>>;
  struct Item {  // one entry of a sequence
    float start = 0;
    float length = 0;
    TweenId child = 0;  // 0: a callback
    Callback callback;
    float applied = 0;  // child-local time last written (nested sequences advance by deltas)
    bool done = false;  // passed in the current pass of the sequence
  };
  // Cold data: one heap node per tween so callbacks stay put while they run.
  struct Extra {
    tween_detail::Getter getter;
    tween_detail::Box setterBox{nullptr, [](void*) {}};
    Callback onStart, onUpdate, onComplete, onKill;
    float delay = 0;
    float from[4] = {};
    uint32_t epoch = 0;  // bumped by every control call, so running code sees the change
    TweenId parent = 0;  // the sequence of a nested tween
    // Sequences
    std::vector<Item> items;
    float lastStart = 0;  // where Join puts the next item
    bool sorted = false;
  };

  TweenHandle CreateValue(int width, tween_detail::SetterParts setter, tween_detail::Getter get,
                          const float* end, float duration, ObjectId boundTarget);
  size_t Create(Kind kind, float duration);
  // Index of a tween by id (tweens stay in creation order, so ids are sorted); -1 if none.
  ptrdiff_t Find(TweenId id) const;
  ptrdiff_t FindLive(TweenId id) const;
  ptrdiff_t FindTopLevel(TweenId id) const;
  void Log(const std::string& line) const;

  // Settings
  void SetEase(TweenId id, Ease ease);
  void SetDelay(TweenId id, float seconds);
  void SetLoops(TweenId id, int count, LoopType type);
  void SetFlag(TweenId id, Flag flag, bool on, const char* what);
  void SetTarget(TweenId id, ObjectId target);
  void SetFrom(TweenId id, const float* v, int width);
  enum class Hook { Start, Update, Complete, Kill };
  void SetCallback(TweenId id, Hook hook, std::function<void()> f);
  void AddItem(TweenId seq, float start, bool join, TweenHandle child, std::function<void()> f,
               const char* what);
  void AppendInterval(TweenId seq, float seconds);

  // The frame loop and its helpers. Indices stay valid until Compact, which runs only at the
  // start and end of Step. Clocks and Extra nodes stay put meanwhile; references into the other
  // arrays do not survive a callback (it may add tweens).
  Object* Resolve(size_t i) const;
  void UpdateSlow(size_t i, float dt);
  bool Start(size_t i);  // false: the tween changed under the callbacks, stop touching it
  float* Values(size_t i) {
    Clock& c = clocks_[i];
    return c.width <= 1 ? c.inlineValues : values_.data() + c.values;
  }
  static void RefreshPath(Clock& c);
  static void SetLoop(Clock& c, int32_t loop) {
    c.loop = loop;
    const bool back = c.loopType == LoopType::Yoyo && (loop & 1);
    c.flags = back ? (c.flags | kBackwards) : (c.flags & ~kBackwards);
  }
  void WriteValue(size_t i, Object* target, int loop, float progress);
  void WriteFinal(size_t i, Object* target);
  bool Fire(size_t i, const Callback Extra::*hook);
  void Finish(size_t i);
  void KillAt(size_t i, bool silent);
  void Bump(size_t i);  // a control call changed the tween and its nested tweens
  bool CompleteAt(size_t i);
  void RestartAt(size_t i);
  float Length(size_t i) const;  // delay + all loops (finite ones only)
  // Sequences
  void AdvanceSequence(size_t i, float dt, bool toEnd);
  void SortItems(size_t i);
  bool SweepForward(size_t i, float from, float to);
  bool ChildForward(size_t seq, size_t item, float time, bool reachesEnd);
  void EvaluateSequence(size_t i, float local);
  void EvaluateChild(size_t seq, size_t item, float time);
  bool PlainChildAt(size_t child, float time, bool forward, bool atEnd = false);
  void Compact();

  Engine& engine_;
  ObjectTable& objects_;
  std::vector<TweenId> ids_;
  ClockStore clocks_;
  std::vector<Target> targets_;
  std::vector<std::unique_ptr<Extra>> extras_;
  std::vector<float> values_;  // from and end of wider values, in creation order
  size_t dead_ = 0;
  bool stepping_ = false;
};

}  // namespace eng
