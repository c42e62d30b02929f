#pragma once
// A generic screen switcher. Every screen is a component derived from BaseScreen under one
// UIScreenManager::UIManager (a different class from the level HUD); screens are looked up by
// their exact class, and a switch hides the current screen and shows the next one through the
// animation components of their context objects, with UI input off while it runs.
//
// Errors: Init with two screens of one class raises DuplicateKeyError; GetScreen or Switch for
// a class without a screen raise KeyNotFoundError; a screen whose context object has no
// animation component (UScreenBaseAnimation when nothing should move) raises
// MissingComponentError, before anything changes. Errors inside a switch's later steps are
// logged, and UI input comes back on.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/util/MakeSingleton.h"
#include "game/util/ToolkitErrors.h"

namespace game::UIScreenManager {

class BaseScreen;

class UIManager : public MakeSingleton<UIManager> {
 public:
  using Action = std::function<void()>;

  // Carries data from the caller of a switch to the next screen's in-preparation.
  struct DataBundle {
    std::unordered_map<std::string, std::any> hashtable;
  };

  class UScreen {
   public:
    virtual ~UScreen() = default;
    virtual void PrepareForInAnimation(DataBundle* hashtable) = 0;
    virtual void PrepareForOutAnimation(DataBundle* hashtable) = 0;
    // `action` (may be empty) once the animation is over.
    virtual void RunScreenInAnimation(DataBundle* hashtable, Action action) = 0;
    virtual void RunScreenOutAnimation(DataBundle* hashtable, Action action) = 0;
    virtual bool IsScreenActive() const = 0;
  };

  class UScreenAnimation {
   public:
    virtual ~UScreenAnimation() = default;
    virtual void PrepareForInAnimation(UScreen& uScreen, DataBundle* hashtable) = 0;
    virtual void PrepareForOutAnimation(UScreen& uScreen, DataBundle* hashtable) = 0;
    virtual void RunScreenInAnimation(UScreen& uScreen, DataBundle* hashtable, Action action) = 0;
    virtual void RunScreenOutAnimation(UScreen& uScreen, DataBundle* hashtable, Action action) = 0;
  };

  bool isLevelTesting = false;

  // Filled by Init, for the manager they were built for.
  static inline std::optional<std::vector<eng::Ref<BaseScreen>>> m_baseScreens;
  static inline std::optional<std::map<std::type_index, eng::Ref<BaseScreen>>> m_screenMapping;

  // Collects the BaseScreen components under the singleton (hidden ones too) by exact class.
  void Init();

  template <class T>
  T& GetScreen() {
    return static_cast<T&>(Lookup(typeid(T)));
  }
  // Out animation of TCurrent, then in-preparation of TNext with `dataBundle`, its in
  // animation, UI input back on, then `action`. With animations that end at once, all of it
  // happens inside the call.
  template <class TCurrent, class TNext>
  void Switch(std::shared_ptr<DataBundle> dataBundle = nullptr, Action action = {}) {
    BaseScreen& current = Lookup(typeid(TCurrent));
    BaseScreen& next = Lookup(typeid(TNext));
    SwitchScreens(current, next, std::move(dataBundle), std::move(action));
  }
  void SwitchScreens(BaseScreen& current, BaseScreen& next, std::shared_ptr<DataBundle> dataBundle,
                     Action action);

 private:
  BaseScreen& Lookup(std::type_index type);
  static inline eng::Ref<UIManager> mappedFor_;
};

class BaseScreen : public eng::Behaviour, public UIManager::UScreen {
 public:
  using DataBundle = UIManager::DataBundle;
  using Action = UIManager::Action;

  // The object the screen shows and hides; empty: the screen's own object.
  eng::Ref<eng::SceneObject> contextObject;

  eng::SceneObject& context() const;
  // The animation component of the context object; MissingComponentError when it has none.
  UIManager::UScreenAnimation& animation() const;

  void PrepareForInAnimation(DataBundle*) override {}
  void PrepareForOutAnimation(DataBundle*) override {}
  void RunScreenInAnimation(DataBundle* hashtable, Action action) override;
  void RunScreenOutAnimation(DataBundle* hashtable, Action action) override;
  bool IsScreenActive() const override { return context().activeSelf(); }
};

// The default animation: nothing moves; the callback runs at once.
class UScreenBaseAnimation : public eng::Behaviour, public UIManager::UScreenAnimation {
 public:
  void PrepareForInAnimation(UIManager::UScreen&, UIManager::DataBundle*) override {}
  void PrepareForOutAnimation(UIManager::UScreen&, UIManager::DataBundle*) override {}
  void RunScreenInAnimation(UIManager::UScreen&, UIManager::DataBundle*,
                            UIManager::Action action) override {
    if (action) action();
  }
  void RunScreenOutAnimation(UIManager::UScreen&, UIManager::DataBundle*,
                             UIManager::Action action) override {
    if (action) action();
  }
};

// The context object grows from nothing to its size over `duration` seconds when shown; hiding
// ends at once (the object is already off when its out animation runs).
class UScreenScaleAnimation : public UScreenBaseAnimation {
 public:
  float duration = 0.3f;
  void RunScreenInAnimation(UIManager::UScreen& screen, UIManager::DataBundle*,
                            UIManager::Action action) override;
};

struct UIManagerExtension {
  static void Display(BaseScreen& baseScreen);
  static void Hide(BaseScreen& baseScreen);
};

}  // namespace game::UIScreenManager
