/*
 * Registers the preference-key holder as a behaviour component named "ResourceManager".
 */
#include "game/hub/ResourceManager.h"

#include "engine/reflect/Reflect.h"

ENG_REGISTER_COMPONENT(game::ResourceManager, "ResourceManager") {
  t.base<eng::Behaviour>();
}
