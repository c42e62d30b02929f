#pragma once
// The two-layer happiness bar of the popularity panel: a coloured under-layer and a white
// over-layer drawn on top, so the strip between the old and the new happiness shows green for
// a gain and red for a loss.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class ProgressBar : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> happinessText;   // written by the popularity panel
  eng::Ref<eng::Image> happinessBar;   // coloured under-layer
  eng::Ref<eng::Image> happinessBar1;  // white over-layer
  float happiness = 0;                 // lowered to maxHappiness each frame
  float maxHappiness = 100;

  void Update() override;
  // Shows `healingPoints` applied to a starting happiness `globleHappiness` (both in points).
  void Heal(float healingPoints, float globleHappiness);

  // A happiness as a fill fraction of the bar, within 0..1.
  float Fraction(float points) const;
};

}  // namespace game
