#pragma once
// Opens scenes by name from the build list, at once or over a few frames with a progress value.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneFile.h"

namespace eng {

// The handle of an asynchronous load.
struct AsyncLoad {
  std::string scene;
  float progress = 0;  // 0 to 0.9 while loading, 1 once the scene is open
  bool isDone = false;
  bool allowSceneActivation = true;
  std::vector<std::function<void()>> completed;
  std::shared_ptr<const Json> file;  // the scene file, read when the load was asked for
};

class SceneManager : public EngineSystem {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager() override;

  // Reads the build list; false (with errors) when it cannot be used.
  bool SetContent(const std::filesystem::path& dir, std::vector<ContentError>& errors);
  const ContentRoot& content() const { return content_; }
  bool hasContent() const { return !content_.dir.empty(); }

  // Replaces the open scene. Inside a frame the switch happens at the end of that frame, so
  // the caller is never destroyed under its own feet; a hook of a scene being opened outside a
  // frame (a boot scene's Awake) gets its switch at the end of the next frame.
  // A load is refused (false / nullptr, a log line, the refusal listeners told) for a name
  // outside the build list and for a scene that cannot be built: its file or a template it
  // places is unreadable, not JSON, or nested too deep. The open scene then stays as it is.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);

  const std::string& activeSceneName() const { return active_; }
  int activeSceneBuildIndex() const { return content_.IndexOf(active_); }
  int sceneCountInBuildSettings() const { return static_cast<int>(content_.scenes.size()); }
  const std::vector<std::string>& scenesLoaded() const { return loaded_; }
  // Content errors found while opening scenes (also written to the log).
  const std::vector<ContentError>& errors() const { return errors_; }

  // Clones a template into the open scene.
  SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr);
  // A copy of a live object under `parent` (or as a root), written from its registered fields
  // and built like a template, so references inside it point into the copy. Components that
  // content cannot place are left out; the path of each one's object goes to `notCopied`.
  SceneObject* InstantiateCopy(const SceneObject& source, SceneObject* parent,
                               std::vector<std::string>* notCopied = nullptr);

  // Runs after each scene switch with the new scene's name.
  void AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  // Runs for each refused load with the scene's name and the reason (the first error).
  void AddLoadRefusedListener(
      std::function<void(const std::string& name, const std::string& reason)> listener);
  // The reason of the last refused load ("" before any).
  const std::string& lastRefusal() const { return lastRefusal_; }

  void Step(FramePhase phase) override;
  // How many frames an asynchronous load takes before it can be activated.
  int asyncFrames = 3;

 private:
  // The scene's file, read and checked; nullptr when the load must be refused.
  std::shared_ptr<const Json> Accept(const std::string& name);
  void Refuse(const std::string& name, const std::string& reason);
  void Open(const std::string& name, const Json& file);

  Engine& engine_;
  ContentRoot content_;
  std::string active_;
  std::vector<std::string> loaded_;
  std::vector<ContentError> errors_;
  std::unique_ptr<SceneBuilder> builder_;
  std::string pendingSync_;
  std::shared_ptr<const Json> pendingSyncFile_;
  std::string lastRefusal_;
  std::vector<std::function<void(const std::string&, const std::string&)>> refusedListeners_;
  std::shared_ptr<AsyncLoad> pendingAsync_;
  int asyncFramesLeft_ = 0;
  std::vector<std::function<void(const std::string&)>> listeners_;
  int building_ = 0;  // > 0 while a scene or clone is being built (its hooks may load scenes)
};

}  // namespace eng
