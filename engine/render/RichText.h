#pragma once
// The rich-text markup labels use: <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA and a
// few colour names), </color>, <b>, </b>, <i>, </i>, <size=N>, </size>. A tag that is unknown,
// malformed or closes nothing is kept as literal text, so authors see their typo on screen.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextStyle {
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 32;  // pixels
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;  // visible UTF-8 text, tags removed
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs of one style; neighbouring runs of equal style are merged
// and empty runs dropped. Unclosed tags simply last to the end.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

// The text a reader sees: tags removed, literal tags kept.
std::string StripTags(std::string_view text);

// Visible characters, counted in UTF-8 code points (a malformed byte is one character), the
// count TruncateVisible keeps.
int VisibleLength(std::string_view text);

// The markup up to and including the first `visibleCharacters` visible characters; tags are
// copied whole and UTF-8 sequences are never split. Negative means everything.
std::string TruncateVisible(std::string_view text, int visibleCharacters);

// Byte length of the UTF-8 sequence starting at `at` (1 for a malformed byte, which then
// counts as one character of its own). 0 at the end of the text.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Number of UTF-8 code points, stepping with Utf8SequenceLength.
int Utf8Length(std::string_view text);

}  // namespace eng
