#pragma once
// Closes a panel the way its close button does (the button's own bindings run, sound and all):
// on Escape or the back key while it is the most recently opened panel still open, and on a
// tap on the panel's backdrop outside its window. Sits on the panel's full-screen root.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace game {

class PanelCloser : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::RectTransform> window;  // empty: only the keys close the panel

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const eng::PointerEventData& data) override;

 private:
  void Close();
};

}  // namespace game
