#pragma once
// The game window: opening it, turning SDL events into RawInputEvents (pointer positions in the
// letterboxed game frame), whether the player can see it, frame pacing and the controller rumble.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/RawInput.h"

struct SDL_Window;
struct _SDL_Haptic;
union SDL_Event;

namespace eng {

struct ViewportRect {
  int x = 0, y = 0, w = 0, h = 0;  // pixels, top-left origin
  bool operator==(const ViewportRect&) const = default;
};

// The largest rect of the canvas aspect centred in the window (bars on the long sides).
ViewportRect LetterboxViewport(int windowWidth, int windowHeight, int canvasWidth = 1080,
                               int canvasHeight = 1920);

// Sleeps out the rest of a frame at the display rate when the renderer cannot wait for vsync.
class FramePacer {
 public:
  explicit FramePacer(double hz = 60) { SetRate(hz); }
  void SetRate(double hz);  // <= 0: 60 Hz
  double Rate() const { return hz_; }
  // Blocks until the next frame is due. A frame that ran long starts the schedule afresh
  // rather than hurrying the next ones.
  void Wait();

 private:
  using Clock = std::chrono::steady_clock;
  double hz_ = 60;
  Clock::duration period_{};
  Clock::time_point next_{};
  bool started_ = false;
};

class Window {
 public:
  // Null with a reason in `error` when there is no display (no video driver, no screen).
  static std::unique_ptr<Window> Open(const std::string& title, int width = 540, int height = 960,
                                      std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Native() const { return window_; }
  int Width() const;  // window size in pixels (the drawable, on high-density screens)
  int Height() const;
  // Where the game's 9:16 frame sits in the window, in pixels: the screen size the engine
  // lays out in. Bars fill the rest, so nothing is stretched whatever the window's shape.
  ViewportRect Viewport() const { return LetterboxViewport(Width(), Height()); }

  // Reads every pending event, appending what the game understands to `out`.
  void PollEvents(std::vector<RawInputEvent>& out);
  // The same, but first waits up to `milliseconds` for an event (an idle loop sleeps here).
  void WaitEvents(std::vector<RawInputEvent>& out, int milliseconds);
  // One event; exposed so the mapping can be checked without a device.
  void Translate(const SDL_Event& event, std::vector<RawInputEvent>& out);
  bool QuitRequested() const { return quit_; }

  // Minimised or hidden: nothing of the game can be seen.
  bool Hidden() const { return hidden_; }
  // Hidden, or another window has the focus: the player is not with the game.
  bool Away() const { return hidden_ || !focused_; }
  // True once after the window was uncovered or resized and needs its picture again.
  bool TakeRedraw() {
    bool r = redraw_;
    redraw_ = false;
    return r;
  }

  void SetTextInput(bool on);

  // End of frame: when a present waited for vsync this frame, nothing; else sleep to the
  // display rate (also when nothing was presented because the picture did not change).
  void PaceFrame(bool vsyncActive);
  double RefreshRate() const { return pacer_.Rate(); }

  // Plays a rumble on the first haptic device; false when there is none (show a visual cue).
  bool Rumble(float strength = 0.5f, int milliseconds = 60);

 private:
  explicit Window(SDL_Window* window);
  int TouchSlot(long long finger, bool allocate);

  SDL_Window* window_;             // owned
  _SDL_Haptic* haptic_ = nullptr;  // owned, opened on first rumble
  bool hapticTried_ = false;
  bool hapticSubsystem_ = false;
  bool quit_ = false;
  bool hidden_ = false;
  bool focused_ = true;  // until told otherwise: a window that never had focus is not away
  bool redraw_ = true;
  std::map<long long, int> touchSlots_;  // SDL finger id -> small touch id, lowest free first
  // Ctrl + mouse wheel stands in for a two-finger pinch around the mouse (touches 8 and 9),
  // released with Ctrl.
  bool mousePinch_ = false;
  float pinchSpread_ = 0;
  Vec2 pinchCentre_;
  FramePacer pacer_;
};

}  // namespace eng
