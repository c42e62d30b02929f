#pragma once
// What one frame draws, in screen pixels (origin top-left, y down), in painter's order.
// The world and the canvas are turned into these commands; a back-end turns them into pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size in pixels
  bool operator==(const ScreenRect&) const = default;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct DrawCommand {
  enum class Kind { Rect, Sprite, Text, Line, Disc, RenderTarget };
  Kind kind = Kind::Rect;
  ScreenRect rect;          // destination (Rect, Sprite, Text box, RenderTarget)
  float rotation = 0;       // degrees, clockwise on screen, about the rect's pivot
  Vec2 pivot{0.5f, 0.5f};   // in rect-relative units (0..1, top-left origin)
  Color color;              // fill colour or tint
  std::string sprite;       // Sprite: sprite name (content/sprites/NAME.png)
  std::string pictureFile;  // Sprite: instead of a name, a picture file outside the content
                            // (a screen capture); reloaded when the file changes
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;      // 0..1 for filled images
  bool fillFromEnd = false;  // horizontal: from the right, vertical: from the top
  // Text
  std::string text;  // rich text (<color=#RRGGBB>, <b>, <i>, <size=N>) when richText
  bool richText = true;
  float fontSize = 32;  // pixels
  TextAlign align = TextAlign::MiddleCenter;
  int visibleCharacters = -1;  // -1: all
  bool wrap = true;
  // Line / Disc
  std::vector<Vec2> points;  // Line: polyline in pixels; Disc: centre in points[0]
  float width = 1;           // line width or disc radius
  int renderTarget = -1;     // RenderTarget: texture handle drawn into rect
  // Drawn only inside `clip` (a scroll view's area, pixels) when set.
  bool clipped = false;
  ScreenRect clip;
  // Same command, same pixels (a front-end skips drawing a frame equal to the last one).
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  Color clear{0.1f, 0.1f, 0.12f, 1};
  int width = 540, height = 960;  // screen size in pixels
  std::vector<DrawCommand> commands;
  void Clear() { commands.clear(); }
};

}  // namespace eng
