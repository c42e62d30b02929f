/*
 * Dresses a principal model by switching its child objects on and off. Each time it is enabled,
 * the saved positions are read from the prefs, all three lists are hidden, and then at most one
 * item of each is shown. CustomizePlayerCharacter works on the same lists through HideAll while
 * the player tries things on.
 */
#include "game/characters/PrincipalCharacter.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/hub/ResourceManager.h"
#include "game/util/GameUtility.h"

namespace game {

void PrincipalCharacter::OnEnable() {
  ApplySavedLook();
}

void PrincipalCharacter::HideAll(const std::vector<eng::Ref<eng::SceneObject>>& items) {
  for (const auto& item : items) GameUtility::SetDeactive(item);
}

void PrincipalCharacter::ShowOnly(const std::vector<eng::Ref<eng::SceneObject>>& items, int index) {
  HideAll(items);
  // -1 is the saved form of none, so a negative index is no fault and gives no warning.
  if (index < 0) return;
  // Negative values have already returned, so the cast keeps the number.
  if (size_t(index) >= items.size()) {
    // A look saved with a longer list (or a model short of items) shows nothing rather than
    // failing.
    engine().log().Warn("PrincipalCharacter on " + gameObject().path() + ": no item " +
                        std::to_string(index) + " among " + std::to_string(items.size()));
    return;
  }
  GameUtility::SetActive(items[size_t(index)]);
}

void PrincipalCharacter::ApplySavedLook() {
  const eng::Prefs& prefs = engine().prefs();
  const int savedHair = prefs.GetInt(ResourceManager::Hair);
  const int savedOutfit = prefs.GetInt(ResourceManager::Outfit);
  const int savedCap = prefs.GetInt(ResourceManager::Cap);
  HideAll(hair);
  HideAll(outfit);
  HideAll(cap);
  ShowOnly(outfit, savedOutfit);
  ShowOnly(cap, savedCap);
  ShowOnly(hair, savedHair);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::PrincipalCharacter, "PrincipalCharacter") {
  using P = game::PrincipalCharacter;
  t.base<eng::Behaviour>();
  t.field("hair", &P::hair);
  t.field("outfit", &P::outfit);
  t.field("cap", &P::cap);
  t.op("ApplySavedLook", &P::ApplySavedLook);
}
