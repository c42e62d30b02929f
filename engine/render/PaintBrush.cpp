/*
 * Turns the held pointer into strokes on PaintTarget components and into rubbing time on
 * colliders, both through one ray cast from the main camera. PaintBrush remembers the target of
 * the open stroke between frames in painting_, so a release, a change of target or a disable can
 * close that stroke on the object it began on. The coverage measure casts no ray and works from
 * the target's stored strokes alone.
 */
#include "engine/render/PaintBrush.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace eng {

bool PointerRaycast(Engine& engine, Vec2 screen, RaycastHit& hit) {
  const Camera* camera = Camera::Main(engine);
  PhysicsSystem* physics = engine.FindSystem<PhysicsSystem>();
  if (!camera || !physics) return false;
  // A far plane of zero or less puts no limit on the ray's length.
  const float reach = camera->farClipPlane > 0 ? camera->farClipPlane : kInfiniteDistance;
  const int mask = camera->cullingMask & LayerMask::kDefaultRaycastLayers;
  return physics->Raycast(camera->ScreenPointToRay(screen), reach, mask, hit);
}

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab{b.x - a.x, b.y - a.y};
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // A segment of no length gives t = 0, so the result is the distance to the point a;
  // PaintCoverage needs this for the first point of a stroke.
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
  t = std::clamp(t, 0.f, 1.f);
  const float dx = p.x - (a.x + ab.x * t), dy = p.y - (a.y + ab.y * t);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

float PaintCoverage(const PaintTarget& target, int grid) {
  // At least 1 keeps the divisions below defined, and at most 512 bounds the work, which grows
  // with the square of the grid.
  grid = std::clamp(grid, 1, 512);
  int covered = 0;
  for (int y = 0; y < grid; ++y)
    for (int x = 0; x < grid; ++x) {
      const Vec2 cell{(float(x) + 0.5f) / float(grid), (float(y) + 0.5f) / float(grid)};
      bool hit = false;
      for (const PaintStroke& s : target.strokes()) {
        const float reach = s.size * 0.5f;
        for (size_t i = 0; i < s.points.size() && !hit; ++i) {
          const Vec2 b = s.points[i];
          // The first point is paired with itself, so a stroke of one point still covers a disc.
          const Vec2 a = i > 0 ? s.points[i - 1] : b;
          hit = SegmentDistance(cell, a, b) <= reach;
        }
        if (hit) break;
      }
      covered += hit;
    }
  return float(covered) / float(grid * grid);
}

void PaintBrush::Update() {
  InputSystem& input = engine().System<InputSystem>();
  if (!input.GetMouseButton(0) || EventSystem::Current().IsPointerOverGameObject()) {
    EndStroke();
    return;
  }
  RaycastHit hit;
  PaintTarget* target = nullptr;
  if (PointerRaycast(engine(), input.mousePosition(), hit))
    if (SceneObject* o = hit.gameObject()) target = o->GetComponent<PaintTarget>();
  // This also runs when nothing was hit, and before painting_ changes, since EndStroke closes the
  // stroke on the target held there.
  if (target != painting_.get()) EndStroke();
  if (!target || !target->isActiveAndEnabled()) return;
  painting_ = Ref<PaintTarget>(target);
  target->Paint(hit.textureCoord);
}

void PaintBrush::OnDisable() {
  EndStroke();
}

void PaintBrush::EndStroke() {
  if (PaintTarget* t = painting_.get()) t->EndStroke();
  painting_ = {};
}

bool RubbedThisFrame(Engine& engine, const Collider& collider) {
  const InputSystem& input = engine.System<InputSystem>();
  if (!input.GetMouseButton(0) || input.touchCount() == 0) return false;
  const Touch touch = input.GetTouch(0);
  if (touch.phase != TouchPhase::Moved ||
      (touch.deltaPosition.x == 0 && touch.deltaPosition.y == 0))
    return false;
  RaycastHit hit;
  return PointerRaycast(engine, input.mousePosition(), hit) && hit.collider.get() == &collider;
}

void RubSurface::Update() {
  for (Collider* c : gameObject().GetComponents<Collider>())
    if (c->enabled() && RubbedThisFrame(engine(), *c)) {
      rubbedTime += engine().time().deltaTime;
      // Stops at the first rubbed collider, so an object with several adds a frame's time once.
      return;
    }
}

ENG_REGISTER_COMPONENT(PaintBrush, "PaintBrush") {
  t.base<Behaviour>();
}

ENG_REGISTER_COMPONENT(RubSurface, "RubSurface") {
  t.base<Behaviour>();
  t.field("rubbedTime", &RubSurface::rubbedTime);
}

}  // namespace eng
