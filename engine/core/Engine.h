#pragma once
// The engine: owns the scene objects, the frame loop, routines, invocations and services.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"

namespace eng {

// Parts of the frame that engine modules (tweens, timelines, UI, physics, rendering) hook into.
enum class FramePhase { Input, SceneActivation, FixedStep, Tweens, Timelines, Render, EndOfFrame };

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Step(FramePhase phase) {}
  // Called when the open scene is replaced, before its objects are destroyed.
  virtual void OnSceneUnload() {}
};

struct TimeState {
  double time = 0, unscaledTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Screen size in pixels and the safe area (the part not covered by notches), origin bottom-left.
struct ScreenState {
  int width = 540, height = 960;
  float safeX = 0, safeY = 0, safeWidth = 540, safeHeight = 960;
  float dpi = 160;
};

class Engine {
 public:
  explicit Engine(Services services = Services::Recording());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game (the most recently created one that still lives).
  static Engine& Current();
  static Engine* CurrentOrNull();

  // A new active object, a root of the scene unless a parent is given.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, bool rect = false);
  // Deactivates at once, frees at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Survives scene loads.
  void KeepAlive(SceneObject& root);

  // One frame: unscaled seconds since the last one.
  void Tick(float unscaledDt);
  bool inFrame() const { return inFrame_; }

  // While suspended, new objects do not run Awake/OnEnable; the scene loader builds a whole
  // tree, resolves references, then activates it.
  void SuspendActivation() { ++activationSuspended_; }
  void ResumeActivation(const std::vector<SceneObject*>& roots);
  bool activationSuspended() const { return activationSuspended_ > 0; }

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  SceneObject* FindByPath(std::string_view path) const;
  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;  // active in the hierarchy only
  template <class T>
  T* FindObjectOfType() const {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }
  // Calls f for every object in hierarchy order.
  void ForEachObject(const std::function<void(SceneObject&)>& f, bool activeOnly) const;
  // Changes whenever an object or component is made, destroyed, moved in the tree, turned
  // active or inactive in the hierarchy, or a behaviour is enabled or disabled, so a reader can
  // keep what it found in the tree until the number moves. Tags and other fields are not
  // tracked.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChange() { ++hierarchyVersion_; }

  ScreenState& screen() { return screen_; }
  void SetScreenSize(int width, int height) {
    screen_.width = width;
    screen_.height = height;
    screen_.safeX = screen_.safeY = 0;
    screen_.safeWidth = float(width);
    screen_.safeHeight = float(height);
  }
  // The persistent data folder (preferences, screen captures, event logs).
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Services& services() { return services_; }
  Prefs& prefs() { return *services_.prefs; }
  Log& log() { return *services_.log; }
  RoutineScheduler& routines() { return routines_; }

  // Named invocations (see Behaviour::Invoke).
  void Invoke(Behaviour& host, const std::string& op, float delay, float interval);
  void CancelInvoke(Behaviour& host, const std::string* op);
  bool IsInvoking(const Behaviour& host, const std::string* op) const;

  // Engine modules, created on first use and kept for the engine's life.
  template <class S>
  S& System() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systems_.emplace(typeid(S), std::move(owned));
    systemOrder_.push_back(&ref);
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  void NotifySceneUnload();
  // Destroys every root object except keep-alive ones, at once (scene replacement).
  void DestroySceneObjects();

  // Hooks that run once each frame at a phase; the front-end uses these.
  void AddFrameHook(FramePhase phase, std::function<void()> hook);

  // Internal: lifecycle bookkeeping called by SceneObject and Behaviour.
  void RegisterEnabled(Behaviour& b);
  void UnregisterEnabled(Behaviour& b);

 private:
  void RunPhase(FramePhase phase);
  void RunStarts();
  void RunInvokes();
  void FlushDestroys();
  void CompactUpdateList();
  void AddToUpdateList(Behaviour& b);
  template <uint8_t kHook, void (Behaviour::*kCall)()>
  void RunFrameHook();

  Services services_;
  TimeState time_;
  ScreenState screen_;
  std::filesystem::path dataDir_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  // Started, enabled behaviours in update order; entries are cleared on disable and compacted
  // at the end of the frame. The hook bits are copied here so a loop skips a behaviour without
  // touching its memory.
  struct UpdateEntry {
    Behaviour* behaviour;
    uint8_t hooks;
    int order;  // the type's execution order; the list is kept sorted by it (stable)
  };
  std::vector<UpdateEntry> updateList_;
  bool updateOrderDirty_ = false;  // a joiner's order is below the last entry's
  void SortUpdateList();
  size_t updateHoles_ = 0;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<SceneObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  RoutineScheduler routines_;
  struct InvokeEntry {
    Ref<Behaviour> host;
    std::string op;
    double due;
    float interval;  // < 0: once
    bool cancelled = false;
  };
  std::vector<InvokeEntry> invokes_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;
  std::vector<std::pair<FramePhase, std::function<void()>>> frameHooks_;
  int activationSuspended_ = 0;
  uint64_t hierarchyVersion_ = 0;
  bool inFrame_ = false;
  double fixedAccumulator_ = 0;
  Engine* previous_ = nullptr;
  friend class SceneObject;
};

// Static access to the current engine's clocks, for game code.
struct Time {
  static float deltaTime() { return Engine::Current().time().deltaTime; }
  static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
  static double time() { return Engine::Current().time().time; }
  static double unscaledTime() { return Engine::Current().time().unscaledTime; }
  static float timeScale() { return Engine::Current().time().timeScale; }
  static void SetTimeScale(float s) { Engine::Current().time().timeScale = s < 0 ? 0 : s; }
  static float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
  static uint64_t frameCount() { return Engine::Current().time().frameCount; }
};

struct Screen {
  static int width() { return Engine::Current().screen().width; }
  static int height() { return Engine::Current().screen().height; }
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  std::vector<T*> out;
  ForEachObject(
      [&](SceneObject& o) {
        for (auto& c : o.components())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      },
      true);
  return out;
}

}  // namespace eng
