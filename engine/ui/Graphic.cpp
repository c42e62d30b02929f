/*
 * Works out which part of a label is shown and how long it is, and registers the graphic types
 * with their fields. Lengths count UTF-8 code points, not bytes, and rich text leaves its tags out
 * of the visible count.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/RichText.h"

namespace eng {

namespace {
// The first `count` code points of plain text; negative keeps everything.
std::string FirstCodePoints(const std::string& text, int count) {
  if (count < 0) return text;
  size_t at = 0;
  // With count 2, "né!" advances 1 byte and then 2, so the cut falls at byte 3 and é stays whole.
  // A count past the end keeps the whole text.
  for (int i = 0; i < count; ++i) {
    const size_t n = Utf8SequenceLength(text, at);
    if (n == 0) break;
    at += n;
  }
  return text.substr(0, at);
}
}  // namespace

std::string Text::VisibleText() const {
  if (!richText) return FirstCodePoints(text, visibleCharacters);
  // Truncation comes first because it must still see the tags to leave them out of its count.
  return StripTags(TruncateVisible(text, visibleCharacters));
}

int Text::VisibleLength() const {
  // The member hides the free function of the same name; without the qualifier the call would look
  // up this member, which takes no argument.
  return richText ? ::eng::VisibleLength(text) : Utf8Length(text);
}

int Text::RawLength() const {
  return Utf8Length(text);
}

ENG_REGISTER_ENUM(FillMethod, "FillMethod",
                  {{"None", FillMethod::None},
                   {"Horizontal", FillMethod::Horizontal},
                   {"Vertical", FillMethod::Vertical},
                   {"Radial360", FillMethod::Radial360}});

ENG_REGISTER_ENUM(TextAlign, "TextAlign",
                  {{"UpperLeft", TextAlign::UpperLeft},
                   {"UpperCenter", TextAlign::UpperCenter},
                   {"UpperRight", TextAlign::UpperRight},
                   {"MiddleLeft", TextAlign::MiddleLeft},
                   {"MiddleCenter", TextAlign::MiddleCenter},
                   {"MiddleRight", TextAlign::MiddleRight},
                   {"LowerLeft", TextAlign::LowerLeft},
                   {"LowerCenter", TextAlign::LowerCenter},
                   {"LowerRight", TextAlign::LowerRight}});

ENG_REGISTER_ABSTRACT(Graphic, "Graphic") {
  t.base<Behaviour>();
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
}

ENG_REGISTER_COMPONENT(Image, "Image") {
  // Naming Graphic as base brings in color and raycastTarget, so they are not listed again here or
  // for Text.
  t.base<Graphic>();
  t.field("sprite", &Image::sprite);
  t.field("fillMethod", &Image::fillMethod);
  t.field("fillAmount", &Image::fillAmount);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("preserveAspect", &Image::preserveAspect);
}

ENG_REGISTER_COMPONENT(Text, "Text") {
  t.base<Graphic>();
  t.field("text", &Text::text);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("richText", &Text::richText);
  t.field("wrap", &Text::wrap);
  t.field("visibleCharacters", &Text::visibleCharacters);
}

}  // namespace eng
