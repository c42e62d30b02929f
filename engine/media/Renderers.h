#pragma once
// What the world shows: boxes, sprites, lines, labels, outlines and painted strokes. These
// hold state only; engine/camera/WorldDraw turns them into draw commands.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Material.h"
#include "engine/media/Sprite.h"

namespace eng {

class Camera;

// Shared by the renderers: a tint, a material and an order among equals.
class WorldRenderer : public Behaviour {
 public:
  Color color;
  int sortingOrder = 0;  // among renderers at the same distance, higher draws later
  MaterialSlot materialSlot;

  // This renderer's own material (copied from the shared one on first use).
  Material& material() { return materialSlot.material(); }
  Material* sharedMaterial() const { return materialSlot.sharedMaterial(); }
  // The tint times the material's main colour.
  Color drawColor() const;
  int renderQueue() const { return materialSlot.get().renderQueue; }
};

class SpriteRenderer : public WorldRenderer {
 public:
  Asset<SpriteAsset> sprite;  // "sprite:NAME" (content/sprites/NAME.png); none draws nothing
  bool flipX = false;
  bool flipY = false;
  Vec2 size{1, 1};  // world units before the object's scale

  void SetSprite(const std::string& name) { sprite = {name, nullptr}; }
};

class BoxRenderer : public WorldRenderer {
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};
  Bounds localBounds() const { return {center, size}; }
};

class LineRenderer : public WorldRenderer {
 public:
  std::vector<Vec3> points;
  float width = 0.1f;         // world units
  bool useWorldSpace = true;  // else points are in the object's local space
  bool loop = false;          // joins the last point to the first

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> p) { points = std::move(p); }
  // The points in world space.
  std::vector<Vec3> WorldPoints() const;
  // Two triangles per segment, `width` wide, facing the view (the given camera, else the main
  // camera, else the Z axis); vertices in the object's local space, so a MeshCollider on the
  // same object covers the drawn line.
  Mesh BakeMesh(const Camera* view = nullptr) const;
};

// Highlights the object's renderers while enabled: a slightly larger shape behind them.
class Outline : public Behaviour {
 public:
  Color color{1, 0.85f, 0.1f, 1};
  float width = 4;  // pixels around the shape
  bool highlighted() const { return isActiveAndEnabled(); }
};

struct PaintStroke {
  std::vector<Vec2> points;  // texture coordinates 0..1
  Color color;
  float size = 0;
};

// Records strokes painted onto the object's surface while enabled.
class PaintTarget : public Behaviour {
 public:
  Color brushColor{0, 0, 0, 1};
  float brushSize = 0.05f;  // stroke width as a fraction of the surface
  // When set and the object's renderer material has this colour, strokes take it instead of
  // brushColor ("_SplatColor1").
  std::string colorProperty;

  // Adds a point to the open stroke (a new one when the colour or size changed); false while
  // disabled or for a point outside 0..1.
  bool Paint(Vec2 uv);
  // The next Paint starts a new stroke.
  void EndStroke() { strokeOpen_ = false; }
  void ClearStrokes() {
    strokes_.clear();
    strokeOpen_ = false;
  }
  const std::vector<PaintStroke>& strokes() const { return strokes_; }
  Color currentColor() const;

  void OnDisable() override { strokeOpen_ = false; }

 private:
  std::vector<PaintStroke> strokes_;
  bool strokeOpen_ = false;
};

// A label in the world (over a character's head, say), facing the camera.
class WorldText : public Behaviour {
 public:
  std::string text;
  Color color;
  float size = 0.5f;  // letter height, world units
  Vec3 offset;        // from the object's position, world units
};

}  // namespace eng
