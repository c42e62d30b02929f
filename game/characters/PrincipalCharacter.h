#pragma once
// A principal model: hair styles, outfits and caps as child objects, the same order on both
// models. Whenever the model is switched on it wears the saved look.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class PrincipalCharacter : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> hair;
  std::vector<eng::Ref<eng::SceneObject>> outfit;
  std::vector<eng::Ref<eng::SceneObject>> cap;

  void OnEnable() override;

  // Shows the saved "hair", "Outfit" and "cap" (positions in the lists, -1 for none).
  void ApplySavedLook();
  // Shows item `index` of `items` and hides the others; an index outside the list shows none.
  void ShowOnly(const std::vector<eng::Ref<eng::SceneObject>>& items, int index);
  static void HideAll(const std::vector<eng::Ref<eng::SceneObject>>& items);
};

}  // namespace game
