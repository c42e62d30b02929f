/*
 * Registers the row's three references by name for scene data; the row has no behaviour of its
 * own.
 */
#include "game/status/LeaderBoardItemData.h"

#include "engine/reflect/Reflect.h"

ENG_REGISTER_COMPONENT(game::LeaderBoardItemData, "LeaderBoardItemData") {
  t.base<eng::Behaviour>();
  t.field("rankText", &game::LeaderBoardItemData::rankText);
  t.field("nameText", &game::LeaderBoardItemData::nameText);
  t.field("iconImage", &game::LeaderBoardItemData::iconImage);
}
