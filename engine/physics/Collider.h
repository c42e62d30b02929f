#pragma once
// Colliders: the shapes that ray casts hit and that report trigger and collision contacts.
// A collider takes part while its behaviour is enabled and its object active in the hierarchy.
#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shapes.h"

namespace eng {

class RigidBody;

class Collider : public Behaviour {
 public:
  // Triggers report OnTriggerEnter/Exit and never push bodies apart.
  bool isTrigger = false;

  int layer() const { return gameObject().layer; }
  // The enabled rigid body on this object or the nearest parent that has one, or nullptr.
  RigidBody* attachedRigidBody() const;
  // The shape in world space, from the object's current transform.
  virtual WorldShape worldShape() const = 0;
  virtual bool is2D() const { return false; }
  // Where the ray first enters this collider within maxDistance.
  virtual std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};
  WorldShape worldShape() const override;
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  WorldShape worldShape() const override;
};

// The box around the object's mesh (`bounds`, local space; a unit box unless set). Ray casts
// hit the mesh's triangles once a mesh is assigned; contacts use the box.
class MeshCollider : public Collider {
 public:
  Bounds bounds;
  bool convex = false;  // kept for content; contacts always use the bounds box

  // Assigns a mesh (local space) and takes its bounds; nullptr goes back to the box.
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  const Mesh* sharedMesh() const { return mesh_.get(); }
  WorldShape worldShape() const override;
  std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

// A rectangle in the object's XY plane: contacts with other 2D colliders, Physics2D queries,
// and pointer rays (hit as a flat box).
class BoxCollider2D : public Collider {
 public:
  Vec2 center;
  Vec2 size{1, 1};
  WorldShape worldShape() const override;
  bool is2D() const override { return true; }
};

}  // namespace eng
