/*
 * Switches between the scenes of the build list and clones objects into the running scene. A load
 * request is first checked in Accept, which parses the file and the templates it places, so a
 * refused request leaves the running scene untouched. An accepted one is opened at once or held as
 * pending until Step reaches the right frame phase, and every path ends in Open. Open tears down
 * the old scene before it builds the new one with a fresh SceneBuilder, which later clones reuse.
 * SetContent has to succeed first, as names, indexes and paths are looked up in the content root
 * it stores.
 */
#include "engine/scene/SceneManager.h"

#include <set>

namespace eng {

namespace {
// Counts a build in progress for as long as it lives, also when a hook throws.
struct BuildingScope {
  // A count rather than a flag, because builds nest: a hook that clones an object during
  // BuildScene takes it from 1 to 2 and back to 1, and the outer build still counts as running.
  int& count;
  explicit BuildingScope(int& c) : count(c) { ++count; }
  ~BuildingScope() { --count; }
};
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

// False has two meanings: the build list could not be opened and the former content stays, or it
// was opened with errors and the new content is already in place.
bool SceneManager::SetContent(const std::filesystem::path& dir, std::vector<ContentError>& errors) {
  // The caller's list may already hold entries, so only growth counts as failure.
  const size_t before = errors.size();
  auto root = ContentRoot::Open(dir, errors);
  if (!root) return false;
  content_ = std::move(*root);
  // Parsed ahead on another thread: a day opened later does not parse in the frame asking.
  std::vector<std::filesystem::path> files;
  for (const std::string& scene : content_.scenes) files.push_back(content_.ScenePath(scene));
  PrepareSceneFiles(content_.dir, std::move(files));
  return errors.size() == before;
}

namespace {
constexpr const char* kNotListed = "is not in the build list";

// Every template the objects place, also inside other templates, is loadable. `file` and
// `where` name the place of the objects array, for the error.
bool TemplatesLoad(const Json& objects, const std::filesystem::path& contentDir,
                   const std::string& file, const std::string& where, std::set<std::string>& seen,
                   PlacedTemplates& placed, std::vector<ContentError>& errors) {
  // Missing structure is no template failure: anything but an array counts as having nothing to
  // load, and entries that are not objects are skipped.
  if (!objects.is_array()) return true;
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& o = objects[i];
    if (!o.is_object()) continue;
    // Grows with the nesting: the third child of the second object is reported at
    // "/objects/1/children/2/template".
    const std::string at = where + "/" + std::to_string(i);
    if (auto t = o.find("template"); t != o.end() && t->is_string()) {
      std::string name = t->get<std::string>();
      // The prefix is optional and 9 characters long, so "template:Door" and "Door" name the same
      // template and share one entry in `seen`.
      if (name.rfind("template:", 0) == 0) name = name.substr(9);
      // Names are recorded before descending, so a template placed many times is loaded once and
      // one that places itself does not recurse forever.
      if (seen.insert(name).second) {
        std::string error;
        auto tmpl =
            IsPlainName(name) ? LoadObjectTemplate(contentDir, name, errors, error) : nullptr;
        if (!tmpl) {
          // `error` is still empty when the name was rejected before any load was tried. The entry
          // points at the placing object and comes after any parse errors of the template itself.
          errors.push_back(
              {file, at + "/template", error.empty() ? "not a template name" : error, false});
          return false;
        }
        placed.push_back(tmpl);
        // Paths inside a template start at its own file: "/children" when the root object is the
        // whole file, "/objects/0/children" otherwise.
        const std::string inside = tmpl->rootPointer.empty() ? "" : "/objects/0";
        if (auto c = tmpl->root.find("children"); c != tmpl->root.end())
          if (!TemplatesLoad(*c, contentDir, tmpl->file, inside + "/children", seen, placed,
                             errors))
            return false;
      }
    }
    if (auto c = o.find("children"); c != o.end())
      if (!TemplatesLoad(*c, contentDir, file, at + "/children", seen, placed, errors))
        return false;
  }
  return true;
}
}  // namespace

void SceneManager::Refuse(const std::string& name, const std::string& reason) {
  lastRefusal_ = reason;
  // The two wordings let the reason read as a sentence: one continues from the scene name, the
  // others follow a colon.
  engine_.log().Error(reason == kNotListed ? "scene \"" + name + "\" " + reason + "; not loaded"
                                           : "scene \"" + name + "\" not loaded: " + reason);
  for (size_t i = 0; i < refusedListeners_.size(); ++i) refusedListeners_[i](name, reason);
}

// Returns the parsed file only when it and its templates loaded without error, otherwise null
// after Refuse has run. The shared pointer keeps this parse alive until a delayed switch uses it.
std::shared_ptr<const Json> SceneManager::Accept(const std::string& name) {
  if (content_.IndexOf(name) < 0) {
    Refuse(name, kNotListed);
    return nullptr;
  }
  const std::string shown = "scenes/" + name + ".json";
  std::vector<ContentError> errors;
  const std::filesystem::path path = content_.ScenePath(name);
  const LoadedSceneFile loaded = LoadSceneFile(path, shown, errors);
  const std::shared_ptr<const Json>& json = loaded.json;
  if (json && json->is_object()) {
    // A file checked before needs its templates walked again only when one of them changed.
    if (!loaded.templates || !TemplatesCurrent(content_.dir, *loaded.templates)) {
      std::set<std::string> seen;
      PlacedTemplates placed;
      if (auto objects = json->find("objects"); objects != json->end())
        TemplatesLoad(*objects, content_.dir, shown, "/objects", seen, placed, errors);
      // Noted only after a clean walk, so a scene with a broken template is walked again on the
      // next request.
      if (errors.empty()) NoteSceneTemplates(path, json, std::move(placed));
    }
  } else if (json) {
    errors.push_back({shown, "/", "a scene file is an object", false});
  }
  if (!errors.empty()) {
    // The first error becomes the refusal reason and is logged by Refuse, so this loop starts at
    // the second: of three errors, two are logged here.
    for (size_t i = 1; i < errors.size(); ++i) engine_.log().Error(errors[i].ToString());
    Refuse(name, errors.front().ToString());
    return nullptr;
  }
  return json;
}

// True means accepted, not yet opened: the switch may still be waiting for the end of the frame.
bool SceneManager::LoadScene(const std::string& name) {
  auto file = Accept(name);
  if (!file) return false;
  // Opening destroys the scene's objects and replaces the builder, which must not happen under a
  // running frame or build. Of several requests in one frame the last accepted one wins.
  if (engine_.inFrame() || building_ > 0) {
    pendingSync_ = name;  // switched at the end of the frame
    pendingSyncFile_ = std::move(file);
  } else {
    // Outside a frame (the game starting): the files prepared ahead are finished first, so
    // the frames that follow find them parsed.
    WaitForPreparedSceneFiles();
    Open(name, *file);
  }
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  // An index out of range is only logged; it does not pass through Refuse, so listeners are not
  // called and the last refusal stays as it was.
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    engine_.log().Error("no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(content_.scenes[buildIndex]);
}

// The file is checked and parsed here, so the frames counted down in Step only delay the switch.
// Returns null when refused, and an earlier pending load is then kept.
std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto file = Accept(name);
  if (!file) return nullptr;
  auto load = std::make_shared<AsyncLoad>();
  load->scene = name;
  load->file = std::move(file);
  pendingAsync_ = load;  // a newer request replaces an unfinished one
  asyncFramesLeft_ = asyncFrames;
  return load;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    engine_.log().Error("no scene at build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return LoadSceneAsync(content_.scenes[buildIndex]);
}

void SceneManager::Step(FramePhase phase) {
  if (phase == FramePhase::SceneActivation && pendingAsync_) {
    auto load = pendingAsync_;
    // With asyncFrames at 3 the progress goes 0.3, 0.6, 0.9, and the scene opens in the next
    // activation phase at the earliest. With 0 this branch is skipped, so the division never sees
    // zero.
    if (asyncFramesLeft_ > 0) {
      --asyncFramesLeft_;
      load->progress = 0.9f * float(asyncFrames - asyncFramesLeft_) / float(asyncFrames);
    } else if (load->allowSceneActivation) {
      // Cleared before Open, so that a load requested by a hook of the new scene is not wiped
      // afterwards; the local pointer keeps this one alive.
      pendingAsync_.reset();
      Open(load->scene, *load->file);
      load->file.reset();
      load->progress = 1;
      load->isDone = true;
      // A callback may add callbacks; walk by index.
      for (size_t i = 0; i < load->completed.size(); ++i) load->completed[i]();
    }
  }
  if (phase == FramePhase::EndOfFrame) {
    if (!pendingSync_.empty()) {
      // Taken out before Open for the same reason: a hook that asks for another scene fills these
      // fields again, and that request waits for a later end of frame.
      std::string name = std::move(pendingSync_);
      auto file = std::move(pendingSyncFile_);
      pendingSync_.clear();
      pendingSyncFile_.reset();
      Open(name, *file);
    }
  }
}

void SceneManager::Open(const std::string& name, const Json& file) {
  engine_.NotifySceneUnload();
  engine_.DestroySceneObjects();
  // Saved after the old objects are gone, so preferences written while they were torn down are
  // included.
  engine_.prefs().Save();
  engine_.prefs().CheckpointSoon();

  const std::string shown = "scenes/" + name + ".json";
  // Only errors added by this build are logged below. They do not stop the switch: listeners are
  // still told the scene is loaded.
  const size_t before = errors_.size();
  active_ = name;
  loaded_.push_back(name);
  // The builder stays for the scene's life: run-time clones share its asset cache.
  builder_ = std::make_unique<SceneBuilder>(engine_, content_.dir, errors_);
  {
    BuildingScope building(building_);
    builder_->BuildScene(file, shown, true);
  }
  for (size_t i = before; i < errors_.size(); ++i) engine_.log().Error(errors_[i].ToString());
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](name);
}

namespace {
// The object's description in scene-file form, written from its registered fields.
Json Describe(const SceneObject& o, std::vector<std::string>* notCopied) {
  Registry& registry = Registry::Get();
  Json j = Json::object();
  j["name"] = o.name;
  j["tag"] = o.tag;
  j["layer"] = o.layer;
  j["active"] = o.activeSelf();
  if (const TypeInfo* transform = registry.TypeOf(o.transform()))
    j[o.rectTransform() ? "rect" : "transform"] = WriteRecord(*transform, &o.transform());
  Json components = Json::array();
  for (const auto& c : o.components()) {
    // The transform is already written under its own key, so it is not repeated among the
    // components.
    if (c.get() == &o.transform()) continue;
    const TypeInfo* type = registry.TypeOf(*c);
    // Components that are unregistered or cannot be created are left out, while their object and
    // its children are still copied. The object's path is noted once for each such component.
    if (!type || !type->create) {
      if (notCopied) notCopied->push_back(o.path());
      continue;
    }
    Json cj = WriteRecord(*type, type->fromComponent(c.get()));
    cj["type"] = type->name;
    components.push_back(std::move(cj));
  }
  j["components"] = std::move(components);
  Json children = Json::array();
  for (const auto& child : o.children()) children.push_back(Describe(*child, notCopied));
  j["children"] = std::move(children);
  return j;
}
}  // namespace

SceneObject* SceneManager::InstantiateCopy(const SceneObject& source, SceneObject* parent,
                                           std::vector<std::string>* notCopied) {
  ObjectTemplate copy;
  // The copy goes through the same path as a template from disk. The root pointer stays empty
  // because the description is the whole document, and the made-up file name shows in errors where
  // the copy came from.
  copy.name = source.name;
  copy.file = "(copy of " + source.path() + ")";
  copy.root = Describe(source, notCopied);
  return Instantiate(copy, parent);
}

SceneObject* SceneManager::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
  // Cloning may come before any scene was opened; Open later replaces this builder with its own.
  if (!builder_) builder_ = std::make_unique<SceneBuilder>(engine_, content_.dir, errors_);
  const size_t before = errors_.size();
  SceneObject* o;
  {
    // Hooks of the clone may request a scene; the count makes LoadScene hold that request until
    // the end of a frame.
    BuildingScope building(building_);
    o = builder_->Instantiate(tmpl, parent);
  }
  for (size_t i = before; i < errors_.size(); ++i) engine_.log().Error(errors_[i].ToString());
  return o;
}

void SceneManager::AddLoadRefusedListener(
    std::function<void(const std::string&, const std::string&)> listener) {
  refusedListeners_.push_back(std::move(listener));
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace eng
