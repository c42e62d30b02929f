/*
 * Gives minigames one null-tolerant route to the HUD caption, the day's timeline and the scene
 * objects they move or switch. Captions go through the UIManager singleton to its sceneText, while
 * pausing and resuming go through UIManager::DirectorTimeline(), not through the director a
 * minigame holds in its own scene data. The one piece of state kept here is the set of faults
 * already logged, which lasts as long as the process. The registrations at the end tie the names
 * used in scene data to the members.
 */
#include "game/minigames/MiniGame.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RichText.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/Roles.h"
#include "game/hub/UIManager.h"

namespace game {

void MiniGameScript::Start() {
  if (UIManager* ui = UIManager::Instance.get()) minigame::Show(ui->greenZoneScreen, true);
}

void MiniGameScript::petCatchCaller() {
  if (UIManager* ui = UIManager::Instance.get()) minigame::Show(ui->greenZoneScreen, false);
}

namespace minigame {

SceneController* Director(const eng::Ref<SceneController>& own) {
  if (SceneController* d = own.get()) return d;
  return SceneController::Live();
}

namespace {
SceneCaption* Caption() {
  UIManager* ui = UIManager::Instance.get();
  SceneCaption* caption = ui ? As<SceneCaption>(ui->sceneText) : nullptr;
  // A missing UIManager and a sceneText that is not a SceneCaption both end here with the same
  // warning; without a running engine even the warning is skipped.
  if (!caption) {
    if (eng::Engine* e = eng::Engine::CurrentOrNull())
      e->log().Warn("minigame: the display has no sceneText caption");
  }
  return caption;
}
}  // namespace

void Title(const std::string& text) {
  if (SceneCaption* c = Caption()) c->levelDetailShow(text);
}

void Verdict(const std::string& text, bool tilted) {
  if (SceneCaption* c = Caption()) {
    if (tilted) c->TiltCaption(5);
    c->ShowText(text);
  }
}

void ResumeDay() {
  if (eng::TimelinePlayer* p = UIManager::DirectorTimeline()) p->Resume();
}

void PauseDay() {
  if (eng::TimelinePlayer* p = UIManager::DirectorTimeline()) p->Pause();
}

void After(eng::Behaviour& host, float seconds, std::function<void()> f) {
  eng::Tween::DelayedCall(seconds, std::move(f), host);
}

eng::Vec3 PlaceOf(const eng::SceneObject& o) {
  // MoveTo makes the same rectTransform test, so a place read here can be handed back to it for
  // the same object. The casts only reach non-const accessors; nothing is changed.
  if (const eng::RectTransform* rect = const_cast<eng::SceneObject&>(o).rectTransform())
    return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
  return const_cast<eng::SceneObject&>(o).transform().position();
}

void MoveTo(eng::SceneObject& o, eng::Vec3 place, float seconds, std::function<void()> done) {
  eng::TweenHandle move =
      o.rectTransform() ? eng::UiTween::AnchorPos(*o.rectTransform(), {place.x, place.y}, seconds)
                        : eng::Tween::Move(o.transform(), place, seconds);
  if (done) move.OnComplete(std::move(done));
}

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (eng::SceneObject* obj = o.get()) obj->SetActive(on);
}

void ShowPaper(const eng::Ref<eng::SceneObject>& paper, const std::string& what) {
  eng::SceneObject* p = paper.get();
  if (!p) return;
  p->SetActive(true);
  std::string seen;
  // Depth first, parent before children: a text "Late\nagain" with an active child reading "Room
  // 4" gives "Late again / Room 4". An inactive child is skipped with its whole subtree.
  const std::function<void(eng::SceneObject&)> read = [&](eng::SceneObject& o) {
    if (eng::Text* t = o.GetComponent<eng::Text>()) {
      std::string line = eng::StripTags(t->text);
      std::replace(line.begin(), line.end(), '\n', ' ');
      if (!line.empty()) seen += (seen.empty() ? "" : " / ") + line;
    }
    for (const auto& child : o.children())
      if (child->activeSelf()) read(*child);
  };
  read(*p);
  eng::NoteForPlayer(what + ": " + seen);
}

void Fault(eng::Behaviour& game, const std::string& what) {
  // Once per component and fault: a fault met every case or frame says it once.
  static std::set<std::pair<uint64_t, std::string>> told;
  // The cast comes before the shift so that the index keeps its bits in the upper half: index 3,
  // generation 2 gives 12884901890. A component with the same index but another generation
  // therefore logs its faults afresh.
  const uint64_t id = uint64_t(game.id().index) << 32 | game.id().generation;
  if (!told.insert({id, what}).second) return;
  game.engine().log().Error(game.gameObject().path() + ": " + what);
}

}  // namespace minigame
}  // namespace game

ENG_REGISTER_COMPONENT(game::MiniGame, "MiniGame") {
  using M = game::MiniGame;
  t.base<eng::Behaviour>();
  t.field("sceneController", &M::sceneController);
  t.field("GameCamera", &M::GameCamera);
  t.field("UIGO", &M::UIGO);
}

ENG_REGISTER_COMPONENT(game::WhipGame, "WhipGame") {
  t.base<game::MiniGame>();
}

ENG_REGISTER_COMPONENT(game::MiniGameScript, "MiniGameScript") {
  t.base<eng::Behaviour>();
  t.op("petCatchCaller", &game::MiniGameScript::petCatchCaller);
}
