/*
 * Turns the scene into a flat list of 2D draw commands for one camera. BuildCameraDrawList walks
 * the objects with a WorldCollector, which projects each supported renderer through a Projector
 * and stores its commands in an Item with sort keys. Emit then sorts the items back to front
 * within their queue and moves the commands into the list. There is no depth buffer in this path,
 * so the order of the list alone decides what covers what.
 */
#include "engine/camera/WorldDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Layers.h"

namespace eng {

namespace {

constexpr int kParticleQueue = 3000;  // transparent: after the solid world
constexpr int kLabelQueue = 4000;     // labels stay readable over everything
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Camera-space points to pixels of the draw list (origin top-left, y down).
class Projector {
 public:
  // Pixel size and field of view are read once here, while the clip planes, projection mode and
  // transform are read from the camera on each call. The camera must outlive the projector.
  explicit Projector(const Camera& cam)
      : cam_(cam),
        width_(float(std::max(1, cam.pixelWidth()))),
        height_(float(std::max(1, cam.pixelHeight()))),
        tanHalf_(std::tan(cam.fieldOfView * 0.5f * kDegToRad)) {}

  Vec3 ToCamera(Vec3 world) const { return cam_.WorldToCameraPoint(world); }
  bool Visible(float depth) const { return depth >= near() && depth <= cam_.farClipPlane; }
  float near() const { return cam_.nearClipPlane; }
  // Expects a point at or beyond the near plane, since perspective divides by its depth. With
  // orthographic size 5 and a height of 1000, y = 2.5 gives vy = 0.75 and pixel row 250, because
  // rows count downward.
  Vec2 ToPixels(Vec3 p) const {
    const float halfH = cam_.orthographic ? cam_.orthographicSize : p.z * tanHalf_;
    const float halfW = halfH * width_ / height_;
    const float vx = 0.5f + p.x / (2 * halfW), vy = 0.5f + p.y / (2 * halfH);
    return {vx * width_, (1 - vy) * height_};
  }
  float PixelsPerUnit(float depth) const {
    const float halfH = cam_.orthographic ? cam_.orthographicSize : depth * tanHalf_;
    return height_ / (2 * halfH);
  }
  // Rectangles that merely touch the border still count as on screen.
  bool OnScreen(const ScreenRect& r) const {
    return r.x + r.w >= 0 && r.y + r.h >= 0 && r.x <= width_ && r.y <= height_;
  }

