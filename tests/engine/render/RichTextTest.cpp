#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const TextStyle kBase{kWhite, false, false, 20};

TextRun MakeRun(std::string text, Color color = kWhite, bool bold = false, bool italic = false,
                float size = 20) {
  return {std::move(text), {color, bold, italic, size}};
}

struct ParseCase {
  const char* markup;
  std::vector<TextRun> runs;
};

TEST(RichText, ParsesTagsIntoRuns) {
  const ParseCase cases[] = {
      {"plain", {MakeRun("plain")}},
      {"", {}},
      {"a<b>b</b>c", {MakeRun("a"), MakeRun("b", kWhite, true), MakeRun("c")}},
      {"<color=#FF0000>red</color> and <color=#00ff0080>half</color>",
       {MakeRun("red", kRed), MakeRun(" and "), MakeRun("half", {0, 1, 0, 128 / 255.0f})}},
      {"<color=#f00>x</color>", {MakeRun("x", kRed)}},
      {"<color=\"#00FF00\">q</color>", {MakeRun("q", kGreen)}},
      {"<color=red>n</color>", {MakeRun("n", kRed)}},
      {"<size=40>big</size>small", {MakeRun("big", kWhite, false, false, 40), MakeRun("small")}},
      {"<size=12.5>f</size>", {MakeRun("f", kWhite, false, false, 12.5f)}},
      // Nesting: the inner colour wins and the outer one comes back after it closes.
      {"<color=#FF0000>r<color=#00FF00>g</color>r</color>",
       {MakeRun("r", kRed), MakeRun("g", kGreen), MakeRun("r", kRed)}},
      {"<b><i>bi</i>b</b>", {MakeRun("bi", kWhite, true, true), MakeRun("b", kWhite, true)}},
      // Crossed closing order still closes the right tag.
      {"<b><i>x</b>y</i>", {MakeRun("x", kWhite, true, true), MakeRun("y", kWhite, false, true)}},
      // Unclosed tags last to the end; empty runs and equal neighbours merge.
      {"<b>open", {MakeRun("open", kWhite, true)}},
      {"a<b></b>b", {MakeRun("ab")}},
      {"<B>up</B>", {MakeRun("up", kWhite, true)}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseRichText(c.markup, kBase), c.runs) << c.markup;
}

TEST(RichText, KeepsUnknownAndMalformedTagsAsText) {
  const char* literal[] = {
      "<u>under</u>",
      "<color=#GG0000>x",
      "<color=#12345>x",
      "<color=>x",
      "<color=nocolor>x",
      "<size=0>x",
      "<size=-3>x",
      "<size=big>x",
      "</b>closes nothing",
      "</color>",
      "a < b > c",
      "x <b",
      "<<>",
      "3 < 4",
      "<size=1e9>x",
  };
  for (const char* markup : literal) {
    EXPECT_EQ(StripTags(markup), markup) << markup;
    auto runs = ParseRichText(markup, kBase);
    ASSERT_EQ(runs.size(), 1u) << markup;
    EXPECT_EQ(runs[0].style, kBase) << markup;
  }
  // A literal '<' just before a real tag does not hide the tag.
  EXPECT_EQ(ParseRichText("<<b>x</b>", kBase),
            (std::vector<TextRun>{MakeRun("<"), MakeRun("x", kWhite, true)}));
}

TEST(RichText, StripsTagsAndCountsCodePoints) {
  struct Case {
    const char* markup;
    const char* visible;
    int length;
  } cases[] = {
      {"<b>Hello</b>, <i>world</i>", "Hello, world", 12},
      {"<color=#FF0000>Grüße</color>", "Grüße", 5},
      {"日本<size=30>語</size>", "日本語", 3},
      {"emoji 😀!", "emoji 😀!", 8},
      {"line\nbreak", "line\nbreak", 10},
      {"<u>x</u>", "<u>x</u>", 8},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripTags(c.markup), c.visible) << c.markup;
    EXPECT_EQ(VisibleLength(c.markup), c.length) << c.markup;
  }
  // A stray byte counts as one character of its own.
  EXPECT_EQ(Utf8Length("a\x80"
                       "b"),
            3);
  EXPECT_EQ(Utf8Length("\xE6\x97"), 1);  // truncated sequence at the end
}

TEST(RichText, TruncationNeverSplitsTagsOrCharacters) {
  struct Case {
    const char* markup;
    int visible;
    const char* expected;
  } cases[] = {
      {"<b>Hello</b>", 0, ""},
      {"<b>Hello</b>", 2, "<b>He"},
      {"<b>Hello</b>", 5, "<b>Hello"},
      {"<b>Hello</b>", -1, "<b>Hello</b>"},
      {"<b>Hi</b> <color=#FF0000>there</color>", 4, "<b>Hi</b> <color=#FF0000>t"},
      {"Grüße", 3, "Grü"},
      {"日本語", 2, "日本"},
      {"a😀b", 2, "a😀"},
      {"<u>x", 2, "<u"},  // unknown tags are text and cut like text
      {"abc", 10, "abc"},
      // A broken sequence cut by a tag is not glued to the bytes after it.
      {"\xE2<b>\x82\xAC</b>", 2, "\xE2<b>\x82"},
      {"\xF0\x9F<i>x</i>\xFF", 3, "\xF0\x9F<i>x</i>\xFF"},
  };
  for (const Case& c : cases) {
    std::string cut = TruncateVisible(c.markup, c.visible);
    EXPECT_EQ(cut, c.expected) << c.markup << " @" << c.visible;
    if (c.visible >= 0) {
      EXPECT_EQ(VisibleLength(cut), std::min(c.visible, VisibleLength(c.markup)));
    }
  }
  // Every cut of a mixed string is itself well-formed: its visible text is a prefix.
  const std::string markup = "<color=#00FF00>Zoë</color> <b>日本</b>😀<size=20>end</size>";
  const std::string visible = StripTags(markup);
  for (int n = 0; n <= VisibleLength(markup); ++n) {
    std::string shown = StripTags(TruncateVisible(markup, n));
    EXPECT_EQ(Utf8Length(shown), n);
    EXPECT_EQ(visible.compare(0, shown.size(), shown), 0) << n;
  }
}

}  // namespace
}  // namespace eng
