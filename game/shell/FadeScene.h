#pragma once
// The full-screen fade of a day scene's display: a plane of solid colour whose opacity is
// tweened, and the scene changes that happen behind it. The fade object is off between
// transitions; each operation (except DoFade) switches it on and every path ends by switching
// it off again, except the text fade, whose scene change removes it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

class FadeScene : public eng::Behaviour, public SceneFader {
 public:
  eng::Ref<eng::Image> FadePlane;   // covers the whole screen
  eng::Ref<eng::Text> warningText;  // caption over the black plane of the text fade

  // Black in 0.5 s, then the named scene replaces this one.
  void NewSceneFade(const std::string& newSceneName) override;
  // Black in 0.5 s, then the scene of the saved day (through the boot object).
  void NewSceneFade() override;
  // White flash on an already shown fade object: in 0.5 s, held, out 0.5 s from 1 s.
  void DoFade();
  // Black in `delay` s, held for `delay` s, clear again after `delay` s more.
  void DoFadeBlack(float delay) override;
  // Black in 1 s, the caption shows, and 1.5 s later the director's next scene starts loading.
  void DoFadeWithText(const std::string& text) override;
  // White in 0.5 s, then `action`; clear again 1 s to 1.5 s later.
  void InSceneFade(std::function<void()> action);
  // Loads the director's next scene asynchronously, uncovering the screen while it loads.
  eng::Routine LoadSceneAsync();

  // What scene data calls, one operation per name: "NewSceneFade" without a scene name means
  // the saved day; "InSceneFade" has no action.
  void NewSceneFadeBinding(const std::string& newSceneName);
  void InSceneFadeBinding();

 private:
  // Plane at `rgb` with opacity 0, fading to opaque over `duration` s.
  eng::TweenHandle FadeIn(eng::Color rgb, float duration);
  // Opacity to 0 over `duration` s after `delay` s, then the fade object switches off.
  void FadeOutAndHide(float duration, float delay);
};

}  // namespace game
