/*
 * Both lists come from the same engine walk, so their order agrees; the text list also looks at
 * each object's components and leaves out Text components that are disabled on an active object.
 */
#include "engine/ui/Dump.h"

#include "engine/ui/Graphic.h"

namespace eng {

std::vector<std::string> CollectActivePaths(Engine& engine) {
  std::vector<std::string> out;
  engine.ForEachObject([&](SceneObject& o) { out.push_back(o.path()); }, true);
  return out;
}

std::vector<std::pair<std::string, std::string>> CollectTexts(Engine& engine) {
  std::vector<std::pair<std::string, std::string>> out;
  engine.ForEachObject(
      [&](SceneObject& o) {
        for (auto& c : o.components())
          if (auto* t = dynamic_cast<Text*>(c.get()); t && t->isActiveAndEnabled())
            out.emplace_back(o.path(), t->VisibleText());
      },
      true);
  return out;
}

}  // namespace eng
