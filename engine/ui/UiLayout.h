#pragma once
// RectTransform layout. Each element's rectangle follows from its parent's rectangle:
//
//   anchors     = parent rect min + anchorMin/anchorMax × parent size
//   size        = (anchorMax − anchorMin) × parent size + sizeDelta
//   pivot point = lerp(anchors, pivot) + anchoredPosition
//   rect        = [−pivot × size, (1 − pivot) × size] around the pivot point, then scaled and
//                 rotated (z) about it
//
// Canvas units have their origin at the canvas's bottom-left corner; screen pixels have theirs
// at the screen's bottom-left, y up, like input. The per-frame pass (Elements, Raycast) lists
// every active element under an enabled canvas in draw order; it is built on first use after
// the input phase, after the render phase and after the frame (so it never holds destroyed
// objects), or after Invalidate(). The static functions compute one element afresh.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace eng {

class Graphic;

// An axis-aligned rectangle, y up.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool Overlaps(const UiRect& o) const {
    return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
  }
  bool operator==(const UiRect&) const = default;
};

// p' = (a·x + c·y + tx, b·x + d·y + ty)
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  // Only meaningful when the determinant is not 0.
  Affine2 Inverse() const;
};

struct UiGeometry {
  bool onCanvas = false;    // false: not under an active, enabled canvas
  Vec2 localMin, localMax;  // the rectangle around the pivot point, in the element's units
  Affine2 toCanvas;         // element units → canvas units
  Affine2 toScreen;         // element units → screen pixels
  float canvasScale = 1;    // screen pixels per canvas unit

  Vec2 size() const { return localMax - localMin; }
  bool empty() const { return !(localMax.x > localMin.x && localMax.y > localMin.y); }
  UiRect canvasRect() const;  // bounds of the (possibly rotated) rectangle
  UiRect screenRect() const;
  Vec2 screenCenter() const { return toScreen.Apply((localMin + localMax) * 0.5f); }
  Vec2 screenPivot() const { return toScreen.Apply({}); }
  float screenRotation() const;  // degrees, counter-clockwise
};

// The geometry of a child inside its parent's geometry.
UiGeometry ChildGeometry(const UiGeometry& parent, const RectTransform& rect);

class UiLayout : public EngineSystem {
 public:
  explicit UiLayout(Engine& engine);

  static UiGeometry Compute(const RectTransform& rect);
  static UiRect ScreenRect(const RectTransform& rect);
  static UiRect CanvasRect(const RectTransform& rect);

  struct Element {
    ObjectId object;
    ObjectId graphic;  // its enabled Graphic, if any
    ObjectId button;   // its Button, if any (for tints)
    UiGeometry geometry;
    bool clipped = false;  // inside a scroll view: only visible within `clip`
    UiRect clip;           // screen pixels
    int depth = 0;         // below its canvas
  };
  const std::vector<Element>& Elements();
  // The topmost raycast target (an enabled Graphic with raycastTarget) containing the screen
  // point, honouring rotation and scroll view clipping.
  ObjectId Raycast(Vec2 screen);

  void Invalidate() { stale_ = true; }
  void Step(FramePhase phase) override;
  void OnSceneUnload() override { Invalidate(); }

 private:
  struct HitBox {
    Affine2 fromScreen;
    Vec2 min, max;
    UiRect clip;
    bool clipped;
    ObjectId object;
  };
  void Rebuild();
  void Visit(SceneObject& o, const UiGeometry& g, bool clipped, const UiRect& clip, int depth);

  Engine& engine_;
  bool stale_ = true;
  std::vector<Element> elements_;
  std::vector<HitBox> hits_;
};

}  // namespace eng
