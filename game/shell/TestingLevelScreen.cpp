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

// The object's description in scene-file form, written from its registered fields.
eng::Json Describe(const eng::SceneObject& o, eng::Engine& engine) {
  eng::Registry& registry = eng::Registry::Get();
  eng::Json j = eng::Json::object();
  j["name"] = o.name;
  j["tag"] = o.tag;
  j["layer"] = o.layer;
  j["active"] = o.activeSelf();
  if (const eng::TypeInfo* transform = registry.TypeOf(o.transform()))
    j[o.rectTransform() ? "rect" : "transform"] = eng::WriteRecord(*transform, &o.transform());
  eng::Json components = eng::Json::array();
  for (const auto& c : o.components()) {
    if (c.get() == &o.transform()) continue;
    const eng::TypeInfo* type = registry.TypeOf(*c);
    if (!type || !type->create) {
      engine.log().Warn("TestingLevelScreen: a component of " + o.path() +
                        " cannot be copied to the day buttons");
      continue;
    }
    eng::Json cj = eng::WriteRecord(*type, type->fromComponent(c.get()));
    cj["type"] = type->name;
    components.push_back(std::move(cj));
  }
  j["components"] = std::move(components);
  eng::Json children = eng::Json::array();
  for (const auto& child : o.children()) children.push_back(Describe(*child, engine));
  j["children"] = std::move(children);
  return j;
}

// A copy of `source` under the same parent; references inside it point into the copy.
eng::SceneObject* Clone(eng::SceneObject& source) {
  eng::ObjectTemplate copy;
  copy.name = source.name;
  copy.file = "(copy of " + source.path() + ")";
  copy.root = Describe(source, source.engine());
  return source.engine().System<eng::SceneManager>().Instantiate(copy, source.parent());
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
      const int perRow = columns > 0 ? columns : 1;
      cell->anchoredPosition.x += float(i % perRow) * (cell->sizeDelta.x + spacing);
      cell->anchoredPosition.y -= float(i / perRow) * (cell->sizeDelta.y + spacing);
    }
    day->name = std::to_string(i);
    if (!day->GetComponent<TestingLevelScreenDayButton>())
      day->AddComponent<TestingLevelScreenDayButton>();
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
