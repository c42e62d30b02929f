/*
 * Plays a script of timed events into the engine, one call of BeforeFrame ahead of each tick.
 * Events that are due go through Apply: presses and typing act on the interface at once, a key
 * goes straight to the input system, and pointer actions become raw events in pending_, ordered by
 * time. BeforeFrame then pushes the pending events that are due. Presses and typing that do not
 * land are collected in missed_.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Press.h"

namespace app {

using eng::RawInputEvent;

namespace {
// The kind is used as the key that holds the path, as in {"t": 1.5, "press": path, "why": reason};
// the ordered type keeps this order in the output.
nlohmann::ordered_json Missed(double t, const char* kind, const std::string& path,
                              const std::string& why) {
  nlohmann::ordered_json j;
  j["t"] = t;
  j[kind] = path;
  j["why"] = why;
  return j;
}
std::string Point(eng::Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "[%g, %g]", double(p.x), double(p.y));
  return text;
}

// The script's events in the transcript, next to the autoplayer's, so a run reads the same
// whichever of the two played it.
void Note(const ScriptEvent& e) {
  using K = ScriptEvent::Kind;
  std::string line = "input: ";
  switch (e.kind) {
    case K::Press:
      line += e.path;
      break;
    case K::Type:
      line += "type \"" + e.text + "\" into " + e.path;
      break;
    case K::Tap:
      line += "tap " + Point(e.a);
      break;
    case K::Down:
      line += "down " + Point(e.a);
      break;
    case K::Move:
      line += "move " + Point(e.a);
      break;
    case K::Up:
      line += "up " + Point(e.a);
      break;
    case K::Swipe:
      line += "swipe " + Point(e.a) + " to " + Point(e.b);
      break;
    case K::Key:
      line += "key " + e.text;
      break;
  }
  eng::NoteForPlayer(std::move(line));
}
}  // namespace

ScriptPlayer::ScriptPlayer(eng::Engine& engine, std::vector<ScriptEvent> script)
    : engine_(engine), script_(std::move(script)) {}

// upper_bound places an event after those with the same time, so events scheduled for one moment
// are pushed in the order they were scheduled.
void ScriptPlayer::Schedule(double t, RawInputEvent::Kind kind, eng::Vec2 at, int finger) {
  RawInputEvent e;
  e.kind = kind;
  e.position = at;
  e.touchId = finger;
  auto it = std::upper_bound(pending_.begin(), pending_.end(), t,
                             [](double v, const Timed& p) { return v < p.t; });
  pending_.insert(it, {t, e});
}

// Pointer events are timed from frameTime, not from the script's own t, so multi-frame gestures
// line up with frames: at 60 fps an event at 0.02 starts in the frame at 0.033.
void ScriptPlayer::Apply(const ScriptEvent& e, double frameTime) {
  using K = ScriptEvent::Kind;
  auto& input = engine_.System<eng::InputSystem>();
  Note(e);
  switch (e.kind) {
    case K::Press: {
      eng::PressResult r = eng::Press(engine_, e.path);
      if (!r.landed) missed_.push_back(Missed(e.t, "press", e.path, r.why));
      break;
    }
    case K::Type: {
      eng::PressResult r = eng::TypeInto(engine_, e.path, e.text);
      if (!r.landed) missed_.push_back(Missed(e.t, "type", e.path, r.why));
      break;
    }
    case K::Tap:
      Schedule(frameTime, RawInputEvent::Kind::PointerDown, e.a);
      // The release comes one frame later, so a tick runs with the pointer held down.
      Schedule(frameTime + frameStep_, RawInputEvent::Kind::PointerUp, e.a);
      break;
    case K::Down:
      if (e.finger >= 0)
        Schedule(frameTime, RawInputEvent::Kind::TouchDown, e.a, e.finger);
      else
        Schedule(frameTime, RawInputEvent::Kind::PointerDown, e.a);
      break;
    case K::Move:
      if (e.finger >= 0)
        Schedule(frameTime, RawInputEvent::Kind::TouchMove, e.a, e.finger);
      else
        Schedule(frameTime, RawInputEvent::Kind::PointerMove, e.a);
      break;
    case K::Up:
      if (e.finger >= 0)
        Schedule(frameTime, RawInputEvent::Kind::TouchUp, e.a, e.finger);
      else
        Schedule(frameTime, RawInputEvent::Kind::PointerUp, e.a);
      break;
    case K::Swipe: {
      Schedule(frameTime, RawInputEvent::Kind::PointerDown, e.a);
      // Rounds the duration to whole frames, at least one: 0.2 s at 60 fps gives 12 moves, the
      // last exactly on e.b, and the release follows in step 13. A duration of 0 gives one move.
      const int steps = std::max(1, int(e.duration / frameStep_ + 0.5));
      for (int i = 1; i <= steps; ++i)
        Schedule(frameTime + i * frameStep_, RawInputEvent::Kind::PointerMove,
                 eng::Lerp(e.a, e.b, float(i) / float(steps)));
      Schedule(frameTime + (steps + 1) * frameStep_, RawInputEvent::Kind::PointerUp, e.b);
      break;
    }
    case K::Key: {
      RawInputEvent k;
      k.kind = RawInputEvent::Kind::Key;
      k.key = e.text;
      input.Push(k);
      break;
    }
  }
}

void ScriptPlayer::BeforeFrame(double frameTime) {
  const double eps = 1e-6;
  // While the engine reports no frame length yet, the previous step is kept, since the swipe
  // divides by it.
  frameStep_ = engine_.time().unscaledDeltaTime > 0 ? engine_.time().unscaledDeltaTime : frameStep_;
  // Script events are applied before pending_ is emptied, so a pointer event scheduled for this
  // frame is also pushed in this frame. The tolerance keeps rounding from delaying an event by a
  // frame.
  while (next_ < script_.size() && script_[next_].t <= frameTime + eps)
    Apply(script_[next_++], frameTime);
  auto& input = engine_.System<eng::InputSystem>();
  while (!pending_.empty() && pending_.front().t <= frameTime + eps) {
    input.Push(pending_.front().event);
    pending_.pop_front();
  }
}

}  // namespace app
