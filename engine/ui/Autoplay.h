#pragma once
// A seeded stand-in player for headless runs. Whenever something on screen can be acted on, it
// acts about once a second of game time: it clicks one of the clickable buttons (chosen by the
// seed) or performs one of the gestures that interactive components offer.
#include <cstdint>
#include <random>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

struct AutoplayAction {
  // Path: pointer down at path[0], moved through every point evenly over `duration`, up at the
  // last (rubbing, drawing); `from` and `to` are unused.
  enum class Kind { Tap, Swipe, Hold, Path };
  Kind kind = Kind::Tap;
  Vec2 from, to;          // screen pixels, origin bottom-left
  float duration = 0.2f;  // swipe, hold and path
  std::vector<Vec2> path;
  std::string label;  // what it is, for the transcript
};

// Implemented by behaviours that accept something other than a button click (a tap-to-continue
// screen, a swipe minigame). Only active, enabled behaviours are asked.
class AutoplayOffer {
 public:
  virtual ~AutoplayOffer() = default;
  virtual void OfferAutoplay(std::vector<AutoplayAction>& out) = 0;
};

class Button;

class AutoPlayer {
 public:
  AutoPlayer(Engine& engine, uint64_t seed) : engine_(engine), rng_(seed) {}
  // Looks at the screen before a frame and queues at most one action.
  void BeforeFrame();
  // What could be done now, in hierarchy order (the seed picks among these).
  const std::vector<AutoplayAction>& Options();
  // Objects tagged "Debug" (hidden tools) or "Optional" (a side screen such as settings, which
  // would only interrupt the day), and everything under them, are never pressed.
  static constexpr const char* kIgnoredTag = "Debug";
  static constexpr const char* kOptionalTag = "Optional";
  float interval = 1.0f;  // seconds of unscaled game time between actions

 private:
  // A button or an offer found by the last walk of the tree.
  struct Candidate {
    Ref<Behaviour> behaviour;  // read before each use; the raw pointers below are its own
    Button* button = nullptr;  // set for buttons
    AutoplayOffer* offer = nullptr;
  };
  enum class Role : uint8_t { None, Button, Offer };
  void Collect();
  void Visit(SceneObject& o);
  Role RoleOf(Behaviour& b);
  void Perform(const AutoplayAction& a);
  void Flush(double now);
  struct Timed {
    double t;
    int kind;  // RawInputEvent::Kind
    Vec2 at;
  };
  Engine& engine_;
  std::mt19937_64 rng_;
  double next_ = 1.0;
  std::vector<Timed> queued_;
  // The walk is repeated only when the hierarchy changed (engine hierarchyVersion), and the
  // kind of each component type is found once, so a frame with nothing new costs one check
  // per candidate.
  std::vector<Candidate> candidates_;
  uint64_t collectedAt_ = ~uint64_t(0);
  std::unordered_map<const std::type_info*, Role> roles_;
  std::vector<AutoplayAction> options_;
};

}  // namespace eng
