/*
 * Keeps lists of registered colliders and bodies, answers queries by scanning the collider list,
 * and in a fixed step moves the bodies and then works out contacts. Contacts come from testing the
 * live colliders pair by pair, and solid overlaps are corrected during that same scan. The
 * resulting set is compared with the one kept from the previous step, and the differences become
 * exit and enter calls. The lists hold Ref handles that can resolve to null, so they are checked
 * when used.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  Ref<T> ref(&item);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T& item) {
  const ObjectId id = item.id();
  std::erase_if(list, [id](const Ref<T>& r) { return r.id() == id; });
}

bool SamePair(const Ref<Collider>& a1, const Ref<Collider>& b1, const Ref<Collider>& a2,
              const Ref<Collider>& b2) {
  // The order within a pair follows the collider list, which changes when a collider is removed
  // and added again, so both orders count as the same pair.
  return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}

// A collider whose contact may still be reported: it lives and its object is not being destroyed.
bool Reportable(const Ref<Collider>& ref) {
  const Collider* c = ref.get();
  return c && !c->gameObject().destroyed();
}

}  // namespace

SceneObject* RaycastHit::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}
RigidBody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidBody() : nullptr;
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {}

void PhysicsSystem::Add(Collider& c) {
  AddOnce(colliders_, c);
}
void PhysicsSystem::Remove(Collider& c) {
  RemoveRef(colliders_, c);
}
void PhysicsSystem::Add(RigidBody& b) {
  AddOnce(bodies_, b);
}
void PhysicsSystem::Remove(RigidBody& b) {
  RemoveRef(bodies_, b);
}

// Each accepted hit shortens the range given to the next collider, so the scan ends with the
// nearest one. The hit argument is left untouched on a miss.
bool PhysicsSystem::Raycast(const Ray& rayIn, float maxDistance, int layerMask, RaycastHit& hit,
                            QueryTriggers triggers) const {
  Ray ray = rayIn;
  ray.direction = ray.direction.normalized();
  // A direction that is still zero after normalizing cannot hit anything, and the negated
  // comparison also turns away a NaN distance.
  if (ray.direction.dot(ray.direction) == 0 || !(maxDistance >= 0)) return false;
  bool found = false;
  float nearest = maxDistance;
  for (const Ref<Collider>& ref : colliders_) {
    const Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || !LayerMask::Contains(layerMask, c->layer())) continue;
    if (c->isTrigger && triggers == QueryTriggers::Ignore) continue;
    auto h = c->Raycast(ray, nearest);
    // The first hit may lie exactly at maxDistance; after that, a tie keeps the collider that
    // comes earlier in the list.
    if (!h || (found && h->distance >= nearest)) continue;
    found = true;
    nearest = h->distance;
    hit.collider = ref;
    hit.distance = h->distance;
    hit.point = ray.GetPoint(h->distance);
    hit.normal = h->normal;
    hit.textureCoord = h->textureCoord;
  }
  return found;
}

Collider* PhysicsSystem::OverlapPoint2D(Vec2 point, int layerMask) const {
  for (const Ref<Collider>& ref : colliders_) {
    Collider* c = ref.get();
    if (!c || !c->is2D() || !c->isActiveAndEnabled() || !LayerMask::Contains(layerMask, c->layer()))
      continue;
    if (RectContains(c->worldShape(), point)) return c;
  }
  return nullptr;
}

void PhysicsSystem::Step(FramePhase phase) {
  // Other phases do nothing. Contacts come after integration so that they are found at the
  // positions the bodies have just reached.
  if (phase != FramePhase::FixedStep) return;
  Integrate(engine_.time().fixedDeltaTime);
  UpdateContacts();
}

void PhysicsSystem::OnSceneUnload() {
  // The pairs are dropped without exit calls, and one that still touches in the next step is
  // reported as new.
  contacts_.clear();
}

void PhysicsSystem::Integrate(float dt) {
  // A copy: a body is never added during the step, but stay safe if one is removed.
  const std::vector<Ref<RigidBody>> bodies = bodies_;
  for (const Ref<RigidBody>& ref : bodies)
    if (RigidBody* b = ref.get(); b && b->isActiveAndEnabled()) b->Integrate(gravity, dt);
}

void PhysicsSystem::UpdateContacts() {
  struct Entry {
    Collider* collider;
    RigidBody* body;
    WorldShape shape;
  };
  // Shapes are taken once, before any pair is resolved. A push made for one pair moves the
  // transform, but later pairs in this step are still tested with the shape stored here.
  std::vector<Entry> live;
  live.reserve(colliders_.size());
  for (const Ref<Collider>& ref : colliders_)
    if (Collider* c = ref.get(); c && c->isActiveAndEnabled() && !c->gameObject().destroyed())
      live.push_back({c, c->attachedRigidBody(), c->worldShape()});

  std::vector<Contact> current;
  for (size_t i = 0; i < live.size(); ++i) {
    for (size_t j = i + 1; j < live.size(); ++j) {
      const Entry& a = live[i];
      const Entry& b = live[j];
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      if (a.body && a.body == b.body) continue;  // parts of one body
      const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
      if (!trigger && !a.body && !b.body) continue;  // two static colliders
      // Triggers get no margin, while solid pairs may be slightly apart. With an offset of 0.01, a
      // gap of 0.005 is still a contact, with depth -0.005; it is recorded but not pushed.
      auto contact = ShapeOverlap(a.shape, b.shape, trigger ? 0.0f : contactOffset);
      if (!contact) continue;
      // Read before this pair is resolved, though pairs handled earlier in the scan may already
      // have changed these velocities.
      const Vec3 va = a.body ? a.body->velocity : Vec3{};
      const Vec3 vb = b.body ? b.body->velocity : Vec3{};
      current.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), trigger, va, vb});
      if (trigger || contact->depth <= 0) continue;

      // Push solid pairs apart and stop their approach (no bounce).
      const float invA = a.body ? a.body->inverseMass() : 0;
      const float invB = b.body ? b.body->inverseMass() : 0;
      const float sum = invA + invB;
      // Neither side can be moved, as with a kinematic body against a static collider. The contact
      // is still reported, and the division below is avoided.
      if (sum <= 0) continue;
      const Vec3 n = contact->normal;
      // The correction is split by inverse mass. For masses 1 and 3 and a depth of 0.4, the sum is
      // 4/3 and the share 0.3, so the bodies move 0.3 and 0.1.
      const float share = contact->depth / sum;
      if (invA > 0) a.body->transform().SetPosition(a.body->position() - n * (share * invA));
      if (invB > 0) b.body->transform().SetPosition(b.body->position() + n * (share * invB));
      // The normal points from a to b, so a negative value means the two are closing. At -2 with
      // masses 1 and 3, the impulse is 1.5 and the velocities change by 1.5 and 0.5, which cancels
      // the approach.
      const float approach = (vb - va).dot(n);
      if (approach < 0) {
        const float impulse = -approach / sum;
        if (invA > 0) a.body->velocity = a.body->velocity - n * (impulse * invA);
        if (invB > 0) b.body->velocity = b.body->velocity + n * (impulse * invB);
      }
    }
  }

  std::vector<Contact> ended, began;
  for (const Contact& old : contacts_) {
    // The trigger flag is part of the match, so a pair whose flag changes while touching ends as
    // one kind and begins as the other.
    bool still = std::any_of(current.begin(), current.end(), [&](const Contact& c) {
      return c.trigger == old.trigger && SamePair(c.a, c.b, old.a, old.b);
    });
    if (!still && Reportable(old.a) && Reportable(old.b)) ended.push_back(old);
  }
  for (const Contact& now : current) {
    bool before = std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
      return c.trigger == now.trigger && SamePair(c.a, c.b, now.a, now.b);
    });
    if (!before) began.push_back(now);
  }
  // Stored before any hook runs. Delivery works from the local lists, so a hook that leads to
  // contacts_ being cleared does not disturb the loops below.
  contacts_ = std::move(current);
  // Hooks may disable, destroy or move anything; each call re-checks what it touches.
  for (const Contact& c : ended) Deliver(c, false);
  for (const Contact& c : began) Deliver(c, true);
}

void PhysicsSystem::Deliver(const Contact& c, bool enter) {
  auto deliverSide = [&](const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, Vec3 selfV,
                         Vec3 otherV) {
    Collider* self = selfRef.get();
    if (!self) return;
    std::vector<SceneObject*> objects{&self->gameObject()};
    // The body's object is added only when it differs from the collider's own, or its behaviours
    // would be called twice.
    if (RigidBody* body = self->attachedRigidBody(); body && &body->gameObject() != objects[0])
      objects.push_back(&body->gameObject());
    // Receivers are gathered before the first call, since a hook that changes a component list
    // would otherwise disturb the loop over it.
    std::vector<Ref<Behaviour>> receivers;
    for (SceneObject* o : objects)
      for (auto& comp : o->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
    for (const Ref<Behaviour>& r : receivers) {
      Behaviour* b = r.get();
      Collider* other = otherRef.get();
      // Checked again for each receiver because the previous hook may have destroyed either side.
      // That ends this side's delivery, while an inactive receiver is merely skipped.
      if (!other || !Reportable(selfRef)) return;
      if (!b || !b->isActiveAndEnabled()) continue;
      if (c.trigger) {
        enter ? b->OnTriggerEnter(*other) : b->OnTriggerExit(*other);
      } else {
        Collision collision{otherRef, otherV - selfV};
        enter ? b->OnCollisionEnter(collision) : b->OnCollisionExit(collision);
      }
    }
  };
  deliverSide(c.a, c.b, c.velocityA, c.velocityB);
  deliverSide(c.b, c.a, c.velocityB, c.velocityA);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggers triggers) {
  // With no current engine or no physics system, the query is simply a miss.
  Engine* engine = Engine::CurrentOrNull();
  PhysicsSystem* physics = engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
  return physics && physics->Raycast(ray, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray, maxDistance, layerMask, hit, QueryTriggers::Collide);
}

Collider* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  Engine* engine = Engine::CurrentOrNull();
  PhysicsSystem* physics = engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
  return physics ? physics->OverlapPoint2D(point, layerMask) : nullptr;
}

}  // namespace eng
