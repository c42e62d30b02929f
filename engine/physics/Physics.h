#pragma once
// The physics step and queries: nearest-hit ray casts, 2D point overlaps, rigid bodies, and
// trigger/collision contacts.
//
// Each fixed step: bodies move (gravity, forces, drag), touching solid pairs are pushed apart,
// then contacts that began or ended are delivered to the behaviours of both objects (and of the
// objects of their rigid bodies). A pair takes part when at least one side is a trigger, or
// when at least one side has a rigid body. A contact with a destroyed object ends silently; one
// whose collider was disabled or deactivated gets its exit. Collision::relativeVelocity is the
// other body's velocity minus the receiver's, taken before the push-apart.
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Geometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"

namespace eng {

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Vec2 textureCoord;  // 0..1 on the face that was hit (boxes, spheres)

  SceneObject* gameObject() const;
  Transform* transform() const;
  RigidBody* rigidbody() const;
};

enum class QueryTriggers { Collide, Ignore };

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine);

  Vec3 gravity{0, -9.81f, 0};
  // Solid pairs closer than this count as touching, so resting contacts do not flicker.
  float contactOffset = 0.01f;

  // The nearest collider on the ray within maxDistance whose layer is in the mask.
  bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Collide) const;
  // The first 2D collider (in enable order) containing the point of the XY plane.
  Collider* OverlapPoint2D(Vec2 point, int layerMask = LayerMask::kDefaultRaycastLayers) const;

  void Step(FramePhase phase) override;
  void OnSceneUnload() override;

  // Colliders and bodies register themselves while they are active and enabled.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  size_t colliderCount() const { return colliders_.size(); }
  size_t contactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    Ref<Collider> a, b;
    bool trigger = false;
    Vec3 velocityA, velocityB;  // before the push-apart, for Collision::relativeVelocity
  };
  void Integrate(float dt);
  void UpdateContacts();
  void Deliver(const Contact& c, bool enter);

  Engine& engine_;
  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<RigidBody>> bodies_;
  std::vector<Contact> contacts_;
};

// Queries on the current engine.
struct Physics {
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                      int layerMask = LayerMask::kDefaultRaycastLayers);
};

struct Physics2D {
  static Collider* OverlapPoint(Vec2 point, int layerMask = LayerMask::kDefaultRaycastLayers);
};

}  // namespace eng
