// Numbers read from text: the saved funds when they were stored as text, and the amount a
// reward label shows ("$500"). The first half of the input is one, the rest the other.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/status/GameCompletation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static eng::Engine engine;
  engine.prefs().DeleteKey(game::ResourceManager::Money);
  engine.prefs().SetString(game::ResourceManager::Money, text.substr(0, size / 2));
  (void)game::school::SavedFunds(engine);
  (void)game::GameCompletation::ClaimAmount(text.substr(size / 2));
  (void)game::school::WholeNumber(text);
  return 0;
}
