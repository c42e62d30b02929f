#pragma once
// Floating change labels that pop out next to the HUD counters when the player commits a
// choice.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

// Where the funds label rests and how high it rises.
inline constexpr float kMoneyLabelRestY = 755;
inline constexpr float kMoneyLabelRaisedY = 855;

// Raises the funds label, holds it for `shownSeconds`, then hides it and drops it back.
void RaiseFundsLabel(eng::RectTransform& label, float shownSeconds);

// One floating change label. Vertical mode (the funds label) rises and drops back hidden;
// horizontal mode (the other counters) slides out to `moveX` and back to `resetX`.
class ProtocolView : public eng::Behaviour, public StatCounter {
 public:
  int proValue = 0;    // the change to show: > 0 gain, < 0 loss, 0 none
  int moneyValue = 0;  // scene data only
  eng::Ref<eng::RectTransform> rect;
  float moveX = 0;
  float resetX = 0;
  bool YMove = false;
  eng::Ref<eng::Text> proValueText;
  eng::Ref<eng::Image> protocolEmoji;  // scene data only

  // Shows the change held in `proValue`; nothing for 0.
  void Init() override;
  void AddValue();
  void MinusValue();

 private:
  void Animate(bool gain);
};

}  // namespace game
