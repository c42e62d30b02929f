/*
 * Gives static callers one scene component to borrow frames, coroutines and web polling from.
 * GetInstance returns the live hub or builds a new one, and CreateTimeLoop and CreateWebRequest go
 * through it before starting their routines on it. The hub is reached through a weak-style
 * reference, while the events and the two loop maps are static and outlive it, so a new hub first
 * empties the maps. The entries of both maps share the loop's id and are added and removed
 * together.
 */
#include "game/util/CommonBehaviour.h"

#include <stdexcept>

#include "engine/core/ApplicationPause.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/util/ToolkitErrors.h"

namespace game {

eng::Ref<CommonBehaviour> CommonBehaviour::instance;
StaticEvent<> CommonBehaviour::onUpdate;
StaticEvent<> CommonBehaviour::onFixedUpdate;
StaticEvent<bool> CommonBehaviour::onApplicationPause;
std::map<int, eng::RoutineHandle> CommonBehaviour::runningRoutines;
std::map<int, std::shared_ptr<CommonBehaviour::TimeLoop>> CommonBehaviour::runningTimeLoop;

CommonBehaviour& CommonBehaviour::GetInstance() {
  // A hub already marked for destruction counts as gone, so nothing new is started on an object
  // about to disappear.
  if (CommonBehaviour* hub = instance.get(); hub && !hub->destroyRequested()) return *hub;
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) throw std::logic_error("CommonBehaviour: no engine is running");
  // The loops of an earlier hub went with its scene: forget them, so their ids are free again
  // and their owners can see they stopped.
  for (auto& [id, loop] : runningTimeLoop) loop->SetRunning(false);
  runningTimeLoop.clear();
  runningRoutines.clear();
  eng::SceneObject& object = engine->CreateObject("Common Object for Utility");
  CommonBehaviour& hub = object.AddComponent<CommonBehaviour>();
  instance = eng::Ref<CommonBehaviour>(&hub);
  return hub;
}

void CommonBehaviour::Awake() {
  // Set here as well as in GetInstance, so a hub that wakes without having been made there becomes
  // the shared one too.
  instance = eng::Ref<CommonBehaviour>(this);
  web_ = std::make_unique<WebClient>();
  eng::Ref<CommonBehaviour> self(this);
  // The callback holds a reference rather than the bare pointer, so a pause raised after the hub
  // has gone finds null and is ignored.
  pauseListener_ = engine().System<eng::ApplicationPause>().Listen([self](bool paused) {
    if (self.get() && onApplicationPause.HasListeners()) onApplicationPause.Raise(paused);
  });
}

void CommonBehaviour::OnDestroy() {
  engine().System<eng::ApplicationPause>().Unlisten(pauseListener_);
  web_.reset();
}

void CommonBehaviour::Update() {
  if (onUpdate.HasListeners()) onUpdate.Raise();
}

void CommonBehaviour::FixedUpdate() {
  if (onFixedUpdate.HasListeners()) onFixedUpdate.Raise();
}

void CommonBehaviour::CreateTimeLoop(std::shared_ptr<TimeLoop> loop) {
  if (!loop) throw std::invalid_argument("CommonBehaviour: no time loop given");
  CommonBehaviour& hub = GetInstance();
  const int id = loop->id();
  if (runningTimeLoop.count(id))
    throw DuplicateKeyError("CommonBehaviour: a time loop with id " + std::to_string(id) +
                            " is registered already");
  runningTimeLoop.emplace(id, loop);
  runningRoutines[id] = hub.StartCoroutine(Loop(loop), "TimeLoop " + std::to_string(id));
}

std::shared_ptr<CommonBehaviour::TimeLoop> CommonBehaviour::GetTimeLoop(int id) {
  auto it = runningTimeLoop.find(id);
  if (it == runningTimeLoop.end())
    throw KeyNotFoundError("CommonBehaviour: no time loop with id " + std::to_string(id));
  return it->second;
}

// Loop leaves the maps alone when it ends, so a loop ended by SetRunning(false) keeps its id taken
// until StopTimeLoop or a new hub clears it.
bool CommonBehaviour::IsAnyLoopWithKey(int id) {
  return runningRoutines.count(id) > 0;
}

void CommonBehaviour::StopTimeLoop(int id) {
  // Throws for an unknown id before anything changes; the local pointer also keeps the loop alive
  // while its entries are erased.
  std::shared_ptr<TimeLoop> loop = GetTimeLoop(id);
  loop->SetRunning(false);
  auto routine = runningRoutines.find(id);
  if (routine != runningRoutines.end()) {
    // Reads instance directly because GetInstance could build a new hub, which clears
    // runningRoutines and would leave the iterator dangling.
    if (CommonBehaviour* hub = instance.get()) hub->StopCoroutine(routine->second);
    runningRoutines.erase(routine);
  }
  runningTimeLoop.erase(id);
}

// Counts elapsed as a fraction of the interval, so SetInterval takes effect midway and keeps the
// share already waited. With interval 2 and frames of 0.5 s each frame adds 0.25: the fourth
// reaches exactly 1, which is not enough, and the fifth fires at 1.25 and restarts from 0.
eng::Routine CommonBehaviour::Loop(std::shared_ptr<TimeLoop> loop) {
  if (!loop->running()) co_return;
  float elapsed = 0;
  loop->onTimeLoopEvent.Raise();
  for (;;) {
    co_await eng::NextFrame();
    const float dt = eng::Time::deltaTime();
    const float interval = loop->interval();
    // An interval of 0 fires on every frame that game time moves.
    if (interval > 0)
      elapsed += dt / interval;
    else if (dt > 0)
      elapsed = 2;
    // Runs at most once per frame, since elapsed is reset before the event; a long frame gives one
    // firing, not several.
    while (elapsed > 1) {
      if (!loop->running()) co_return;
      elapsed = 0;
      loop->onTimeLoopEvent.Raise();
    }
  }
}

std::shared_ptr<const WebRequest> CommonBehaviour::CreateWebRequest(const std::string& url,
                                                                    OnWebResponse listner,
                                                                    float timeoutSeconds) {
  CommonBehaviour& hub = GetInstance();
  hub.engine().log().Info("CreateWebRequest: " + UrlForLog(url));
  std::shared_ptr<WebRequest> request = hub.web_->Get(url, timeoutSeconds);
  // The routine shares ownership of the request, so the caller may drop the returned pointer and
  // the listener still gets its answer.
  hub.StartCoroutine(WaitForResponse(eng::Ref<CommonBehaviour>(&hub), request, std::move(listner)),
                     "WebRequest");
  return request;
}

// Takes its parameters by value because the coroutine outlives the call that started it. If the
// hub goes away first, the routine ends without calling the listener.
eng::Routine CommonBehaviour::WaitForResponse(eng::Ref<CommonBehaviour> hub,
                                              std::shared_ptr<WebRequest> request,
                                              OnWebResponse listener) {
  // Always a later frame than the request's, even for a refused address.
  do {
    co_await eng::NextFrame();
    CommonBehaviour* h = hub.get();
    if (!h) co_return;
    h->PollWeb();
  } while (!request->isDone());
  if (listener) listener(*request);
}

void CommonBehaviour::PollWeb() {
  // Once a frame, whatever the number of requests waiting.
  const uint64_t frame = engine().time().frameCount;
  // With three requests waiting, the first routine to resume polls for all of them and the other
  // two return here. The client is null once OnDestroy has released it.
  if (polledFrame_ == frame || !web_) return;
  polledFrame_ = frame;
  web_->Poll();
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::CommonBehaviour, "CommonBehaviour") {
  t.base<eng::Behaviour>();
}
