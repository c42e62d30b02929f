/*
 * Lays out text in two passes. Tokenize cuts the runs into words, stretches of spaces and
 * newlines, and LayoutText fills lines with them greedily, then measures the finished lines,
 * aligns them and emits one fragment per piece. Each piece keeps its run, for the style, and the
 * index of its first character in the whole label, so a caller can reveal a label up to a given
 * character without laying it out again.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

// A contiguous piece of one run.
struct Piece {
  int run = 0;
  std::string text;
  int firstChar = 0;
  int charCount = 0;
};

// Words, space stretches and line breaks; a word may span runs ("Hel<b>lo</b>").
struct Atom {
  enum class Kind { Word, Space, Newline };
  Kind kind = Kind::Word;
  std::vector<Piece> pieces;
  // Run in which the atom starts. A newline has no pieces, so this is what gives an empty line its
  // font.
  int run = 0;
};

// Extends the last piece only when run and character index both continue it. In "a\rb" the skipped
// '\r' has index 1, so 'b' (index 2) starts a new piece; the n-th character of a piece therefore
// has index firstChar + n.
void Append(std::vector<Piece>& pieces, int run, std::string_view text, int firstChar, int chars) {
  if (!pieces.empty()) {
    Piece& last = pieces.back();
    if (last.run == run && last.firstChar + last.charCount == firstChar) {
      last.text += text;
      last.charCount += chars;
      return;
    }
  }
  pieces.push_back({run, std::string(text), firstChar, chars});
}

std::vector<Atom> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  int charIndex = 0;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    std::string_view text = runs[r].text;
    for (std::size_t i = 0; i < text.size();) {
      std::size_t len = Utf8SequenceLength(text, i);
      std::string_view cp = text.substr(i, len);
      i += len;
      int index = charIndex++;
      if (cp == "\r") continue;  // counted, never drawn
      Atom::Kind kind = cp == "\n"                  ? Atom::Kind::Newline
                        : (cp == " " || cp == "\t") ? Atom::Kind::Space
                                                    : Atom::Kind::Word;
      if (kind == Atom::Kind::Newline) {
        // Newlines are not merged, so two in a row leave an empty line between them.
        atoms.push_back({kind, {}, r});
        continue;
      }
      // Only the kind is compared, not the run, which is how a word with a style change inside
      // stays unbreakable.
      if (atoms.empty() || atoms.back().kind != kind) atoms.push_back({kind, {}, r});
      Append(atoms.back().pieces, r, kind == Atom::Kind::Space ? std::string_view(" ") : cp, index,
             1);
    }
  }
  return atoms;
}

struct Line {
  std::vector<Piece> pieces;
  int styleRun = 0;  // whose font sizes an empty line
};

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, float boxWidth, float boxHeight,
                      TextAlign align, bool wrap, TextMeasure& measure) {
  TextLayout layout;
  if (runs.empty()) return layout;
  const bool canWrap = wrap && boxWidth > 0;
  auto width = [&](const Piece& p) { return measure.Width(runs[p.run].style, p.text); };

  // There is at least one line from the start, so lines.back() is valid throughout.
  std::vector<Line> lines(1);
  float x = 0;  // width of what the current line holds
  // Spaces wait here until a word follows on the same line. Those at the end of a line are dropped
  // and don't shift centred or right-aligned text.
  std::vector<Piece> pendingSpaces;
  float pendingWidth = 0;
  bool lineStartedByWrap = false;
  auto newLine = [&](bool byWrap, int styleRun) {
    lines.push_back({{}, styleRun});
    x = 0;
    pendingSpaces.clear();
    pendingWidth = 0;
    lineStartedByWrap = byWrap;
  };
  auto add = [&](const Piece& p) {
    Append(lines.back().pieces, p.run, p.text, p.firstChar, p.charCount);
  };
  auto commitSpaces = [&] {
    for (const Piece& p : pendingSpaces) add(p);
    x += pendingWidth;
    pendingSpaces.clear();
    pendingWidth = 0;
  };

  for (const Atom& atom : Tokenize(runs)) {
    bool lineEmpty = lines.back().pieces.empty();
    if (lineEmpty && pendingSpaces.empty()) lines.back().styleRun = atom.run;
    switch (atom.kind) {
      case Atom::Kind::Newline:
        newLine(false, atom.run);
        break;
      case Atom::Kind::Space:
        if (lineEmpty && lineStartedByWrap) break;  // a wrap swallows the spaces
        for (const Piece& p : atom.pieces) {
          pendingSpaces.push_back(p);
          pendingWidth += width(p);
        }
        break;
      case Atom::Kind::Word: {
        float wordWidth = 0;
        for (const Piece& p : atom.pieces) wordWidth += width(p);
        // With a box of 100, 60 used, 5 of spaces and a word of 40, the sum of 105 wraps and
        // newLine discards the spaces. A sum of exactly 100 still fits.
        if (canWrap && !lineEmpty && x + pendingWidth + wordWidth > boxWidth)
          newLine(true, atom.run);
        // After a wrap nothing is pending; at the start of a line made by '\n' this keeps the
        // indentation.
        commitSpaces();
        if (canWrap && x + wordWidth > boxWidth) {
          // Longer than a line: break between characters.
          for (const Piece& p : atom.pieces) {
            for (std::size_t i = 0, n = 0; i < p.text.size(); ++n) {
              std::size_t len = Utf8SequenceLength(p.text, i);
              Piece cp{p.run, p.text.substr(i, len), p.firstChar + static_cast<int>(n), 1};
              i += len;
              float w = width(cp);
              // A line takes at least one character before it breaks, so a glyph wider than the
              // box still gets placed.
              if (x + w > boxWidth && !lines.back().pieces.empty()) newLine(true, p.run);
              add(cp);
              x += w;
            }
          }
        } else {
          for (const Piece& p : atom.pieces) add(p);
          x += wordWidth;
        }
        break;
      }
    }
  }

  // Measure the finished lines and align them.
  struct Placed {
    float width = 0;
    FontMetrics metrics;
    std::vector<float> widths;
  };
  std::vector<Placed> placed(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Placed& p = placed[l];
    bool first = true;
    auto widen = [&](const FontMetrics& m) {
      p.metrics.ascent = first ? m.ascent : std::max(p.metrics.ascent, m.ascent);
      p.metrics.descent = first ? m.descent : std::max(p.metrics.descent, m.descent);
      p.metrics.lineSkip = first ? m.lineSkip : std::max(p.metrics.lineSkip, m.lineSkip);
      first = false;
    };
    for (const Piece& piece : lines[l].pieces) {
      // Measured again on merged pieces, since a string's width can differ from the sum of its
      // characters.
      float w = width(piece);
      p.widths.push_back(w);
      p.width += w;
      widen(measure.Metrics(runs[piece.run].style));
    }
    if (lines[l].pieces.empty()) widen(measure.Metrics(runs[lines[l].styleRun].style));
    // Mixed fonts can need more than either line skip: ascents 30 and 20 with descents 5 and 12
    // need 42.
    p.metrics.lineSkip = std::max(p.metrics.lineSkip, p.metrics.ascent + p.metrics.descent);
    layout.height += p.metrics.lineSkip;
  }
  layout.lineCount = static_cast<int>(lines.size());

  // The alignment value is row * 3 + column: 5 gives row 1 and column 2, middle right.
  int row = static_cast<int>(align) / 3;     // upper, middle, lower
  int column = static_cast<int>(align) % 3;  // left, centre, right
  // Text taller than the box gets a negative top: 140 in a box of 100 starts at -20 when centred
  // and -40 when at the bottom.
  float top = row == 0 ? 0 : row == 1 ? (boxHeight - layout.height) / 2 : boxHeight - layout.height;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Placed& p = placed[l];
    float left = column == 0 ? 0 : column == 1 ? (boxWidth - p.width) / 2 : boxWidth - p.width;
    float baseline = top + p.metrics.ascent;
    for (std::size_t i = 0; i < lines[l].pieces.size(); ++i) {
      const Piece& piece = lines[l].pieces[i];
      const TextStyle& style = runs[piece.run].style;
      TextFragment f;
      f.text = piece.text;
      f.style = style;
      f.x = left;
      // Styles on a line share the baseline: with ascents 30 and 20 the smaller text starts 10
      // pixels lower.
      f.y = baseline - measure.Metrics(style).ascent;
      f.width = p.widths[i];
      f.firstChar = piece.firstChar;
      f.charCount = piece.charCount;
      layout.fragments.push_back(std::move(f));
      left += p.widths[i];
    }
    top += p.metrics.lineSkip;
  }
  return layout;
}

}  // namespace eng
