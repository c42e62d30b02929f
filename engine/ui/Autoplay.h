#pragma once
// A seeded stand-in player for headless runs. Whenever something on screen can be acted on, it
// acts about once a second of game time: it clicks one of the clickable buttons or performs one
// of the gestures that interactive components offer, each equally likely (chosen by the seed).
// Before it acts, the buttons must have settled: none of them (nor a parent) is moved by a
// tween or waits for one, and what may be pressed has stayed the same for `settleTime`, so a
// panel whose answers slide in one after another is answered with all of them on screen.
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
  int weight = 1;     // how many times as likely to be picked as a plain option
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
  float settleTime = 0.25f;
  // Buttons that never come to rest (moved by a timeline, a tween restarted again and again)
  // are pressed anyway after this long, so a run never stalls.
  float maxWait = 3.0f;

  // A uniform draw from [0, n) of the seeded generator, the same on every machine.
  static size_t Uniform(std::mt19937_64& rng, size_t n);
  // One of `options` (not empty) by their weights.
  static size_t Pick(std::mt19937_64& rng, const std::vector<AutoplayAction>& options);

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
  bool ButtonsMoving();
  std::string shape_;    // the pressable buttons of the last Options() and where they are
  std::string settled_;  // what could be pressed, and where, when it last changed
  double settledSince_ = 0;
  double lastLook_ = -1;
  double waitingSince_ = -1;  // when options first showed since the last action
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
