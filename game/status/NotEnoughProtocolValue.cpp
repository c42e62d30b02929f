#include "game/status/NotEnoughProtocolValue.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void NotEnoughProtocolValue::OKBtnClick() {
  gameObject().SetActive(false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::NotEnoughProtocolValue, "NotEnoughProtocolValue") {
  t.base<eng::Behaviour>();
  t.field("warningText", &game::NotEnoughProtocolValue::warningText);
  t.op("OKBtnClick", &game::NotEnoughProtocolValue::OKBtnClick);
}
