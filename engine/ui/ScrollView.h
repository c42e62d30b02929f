#pragma once
// A scrolling viewport: its own rectangle is the visible area, `content` the rectangle that
// moves inside it. Dragging anywhere in the view (buttons in it pass drags on) moves the
// content along the enabled axes, held inside the scrollable range; with inertia it glides on
// after release. Elements under the view are drawn and hit only inside it.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class ScrollView : public Behaviour {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  // 0..1 on each axis: x 0 = left edge shown, y 1 = top edge shown (0 when nothing scrolls).
  // Set before the content can be measured (while loading), it applies at Start.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 value);
  Vec2 velocity() const { return velocity_; }  // canvas units per second

  bool HandlesPointer() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Range {
    Vec2 hidden;  // content size beyond the view, canvas units (0 when it fits)
    Vec2 offset;  // how far the content is scrolled: 0 = left / top aligned
    bool valid = false;
  };
  Range Measure() const;
  // Moves the content by a canvas-unit delta, held inside the range; returns the move made.
  Vec2 MoveContent(Vec2 delta);
  bool dragging_ = false;
  bool hasPending_ = false;
  Vec2 pending_;
  Vec2 velocity_;
  Vec2 lastDrag_;
  double lastDragTime_ = 0;
};

}  // namespace eng
