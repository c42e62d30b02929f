#pragma once
// A named node of the scene hierarchy with a transform and an ordered list of components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class SceneObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  ~SceneObject() override;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the lifecycle hooks of the subtree in hierarchy order before returning.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() const {
    return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
  }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // Moves the object under another parent (nullptr: a root of the scene), keeping local values.
  void SetParent(SceneObject* newParent);
  // Index among its siblings (draw order for UI).
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // A direct or deeper child by a path of names ("Panel/Button").
  SceneObject* Find(std::string_view path) const;
  // Path of names from the scene root ("HUD/Canvas/Panel").
  std::string path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      static_cast<Behaviour&>(*c).frameHooks_ = FrameHooksOf<T>();
      static_cast<Behaviour&>(*c).executionOrder_ = ExecutionOrderOf<T>();
    }
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Adds an already created component (the scene loader's path).
  Component& Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return *engine_; }
  // True from the Destroy call on, for the object and its whole subtree.
  bool destroyed() const { return destroyRequested(); }
  bool keepAlive() const { return keepAlive_; }

 private:
  friend class Engine;
  SceneObject(Engine& engine, std::string name, bool rect);
  void RefreshActive(bool parentActive);
  void Activate();
  void Deactivate();
  void AwakeAndEnable(Component& c);

  Engine* engine_;
  Transform* transform_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool keepAlive_ = false;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace eng
