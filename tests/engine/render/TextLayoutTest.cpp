#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace eng {
namespace {

// Every character is half the font size wide; lines are 1.2 sizes apart.
class FixedWidth : public TextMeasure {
 public:
  float Width(const TextStyle& style, std::string_view text) override {
    return Utf8Length(text) * style.size / 2;
  }
  FontMetrics Metrics(const TextStyle& style) override {
    return {style.size * 0.8f, style.size * 0.2f, style.size * 1.2f};
  }
};

const TextStyle kBase{{1, 1, 1, 1}, false, false, 20};  // 10 px a character, 24 px a line

TextLayout Layout(const std::string& markup, float boxW, float boxH = 200,
                  TextAlign align = TextAlign::UpperLeft, bool wrap = true) {
  FixedWidth measure;
  return LayoutText(ParseRichText(markup, kBase), boxW, boxH, align, wrap, measure);
}

// The text of each line, top to bottom.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::map<float, std::string> rows;
  for (const TextFragment& f : layout.fragments) rows[f.y] += f.text;
  std::vector<std::string> out;
  for (auto& [y, text] : rows) out.push_back(text);
  return out;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
  struct Case {
    const char* markup;
    float boxW;
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"hello world", 200, true, {"hello world"}},
      {"hello world", 100, true, {"hello", "world"}},
      {"one two three", 80, true, {"one two", "three"}},
      {"abcdefghijkl", 50, true, {"abcde", "fghij", "kl"}},
      {"aaaa    bbbb", 50, true, {"aaaa", "bbbb"}},  // the wrap swallows the spaces
      {"hello world", 50, false, {"hello world"}},
      {"first\nsecond", 500, true, {"first", "second"}},
      {"ab<b>cd</b> ef", 45, true, {"abcd", "ef"}},  // a word across runs stays whole
      {"日本語テキスト", 30, true, {"日本語", "テキス", "ト"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Lines(Layout(c.markup, c.boxW, 200, TextAlign::UpperLeft, c.wrap)), c.lines)
        << c.markup << " in " << c.boxW;
}

TEST(TextLayout, EmptyLinesKeepTheirHeight) {
  TextLayout layout = Layout("a\n\nb", 100);
  EXPECT_EQ(layout.lineCount, 3);
  EXPECT_FLOAT_EQ(layout.height, 72);
  ASSERT_EQ(layout.fragments.size(), 2u);
  EXPECT_FLOAT_EQ(layout.fragments[1].y - layout.fragments[0].y, 48);
}

TEST(TextLayout, AlignsLinesInTheBox) {
  struct Case {
    TextAlign align;
    float x, y;
  } cases[] = {
      {TextAlign::UpperLeft, 0, 0},      {TextAlign::UpperCenter, 40, 0},
      {TextAlign::UpperRight, 80, 0},    {TextAlign::MiddleLeft, 0, 38},
      {TextAlign::MiddleCenter, 40, 38}, {TextAlign::LowerRight, 80, 76},
  };
  for (const auto& c : cases) {
    TextLayout layout = Layout("ab", 100, 100, c.align);
    ASSERT_EQ(layout.fragments.size(), 1u);
    EXPECT_FLOAT_EQ(layout.fragments[0].x, c.x) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(layout.fragments[0].y, c.y) << static_cast<int>(c.align);
  }
  // Each wrapped line is centred on its own width.
  TextLayout two = Layout("abcd ef", 60, 100, TextAlign::UpperCenter);
  ASSERT_EQ(two.fragments.size(), 2u);
  EXPECT_FLOAT_EQ(two.fragments[0].x, 10);
  EXPECT_FLOAT_EQ(two.fragments[1].x, 20);
}

TEST(TextLayout, FragmentsKnowTheirCharacterIndices) {
  // Tags take no index; the swallowed space and the newline still do.
  TextLayout layout = Layout("<b>ab</b> cd\nef", 25);
  ASSERT_EQ(layout.fragments.size(), 3u);
  EXPECT_EQ(layout.fragments[0].firstChar, 0);
  EXPECT_EQ(layout.fragments[1].text, "cd");
  EXPECT_EQ(layout.fragments[1].firstChar, 3);
  EXPECT_EQ(layout.fragments[2].firstChar, 6);
  EXPECT_EQ(layout.fragments[2].charCount, 2);
  // Bigger text on a line pushes the baseline down for the whole line.
  TextLayout mixed = Layout("a<size=40>B</size>", 500);
  ASSERT_EQ(mixed.fragments.size(), 2u);
  EXPECT_FLOAT_EQ(mixed.fragments[0].y + 16, mixed.fragments[1].y + 32);  // shared baseline
  EXPECT_FLOAT_EQ(mixed.height, 48);
}

}  // namespace
}  // namespace eng
