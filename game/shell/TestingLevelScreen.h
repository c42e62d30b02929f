#pragma once
// The hidden day picker for testing (opened by nine presses on the in-scene panel's day
// label): one button per day scene; choosing one saves that day and opens its scene at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/shell/LevelController.h"

namespace game {

class TestingLevelScreen : public eng::Behaviour {
 public:
  // The boot object; the live one when scene data leaves it empty (it lives in another scene).
  eng::Ref<LevelController> levelController;
  // Template button, cloned once per day under its own parent.
  eng::Ref<eng::SceneObject> levelTemplate;
  // The copies are laid out in rows from the template's place (UI templates only).
  int columns = 4;
  float spacing = 20;  // canvas units between buttons

  void Start() override;
  // Clones the template for each day scene: "DAY " + i on its label, named i, in a grid.
  void LoadLevelsList();
  // Bound to every day button: the selected button's name is the day to open.
  void BtnLevel();
  void BtnClose();

 private:
  LevelController* Boot();
};

// Put on every day button: selects the button as soon as it is pressed, so that BtnLevel,
// which runs on the click, reads the pressed button as the selected element.
class TestingLevelScreenDayButton : public eng::Behaviour {
 public:
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData&) override;
};

}  // namespace game
