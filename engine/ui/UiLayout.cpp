/*
 * Computes where UI elements lie on the canvas and on the screen, and keeps flattened lists of
 * them for drawing and hit tests. Compute walks up from one element and works its geometry out
 * afresh, while Elements and Raycast share lists that Rebuild fills by visiting every active
 * canvas tree. Both ways go through CanvasGeometry and ChildGeometry, so they follow the same
 * placement rules. Step only marks the lists stale; the next request rebuilds them.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The upright box around the mapped rectangle. All four corners are needed because under rotation
// any of them can be the outermost: a 100 by 100 square turned 45 degrees gives a box about 141
// wide.
UiRect Bounds(const Affine2& m, Vec2 lo, Vec2 hi) {
  const Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  Vec2 mn = corners[0], mx = corners[0];
  for (const Vec2& p : corners) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not overlap give zero width or height, never a negative size.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The enabled root canvas on an object, if any.
Canvas* CanvasOn(const SceneObject& o) {
  for (size_t i = 1; i < o.components().size(); ++i)
    if (auto* c = dynamic_cast<Canvas*>(o.components()[i].get()); c && c->enabled()) return c;
  return nullptr;
}

UiGeometry CanvasGeometry(const Canvas& canvas) {
  Engine& e = canvas.engine();
  const CanvasFrame f = ComputeCanvasFrame(canvas, e.screen().width, e.screen().height);
  UiGeometry g;
  g.onCanvas = true;
  g.localMin = {};
  g.localMax = f.size;
  g.canvasScale = f.scale;
  // Canvas units are scaled first and then shifted by the frame's offset, which is nonzero only
  // when letterboxing leaves bars.
  g.toScreen = {f.scale, 0, 0, f.scale, f.offset.x, f.offset.y};
  return g;
}

}  // namespace

// A map with determinant 0 has no inverse and gives all zeros here, so callers must test for it
// first. For scale 2 and shift (10, 0) the result is scale 0.5 and shift (-5, 0), which takes x 30
// back to 10.
Affine2 Affine2::Inverse() const {
  const float det = Determinant();
  const float inv = det != 0 ? 1 / det : 0;
  const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

UiRect UiGeometry::canvasRect() const {
  return Bounds(toCanvas, localMin, localMax);
}
UiRect UiGeometry::screenRect() const {
  return Bounds(toScreen, localMin, localMax);
}

float UiGeometry::screenRotation() const {
  return std::atan2(toScreen.b, toScreen.a) * 180 / std::numbers::pi_v<float>;
}

// In a parent 400 wide starting at 0, both anchors at 0.5 with sizeDelta 100 give a width of 100
// around x 200. Anchors at 0 and 1 with sizeDelta -20 stretch with the parent and give 380.
UiGeometry ChildGeometry(const UiGeometry& parent, const RectTransform& rt) {
  const Vec2 psize = parent.size();
  const Vec2 aMin = parent.localMin + Mul(rt.anchorMin, psize);
  const Vec2 aMax = parent.localMin + Mul(rt.anchorMax, psize);
  const Vec2 size = (aMax - aMin) + rt.sizeDelta;
  const Vec2 pivotAt = aMin + Mul(aMax - aMin, rt.pivot) + rt.anchoredPosition;
  UiGeometry g;
  g.onCanvas = parent.onCanvas;
  g.canvasScale = parent.canvasScale;
  // The element's own space has its origin at the pivot, so rotation and scale act around that
  // point. With pivot 0.5 and width 100 it runs from -50 to 50.
  g.localMin = Mul(rt.pivot, size) * -1;
  g.localMax = Mul(Vec2{1, 1} - rt.pivot, size);
  // Only the rotation about the screen normal counts: the direction of the rotated x axis.
  float cs = 1, sn = 0;
  const Quat& q = rt.localRotation;
  if (q.x != 0 || q.y != 0 || q.z != 0) {
    const Vec3 xAxis = q.Rotate({1, 0, 0});
    const float len = std::hypot(xAxis.x, xAxis.y);
    // An x axis pointing straight along the screen normal has no direction on screen; the element
    // is then treated as unrotated, which also avoids dividing by zero.
    if (len > 1e-6f) {
      cs = xAxis.x / len;
      sn = xAxis.y / len;
    }
  }
  const float sx = rt.localScale.x, sy = rt.localScale.y;
  // Points are scaled, then rotated, then moved to the pivot's place in the parent.
  const Affine2 local{cs * sx, sn * sx, -sn * sy, cs * sy, pivotAt.x, pivotAt.y};
  g.toCanvas = parent.toCanvas * local;
  g.toScreen = parent.toScreen * local;
  return g;
}

UiLayout::UiLayout(Engine& engine) : engine_(engine) {}

UiGeometry UiLayout::Compute(const RectTransform& rect) {
  // The chain from the element up to its scene root; the outermost canvas on it is the root
  // of the layout, canvases nested inside it are plain elements.
  std::vector<const SceneObject*> chain;
  size_t rootIndex = 0;
  const Canvas* canvas = nullptr;
  for (const SceneObject* o = &rect.gameObject(); o; o = o->parent()) {
    // The loop does not stop at the first canvas: each one further up replaces the last, which
    // leaves the outermost.
    if (const Canvas* c = CanvasOn(*o)) {
      canvas = c;
      rootIndex = chain.size();
    }
    chain.push_back(o);
  }
  if (!canvas) return {};
  UiGeometry g = CanvasGeometry(*canvas);
  // Runs from just below the canvas down to the element at index 0. The canvas object itself is
  // left out because its geometry is the frame, and objects without a RectTransform are passed
  // over, as in Visit.
  for (size_t i = rootIndex; i-- > 0;)
    if (const RectTransform* rt = chain[i]->rectTransform()) g = ChildGeometry(g, *rt);
  return g;
}

UiRect UiLayout::ScreenRect(const RectTransform& rect) {
  return Compute(rect).screenRect();
}
UiRect UiLayout::CanvasRect(const RectTransform& rect) {
  return Compute(rect).canvasRect();
}

void UiLayout::Step(FramePhase phase) {
  // Between these phases the same lists are handed out, so a change made after a rebuild shows in
  // them only after the next mark. Compute is not affected.
  if (phase == FramePhase::Input || phase == FramePhase::Render || phase == FramePhase::EndOfFrame)
    stale_ = true;
}

const std::vector<UiLayout::Element>& UiLayout::Elements() {
  if (stale_) Rebuild();
  return elements_;
}

void UiLayout::Rebuild() {
  stale_ = false;
  elements_.clear();
  hits_.clear();
  std::vector<std::pair<Canvas*, size_t>> canvases;  // with their hierarchy order
  std::function<void(SceneObject&)> find = [&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (Canvas* c = CanvasOn(o)) {
      canvases.push_back({c, canvases.size()});
      return;  // canvases inside it are its elements
    }
    for (auto& child : o.children()) find(*child);
  };
  for (auto& root : engine_.roots()) find(*root);
  // Canvases with equal sortingOrder keep their hierarchy order. Those sorted later are visited
  // later, and Raycast then finds them first.
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
    return a.first->sortingOrder < b.first->sortingOrder;
  });
  for (auto& [canvas, order] : canvases)
    Visit(canvas->gameObject(), CanvasGeometry(*canvas), false, {}, 0);
}

void UiLayout::Visit(SceneObject& o, const UiGeometry& g, bool clipped, const UiRect& clip,
                     int depth) {
  // An index, because the recursion below adds to elements_ and growth can move its entries, which
  // would invalidate a reference.
  const size_t index = elements_.size();
  {
    Element& e = elements_.emplace_back();
    e.object = o.id();
    e.geometry = g;
    e.clipped = clipped;
    e.clip = clip;
    e.depth = depth;
  }
  bool raycast = false;
  bool scrolls = false;
  const auto& components = o.components();
  for (size_t i = 1; i < components.size(); ++i) {
    Component* c = components[i].get();
    Element& e = elements_[index];
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      // The first enabled graphic represents the element and alone decides whether it can be hit;
      // further graphics on the same object are ignored.
      if (!e.graphic && graphic->enabled()) {
        e.graphic = graphic->id();
        raycast = graphic->raycastTarget;
      }
    } else if (auto* button = dynamic_cast<Button*>(c)) {
      if (!e.button) e.button = button->id();
    } else if (auto* scroll = dynamic_cast<ScrollView*>(c)) {
      scrolls = scroll->enabled();
    }
  }
  // Elements with no area or a map that cannot be inverted are left out of hit testing. The box is
  // added before the children are visited, so children come later in the list and win over their
  // parent.
  if (raycast && !g.empty() && g.toScreen.Determinant() != 0)
    hits_.push_back({g.toScreen.Inverse(), g.localMin, g.localMax, clip, clipped, o.id()});

  bool childClipped = clipped;
  UiRect childClip = clip;
  if (scrolls) {
    const UiRect view = g.screenRect();
    // Nested views clip to their common part. Only the children get the narrowed area; the scroll
    // view itself keeps the clip it was given. As screenRect is an upright box, a rotated view
    // clips to its bounds.
    childClip = clipped ? Intersect(clip, view) : view;
    childClipped = true;
  }
  for (auto& child : o.children()) {
    if (!child->activeInHierarchy()) continue;
    if (const RectTransform* rt = child->rectTransform())
      Visit(*child, ChildGeometry(g, *rt), childClipped, childClip, depth + 1);
    else  // a plain object inside a canvas passes its parent's rectangle on
      Visit(*child, g, childClipped, childClip, depth + 1);
  }
}

ObjectId UiLayout::Raycast(Vec2 screen) {
  if (stale_) Rebuild();
  // Goes from the last box to the first, so the element visited last wins where several overlap.
  for (size_t i = hits_.size(); i-- > 0;) {
    const HitBox& h = hits_[i];
    if (h.clipped && !h.clip.Contains(screen)) continue;
    // The point is taken into the element's own space, so a rotated element is tested against its
    // true shape and not its upright bounds. Clipping is tested in screen space.
    const Vec2 p = h.fromScreen.Apply(screen);
    if (p.x >= h.min.x && p.x <= h.max.x && p.y >= h.min.y && p.y <= h.max.y) return h.object;
  }
  return {};
}

// On a 1080 by 2160 screen with a 1080 by 1920 reference, Expand and MatchWidth use scale 1 and a
// canvas 2160 high. Letterbox keeps 1920 and shifts it up by 120. MatchHeight uses scale 1.125 and
// a canvas 960 wide.
CanvasFrame ComputeCanvasFrame(const Canvas& canvas, int screenWidth, int screenHeight) {
  // At least one pixel each way, so the scale is never zero and the divisions by it stay valid.
  const float sw = float(std::max(screenWidth, 1)), sh = float(std::max(screenHeight, 1));
  const float rw = canvas.referenceResolution.x > 0 ? canvas.referenceResolution.x : 1080;
  const float rh = canvas.referenceResolution.y > 0 ? canvas.referenceResolution.y : 1920;
  CanvasFrame f;
  switch (canvas.scaleMode) {
    case CanvasScaleMode::Expand:
      f.scale = std::min(sw / rw, sh / rh);
      f.size = {sw / f.scale, sh / f.scale};
      break;
    case CanvasScaleMode::Letterbox:
      f.scale = std::min(sw / rw, sh / rh);
      f.size = {rw, rh};
      f.offset = {(sw - rw * f.scale) / 2, (sh - rh * f.scale) / 2};
      break;
    case CanvasScaleMode::MatchWidth:
      f.scale = sw / rw;
      f.size = {rw, sh / f.scale};
      break;
    case CanvasScaleMode::MatchHeight:
      f.scale = sh / rh;
      f.size = {sw / f.scale, rh};
      break;
  }
  return f;
}

void Canvas::Awake() {
  engine().System<EventSystem>();
}

ENG_REGISTER_ENUM(CanvasScaleMode, "CanvasScaleMode",
                  {{"Expand", CanvasScaleMode::Expand},
                   {"Letterbox", CanvasScaleMode::Letterbox},
                   {"MatchWidth", CanvasScaleMode::MatchWidth},
                   {"MatchHeight", CanvasScaleMode::MatchHeight}});

ENG_REGISTER_COMPONENT(Canvas, "Canvas") {
  t.base<Behaviour>();
  t.field("scaleMode", &Canvas::scaleMode);
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng
