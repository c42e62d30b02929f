/*
 * Drives the toolkit's features one operation at a time and writes what happened to the transcript
 * through Say. Most operations start something and return; the outcome is noted later by a
 * callback, so callbacks that need an object hold a Ref and look it up again when they run.
 * StartHub comes before StopLoop and ReportHub, since it registers the loop and the listeners
 * whose counters those two print. OnDestroy takes the hub listeners off again. Guard turns an
 * exception thrown during an operation into a note.
 */
#include "game/util/ToolkitSample.h"

#include <any>
#include <cstdio>
#include <exception>

#include "engine/core/ApplicationPause.h"
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Press.h"
#include "engine/ui/UiTweens.h"
#include "game/util/Circular.h"
#include "game/util/CommonBehaviour.h"

namespace game {

namespace {

// Shared by StartHub, which also reuses it for the deliberate duplicate, and StopLoop, so all of
// them mean the same loop.
constexpr int kLoopId = 7;

void Say(const std::string& text) {
  eng::NoteForPlayer("toolkit: " + text);
}

// One decimal place, so 12.34 reads "12.3". snprintf never writes past the buffer; a huge value is
// cut to 31 characters.
std::string Fixed(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", double(v));
  return buf;
}

}  // namespace

// Covers only what `f` does before it returns: a callback that `f` hands over and that runs later
// is outside this try block. Exceptions not derived from std::exception pass through.
template <class F>
void ToolkitSample::Guard(const char* what, F f) {
  try {
    f();
  } catch (const std::exception& e) {
    Say(std::string(what) + " failed: " + e.what());
  }
}

void ToolkitSample::Start() {
  // The name is copied now because it can't be read once the object is gone. References that are
  // already empty are left out, so they are never reported as gone.
  for (auto& ref : watched)
    if (eng::SceneObject* o = ref.get()) watching_.emplace_back(ref, o->name);
}

void ToolkitSample::Update() {
  for (auto it = watching_.begin(); it != watching_.end();) {
    eng::SceneObject* o = it->first.get();
    // An object whose destruction has been requested already counts as gone. Erasing its entry
    // means each object is reported once, and erase returns the next entry, which is why only the
    // other branch advances.
    if (!o || o->destroyRequested()) {
      Say("gone: " + it->second);
      it = watching_.erase(it);
    } else {
      ++it;
    }
  }
}

void ToolkitSample::OnDestroy() {
  // If StartHub never ran, the handles are still 0, which stands for no listener.
  CommonBehaviour::onUpdate.Remove(updateListener_);
  CommonBehaviour::onFixedUpdate.Remove(fixedListener_);
  CommonBehaviour::onApplicationPause.Remove(pauseListener_);
}

void ToolkitSample::Press(const std::string& path) {
  eng::PressResult r = eng::Press(engine(), path);
  if (!r.landed) Say("press " + path + " missed: " + r.why);
}

void ToolkitSample::Note(const std::string& text) {
  Say(text);
}

void ToolkitSample::StartHub() {
  Guard("StartHub", [&] {
    CommonBehaviour::GetInstance();
    // The listeners look the component up through this reference instead of capturing `this`, so a
    // call that comes after its destruction finds null and does nothing.
    eng::Ref<ToolkitSample> self(this);
    updateListener_ = CommonBehaviour::onUpdate.Add([self] {
      if (ToolkitSample* s = self.get()) ++s->frames_;
    });
    fixedListener_ = CommonBehaviour::onFixedUpdate.Add([self] {
      if (ToolkitSample* s = self.get()) ++s->steps_;
    });
    pauseListener_ = CommonBehaviour::onApplicationPause.Add([](bool paused) {
      Say(std::string("hub heard the game ") + (paused ? "pause" : "resume"));
    });
    // The listener is attached before the loop is handed to the hub, so no firing can go
    // uncounted.
    auto loop = std::make_shared<CommonBehaviour::TimeLoop>(kLoopId, 1);
    loop->onTimeLoopEvent.Add([self] {
      ToolkitSample* s = self.get();
      if (!s) return;
      ++s->loopFirings_;
      Say("time loop " + std::to_string(kLoopId) + " fired (" + std::to_string(s->loopFirings_) +
          ")");
    });
    CommonBehaviour::CreateTimeLoop(loop);
    // A second loop under the same id is refused.
    try {
      CommonBehaviour::CreateTimeLoop(std::make_shared<CommonBehaviour::TimeLoop>(kLoopId, 5));
    } catch (const DuplicateKeyError& e) {
      // Caught here because the refusal is expected; left to Guard it would read as a failure of
      // StartHub.
      Say(std::string("second loop refused: ") + e.what());
    }
  });
}

void ToolkitSample::StopLoop() {
  Guard("StopLoop", [&] {
    // If stopping throws, Guard notes the failure and the count below is not printed.
    CommonBehaviour::StopTimeLoop(kLoopId);
    Say("time loop " + std::to_string(kLoopId) + " stopped after " + std::to_string(loopFirings_) +
        " firings");
  });
}

void ToolkitSample::PretendPause(bool paused) {
  // Goes through the engine's pause system rather than raising the hub's event directly, so the
  // path between them is exercised too.
  engine().System<eng::ApplicationPause>().SetPaused(paused);
}

void ToolkitSample::ReportHub() {
  Say("hub rebroadcast " + std::to_string(frames_) + " frames and " + std::to_string(steps_) +
      " physics steps");
}

void ToolkitSample::Rings() {
  Guard("Rings", [&] {
    CircularList<std::string> list{"a", "b", "c"};
    std::string seen = list.GetCurrent();
    // Three steps around three elements make a full turn, so the text should end on the element it
    // began with.
    for (int i = 0; i < 3; ++i) seen += " " + list.Next();
    CircularArray<std::string> array{"a", "b", "c"};
    Say("ring list " + seen + "; ring array back from the start: " + array.Previous());
    try {
      // Stepping an empty ring is done on purpose; the inner catch keeps it from being noted as a
      // failure of Rings.
      CircularList<std::string> empty;
      empty.Next();
    } catch (const EmptyRingError& e) {
      Say(std::string("empty ring: ") + e.what());
    }
  });
}

void ToolkitSample::Fetch(const std::string& url) {
  Guard("Fetch", [&] {
    CommonBehaviour::CreateWebRequest(
        url,
        [](const WebRequest& r) {
          // The address is stripped of user and password before it reaches the transcript. A
          // response code of 0 means no HTTP response arrived and is left out; a missing page ends
          // in "ProtocolError 404 (HTTP 404)".
          std::string line = "web " + UrlForLog(r.url) + ": " + WebResultName(r.result);
          if (r.responseCode) line += " " + std::to_string(r.responseCode);
          if (!r.error.empty()) line += " (" + r.error + ")";
          Say(line);
        },
        5);
  });
}

void ToolkitSample::ClickEffect() {
  if (eng::Transform* t = clickTarget.get())
    EffectsUtil::ButtonClickEffect(*t, [] { Say("click effect done"); });
}

void ToolkitSample::Shine() {
  if (eng::RectTransform* r = shineImage.get())
    EffectsUtil::TextShineEffect(-300, 300, *r, 0.3f, [] { Say("shine passed"); });
}

void ToolkitSample::Shake() {
  eng::Transform* t = shakeTarget.get();
  if (!t) return;
  // Read before the shake starts and captured by value, so the final note can compare the angle
  // afterwards with the one before.
  const float before = t->localEulerAngles().z;
  eng::Ref<eng::Transform> ref(t);
  StartCoroutine(EffectsUtil::ShakeOjectEffect(ref, 0.1f, 0.5f, [ref, before] {
    if (eng::Transform* done = ref.get())
      Say("shake done, z rotation back to " + Fixed(done->localEulerAngles().z) + " (was " +
          Fixed(before) + ")");
  }));
}

void ToolkitSample::Queue() {
  eng::RectTransform* r = queueTarget.get();
  if (!r) return;
  // This member is what keeps the queue alive between steps, as the callbacks hold only weak
  // pointers. Running Queue again releases this component's hold on the previous queue.
  queue_ = std::make_shared<TweenQueue>(false);
  // The steps are stored inside the queue, so a shared pointer captured in them would form a cycle
  // and the queue would never be freed.
  std::weak_ptr<TweenQueue> weak = queue_;
  eng::Ref<eng::RectTransform> ref(r);
  const eng::Vec2 start = r->anchoredPosition;
  // Right, up, then back: from (0, 0) the stops are (150, 0), (150, 150) and (0, 0), so the target
  // finishes where it started.
  const eng::Vec2 stops[] = {start + eng::Vec2{150, 0}, start + eng::Vec2{150, 150}, start};
  for (int i = 0; i < 3; ++i) {
    const eng::Vec2 to = stops[i];
    queue_->AddAnimation([ref, weak, to, i] {
      eng::RectTransform* rect = ref.get();
      if (!rect) return;
      // Completion of one tween is what asks the queue for the next step. If the target has gone,
      // the step returns above without a tween and asks for nothing more.
      eng::UiTween::AnchorPos(*rect, to, 0.25f).OnComplete([weak, i] {
        Say("tween queue step " + std::to_string(i + 1) + " of 3 done");
        if (auto q = weak.lock()) q->Next();
      });
    });
  }
  queue_->Play();
}

void ToolkitSample::FadeInOut() {
  FadeScreen* f = fade.get();
  if (!f) return;
  eng::Ref<FadeScreen> ref(f);
  // Hiding is started from the completion of showing, so the two fades run one after the other.
  // The screen is looked up again because it may have been destroyed meanwhile.
  f->DisplayFade(0.3f, [ref] {
    Say("fade shown");
    if (FadeScreen* g = ref.get()) g->HideFade(0.3f, [] { Say("fade hidden"); });
  });
}

void ToolkitSample::ReportMotions() {
  // A value that has dipped below zero is printed as 0, so -0.2 reads "0.0".
  if (ConstantRotation* s = spin.get())
    Say("spin ran down to " + Fixed(s->val < 0 ? 0 : s->val) + ", turned to " +
        Fixed(s->transform().localEulerAngles().z) + " degrees");
  if (WaveFunction* w = wave.get()) {
    const eng::Vec3 p = w->transform().localPosition;
    Say("wave at (" + Fixed(p.x) + ", " + Fixed(p.y) + ") around (" + Fixed(w->InitPosition.x) +
        ", " + Fixed(w->InitPosition.y) + ")");
  }
}

void ToolkitSample::OpenShop(const std::string& greeting) {
  Guard("OpenShop", [&] {
    auto bundle = std::make_shared<UIScreenManager::UIManager::DataBundle>();
    // Stored as a std::string because the shop screen casts the entry back to exactly that type.
    bundle->hashtable["greeting"] = greeting;
    // Noted before the switch begins, so this line precedes anything the switch itself leads to.
    Say("switching to the shop; UI input off");
    UIScreenManager::UIManager::Instance().Switch<SampleMenuScreen, SampleShopScreen>(
        bundle, [] { Say("switch done; UI input on"); });
  });
}

void ToolkitSample::CloseShop() {
  Guard("CloseShop", [&] {
    UIScreenManager::UIManager::Instance().Switch<SampleShopScreen, SampleMenuScreen>(
        nullptr, [] { Say("back at the menu"); });
  });
}

// Takes the greeting out of the bundle that OpenShop filled. No bundle, no such key or a value of
// another type leaves the label as it was: the pointer form of any_cast gives null on a mismatch
// instead of throwing. The greeting is noted even when no label is set.
void SampleShopScreen::PrepareForInAnimation(DataBundle* hashtable) {
  if (!hashtable) return;
  auto it = hashtable->hashtable.find("greeting");
  if (it == hashtable->hashtable.end()) return;
  if (auto* text = std::any_cast<std::string>(&it->second)) {
    if (eng::Text* label = greetingText.get()) label->text = *text;
    Say("shop greets: " + *text);
  }
}

}  // namespace game

