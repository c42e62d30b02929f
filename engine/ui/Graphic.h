#pragma once
// What a UI element draws: an image (a coloured rectangle or a sprite, optionally filled) or a
// text label. Both are raycast targets by default, so they catch the pointer; the event system
// passes what they catch on to the nearest pointer handler (a button under a label).
#include <string>

#include "engine/core/Component.h"
#include "engine/media/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Assets.h"

namespace eng {

class Graphic : public Behaviour {
 public:
  Color color;
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  Asset<SpriteAsset> sprite;  // empty name: a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  bool preserveAspect = false;  // fit the sprite's aspect inside the rectangle

  void SetSprite(const std::string& name) { sprite = {name, nullptr}; }
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;  // canvas units
  TextAlign alignment = TextAlign::UpperLeft;
  bool richText = true;
  bool wrap = true;
  // How many visible characters are shown (typing effects); -1 shows all.
  int visibleCharacters = -1;

  // What the player sees: tags removed (when rich), only the revealed characters.
  std::string VisibleText() const;
  // Visible characters in the whole text (tags not counted when rich).
  int VisibleLength() const;
  // Characters of the raw text, tags included (UTF-8 code points).
  int RawLength() const;
};

}  // namespace eng
