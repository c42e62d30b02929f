/*
 * Turns queued device events into one frame's mouse, touch, key and text state. Events gather in a
 * queue until the Input phase, where the previous frame's one-shot state is cleared, events are
 * applied in order, and the reported touch list is built last. An event that cannot take effect
 * yet returns to the queue along with the later ones of its pointer. Mouse events also feed a
 * second queue that drives an emulated touch through the same step function as real fingers.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

using Kind = RawInputEvent::Kind;

bool IsMouseEvent(Kind k) {
  return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp;
}
bool IsTouchEvent(Kind k) {
  return k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp;
}

// Applied both when a key is stored and when it is queried, so GetKeyDown("Back") matches a stored
// "escape".
std::string KeyName(const std::string& key) {
  std::string k = key;
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
  return k == "back" ? "escape" : k;
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {}

void InputSystem::Push(const RawInputEvent& event) {
  queue_.push_back(event);
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

bool InputSystem::GetKeyDown(const std::string& key) const {
  const std::string k = KeyName(key);
  return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end();
}

// The result points into realTouches_ and is void once that vector grows or shrinks.
Touch* InputSystem::FindTouch(int id) {
  for (auto& t : realTouches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void InputSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  BeginFrame();
  std::vector<RawInputEvent> queue;
  queue.swap(queue_);
  // Pointers whose events wait for the next frame, so their order is kept.
  std::vector<int> waiting;
  std::vector<RawInputEvent> later;
  for (auto& e : queue) {
    // Keys and text get -2, which is exempt from blocking, so they take effect this frame even
    // while a pointer waits.
    const int pointer = IsMouseEvent(e.kind) ? -1 : IsTouchEvent(e.kind) ? e.touchId : -2;
    const bool blocked =
        pointer != -2 && std::find(waiting.begin(), waiting.end(), pointer) != waiting.end();
    if (blocked || !Apply(e)) {
      if (!blocked) waiting.push_back(pointer);
      later.push_back(std::move(e));
    }
  }
  // Events pushed while this frame was being applied stay behind the waiting ones.
  later.insert(later.end(), queue_.begin(), queue_.end());
  queue_ = std::move(later);
  FinishFrame();
}

void InputSystem::BeginFrame() {
  frameEvents_.clear();
  keysDown_.clear();
  text_.clear();
  mouse_.down = mouse_.up = false;
  // An ended touch has been reported for one frame and goes now; erasing before the loop below
  // keeps previousPositions_ index-aligned with realTouches_.
  std::erase_if(realTouches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  previousPositions_.clear();
  for (auto& t : realTouches_) {
    t.phase = TouchPhase::Stationary;
    previousPositions_.push_back(t.position);
  }
  Touch& mt = mouseTouch_.touch;
  if (mouseTouch_.active && mt.phase == TouchPhase::Ended) mouseTouch_.active = false;
  if (mouseTouch_.active) mt.phase = TouchPhase::Stationary;
  mouseTouch_.previous = mt.position;
}

bool InputSystem::Apply(const RawInputEvent& e) {
  if (IsMouseEvent(e.kind)) return ApplyMouse(e);
  if (IsTouchEvent(e.kind)) return ApplyTouch(e);
  if (e.kind == Kind::Key) {
    if (!e.key.empty()) keysDown_.push_back(KeyName(e.key));
  } else if (e.kind == Kind::Text) {
    text_ += e.text;
  }
  frameEvents_.push_back(e);
  return true;
}

bool InputSystem::ApplyMouse(const RawInputEvent& e) {
  const bool drivenByTouch = mouse_.fromTouch >= 0;
  switch (e.kind) {
    case Kind::PointerDown:
      if (drivenByTouch) return true;              // a finger holds the button: ignored
      if (mouse_.held) break;                      // already pressed: only a position update
      if (mouse_.down || mouse_.up) return false;  // a second press this frame waits
      mouse_.held = mouse_.down = true;
      break;
    case Kind::PointerUp:
      if (!mouse_.held || drivenByTouch) return true;  // not pressed by the mouse: ignored
      mouse_.held = false;
      mouse_.up = true;
      break;
    default:
      break;
  }
  mouse_.position = e.position;
  frameEvents_.push_back(e);
  RawInputEvent asTouch = e;
  asTouch.kind = e.kind == Kind::PointerDown ? Kind::TouchDown
                 : e.kind == Kind::PointerUp ? Kind::TouchUp
                                             : Kind::TouchMove;
  // Queued rather than applied, because a press and release in one frame need two frames on the
  // touch.
  mouseTouch_.queue.push_back(asTouch);
  return true;
}

// Shared by fingers and the mouse's touch. It cannot create a touch, so Applied on a TouchDown
// with null tells the caller to make one.
InputSystem::TouchStep InputSystem::StepTouch(Touch* t, const RawInputEvent& e) {
  switch (e.kind) {
    case Kind::TouchDown:
      if (t && t->phase == TouchPhase::Ended) return TouchStep::Wait;  // again next frame
      if (t) t->position = e.position;  // already down: only a position update
      return TouchStep::Applied;        // (a new touch is made by the caller)
    case Kind::TouchMove:
      if (!t || t->phase == TouchPhase::Ended) return TouchStep::Ignored;
      // A touch that began this frame stays Began even if it moves, and a move to the same
      // position does not count as Moved.
      if (t->phase != TouchPhase::Began && !(e.position == t->position))
        t->phase = TouchPhase::Moved;
      t->position = e.position;
      return TouchStep::Applied;
    default:  // TouchUp
      if (!t || t->phase == TouchPhase::Ended) return TouchStep::Ignored;
      if (t->phase == TouchPhase::Began) return TouchStep::Wait;  // let the frame show it began
      t->phase = TouchPhase::Ended;
      t->position = e.position;
      return TouchStep::Applied;
  }
}

bool InputSystem::ApplyTouch(const RawInputEvent& e) {
  Touch* t = FindTouch(e.touchId);
  const TouchStep step = StepTouch(t, e);
  if (step == TouchStep::Wait) return false;
  if (step == TouchStep::Ignored) return true;
  if (!t && e.kind == Kind::TouchDown) {
    realTouches_.push_back({e.touchId, e.position, {}, e.position, TouchPhase::Began});
    // Keeps the index match with realTouches_ that FinishFrame relies on.
    previousPositions_.push_back(e.position);
    // Runs after the push, so size 1 means this is the sole finger, counting any that ended this
    // frame. A second finger already down does not take over the mouse when the first lifts.
    if (!mouse_.held && !mouse_.down && !mouse_.up && realTouches_.size() == 1) {
      mouse_.held = mouse_.down = true;
      mouse_.fromTouch = e.touchId;
    }
  }
  if (mouse_.fromTouch == e.touchId) {
    mouse_.position = e.position;
    if (e.kind == Kind::TouchUp) {
      mouse_.held = false;
      mouse_.up = true;
      mouse_.fromTouch = -1;
    }
  }
  frameEvents_.push_back(e);
  return true;
}

void InputSystem::StepMouseTouch() {
  auto& queue = mouseTouch_.queue;
  Touch& mt = mouseTouch_.touch;
  size_t used = 0;
  for (; used < queue.size(); ++used) {
    const RawInputEvent& e = queue[used];
    const TouchStep step = StepTouch(mouseTouch_.active ? &mt : nullptr, e);
    // Stopping at the first waiting event keeps the order: a queued down, up, down shows as Began,
    // Ended, Began over three frames.
    if (step == TouchStep::Wait) break;
    if (step == TouchStep::Applied && !mouseTouch_.active && e.kind == Kind::TouchDown) {
      mouseTouch_.active = true;
      mt = {0, e.position, {}, e.position, TouchPhase::Began};
    }
  }
  queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(used));
  if (mouseTouch_.active)
    mt.deltaPosition = mt.phase == TouchPhase::Began ? Vec2{} : mt.position - mouseTouch_.previous;
}

void InputSystem::FinishFrame() {
  for (size_t i = 0; i < realTouches_.size(); ++i) {
    Touch& t = realTouches_[i];
    // Several moves in a frame add up: from (10,10) through (14,10) to (20,10) gives (10,0).
    t.deltaPosition = t.phase == TouchPhase::Began ? Vec2{} : t.position - previousPositions_[i];
  }
  // Runs even while fingers hide the mouse's touch, so its queued events are used up instead of
  // surfacing late.
  StepMouseTouch();
  if (!realTouches_.empty()) {
    touches_ = realTouches_;
    return;
  }
  touches_.clear();
  if (mouseTouch_.active) touches_.push_back(mouseTouch_.touch);
}

InputSystem& Input::system() {
  return Engine::Current().System<InputSystem>();
}

}  // namespace eng
