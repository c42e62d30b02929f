#pragma once
// The modal warning popup that refuses a choice or a purchase. Callers switch its object on
// and write the warning into `warningText`; its OK button closes it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

class NotEnoughProtocolValue : public eng::Behaviour, public WarningPopup {
 public:
  eng::Ref<eng::Text> warningText;

  // Opens the popup with the warning.
  void ShowWarning(const std::string& text) override;
  // Hides the popup's own object.
  void OKBtnClick();
};

}  // namespace game
