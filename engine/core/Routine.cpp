/*
 * Runs coroutines on behalf of host behaviours. Start runs a routine up to its first wait; each
 * awaiter stores its wait in the coroutine's promise, and Step later resumes the entries whose
 * wait is over. Stopping or finishing only marks an entry dead, and Sweep destroys the frames once
 * no routine or step is running. Each host's routineCount_ follows its entries that are not yet
 * dead.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"

namespace eng {

// When this returns, the coroutine goes to its final suspend point, so Resume sees it as done and
// retires it.
void Routine::promise_type::unhandled_exception() {
  // An error thrown by a routine ends that routine only.
  std::string what = "unknown error";
  try {
    // Rethrowing the current exception is what lets the handlers below inspect its type.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (Engine* e = Engine::CurrentOrNull()) e->log().Error("step routine failed: " + what);
}

// Moves the wait into the promise, where Ready can read it. The frame number is set after the
// move, which would otherwise overwrite it.
void RoutineAwaiter::await_suspend(Routine::Handle h) {
  h.promise().wait = std::move(wait);
  if (Engine* e = Engine::CurrentOrNull()) h.promise().wait.fromFrame = e->time().frameCount;
}

namespace {
RoutineAwaiter Make(RoutineWait::Kind kind) {
  RoutineAwaiter a;
  a.wait.kind = kind;
  return a;
}
}  // namespace

RoutineAwaiter NextFrame() {
  return Make(RoutineWait::Kind::NextFrame);
}
RoutineAwaiter EndOfFrame() {
  return Make(RoutineWait::Kind::EndOfFrame);
}
RoutineAwaiter WaitForSeconds(float seconds) {
  auto a = Make(RoutineWait::Kind::ScaledUntil);
  a.wait.until = Engine::Current().time().time + seconds;
  return a;
}
RoutineAwaiter WaitForSecondsRealtime(float seconds) {
  auto a = Make(RoutineWait::Kind::UnscaledUntil);
  a.wait.until = Engine::Current().time().unscaledTime + seconds;
  return a;
}
RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  auto a = Make(RoutineWait::Kind::Condition);
  a.wait.condition = std::move(condition);
  return a;
}
// If the other routine has already ended or its id is unknown, the wait is over on the next frame.
RoutineAwaiter WaitFor(RoutineHandle other) {
  auto a = Make(RoutineWait::Kind::Routine);
  a.wait.routine = other.id;
  return a;
}

// Entries hold raw coroutine handles, which do not free their frames by themselves.
RoutineScheduler::~RoutineScheduler() {
  Clear();
}

// A refused routine is still owned by the parameter, whose destructor frees its frame. The
// returned handle may belong to a routine that already finished during this call.
RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine, std::string name) {
  if (!host.alive() || !host.gameObject().activeInHierarchy()) {
    host.engine().log().Warn("step routine refused: " + host.name() + " is not active");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint64_t id = nextId_++;
  entries_.push_back({id, Ref<Behaviour>(&host), h, std::move(name)});
  // Counted before the first resume, because a routine that ends without waiting is subtracted
  // again inside Resume.
  ++host.routineCount_;
  Resume(entries_.size() - 1);  // runs synchronously to its first wait
  Sweep();
  return RoutineHandle{id};
}

// A routine that stops itself keeps running to its next suspension; its frame is destroyed by a
// later sweep.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle.id && !e.dead) {
      e.dead = true;
      if (Behaviour* b = e.host.get()) --b->routineCount_;
    }
  Sweep();
}

// Stops every routine of this host that was started under the name, not just the first.
void RoutineScheduler::Stop(Behaviour& host, const std::string& name) {
  Ref<Behaviour> ref(&host);
  for (auto& e : entries_)
    if (!e.dead && e.host == ref && e.name == name) {
      e.dead = true;
      --host.routineCount_;
    }
  Sweep();
}

void RoutineScheduler::DropHost(Behaviour& host) {
  Ref<Behaviour> ref(&host);
  for (auto& e : entries_)
    if (!e.dead && e.host == ref) e.dead = true;
  host.routineCount_ = 0;
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_)
    if (e.id == handle.id) return !e.dead && !e.handle.done();
  return false;
}

// A wait begun in frame 10 can end from frame 11 on. End-of-frame waits are decided before that
// check, so they can end in the frame they began.
bool RoutineScheduler::Ready(Entry& e, bool endOfFrame) const {
  const RoutineWait& w = e.handle.promise().wait;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return false;
  const TimeState& t = engine->time();
  if (w.kind == RoutineWait::Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  if (t.frameCount <= w.fromFrame) return false;  // never in the frame the wait began
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::ScaledUntil:
      // The slack accepts a clock that falls short of the target by up to 1e-9.
      return t.time >= w.until - 1e-9;
    case RoutineWait::Kind::UnscaledUntil:
      return t.unscaledTime >= w.until - 1e-9;
    case RoutineWait::Kind::Condition:
      return !w.condition || w.condition();
    case RoutineWait::Kind::Routine:
      return !IsRunning({w.routine});
    default:
      return false;
  }
}

void RoutineScheduler::Resume(size_t index) {
  // Handle and id are copied out first, since a routine that starts another may reallocate
  // entries_.
  Routine::Handle h = entries_[index].handle;
  uint64_t id = entries_[index].id;
  ++running_;
  h.resume();
  --running_;
  // The vector may have grown while the routine ran; find the entry again.
  for (auto& e : entries_)
    if (e.id == id) {
      // If the routine was stopped while it ran, its entry is already dead and the host's count
      // already lowered.
      if (h.done() && !e.dead) {
        e.dead = true;
        if (Behaviour* b = e.host.get()) --b->routineCount_;
      }
      break;
    }
}

void RoutineScheduler::Step(bool endOfFrame) {
  // Wait conditions are game code too: no entry may be swept while this loop walks the list.
  ++running_;
  // The count is fixed up front, so routines started during this step are not visited until the
  // next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    Behaviour* host = e.host.get();
    if (!host || !host->gameObject().activeInHierarchy()) {
      e.dead = true;
      if (host) --host->routineCount_;
      continue;
    }
    // A condition may stop this routine or start others (the list can move).
    if (Ready(e, endOfFrame) && !entries_[i].dead) Resume(i);
  }
  --running_;
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (running_ > 0) return;  // a frame cannot be destroyed while it runs
  // Destroying a frame may run destructors that stop other routines; take dead ones out first.
  std::vector<Routine::Handle> dead;
  // The predicate also collects the handles, so the list is consistent again before any frame is
  // destroyed.
  auto it = std::remove_if(entries_.begin(), entries_.end(), [&](Entry& e) {
    if (!e.dead) return false;
    dead.push_back(e.handle);
    return true;
  });
  entries_.erase(it, entries_.end());
  // Keeps a destructor that calls Stop from sweeping again inside this loop; entries it marks wait
  // for a later sweep.
  ++running_;
  for (auto h : dead) h.destroy();
  --running_;
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e.dead = true;
  running_ = 0;
  Sweep();
}

// Dead entries still waiting for a sweep are not counted.
size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e.dead) ++n;
  return n;
}

}  // namespace eng
