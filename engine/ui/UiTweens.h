#pragma once
// Tween shortcuts for UI elements, each bound to its element (the tween stops silently when
// the element is destroyed). Game code chains the usual settings on the handle:
//
//   UiTween::AnchorPosY(panel, 855, 0.5f).SetEase(Ease::OutBack);
//   UiTween::Fade(arrow, 1, 1).OnComplete([] { ... });
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct UiTween {
  static TweenHandle AnchorPos(RectTransform& rect, Vec2 end, float duration);
  static TweenHandle AnchorPosX(RectTransform& rect, float end, float duration);
  static TweenHandle AnchorPosY(RectTransform& rect, float end, float duration);
  static TweenHandle SizeDelta(RectTransform& rect, Vec2 end, float duration);
  static TweenHandle Fill(Image& image, float end, float duration);
  static TweenHandle Color(Graphic& graphic, eng::Color end, float duration);
  static TweenHandle Fade(Graphic& graphic, float alpha, float duration);  // colour alpha
  // Reveals the label's characters up to `end` visible characters (from what is shown now,
  // 0 after From(0)); the last one appears when the tween ends.
  static TweenHandle Reveal(Text& text, int end, float duration);
};

}  // namespace eng
