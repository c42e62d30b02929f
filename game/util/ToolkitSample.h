#pragma once
// The demonstration of the shared toolkit that content/samples plays: operations a timeline (or
// a person at the buttons) calls to exercise the behaviour hub, ring cursors, web requests,
// the screen manager, the effects and the motions. Each notes what it saw for the
// transcript; errors are noted too, never thrown into the frame.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/util/Effects.h"
#include "game/util/Motions.h"
#include "game/util/ScreenManager.h"

namespace game {

class ToolkitSample : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> clickTarget;
  eng::Ref<eng::RectTransform> shineImage;
  eng::Ref<eng::Transform> shakeTarget;
  eng::Ref<eng::RectTransform> queueTarget;
  eng::Ref<FadeScreen> fade;
  eng::Ref<ConstantRotation> spin;
  eng::Ref<WaveFunction> wave;
  // Objects whose end is noted ("gone: Sparkles").
  std::vector<eng::Ref<eng::SceneObject>> watched;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A click through the event system, as a player's (it lands next frame).
  void Press(const std::string& path);
  void Note(const std::string& text);
  void StartHub();
  void StopLoop();
  void PretendPause(bool paused);
  void ReportHub();
  void Rings();
  void Fetch(const std::string& url);
  void ClickEffect();
  void Shine();
  void Shake();
  void Queue();
  void FadeInOut();
  void ReportMotions();
  void OpenShop(const std::string& greeting);
  void CloseShop();

 private:
  template <class F>
  void Guard(const char* what, F f);
  std::vector<std::pair<eng::Ref<eng::SceneObject>, std::string>> watching_;
  std::shared_ptr<TweenQueue> queue_;
  uint64_t updateListener_ = 0, fixedListener_ = 0, pauseListener_ = 0;
  int frames_ = 0, steps_ = 0, loopFirings_ = 0;
};

// Two screens for the switch: a menu and a shop that shows the greeting its switch carries.
class SampleMenuScreen : public UIScreenManager::BaseScreen {};
class SampleShopScreen : public UIScreenManager::BaseScreen {
 public:
  eng::Ref<eng::Text> greetingText;
  void PrepareForInAnimation(DataBundle* hashtable) override;
};

}  // namespace game
