/*
 * Drives one frame: gather window events, settle whether the game is paused, pass input on, match
 * the engine's screen size to the frame, then tick. While paused, events are swallowed instead of
 * reaching InputSystem. What the game believes is held is tracked from the events passed on, so
 * that a pause can release exactly that.
 */
#include "engine/platform/WindowLoop.h"

#include "engine/core/ApplicationPause.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"

namespace eng {

WindowLoop::WindowLoop(Engine& engine, Window& window) : engine_(engine), window_(window) {}

void WindowLoop::Pause() {
  paused_ = true;
  // The releases are pushed before the engine hears of the pause.
  ReleaseHeld();
  engine_.System<ApplicationPause>().SetPaused(true);
}

void WindowLoop::Resume() {
  paused_ = false;
  engine_.System<ApplicationPause>().SetPaused(false);
}

void WindowLoop::ReleaseHeld() {
  auto& input = engine_.System<InputSystem>();
  if (mouseHeld_) {
    RawInputEvent up;
    up.kind = RawInputEvent::Kind::PointerUp;
    up.position = mouseAt_;
    input.Push(up);
    mouseHeld_ = false;
  }
  for (int id : touchesHeld_) {
    RawInputEvent up;
    up.kind = RawInputEvent::Kind::TouchUp;
    up.touchId = id;
    input.Push(up);
  }
  touchesHeld_.clear();
}

WindowLoop::Frame WindowLoop::Step(float dt, int waitMs) {
  events_.clear();
  if (paused_ && waitMs > 0)
    window_.WaitEvents(events_, waitMs);
  else
    window_.PollEvents(events_);
  Frame frame;
  const bool wasPaused = paused_;
  // The state after all of this round's events: a click that brings the window back shows
  // up as focus first, then the click, which is the tap that resumes.
  if (window_.Away() && !paused_) Pause();
  auto& input = engine_.System<InputSystem>();
  for (const RawInputEvent& e : events_) {
    using Kind = RawInputEvent::Kind;
    if (paused_) {
      // Back with the player: the first release or key resumes and goes no further.
      const bool tap = e.kind == Kind::PointerUp || e.kind == Kind::TouchUp || e.kind == Kind::Key;
      // The tap itself is swallowed, but events after it in the same batch reach the game.
      if (tap && !window_.Away()) Resume();
      continue;
    }
    switch (e.kind) {
      case Kind::PointerDown:
      case Kind::PointerMove:
        // A move alone never marks the pointer as held; it only updates where a later release
        // would happen.
        mouseHeld_ = mouseHeld_ || e.kind == Kind::PointerDown;
        mouseAt_ = e.position;
        break;
      case Kind::PointerUp:
        mouseHeld_ = false;
        break;
      case Kind::TouchDown:
        touchesHeld_.insert(e.touchId);
        break;
      case Kind::TouchUp:
        touchesHeld_.erase(e.touchId);
        break;
      default:
        break;
    }
    input.Push(e);
  }
  const ViewportRect view = window_.Viewport();
  // A window without area keeps the engine's last size.
  if (view.w > 0 && view.h > 0 &&
      (view.w != engine_.screen().width || view.h != engine_.screen().height))
    engine_.SetScreenSize(view.w, view.h);
  frame.paused = paused_;
  frame.visible = !window_.Hidden();
  // A change of pause state also asks for a new picture, compared with the state before this
  // round's events.
  frame.redraw = window_.TakeRedraw() || wasPaused != paused_;
  if (!paused_) {
    engine_.Tick(dt);
    frame.ticked = true;
  }
  return frame;
}

}  // namespace eng
