/*
 * Overwrites the anchoredPosition of the active children on every LateUpdate, so positions set
 * elsewhere do not last.
 */
#include "engine/ui/RowLayout.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace eng {

void RowLayout::LateUpdate() {
  Arrange();
}

void RowLayout::Arrange() {
  std::vector<RectTransform*> items;
  for (const auto& child : gameObject().children())
    if (child->activeSelf() && !child->destroyed())
      if (RectTransform* r = child->rectTransform()) items.push_back(r);
  // Three children at spacing 60 start at -60 and sit at -60, 0 and 60. The empty test keeps the
  // unsigned size from wrapping below zero.
  const float first = -spacing * float(items.size() - (items.empty() ? 0 : 1)) / 2;
  for (size_t i = 0; i < items.size(); ++i)
    items[i]->anchoredPosition = {first + spacing * float(i), 0};
}

}  // namespace eng

ENG_REGISTER_COMPONENT(eng::RowLayout, "RowLayout") {
  t.base<eng::Behaviour>();
  t.field("spacing", &eng::RowLayout::spacing);
}
