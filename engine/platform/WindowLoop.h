#pragma once
// One time round the window's frame loop, short of drawing: the window's events, the pause
// while the player is away (window minimised, hidden or unfocused) and until they tap to
// resume, the game frame's size, and the engine's tick. Apart from main so tests can drive it.
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RawInput.h"

namespace eng {

class Engine;
class Window;

class WindowLoop {
 public:
  WindowLoop(Engine& engine, Window& window);

  struct Frame {
    bool ticked = false;  // the game ran a frame
    bool paused = false;  // the game's clock is stopped (away, or waiting for the tap)
    bool visible = true;  // the window can be seen: worth drawing
    bool redraw = false;  // the picture must be drawn again even if the game did not change
  };

  // Reads the window's events (first waiting up to `waitMs` for one while paused), pauses or
  // resumes, then ticks the engine by `dt` unless paused. Pausing and resuming raise the
  // engine's application-pause notification.
  Frame Step(float dt, int waitMs = 0);
  bool paused() const { return paused_; }

 private:
  void Pause();
  void Resume();
  // Lets go of pointers and touches the game saw go down, so none stays held over a pause.
  void ReleaseHeld();

  Engine& engine_;
  Window& window_;
  std::vector<RawInputEvent> events_;
  bool paused_ = false;
  bool mouseHeld_ = false;
  Vec2 mouseAt_;
  std::set<int> touchesHeld_;
};

}  // namespace eng
