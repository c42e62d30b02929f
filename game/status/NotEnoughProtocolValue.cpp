/*
 * Opens a warning popup by switching its own object on and filling in the text, and closes it by
 * switching the same object off.
 */
#include "game/status/NotEnoughProtocolValue.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "game/hub/UIManager.h"

namespace game {

void NotEnoughProtocolValue::ShowWarning(const std::string& text) {
  gameObject().SetActive(true);
  // Without a label the popup still opens, and the warning is still passed to NoteForPlayer.
  if (eng::Text* label = warningText.get()) label->text = text;
  eng::NoteForPlayer("warning popup: " + text);
}

void NotEnoughProtocolValue::OKBtnClick() {
  gameObject().SetActive(false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::NotEnoughProtocolValue, "NotEnoughProtocolValue") {
  t.base<eng::Behaviour>();
  t.field("warningText", &game::NotEnoughProtocolValue::warningText);
  t.op("OKBtnClick", &game::NotEnoughProtocolValue::OKBtnClick);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("NotEnoughProtocolValue", &game::UIManager::NotEnoughProtocolValue);
}
