#include "engine/ui/Autoplay.h"

#include <algorithm>

#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"

namespace eng {

namespace {
bool Ignored(const SceneObject* o) {
  for (; o; o = o->parent())
    if (o->tag == AutoPlayer::kIgnoredTag || o->tag == AutoPlayer::kOptionalTag) return true;
  return false;
}
}  // namespace

void AutoPlayer::BeforeFrame() {
  const double now = engine_.time().unscaledTime;
  Flush(now);  // a gesture in progress
  if (!queued_.empty() || now < next_) return;

  std::vector<AutoplayAction> options;
  engine_.ForEachObject(
      [&](SceneObject& o) {
        if (Ignored(&o)) return;
        for (auto& c : o.components()) {
          auto* b = dynamic_cast<Behaviour*>(c.get());
          if (!b || !b->isActiveAndEnabled()) continue;
          if (auto* button = dynamic_cast<Button*>(b)) {
            PressResult r = Aim(engine_, &o);
            if (r.landed && button->interactable)
              options.push_back(
                  {AutoplayAction::Kind::Tap, r.position, r.position, 0, {}, o.path()});
          } else if (auto* offer = dynamic_cast<AutoplayOffer*>(b)) {
            offer->OfferAutoplay(options);
          }
        }
      },
      true);
  if (options.empty()) return;
  // Raw engine output, not a library distribution, so a seed picks the same on every machine.
  const AutoplayAction& a = options[rng_() % options.size()];
  Perform(a);
  Flush(now);
  next_ = now + interval;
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
