/*
 * Wraps one SDL window: it opens it, turns SDL's event queue into RawInputEvents, paces frames and
 * plays rumbles. PollEvents and WaitEvents feed each event through Translate, which either appends
 * input in the game frame's coordinates or updates the quit, hidden, focus and redraw flags that
 * the accessors report. Positions are worked out from the current window size through
 * LetterboxViewport, so a resize needs no other bookkeeping. Open starts SDL's video and event
 * subsystems before a Window exists and the destructor stops them, so each early return in Open
 * after that start has to stop them itself.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace eng {

namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Names the game reads; other keys pass as SDL's name in lower case ("f1", "a").
std::string KeyName(SDL_Keycode key) {
  // Translate drops a key whose name comes back empty, which is what SDL gives for keys it has no
  // name for.
  switch (key) {
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_AC_BACK:
      return "back";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "return";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_DELETE:
      return "delete";
    case SDLK_TAB:
      return "tab";
    case SDLK_SPACE:
      return "space";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_HOME:
      return "home";
    case SDLK_END:
      return "end";
    default: {
      std::string name = SDL_GetKeyName(key);
      // SDL names are UTF-8, and tolower is undefined for negative values, hence the unsigned char
      // parameter.
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return name;
    }
  }
}

// Held keys repeat only where repeating helps (editing a text field); a held Escape must not
// go back through several screens.
bool Repeats(SDL_Keycode key) {
  return key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_LEFT || key == SDLK_RIGHT;
}

}  // namespace

ViewportRect LetterboxViewport(int windowWidth, int windowHeight, int canvasWidth,
                               int canvasHeight) {
  // A size of zero or less gives an empty rect, which also keeps the divisions below away from
  // zero.
  if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return {};
  // Compare aspects in integers: windowW / windowH against canvasW / canvasH.
  long long wide = static_cast<long long>(windowWidth) * canvasHeight;
  long long tall = static_cast<long long>(windowHeight) * canvasWidth;
  ViewportRect r;
  // A 1920x1080 window with the 1080x1920 canvas compares 3686400 with 1166400, so the height is
  // kept: w = 1080 * 1080 / 1920 = 607.5, rounded to 608, and x = (1920 - 608) / 2 = 656.
  if (wide > tall) {  // window wider than the canvas: bars left and right
    r.h = windowHeight;
    r.w = static_cast<int>(
        std::lround(static_cast<double>(windowHeight) * canvasWidth / canvasHeight));
    r.x = (windowWidth - r.w) / 2;
  } else {  // taller or equal: bars top and bottom
    r.w = windowWidth;
    r.h = static_cast<int>(
        std::lround(static_cast<double>(windowWidth) * canvasHeight / canvasWidth));
    r.y = (windowHeight - r.h) / 2;
  }
  return r;
}

// Infinity and NaN fall back to 60 Hz as well. Clearing started_ makes the next Wait begin a new
// schedule, since next_ was computed with the old period.
void FramePacer::SetRate(double hz) {
  hz_ = hz > 0 && std::isfinite(hz) ? hz : 60;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz_));
  started_ = false;
}

void FramePacer::Wait() {
  Clock::time_point now = Clock::now();
  // The first call, or one more than a whole period late, returns at once and sets the next
  // deadline one period from now. At 60 Hz a frame 5 ms late stays on the schedule: it does not
  // sleep, and the following frame has 5 ms less to wait.
  if (!started_ || now > next_ + period_) {
    started_ = true;
    next_ = now + period_;
    return;
  }
  if (now < next_) std::this_thread::sleep_until(next_);
  // Stepping from the old deadline rather than from now keeps small oversleeps from adding up.
  next_ += period_;
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string* error) {
  if (width <= 0 || height <= 0) {
    SetError(error, "window size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is not positive");
    return nullptr;
  }
  // On Android this makes the back button arrive as the SDLK_AC_BACK key, which KeyName maps to
  // "back", instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SetError(error, std::string("no display: ") + SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_GetNumVideoDisplays() < 1) {
    SetError(error, std::string("no display: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // SDL falls back to an invisible driver when no screen is reachable; a window nobody can
  // see would look like a hang, so that counts as no display unless it was asked for.
  std::string chosen = driver;
  // The request is searched for the driver's name rather than compared with it, so a hint that
  // lists several drivers also counts as asking for this one.
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((chosen == "offscreen" || chosen == "dummy") &&
      (!requested || std::string(requested).find(chosen) == std::string::npos)) {
    SetError(error, "no display: only SDL's invisible '" + chosen +
                        "' video driver works here (set SDL_VIDEODRIVER=" + chosen +
                        " to run without a screen)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Keep the portrait shape but fit a small screen.
  SDL_Rect usable{};
  // With 768 usable rows the limit is 729.6, so the default 540x960 is scaled by 0.76 to 410x729.
  // Both sides use the same factor, and the floor of 1 keeps a size valid for SDL after
  // truncation.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 0.95) {
    double scale = usable.h * 0.95 / height;
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window) {
    SetError(error, std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The smallest size has the 9:16 shape of the default canvas.
  SDL_SetWindowMinimumSize(window, 180, 320);
  // The constructor is private, so std::make_unique could not call it. From here the Window owns
  // both the SDL window and the subsystem start.
  return std::unique_ptr<Window>(new Window(window));
}

// SDL reports a refresh rate of 0 when it does not know it; the pacer then keeps its default of 60
// Hz.
Window::Window(SDL_Window* window) : window_(window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    pacer_.SetRate(mode.refresh_rate);
}

// Goes from the inside out: the haptic device before its subsystem, the window before video. The
// haptic subsystem is stopped only if Rumble managed to start it, because SDL counts starts and
// stops.
Window::~Window() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last SDL user frees what SDL keeps for the whole process (the D-Bus connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return h;
}

void Window::PollEvents(std::vector<RawInputEvent>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

void Window::WaitEvents(std::vector<RawInputEvent>& out, int milliseconds) {
  SDL_Event event;
  // The wait takes the event off the queue, so it has to be translated here before the rest is
  // drained. With a wait of 0 this is just PollEvents.
  if (milliseconds > 0 && SDL_WaitEventTimeout(&event, milliseconds)) Translate(event, out);
  PollEvents(out);
}

// Gives a finger the same small id for as long as it is down. With slots 0 and 1 taken, lifting
// the first finger frees 0 and the next new finger gets 0, while the other keeps 1. Returns -1 for
// an unknown finger when allocate is false.
int Window::TouchSlot(long long finger, bool allocate) {
  if (auto it = touchSlots_.find(finger); it != touchSlots_.end()) return it->second;
  if (!allocate) return -1;
  int slot = 0;
  auto taken = [&](int s) {
    return std::any_of(touchSlots_.begin(), touchSlots_.end(),
                       [s](const auto& entry) { return entry.second == s; });
  };
  while (taken(slot)) ++slot;
  touchSlots_[finger] = slot;
  return slot;
}

void Window::Translate(const SDL_Event& event, std::vector<RawInputEvent>& out) {
  // Window pixels to the game frame's pixels, origin at its bottom-left. Mouse events come in
  // window points, which differ from pixels on high-density screens.
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  const float w = static_cast<float>(Width()), h = static_cast<float>(Height());
  // A window 540 points wide with 1080 pixels has a density of 2. A zero width falls back to 1
  // instead of dividing by zero.
  const float density = pointsW > 0 ? w / static_cast<float>(pointsW) : 1.0f;
  const ViewportRect frame = LetterboxViewport(static_cast<int>(w), static_cast<int>(h));
  // Shifts by the left bar and flips y. In a 1920x1080 window, whose frame starts at x = 656 and
  // is 1080 high, pixel (960, 200) becomes (304, 880). Points over the bars are not clamped, so
  // they land outside the frame.
  auto toFrame = [&](float px, float py) {
    return Vec2{px - static_cast<float>(frame.x), static_cast<float>(frame.y + frame.h) - py};
  };
  auto pointer = [&](RawInputEvent::Kind kind, int x, int y) {
    RawInputEvent e;
    e.kind = kind;
    e.position = toFrame(static_cast<float>(x) * density, static_cast<float>(y) * density);
    out.push_back(e);
  };
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          hidden_ = false;
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = true;
          break;
        default:
          break;
      }
      break;
    // Mouse events that SDL makes up from touches would count every touch twice.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button acts as the pointer.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      pointer(event.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::Kind::PointerDown
                                                : RawInputEvent::Kind::PointerUp,
              event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(RawInputEvent::Kind::PointerMove, event.motion.x, event.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a press may claim a slot; motion and release must find the one already given.
      bool down = event.type == SDL_FINGERDOWN;
      int slot = TouchSlot(static_cast<long long>(event.tfinger.fingerId), down);
      if (slot < 0) break;  // motion or release of a finger we never saw go down
      RawInputEvent e;
      e.kind = down                             ? RawInputEvent::Kind::TouchDown
               : event.type == SDL_FINGERMOTION ? RawInputEvent::Kind::TouchMove
                                                : RawInputEvent::Kind::TouchUp;
      e.touchId = slot;
      // SDL gives finger positions as fractions of the window, so they are scaled straight to
      // pixels and need no density factor.
      e.position = toFrame(std::clamp(event.tfinger.x, 0.0f, 1.0f) * w,
                           std::clamp(event.tfinger.y, 0.0f, 1.0f) * h);
      out.push_back(e);
      // The slot is freed only after the release has been queued with its id.
      if (event.type == SDL_FINGERUP)
        touchSlots_.erase(static_cast<long long>(event.tfinger.fingerId));
      break;
    }
    case SDL_MOUSEWHEEL: {
      // The wheel does nothing without Ctrl.
      if (!(SDL_GetModState() & KMOD_CTRL) || event.wheel.y == 0) break;
      auto finger = [&](RawInputEvent::Kind kind, int id, float side) {
        RawInputEvent e;
        e.kind = kind;
        e.touchId = id;
        e.position = {pinchCentre_.x + side * pinchSpread_, pinchCentre_.y};
        out.push_back(e);
      };
      // The first notch puts both fingers down; later notches only move them, around the centre
      // taken at that first notch.
      if (!mousePinch_) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        mousePinch_ = true;
        pinchCentre_ = {static_cast<float>(x), h - static_cast<float>(y)};
        // The distance from the centre to each finger. One notch up makes it 120, one down 80, and
        // the floor of 10 below keeps the two fingers from meeting or changing sides.
        pinchSpread_ = 100;
        finger(RawInputEvent::Kind::TouchDown, 8, -1);
        finger(RawInputEvent::Kind::TouchDown, 9, 1);
      }
      // Wheel up spreads the fingers (zoom in), as a pinch outwards would.
      pinchSpread_ = std::max(10.0f, pinchSpread_ + 20.0f * static_cast<float>(event.wheel.y));
      finger(RawInputEvent::Kind::TouchMove, 8, -1);
      finger(RawInputEvent::Kind::TouchMove, 9, 1);
      break;
    }
    case SDL_KEYUP:
      // Letting go of either Ctrl key lifts both fingers, so that touches 8 and 9 do not stay
      // down. This does not depend on any further wheel event.
      if (mousePinch_ &&
          (event.key.keysym.sym == SDLK_LCTRL || event.key.keysym.sym == SDLK_RCTRL)) {
        mousePinch_ = false;
        for (int id : {8, 9}) {
          RawInputEvent e;
          e.kind = RawInputEvent::Kind::TouchUp;
          e.touchId = id;
          e.position = pinchCentre_;
          out.push_back(e);
        }
      }
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode key = event.key.keysym.sym;
      if (event.key.repeat && !Repeats(key)) break;
      std::string name = KeyName(key);
      if (name.empty()) break;
      RawInputEvent e;
      e.kind = RawInputEvent::Kind::Key;
      e.key = std::move(name);
      out.push_back(e);
      break;
    }
    case SDL_TEXTINPUT: {
      RawInputEvent e;
      e.kind = RawInputEvent::Kind::Text;
      // Text comes apart from key presses: while text input is on, typing a letter yields both a
      // Key event and a Text event.
      e.text = event.text.text;
      out.push_back(e);
      break;
    }
    default:
      break;
  }
}

void Window::SetTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void Window::PaceFrame(bool vsyncActive) {
  // A hidden or minimised window's present may not wait for vsync.
  bool visible =
      !hidden_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
  // Skipping the sleep takes both a vsync wait and a visible window; otherwise the loop could spin
  // without any limit.
  if (vsyncActive && visible) return;
  pacer_.Wait();
}

bool Window::Rumble(float strength, int milliseconds) {
  // The search for a device runs once, on the first call, and its outcome is kept for the window's
  // lifetime.
  if (!hapticTried_) {
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
      hapticSubsystem_ = true;
      if (SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        // A device that cannot do simple rumble is closed again, so a non-null haptic_ means it is
        // ready to play.
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
          SDL_HapticClose(haptic_);
          haptic_ = nullptr;
        }
      }
    }
  }
  if (!haptic_) return false;
  // Clamping would pass NaN through, so a strength that is not finite becomes 0.5. A negative
  // duration becomes 0.
  float s = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.5f;
  return SDL_HapticRumblePlay(haptic_, s, static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

}  // namespace eng
