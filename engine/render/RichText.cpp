/*
 * Parses inline markup (b, i, color= and size= tags) into styled text runs, and strips, measures
 * or truncates marked-up text. The public functions that take markup run one MarkupScanner pass
 * and differ only in their callbacks, so they agree on what counts as a tag. The scanner keeps the
 * open tags as state, which is why each call builds a new one. A tag that is unknown, malformed or
 * closes nothing is not an error: it stays in the text as visible characters. Lengths count UTF-8
 * sequences, not bytes.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace eng {

namespace {

// Larger sizes make the tag invalid, so it shows as literal text instead of being clamped.
constexpr float kMaxTagSize = 10000;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which UTF-8
  // bytes can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes 3, 4, 6 or 8 digits without the '#'. Alpha stays 255 unless a fourth channel is given.
std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::array<int, 4> channels{0, 0, 0, 255};
  bool shortForm = hex.size() <= 4;
  std::size_t count = shortForm ? hex.size() : hex.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    if (shortForm) {
      int d = HexDigit(hex[i]);
      if (d < 0) return std::nullopt;
      // Multiplying by 17 repeats the digit: 'a' is 10, giving 170, the same as "aa".
      channels[i] = d * 17;
    } else {
      int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i] = hi * 16 + lo;
    }
  }
  return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
               channels[3] / 255.0f};
}

std::optional<Color> NamedColor(const std::string& name) {
  struct Named {
    const char* name;
    const char* hex;
  };
  static constexpr Named kNames[] = {
      {"aqua", "00ffff"},   {"black", "000000"},     {"blue", "0000ff"},    {"brown", "a52a2a"},
      {"cyan", "00ffff"},   {"darkblue", "0000a0"},  {"fuchsia", "ff00ff"}, {"green", "008000"},
      {"grey", "808080"},   {"lightblue", "add8e6"}, {"lime", "00ff00"},    {"magenta", "ff00ff"},
      {"maroon", "800000"}, {"navy", "000080"},      {"olive", "808000"},   {"orange", "ffa500"},
      {"purple", "800080"}, {"red", "ff0000"},       {"silver", "c0c0c0"},  {"teal", "008080"},
      {"white", "ffffff"},  {"yellow", "ffff00"},
  };
  for (const Named& n : kNames)
    if (name == n.name) return ParseHexColor(n.hex);
  return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
  // The size check keeps a lone quote character from matching itself as both opening and closing
  // quote.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<Color> ParseColorValue(std::string_view value) {
  value = Unquote(value);
  // Hex needs the '#': a bare "ff0000" is looked up as a name and fails.
  if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1));
  return NamedColor(Lower(value));
}

std::optional<float> ParseSizeValue(std::string_view value) {
  value = Unquote(value);
  if (value.empty()) return std::nullopt;
  float size = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value must be consumed, so "12px" is rejected rather than read as 12.
  if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  // from_chars accepts "inf" and "nan"; the finite check is needed because NaN would pass both
  // comparisons.
  if (!std::isfinite(size) || size <= 0 || size > kMaxTagSize) return std::nullopt;
  return size;
}

// Walks the markup once, keeping the open tags on stacks. `onText` gets visible text with the
// style in force, `onTag` the raw text of every tag that took effect.
class MarkupScanner {
 public:
  explicit MarkupScanner(const TextStyle& base) : base_(base) {}

  template <typename OnText, typename OnTag>
  void Scan(std::string_view text, OnText&& onText, OnTag&& onTag) {
    // Start of the text not yet handed to onText. It moves only past accepted tags, so a rejected
    // "<foo>" remains part of the surrounding literal.
    std::size_t literalStart = 0;
    std::size_t i = 0;
    auto flush = [&](std::size_t end) {
      if (end > literalStart) onText(text.substr(literalStart, end - literalStart), Current());
    };
    while (i < text.size()) {
      if (text[i] != '<') {
        ++i;
        continue;
      }
      std::size_t close = text.find('>', i + 1);
      if (close == std::string_view::npos) break;  // no tag can follow: the rest is literal
      std::string_view body = text.substr(i + 1, close - i - 1);
      // In "a<<b>c" the first '<' gives the body "<b", so it is skipped; the second gives "b" and
      // is accepted. onText then gets "a<", onTag gets "<b>", and scanning resumes at "c".
      if (body.find('<') != std::string_view::npos) {
        ++i;  // this '<' is literal; a tag may start at the next one
        continue;
      }
      TextStyle before = Current();  // Apply changes the state only when it accepts the tag
      if (!Apply(body)) {
        ++i;
        continue;
      }
      // Text before the tag was in the old style.
      if (i > literalStart) onText(text.substr(literalStart, i - literalStart), before);
      onTag(text.substr(i, close - i + 1));
      i = close + 1;
      literalStart = i;
    }
    flush(text.size());
  }

 private:
  // The innermost open color and size win. Bold and italic can only be added to the base style: no
  // tag turns off what the base already sets.
  TextStyle Current() const {
    TextStyle s = base_;
    if (!colors_.empty()) s.color = colors_.back();
    if (!sizes_.empty()) s.size = sizes_.back();
    s.bold = base_.bold || bold_ > 0;
    s.italic = base_.italic || italic_ > 0;
    return s;
  }

  // Must leave the state untouched whenever it returns false, since Scan then treats the tag as
  // text. Each kind of tag is tracked separately, so closing order across kinds is free:
  // "<b><i></b>" leaves just italic open.
  bool Apply(std::string_view body) {
    std::string tag = Lower(body);
    if (tag == "b") return ++bold_, true;
    if (tag == "i") return ++italic_, true;
    if (tag == "/b") return bold_ > 0 ? (--bold_, true) : false;
    if (tag == "/i") return italic_ > 0 ? (--italic_, true) : false;
    if (tag == "/color") return Pop(colors_);
    if (tag == "/size") return Pop(sizes_);
    if (tag.starts_with("color=")) {
      auto c = ParseColorValue(body.substr(6));
      if (!c) return false;
      colors_.push_back(*c);
      return true;
    }
    if (tag.starts_with("size=")) {
      auto s = ParseSizeValue(body.substr(5));
      if (!s) return false;
      sizes_.push_back(*s);
      return true;
    }
    return false;
  }

  template <typename T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  TextStyle base_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  // Nesting depths, so "<b><b>x</b>y" keeps y bold until a second closing tag.
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

// Returns at least 1 for any position inside the text, which guarantees progress in loops that
// step by it. Returns 0 only at or past the end.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits announce the length: 0xC3 >> 5 is 0x6, so two bytes. Stray
  // continuation bytes and invalid leads count as one.
  std::size_t expected = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
  std::size_t length = 1;
  // Stops early at the end of the text or at a byte that is not a continuation, so a cut-off
  // sequence never swallows the next character: E2 82 followed by 'a' yields 2.
  while (length < expected && at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

int Utf8Length(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(text, i)) ++count;
  return count;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  MarkupScanner scanner(base);
  scanner.Scan(
      text,
      [&](std::string_view visible, const TextStyle& style) {
        // Joins neighbours whose style ends up equal, so "a<b></b>b" gives one run "ab" rather
        // than two.
        if (!runs.empty() && runs.back().style == style)
          runs.back().text += visible;
        else
          runs.push_back({std::string(visible), style});
      },
      [](std::string_view) {});
  return runs;
}

std::string StripTags(std::string_view text) {
  std::string out;
  MarkupScanner scanner(TextStyle{});
  scanner.Scan(
      text, [&](std::string_view visible, const TextStyle&) { out += visible; },
      [](std::string_view) {});
  return out;
}

int VisibleLength(std::string_view text) {
  // Counted piece by piece between tags, as TruncateVisible keeps them: a broken sequence cut by
  // a tag is not glued back together with the bytes after the tag.
  int count = 0;
  MarkupScanner scanner(TextStyle{});
  scanner.Scan(
      text, [&](std::string_view visible, const TextStyle&) { count += Utf8Length(visible); },
      [](std::string_view) {});
  return count;
}

// A negative count means no limit. The result keeps its markup, and tags cost nothing against the
// count.
std::string TruncateVisible(std::string_view text, int visibleCharacters) {
  if (visibleCharacters < 0) return std::string(text);
  std::string out;
  int remaining = visibleCharacters;
  MarkupScanner scanner(TextStyle{});
  scanner.Scan(
      text,
      [&](std::string_view visible, const TextStyle&) {
        std::size_t i = 0;
        while (remaining > 0 && i < visible.size()) {
          // Steps over a whole sequence for each character counted, so the cut never lands inside
          // one.
          i += Utf8SequenceLength(visible, i);
          --remaining;
        }
        out += visible.substr(0, i);
      },
      [&](std::string_view tag) {
        // Once the count is used up, later tags are dropped, closing ones too: "<b>hi</b>" cut to
        // 2 gives "<b>hi", and cut to 0 gives an empty string. The tag left open is harmless to
        // the scanner, which needs no closing tags.
        if (remaining > 0) out += tag;
      });
  return out;
}

}  // namespace eng
