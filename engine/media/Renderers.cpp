/*
 * Holds the logic behind the visible components: tinting, line geometry and paint strokes.
 * WorldRenderer multiplies its tint with the material's colour. LineRenderer keeps its points in
 * world or local space, and BakeMesh turns them into flat quads by way of WorldPoints. PaintTarget
 * takes its colour from a sibling renderer's material when asked to, and groups painted points
 * into strokes. The registrations at the end expose the components' fields by name.
 */
#include "engine/media/Renderers.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

Color WorldRenderer::drawColor() const {
  return Multiply(color, materialSlot.get().color());
}

void LineRenderer::SetPositionCount(int count) {
  // Shrinking drops points from the end, growing adds default ones, and a negative count empties
  // the line.
  points.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  // An index outside the list is ignored; this never grows it, so call SetPositionCount first.
  if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points[static_cast<size_t>(index)] : Vec3{};
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec3> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back(transform().TransformPoint(p));
  return out;
}

// Works in world space so that width is in world units whatever the object's scale, and converts
// to local space at the end. The result is a snapshot: bake again after the points, the object or
// the view change.
Mesh LineRenderer::BakeMesh(const Camera* view) const {
  if (!view) view = Camera::Main(engine());
  Vec3 facing = view ? view->transform().forward().normalized() : Vec3{0, 0, 1};
  std::vector<Vec3> world = WorldPoints();
  // Two points are not closed, as the closing segment would lie on top of the first.
  if (loop && world.size() > 2) world.push_back(world.front());
  Mesh mesh;
  const Transform& t = transform();
  for (size_t i = 0; i + 1 < world.size(); ++i) {
    const Vec3 a = world[i], b = world[i + 1];
    const Vec3 dir = (b - a).normalized();
    if (dir.dot(dir) == 0) continue;  // two equal points make no quad
    Vec3 side = dir.cross(facing).normalized();
    // A segment pointing straight along the view has no sideways direction, so the Y axis stands
    // in for the view, and the X axis if the segment runs along Y as well.
    if (side.dot(side) == 0) side = dir.cross({0, 1, 0}).normalized();
    if (side.dot(side) == 0) side = dir.cross({1, 0, 0}).normalized();
    const Vec3 half = side * (width * 0.5f);
    const int base = static_cast<int>(mesh.vertices.size());
    for (Vec3 p : {a - half, a + half, b - half, b + half})
      mesh.vertices.push_back(t.InverseTransformPoint(p));
    // Each quad has its own four vertices, in the order pushed above. For a segment from (0,0,0)
    // to (2,0,0), facing (0,0,1) with width 0.1 and an identity transform, they are (0,0.05,0),
    // (0,-0.05,0), (2,0.05,0) and (2,-0.05,0).
    for (int k : {0, 1, 2, 2, 1, 3}) mesh.triangles.push_back(base + k);
  }
  return mesh;
}

// The first renderer whose material has the colour wins; brushColor is the fallback. It reads
// through get(), since material() would give the renderer its own copy.
Color PaintTarget::currentColor() const {
  if (colorProperty.empty()) return brushColor;
  for (auto* r : gameObject().GetComponents<WorldRenderer>())
    if (r->materialSlot.get().colors.count(colorProperty))
      return r->materialSlot.get().GetColor(colorProperty);
  return brushColor;
}

bool PaintTarget::Paint(Vec2 uv) {
  if (!isActiveAndEnabled()) return false;
  if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return false;  // also NaN
  const Color c = currentColor();
  // A stroke has one colour and one size, so a change of either opens a new one even without
  // EndStroke. Two points at size 0.05 and one at 0.1 make two strokes.
  if (!strokeOpen_ || strokes_.empty() || !(strokes_.back().color == c) ||
      strokes_.back().size != brushSize) {
    strokes_.push_back({{}, c, brushSize});
    strokeOpen_ = true;
  }
  strokes_.back().points.push_back(uv);
  return true;
}

ENG_REGISTER_ABSTRACT(WorldRenderer, "WorldRenderer") {
  t.base<Behaviour>();
  t.field("color", &WorldRenderer::color);
  t.field("sortingOrder", &WorldRenderer::sortingOrder);
  // The registered name is "material", though the member is materialSlot.
  t.field("material", &WorldRenderer::materialSlot);
}

ENG_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer") {
  t.base<WorldRenderer>();
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
  t.field("size", &SpriteRenderer::size);
}

ENG_REGISTER_COMPONENT(BoxRenderer, "BoxRenderer") {
  t.base<WorldRenderer>();
  t.field("center", &BoxRenderer::center);
  t.field("size", &BoxRenderer::size);
}

ENG_REGISTER_COMPONENT(LineRenderer, "LineRenderer") {
  t.base<WorldRenderer>();
  t.field("points", &LineRenderer::points);
  t.field("width", &LineRenderer::width);
  t.field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.field("loop", &LineRenderer::loop);
}

ENG_REGISTER_COMPONENT(Outline, "Outline") {
  t.base<Behaviour>();
  t.field("color", &Outline::color);
  t.field("width", &Outline::width);
}

ENG_REGISTER_COMPONENT(PaintTarget, "PaintTarget") {
  t.base<Behaviour>();
  t.field("brushColor", &PaintTarget::brushColor);
  t.field("brushSize", &PaintTarget::brushSize);
  t.field("colorProperty", &PaintTarget::colorProperty);
}

ENG_REGISTER_COMPONENT(WorldText, "WorldText") {
  t.base<Behaviour>();
  t.field("text", &WorldText::text);
  t.field("color", &WorldText::color);
  t.field("size", &WorldText::size);
  t.field("offset", &WorldText::offset);
}

}  // namespace eng
