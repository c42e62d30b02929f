/*
 * Drives the input system with raw events on a real engine and checks what its queries return
 * frame by frame. Each test queues events through the fixture, ticks once per frame, and compares
 * short strings: one for mouse button 0, one for the list of touches. Events pushed between two
 * ticks belong to the same frame, except where a press or a touch phase has to wait for a later
 * one.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using Kind = RawInputEvent::Kind;

struct InputFixture {
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  InputSystem& input = engine.System<InputSystem>();
  void Push(Kind kind, Vec2 at = {}, int touchId = 0) {
    RawInputEvent e;
    e.kind = kind;
    e.position = at;
    e.touchId = touchId;
    input.Push(e);
  }
  void Key(const std::string& key) {
    RawInputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    input.Push(e);
  }
  void Tick() { engine.Tick(1 / 60.f); }
  // Button 0 as three flags: went down, is held, went up, with a dash for each that is false.
  // "DH-" is the first frame of a press.
  std::string Mouse() const {
    return std::string(input.GetMouseButtonDown(0) ? "D" : "-") +
           (input.GetMouseButton(0) ? "H" : "-") + (input.GetMouseButtonUp(0) ? "U" : "-");
  }
};

// Touches in list order, each as "id:phase" and a blank. The trailing blank is part of every
// expected string, so finger 7 moving while 8 begins reads "7:M 8:B ".
std::string Phases(const InputSystem& in) {
  std::string s;
  for (const Touch& t : in.touches()) {
    s += std::to_string(t.fingerId) + ":";
    switch (t.phase) {
      case TouchPhase::Began:
        s += "B ";
        break;
      case TouchPhase::Moved:
        s += "M ";
        break;
      case TouchPhase::Stationary:
        s += "S ";
        break;
      case TouchPhase::Ended:
        s += "E ";
        break;
    }
  }
  return s;
}

TEST(Input, MouseButtonStatesPerFrame) {
  InputFixture f;
  f.Push(Kind::PointerDown, {10, 20});
  f.Tick();
  EXPECT_EQ(f.Mouse(), "DH-");
  EXPECT_EQ(f.input.mousePosition(), (Vec2{10, 20}));
  f.Tick();
  EXPECT_EQ(f.Mouse(), "-H-");
  f.Push(Kind::PointerMove, {30, 40});
  f.Push(Kind::PointerUp, {30, 40});
  f.Tick();
  EXPECT_EQ(f.Mouse(), "--U");
  EXPECT_EQ(f.input.mousePosition(), (Vec2{30, 40}));
  f.Tick();
  EXPECT_EQ(f.Mouse(), "---");

  // A press and release in one frame are both seen; a second press in that frame waits for
  // the next one. Touch 0 shows each phase in a frame of its own, so it lags behind.
  f.Push(Kind::PointerDown, {1, 1});
  f.Push(Kind::PointerUp, {1, 1});
  f.Push(Kind::PointerDown, {2, 2});
  f.Tick();
  // Down and up but not held: the first press is already over when the frame is read, and the
  // second has not been taken yet.
  EXPECT_EQ(f.Mouse(), "D-U");
  EXPECT_EQ(Phases(f.input), "0:B ");
  f.Tick();
  EXPECT_EQ(f.Mouse(), "DH-");
  EXPECT_EQ(f.input.mousePosition(), (Vec2{2, 2}));
  // The mouse is on its second press while touch 0 still shows the end of the first.
  EXPECT_EQ(Phases(f.input), "0:E ");
  // Nothing was pushed for this frame; the touch of the second press was still waiting.
  f.Tick();
  EXPECT_EQ(Phases(f.input), "0:B ");
  EXPECT_EQ(f.input.GetTouch(0).position, (Vec2{2, 2}));
  EXPECT_FALSE(f.input.GetMouseButton(1));
}

TEST(Input, TouchPhasesAndDeltas) {
  InputFixture f;
  f.Push(Kind::TouchDown, {100, 100}, 7);
  f.Tick();
  EXPECT_EQ(Phases(f.input), "7:B ");
  f.Push(Kind::TouchMove, {110, 130}, 7);
  f.Push(Kind::TouchDown, {300, 300}, 8);
  f.Tick();
  EXPECT_EQ(Phases(f.input), "7:M 8:B ");
  // The delta is counted from the previous frame, (110, 130) - (100, 100), while startPosition
  // keeps the place of the press.
  EXPECT_EQ(f.input.GetTouch(0).deltaPosition, (Vec2{10, 30}));
  EXPECT_EQ(f.input.GetTouch(0).startPosition, (Vec2{100, 100}));
  f.Tick();
  EXPECT_EQ(Phases(f.input), "7:S 8:S ");
  EXPECT_EQ(f.input.GetTouch(0).deltaPosition, (Vec2{}));
  f.Push(Kind::TouchUp, {120, 130}, 7);
  f.Tick();
  EXPECT_EQ(Phases(f.input), "7:E 8:S ");
  // The release event carries a position of its own, and the ended touch must report it.
  EXPECT_EQ(f.input.GetTouch(0).position, (Vec2{120, 130}));
  f.Tick();
  EXPECT_EQ(Phases(f.input), "8:S ");
  // The argument is an index into the list, not a finger id. Only finger 8 is left, at index 0.
  EXPECT_EQ(f.input.GetTouch(5).fingerId, -1);  // out of range: an empty touch

  // A touch that begins and ends in one frame shows both, one frame each.
  f.Push(Kind::TouchUp, {300, 300}, 8);
  f.Push(Kind::TouchDown, {50, 50}, 9);
  f.Push(Kind::TouchUp, {60, 50}, 9);
  f.Tick();
  EXPECT_EQ(Phases(f.input), "8:E 9:B ");
  f.Tick();
  EXPECT_EQ(Phases(f.input), "9:E ");
  // Finger 8 has left the list, so index 0 is now finger 9, at the place where it was released.
  EXPECT_EQ(f.input.GetTouch(0).position, (Vec2{60, 50}));
}

TEST(Input, MouseActsAsTouchZeroWithoutFingers) {
  InputFixture f;
  f.Push(Kind::PointerDown, {10, 10});
  f.Tick();
  EXPECT_EQ(Phases(f.input), "0:B ");
  f.Push(Kind::PointerMove, {40, 10});
  f.Tick();
  EXPECT_EQ(Phases(f.input), "0:M ");
  EXPECT_EQ(f.input.GetTouch(0).deltaPosition, (Vec2{30, 0}));
  f.Tick();
  EXPECT_EQ(Phases(f.input), "0:S ");
  f.Push(Kind::PointerUp, {50, 10});
  f.Tick();
  EXPECT_EQ(Phases(f.input), "0:E ");
  f.Tick();
  EXPECT_EQ(f.input.touchCount(), 0);

  // A click within one frame: the touch begins now and ends in the next frame.
  f.Push(Kind::PointerDown, {5, 5});
  f.Push(Kind::PointerUp, {6, 6});
  f.Tick();
  EXPECT_EQ(Phases(f.input), "0:B ");
  // The release at (6, 6) was pushed in the same frame, but its position must not show before the
  // Ended phase does.
  EXPECT_EQ(f.input.GetTouch(0).position, (Vec2{5, 5}));
  f.Tick();
  EXPECT_EQ(Phases(f.input), "0:E ");
  EXPECT_EQ(f.input.GetTouch(0).position, (Vec2{6, 6}));
}

TEST(Input, FirstFingerDrivesTheMouseButton) {
  InputFixture f;
  f.Push(Kind::TouchDown, {10, 10}, 4);
  f.Push(Kind::TouchDown, {90, 90}, 5);
  f.Tick();
  EXPECT_EQ(f.Mouse(), "DH-");
  EXPECT_EQ(f.input.mousePosition(), (Vec2{10, 10}));
  EXPECT_EQ(Phases(f.input), "4:B 5:B ");  // real touches only, no extra mouse touch
  f.Push(Kind::TouchUp, {90, 90}, 5);
  f.Push(Kind::TouchMove, {20, 10}, 4);
  f.Tick();
  // Lifting finger 5 leaves the button held, because finger 4 drives it.
  EXPECT_EQ(f.Mouse(), "-H-");
  EXPECT_EQ(f.input.mousePosition(), (Vec2{20, 10}));
  f.Push(Kind::TouchUp, {20, 10}, 4);
  f.Tick();
  EXPECT_EQ(f.Mouse(), "--U");
}

TEST(Input, KeysAndTypedTextLastOneFrame) {
  InputFixture f;
  f.Key("back");
  RawInputEvent text;
  text.kind = Kind::Text;
  text.text = "hé";
  f.input.Push(text);
  f.Tick();
  EXPECT_TRUE(f.input.GetKeyDown("escape"));  // the back button is escape
  EXPECT_TRUE(f.input.GetKeyDown("back"));
  EXPECT_FALSE(f.input.GetKeyDown("return"));
  EXPECT_EQ(f.input.inputString(), "hé");
  f.Tick();
  EXPECT_FALSE(f.input.GetKeyDown("escape"));
  EXPECT_EQ(f.input.inputString(), "");

  // The static access reads the current engine.
  f.Key("Escape");
  f.Tick();
  // Pushed as "Escape" and asked for as "escape": the case of a key name must not matter.
  EXPECT_TRUE(Input::GetKeyDown("escape"));
}

}  // namespace
}  // namespace eng
