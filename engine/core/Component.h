#pragma once
// Components live on scene objects; behaviours add the lifecycle hooks.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;
class Transform;
class Engine;
class Routine;
class Collider;
struct TypeInfo;

// What a pointer hook receives. Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  int pointerId = 0;
  Ref<SceneObject> pressed;  // the object that received the pointer down
};

struct Collision {
  Ref<Collider> collider;  // the other collider
  Vec3 relativeVelocity;
};

class Component : public Object {
 public:
  ~Component() override;
  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  // The registered type of this component (nullptr for unregistered types).
  const TypeInfo* type() const;
  bool isBehaviour() const { return isBehaviour_; }

 private:
  friend class SceneObject;
  friend class Behaviour;
  SceneObject* object_ = nullptr;
  bool isBehaviour_ = false;  // lets lifecycle loops skip dynamic_cast
};

// The per-frame hooks a behaviour type overrides; the frame loop visits a behaviour only for
// those, so an object with just an Update costs one call a frame.
enum FrameHooks : uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kAllFrameHooks = 7,
};
template <class T>
constexpr uint8_t FrameHooksOf();

// The execution-order tag: a behaviour type that declares
//   static constexpr eng::ScriptExecutionOrderAttribute kExecutionOrder{-100};
// gets its FixedUpdate, Update and LateUpdate calls before those of types with a higher order
// (untagged types have 0), every frame. Behaviours of equal order keep the order in which they
// joined the frame loop. A derived type inherits its base's tag unless it declares its own.
struct ScriptExecutionOrderAttribute {
  int order = 0;
  constexpr int GetOrder() const { return order; }
};
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder.GetOrder(); })
    return T::kExecutionOrder.GetOrder();
  else
    return 0;
}

// Handle for a running step routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer hooks: UI elements under the pointer, or objects with colliders under the camera ray.
  // The event system only considers behaviours that say they handle pointers.
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

  // Contacts from the fixed step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Step routines run on this behaviour; refused (empty handle) while it is not active in the
  // hierarchy. Deactivating the object or destroying the behaviour drops them.
  RoutineHandle StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();

  // Named invocations of this behaviour's registered zero-argument operations, on scaled time.
  void Invoke(const std::string& op, float delay);
  void InvokeRepeating(const std::string& op, float delay, float interval);
  void CancelInvoke();
  void CancelInvoke(const std::string& op);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& op) const;

 private:
  friend class SceneObject;
  friend class Engine;
  friend class RoutineScheduler;
  friend class Registry;
  uint8_t frameHooks_ = kAllFrameHooks;  // narrowed by whoever creates it knowing its type
  int executionOrder_ = 0;               // set with frameHooks_, from the type's tag
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  int updateSlot_ = -1;         // index in the engine's update list
  int routineCount_ = 0;
};

// The component as a behaviour, or nullptr.
inline Behaviour* AsBehaviour(Component* c) {
  return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

// A hook counts as overridden unless T visibly inherits Behaviour's own (a private or
// overloaded override counts as overridden).
template <class T>
constexpr uint8_t FrameHooksOf() {
  static_assert(std::is_base_of_v<Behaviour, T>);
  using Base = void (Behaviour::*)();
  uint8_t hooks = kAllFrameHooks;
  if constexpr (requires { &T::FixedUpdate; })
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Base>) hooks &= ~kFixedUpdateHook;
  if constexpr (requires { &T::Update; })
    if constexpr (std::is_same_v<decltype(&T::Update), Base>) hooks &= ~kUpdateHook;
  if constexpr (requires { &T::LateUpdate; })
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), Base>) hooks &= ~kLateUpdateHook;
  return hooks;
}

}  // namespace eng
