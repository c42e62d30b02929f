/*
 * Forwards component queries to the owning object and a behaviour's timing requests to the engine,
 * and keeps the enabled flag in step with the lifecycle hooks. enabled_ holds what was asked for,
 * while enabledCalled_ tells whether OnEnable is still waiting for its OnDisable. Routines and
 * named invocations are held by the engine, with this behaviour as their host.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
  return object_->transform();
}
Engine& Component::engine() const {
  return object_->engine();
}
const std::string& Component::name() const {
  return object_->name;
}
const TypeInfo* Component::type() const {
  return Registry::Get().TypeOf(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject().activeInHierarchy() && alive();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  SceneObject& o = gameObject();
  o.engine().NoteHierarchyChange();
  // The new flag is already stored here, but no hook runs while the object is inactive, activation
  // is suspended or the behaviour is being destroyed.
  if (!o.activeInHierarchy() || o.engine().activationSuspended() || !alive()) return;
  if (value && !enabledCalled_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Set before the hook, so an OnEnable that switches the behaviour off again still gets its
    // matching OnDisable.
    enabledCalled_ = true;
    o.engine().RegisterEnabled(*this);
    OnEnable();
  } else if (!value && enabledCalled_) {
    enabledCalled_ = false;
    o.engine().UnregisterEnabled(*this);
    OnDisable();
  }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine, std::string name) {
  return engine().routines().Start(*this, std::move(routine), std::move(name));
}
void Behaviour::StopCoroutine(RoutineHandle handle) {
  engine().routines().Stop(handle);
}
void Behaviour::StopCoroutine(const std::string& name) {
  engine().routines().Stop(*this, name);
}
void Behaviour::StopAllCoroutines() {
  engine().routines().DropHost(*this);
}

void Behaviour::Invoke(const std::string& op, float delay) {
  // A negative interval marks a single call; zero or more repeats.
  engine().Invoke(*this, op, delay, -1);
}
void Behaviour::InvokeRepeating(const std::string& op, float delay, float interval) {
  engine().Invoke(*this, op, delay, interval);
}
void Behaviour::CancelInvoke() {
  // A null name matches every operation of this behaviour.
  engine().CancelInvoke(*this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& op) {
  engine().CancelInvoke(*this, &op);
}
bool Behaviour::IsInvoking() const {
  return engine().IsInvoking(*this, nullptr);
}
bool Behaviour::IsInvoking(const std::string& op) const {
  return engine().IsInvoking(*this, &op);
}

ENG_REGISTER_ABSTRACT(Component, "Component") {}
ENG_REGISTER_ABSTRACT(Behaviour, "Behaviour") {
  t.base<Component>();
  t.property<bool>(
      "enabled", [](const Behaviour& b) { return b.enabled(); },
      [](Behaviour& b, const bool& v) { b.SetEnabled(v); });
}

}  // namespace eng
