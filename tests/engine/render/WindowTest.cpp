// Window and event pump on SDL's dummy video driver (no display needed).
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Checks the letterbox arithmetic, then window opening, event translation and drawing against a
// real SDL window. The fixture opens a new 225 by 400 window before each of its tests and builds
// SDL events by hand; its Translate passes one event to the window and returns just what that
// event produced. Finger numbers and the quit flag are remembered by the window between calls, so
// the order of events inside a test matters.
TEST(Letterbox, FitsThePortraitCanvas) {
  // Height limits a window wider than 9:16 and width limits a taller one. For 1920x1080 the width
  // is 1080 * 9 / 16 = 607.5, expected as 608, which leaves a left bar of (1920 - 608) / 2 = 656.
  // A window with no width gives an all-zero rectangle.
  struct Case {
    int w, h;
    ViewportRect expected;
  } cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},  {540, 960, {0, 0, 540, 960}},
      {1000, 960, {230, 0, 540, 960}},  // wide window: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // tall phone: bars top and bottom
      {1920, 1080, {656, 0, 608, 1080}}, {0, 960, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LetterboxViewport(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(WindowNoDisplay, ReportsInsteadOfOpeningAnInvisibleWindow) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a screen is here";
  const char* set = std::getenv("SDL_VIDEODRIVER");
  // Copied before unsetenv, because the pointer from getenv may no longer be valid once the
  // environment changes. Afterwards the pointer serves just as a flag for whether there is a value
  // to put back.
  std::string saved = set ? set : "";
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  auto window = Window::Open("test", 200, 400, &error);
  // Restored before the expectations, so the tests that follow in this process see the driver that
  // was chosen outside.
  if (set) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 means do not overwrite: a driver already named in the environment wins
    // over the dummy one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    window_ = Window::Open("test", 225, 400, &error);  // the game frame's 9:16
    // A skip in SetUp also keeps the test body from running, so the tests can use window_ without
    // a null check.
    if (!window_) GTEST_SKIP() << "no video driver: " << error;
  }

  std::vector<RawInputEvent> Translate(const SDL_Event& e) {
    std::vector<RawInputEvent> out;
    window_->Translate(e, out);
    return out;
  }

  // SDL_Event is a union, so the type decides whether the motion or the button member is filled
  // in. For motion the button argument is ignored.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                         Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
  }
  // Finger positions are fractions of the window from 0 to 1 with y down, as SDL reports them,
  // while mouse positions are in pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }

  std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, MouseBecomesPointerEventsWithYUp) {
  // The expected positions below rest on this size: y is flipped as 400 - y, so a press at y = 20
  // comes out at 380.
  ASSERT_EQ(window_->Width(), 225);
  ASSERT_EQ(window_->Height(), 400);
  struct Case {
    SDL_Event event;
    RawInputEvent::Kind kind;
    Vec2 position;
  } cases[] = {
      {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), RawInputEvent::Kind::PointerDown, {10, 380}},
      {Mouse(SDL_MOUSEMOTION, 50, 400), RawInputEvent::Kind::PointerMove, {50, 0}},
      {Mouse(SDL_MOUSEBUTTONUP, 0, 0), RawInputEvent::Kind::PointerUp, {0, 400}},
  };
  for (const Case& c : cases) {
    auto out = Translate(c.event);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, c.kind);
    EXPECT_EQ(out[0].position, c.position);
  }
  // Right clicks, and mouse events SDL makes up from touches, are not pointer input.
  EXPECT_TRUE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).empty());
  EXPECT_TRUE(
      Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(Translate(Mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(WindowTest, FingersBecomeNumberedTouches) {
  // A lambda that returns a value cannot use ASSERT, which returns void. The size check therefore
  // lets the test go on, and a default event stands in so that an empty result is not indexed.
  auto one = [&](const SDL_Event& e) {
    auto out = Translate(e);
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? RawInputEvent{} : out[0];
  };
  RawInputEvent a = one(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  EXPECT_EQ(a.kind, RawInputEvent::Kind::TouchDown);
  EXPECT_EQ(a.touchId, 0);
  // Half of 225 is 112.5, and a quarter of the way down from the top of 400 is 300 counted from
  // the bottom.
  EXPECT_EQ(a.position, (Vec2{112.5f, 300}));
  EXPECT_EQ(one(Finger(SDL_FINGERDOWN, 42, 0, 1)).touchId, 1);
  RawInputEvent move = one(Finger(SDL_FINGERMOTION, 42, 1, 0));
  EXPECT_EQ(move.kind, RawInputEvent::Kind::TouchMove);
  EXPECT_EQ(move.touchId, 1);
  EXPECT_EQ(move.position, (Vec2{225, 400}));
  // Lifting 9001 frees number 0 while finger 42 still holds 1, so the next finger must get 0 and
  // not 2.
  EXPECT_EQ(one(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f)).kind, RawInputEvent::Kind::TouchUp);
  // The freed number goes to the next finger; strays that never went down are ignored.
  EXPECT_EQ(one(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f)).touchId, 0);
  EXPECT_TRUE(Translate(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f)).empty());
}

TEST_F(WindowTest, KeysTextAndQuit) {
  struct Case {
    SDL_Event event;
    // Held keys differ: a repeated escape is dropped so that one press acts once, while a repeated
    // backspace passes through and goes on deleting.
    const char* key;  // nullptr: no event
  } cases[] = {
      {Key(SDLK_ESCAPE), "escape"},      {Key(SDLK_AC_BACK), "back"},
      {Key(SDLK_RETURN), "return"},      {Key(SDLK_BACKSPACE), "backspace"},
      {Key(SDLK_ESCAPE, true), nullptr}, {Key(SDLK_BACKSPACE, true), "backspace"},
  };
  for (const Case& c : cases) {
    auto out = Translate(c.event);
    if (!c.key) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u) << c.key;
    EXPECT_EQ(out[0].kind, RawInputEvent::Kind::Key);
    EXPECT_EQ(out[0].key, c.key);
  }
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "é");
  auto typed = Translate(text);
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].kind, RawInputEvent::Kind::Text);
  EXPECT_EQ(typed[0].text, "é");

  // Through the real queue.
  EXPECT_FALSE(window_->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL_PushEvent returns 1 on success and 0 when an event filter drops the event, so this proves
  // the quit really reached the queue before it is polled.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  std::vector<RawInputEvent> out;
  window_->PollEvents(out);
  EXPECT_TRUE(window_->QuitRequested());
}

TEST_F(WindowTest, DrawsIntoTheWindowAndHasNoRumble) {
  std::string error;
  auto renderer = Renderer::CreateForWindow(window_->Native(), &error);
  ASSERT_NE(renderer, nullptr) << error;
  EXPECT_EQ(renderer->Width(), window_->Width());
  DrawList list;
  list.commands.push_back({});
  list.commands[0].rect = {0, 0, 10, 10};
  list.commands[0].color = {1, 0, 0, 1};
  // The frame is read back before Present, since a back buffer need not keep its pixels once it
  // has been shown.
  renderer->Draw(list);
  CapturedImage img;
  ASSERT_TRUE(renderer->Capture(img, &error)) << error;
  // Pixel (5, 5) is the middle of the 10 by 10 rectangle, away from edges where rounding could
  // change the colour.
  EXPECT_EQ(img.Pixel(5, 5), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  renderer->Present();
  window_->PaceFrame(renderer->VsyncActive());
  EXPECT_FALSE(window_->Rumble());  // no haptic device here: the caller shows a visual cue
}

}  // namespace
}  // namespace eng
