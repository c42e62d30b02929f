/*
 * Maintains a tree of objects in which each parent, or the engine's root list, owns its children,
 * and drives component lifecycle hooks from it. An object is active only if it and all its
 * ancestors are, and RefreshActive pushes changes of that state down the subtree. Hooks may change
 * the tree while it is being walked, so loops use indices and recheck state after calls. Moves and
 * activity changes are reported to the engine.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

// The transform is placed first in components_, which owns it; transform_ is only a shortcut. As
// the destructor removes components from the back, the transform outlives the others.
SceneObject::SceneObject(Engine& engine, std::string objectName, bool rect)
    : name(std::move(objectName)), engine_(&engine) {
  std::unique_ptr<Component> t;
  if (rect)
    t = std::make_unique<RectTransform>();
  else
    t = std::make_unique<Transform>();
  transform_ = static_cast<Transform*>(t.get());
  t->object_ = this;
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
  Invalidate();
}

void SceneObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Awake runs once, even for a disabled component; OnEnable also needs the component enabled and
// the object active. Each flag is set before its hook, so a nested call does not run the hook
// twice.
void SceneObject::AwakeAndEnable(Component& c) {
  auto* b = AsBehaviour(&c);
  if (!b || !b->alive()) return;  // a component waiting to be destroyed stays asleep
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  // Checked after Awake, which may have disabled the component, deactivated the object or
  // requested destruction.
  if (b->enabled_ && !b->enabledCalled_ && activeInHierarchy_ && b->alive()) {
    b->enabledCalled_ = true;
    engine_->RegisterEnabled(*b);
    b->OnEnable();
  }
}

// If the combined state is unchanged, the walk stops, since the children depend on nothing else
// above them. Under an inactive parent, switching activeSelf_ on changes nothing here.
void SceneObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive && !destroyed_;
  if (now == activeInHierarchy_) return;
  // Stored before any hook runs, so hooks see the new state and can reverse it.
  activeInHierarchy_ = now;
  engine_->NoteHierarchyChange();
  if (now) {
    // While activation is suspended, the flags still spread to the children but no hooks run.
    if (!engine_->activationSuspended()) {
      for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;  // a hook turned the object off again
        AwakeAndEnable(*components_[i]);
      }
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      auto* b = AsBehaviour(components_[i].get());
      if (!b) continue;
      // Routines are dropped before OnDisable, and also for behaviours that were never enabled.
      if (b->routineCount_ > 0) engine_->routines().DropHost(*b);
      if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        engine_->UnregisterEnabled(*b);
        b->OnDisable();
      }
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    // A hook may have flipped this object back; that nested call has already updated the children.
    if (activeInHierarchy_ != now) return;
    children_[i]->RefreshActive(now);
  }
}

// Runs hooks without changing flags, which suits a subtree marked active while activation was
// suspended.
void SceneObject::Activate() {
  if (!activeInHierarchy_) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy_) return;
    AwakeAndEnable(*components_[i]);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Activate();
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.object_ = this;
  // Stored before the hooks run, so Awake can already find the component through GetComponent.
  components_.push_back(std::move(component));
  engine_->NoteHierarchyChange();
  if (activeInHierarchy_ && !engine_->activationSuspended()) AwakeAndEnable(ref);
  return ref;
}

void SceneObject::SetParent(SceneObject* newParent) {
  if (newParent == parent_) return;
  // Starts at newParent itself, so making an object its own parent is refused too.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  std::unique_ptr<SceneObject> self;
  auto& from = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership is taken out before the erase, which would otherwise delete this object.
  self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  (newParent ? newParent->children_ : engine_->roots_).push_back(std::move(self));
  engine_->NoteHierarchyChange();
  // Comes last so that hooks see the finished move.
  RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

int SceneObject::siblingIndex() const {
  auto& list = parent_ ? parent_->children_ : engine_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index is the final position: in A, B, C, moving A to 2 gives B, C, A. Values out of range go
// to the nearest end.
void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : engine_->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
  engine_->NoteHierarchyChange();
}

void SceneObject::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : engine_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Each step takes the first child with a matching name and never backtracks, so a later sibling of
// the same name is not searched. An empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name == head) {
        next = c.get();
        break;
      }
    cur = next;
    // For "Panel/Button", the first pass leaves "Button"; without a slash the path becomes empty
    // and the loop ends.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
  std::string p = name;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

}  // namespace eng