// The handles, counters, watching_ and queue_ are not registered, as they are built up at run
// time.
ENG_REGISTER_COMPONENT(game::ToolkitSample, "ToolkitSample") {
  t.base<eng::Behaviour>();
  t.field("clickTarget", &game::ToolkitSample::clickTarget);
  t.field("shineImage", &game::ToolkitSample::shineImage);
  t.field("shakeTarget", &game::ToolkitSample::shakeTarget);
  t.field("queueTarget", &game::ToolkitSample::queueTarget);
  t.field("fade", &game::ToolkitSample::fade);
  t.field("spin", &game::ToolkitSample::spin);
  t.field("wave", &game::ToolkitSample::wave);
  t.field("watched", &game::ToolkitSample::watched);
  t.op("Press", &game::ToolkitSample::Press);
  t.op("Note", &game::ToolkitSample::Note);
  t.op("StartHub", &game::ToolkitSample::StartHub);
  t.op("StopLoop", &game::ToolkitSample::StopLoop);
  t.op("PretendPause", &game::ToolkitSample::PretendPause);
  t.op("ReportHub", &game::ToolkitSample::ReportHub);
  t.op("Rings", &game::ToolkitSample::Rings);
  t.op("Fetch", &game::ToolkitSample::Fetch);
  t.op("ClickEffect", &game::ToolkitSample::ClickEffect);
  t.op("Shine", &game::ToolkitSample::Shine);
  t.op("Shake", &game::ToolkitSample::Shake);
  t.op("Queue", &game::ToolkitSample::Queue);
  t.op("FadeInOut", &game::ToolkitSample::FadeInOut);
  t.op("ReportMotions", &game::ToolkitSample::ReportMotions);
  t.op("OpenShop", &game::ToolkitSample::OpenShop);
  t.op("CloseShop", &game::ToolkitSample::CloseShop);
}
ENG_REGISTER_COMPONENT(game::SampleMenuScreen, "SampleMenuScreen") {
  t.base<game::UIScreenManager::BaseScreen>();
}
ENG_REGISTER_COMPONENT(game::SampleShopScreen, "SampleShopScreen") {
  t.base<game::UIScreenManager::BaseScreen>();
  t.field("greetingText", &game::SampleShopScreen::greetingText);
}
