#pragma once
// The gesture sources of the school map: pointer drags on a UI surface (PanZoom) and
// two-finger pinches (PinchZoom). Each raises begin, move and end events to scene bindings
// first, then to code subscribers.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/OpBinding.h"

namespace game {

template <class Data>
class GestureEvent {
 public:
  using Handler = std::function<void(const Data&)>;
  int Add(Handler h) {
    handlers_.push_back({++nextId_, std::move(h)});
    return nextId_;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
  }
  void Raise(const Data& d) const {
    const auto copy = handlers_;  // a handler may unsubscribe
    for (const auto& e : copy) e.second(d);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 0;
};

enum class MoveAxis { Horizontal = 0, Vertical = 1 };
enum class MoveDir { Up = 0, Down = 1, Left = 2, Right = 3 };

struct PanZoomData {
  eng::Vec2 initialPosition1, currentPosition1;
  float deltaEditor = 0;
  MoveAxis moveAxis = MoveAxis::Horizontal;
  MoveDir moveDir = MoveDir::Right;
  int dirSign = 1;
  eng::PointerEventData pointerEventData;
  eng::Vec3 initialPosition1World, currentPosition1World;
};

class PanZoom : public eng::Behaviour {
 public:
  PanZoomData initialData;
  bool InitialEvent = false;
  std::vector<eng::OpBinding> onPanZoomEvent, onPanZoomEndEvent, onPanZoomStarEvent;
  GestureEvent<PanZoomData> onPanZoomNativeEvent, onPanZoomEndNativeEvent, onPanZoomStarNativeEvent;

  bool HandlesPointer() const override { return true; }
  void OnBeginDrag(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnEndDrag(const eng::PointerEventData& e) override;

  // The move data for a pointer at `current` with the drag begun at `initial`.
  static PanZoomData MoveData(eng::Vec2 initial, eng::Vec2 current);
};

struct PinchZoomData {
  eng::Vec2 initialPosition1, initialPosition2, currentPosition1, currentPosition2;
  eng::Touch t1, t2;
};

class PinchZoom : public eng::Behaviour {
 public:
  eng::Vec2 pos1, pos2;
  eng::Touch t1, t2;
  bool InitialEvent = false;
  std::vector<eng::OpBinding> onPinchZoomStarEventBindings, onPinchZoomEventBindings,
      onPinchZoomEndEventBindings;
  GestureEvent<PinchZoomData> onPinchZoomStarEvent, onPinchZoomEvent, onPinchZoomEndEvent;

  void Update() override;
  // One frame of the gesture over these touches (the frame's touches in Update).
  void Step(const std::vector<eng::Touch>& touches);
};

}  // namespace game
