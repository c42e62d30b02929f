#pragma once
// Validates a content folder without running any game code.
#include <filesystem>
#include <string>
#include <vector>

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
std::string ComponentPointer(Engine& engine, const Component& component);

// Content modules add checks of their own (e.g. a component that knows how often a timeline
// calls it); each runs on every scene after it was built, before any hook ran.
using SceneCheck = void (*)(Engine& engine, const std::string& sceneFile,
                            std::vector<ContentError>& errors);
bool AddSceneCheck(SceneCheck check);

}  // namespace eng
