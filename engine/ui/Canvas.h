#pragma once
// The root of a UI: its RectTransform children are laid out in canvas units (1080 × 1920 by
// default) scaled to the screen. Nested canvases are plain elements of the outer one.
//
// Scale modes (all agree on a screen of the reference aspect, such as 540 × 960):
// - Expand (default): scale = min(screenW / 1080, screenH / 1920), and the canvas grows in the
//   other direction to fill the screen, so the reference area is always visible and centred,
//   and edge-anchored elements sit at the screen's edges.
// - Letterbox: the same scale, the canvas stays 1080 × 1920, centred with bars around it.
// - MatchWidth / MatchHeight: the canvas is 1080 wide (or 1920 high) and the other side
//   follows the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class CanvasScaleMode { Expand, Letterbox, MatchWidth, MatchHeight };

class Canvas : public Behaviour {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  Vec2 referenceResolution{1080, 1920};
  // Canvases draw and take pointers in this order (then in hierarchy order); higher is on top.
  int sortingOrder = 0;

  void Awake() override;
};

// Where a canvas lies on a screen of the given size.
struct CanvasFrame {
  float scale = 1;  // screen pixels per canvas unit
  Vec2 offset;      // screen position of the canvas's bottom-left corner
  Vec2 size;        // canvas units
};
CanvasFrame ComputeCanvasFrame(const Canvas& canvas, int screenWidth, int screenHeight);

}  // namespace eng
