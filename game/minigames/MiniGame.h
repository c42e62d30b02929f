#pragma once
// What every minigame shares: the base of the minigames that keep their director, panel and
// camera in scene data, and the small helpers through which minigames reach the director and
// the HUD's caption.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/story/SceneController.h"

namespace game {

// Base of the minigames that are handed their director in scene data (no virtual operations).
class MiniGame : public eng::Behaviour {
 public:
  eng::Ref<SceneController> sceneController;
  eng::Ref<eng::SceneObject> GameCamera;  // scene data only
  eng::Ref<eng::SceneObject> UIGO;        // the minigame's own panel
};

// A minigame with no behaviour of its own; scene data may name it.
class WhipGame : public MiniGame {};

// Shows the timing-bar panel of the HUD while the minigame lives.
class MiniGameScript : public eng::Behaviour {
 public:
  void Start() override;
  void petCatchCaller();
};

namespace minigame {

// The director: `own` when set, else the one registered in the live display.
SceneController* Director(const eng::Ref<SceneController>& own = {});
// The caption's operations; no caption is logged and skipped.
void Title(const std::string& text);
void Verdict(const std::string& text, bool tilted);
// Resumes the day's timeline (the director's), if there is one.
void ResumeDay();
void PauseDay();
// Calls `f` after `seconds` of unscaled time while `host` lives.
void After(eng::Behaviour& host, float seconds, std::function<void()> f);
// Where a figure stands: the anchored position of a UI element, else the world position.
eng::Vec3 PlaceOf(const eng::SceneObject& o);
// Moves a figure to a place in `seconds`, then calls `done`.
void MoveTo(eng::SceneObject& o, eng::Vec3 place, float seconds, std::function<void()> done);
void Show(const eng::Ref<eng::SceneObject>& o, bool on);
// Switches a paper on and tells the transcript what it says (`what`: "paper", "slip").
void ShowPaper(const eng::Ref<eng::SceneObject>& paper, const std::string& what);
// One log line about a scene-data fault of a minigame, naming its object; the same fault of
// the same component is logged once.
void Fault(eng::Behaviour& game, const std::string& what);

}  // namespace minigame
}  // namespace game
