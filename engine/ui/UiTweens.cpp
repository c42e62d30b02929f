/*
 * Each function hands Tween::To an element, a getter, a setter, an end value and a duration, so
 * the tween reads and writes one field of the element directly. AnchorPosX and AnchorPosY write
 * separate floats and can run side by side. AnchorPos writes both of them and Color also writes
 * alpha, so either one overlaps with its narrower counterpart when both run on the same element.
 */
#include "engine/ui/UiTweens.h"

#include <cmath>

#include "engine/tween/Tween.h"

namespace eng {

TweenHandle UiTween::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
  return Tween::To(
      rect, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vec2 v) { r.anchoredPosition = v; }, end, duration);
}

TweenHandle UiTween::AnchorPosX(RectTransform& rect, float end, float duration) {
  return Tween::To(
      rect, [](RectTransform& r) { return r.anchoredPosition.x; },
      [](RectTransform& r, float v) { r.anchoredPosition.x = v; }, end, duration);
}

TweenHandle UiTween::AnchorPosY(RectTransform& rect, float end, float duration) {
  return Tween::To(
      rect, [](RectTransform& r) { return r.anchoredPosition.y; },
      [](RectTransform& r, float v) { r.anchoredPosition.y = v; }, end, duration);
}

TweenHandle UiTween::SizeDelta(RectTransform& rect, Vec2 end, float duration) {
  return Tween::To(
      rect, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, Vec2 v) { r.sizeDelta = v; }, end, duration);
}

TweenHandle UiTween::Fill(Image& image, float end, float duration) {
  return Tween::To(
      image, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; },
      end, duration);
}

TweenHandle UiTween::Color(Graphic& graphic, eng::Color end, float duration) {
  return Tween::To(
      graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, eng::Color c) { g.color = c; },
      end, duration);
}

TweenHandle UiTween::Fade(Graphic& graphic, float alpha, float duration) {
  return Tween::To(
      graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; },
      alpha, duration);
}

// The count runs as a float and is floored, so 2.7 shows 2 characters. Adding 1e-4 lets a value
// just short of a whole number, such as 4.99995, count as 5.
TweenHandle UiTween::Reveal(Text& text, int end, float duration) {
  return Tween::To(
      text,
      [](Text& t) {
        // A negative count means the whole label is showing, so the tween starts from its full
        // length.
        return float(t.visibleCharacters < 0 ? t.VisibleLength() : t.visibleCharacters);
      },
      [](Text& t, float v) { t.visibleCharacters = int(std::floor(v + 1e-4f)); }, float(end),
      duration);
}

}  // namespace eng
