#pragma once
// Lays the active children of a UI element out in a row, centred on it, `spacing` canvas units
// apart (a row of progress dots, say), every frame before drawing.
#include "engine/core/Component.h"

namespace eng {

class RowLayout : public Behaviour {
 public:
  float spacing = 60;  // between the children's centres
  void LateUpdate() override;
  void Arrange();
};

}  // namespace eng
