/*
 * Walks the laid-out elements twice. The first pass gathers the tint of each active button under
 * the id of its target graphic; the second turns each visible graphic into a command, placing it,
 * clipping it and copying its image or text settings. Layout works with y up and the draw list
 * with y down, so positions, clips and rotations are flipped on the way.
 */
#include "engine/ui/CanvasDrawList.h"

#include <cmath>
#include <unordered_map>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace eng {

namespace {

uint64_t Key(ObjectId id) {
  return (uint64_t(id.index) << 32) | id.generation;
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The element's rectangle before rotation, its rotation and pivot, as the DrawList wants them.
void Place(const UiGeometry& g, int screenHeight, DrawCommand& cmd) {
  const Affine2& m = g.toScreen;
  // The lengths of the two matrix axes give the scale with the rotation taken out; the local
  // origin is the pivot.
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const Vec2 pivot = m.Apply({});
  const Vec2 size = g.size();
  cmd.rect.x = pivot.x + g.localMin.x * sx;
  // The top edge becomes y. With a screen height of 1000, the pivot at y 400, localMax.y 20 and
  // scale 2, the top lies at 440 and y is 560.
  cmd.rect.y = float(screenHeight) - (pivot.y + g.localMax.y * sy);
  cmd.rect.w = size.x * sx;
  cmd.rect.h = size.y * sy;
  // A fraction from the left and from the top; an empty side takes the middle, which avoids a
  // division by zero.
  cmd.pivot = {size.x > 0 ? -g.localMin.x / size.x : 0.5f,
               size.y > 0 ? g.localMax.y / size.y : 0.5f};
  cmd.rotation = -g.screenRotation();
}

void FitAspect(const SpriteAsset& sprite, DrawCommand& cmd) {
  // Needs the rect and pivot that Place() set. A 200 × 100 sprite in a 100 × 100 rect becomes 100
  // × 50, and with pivot.y 0.5 it moves down by 25.
  if (sprite.width <= 0 || sprite.height <= 0 || cmd.rect.w <= 0 || cmd.rect.h <= 0) return;
  const float aspect = float(sprite.width) / float(sprite.height);
  float w = cmd.rect.w, h = cmd.rect.h;
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  // Shrinks towards the pivot, as the rectangle would.
  cmd.rect.x += (cmd.rect.w - w) * cmd.pivot.x;
  cmd.rect.y += (cmd.rect.h - h) * cmd.pivot.y;
  cmd.rect.w = w;
  cmd.rect.h = h;
}

}  // namespace

void BuildCanvasDrawList(Engine& engine, DrawList& list) {
  const auto& elements = engine.System<UiLayout>().Elements();
  const int screenW = engine.screen().width, screenH = engine.screen().height;
  const UiRect screen{0, 0, float(screenW), float(screenH)};

  // Tints of buttons, by the graphic they colour.
  std::unordered_map<uint64_t, Color> tints;
  // A full pass of its own, since a button may tint a graphic that comes earlier in the list. If
  // two buttons share a graphic, the later one wins.
  for (const auto& e : elements) {
    if (!e.button) continue;
    Button* b = Ref<Button>::FromId(e.button).get();
    if (!b || !b->isActiveAndEnabled()) continue;
    if (Graphic* g = b->target()) tints[Key(g->id())] = b->tint();
  }

  for (const auto& e : elements) {
    if (!e.graphic) continue;
    Graphic* graphic = Ref<Graphic>::FromId(e.graphic).get();
    if (!graphic || !graphic->isActiveAndEnabled() || e.geometry.empty()) continue;
    const UiRect bounds = e.geometry.screenRect();
    if (!bounds.Overlaps(screen) || (e.clipped && !bounds.Overlaps(e.clip))) continue;
    // Scaled down to (almost) nothing, as panels are before they pop open: nothing to see.
    if (bounds.width < 0.5f || bounds.height < 0.5f) continue;
    Color color = graphic->color;
    if (auto it = tints.find(Key(graphic->id())); it != tints.end())
      color = Multiply(color, it->second);
    if (color.a <= 0) continue;

    DrawCommand cmd;
    Place(e.geometry, screenH, cmd);
    cmd.color = color;
    if (e.clipped) {  // what overhangs its scroll view is cut off, not just what lies outside
      cmd.clipped = true;
      cmd.clip = {e.clip.x, float(screenH) - (e.clip.y + e.clip.height), e.clip.width,
                  e.clip.height};
    }
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      if (!image->sprite.name.empty()) {
        cmd.kind = DrawCommand::Kind::Sprite;
        if (image->sprite && image->sprite->external)
          cmd.pictureFile = image->sprite->path.string();
        else
          cmd.sprite = image->sprite.name;
        if (image->preserveAspect && image->sprite) FitAspect(*image->sprite.get(), cmd);
      } else {
        cmd.kind = DrawCommand::Kind::Rect;
      }
      cmd.fill = image->fillMethod;
      // A NaN amount also ends up as 0, because fmax returns its other argument.
      cmd.fillAmount = std::fmin(1.0f, std::fmax(0.0f, image->fillAmount));
      cmd.fillFromEnd = image->fillMethod != FillMethod::Radial360 && image->fillOrigin == 1;
      if (cmd.fill != FillMethod::None && cmd.fillAmount <= 0) continue;
    } else if (auto* text = dynamic_cast<Text*>(graphic)) {
      if (text->text.empty() || text->visibleCharacters == 0) continue;
      cmd.kind = DrawCommand::Kind::Text;
      cmd.text = text->text;
      cmd.richText = text->richText;
      // The square root of the area scale: axes scaled by 2 and 0.5 leave the font size unchanged.
      const float scale = std::sqrt(std::fabs(e.geometry.toScreen.Determinant()));
      cmd.fontSize = text->fontSize * scale;
      cmd.align = text->alignment;
      cmd.visibleCharacters = text->visibleCharacters;
      cmd.wrap = text->wrap;
    } else {
      continue;
    }
    list.commands.push_back(std::move(cmd));
  }
}

}  // namespace eng
