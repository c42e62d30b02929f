/*
 * Finds the screens under a manager, indexes them by exact class and runs a switch as a chain of
 * callbacks: out animation, preparation of the next screen, in animation, input on, caller's
 * action. The tables are static and shared, so each lookup first checks that they were built for
 * the manager asking. A screen delegates movement to the animation component on its context
 * object, and that component must call the action it is given, because the rest of the chain and
 * the return of input depend on it.
 */
#include "game/util/ScreenManager.h"

#include <exception>

#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/util/EventSystemUtility.h"

namespace game::UIScreenManager {

namespace {

// Visits an object before its children, depth first, with no test for active state, so hidden
// screens are found. Screens already marked for destruction are left out.
void CollectScreens(eng::SceneObject& o, std::vector<BaseScreen*>& out) {
  for (auto& c : o.components())
    if (auto* s = dynamic_cast<BaseScreen*>(c.get()); s && !s->destroyRequested()) out.push_back(s);
  for (auto& child : o.children()) CollectScreens(*child, out);
}

// Falls back to the language's type name for a class that is not registered.
std::string ClassName(const BaseScreen& screen) {
  const eng::TypeInfo* type = eng::Registry::Get().TypeOf(screen);
  return type ? type->name : typeid(screen).name();
}

void LogSwitchError(const std::exception& e) {
  if (eng::Engine* engine = eng::Engine::CurrentOrNull())
    engine->log().Error(std::string("UIScreenManager: the switch failed: ") + e.what());
}

}  // namespace

// Builds both tables in locals and stores them at the end, so a duplicate class throws with the
// previous tables intact. Screens added later are not seen until this runs again.
void UIManager::Init() {
  std::vector<BaseScreen*> screens;
  CollectScreens(gameObject(), screens);
  std::map<std::type_index, eng::Ref<BaseScreen>> mapping;
  std::vector<eng::Ref<BaseScreen>> list;
  for (BaseScreen* s : screens) {
    // typeid(*s) gives the object's actual class, so a base screen and one derived from it are two
    // different keys.
    if (!mapping.emplace(std::type_index(typeid(*s)), eng::Ref<BaseScreen>(s)).second)
      throw DuplicateKeyError("UIScreenManager: two screens of class " + ClassName(*s) + " under " +
                              gameObject().path());
    list.emplace_back(s);
  }
  m_baseScreens = std::move(list);
  m_screenMapping = std::move(mapping);
  mappedFor_ = eng::Ref<UIManager>(this);
}

// The key must be the screen's own class; asking for a base class does not find a derived screen.
// A screen destroyed since Init leaves an empty reference and raises the same error as an unknown
// class.
BaseScreen& UIManager::Lookup(std::type_index type) {
  // Tables built for a manager of an earlier scene point at screens that are gone.
  if (!m_baseScreens || !m_screenMapping || !(mappedFor_ == eng::Ref<UIManager>(this))) Init();
  auto it = m_screenMapping->find(type);
  BaseScreen* screen = it == m_screenMapping->end() ? nullptr : it->second.get();
  if (!screen)
    throw KeyNotFoundError(std::string("UIScreenManager: no screen of class ") + type.name() +
                           " under " + gameObject().path());
  return *screen;
}

// Returns once the out animation has been started; the later steps run from its callback, either
// inside this call or frames afterwards.
void UIManager::SwitchScreens(BaseScreen& current, BaseScreen& next,
                              std::shared_ptr<DataBundle> dataBundle, Action action) {
  // Both animations must exist before input goes off, so a content error cannot leave it off.
  current.animation();
  next.animation();
  EventSystemUtility::SetActiveInput(false);
  // The next screen may be destroyed while the out animation runs, so the callback holds a
  // reference it can test, not a plain one.
  eng::Ref<BaseScreen> nextRef(&next);
  auto afterIn = [action] {
    // Input comes on before the action, so an action that starts another switch can turn it off
    // again without this step undoing that.
    EventSystemUtility::SetActiveInput(true);
    if (action) action();
  };
  // Captures the bundle's shared pointer, which keeps the data alive until the next screen has
  // been prepared.
  auto afterOut = [nextRef, dataBundle, afterIn] {
    // Needs its own try: when the animation ends in a later frame, the outer one has long been
    // left.
    try {
      BaseScreen* n = nextRef.get();
      // With the next screen gone the switch stops here: input returns, and the caller's action is
      // not called.
      if (!n) {
        EventSystemUtility::SetActiveInput(true);
        return;
      }
      n->PrepareForInAnimation(dataBundle.get());
      n->RunScreenInAnimation(nullptr, afterIn);
    } catch (const std::exception& e) {
      EventSystemUtility::SetActiveInput(true);
      LogSwitchError(e);
    }
  };
  try {
    // The leaving screen gets no data; the bundle is meant for the next screen alone.
    current.PrepareForOutAnimation(nullptr);
    current.RunScreenOutAnimation(nullptr, afterOut);
  } catch (const std::exception& e) {
    EventSystemUtility::SetActiveInput(true);
    LogSwitchError(e);
  }
}

eng::SceneObject& BaseScreen::context() const {
  eng::SceneObject* o = contextObject.get();
  return o ? *o : gameObject();
}

// The first match in component order wins, so a second animation component on the same object is
// ignored.
UIManager::UScreenAnimation& BaseScreen::animation() const {
  eng::SceneObject& o = context();
  for (auto& c : o.components())
    if (auto* a = dynamic_cast<UIManager::UScreenAnimation*>(c.get())) return *a;
  throw MissingComponentError("UIScreenManager: " + o.path() +
                              " has no screen animation component (add UScreenBaseAnimation)");
}

void BaseScreen::RunScreenInAnimation(DataBundle* hashtable, Action action) {
  // Fetched before the object is shown, so a missing component throws with the object's state
  // unchanged.
  UIManager::UScreenAnimation& a = animation();
  context().SetActive(true);
  eng::NoteForPlayer("screen " + context().name);
  a.RunScreenInAnimation(*this, hashtable, std::move(action));
}

void BaseScreen::RunScreenOutAnimation(DataBundle* hashtable, Action action) {
  UIManager::UScreenAnimation& a = animation();
  // The object goes off before its out animation starts, so that animation plays on a hidden
  // object.
  context().SetActive(false);
  a.RunScreenOutAnimation(*this, hashtable, std::move(action));
}

void UScreenScaleAnimation::RunScreenInAnimation(UIManager::UScreen&, UIManager::DataBundle*,
                                                 UIManager::Action action) {
  eng::Ref<eng::Transform> target(&transform());
  // Read before the scale is zeroed; it is the size the animation ends at. The scaled transform is
  // that of this component's object.
  const eng::Vec3 size = transform().localScale;
  transform().localScale = {0, 0, 0};
  // Not bound to the object: the callback must run even if the object goes, or input would
  // stay off.
  eng::TweenHandle grow = eng::Tween::Value(0.0f, 1.0f, duration, [target, size](float k) {
    if (eng::Transform* t = target.get()) t->localScale = size * k;
  });
  // Without a running tween nothing would restore the scale or call the action, so both are done
  // here at once.
  if (!grow) {
    transform().localScale = size;
    if (action) action();
    return;
  }
  grow.SetEase(eng::Ease::OutBack).OnComplete([action] {
    if (action) action();
  });
}

// Shows one screen outside a switch: input is not touched, no data is passed and nothing is called
// at the end. Errors reach the caller instead of the log.
void UIManagerExtension::Display(BaseScreen& baseScreen) {
  baseScreen.PrepareForInAnimation(nullptr);
  baseScreen.RunScreenInAnimation(nullptr, {});
}

// Hides the screen without showing another, under the same terms as Display.
void UIManagerExtension::Hide(BaseScreen& baseScreen) {
  baseScreen.PrepareForOutAnimation(nullptr);
  baseScreen.RunScreenOutAnimation(nullptr, {});
}

}  // namespace game::UIScreenManager

namespace ui = game::UIScreenManager;

ENG_REGISTER_COMPONENT(ui::UIManager, "UIScreenManager.UIManager") {
  t.base<eng::Behaviour>();
  t.field("isLevelTesting", &ui::UIManager::isLevelTesting);
}
// Registered as abstract: it supplies contextObject to the concrete screen classes that name it as
// their base.
ENG_REGISTER_ABSTRACT(ui::BaseScreen, "UIScreenManager.BaseScreen") {
  t.base<eng::Behaviour>();
  t.field("contextObject", &ui::BaseScreen::contextObject);
}
ENG_REGISTER_COMPONENT(ui::UScreenBaseAnimation, "UScreenBaseAnimation") {
  t.base<eng::Behaviour>();
}
ENG_REGISTER_COMPONENT(ui::UScreenScaleAnimation, "UScreenScaleAnimation") {
  t.base<eng::Behaviour>();
  t.field("duration", &ui::UScreenScaleAnimation::duration);
}