 private:
  const Camera& cam_;
  float width_, height_, tanHalf_;
};

// One sortable unit. Its commands stay together and in order, which keeps an outline behind its
// renderer and paint strokes over it.
struct Item {
  int queue = 2000;
  float depth = 0;
  int order = 0;
  size_t sequence = 0;
  std::vector<DrawCommand> commands;
};

DrawCommand RectCommand(ScreenRect rect, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Rect;
  c.rect = rect;
  c.color = color;
  return c;
}

ScreenRect Grow(ScreenRect r, float by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// The screen rectangle around camera-space points, cutting edges at the near plane.
std::optional<ScreenRect> ProjectedBounds(const Projector& view, const std::vector<Vec3>& corners,
                                          const std::vector<std::pair<int, int>>& edges) {
  std::vector<Vec3> front;
  for (const Vec3& p : corners)
    if (p.z >= view.near()) front.push_back(p);
  for (auto [i, j] : edges) {
    const Vec3 a = corners[i], b = corners[j];
    // Edges with both ends on the same side need no cut; skipping them also rules out a zero
    // divisor below. For a near plane at 0.3 and ends at -0.7 and 1.3, t is 0.5.
    if ((a.z < view.near()) == (b.z < view.near())) continue;
    const float t = (view.near() - a.z) / (b.z - a.z);
    front.push_back(Lerp(a, b, t));
  }
  // Nothing reaches the near plane, so there is no rectangle to draw.
  if (front.empty()) return std::nullopt;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vec3& p : front) {
    const Vec2 s = view.ToPixels(p);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

// Outline behind and painted strokes over a renderer's rectangle.
void Decorate(SceneObject& o, ScreenRect rect, Item& item, size_t mainIndex) {
  // Inserting at mainIndex pushes the renderer's own command back by one, so the outline is drawn
  // before it. The caller must have added that command already.
  if (auto* outline = o.GetComponent<Outline>(); outline && outline->highlighted())
    item.commands.insert(item.commands.begin() + static_cast<long>(mainIndex),
                         RectCommand(Grow(rect, std::max(0.0f, outline->width)), outline->color));
  auto* paint = o.GetComponent<PaintTarget>();
  if (!paint) return;
  for (const PaintStroke& s : paint->strokes()) {
    DrawCommand line;
    // A single point has no length to draw as a line, so it becomes a dot.
    line.kind = s.points.size() == 1 ? DrawCommand::Kind::Disc : DrawCommand::Kind::Line;
    line.color = s.color;
    line.width = std::max(1.0f, s.size * rect.w);
    if (line.kind == DrawCommand::Kind::Disc) line.width *= 0.5f;
    for (Vec2 uv : s.points)
      line.points.push_back({rect.x + uv.x * rect.w, rect.y + (1 - uv.y) * rect.h});
    item.commands.push_back(std::move(line));
  }
}

class WorldCollector {
 public:
  WorldCollector(const Camera& camera) : camera_(camera), view_(camera) {}

  // Handles the enabled renderers of one object. The chain stops at the first matching type, so a
  // component yields output from one branch only, while an object with several renderers yields
  // items for each.
  void Object(SceneObject& o) {
    if (!LayerMask::Contains(camera_.cullingMask, o.layer)) return;
    for (auto& c : o.components()) {
      Component* comp = c.get();
      if (auto* b = dynamic_cast<Behaviour*>(comp); !b || !b->isActiveAndEnabled()) continue;
      if (auto* box = dynamic_cast<BoxRenderer*>(comp))
        Box(o, *box);
      else if (auto* sprite = dynamic_cast<SpriteRenderer*>(comp))
        Sprite(o, *sprite);
      else if (auto* line = dynamic_cast<LineRenderer*>(comp))
        Line(*line);
      else if (auto* effect = dynamic_cast<ParticleEffect*>(comp))
        Particles(*effect);
      else if (auto* label = dynamic_cast<WorldText*>(comp))
        Label(o, *label);
    }
  }

  void Emit(DrawList& list) {
    // Lower queues come first, then greater depth, so at equal queue an item at depth 10 is
    // painted before one at depth 4. Sorting order matters only at exactly equal depth, and
    // sequence keeps the order of collection after that.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.depth != b.depth) return a.depth > b.depth;
      if (a.order != b.order) return a.order < b.order;
      return a.sequence < b.sequence;
    });
    for (Item& item : items_)
      for (DrawCommand& c : item.commands) list.commands.push_back(std::move(c));
  }

 private:
  // The reference holds only until the next NewItem call, which may reallocate the vector. Finish
  // filling one item before asking for another.
  Item& NewItem(int queue, float depth, int order = 0) {
    items_.push_back({queue, depth, order, items_.size(), {}});
    return items_.back();
  }

  // Draws the box as the screen rectangle that encloses its eight projected corners, not as
  // separate faces.
  void Box(SceneObject& o, const BoxRenderer& r) {
    const Transform& t = o.transform();
    const Bounds b = r.localBounds();
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of the index choose the sign on x, y and z, so corner 5 is (+x, -y, +z).
      // kEdges relies on this numbering: each pair differs in a single bit.
      const Vec3 local{b.center.x + b.extents().x * (i & 1 ? 1 : -1),
                       b.center.y + b.extents().y * (i & 2 ? 1 : -1),
                       b.center.z + b.extents().z * (i & 4 ? 1 : -1)};
      corners.push_back(view_.ToCamera(t.TransformPoint(local)));
    }
    static const std::vector<std::pair<int, int>> kEdges = {{0, 1}, {2, 3}, {4, 5}, {6, 7},
                                                            {0, 2}, {1, 3}, {4, 6}, {5, 7},
                                                            {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const float depth = view_.ToCamera(t.TransformPoint(b.center)).z;
    // Only the far plane is tested against the centre. A box whose centre is behind the camera may
    // still reach into view, and ProjectedBounds decides that from its corners.
    if (depth > camera_.farClipPlane) return;
    auto rect = ProjectedBounds(view_, corners, kEdges);
    if (!rect || !view_.OnScreen(*rect)) return;
    Item& item = NewItem(r.renderQueue(), depth, r.sortingOrder);
    item.commands.push_back(RectCommand(*rect, r.drawColor()));
    Decorate(o, *rect, item, 0);
  }

  // The sprite always faces the screen: position and scale count, rotation does not.
  void Sprite(SceneObject& o, const SpriteRenderer& r) {
    if (r.sprite.name.empty()) return;
    const Vec3 p = view_.ToCamera(o.transform().position());
    if (!view_.Visible(p.z)) return;
    const Vec3 scale = o.transform().lossyScale();
    const float ppu = view_.PixelsPerUnit(p.z);
    // fabs keeps the size positive under a mirrored scale. A size of 2 at scale 1.5 and 100 pixels
    // per unit is 300 pixels.
    const float w = std::fabs(r.size.x * scale.x) * ppu, h = std::fabs(r.size.y * scale.y) * ppu;
    const Vec2 centre = view_.ToPixels(p);
    const ScreenRect rect{centre.x - w / 2, centre.y - h / 2, w, h};
    if (!view_.OnScreen(rect)) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.rect = rect;
    c.sprite = r.sprite.name;
    c.color = r.drawColor();
    Item& item = NewItem(r.renderQueue(), p.z, r.sortingOrder);
    item.commands.push_back(std::move(c));
    Decorate(o, rect, item, 0);
  }

  void Line(const LineRenderer& r) {
    std::vector<Vec3> pts = r.WorldPoints();
    // Repeating the first point draws the closing segment. Two points already share their only
    // segment, so they are left alone.
    if (r.loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    std::vector<Vec3> cam;
    float depthSum = 0;
    for (const Vec3& p : pts) {
      cam.push_back(view_.ToCamera(p));
      depthSum += cam.back().z;
    }
    // The whole line sorts by the mean depth of its points, the repeated closing point included.
    const float depth = depthSum / float(cam.size());
    const float near = view_.near();
    // Split the polyline where it passes behind the near plane.
    std::vector<std::vector<Vec2>> runs(1);
    for (size_t i = 0; i + 1 < cam.size(); ++i) {
      Vec3 a = cam[i], b = cam[i + 1];
      // A fully hidden segment ends the current run; the check avoids piling up empty ones.
      if (a.z < near && b.z < near) {
        if (!runs.back().empty()) runs.emplace_back();
        continue;
      }
      const bool cutA = a.z < near, cutB = b.z < near;
      // At most one of the two cuts applies, because segments with both ends behind were skipped
      // above. For depths 1, -1, 1 the first segment ends at the near plane, and the second starts
      // a new run there, giving two separate lines.
      if (cutA) a = Lerp(a, b, (near - a.z) / (b.z - a.z));
      if (cutB) b = Lerp(a, b, (near - a.z) / (b.z - a.z));
      // The start point is added only when a run begins; otherwise it is already there as the
      // previous segment's end.
      if (runs.back().empty() || cutA) {
        if (!runs.back().empty()) runs.emplace_back();
        runs.back().push_back(view_.ToPixels(a));
      }
      runs.back().push_back(view_.ToPixels(b));
      if (cutB) runs.emplace_back();
    }
    // The mean depth can lie behind the near plane even when part of the line shows, so it is
    // raised to keep the width positive.
    const float ppu = view_.PixelsPerUnit(std::max(depth, near));
    Item* item = nullptr;
    for (auto& run : runs) {
      if (run.size() < 2) continue;
      // Created on the first drawable run, so a hidden line adds no item, and shared by later runs
      // so they sort as one.
      if (!item) item = &NewItem(r.renderQueue(), depth, r.sortingOrder);
      DrawCommand c;
      c.kind = DrawCommand::Kind::Line;
      c.points = std::move(run);
      c.width = std::max(1.0f, r.width * ppu);
      c.color = r.drawColor();
      item->commands.push_back(std::move(c));
    }
  }

  void Particles(const ParticleEffect& e) {
    for (const Particle& p : e.particles()) {
      const Vec3 c = view_.ToCamera(p.position);
      if (!view_.Visible(c.z)) continue;
      DrawCommand d;
      d.kind = DrawCommand::Kind::Disc;
      d.points = {view_.ToPixels(c)};
      // Half the particle's size, as a disc takes a radius; the floor of 0.5 keeps distant
      // particles from vanishing.
      d.width = std::max(0.5f, p.size * 0.5f * view_.PixelsPerUnit(c.z));
      d.color = p.color;
      // One item per particle, so particles of different effects interleave by depth.
      NewItem(kParticleQueue, c.z).commands.push_back(std::move(d));
    }
  }

  void Label(SceneObject& o, const WorldText& label) {
    if (label.text.empty()) return;
    const Vec3 p = view_.ToCamera(o.transform().position() + label.offset);
    if (!view_.Visible(p.z)) return;
    // Sizes in steps of about a twelfth (whole pixels, in steps of 2 px from 18 px, 3 px from
    // 30 px...): a view that turns or zooms changes the depth every frame, and each new size
    // costs a font and a texture; the cached label of the nearest step is reused instead.
    const float exact = label.size * view_.PixelsPerUnit(p.z);
    // An exact size of 40 gives step 3 and font size 39; 17 gives step 1 and stays 17.
    const float step = std::max(1.0f, std::round(exact / 12));
    const float fontSize = std::round(exact / step) * step;
    // Written as a negation so that NaN is rejected along with sizes that round to 0.
    if (!(fontSize >= 1)) return;
    const Vec2 centre = view_.ToPixels(p);
    // Estimates the width at 0.6 of the font size per unit of text.size(), but at least one font
    // size: five at size 20 give 60 x 28 pixels. The text is centred in this box and does not
    // wrap.
    const float w = std::max(fontSize, fontSize * 0.6f * float(label.text.size()));
    const float h = fontSize * 1.4f;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    c.text = label.text;
    c.richText = false;
    c.fontSize = fontSize;
    c.color = label.color;
    c.wrap = false;
    c.align = TextAlign::MiddleCenter;
    NewItem(kLabelQueue, p.z).commands.push_back(std::move(c));
  }

  const Camera& camera_;
  Projector view_;
  std::vector<Item> items_;
};

}  // namespace

// Takes its size from the camera, which may be that of a render target. Commands are appended
// after any the list already holds.
void BuildCameraDrawList(Engine& engine, const Camera& camera, DrawList& list) {
  list.width = camera.pixelWidth();
  list.height = camera.pixelHeight();
  list.clear = camera.backgroundColor;
  WorldCollector collector(camera);
  engine.ForEachObject([&](SceneObject& o) { collector.Object(o); }, true);
  collector.Emit(list);
}

void BuildWorldDrawList(Engine& engine, DrawList& list) {
  list.width = engine.screen().width;
  list.height = engine.screen().height;
  const Camera* camera = Camera::Main(engine);
  // Without an active camera the list gets the screen's size, while its clear colour and commands
  // stay as the caller left them.
  if (!camera) return;
  BuildCameraDrawList(engine, *camera, list);
}

}  // namespace eng
