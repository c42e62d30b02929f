#include "engine/scene/SceneManager.h"

namespace eng {

namespace {
// Counts a build in progress for as long as it lives, also when a hook throws.
struct BuildingScope {
  int& count;
  explicit BuildingScope(int& c) : count(c) { ++count; }
  ~BuildingScope() { --count; }
};
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

bool SceneManager::SetContent(const std::filesystem::path& dir, std::vector<ContentError>& errors) {
  const size_t before = errors.size();
  auto root = ContentRoot::Open(dir, errors);
  if (!root) return false;
  content_ = std::move(*root);
  return errors.size() == before;
}

bool SceneManager::Accept(const std::string& name) {
  if (content_.IndexOf(name) < 0) {
    engine_.log().Error("scene \"" + name + "\" is not in the build list; not loaded");
    return false;
  }
  return true;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Accept(name)) return false;
  if (engine_.inFrame() || building_ > 0)
    pendingSync_ = name;  // switched at the end of the frame
  else
    Open(name);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    engine_.log().Error("no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(content_.scenes[buildIndex]);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Accept(name)) return nullptr;
  auto load = std::make_shared<AsyncLoad>();
  load->scene = name;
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
    if (asyncFramesLeft_ > 0) {
      --asyncFramesLeft_;
      load->progress = 0.9f * float(asyncFrames - asyncFramesLeft_) / float(asyncFrames);
    } else if (load->allowSceneActivation) {
      pendingAsync_.reset();
      Open(load->scene);
      load->progress = 1;
      load->isDone = true;
      // A callback may add callbacks; walk by index.
      for (size_t i = 0; i < load->completed.size(); ++i) load->completed[i]();
    }
  }
  if (phase == FramePhase::EndOfFrame) {
    if (!pendingSync_.empty()) {
      std::string name = std::move(pendingSync_);
      pendingSync_.clear();
      Open(name);
    }
  }
}

void SceneManager::Open(const std::string& name) {
  engine_.NotifySceneUnload();
  engine_.DestroySceneObjects();
  engine_.prefs().Save();
  engine_.prefs().Checkpoint();

  const std::string shown = "scenes/" + name + ".json";
  const size_t before = errors_.size();
  active_ = name;
  loaded_.push_back(name);
  // The builder stays for the scene's life: run-time clones share its asset cache.
  builder_ = std::make_unique<SceneBuilder>(engine_, content_.dir, errors_);
  {
    BuildingScope building(building_);
    if (auto json = ReadContentJson(content_.ScenePath(name), shown, errors_))
      builder_->BuildScene(*json, shown, true);
  }
  for (size_t i = before; i < errors_.size(); ++i) engine_.log().Error(errors_[i].ToString());
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](name);
}

SceneObject* SceneManager::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
  if (!builder_) builder_ = std::make_unique<SceneBuilder>(engine_, content_.dir, errors_);
  const size_t before = errors_.size();
  SceneObject* o;
  {
    BuildingScope building(building_);
    o = builder_->Instantiate(tmpl, parent);
  }
  for (size_t i = before; i < errors_.size(); ++i) engine_.log().Error(errors_[i].ToString());
  return o;
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace eng
