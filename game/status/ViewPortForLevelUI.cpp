/*
 * Builds a row of progress dots from a template and rebuilds it whenever the row advances.
 * SetImageInViewPort destroys the old dots, spawns `dotsLength` new ones, picks their pictures by
 * comparing the index with `currentDots`, and then counts `currentDots` up, so the counter already
 * points at the next target between calls. Awake publishes the row through `instance` and the
 * ProgressDots role.
 */
#include "game/status/ViewPortForLevelUI.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"

namespace game {

eng::Ref<ViewPortForLevelUI> ViewPortForLevelUI::instance;

void ViewPortDataForLevelUI::Start() {
  if (eng::Image* own = gameObject().GetComponent<eng::Image>())
    currentLevelStatus = eng::Ref<eng::Image>(own);
}

void ViewPortForLevelUI::Awake() {
  instance = eng::Ref<ViewPortForLevelUI>(this);
  LiveRole<ProgressDots>::Publish(*this);
}

// The second call replaces the dots of the first. Only when `currentDots` already exceeds
// `dotsLength` do the first ones stay, with the template's picture.
void ViewPortForLevelUI::Start() {
  SpawnViewPortLevel();
  SetImageInViewPort();
}

void ViewPortForLevelUI::SpawnViewPortLevel() {
  const eng::ObjectTemplate* dot = viewForLevel.get();
  if (!dot) {
    engine().log().Error(gameObject().path() + ": ViewPortForLevelUI has no viewForLevel template");
    return;
  }
  for (int i = 0; i < dotsLength; ++i) {
    eng::SceneObject* o = engine().System<eng::SceneManager>().Instantiate(*dot, &gameObject());
    ViewPortDataForLevelUI* data = o ? o->GetComponent<ViewPortDataForLevelUI>() : nullptr;
    if (!data) {
      engine().log().Error(gameObject().path() +
                           ": the viewForLevel template has no ViewPortDataForLevelUI");
      // A template without the dot component would fail the same way on the next pass, so the
      // stray object is removed and the loop ends.
      if (o) engine().Destroy(*o);
      return;
    }
    // The picture is the dot's own image from the start, not only after its first frame.
    if (!data->currentLevelStatus.get())
      if (eng::Image* img = o->GetComponent<eng::Image>())
        data->currentLevelStatus = eng::Ref<eng::Image>(img);
    viewImages.emplace_back(data);
  }
}

void ViewPortForLevelUI::SetEmptyViewList() {
  // Every live dot goes, also those of another row.
  for (ViewPortDataForLevelUI* dot : engine().FindObjectsOfType<ViewPortDataForLevelUI>())
    engine().Destroy(dot->gameObject());
  for (const auto& dot : viewImages)
    if (ViewPortDataForLevelUI* d = dot.get()) engine().Destroy(d->gameObject());
  // SpawnViewPortLevel appends, so stale entries left here would shift the indices that choose the
  // pictures.
  viewImages.clear();
}

void ViewPortForLevelUI::SetImageInViewPort() {
  if (currentDots > dotsLength) {
    currentDots += 1;
    return;
  }
  SetEmptyViewList();
  SpawnViewPortLevel();
  for (int i = 0; i < int(viewImages.size()); ++i) {
    ViewPortDataForLevelUI* dot = viewImages[i].get();
    eng::Image* img = dot ? dot->currentLevelStatus.get() : nullptr;
    if (!img) continue;
    // With `dotsLength` 3 and `currentDots` 1, dot 0 gets preLevel, dot 1 currentLevel and dot 2
    // nextLevel. At `currentDots` 3 the guard above still lets the rebuild through and all three
    // get preLevel.
    img->sprite = i == currentDots ? currentLevel : i < currentDots ? preLevel : nextLevel;
  }
  currentDots += 1;
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::ViewPortDataForLevelUI, "ViewPortDataForLevelUI") {
  t.base<eng::Behaviour>();
  t.field("currentLevelStatus", &game::ViewPortDataForLevelUI::currentLevelStatus);
}

ENG_REGISTER_COMPONENT(game::ViewPortForLevelUI, "ViewPortForLevelUI") {
  using V = game::ViewPortForLevelUI;
  t.base<eng::Behaviour>();
  t.field("viewForLevel", &V::viewForLevel);
  t.field("preLevel", &V::preLevel);
  t.field("currentLevel", &V::currentLevel);
  t.field("nextLevel", &V::nextLevel);
  t.field("dotsLength", &V::dotsLength);
  t.field("currentDots", &V::currentDots);
}
