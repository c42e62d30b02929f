#pragma once
// Validates a content folder without running any game code.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace eng {

// Every problem of the build list, every listed scene (objects, components, fields, references,
// assets, timelines) and every template. Warnings are included with `warning` set.
std::vector<ContentError> CheckContent(const std::filesystem::path& contentDir);

// One parsed scene file: its objects, components, fields, references, assets and timelines
// (templates and files it names are read from `contentDir`).
void CheckScene(const Json& scene, const std::filesystem::path& contentDir,
                const std::string& shownName, std::vector<ContentError>& errors);

// JSON pointer of a built component in its scene file ("/objects/2/children/0/components/1"),
// from its place in the built tree, for the errors of scene checks.
std::string ComponentPointer(const Engine& engine, const Component& component);

// Every component of type T in the built scene, on inactive objects too, in tree order.
template <class T>
std::vector<T*> ComponentsInScene(const Engine& engine) {
  std::vector<T*> found;
  engine.ForEachObject(
      [&](SceneObject& o) {
        for (T* c : o.GetComponents<T>()) found.push_back(c);
      },
      false);
  return found;
}

// Content modules add checks of their own (e.g. a component that knows how often a timeline
// calls it); each runs on every scene after it was built, before any hook ran.
using SceneCheck = void (*)(Engine& engine, const std::string& sceneFile,
                            std::vector<ContentError>& errors);
bool AddSceneCheck(SceneCheck check);

// The build list of the content CheckContent is checking (empty outside it), for scene checks
// that judge scene names.
const std::vector<std::string>& CheckedBuildList();

// Checks over the whole content (e.g. which scenes nothing names), run once after every scene
// was checked; a module keeps what its scene checks saw and forgets it here.
using ContentWideCheck = void (*)(const std::vector<std::string>& buildList,
                                  std::vector<ContentError>& errors);
bool AddContentWideCheck(ContentWideCheck check);

}  // namespace eng
