#pragma once
// A find-or-create singleton for a component class: `class Music : public MakeSingleton<Music>`.
// Instance() finds the active T components of the loaded scene: one becomes the singleton; of
// several the first (in hierarchy order) does and the others are destroyed; with none, a new
// object with a T is made.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"

namespace game {

template <class T>
class MakeSingleton : public eng::Behaviour {
 public:
  static inline eng::Ref<T> instance;

  static T& Instance() {
    if (T* t = instance.get(); t && !t->destroyRequested()) return *t;
    eng::Engine& engine = eng::Engine::Current();
    std::vector<T*> found = engine.template FindObjectsOfType<T>();
    if (!found.empty()) {
      for (size_t i = 1; i < found.size(); ++i) engine.Destroy(*found[i]);
      instance = eng::Ref<T>(found.front());
      return *found.front();
    }
    const eng::TypeInfo* type = eng::Registry::Get().Find(typeid(T));
    eng::SceneObject& object = engine.CreateObject(type ? type->name : std::string("Singleton"));
    T& made = object.template AddComponent<T>();
    instance = eng::Ref<T>(&made);
    return made;
  }
  // Ignored for none.
  static void SetInstance(T* value) {
    if (value) instance = eng::Ref<T>(value);
  }
};

}  // namespace game
