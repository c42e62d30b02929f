/*
 * Scrolls by changing the content's anchoredPosition, after measuring content and view in canvas
 * units. Measure underlies reading, setting and moving, so the position is derived from the
 * rectangles and never stored. Drags go through MoveContent and leave a velocity, which LateUpdate
 * uses up after release.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiLayout.h"

namespace eng {

namespace {
RectTransform* OwnRect(const Component& c) {
  return c.gameObject().rectTransform();
}

// Canvas units per unit of the content's parent, on each axis.
Vec2 ParentScale(const RectTransform& content) {
  // anchoredPosition is in the parent's units, so moves in canvas units are divided by this scale.
  // Without a parent rectangle, or with a zero scale, it is 1, which keeps the division valid.
  SceneObject* parent = content.gameObject().parent();
  RectTransform* pr = parent ? parent->rectTransform() : nullptr;
  if (!pr) return {1, 1};
  const Affine2 m = UiLayout::Compute(*pr).toCanvas;
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  return {sx > 0 ? sx : 1, sy > 0 ? sy : 1};
}
}  // namespace

ScrollView::Range ScrollView::Measure() const {
  Range r;
  RectTransform* view = OwnRect(*this);
  RectTransform* c = content.get();
  if (!view || !c) return r;
  const UiRect v = UiLayout::CanvasRect(*view);
  const UiRect k = UiLayout::CanvasRect(*c);
  // Content 300 high in a view 100 high hides 200. The vertical offset is measured between the top
  // edges, so it is 0 at the top and 200 at the bottom.
  r.hidden = {std::max(0.0f, k.width - v.width), std::max(0.0f, k.height - v.height)};
  r.offset = {v.x - k.x, k.max().y - v.max().y};
  r.valid = true;
  return r;
}

Vec2 ScrollView::normalizedPosition() const {
  const Range r = Measure();
  if (!r.valid) return {};
  const float x = r.hidden.x > 0 ? std::clamp(r.offset.x / r.hidden.x, 0.0f, 1.0f) : 0;
  // The vertical value is flipped: an offset of 50 out of 200 hidden gives 0.75.
  const float y = r.hidden.y > 0 ? std::clamp(1 - r.offset.y / r.hidden.y, 0.0f, 1.0f) : 0;
  return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
  const Range r = Measure();
  RectTransform* c = content.get();
  if (!r.valid || !c) {
    // The content cannot be measured yet, so the value is kept for Start.
    hasPending_ = true;
    pending_ = value;
    return;
  }
  hasPending_ = false;
  const Vec2 target{std::clamp(value.x, 0.0f, 1.0f) * r.hidden.x,
                    (1 - std::clamp(value.y, 0.0f, 1.0f)) * r.hidden.y};
  // Content moves right when the offset shrinks, up when it grows.
  const Vec2 move{r.offset.x - target.x, target.y - r.offset.y};
  const Vec2 scale = ParentScale(*c);
  c->anchoredPosition = c->anchoredPosition + Vec2{move.x / scale.x, move.y / scale.y};
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
  const Range r = Measure();
  RectTransform* c = content.get();
  if (!r.valid || !c) return {};
  Vec2 moved;
  if (horizontal) {
    // Dragging right lowers the offset. At offset 30, a delta of 50 is held at 0 and the move made
    // is 30.
    const float next = std::clamp(r.offset.x - delta.x, 0.0f, r.hidden.x);
    moved.x = r.offset.x - next;
  }
  if (vertical) {
    const float next = std::clamp(r.offset.y + delta.y, 0.0f, r.hidden.y);
    moved.y = next - r.offset.y;
  }
  const Vec2 scale = ParentScale(*c);
  c->anchoredPosition = c->anchoredPosition + Vec2{moved.x / scale.x, moved.y / scale.y};
  return moved;
}

void ScrollView::Start() {
  if (hasPending_) SetNormalizedPosition(pending_);
  // Cleared even if the attempt had to store the value again, so it is tried only once.
  hasPending_ = false;
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollView::OnDrag(const PointerEventData& e) {
  RectTransform* view = OwnRect(*this);
  if (!view) return;
  // Pointer movement is divided by the canvas scale: at scale 2, a delta of 10 moves the content 5
  // units.
  const float scale = UiLayout::Compute(*view).canvasScale;
  const Vec2 moved = MoveContent(e.delta * (1 / scale));
  const float dt = engine().time().unscaledDeltaTime;
  // Taken from the move actually made, so pulling against an end builds up no speed.
  if (dt > 0) velocity_ = moved * (1 / dt);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollView::LateUpdate() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  const float dt = engine().time().unscaledDeltaTime;
  if (dt <= 0) return;
  const Vec2 want = velocity_ * dt;
  const Vec2 moved = MoveContent(want);
  // Stop on an axis that reached its end.
  if (std::fabs(moved.x - want.x) > 1e-3f) velocity_.x = 0;
  if (std::fabs(moved.y - want.y) > 1e-3f) velocity_.y = 0;
  // The power makes the decay independent of frame rate: two steps of half a second slow it as
  // much as one full second.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // Decay alone would only approach zero, so speeds below one unit per second are cut off.
  if (velocity_.length() < 1) velocity_ = {};
}

void ScrollView::OnDisable() {
  // A drag still marked as running would keep LateUpdate from gliding after the view is enabled
  // again.
  dragging_ = false;
  velocity_ = {};
}

ENG_REGISTER_COMPONENT(ScrollView, "ScrollView") {
  t.base<Behaviour>();
  t.field("content", &ScrollView::content);
  t.field("horizontal", &ScrollView::horizontal);
  t.field("vertical", &ScrollView::vertical);
  t.field("inertia", &ScrollView::inertia);
  t.field("decelerationRate", &ScrollView::decelerationRate);
  t.property<Vec2>(
      "normalizedPosition", [](const ScrollView& s) { return s.normalizedPosition(); },
      [](ScrollView& s, const Vec2& v) { s.SetNormalizedPosition(v); });
}

}  // namespace eng
