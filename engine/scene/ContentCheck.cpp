/*
 * Checks content by building it in throwaway engines and collecting what the builder reports.
 * CheckContent reads the build list, sends each scene file that parses through CheckScene, runs
 * the content-wide checks, then builds each template alone and removes duplicate errors.
 * Registered checks sit in process-wide lists, and the build list is shared with scene checks only
 * while the scenes and content-wide checks run.
 */
#include "engine/scene/ContentCheck.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"

namespace eng {

namespace {
// The list is local to a function so that it is constructed on first use, even by a registration
// made during static initialisation.
std::vector<SceneCheck>& Checks() {
  static std::vector<SceneCheck> checks;
  return checks;
}
std::vector<ContentWideCheck>& WideChecks() {
  static std::vector<ContentWideCheck> checks;
  return checks;
}
std::vector<std::string>& BuildList() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

bool AddSceneCheck(SceneCheck check) {
  Checks().push_back(check);
  return true;
}

bool AddContentWideCheck(ContentWideCheck check) {
  WideChecks().push_back(check);
  return true;
}

const std::vector<std::string>& CheckedBuildList() {
  return BuildList();
}

void CheckScene(const Json& scene, const std::filesystem::path& contentDir,
                const std::string& shownName, std::vector<ContentError>& errors) {
  Engine scratch;  // objects are built but never activated: no game code runs
  SceneBuilder builder(scratch, contentDir, errors);
  builder.BuildScene(scene, shownName, false);
  // Building reads just the timelines something refers to; this reads the remaining ones in the
  // file.
  builder.CheckAllTimelines();
  for (SceneCheck check : Checks()) check(scratch, shownName, errors);
}

std::vector<ContentError> CheckContent(const std::filesystem::path& contentDir) {
  std::vector<ContentError> errors;
  auto root = ContentRoot::Open(contentDir, errors);
  if (!root) return errors;
  BuildList() = root->scenes;
  for (const std::string& name : root->scenes) {
    const std::string shown = "scenes/" + name + ".json";
    auto json = ReadContentJson(root->ScenePath(name), shown, errors);
    if (json) CheckScene(*json, contentDir, shown, errors);
  }
  for (ContentWideCheck check : WideChecks()) check(root->scenes, errors);
  BuildList().clear();
  std::error_code ec;
  std::vector<std::filesystem::path> templates;
  for (auto& entry : std::filesystem::directory_iterator(contentDir / "templates", ec))
    if (entry.path().extension() == ".json") templates.push_back(entry.path());
  // Directory order is unspecified, so sorting keeps the errors in the same order from run to run.
  std::sort(templates.begin(), templates.end());
  for (auto& path : templates) {
    // Alone, a template cannot reach the scene objects it may refer to; those references were
    // checked in the scenes that hold it.
    std::vector<ContentError> found;
    // A fresh engine per template keeps objects of earlier templates from answering this one's
    // paths.
    Engine scratch;
    SceneBuilder builder(scratch, contentDir, found);
    LoadContext ctx;
    std::string error;
    const std::string name = path.stem().string();
    auto asset = builder.assets()->Resolve("template", name, typeid(ObjectTemplate), ctx, error);
    if (!asset) {
      if (!error.empty()) found.push_back({"templates/" + name + ".json", "", error, false});
    } else {
      builder.Instantiate(*std::static_pointer_cast<const ObjectTemplate>(asset), nullptr, false);
    }
    // The prefix must match the message SceneBuilder::ResolveReferences writes; rewording it there
    // would let these errors through.
    for (auto& e : found)
      if (e.message.rfind("no object ", 0) != 0) errors.push_back(e);
  }
  // The same place reported twice (a template used by several scenes) is shown once.
  std::vector<ContentError> unique;
  for (auto& e : errors) {
    bool seen = std::any_of(unique.begin(), unique.end(), [&](const ContentError& u) {
      return u.file == e.file && u.where == e.where && u.message == e.message;
    });
    if (!seen) unique.push_back(e);
  }
  return unique;
}

// Climbs from the component's object to its root, then writes the chain from the root down. With
// components {transform, A, B}, B has index 2 and gives "/components/1".
std::string ComponentPointer(const Engine& engine, const Component& component) {
  const SceneObject& object = component.gameObject();
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  std::string pointer;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const SceneObject* o = *it;
    if (!o->parent()) {
      const auto& roots = engine.roots();
      size_t index = 0;
      while (index < roots.size() && roots[index].get() != o) ++index;
      pointer += "/objects/" + std::to_string(index);
    } else {
      pointer += "/children/" + std::to_string(o->siblingIndex());
    }
  }
  const auto& components = object.components();
  size_t index = 0;
  while (index < components.size() && components[index].get() != &component) ++index;
  // The transform comes first and is not listed under "components".
  return pointer + "/components/" + std::to_string(index == 0 ? 0 : index - 1);
}

}  // namespace eng
