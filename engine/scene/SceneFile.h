#pragma once
// Reading content: the build list, scene files, shared templates and run-time object templates.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Assets.h"

namespace eng {

// Parses a content file (comments allowed). On a syntax error, reports "line L, column C".
std::optional<Json> ReadContentJson(const std::filesystem::path& file, const std::string& shownName,
                                    std::vector<ContentError>& errors);

// The content folder and its build list (scenes.json).
struct ContentRoot {
  std::filesystem::path dir;
  std::vector<std::string> scenes;

  static std::optional<ContentRoot> Open(const std::filesystem::path& dir,
                                         std::vector<ContentError>& errors);
  int IndexOf(const std::string& name) const;
  std::filesystem::path ScenePath(const std::string& name) const;
};

// Objects nested deeper than this (counted from the scene root) are refused. Built-in scenes
// nest 13 levels, the HUD template included.
constexpr int kMaxObjectDepth = 100;

// True for names that can be a scene or asset file name: no separators, no "..".
bool IsPlainName(const std::string& name);

// An object template ("template:NAME"): a file under templates/ cloned into scenes.
struct ObjectTemplate {
  static constexpr const char* kAssetPrefix = "template";
  std::string name;
  std::string file;                      // shown in errors
  std::vector<std::string> rootPointer;  // where the root object sits in its file, for errors
  Json root;                             // the template's root object
};

// When a file last changed, to tell a cached parse from a stale one.
struct Stamp {
  bool exists = false;
  std::uintmax_t size = 0;
  long long time = 0;
  bool operator==(const Stamp&) const = default;
  static Stamp Of(const std::filesystem::path& file);
};

// The template NAME of a content folder, parsed once per process and again when its file
// changes. nullptr with `error` (and any parse errors in `errors`) when it cannot be used.
std::shared_ptr<const ObjectTemplate> LoadObjectTemplate(const std::filesystem::path& contentDir,
                                                         const std::string& name,
                                                         std::vector<ContentError>& errors,
                                                         std::string& error);

// Every template a scene file places, also inside templates, as loaded when it was checked.
using PlacedTemplates = std::vector<std::shared_ptr<const ObjectTemplate>>;

// A scene file, parsed once per process and again when the file changes (as templates are).
// `json` is null, with the parse errors in `errors`, when it cannot be read or parsed;
// `templates` is null until a check of its templates found them all (NoteSceneTemplates).
struct LoadedSceneFile {
  std::shared_ptr<const Json> json;
  std::shared_ptr<const PlacedTemplates> templates;
};
LoadedSceneFile LoadSceneFile(const std::filesystem::path& file, const std::string& shownName,
                              std::vector<ContentError>& errors);
// Keeps the templates a check of `json` (read from `file`) found, for the next load.
void NoteSceneTemplates(const std::filesystem::path& file, const std::shared_ptr<const Json>& json,
                        PlacedTemplates templates);
// True when every template is still what its file holds (none changed since).
bool TemplatesCurrent(const std::filesystem::path& contentDir, const PlacedTemplates& templates);

// Parses `files` and the templates they place on a background thread, in order, so that the
// loads that follow find them parsed. Files that fail are left for the load to report.
void PrepareSceneFiles(const std::filesystem::path& contentDir,
                       std::vector<std::filesystem::path> files);
// Returns once every file given to PrepareSceneFiles so far is parsed.
void WaitForPreparedSceneFiles();

// Builds objects from their JSON description into an engine.
class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, std::filesystem::path contentDir, std::vector<ContentError>& errors);
  ~SceneBuilder();

  // Builds every object of a parsed scene file; references are resolved before returning.
  // Awake/OnEnable run only when `activate` is set (the content checker builds without).
  std::vector<SceneObject*> BuildScene(const Json& scene, const std::string& file, bool activate);
  // Clones an object template under a parent (or as a root) and activates it.
  SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject* parent, bool activate = true);
  // Parses every timeline of the scene's "timelines" section, also unreferenced ones.
  void CheckAllTimelines();
  SceneAssets* assets() { return assets_.get(); }

 private:
  SceneObject* BuildObject(const Json& j, SceneObject* parent, LoadContext& ctx,
                           std::vector<std::string>& templateStack);
  void BuildComponents(const Json& list, SceneObject& o, LoadContext& ctx);
  void ApplyOverrides(const Json& set, SceneObject& root, LoadContext& ctx);
  void ResolveReferences(LoadContext& ctx, SceneObject* scope);
  static std::optional<std::unordered_map<std::string, SceneObject*>> PathIndex(Engine& engine);

  Engine& engine_;
  std::filesystem::path contentDir_;
  std::vector<ContentError>& errors_;
  Json sceneTimelines_;
  int depth_ = 0;  // of the object being built
  std::string sceneFile_;
  std::unique_ptr<SceneAssets> assets_;
};

}  // namespace eng
