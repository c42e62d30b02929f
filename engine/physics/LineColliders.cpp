/*
 * Converts world points into a line's own space and turns the line's baked strip into a collider
 * mesh.
 */
#include "engine/physics/LineColliders.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"

namespace eng {

void AppendPoint(LineRenderer& line, Vec3 world) {
  line.points.push_back(line.useWorldSpace ? world : line.transform().InverseTransformPoint(world));
}

int BakeLineCollider(const LineRenderer& line, MeshCollider& collider, const Camera* view) {
  auto mesh = std::make_shared<Mesh>(line.BakeMesh(view));
  const int triangles = static_cast<int>(mesh->triangleCount());
  // An empty bake clears the shared mesh, so a collider baked earlier does not keep its old strip.
  if (triangles == 0) {
    collider.SetSharedMesh(nullptr);
    return 0;
  }
  collider.SetSharedMesh(std::move(mesh));
  return triangles;
}

}  // namespace eng
