/*
 * Builds one button per entry of the boot object's day list and, on a click, saves the chosen day
 * and loads its scene. The button's object name carries the day: LoadLevelsList writes the index
 * there and BtnLevel parses it back from the selected object. TestingLevelScreenDayButton makes
 * that selection on pointer down, so it is in place before the click arrives. Both sides use the
 * same levelName list, found through Boot.
 */
#include "game/shell/TestingLevelScreen.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/UIManager.h"

namespace game {

namespace {

// A copy of `source` under the same parent; references inside it point into the copy.
eng::SceneObject* Clone(eng::SceneObject& source) {
  std::vector<std::string> notCopied;
  // Components that cannot be copied are only logged, and the rest of the button is still used.
  eng::SceneObject* copy = source.engine().System<eng::SceneManager>().InstantiateCopy(
      source, source.parent(), &notCopied);
  for (const std::string& path : notCopied)
    source.engine().log().Warn("TestingLevelScreen: a component of " + path +
                               " cannot be copied to the day buttons");
  return copy;
}

}  // namespace

LevelController* TestingLevelScreen::Boot() {
  if (LevelController* boot = levelController.get()) return boot;
  return LevelController::instance.get();
}

void TestingLevelScreen::Start() {
  LoadLevelsList();
}

void TestingLevelScreen::LoadLevelsList() {
  LevelController* boot = Boot();
  eng::SceneObject* button = levelTemplate.get();
  if (!boot || !button) {
    engine().log().Warn("TestingLevelScreen: no boot object or no day button template");
    return;
  }
  const int days = int(boot->levelName.size());
  for (int i = 0; i < days; ++i) {
    eng::SceneObject* day = Clone(*button);
    if (!day) continue;
    if (!day->children().empty())
      if (auto* label = day->children().front()->GetComponent<eng::Text>())
        label->text = "DAY " + std::to_string(i);
    if (eng::RectTransform* cell = day->rectTransform()) {
      // The copy starts at the template's position, so day 0 stays there. With 4 columns, a 100 by
      // 60 cell and spacing 20, day 5 is in column 1 of row 1 and moves 120 right and 80 down. The
      // fallback to 1 avoids a division by zero.
      const int perRow = columns > 0 ? columns : 1;
      cell->anchoredPosition.x += float(i % perRow) * (cell->sizeDelta.x + spacing);
      cell->anchoredPosition.y -= float(i / perRow) * (cell->sizeDelta.y + spacing);
    }
    day->name = std::to_string(i);
    if (!day->GetComponent<TestingLevelScreenDayButton>())
      day->AddComponent<TestingLevelScreenDayButton>();
    // The copy is switched on here, so the template itself may be inactive.
    day->SetActive(true);
  }
}

void TestingLevelScreen::BtnLevel() {
  eng::SceneObject* selected = eng::EventSystem::Current().currentSelected();
  LevelController* boot = Boot();
  if (!selected || !boot) return;
  int day = -1;
  const std::string& name = selected->name;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), day);
  // The entire name must be a number inside the list, since it serves below as an index into
  // levelName; "3b", "-1" and a day past the end are refused with nothing saved.
  if (error != std::errc() || end != name.data() + name.size() || day < 0 ||
      day >= int(boot->levelName.size())) {
    engine().log().Warn("TestingLevelScreen: \"" + name + "\" is not a day of the list");
    return;
  }
  engine().prefs().SetInt(ResourceManager::Level, day);
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* panel = ObjectOf(ui->InScenePanel)) panel->SetActive(false);
  engine().System<eng::SceneManager>().LoadScene(boot->levelName[size_t(day)]);
  BtnClose();
}

void TestingLevelScreenDayButton::OnPointerDown(const eng::PointerEventData&) {
  eng::EventSystem::Current().SetSelected(&gameObject());
}

void TestingLevelScreen::BtnClose() {
  gameObject().SetActive(false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::TestingLevelScreenDayButton, "TestingLevelScreenDayButton") {
  t.base<eng::Behaviour>();
}

ENG_REGISTER_COMPONENT(game::TestingLevelScreen, "TestingLevelScreen") {
  t.base<eng::Behaviour>();
  t.field("levelController", &game::TestingLevelScreen::levelController);
  t.field("levelTemplate", &game::TestingLevelScreen::levelTemplate);
  t.field("columns", &game::TestingLevelScreen::columns);
  t.field("spacing", &game::TestingLevelScreen::spacing);
  t.op("LoadLevelsList", &game::TestingLevelScreen::LoadLevelsList);
  t.op("BtnLevel", &game::TestingLevelScreen::BtnLevel);
  t.op("BtnClose", &game::TestingLevelScreen::BtnClose);
}
