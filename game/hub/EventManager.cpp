#include "game/hub/EventManager.h"

#include "engine/core/Engine.h"
#include "game/hub/GAEventManager.h"
#include "game/hub/ResourceManager.h"

namespace game {

namespace {

// The upgrade object's name as an event id part.
std::string MetaUpgradeName(const std::string& metaName) {
  static constexpr const char* kBlank = " \t\n\r\f\v";
  const size_t first = metaName.find_first_not_of(kBlank);
  if (first == std::string::npos) return {};
  const size_t last = metaName.find_last_not_of(kBlank);
  std::string name = metaName.substr(first, last - first + 1);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c == ' ') c = '_';
  }
  return name;
}

}  // namespace

void EventManager::TriggerLevelStartEvent(int Level) {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return;
  if (Level <= 0) {
    engine->log().Error("level should be start form 1");
    return;
  }
  engine->services().publisher->MissionStarted(Level);
  GAEventManager::LogLevelStartEvent(Level);
}

void EventManager::TriggerLevelEndEvent(int Level) {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return;
  engine->log().Info("Level End event:" + std::to_string(Level));
  engine->services().publisher->MissionCompleted(Level);
  GAEventManager::LogLevelEndEvent(Level);
}

void EventManager::TriggerLevelFailEvent() {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return;
  // The publisher wants a mission number; the failed day is the saved one.
  engine->services().publisher->MissionFailed(engine->prefs().GetInt(ResourceManager::Level));
}

void EventManager::TriggerMetaUpgrade(const std::string& metaName) {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return;
  engine->log().Info("Upgrade Meta:" + metaName);
  GAEventManager::NewDesignEvent("Upgrade:" + MetaUpgradeName(metaName));
}

}  // namespace game
