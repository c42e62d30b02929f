/*
 * Turns pointer callbacks and the frame's touch list into gesture events. PanZoom keeps the start
 * point in `initialData` and measures each move against it; PinchZoom polls in Update and keeps
 * each finger's landing point in `pos1` and `pos2`. In both, `InitialEvent` marks a gesture in
 * progress.
 */
#include "game/upgrades/Gestures.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace game {
namespace {
void Raise(eng::Engine& engine, const std::vector<eng::OpBinding>& bindings, const char* what) {
  for (const auto& b : bindings) b.Invoke(engine, nullptr, what);
}
}  // namespace

// ---- drags ----------------------------------------------------------------------------------

PanZoomData PanZoom::MoveData(eng::Vec2 initial, eng::Vec2 current) {
  PanZoomData d;
  d.initialPosition1 = initial;
  d.currentPosition1 = current;
  // The strict comparison sends ties to the horizontal branch, so no movement at all reads as
  // Right with sign 1. From (100, 100) to (110, 70), 30 exceeds 10 and the result is Vertical,
  // Down, -1.
  if (std::abs(current.y - initial.y) > std::abs(current.x - initial.x)) {
    d.moveAxis = MoveAxis::Vertical;
    const bool down = current.y < initial.y;
    d.moveDir = down ? MoveDir::Down : MoveDir::Up;
    d.dirSign = down ? -1 : 1;
  } else {
    d.moveAxis = MoveAxis::Horizontal;
    const bool left = current.x < initial.x;
    d.moveDir = left ? MoveDir::Left : MoveDir::Right;
    d.dirSign = left ? -1 : 1;
  }
  return d;
}

void PanZoom::OnBeginDrag(const eng::PointerEventData& e) {
  InitialEvent = true;
  initialData = PanZoomData{};
  initialData.initialPosition1 = initialData.currentPosition1 = e.position;
  initialData.pointerEventData = e;
  Raise(engine(), onPanZoomStarEvent, "onPanZoomStarEvent");
  onPanZoomStarNativeEvent.Raise(initialData);
}

void PanZoom::OnDrag(const eng::PointerEventData& e) {
  if (!InitialEvent) return;
  PanZoomData d = MoveData(initialData.initialPosition1, e.position);
  d.pointerEventData = e;
  Raise(engine(), onPanZoomEvent, "onPanZoomEvent");
  onPanZoomNativeEvent.Raise(d);
}

void PanZoom::OnEndDrag(const eng::PointerEventData& e) {
  InitialEvent = false;
  // Axis, direction and sign stay at the defaults set in OnBeginDrag; unlike in OnDrag, only the
  // current position and the pointer data are refreshed.
  PanZoomData d = initialData;
  d.currentPosition1 = e.position;
  d.pointerEventData = e;
  Raise(engine(), onPanZoomEndEvent, "onPanZoomEndEvent");
  onPanZoomEndNativeEvent.Raise(d);
}

// ---- pinches --------------------------------------------------------------------------------

void PinchZoom::Update() {
  Step(eng::Input::system().touches());
}

void PinchZoom::Step(const std::vector<eng::Touch>& touches) {
  if (touches.empty()) return;
  t1 = touches[0];
  // Recorded even with one finger down, since the second may land many frames later and the pinch
  // still needs the first one's starting point.
  if (t1.phase == eng::TouchPhase::Began) pos1 = t1.position;
  if (touches.size() < 2) return;
  t2 = touches[1];
  if (t2.phase == eng::TouchPhase::Began) pos2 = t2.position;
  PinchZoomData d{pos1, pos2, t1.position, t2.position, t1, t2};
  // The start goes out once per pinch, before a move or end that may follow in the same call.
  if (!InitialEvent) {
    InitialEvent = true;
    Raise(engine(), onPinchZoomStarEventBindings, "onPinchZoomStarEvent");
    onPinchZoomStarEvent.Raise(d);
  }
  if (t1.phase == eng::TouchPhase::Moved || t2.phase == eng::TouchPhase::Moved) {
    Raise(engine(), onPinchZoomEventBindings, "onPinchZoomEvent");
    onPinchZoomEvent.Raise(d);
  }
  if (t1.phase == eng::TouchPhase::Ended || t2.phase == eng::TouchPhase::Ended) {
    // Cleared before the events go out, so the next step with two touches starts a new pinch.
    InitialEvent = false;
    Raise(engine(), onPinchZoomEndEventBindings, "onPinchZoomEndEvent");
    onPinchZoomEndEvent.Raise(d);
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::PanZoom, "PanZoom") {
  t.base<eng::Behaviour>();
  t.field("onPanZoomEvent", &game::PanZoom::onPanZoomEvent);
  t.field("onPanZoomEndEvent", &game::PanZoom::onPanZoomEndEvent);
  t.field("onPanZoomStarEvent", &game::PanZoom::onPanZoomStarEvent);
}
ENG_REGISTER_COMPONENT(game::PinchZoom, "PinchZoom") {
  t.base<eng::Behaviour>();
  // The registered name lacks the `Bindings` suffix: it reaches the binding list, not the code
  // event that has the same name.
  t.field("onPinchZoomStarEvent", &game::PinchZoom::onPinchZoomStarEventBindings);
  t.field("onPinchZoomEvent", &game::PinchZoom::onPinchZoomEventBindings);
  t.field("onPinchZoomEndEvent", &game::PinchZoom::onPinchZoomEndEventBindings);
}
