#pragma once
// A hub for code that is not a component itself: a hidden object ("Common Object for
// Utility", made on first use, gone with the scene) that rebroadcasts the per-frame,
// physics-step and pause notifications as static events, runs repeating time loops by integer
// id, and waits for web requests.
//
// Errors: CreateTimeLoop with a taken id raises DuplicateKeyError; GetTimeLoop and StopTimeLoop
// with an unknown id raise KeyNotFoundError. A listener that throws ends the routine that
// raised it (the engine logs it); the frame goes on.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/util/StaticEvent.h"
#include "game/util/WebRequest.h"

namespace game {

class CommonBehaviour : public eng::Behaviour {
 public:
  using OnUpdateEvent = std::function<void()>;
  using OnFixedUpdateEvent = std::function<void()>;
  using OnApplicationPauseEvent = std::function<void(bool isPaused)>;
  using OnTimeLoopEvent = std::function<void()>;
  using OnWebResponse = std::function<void(const WebRequest& request)>;

  // A repeating timer: fires when started, then on the first frame after more than `interval`
  // seconds of game time since the last firing (time beyond the interval is dropped).
  class TimeLoop {
   public:
    TimeLoop(int id, int interval) : id_(id), interval_(static_cast<float>(interval)) {}
    int id() const { return id_; }
    float interval() const { return interval_; }
    void SetInterval(float seconds) { interval_ = seconds; }
    // Cleared to stop the loop at its next due firing, without firing.
    bool running() const { return running_; }
    void SetRunning(bool running) { running_ = running; }
    StaticEvent<> onTimeLoopEvent;

   private:
    int id_;
    float interval_;
    bool running_ = true;
  };

  static eng::Ref<CommonBehaviour> instance;
  static StaticEvent<> onUpdate;
  static StaticEvent<> onFixedUpdate;
  static StaticEvent<bool> onApplicationPause;
  static std::map<int, eng::RoutineHandle> runningRoutines;
  static std::map<int, std::shared_ptr<TimeLoop>> runningTimeLoop;

  // The hub, made on first use in the current engine's scene.
  static CommonBehaviour& GetInstance();
  static void CreateTimeLoop(std::shared_ptr<TimeLoop> loop);
  static std::shared_ptr<TimeLoop> GetTimeLoop(int id);
  static bool IsAnyLoopWithKey(int id);
  static void StopTimeLoop(int id);
  // Logs the address, fetches it (http and https only) and calls `listner` with the finished
  // request on a later frame: a response, or a failure (refused, timed out, not http).
  static std::shared_ptr<const WebRequest> CreateWebRequest(const std::string& url,
                                                            OnWebResponse listner,
                                                            float timeoutSeconds = 30);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  static eng::Routine Loop(std::shared_ptr<TimeLoop> loop);
  static eng::Routine WaitForResponse(eng::Ref<CommonBehaviour> hub,
                                      std::shared_ptr<WebRequest> request, OnWebResponse listener);
  void PollWeb();

  std::unique_ptr<WebClient> web_;
  uint64_t polledFrame_ = 0;
  eng::ListenerHandle pauseListener_;
};

}  // namespace game
