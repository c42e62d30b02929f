// What `deskbell check` finds in an office's map: rooms whose `index` does not match their place
// in the locked list, and rooms with no finished room or no camera focus point to go with them.
#include <string>
#include <vector>

#include "engine/scene/ContentCheck.h"
#include "game/upgrades/SecretaryScene.h"

namespace game {
namespace {

void CheckOffices(eng::Engine& engine, const std::string& file,
                  std::vector<eng::ContentError>& errors) {
  std::vector<const SecretaryScene*> offices;
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        for (auto* s : o.GetComponents<SecretaryScene>()) offices.push_back(s);
      },
      false);
  for (const SecretaryScene* s : offices) {
    const std::string who = "SecretaryScene on " + s->gameObject().path();
    for (size_t i = 0; i < s->lockMetaAssets.size(); ++i) {
      const MetaValutation* room = s->lockMetaAssets[i].get();
      const std::string at = "lockMetaAssets/" + std::to_string(i);
      if (!room) {
        errors.push_back(
            {file, at, who + ": locked room " + std::to_string(i) + " is missing", false});
        continue;
      }
      const std::string name =
          "room " + room->gameObject().path() + " (index " + std::to_string(room->index) + ")";
      if (room->index != int(i))
        errors.push_back({file, at,
                          who + ": " + name + " stands at place " + std::to_string(i) +
                              " of lockMetaAssets; a room's index is its place",
                          false});
      const int index = room->index;
      if (index < 0 || index >= int(s->unlockMetaAssets.size()) || !s->unlockMetaAssets[index])
        errors.push_back(
            {file, at, who + ": " + name + " has no finished room in unlockMetaAssets", false});
      // Room 0 is unlocked from the start and has no focus point; room i uses entry i - 1.
      if (index >= 1 && index - 1 >= int(s->autoPanningOnMeta.size()))
        errors.push_back(
            {file, at, who + ": " + name + " has no focus point in autoPanningOnMeta", false});
    }
  }
}

[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckOffices);

}  // namespace
}  // namespace game
