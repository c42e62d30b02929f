#include "engine/ui/Autoplay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"

namespace eng {

AutoPlayer::Role AutoPlayer::RoleOf(Behaviour& b) {
  const std::type_info* type = &typeid(b);
  auto it = roles_.find(type);
  if (it != roles_.end()) return it->second;
  // A button that also offers gestures counts as a button.
  const Role role = dynamic_cast<Button*>(&b)          ? Role::Button
                    : dynamic_cast<AutoplayOffer*>(&b) ? Role::Offer
                                                       : Role::None;
  roles_.emplace(type, role);
  return role;
}

// Active objects in hierarchy order; a tagged object's subtree is left out whole.
void AutoPlayer::Visit(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  if (o.tag == kIgnoredTag || o.tag == kOptionalTag) return;
  for (const auto& c : o.components()) {
    Behaviour* b = AsBehaviour(c.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    switch (RoleOf(*b)) {
      case Role::Button:
        candidates_.push_back({Ref<Behaviour>(b), static_cast<Button*>(b), nullptr});
        break;
      case Role::Offer:
        candidates_.push_back({Ref<Behaviour>(b), nullptr, dynamic_cast<AutoplayOffer*>(b)});
        break;
      case Role::None:
        break;
    }
  }
  const auto& children = o.children();
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i]);
}

void AutoPlayer::Collect() {
  candidates_.clear();
  const auto& roots = engine_.roots();
  for (size_t i = 0; i < roots.size(); ++i) Visit(*roots[i]);
  collectedAt_ = engine_.hierarchyVersion();
}

const std::vector<AutoplayAction>& AutoPlayer::Options() {
  options_.clear();
  shape_.clear();
  if (engine_.hierarchyVersion() != collectedAt_) Collect();
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& c = candidates_[i];
    if (!c.behaviour.get()) continue;
    if (c.button) {
      if (!c.button->interactable) continue;
      SceneObject& o = c.button->gameObject();
      PressResult r = Aim(engine_, &o);
      if (r.landed) {
        options_.push_back({AutoplayAction::Kind::Tap, r.position, r.position, 0, {}, o.path()});
        char at[48];
        std::snprintf(at, sizeof at, "@%d,%d;", int(std::lround(r.position.x)),
                      int(std::lround(r.position.y)));
        shape_ += options_.back().label + at;
      }
    } else {
      c.offer->OfferAutoplay(options_);
    }
  }
  return options_;
}

// Whether a tween moves (or waits to move) a live button or one of its parents, pressable or
// not yet: a panel whose second answer still waits below the screen is not settled.
bool AutoPlayer::ButtonsMoving() {
  std::unordered_set<uint64_t> chains;
  auto key = [](ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; };
  for (const Candidate& c : candidates_)
    if (c.button && c.behaviour.get())
      for (const SceneObject* p = &c.button->gameObject(); p; p = p->parent())
        chains.insert(key(p->id()));
  bool moving = false;
  if (!chains.empty())
    engine_.System<Tweens>().ForEachMovingOwner(
        [&](ObjectId owner) { moving = moving || chains.count(key(owner)); });
  return moving;
}

size_t AutoPlayer::Uniform(std::mt19937_64& rng, size_t n) {
  // Raw engine output, not a library distribution, so a seed picks the same on every machine;
  // draws past the last whole multiple of n are thrown away so every option is equally likely.
  const uint64_t span = uint64_t(n);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r = rng();
  while (r >= limit) r = rng();
  return size_t(r % span);
}

size_t AutoPlayer::Pick(std::mt19937_64& rng, const std::vector<AutoplayAction>& options) {
  size_t total = 0;
  for (const AutoplayAction& a : options) total += size_t(std::max(1, a.weight));
  // An option of weight w stands for w places in a row, so weights draw like repeated options.
  size_t place = Uniform(rng, total);
  for (size_t i = 0; i < options.size(); ++i) {
    const size_t w = size_t(std::max(1, options[i].weight));
    if (place < w) return i;
    place -= w;
  }
  return options.size() - 1;
}

void AutoPlayer::BeforeFrame() {
  const double now = engine_.time().unscaledTime;
  Flush(now);  // a gesture in progress
  // Looking costs more than a frame of most days: start only in time to see a settled screen.
  if (!queued_.empty() || now + 1e-9 < next_ - settleTime) return;
  const std::vector<AutoplayAction>& options = Options();
  // After a pause in looking, the screen may have changed and changed back.
  if (shape_ != settled_ || now - lastLook_ > 0.1) {
    settled_ = shape_;
    settledSince_ = now;
  }
  lastLook_ = now;
  if (options.empty()) {
    waitingSince_ = -1;
    return;
  }
  if (waitingSince_ < 0) waitingSince_ = now;
  if (now < next_) return;
  const bool settled = !ButtonsMoving() && now - settledSince_ + 1e-9 >= settleTime;
  if (!settled && now - std::max(waitingSince_, next_) < maxWait) return;
  const AutoplayAction a = options[Pick(rng_, options)];
  Perform(a);
  Flush(now);
  next_ = now + interval;
  waitingSince_ = -1;
}

void AutoPlayer::Flush(double now) {
  auto& input = engine_.System<InputSystem>();
  while (!queued_.empty() && queued_.front().t <= now + 1e-9) {
    RawInputEvent e;
    e.kind = static_cast<RawInputEvent::Kind>(queued_.front().kind);
    e.position = queued_.front().at;
    input.Push(e);
    queued_.erase(queued_.begin());
  }
}

void AutoPlayer::Perform(const AutoplayAction& a) {
  const double now = engine_.time().unscaledTime;
  const double step =
      engine_.time().unscaledDeltaTime > 0 ? engine_.time().unscaledDeltaTime : 1.0 / 60;
  using K = RawInputEvent::Kind;
  auto queue = [&](double t, K kind, Vec2 at) { queued_.push_back({t, int(kind), at}); };
  NoteForPlayer("autoplay: " + a.label);
  switch (a.kind) {
    case AutoplayAction::Kind::Tap:
      queue(now, K::PointerDown, a.from);
      queue(now + step, K::PointerUp, a.from);
      break;
    case AutoplayAction::Kind::Hold:
      queue(now, K::PointerDown, a.from);
      queue(now + std::max<double>(a.duration, step), K::PointerUp, a.from);
      break;
    case AutoplayAction::Kind::Swipe: {
      const int steps = std::max(1, int(a.duration / step + 0.5));
      queue(now, K::PointerDown, a.from);
      for (int i = 1; i <= steps; ++i)
        queue(now + i * step, K::PointerMove, Lerp(a.from, a.to, float(i) / float(steps)));
      queue(now + (steps + 1) * step, K::PointerUp, a.to);
      break;
    }
    case AutoplayAction::Kind::Path: {
      if (a.path.empty()) break;
      const size_t n = a.path.size();
      const double gap = n > 1 ? std::max<double>(a.duration / double(n - 1), step) : step;
      queue(now, K::PointerDown, a.path.front());
      for (size_t i = 1; i < n; ++i) queue(now + double(i) * gap, K::PointerMove, a.path[i]);
      queue(now + double(n) * gap, K::PointerUp, a.path.back());
      break;
    }
  }
  std::stable_sort(queued_.begin(), queued_.end(),
                   [](const Timed& x, const Timed& y) { return x.t < y.t; });
}

}  // namespace eng
