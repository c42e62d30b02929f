#pragma once
// Places rich-text runs in a label's box: word wrap at spaces (over-long words are broken
// between characters), '\n' line breaks, alignment. Pure layout; the font is behind TextMeasure.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"

namespace eng {

struct FontMetrics {
  float ascent = 0;    // baseline to top, pixels
  float descent = 0;   // baseline to bottom, pixels, positive
  float lineSkip = 0;  // baseline to next baseline
};

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual float Width(const TextStyle& style, std::string_view text) = 0;
  virtual FontMetrics Metrics(const TextStyle& style) = 0;
};

struct TextFragment {
  std::string text;  // one style, one line
  TextStyle style;
  float x = 0, y = 0;  // top-left of the glyph box (baseline minus ascent), box coordinates
  float width = 0;
  int firstChar = 0;  // index of its first visible character in the whole label
  int charCount = 0;  // visible characters it holds (tabs and '\r' count too)
};

struct TextLayout {
  std::vector<TextFragment> fragments;
  int lineCount = 0;
  float height = 0;  // all lines
};

// `boxWidth` <= 0 or `wrap` false: lines break only at '\n'.
TextLayout LayoutText(const std::vector<TextRun>& runs, float boxWidth, float boxHeight,
                      TextAlign align, bool wrap, TextMeasure& measure);

}  // namespace eng
