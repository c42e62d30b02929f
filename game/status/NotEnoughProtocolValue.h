#pragma once
// The modal warning popup that refuses a choice or a purchase. Callers switch its object on
// and write the warning into `warningText`; its OK button closes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class NotEnoughProtocolValue : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> warningText;

  // Hides the popup's own object.
  void OKBtnClick();
};

}  // namespace game
