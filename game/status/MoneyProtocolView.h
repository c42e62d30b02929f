#pragma once
// A floating funds label whose text is fixed in scene data; scene data starts it (a timeline
// signal or an animation event calls Init).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class MoneyProtocolView : public eng::Behaviour {
 public:
  int proValue = 0;
  eng::Ref<eng::RectTransform> rect;
  float moveX = 0;     // scene data only
  float resetX = 0;    // scene data only
  bool YMove = false;  // scene data only

  // Shows the label; a gain (proValue >= 1) rises, waits 1 s, hides and drops back. Otherwise
  // the label stays shown where it is.
  void Init();
};

}  // namespace game
