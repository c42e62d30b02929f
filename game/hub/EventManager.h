#pragma once
// Game events sent to both outside services: the publisher and the analytics wrapper.
#include <string>

namespace game {

class EventManager {
 public:
  EventManager() = delete;

  // Levels from 1: publisher mission started, then the analytics level start.
  static void TriggerLevelStartEvent(int Level);
  // Publisher mission completed, then the analytics level end.
  static void TriggerLevelEndEvent(int Level);
  // Publisher mission failed for the saved day.
  static void TriggerLevelFailEvent();
  // Design event "Upgrade:" + the name trimmed, lower-cased, spaces as '_'.
  static void TriggerMetaUpgrade(const std::string& metaName);
};

}  // namespace game
