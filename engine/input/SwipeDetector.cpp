/*
 * Turns touch movement into swipes and delivers them to one subscriber list shared by all
 * detectors. Update feeds touch positions into the anchor and current fields, Check decides
 * whether the distance makes a swipe, and Raise calls the handlers. Subscriptions of dead owners
 * are removed lazily, when someone subscribes, counts or raises, rather than at the moment of
 * destruction.
 */
#include "engine/input/SwipeDetector.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {

struct Subscriber {
  uint64_t id;
  Ref<Behaviour> owner;
  SwipeDetector::Handler handler;
};

struct SwipeEvent {
  std::vector<Subscriber> subscribers;
  uint64_t nextId = 1;
};

SwipeEvent& Event() {
  static SwipeEvent event;
  return event;
}

// An owner counts as dead as soon as its object is marked destroyed, even if the reference still
// resolves.
bool OwnerLives(const Subscriber& s) {
  Behaviour* b = s.owner.get();
  return b && !b->gameObject().destroyed();
}

void DropDead() {
  std::erase_if(Event().subscribers, [](auto& s) { return !OwnerLives(s); });
}

}  // namespace

const char* SwipeDirectionName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
  }
  return "?";
}

SwipeSubscription SwipeDetector::Subscribe(Behaviour& owner, Handler handler) {
  DropDead();
  // An empty handler or dead owner yields id 0, which tests false. Real ids start at 1, so
  // unsubscribing with 0 matches nothing.
  if (!handler || !owner.alive()) return {};
  SwipeEvent& e = Event();
  e.subscribers.push_back({e.nextId, Ref<Behaviour>(&owner), std::move(handler)});
  return {e.nextId++};
}

void SwipeDetector::Unsubscribe(SwipeSubscription subscription) {
  std::erase_if(Event().subscribers, [&](auto& s) { return s.id == subscription.id; });
}

void SwipeDetector::UnsubscribeAll(const Behaviour& owner) {
  const ObjectId id = owner.id();
  std::erase_if(Event().subscribers, [&](auto& s) { return s.owner.id() == id; });
}

size_t SwipeDetector::SubscriberCount() {
  DropDead();
  return Event().subscribers.size();
}

void SwipeDetector::Raise(const SwipeData& data) {
  DropDead();
  // The ids are a snapshot: a handler added during the event waits for the next one, and one
  // removed before its turn is skipped.
  std::vector<uint64_t> ids;
  for (auto& s : Event().subscribers) ids.push_back(s.id);
  // Handlers may subscribe or unsubscribe while the event runs: look each one up again.
  for (uint64_t id : ids) {
    // A copy, because a handler that subscribes may reallocate the list and destroy the function
    // being run.
    Handler handler;
    for (auto& s : Event().subscribers)
      if (s.id == id && OwnerLives(s)) handler = s.handler;
    if (handler) handler(data);
  }
}

void SwipeDetector::Awake() {
  engine().System<InputSystem>();
}

void SwipeDetector::Update() {
  // A copy: a handler may change the scene, but not this frame's touches.
  const std::vector<Touch> touches = engine().System<InputSystem>().touches();
  for (const Touch& t : touches) {
    // Checked for each touch, as a handler run for an earlier one may have disabled this detector.
    if (!isActiveAndEnabled()) return;
    switch (t.phase) {
      case TouchPhase::Began:
        fingerUpPosition = t.position;
        fingerDownPosition = t.position;
        break;
      case TouchPhase::Moved:
        if (!detectSwipeOnlyAfterRelease) {
          fingerDownPosition = t.position;
          Check();
        }
        break;
      case TouchPhase::Ended:
        fingerDownPosition = t.position;
        Check();
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

void SwipeDetector::Check() {
  const float vertical = std::fabs(fingerDownPosition.y - fingerUpPosition.y);
  const float horizontal = std::fabs(fingerDownPosition.x - fingerUpPosition.x);
  // Written as a negation so that NaN distances also return.
  if (!(vertical > minDistanceForSwipe || horizontal > minDistanceForSwipe)) return;
  SwipeData data;
  data.StartPosition = fingerDownPosition;
  data.EndPosition = fingerUpPosition;
  // From anchor (100,100) to (130,75), vertical 25 is below horizontal 30, so the result is Right.
  if (vertical > horizontal)
    data.Direction =
        fingerDownPosition.y - fingerUpPosition.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  else
    data.Direction = fingerDownPosition.x - fingerUpPosition.x > 0 ? SwipeDirection::Right
                                                                   : SwipeDirection::Left;
  // Moved before raising, so a handler that reads the detector sees the new anchor.
  fingerUpPosition = fingerDownPosition;
  Raise(data);
}

ENG_REGISTER_ENUM(SwipeDirection, "SwipeDirection",
                  {{"Up", SwipeDirection::Up},
                   {"Down", SwipeDirection::Down},
                   {"Left", SwipeDirection::Left},
                   {"Right", SwipeDirection::Right}});

ENG_REGISTER_COMPONENT(SwipeDetector, "SwipeDetector") {
  t.base<Behaviour>();
  t.field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease);
  t.field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe);
}

}  // namespace eng
