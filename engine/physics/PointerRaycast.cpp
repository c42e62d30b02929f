/*
 * Combines the main camera's ray, far plane and culling mask into one physics query for the object
 * under the pointer.
 */
#include "engine/physics/PointerRaycast.h"

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"

namespace eng {

SceneObject* RaycastPointer(Engine& engine, Vec2 screenPos) {
  const Camera* camera = Camera::Main(engine);
  PhysicsSystem* physics = engine.FindSystem<PhysicsSystem>();
  if (!camera || !physics) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screenPos);
  const float reach = camera->farClipPlane;
  RaycastHit hit;
  const int mask = camera->cullingMask & LayerMask::kDefaultRaycastLayers;
  // A far plane that is not positive gives no usable limit, so the cast is then unbounded.
  if (!physics->Raycast(ray, reach > 0 ? reach : kInfiniteDistance, mask, hit)) return nullptr;
  return hit.gameObject();
}

}  // namespace eng
