#pragma once
// The role of the step-filled bars that the punishments advance: one animated step per
// successful player action, and the fill the punishments watch.
namespace eng {
class Image;
}

namespace game {

class StepBar {
 public:
  virtual ~StepBar() = default;
  // One animated step; ignored while the previous step is still animating.
  virtual void ChangeProgress() = 0;
  // True while a step is animating (a step asked for now is ignored).
  virtual bool Busy() const = 0;
  // The image whose fill amount (0 to 1) shows the bar; nullptr when the bar has none.
  virtual eng::Image* BarFill() const = 0;
};

}  // namespace game
