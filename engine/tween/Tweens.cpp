/*
 * Advances value tweens, delayed calls and sequences once per frame. An entry is one index shared
 * by parallel arrays: ids, clocks, targets and heap-held extras, with values wider than one float
 * in a common pool. Handles carry an id that is looked up again on use, so a stale handle finds
 * nothing. Step writes plain running float tweens inline and sends the rest through UpdateSlow,
 * while sequences drive their children by sweeping or evaluating items. Setters and callbacks may
 * call back in, so code notes an entry's epoch beforehand and stops if a kill, completion or
 * restart changed it. Killed entries are merely flagged, which keeps indices valid until Compact
 * removes them.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/reflect/Reflect.h"

namespace eng {

ENG_REGISTER_ENUM(LoopType, "LoopType",
                  {{"Restart", LoopType::Restart},
                   {"Yoyo", LoopType::Yoyo},
                   {"Incremental", LoopType::Incremental}});

namespace {

// Ids only go up and entries are appended, so ids_ stays sorted and Find can search it by halves.
// Starting at 1 keeps 0 free to mean "no tween" in a sequence item.
TweenId g_nextTweenId = 1;

// A sequence pass that crosses more whole loops than this in one update skips the callbacks
// of the loops in between (their values are rewritten by the next pass anyway).
constexpr int kMaxPassesPerUpdate = 64;
// Endless loops count modulo this (even, so Yoyo keeps its direction).
constexpr int32_t kLoopWrapInt = 1 << 30;
constexpr double kLoopWrap = double(kLoopWrapInt);

// Negative, NaN and infinite input all become 0; NaN fails the first comparison.
float Seconds(float s) {
  return s > 0 && std::isfinite(s) ? s : 0;
}

// Null without a current engine, which turns the handle calls below into no-ops that return false
// or the unchanged handle.
Tweens* CurrentTweens() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->System<Tweens>() : nullptr;
}
// Read-only lookup for the query methods. Its result can be null, and they then answer false or 0.
const Tweens* ExistingTweens() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<Tweens>() : nullptr;
}

}  // namespace

// ---- handles ---------------------------------------------------------------------------------

TweenHandle TweenHandle::SetEase(Ease ease) const {
  // The setters return the handle even when the system refuses the change, so a chain goes on
  // after a refusal.
  if (Tweens* s = CurrentTweens()) s->SetEase(id_, ease);
  return *this;
}
TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (Tweens* s = CurrentTweens()) s->SetDelay(id_, seconds);
  return *this;
}
TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (Tweens* s = CurrentTweens()) s->SetLoops(id_, count, type);
  return *this;
}
TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
  if (Tweens* s = CurrentTweens()) s->SetFlag(id_, Tweens::kUnscaled, unscaled, "SetUnscaled");
  return *this;
}
TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
  if (Tweens* s = CurrentTweens()) s->SetFlag(id_, Tweens::kAutoKill, autoKill, "SetAutoKill");
  return *this;
}
TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (Tweens* s = CurrentTweens()) s->SetFlag(id_, Tweens::kRelative, relative, "SetRelative");
  return *this;
}
TweenHandle TweenHandle::SetTarget(ObjectId target) const {
  if (Tweens* s = CurrentTweens()) s->SetTarget(id_, target);
  return *this;
}
TweenHandle TweenHandle::SetFrom(const float* v, int width) const {
  if (Tweens* s = CurrentTweens()) s->SetFrom(id_, v, width);
  return *this;
}
TweenHandle TweenHandle::OnStart(std::function<void()> f) const {
  if (Tweens* s = CurrentTweens()) s->SetCallback(id_, Tweens::Hook::Start, std::move(f));
  return *this;
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> f) const {
  if (Tweens* s = CurrentTweens()) s->SetCallback(id_, Tweens::Hook::Update, std::move(f));
  return *this;
}
TweenHandle TweenHandle::OnComplete(std::function<void()> f) const {
  if (Tweens* s = CurrentTweens()) s->SetCallback(id_, Tweens::Hook::Complete, std::move(f));
  return *this;
}
TweenHandle TweenHandle::OnKill(std::function<void()> f) const {
  if (Tweens* s = CurrentTweens()) s->SetCallback(id_, Tweens::Hook::Kill, std::move(f));
  return *this;
}
bool TweenHandle::Kill(bool complete) const {
  Tweens* s = CurrentTweens();
  return s && s->Kill(id_, complete);
}
bool TweenHandle::Complete() const {
  Tweens* s = CurrentTweens();
  return s && s->Complete(id_);
}
bool TweenHandle::Pause() const {
  Tweens* s = CurrentTweens();
  return s && s->Pause(id_);
}
bool TweenHandle::Play() const {
  Tweens* s = CurrentTweens();
  return s && s->Play(id_);
}
bool TweenHandle::Restart() const {
  Tweens* s = CurrentTweens();
  return s && s->Restart(id_);
}
bool TweenHandle::IsActive() const {
  const Tweens* s = ExistingTweens();
  return s && s->IsActive(id_);
}
bool TweenHandle::IsTweening() const {
  const Tweens* s = ExistingTweens();
  return s && s->IsTweening(id_);
}
float TweenHandle::Elapsed() const {
  const Tweens* s = ExistingTweens();
  return s ? s->Elapsed(id_) : 0;
}
float TweenHandle::Duration(bool includeLoops) const {
  const Tweens* s = ExistingTweens();
  return s ? s->Duration(id_, includeLoops) : 0;
}

Sequence Sequence::Append(TweenHandle tween) const {
  // A start of -1 tells AddItem to place the item at the sequence's current end.
  if (Tweens* s = CurrentTweens()) s->AddItem(id(), -1, false, tween, nullptr, "Append");
  return *this;
}
Sequence Sequence::Join(TweenHandle tween) const {
  // With join set, AddItem ignores the start argument and reuses the start of the previous item.
  if (Tweens* s = CurrentTweens()) s->AddItem(id(), 0, true, tween, nullptr, "Join");
  return *this;
}
Sequence Sequence::Insert(float time, TweenHandle tween) const {
  // Seconds turns a negative time into 0, so it cannot be mistaken for the -1 that means append.
  if (Tweens* s = CurrentTweens()) s->AddItem(id(), Seconds(time), false, tween, nullptr, "Insert");
  return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
  if (Tweens* s = CurrentTweens()) s->AppendInterval(id(), seconds);
  return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> f) const {
  if (Tweens* s = CurrentTweens())
    s->AddItem(id(), -1, false, TweenHandle{}, std::move(f), "AppendCallback");
  return *this;
}
Sequence Sequence::InsertCallback(float time, std::function<void()> f) const {
  if (Tweens* s = CurrentTweens())
    s->AddItem(id(), Seconds(time), false, TweenHandle{}, std::move(f), "InsertCallback");
  return *this;
}

// ---- target checks ---------------------------------------------------------------------------

ENG_EASE_INLINE Object* Tweens::Resolve(size_t i) const {
  // The lookup is cached per table version, so many tweens on living objects cost one comparison
  // each. A target also counts as gone when its owner is missing or marked destroyed, even if the
  // table still finds the target itself. The cast relies on SetTarget storing only scene object
  // ids as owner.
  const Target& t = targets_[i];
  const uint64_t version = objects_.version();
  if (t.checkedAt == version) return t.resolved;
  Object* o = objects_.Find(t.object);
  if (o && t.owner) {
    Object* owner = t.owner == t.object ? o : objects_.Find(t.owner);
    if (!owner || static_cast<const SceneObject*>(owner)->destroyed()) o = nullptr;
  }
  t.resolved = o;
  t.checkedAt = version;
  return o;
}

// ---- creation --------------------------------------------------------------------------------

Tweens::Tweens(Engine& engine) : engine_(engine), objects_(ObjectTable::Get()) {}
Tweens::~Tweens() = default;

// Appends to all four arrays together so they keep sharing one index. The index stays valid until
// the next Compact; the id is what may be kept longer.
size_t Tweens::Create(Kind kind, float duration) {
  const size_t i = clocks_.size();
  Clock c;
  c.kind = kind;
  c.duration = Seconds(duration);
  // An inverse of 0 for a zero duration avoids a division by zero; such a tween finishes in its
  // first update past the delay.
  c.invDuration = c.duration > 0 ? 1 / c.duration : 0;
  RefreshPath(c);
  ids_.push_back(g_nextTweenId++);
  clocks_.push_back(c);
  targets_.emplace_back();
  extras_.push_back(std::make_unique<Extra>());
  return i;
}

TweenHandle Tweens::CreateValue(int width, tween_detail::SetterParts setter,
                                tween_detail::Getter get, const float* end, float duration,
                                ObjectId boundTarget) {
  // Values lie as all start components followed by all end components: width 3 takes six floats in
  // the pool. A single float uses the clock's inline pair instead. The start half is filled in
  // later by Start.
  const size_t i = Create(Kind::Value, duration);
  clocks_[i].width = static_cast<uint8_t>(width);
  if (width > 1) {
    clocks_[i].values = static_cast<uint32_t>(values_.size());
    values_.insert(values_.end(), size_t(2 * width), 0.0f);
  }
  std::copy(end, end + width, Values(i) + width);
  clocks_[i].setter = setter.setter;
  // Create chose the path before the width was known, so it has to be chosen again here.
  RefreshPath(clocks_[i]);
  // Extra takes over the box and keeps it until Compact frees the entry.
  extras_[i]->setterBox = std::move(setter.box);
  extras_[i]->getter = std::move(get);
  // The target must be set before kBound, because SetTarget refuses a bound tween.
  if (boundTarget) {
    SetTarget(ids_[i], boundTarget);
    clocks_[i].flags |= kBound;
  }
  return TweenHandle(ids_[i]);
}

Sequence Tweens::CreateSequence() {
  // Starts with length 0; AddItem and AppendInterval stretch it.
  return Sequence(ids_[Create(Kind::Sequence, 0)]);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> f) {
  const size_t i = Create(Kind::Call, seconds);
  // Runs on unscaled time by default, so a scaled delta of 0 does not hold the call up.
  clocks_[i].flags |= kUnscaled;
  // The function is stored as the completion hook, so a later OnComplete on this handle replaces
  // it.
  if (f) extras_[i]->onComplete = std::make_shared<std::function<void()>>(std::move(f));
  return TweenHandle(ids_[i]);
}

// ---- lookup and settings ---------------------------------------------------------------------

ptrdiff_t Tweens::Find(TweenId id) const {
  // Also finds entries that are dead but not yet compacted; FindLive filters those out.
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  return it != ids_.end() && *it == id ? it - ids_.begin() : -1;
}
ptrdiff_t Tweens::FindLive(TweenId id) const {
  const ptrdiff_t i = Find(id);
  return i >= 0 && !(clocks_[i].flags & kDead) ? i : -1;
}
ptrdiff_t Tweens::FindTopLevel(TweenId id) const {
  // Control calls go through here, so a tween inside a sequence cannot be killed, paused or
  // restarted by its own id: its time belongs to the parent.
  const ptrdiff_t i = FindLive(id);
  return i >= 0 && !(clocks_[i].flags & kNested) ? i : -1;
}

void Tweens::Log(const std::string& line) const {
  engine_.log().Error("Tween: " + line);
}

void Tweens::SetEase(TweenId id, Ease ease) {
  if (ptrdiff_t i = FindLive(id); i >= 0) clocks_[i].ease = ease;
}

void Tweens::SetDelay(TweenId id, float seconds) {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return;
  // A nested tween's delay is already part of its item's length, and a ticked one has begun to use
  // it up.
  if (clocks_[i].flags & (kNested | kTicked))
    return Log("tween " + std::to_string(id) + ": SetDelay refused, the tween " +
               (clocks_[i].flags & kNested ? "is part of a sequence" : "is already running"));
  extras_[i]->delay = Seconds(seconds);
  // The delay is kept as negative elapsed time: a delay of 0.5 starts at -0.5, and the tween
  // begins once this reaches 0.
  clocks_[i].elapsed = -extras_[i]->delay;
}

void Tweens::SetLoops(TweenId id, int count, LoopType type) {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return;
  // The parent measured this tween's total length when it was added, so the loop count may no
  // longer change.
  if (clocks_[i].flags & kNested)
    return Log("tween " + std::to_string(id) +
               ": SetLoops refused, the tween is part of a sequence");
  if (count < -1) {
    Log("tween " + std::to_string(id) + ": SetLoops(" + std::to_string(count) +
        ") is not a loop count; playing endlessly (use -1)");
    count = -1;
  }
  // 0 is taken as one play; -1 stays as the mark for endless.
  clocks_[i].loops = count == 0 ? 1 : count;
  clocks_[i].loopType = type;
  // The same loop is set again under the new type, and the path is refreshed because Incremental
  // needs the slow one.
  SetLoop(clocks_[i], clocks_[i].loop);
  RefreshPath(clocks_[i]);
}

void Tweens::SetFlag(TweenId id, Flag flag, bool on, const char* what) {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return;
  Clock& c = clocks_[i];
  // A child gets its time from the parent sequence, so a clock choice of its own would have no
  // effect.
  if (flag == kUnscaled && (c.flags & kNested))
    return Log("tween " + std::to_string(id) + ": " + what +
               " refused, the tween is part of a sequence");
  // The relative offset is applied once, in Start, so changing the flag later would do nothing.
  if (flag == kRelative && (c.flags & kStarted))
    return Log("tween " + std::to_string(id) + ": " + what + " refused, the tween already started");
  c.flags = on ? (c.flags | flag) : (c.flags & ~flag);
}

void Tweens::SetTarget(TweenId id, ObjectId target) {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return;
  Clock& c = clocks_[i];
  if (c.flags & kBound)
    return Log("tween " + std::to_string(id) +
               ": SetTarget refused, the tween is bound to the object its setter takes");
  Target t{target, {}};
  // The owner is the scene object whose destruction ends the tween: the target itself, or the game
  // object of a target component. Other objects get no owner and are judged by the id lookup
  // alone.
  if (Object* o = objects_.Find(target)) {
    if (auto* so = dynamic_cast<SceneObject*>(o))
      t.owner = so->id();
    else if (auto* comp = dynamic_cast<Component*>(o))
      t.owner = comp->gameObject().id();
  }
  targets_[i] = t;
  // A null id clears the flag, so the tween runs with no target check. An id that is set but not
  // found keeps the flag, and the tween is killed silently when it is next due.
  c.flags = target ? (c.flags | kTargeted) : (c.flags & ~kTargeted);
}

void Tweens::SetFrom(TweenId id, const float* v, int width) {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return;
  Clock& c = clocks_[i];
  if (c.kind != Kind::Value || c.width != width)
    return Log("tween " + std::to_string(id) + ": From refused, the value has " +
               std::to_string(c.width) + " components, not " + std::to_string(width));
  // Start copies this value into the start components once, so it has to arrive before that.
  if (c.flags & kStarted)
    return Log("tween " + std::to_string(id) + ": From refused, the tween already started");
  std::copy(v, v + width, extras_[i]->from);
  c.flags |= kHasFrom;
}

void Tweens::SetCallback(TweenId id, Hook hook, std::function<void()> f) {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return;
  Extra& x = *extras_[i];
  // Shared ownership lets Fire hold on to the function while the function replaces its own hook.
  Callback cb = f ? std::make_shared<std::function<void()>>(std::move(f)) : nullptr;
  switch (hook) {
    case Hook::Start:
      x.onStart = std::move(cb);
      break;
    case Hook::Update:
      // Reads cb before the move below empties it. The flag forces the slow path, since the inline
      // path in Step fires no hooks.
      clocks_[i].flags =
          cb ? (clocks_[i].flags | kHasOnUpdate) : (clocks_[i].flags & ~kHasOnUpdate);
      x.onUpdate = std::move(cb);
      RefreshPath(clocks_[i]);
      break;
    case Hook::Complete:
      x.onComplete = std::move(cb);
      break;
    case Hook::Kill:
      x.onKill = std::move(cb);
      break;
  }
}

float Tweens::Length(size_t i) const {
  // Delay plus all loops: a delay of 0.5 with 3 loops of 2 seconds gives 6.5. An endless tween
  // would count as one loop, but AddItem turns those away first.
  const Clock& c = clocks_[i];
  return extras_[i]->delay + c.duration * float(std::max(c.loops, 1));
}

void Tweens::AddItem(TweenId seq, float start, bool join, TweenHandle child,
                     std::function<void()> f, const char* what) {
  const ptrdiff_t s = FindLive(seq);
  const std::string where = "sequence " + std::to_string(seq) + ": " + what + " refused, ";
  if (s < 0) return;
  if (clocks_[s].kind != Kind::Sequence) return Log(where + "the tween is not a sequence");
  // Items may be added only before the first update and before nesting, because a parent has
  // already fixed this sequence's length. As a nested sequence takes no items and a child has one
  // parent, items form a tree, and the recursion in Bump and KillAt ends.
  if (clocks_[s].flags & (kTicked | kNested))
    return Log(where + (clocks_[s].flags & kNested
                            ? "the sequence is part of another sequence"
                            : "the sequence already started (build it in the frame it is made)"));
  Item item;
  if (child) {
    const ptrdiff_t c = FindLive(child.id());
    if (c < 0) return Log(where + "tween " + std::to_string(child.id()) + " is not active");
    const Clock& cc = clocks_[c];
    if (c == s) return Log(where + "a sequence cannot hold itself");
    if (cc.flags & kNested)
      return Log(where + "tween " + std::to_string(child.id()) + " is already in a sequence");
    if (cc.flags & kTicked)
      return Log(where + "tween " + std::to_string(child.id()) +
                 " already runs (add tweens in the frame they are made)");
    if (cc.loops < 0)
      return Log(where + "tween " + std::to_string(child.id()) + " loops endlessly");
    // The length is measured now and never again, which is why delay and loop changes are refused
    // from here on.
    item.child = child.id();
    item.length = Length(c);
    clocks_[c].flags |= kNested;
    extras_[c]->parent = seq;
  } else {
    if (!f) return Log(where + "the callback is empty");
    item.callback = std::make_shared<std::function<void()>>(std::move(f));
  }
  Clock& sc = clocks_[s];
  Extra& sx = *extras_[s];
  // Suppose a 2-second tween is already in. Append places the next one at 2, and if that lasts 1
  // second the sequence becomes 3 long. Joining a 4-second tween then also starts at 2 and
  // stretches the sequence to 6.
  item.start = join ? sx.lastStart : start < 0 ? sc.duration : start;
  sx.lastStart = item.start;
  sc.duration = std::max(sc.duration, item.start + item.length);
  sc.invDuration = sc.duration > 0 ? 1 / sc.duration : 0;
  sx.items.push_back(std::move(item));
  sx.sorted = false;
}

void Tweens::AppendInterval(TweenId seq, float seconds) {
  const ptrdiff_t s = FindLive(seq);
  if (s < 0) return;
  const std::string where = "sequence " + std::to_string(seq) + ": AppendInterval refused, ";
  if (clocks_[s].kind != Kind::Sequence) return Log(where + "the tween is not a sequence");
  if (clocks_[s].flags & (kTicked | kNested))
    return Log(where + "the sequence already started or is part of another sequence");
  Clock& sc = clocks_[s];
  // A Join after an interval starts where the interval starts, not where it ends.
  extras_[s]->lastStart = sc.duration;
  sc.duration += Seconds(seconds);
  sc.invDuration = sc.duration > 0 ? 1 / sc.duration : 0;
}

// ---- the frame loop --------------------------------------------------------------------------

void Tweens::Step(FramePhase phase) {
  // The guard makes a Step called from within a callback return at once, so the arrays are not
  // compacted under the running loop.
  if (phase != FramePhase::Tweens || stepping_) return;
  stepping_ = true;
  // Drops entries killed since the last step, before any index is taken.
  if (dead_) Compact();
  const TimeState& time = engine_.time();
  // A broken frame time (negative, NaN, infinite) moves nothing.
  const float clocks[2] = {Seconds(time.deltaTime), Seconds(time.unscaledDeltaTime)};
  // The loop shifts the flags right by 2 to index the pair above, which works only while kUnscaled
  // is bit 2.
  static_assert(kUnscaled == 1 << 2);
  // Tweens made by callbacks from here on wait for the next frame.
  const size_t n = clocks_.size();
  for (size_t first = 0; first < n; first += ClockStore::kBlock) {
    // This pointer is held while callbacks may add tweens, so growing the clock store must not
    // move existing clocks.
    Clock* block = clocks_.Block(first >> ClockStore::kBlockBits);
    const size_t count = std::min(n - first, ClockStore::kBlock);
    for (size_t k = 0; k < count; ++k) {
      const size_t i = first + k;
      Clock& c = block[k];
      const uint16_t flags = c.flags;
      const float dt = clocks[(flags >> 2) & 1];
      Object* target = nullptr;
      // One test lets the commonest case through: started, not skipped, without a target and on
      // the fast path. Anything else is sorted out inside; a started float tween with a live
      // target still reaches the inline code below.
      if ((flags & (kSkip | kTargeted | kStarted | kSlowPath)) != kStarted) {
        if (flags & kSkip) continue;
        if (flags & kTargeted) {
          target = Resolve(i);
          if (!target) {
            // The target is gone, so the kill is silent and OnKill does not run.
            KillAt(i, true);
            continue;
          }
        }
        if ((flags & (kStarted | kSlowPath)) != kStarted) {
          // With no time passing nothing is started either, even a tween without delay.
          if (dt > 0) UpdateSlow(i, dt);
          continue;
        }
      }
      if (!(dt > 0)) continue;
      // A running float tween with nothing to call back: inside its loop, or just past the end
      // of a loop that is not the last one.
      float elapsed = c.elapsed + dt;
      if (elapsed >= c.duration) {
        // Duration 1, elapsed 0.9 and a step of 0.3 give 1.2, which is handled here as 0.2 into
        // the next loop. Last loops, longer jumps and zero durations go to UpdateSlow; c.elapsed
        // has not been touched yet, so the step is added only once there.
        if (!(elapsed < 2 * c.duration && (c.loops < 0 || c.loop + 1 < c.loops))) {
          UpdateSlow(i, dt);
          continue;
        }
        elapsed -= c.duration;  // exact: elapsed is within [duration, 2 * duration)
        // A finite count is never wrapped. An endless loop goes back to 0 on reaching
        // kLoopWrapInt, before the integer could overflow.
        SetLoop(c,
                c.loop + 1 < kLoopWrapInt || c.loops >= 0 ? c.loop + 1 : c.loop + 1 - kLoopWrapInt);
      }
      // Stored before the setter runs, because the setter may restart the tween and that new time
      // must stand.
      c.elapsed = elapsed;
      float p = elapsed * c.invDuration;
      // Reads the clock's flags, not the copy taken above, as SetLoop may have just changed the
      // direction. Progress is mirrored before easing, so the way back retraces the same curve.
      if (c.flags & kBackwards) p = 1 - p;
      const float e = EaseValue(c.ease, p);
      // Never the last frame (that one goes through WriteFinal), so no exact-end select here.
      const float out = c.inlineValues[0] + (c.inlineValues[1] - c.inlineValues[0]) * e;
      c.setter.call(c.setter.state, target, out, nullptr);
    }
  }
  if (dead_) Compact();
  stepping_ = false;
}

void Tweens::RefreshPath(Clock& c) {
  // The inline code in Step handles one plain float without Incremental offsets or an update hook.
  // Call this after changing kind, width, loop type or that hook, or the tween may take the wrong
  // path.
  const bool slow = c.kind != Kind::Value || c.width != 1 || c.loopType == LoopType::Incremental ||
                    (c.flags & kHasOnUpdate);
  c.flags = slow ? (c.flags | kSlowPath) : (c.flags & ~kSlowPath);
}

void Tweens::WriteValue(size_t i, Object* target, int loop, float progress) {
  const Clock& c = clocks_[i];
  // The last frame of a two-loop Yoyo has loop 1 and progress 1, which mirrors to 0 and so writes
  // the start value.
  const bool backwards = c.loopType == LoopType::Yoyo && (loop & 1);
  const float e = EaseValue(c.ease, backwards ? 1 - progress : progress);
  // Incremental loops continue from where the previous loop ended.
  const float base = c.loopType == LoopType::Incremental ? float(loop) : 0.0f;
  const float* v = Values(i);
  const int w = c.width;
  float out[4];
  for (int k = 0; k < w; ++k) {
    const float from = v[k], end = v[w + k];
    // Going from 0 to 10 with linear easing, Incremental loop 2 at half way gives 0 + 10 * 2.5 =
    // 25. At the plain end the stored value is used as it is, so rounding cannot miss it.
    out[k] = base == 0 && e == 1 ? end : from + (end - from) * (base + e);
  }
  c.setter.call(c.setter.state, target, out[0], out);
}

void Tweens::WriteFinal(size_t i, Object* target) {
  Clock& c = clocks_[i];
  // Finished before the last callbacks run, so a Complete() from them does nothing.
  c.flags |= kFinished;
  // An endless tween has no last loop and ends in the one it is in.
  if (c.loops >= 0) SetLoop(c, c.loops - 1);
  // Clock state is complete before the setter is called, since the setter may restart the tween.
  c.elapsed = c.duration;
  if (c.kind == Kind::Value) WriteValue(i, target, c.loop, 1);
}

bool Tweens::Fire(size_t i, const Callback Extra::*hook) {
  // Returns false when the callback killed, completed or restarted this entry; the caller must
  // then stop, as its view of the entry is out of date. An unset hook counts as success.
  Extra* x = extras_[i].get();  // nodes are freed only by Compact, never during callbacks
  if (!(x->*hook)) return true;
  const Callback keep = x->*hook;  // survives the callback replacing itself
  const uint32_t epoch = x->epoch;
  (*keep)();
  return x->epoch == epoch;
}

bool Tweens::Start(size_t i) {
  // Flagged first, so a call back into this tween from the getter or OnStart does not start it
  // twice. A restart leaves kStarted set: the start value is read once and OnStart fires once.
  clocks_[i].flags |= kStarted | kTicked;
  Extra* x = extras_[i].get();
  const uint32_t epoch = x->epoch;
  if (clocks_[i].kind == Kind::Value) {
    // An explicit From value wins over the getter; with neither, the tween starts from zeros.
    float from[4] = {};
    if (clocks_[i].flags & kHasFrom) {
      std::copy(x->from, x->from + 4, from);
    } else if (x->getter) {
      Object* target = nullptr;
      if (clocks_[i].flags & kTargeted) {
        target = Resolve(i);
        if (!target) {
          KillAt(i, true);
          return false;
        }
      }
      x->getter(target, from);
      if (x->epoch != epoch) return false;
    }
    // Taken only after the getter has run, because the getter may add tweens and make the value
    // pool grow.
    const Clock& c = clocks_[i];
    float* v = Values(i);
    for (int k = 0; k < c.width; ++k) {
      v[k] = from[k];
      // A relative end of 3 with a start of 5 becomes 8.
      if (c.flags & kRelative) v[c.width + k] += from[k];
    }
  }
  return Fire(i, &Extra::onStart);
}

void Tweens::UpdateSlow(size_t i, float dt) {
  // Marks the tween as in use even during its delay, which closes SetDelay and adding it to a
  // sequence.
  clocks_[i].flags |= kTicked;
  if (clocks_[i].kind == Kind::Sequence) return AdvanceSequence(i, dt, false);
  float elapsed = clocks_[i].elapsed + dt;
  if (elapsed < 0) {
    clocks_[i].elapsed = elapsed;
    return;
  }
  if (!(clocks_[i].flags & kStarted) && !Start(i)) return;
  const uint32_t epoch = extras_[i]->epoch;
  Clock& c = clocks_[i];
  bool finished = false;
  if (elapsed >= c.duration) {
    // Counts whole loops passed in this step. With duration 2, loop 1 and elapsed 4.5, crossed is
    // 2: a tween of 3 loops is finished, while one of 5 goes on in loop 3 at 0.5.
    const double crossed = c.duration > 0 ? std::floor(double(elapsed) / c.duration) : 0;
    // A zero-length tween ends at once, even an endless one.
    if (c.duration <= 0 || (c.loops >= 0 && crossed >= double(c.loops) - c.loop)) {
      finished = true;
    } else {
      const double rest = double(elapsed) - crossed * c.duration;
      // Rounding could leave the rest equal to the duration, so it is held just below it and
      // inside the loop.
      elapsed = std::clamp(float(rest), 0.0f, std::nextafter(c.duration, 0.0f));
      double loop = double(c.loop) + crossed;
      // For Incremental the loop number is part of the value, so it stops at the largest integer;
      // wrapping would make the value jump back. The other types wrap.
      if (c.loops < 0)
        loop = c.loopType == LoopType::Incremental
                   ? std::min(loop, double(std::numeric_limits<int32_t>::max()))
                   : std::fmod(loop, kLoopWrap);
      SetLoop(c, int32_t(loop));
    }
  }
  Object* target = nullptr;
  if (c.flags & kTargeted) {
    target = Resolve(i);  // again: the start callbacks may have destroyed it
    if (!target) return KillAt(i, true);
  }
  if (finished) {
    WriteFinal(i, target);
  } else {
    c.elapsed = elapsed;
    if (c.kind == Kind::Value) WriteValue(i, target, c.loop, elapsed * c.invDuration);
  }
  // The update hook also fires on the last step, ahead of completion. If the setter or the hook
  // ended or restarted the tween, completion is skipped.
  if (extras_[i]->epoch != epoch || !Fire(i, &Extra::onUpdate)) return;
  if (finished) Finish(i);
}

void Tweens::Finish(size_t i) {
  clocks_[i].flags |= kFinished;
  if (!Fire(i, &Extra::onComplete)) return;
  // Without auto-kill the entry stays in the arrays as finished and can still be restarted. A kill
  // here does run OnKill.
  if (clocks_[i].flags & kAutoKill) KillAt(i, false);
}

void Tweens::Bump(size_t i) {
  // Makes updates already running further up the stack, for this entry or anything nested in it,
  // stop when they next compare epochs.
  Extra& x = *extras_[i];
  ++x.epoch;
  for (const Item& item : x.items)
    if (item.child)
      if (ptrdiff_t c = Find(item.child); c >= 0) Bump(size_t(c));
}

void Tweens::KillAt(size_t i, bool silent) {
  // Entries are flagged before any callback, so a kill from inside OnKill returns here and the
  // hook runs at most once. Children die before the parent's own hook fires, and silent applies to
  // them too. The memory stays until Compact.
  if (clocks_[i].flags & kDead) return;
  clocks_[i].flags |= kDead;
  ++dead_;
  Extra* x = extras_[i].get();
  ++x->epoch;
  for (size_t k = 0; k < x->items.size(); ++k)
    if (x->items[k].child)
      if (ptrdiff_t c = Find(x->items[k].child); c >= 0) KillAt(size_t(c), silent);
  if (!silent && x->onKill) {
    const Callback keep = x->onKill;
    (*keep)();
  }
}

// ---- control ---------------------------------------------------------------------------------

bool Tweens::CompleteAt(size_t i) {
  // A tween that has already finished reports success without firing its hooks again.
  if (clocks_[i].flags & kFinished) return true;
  // Tells any update of this tween that is still on the stack to stop, so it does not write over
  // the final state.
  Bump(i);
  clocks_[i].flags |= kTicked;
  clocks_[i].flags &= ~kPaused;
  if (clocks_[i].kind == Kind::Sequence) {
    // No time is added; toEnd alone carries the playhead through the remaining loops.
    AdvanceSequence(i, 0, true);
    return true;
  }
  // A tween completed during its delay or before its first update still starts first, so it has a
  // start value and fires OnStart.
  if (!(clocks_[i].flags & kStarted) && !Start(i)) return true;
  Object* target = nullptr;
  if (clocks_[i].flags & kTargeted) {
    target = Resolve(i);
    if (!target) {
      KillAt(i, true);
      return true;
    }
  }
  const uint32_t epoch = extras_[i]->epoch;
  WriteFinal(i, target);
  if (extras_[i]->epoch != epoch || !Fire(i, &Extra::onUpdate)) return true;
  Finish(i);
  return true;
}

void Tweens::RestartAt(size_t i) {
  Bump(i);
  Clock& c = clocks_[i];
  c.flags &= ~(kFinished | kPaused);
  c.flags |= kTicked;
  SetLoop(c, 0);
  c.elapsed = 0;
  // A tween that never started has written nothing, so there is nothing to put back.
  if (c.flags & kStarted) {
    if (c.kind == Kind::Sequence) {
      // Also clears the done marks of the items, so their callbacks run again.
      EvaluateSequence(i, 0);
    } else if (c.kind == Kind::Value) {
      Object* target = (c.flags & kTargeted) ? Resolve(i) : nullptr;
      if ((clocks_[i].flags & kTargeted) && !target) return KillAt(i, true);
      const uint32_t epoch = extras_[i]->epoch;
      WriteValue(i, target, 0, 0);
      if (extras_[i]->epoch != epoch) return;
    }
  }
  SetLoop(clocks_[i], 0);
  // The delay is served again: with 0.5 the target holds the start value for half a second before
  // moving.
  clocks_[i].elapsed = -extras_[i]->delay;
}

bool Tweens::Kill(TweenId id, bool complete) {
  const ptrdiff_t i = FindTopLevel(id);
  if (i < 0) return false;
  // Completion may already have auto-killed the tween; KillAt then returns at once and OnKill is
  // not repeated.
  if (complete) CompleteAt(size_t(i));
  KillAt(size_t(i), false);
  return true;
}

bool Tweens::Complete(TweenId id) {
  const ptrdiff_t i = FindTopLevel(id);
  return i >= 0 && CompleteAt(size_t(i));
}

bool Tweens::Pause(TweenId id) {
  const ptrdiff_t i = FindTopLevel(id);
  if (i < 0) return false;
  clocks_[i].flags |= kPaused;
  return true;
}

bool Tweens::Play(TweenId id) {
  const ptrdiff_t i = FindTopLevel(id);
  if (i < 0) return false;
  clocks_[i].flags &= ~kPaused;
  return true;
}

bool Tweens::Restart(TweenId id) {
  const ptrdiff_t i = FindTopLevel(id);
  if (i < 0) return false;
  RestartAt(size_t(i));
  return true;
}

bool Tweens::IsActive(TweenId id) const {
  return FindLive(id) >= 0;
}

bool Tweens::IsTweening(TweenId id) const {
  // A nested tween answers for its outermost sequence, which alone carries the pause state.
  ptrdiff_t i = FindLive(id);
  while (i >= 0 && (clocks_[i].flags & kNested)) i = FindLive(extras_[i]->parent);
  return i >= 0 && !(clocks_[i].flags & (kPaused | kFinished));
}

float Tweens::Elapsed(TweenId id) const {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return 0;
  const Clock& c = clocks_[i];
  // Loop 2 of a 1.5-second tween at 0.5 gives 3.5. Time spent in the delay counts as 0.
  return float(c.loop) * c.duration + std::max(c.elapsed, 0.0f);
}

float Tweens::Duration(TweenId id, bool includeLoops) const {
  const ptrdiff_t i = FindLive(id);
  if (i < 0) return 0;
  const Clock& c = clocks_[i];
  // The delay is not part of either answer.
  if (!includeLoops) return c.duration;
  return c.loops < 0 ? std::numeric_limits<float>::infinity() : c.duration * float(c.loops);
}

int Tweens::KillTarget(ObjectId target, bool complete) {
  int count = 0;
  // The count is fixed up front, so tweens created by the callbacks are left alone.
  const size_t n = clocks_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint16_t flags = clocks_[i].flags;
    if ((flags & kDead) || !(flags & kTargeted) || !(targets_[i].object == target)) continue;
    // A child cannot be completed on its own, so it is just killed; its sequence keeps its timing
    // without it.
    if (complete && !(flags & kNested)) CompleteAt(i);
    KillAt(i, false);
    ++count;
  }
  return count;
}

int Tweens::PauseTarget(ObjectId target) {
  int count = 0;
  for (size_t i = 0; i < clocks_.size(); ++i) {
    Clock& c = clocks_[i];
    if ((c.flags & (kDead | kNested)) || !(c.flags & kTargeted) || !(targets_[i].object == target))
      continue;
    // Nested tweens are passed over because their time comes from the sequence. Entries that were
    // already paused are counted as well.
    c.flags |= kPaused;
    ++count;
  }
  return count;
}

int Tweens::PlayTarget(ObjectId target) {
  int count = 0;
  for (size_t i = 0; i < clocks_.size(); ++i) {
    Clock& c = clocks_[i];
    if ((c.flags & (kDead | kNested)) || !(c.flags & kTargeted) || !(targets_[i].object == target))
      continue;
    c.flags &= ~kPaused;
    ++count;
  }
  return count;
}

int Tweens::CompleteTarget(ObjectId target) {
  int count = 0;
  const size_t n = clocks_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint16_t flags = clocks_[i].flags;
    if ((flags & (kDead | kNested)) || !(flags & kTargeted) || !(targets_[i].object == target))
      continue;
    CompleteAt(i);
    ++count;
  }
  return count;
}

int Tweens::KillAll(bool complete) {
  int count = 0;
  const size_t n = clocks_.size();
  for (size_t i = 0; i < n; ++i) {
    // Children are not counted here; KillAt reaches them through their parent.
    if (clocks_[i].flags & (kDead | kNested)) continue;
    if (complete) CompleteAt(i);
    KillAt(i, false);
    ++count;
  }
  return count;
}

size_t Tweens::ActiveCount() const {
  // Includes paused, finished and nested entries, since a dead flag is what counts an entry out.
  // KillAt counts each death once, so this cannot go below zero.
  return clocks_.size() - dead_;
}

void Tweens::ForEachMovingOwner(const std::function<void(ObjectId owner)>& f) const {
  constexpr uint16_t kResting = kDead | kPaused | kFinished;
  for (size_t i = 0; i < clocks_.size(); ++i) {
    const Clock& c = clocks_[i];
    // Delayed calls move no object, and endless tweens are left out as they never come to rest.
    if ((c.flags & kResting) || !(c.flags & kTargeted) || c.kind == Kind::Call || c.loops < 0)
      continue;
    if (c.flags & kNested) {
      const ptrdiff_t p = FindLive(extras_[i]->parent);
      if (p < 0 || (clocks_[size_t(p)].flags & kResting) || clocks_[size_t(p)].loops < 0) continue;
    }
    const Target& t = targets_[i];
    // The same owner is reported once per matching tween, so f may see it several times.
    f(t.owner ? t.owner : t.object);
  }
}

// ---- sequences -------------------------------------------------------------------------------
//
// A sequence moves a playhead over its items. Moving forward, it stops at every item start and
// end it passes, so the callbacks of one long frame run in time order. Moving backwards (the
// odd loops of a Yoyo) and rewinding (a Restart loop) only write values: items not yet reached
// go back to their start, latest first, then the reached ones are set in start order.

void Tweens::SortItems(size_t i) {
  Extra& x = *extras_[i];
  // Stable, so items with equal starts keep the order they were added in; where they write the
  // same value, the later one wins.
  std::stable_sort(x.items.begin(), x.items.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
  x.sorted = true;
}

void Tweens::AdvanceSequence(size_t i, float dt, bool toEnd) {
  if (!extras_[i]->sorted) SortItems(i);
  double elapsed = double(clocks_[i].elapsed) + dt;
  // Still inside the delay: the sequence is not started and no item is touched.
  if (!toEnd && elapsed < 0) {
    clocks_[i].elapsed = float(elapsed);
    return;
  }
  if (!(clocks_[i].flags & kStarted) && !Start(i)) return;
  if (elapsed < 0) elapsed = 0;
  // Taken after Start, so only changes made by the passes below count as interruptions.
  const uint32_t epoch = extras_[i]->epoch;
  const float length = clocks_[i].duration;
  const int loops = length > 0 ? clocks_[i].loops : 1;  // an empty sequence plays once
  int passes = 0;
  while (true) {
    const Clock& c = clocks_[i];
    const float at = std::max(c.elapsed, 0.0f);
    // One pass goes no further than the end of the current loop; what is left over is carried into
    // the next pass.
    const float to = toEnd ? length : float(std::clamp(elapsed, 0.0, double(length)));
    const bool backwards = c.loopType == LoopType::Yoyo && (c.loop & 1);
    if (backwards) {
      // In a sequence of length 4, one second into a backward loop means evaluating the items at
      // 3.
      EvaluateSequence(i, length - to);
      if (extras_[i]->epoch != epoch) return;
    } else if (!SweepForward(i, at, to)) {
      return;
    }
    clocks_[i].elapsed = to;
    if (!toEnd && elapsed < length) break;
    // The end of a loop.
    Clock& e = clocks_[i];
    // An endless sequence ends here only when told to complete, at the end of the loop it is in.
    if (loops < 0 ? toEnd : e.loop + 1 >= loops) {
      if (loops >= 0) SetLoop(e, loops - 1);
      e.flags |= kFinished;
      if (e.flags & kNested) return;  // the parent calls OnComplete when it passes the end
      if (!Fire(i, &Extra::onUpdate)) return;
      return Finish(i);
    }
    elapsed -= length;
    double loop = double(e.loop) + 1;
    bool jumped = false;
    if (++passes >= kMaxPassesPerUpdate) {
      // With length 1 and an endless sequence, 100.5 seconds in one update leave 36.5 after 64
      // passes. The 36 whole loops are skipped, and loop 100 goes on at 0.5.
      double skip = toEnd ? double(loops - 1) - loop : std::floor(elapsed / length);
      // Stops short at the last loop, so that one is still played and ends the normal way.
      if (loops >= 0) skip = std::min(skip, double(loops - 1) - loop);
      if (skip > 0) {
        loop += skip;
        elapsed -= skip * length;
        jumped = true;
      }
    }
    SetLoop(e, int32_t(loops < 0 && e.loopType != LoopType::Incremental ? std::fmod(loop, kLoopWrap)
                                                                        : loop));
    // The next pass starts sweeping from the beginning of its loop.
    e.elapsed = 0;
    // A Yoyo turns round where it stands, so it needs no rewind unless loops were skipped.
    if (e.loopType != LoopType::Yoyo) {
      EvaluateSequence(i, 0);  // rewind for the next pass
    } else if (jumped) {
      EvaluateSequence(i, (e.loop & 1) ? length : 0);  // where the skipped loops left it
    }
    if (extras_[i]->epoch != epoch) return;
  }
  Fire(i, &Extra::onUpdate);
}

bool Tweens::SweepForward(size_t i, float from, float to) {
  // Moves from one stop to the next. With items at 0 to 2 and 1 to 3, going from 0.5 to 2.5 stops
  // at 1, 2 and 2.5, and unfinished items already begun are updated at each stop.
  Extra* x = extras_[i].get();  // the item list of a started sequence never changes
  const uint32_t epoch = x->epoch;
  float at = from;
  while (true) {
    float next = to;
    for (const Item& item : x->items) {
      if (item.start > at && item.start < next) next = item.start;
      const float end = item.start + item.length;
      if (end > at && end < next) next = end;
    }
    for (size_t k = 0; k < x->items.size(); ++k) {
      const Item& item = x->items[k];
      if (item.done || item.start > next) continue;
      // "Reached" compares the same sum the stops came from, so rounding cannot miss an end.
      const bool reachesEnd = next >= item.start + item.length;
      if (!ChildForward(i, k, next - item.start, reachesEnd) || x->epoch != epoch) return false;
    }
    if (next >= to) return true;
    at = next;
  }
}

bool Tweens::ChildForward(size_t seq, size_t k, float time, bool reachesEnd) {
  Extra* x = extras_[seq].get();
  const uint32_t epoch = x->epoch;
  Item& item = x->items[k];
  // At the end the item's exact length is used, so a rounded difference cannot leave the child
  // short.
  time = reachesEnd ? item.length : std::min(time, item.length);
  if (!item.child) {
    // Marked done before it runs, so a sweep triggered from inside the callback does not run it
    // again.
    item.done = true;
    const Callback keep = item.callback;
    (*keep)();
    return x->epoch == epoch;
  }
  const ptrdiff_t c = Find(item.child);
  if (c < 0 || (clocks_[c].flags & kDead)) {
    // The child was killed on its own; the item is passed over and the timing of the others does
    // not change.
    item.done = true;
    return true;
  }
  if (clocks_[c].kind == Kind::Sequence) {
    // A nested sequence keeps its own playhead and needs the time since the last visit: from 1.0
    // to 1.4 it advances by 0.4. A plain child is set from absolute time instead.
    const float delta = time - item.applied;
    item.applied = time;
    AdvanceSequence(size_t(c), delta, reachesEnd);
  } else {
    item.applied = time;
    PlainChildAt(size_t(c), time, true, reachesEnd);
  }
  if (x->epoch != epoch) return false;
  // OnComplete of a child fires here, as a nested sequence leaves it to its parent. Auto-kill is
  // not applied, so the child can play again in the parent's next loop.
  if (reachesEnd && !(clocks_[c].flags & kDead)) {
    x->items[k].done = true;
    Fire(size_t(c), &Extra::onComplete);
  }
  return x->epoch == epoch;
}

bool Tweens::PlainChildAt(size_t c, float time, bool forward, bool atEnd) {
  Object* target = nullptr;
  if (clocks_[c].flags & kTargeted) {
    target = Resolve(c);
    if (!target) {
      KillAt(c, true);  // the sequence keeps its timing without it
      return false;
    }
  }
  // At the end, rounding in the subtraction must not leave a tiny negative time that would look
  // like being before the start.
  const float t = atEnd ? std::max(time - extras_[c]->delay, 0.0f) : time - extras_[c]->delay;
  if (t < 0) {
    // Before its start: only a rewind or a backward pass puts the start value back.
    if (!forward && (clocks_[c].flags & kStarted)) {
      SetLoop(clocks_[c], 0);
      clocks_[c].elapsed = t;
      if (clocks_[c].kind == Kind::Value) WriteValue(c, target, 0, 0);
    }
    return true;
  }
  if (!(clocks_[c].flags & kStarted)) {
    // Only forward movement may start a child, so a rewind never reads start values for one not
    // yet reached.
    if (!forward || !Start(c)) return false;
    if (clocks_[c].flags & kTargeted) {
      // Looked up again because the getter or OnStart may have destroyed the target.
      target = Resolve(c);
      if (!target) {
        KillAt(c, true);
        return false;
      }
    }
  }
  Clock& cc = clocks_[c];
  // With delay 1, duration 2 and 3 loops, time 6 gives t = 5, so loop 2 at progress 0.5. At or
  // past the end the defaults hold: last loop, progress 1.
  const int loops = std::max(cc.loops, 1);
  int loop = loops - 1;
  float progress = 1;
  if (!atEnd && cc.duration > 0 && t < cc.duration * float(loops)) {
    loop = std::min(int(std::floor(double(t) / cc.duration)), loops - 1);
    progress =
        std::clamp(float((double(t) - double(loop) * cc.duration) / cc.duration), 0.0f, 1.0f);
  }
  SetLoop(cc, loop);
  cc.elapsed = progress * cc.duration;
  const uint32_t epoch = extras_[c]->epoch;
  if (cc.kind == Kind::Value) WriteValue(c, target, loop, progress);
  // The update hook runs for backward and rewind passes as well as forward ones.
  return extras_[c]->epoch == epoch && Fire(c, &Extra::onUpdate);
}

void Tweens::EvaluateSequence(size_t i, float local) {
  if (!extras_[i]->sorted) SortItems(i);
  Extra* x = extras_[i].get();
  const uint32_t epoch = x->epoch;
  const size_t n = x->items.size();
  // Latest first, so when several items write the same value the earliest one's start value is
  // what remains.
  for (size_t k = n; k-- > 0;) {
    if (x->items[k].start <= local) continue;
    EvaluateChild(i, k, 0);
    if (x->epoch != epoch) return;
  }
  for (size_t k = 0; k < n; ++k) {
    if (x->items[k].start > local) continue;
    EvaluateChild(i, k, local - x->items[k].start);
    if (x->epoch != epoch) return;
  }
  // The comparison is strict, so after a rewind to 0 a callback placed at 0 is not done and runs
  // again in the next loop.
  for (Item& item : x->items) item.done = item.start + item.length < local;
}

void Tweens::EvaluateChild(size_t seq, size_t k, float time) {
  Item& item = extras_[seq]->items[k];
  time = std::min(time, item.length);
  // Recorded for unreached children too, so the next forward step measures its delta from here.
  item.applied = time;
  if (!item.child) return;  // callbacks only run moving forward
  const ptrdiff_t c = Find(item.child);
  if (c < 0 || (clocks_[c].flags & kDead)) return;
  if (clocks_[c].kind != Kind::Sequence) {
    PlainChildAt(size_t(c), time, false);
    return;
  }
  Clock& cc = clocks_[c];
  if (!(cc.flags & kStarted)) return;  // never reached: nothing to put back
  cc.flags &= ~kFinished;
  const float t = time - extras_[c]->delay;
  const float length = cc.duration;
  if (t < 0) {
    SetLoop(cc, 0);
    // Negative time brings the child's delay back, and later forward steps work through it again.
    cc.elapsed = t;
    EvaluateSequence(size_t(c), 0);
    return;
  }
  const int loops = std::max(cc.loops, 1);
  int loop = loops - 1;
  float in = length;
  if (length > 0 && t < length * float(loops)) {
    loop = std::min(int(std::floor(double(t) / length)), loops - 1);
    in = std::clamp(float(double(t) - double(loop) * length), 0.0f, length);
  }
  SetLoop(cc, loop);
  cc.elapsed = in;
  // On the way back of a Yoyo the position is mirrored: 1 second into a loop of length 4 is
  // evaluated at 3.
  EvaluateSequence(size_t(c), cc.loopType == LoopType::Yoyo && (loop & 1) ? length - in : in);
}

// ---- storage ---------------------------------------------------------------------------------

void Tweens::Compact() {
  // Dead callbacks are destroyed after the arrays are whole again: their captures may run code
  // that calls back into the tweens.
  std::vector<std::unique_ptr<Extra>> doomed;
  doomed.reserve(dead_);
  size_t out = 0;
  uint32_t valueEnd = 0;
  // Survivors move down in their old order, which keeps ids_ sorted for Find.
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (clocks_[i].flags & kDead) {
      doomed.push_back(std::move(extras_[i]));
      continue;
    }
    Clock c = clocks_[i];
    // Single floats live inside the clock and move with it, so only wider values have pool space
    // to close up.
    if (c.width > 1) {
      const uint32_t count = 2u * c.width;
      // Values were appended in creation order, so they only ever move down.
      std::copy(values_.begin() + c.values, values_.begin() + c.values + count,
                values_.begin() + valueEnd);
      c.values = valueEnd;
      valueEnd += count;
    }
    ids_[out] = ids_[i];
    clocks_[out] = c;
    targets_[out] = targets_[i];
    // While nothing has been dropped yet, out equals i, and moving a unique_ptr onto itself leaves
    // it intact.
    extras_[out] = std::move(extras_[i]);
    ++out;
  }
  ids_.resize(out);
  clocks_.shrink(out);
  targets_.resize(out);
  extras_.resize(out);
  values_.resize(valueEnd);
  // Reset before the doomed entries are destroyed, so kills made by their destructors are counted
  // towards the next Compact.
  dead_ = 0;
  doomed.clear();
}

}  // namespace eng
