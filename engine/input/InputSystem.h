#pragma once
// The input state of one frame, built in the input phase from the device events pushed before
// it: mouse button 0, touches, keys and typed text. Positions are screen pixels, origin
// bottom-left, y up.
//
// - The mouse also acts as touch 0 while no finger touches the screen, and the first finger
//   drives mouse button 0 while the mouse is not pressed, so code written for either works
//   with both.
// - Each pointer changes its pressed state at most once each way per frame: an event that
//   would hide a phase (the end of a touch that began this frame, a second press of the mouse
//   in one frame) waits for the next frame, and so do the later events of that pointer.
//   A mouse press and release in one frame are both seen (down and up in the same frame); its
//   touch 0 then begins in that frame and ends in the next, and a later press shows on touch 0
//   one frame after the mouse.
// - "back" (the Android back button) and "escape" are the same key.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/RawInput.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = -1;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame
  Vec2 startPosition;  // where it began
  TouchPhase phase = TouchPhase::Ended;
};

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);

  // Queues a device event for the next input phase.
  void Push(const RawInputEvent& event);
  void Step(FramePhase phase) override;

  bool GetMouseButtonDown(int button) const { return button == 0 && mouse_.down; }
  bool GetMouseButton(int button) const { return button == 0 && mouse_.held; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mouse_.up; }
  Vec2 mousePosition() const { return mouse_.position; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touch at an index below touchCount(); an empty touch (fingerId -1) otherwise.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // Key names as the platform reports them ("escape", "back", "return", "backspace", ...).
  bool GetKeyDown(const std::string& key) const;
  bool anyKeyDown() const { return !keysDown_.empty(); }
  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }

  // The device events that took effect this frame, in order; the event system replays them.
  const std::vector<RawInputEvent>& frameEvents() const { return frameEvents_; }
  size_t pendingCount() const { return queue_.size(); }

 private:
  struct MouseState {
    bool held = false, down = false, up = false;
    Vec2 position;
    int fromTouch = -1;  // the finger that drives the button, or -1
  };
  struct MouseTouch {
    bool active = false;
    Touch touch;
    Vec2 previous;
    std::vector<RawInputEvent> queue;  // touch events made from the mouse, not yet shown
  };
  enum class TouchStep { Applied, Ignored, Wait };
  // One touch event on a touch's state (nullptr: no such touch yet).
  static TouchStep StepTouch(Touch* touch, const RawInputEvent& e);
  void BeginFrame();
  bool Apply(const RawInputEvent& e);  // false: wait for the next frame
  bool ApplyMouse(const RawInputEvent& e);
  bool ApplyTouch(const RawInputEvent& e);
  void FinishFrame();
  void StepMouseTouch();
  Touch* FindTouch(int id);

  Engine& engine_;
  std::vector<RawInputEvent> queue_;
  std::vector<RawInputEvent> frameEvents_;
  MouseState mouse_;
  MouseTouch mouseTouch_;
  std::vector<Touch> realTouches_;  // in the order they began
  std::vector<Vec2> previousPositions_;
  std::vector<Touch> touches_;  // what this frame reports
  std::vector<std::string> keysDown_;
  std::string text_;
};

// Static access for game code, on the current engine.
struct Input {
  static InputSystem& system();
  static bool GetMouseButtonDown(int button) { return system().GetMouseButtonDown(button); }
  static bool GetMouseButton(int button) { return system().GetMouseButton(button); }
  static bool GetMouseButtonUp(int button) { return system().GetMouseButtonUp(button); }
  static Vec2 mousePosition() { return system().mousePosition(); }
  static int touchCount() { return system().touchCount(); }
  static Touch GetTouch(int index) { return system().GetTouch(index); }
  static bool GetKeyDown(const std::string& key) { return system().GetKeyDown(key); }
  static bool anyKeyDown() { return system().anyKeyDown(); }
  static const std::string& inputString() { return system().inputString(); }
};

}  // namespace eng
