/*
 * Covers the screen with one solid colour, lets something happen behind it, then clears it again
 * or lets another scene take over. The operations are built from two private steps: one tweens the
 * plane to opaque, the other tweens it back and switches the object off. Follow-up work hangs on
 * tween completions and delayed calls, which check that the fade still exists before touching it.
 * Starting a fade cancels the tweens pending on the plane and on this component, so a fade-in has
 * to be started before its follow-ups.
 */
#include "game/shell/FadeScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/story/SceneController.h"

namespace game {

namespace {
constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
}  // namespace

eng::TweenHandle FadeScene::FadeIn(eng::Color rgb, float duration) {
  // A new fade replaces whatever the plane and this fade had planned.
  eng::Tween::KillTarget(*this);
  eng::Image* plane = FadePlane.get();
  if (!plane) {
    engine().log().Warn("FadeScene: no FadePlane; the fade is invisible");
    // Keep the timing, so whatever follows the fade still happens.
    return eng::Tween::Value(0.0f, 1.0f, duration, [](float) {}).SetTarget(*this);
  }
  // The plane is a tween target of its own, so the kill above does not reach a fade-out still
  // waiting on it.
  eng::Tween::KillTarget(*plane);
  plane->color = {rgb.r, rgb.g, rgb.b, 0};
  return eng::UiTween::Fade(*plane, 1, duration);
}

// Cancels nothing, so it can be queued behind a running fade-in; the delay must then reach past
// the end of that fade-in, or both would change the opacity at once. After 0.5 s in, a delay of 1
// keeps the plane opaque from 0.5 s to 1 s.
void FadeScene::FadeOutAndHide(float duration, float delay) {
  eng::Ref<FadeScene> self(this);
  auto hide = [self] {
    if (FadeScene* fade = self.get()) fade->gameObject().SetActive(false);
  };
  if (eng::Image* plane = FadePlane.get())
    eng::UiTween::Fade(*plane, 0, duration).SetDelay(delay).OnComplete(hide);
  else
    eng::Tween::Value(0.0f, 1.0f, duration, [](float) {})
        .SetDelay(delay)
        .SetTarget(*this)
        .OnComplete(hide);
}

void FadeScene::NewSceneFade(const std::string& newSceneName) {
  gameObject().SetActive(true);
  eng::Ref<FadeScene> self(this);
  // The name is captured by value because the caller's string may be gone when the fade completes.
  FadeIn(kBlack, 0.5f).OnComplete([self, newSceneName] {
    FadeScene* fade = self.get();
    if (!fade) return;
    std::string scene = newSceneName;
    // With a boot object, a name outside the build list is exchanged for a day scene; without one
    // the name is used as it stands.
    if (LevelController* boot = LevelController::instance.get())
      scene = boot->LoadableOrNextDay(scene, "NewSceneFade");
    fade->engine().System<eng::SceneManager>().LoadScene(scene);
    fade->gameObject().SetActive(false);
  });
}

void FadeScene::NewSceneFade() {
  gameObject().SetActive(true);
  eng::Ref<FadeScene> self(this);
  FadeIn(kBlack, 0.5f).OnComplete([self] {
    FadeScene* fade = self.get();
    if (!fade) return;
    if (LevelController* boot = LevelController::instance.get())
      boot->MoveToGame();
    else
      fade->engine().log().Error("FadeScene: no boot object to load the saved day");
    fade->gameObject().SetActive(false);
  });
}

void FadeScene::NewSceneFadeBinding(const std::string& newSceneName) {
  if (newSceneName.empty())
    NewSceneFade();
  else
    NewSceneFade(newSceneName);
}

void FadeScene::DoFade() {
  FadeIn(kWhite, 0.5f);
  FadeOutAndHide(0.5f, 1);
}

void FadeScene::DoFadeBlack(float delay) {
  eng::NoteForPlayer("black screen");
  gameObject().SetActive(true);
  FadeIn(kBlack, delay);
  eng::Ref<FadeScene> self(this);
  // Has to follow FadeIn, which would otherwise kill this call with the component's other tweens.
  // A delay of 0.5 gives opaque at 0.5 s, clearing from 1 s and off at 1.5 s.
  eng::Tween::DelayedCall(
      delay,
      [self, delay] {
        if (FadeScene* fade = self.get()) fade->FadeOutAndHide(delay, delay);
      },
      *this);
}

void FadeScene::DoFadeWithText(const std::string& text) {
  gameObject().SetActive(true);
  eng::Ref<FadeScene> self(this);
  FadeIn(kBlack, 1).OnComplete([self, text] {
    FadeScene* fade = self.get();
    if (!fade) return;
    if (UIManager* ui = UIManager::Instance.get())
      if (eng::SceneObject* report = ObjectOf(ui->CameraTVPanel)) report->SetActive(false);
    if (eng::Text* caption = fade->warningText.get()) {
      caption->text = text;
      caption->gameObject().SetActive(true);
    }
    eng::NoteForPlayer("fade: " + text);
    // Tied to the fade, so another FadeIn within these 1.5 s cancels the scene load. Undisturbed,
    // loading starts 2.5 s after the operation was called.
    eng::Tween::DelayedCall(
        1.5f,
        [self] {
          FadeScene* f = self.get();
          if (f && !f->StartCoroutine(f->LoadSceneAsync(), "LoadSceneAsync"))
            f->engine().log().Error(
                "FadeScene: the fade object is off; the next scene is not loaded");
        },
        *fade);
  });
}

void FadeScene::InSceneFade(std::function<void()> action) {
  gameObject().SetActive(true);
  eng::TweenHandle in = FadeIn(kWhite, 0.5f);
  // The scene data version passes an empty function, and calling one throws, so it is not
  // attached.
  if (action) in.OnComplete(std::move(action));
  // If the action starts another fade at 0.5 s, that fade kills this waiting fade-out and takes
  // over the screen.
  FadeOutAndHide(0.5f, 1);
}

void FadeScene::InSceneFadeBinding() {
  InSceneFade({});
}

eng::Routine FadeScene::LoadSceneAsync() {
  SceneController* director = SceneController::Live();
  std::string next = director ? director->NextSceneName : std::string();
  if (LevelController* boot = LevelController::instance.get(); boot && !next.empty())
    next = boot->LoadableOrNextDay(next, "NextSceneName");
  std::shared_ptr<eng::AsyncLoad> load;
  // The handle stays null for an empty name, as when there is no director, and also when no load
  // is started, so one check covers both.
  if (!next.empty()) load = engine().System<eng::SceneManager>().LoadSceneAsync(next);
  if (!load) {
    // Nothing will replace the scene: uncover it rather than leave the player on black.
    engine().log().Error("FadeScene: cannot load the next scene \"" + next + "\"");
    if (eng::Text* caption = warningText.get()) caption->gameObject().SetActive(false);
    if (eng::Image* plane = FadePlane.get()) eng::Tween::KillTarget(*plane);
    FadeOutAndHide(2, 0);
    co_return;
  }
  // The body runs before the first wait, so uncovering begins at once. Each pass kills the plane's
  // previous tween first, so two fade-outs never compete for its opacity.
  while (!load->isDone) {
    if (eng::Text* caption = warningText.get()) caption->gameObject().SetActive(false);
    if (eng::Image* plane = FadePlane.get()) eng::Tween::KillTarget(*plane);
    FadeOutAndHide(2, 0);
    co_await eng::NextFrame();
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::FadeScene, "FadeScene") {
  t.base<eng::Behaviour>();
  t.field("FadePlane", &game::FadeScene::FadePlane);
  t.field("warningText", &game::FadeScene::warningText);
  // Without a scene name: the scene of the saved day.
  t.op("NewSceneFade", &game::FadeScene::NewSceneFadeBinding);
  t.op("DoFade", &game::FadeScene::DoFade);
  t.op("DoFadeBlack", &game::FadeScene::DoFadeBlack);
  t.op("DoFadeWithText", &game::FadeScene::DoFadeWithText);
  t.op("InSceneFade", &game::FadeScene::InSceneFadeBinding);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("fadeScene", &game::UIManager::fadeScene);
}
