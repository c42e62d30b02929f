#pragma once
// Recognises swipes from the touches of each frame (the mouse counts as touch 0) and raises
// the static OnSwipe event. For every touch:
// - when it begins, its position becomes both the anchor (fingerUpPosition) and the current
//   position (fingerDownPosition);
// - when it moves (unless detectSwipeOnlyAfterRelease) and when it ends, its position becomes
//   the current position and the check runs;
// - the check: dx, dy = current − anchor. A swipe needs |dy| or |dx| strictly greater than
//   minDistanceForSwipe; it is vertical when |dy| > |dx| (Up when dy > 0, else Down),
//   otherwise horizontal, ties included (Right when dx > 0, else Left). The event carries
//   StartPosition = current position, EndPosition = anchor, and the anchor then moves to the
//   current position, so one long drag can raise several swipes.
//
// Subscribers name the behaviour they belong to; a subscription ends by itself when that
// behaviour is destroyed, so a handler never outlives its component.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace eng {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
const char* SwipeDirectionName(SwipeDirection direction);

struct SwipeData {
  Vec2 StartPosition;
  Vec2 EndPosition;
  SwipeDirection Direction = SwipeDirection::Up;
};

struct SwipeSubscription {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class SwipeDetector : public Behaviour {
 public:
  bool detectSwipeOnlyAfterRelease = false;
  float minDistanceForSwipe = 20;  // screen pixels

  Vec2 fingerDownPosition;  // the current position
  Vec2 fingerUpPosition;    // the anchor

  using Handler = std::function<void(const SwipeData&)>;
  static SwipeSubscription Subscribe(Behaviour& owner, Handler handler);
  static void Unsubscribe(SwipeSubscription subscription);
  static void UnsubscribeAll(const Behaviour& owner);
  // Raises the event: every handler whose owner still lives, in subscription order.
  static void Raise(const SwipeData& data);
  static size_t SubscriberCount();  // live subscriptions

  void Awake() override;
  void Update() override;

 private:
  void Check();
};

}  // namespace eng
