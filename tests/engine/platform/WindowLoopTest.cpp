// The window's frame loop on SDL's dummy video driver: the game's clock stands still while the
// window is away and until the player taps to resume, whatever the window events say.
#include "engine/platform/WindowLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/ApplicationPause.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"

namespace eng {
namespace {

class WindowLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    window_ = Window::Open("test", 270, 480, &error);
    if (!window_) GTEST_SKIP() << "no video driver: " << error;
    loop_ = std::make_unique<WindowLoop>(engine_, *window_);
    engine_.System<ApplicationPause>().Listen([this](bool paused) { heard_.push_back(paused); });
  }
  void TearDown() override {
    loop_.reset();
    window_.reset();
  }

  void Push(const SDL_Event& e) {
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
  }
  void PushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_->Native());
    e.window.event = what;
    Push(e);
  }
  void PushClick(int x, int y) {
    SDL_Event e{};
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    e.type = SDL_MOUSEBUTTONDOWN;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
  }
  // A second of frames; the game's clock after them.
  double RunSecond() {
    for (int i = 0; i < 60; ++i) loop_->Step(1 / 60.f);
    return engine_.time().time;
  }

  Engine engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<WindowLoop> loop_;
  std::vector<bool> heard_;
};

TEST_F(WindowLoopTest, ClockStopsWhileAwayAndWaitsForTheTap) {
  const double playing = RunSecond();
  EXPECT_NEAR(playing, 1.0, 1e-3);
  // Each way of leaving: minimised, hidden, another window focused.
  struct Case {
    Uint8 leave, back;
  } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
               {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
               {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.leave));
    heard_.clear();
    const double before = engine_.time().time;
    const uint64_t frames = engine_.time().frameCount;
    PushWindow(c.leave);
    WindowLoop::Frame away = loop_->Step(1 / 60.f);
    EXPECT_TRUE(away.paused);
    EXPECT_FALSE(away.ticked);
    EXPECT_EQ(away.visible, c.leave == SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(RunSecond(), before);
    EXPECT_EQ(engine_.time().unscaledTime, before);
    EXPECT_EQ(engine_.time().frameCount, frames);
    // Clicks while away (focus elsewhere) wake nothing.
    PushClick(10, 10);
    EXPECT_EQ(RunSecond(), before);
    // Back: the "tap to resume" screen holds the day until the player taps.
    PushWindow(c.back);
    WindowLoop::Frame back = loop_->Step(1 / 60.f);
    EXPECT_TRUE(back.paused && back.visible);
    // Uncovered: draw again (with the resume screen); a window that only lost the focus
    // still shows it.
    EXPECT_EQ(back.redraw, c.leave != SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(away.redraw) << "the resume screen goes up at once";
    EXPECT_EQ(RunSecond(), before);
    ASSERT_EQ(heard_, (std::vector<bool>{true}));
    PushClick(135, 240);
    WindowLoop::Frame resumed = loop_->Step(1 / 60.f);
    EXPECT_FALSE(resumed.paused);
    EXPECT_TRUE(resumed.ticked);
    // The tap only resumes: it does not reach the game as a click.
    EXPECT_FALSE(engine_.System<InputSystem>().GetMouseButtonUp(0));
    EXPECT_FALSE(engine_.System<InputSystem>().GetMouseButtonDown(0));
    EXPECT_EQ(heard_, (std::vector<bool>{true, false}));
    EXPECT_NEAR(RunSecond(), before + 1 + 1 / 60.0, 1e-3);
  }
}

TEST_F(WindowLoopTest, KeyResumesAndAHeldPointerIsLetGo) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.x = 20, down.button.y = 30, down.button.button = SDL_BUTTON_LEFT;
  Push(down);
  loop_->Step(1 / 60.f);
  EXPECT_TRUE(engine_.System<InputSystem>().GetMouseButton(0));
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  loop_->Step(1 / 60.f);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  Push(key);
  EXPECT_FALSE(loop_->Step(1 / 60.f).paused);
  // The press that was held when the window went away ended with the pause.
  EXPECT_FALSE(engine_.System<InputSystem>().GetMouseButton(0));
  EXPECT_FALSE(engine_.System<InputSystem>().GetKeyDown("space"));
}

TEST_F(WindowLoopTest, GameFrameKeepsItsShapeInAnyWindow) {
  struct Case {
    int w, h;
    ViewportRect frame;
  } cases[] = {{1280, 1005, {357, 0, 565, 1005}},
               {900, 600, {281, 0, 338, 600}},
               {540, 1200, {0, 120, 540, 960}}};
  for (const Case& c : cases) {
    SDL_SetWindowSize(window_->Native(), c.w, c.h);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->Native(), &w, &h);
    if (w != c.w || h != c.h) GTEST_SKIP() << "this video driver does not resize windows";
    loop_->Step(1 / 60.f);
    EXPECT_EQ(window_->Viewport(), c.frame);
    EXPECT_EQ(engine_.screen().width, c.frame.w);
    EXPECT_EQ(engine_.screen().height, c.frame.h);
    // A click on the frame's top-left corner is the game's (0, height).
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = c.frame.x, e.button.y = c.frame.y, e.button.button = SDL_BUTTON_LEFT;
    std::vector<RawInputEvent> out;
    window_->Translate(e, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position, (Vec2{0, float(c.frame.h)}));
  }
}

}  // namespace
}  // namespace eng
