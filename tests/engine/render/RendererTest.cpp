/*
 * Draws small command lists into an offscreen renderer and checks the result by reading pixels
 * back, so no window is needed. The fixture pairs a fresh 120x80 renderer with a temporary content
 * folder; a test writes any sprites it needs there, passes commands through Frame, and inspects
 * the returned image by single pixels or with Find. Besides pixels, the tests watch the renderer's
 * own records: warnings, missing sprites, the text cache and layout counts. The last three tests
 * create renderers themselves, because they are about creation or need a different font folder.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <utility>

#include "tests/support/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Rgba = std::array<std::uint8_t, 4>;

const Color kRed{1, 0, 0, 1};
// Red and green are zero in the background, so a threshold on either of those channels picks out
// drawn red, green or white pixels without matching the clear colour.
const Color kClear{0, 0, 0.5f, 1};
// The clear colour as it reads back: 0.5 * 255 = 127.5, which rounds up to 128. Most comparisons
// with it are exact.
const Rgba kClearPixel{0, 0, 128, 255};

using test_support::TempDir;

// Writes an RGBA sprite whose pixels come from `pixel(x, y)`.
void WritePng(const fs::path& file, int w, int h, const std::function<Rgba(int, int)>& pixel) {
  // Sprite names may contain folders, as in "ui/white", so the parents are created first.
  fs::create_directories(file.parent_path());
  // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which lets the four
  // bytes of an Rgba be copied in as they are.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // ASSERT macros return from the enclosing function, so this helper has to return void. A failure
  // here ends the helper, not the calling test, which goes on and is reported as failed.
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba p = pixel(x, y);
      // Rows are stepped by pitch, the row length in bytes, since a surface may pad its rows
      // beyond w * 4.
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, p.data(), 4);
    }
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// Fields not set here keep their DrawCommand defaults; tests add rotation or a clip to the
// returned command.
DrawCommand RectCommand(ScreenRect r, Color c) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Rect;
  cmd.rect = r;
  cmd.color = c;
  return cmd;
}

// The text may carry tags such as <b> and <color=...>; the rect is the box in which align places
// the text.
DrawCommand TextCommand(std::string text, ScreenRect r, Color c, TextAlign align, float size = 24) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Text;
  cmd.text = std::move(text);
  cmd.rect = r;
  cmd.color = c;
  cmd.align = align;
  cmd.fontSize = size;
  return cmd;
}

// gtest builds a new fixture for each test, so caches, warnings and missing-sprite lists do not
// carry over from one test to another.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Frame and many expected coordinates repeat this 120x80 size; change them together.
    renderer_ = Renderer::CreateHeadless(120, 80, &error);
    // A fatal failure in SetUp makes gtest skip the test body, so the bodies can use renderer_
    // without checking it.
    ASSERT_NE(renderer_, nullptr) << error;
    renderer_->SetContentDir(content_.path());
  }

  // Draws one complete frame and returns its pixels. State inside the renderer survives between
  // calls, which the cache and layout tests depend on.
  CapturedImage Frame(std::vector<DrawCommand> commands) {
    DrawList list;
    list.clear = kClear;
    list.width = 120;
    list.height = 80;
    list.commands = std::move(commands);
    renderer_->Draw(list);
    CapturedImage image;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failed capture the caller gets whatever the image holds.
    EXPECT_TRUE(renderer_->Capture(image, &error)) << error;
    return image;
  }

  // Pixels matching `match`, and the box around them.
  struct Found {
    // The starting values are sentinels: with no match, count is 0, the minimums stay at 1 << 30
    // and the maximums at -1. Check count before relying on the box.
    int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  };
  // Scans the whole image, so a count also exposes matching pixels in places where nothing should
  // have been drawn. The box is inclusive: a match at a single pixel gives minX == maxX.
  static Found Find(const CapturedImage& img, const std::function<bool(Rgba)>& match) {
    Found f;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (match(img.Pixel(x, y))) {
          ++f.count;
          f.minX = std::min(f.minX, x), f.maxX = std::max(f.maxX, x);
          f.minY = std::min(f.minY, y), f.maxY = std::max(f.maxY, y);
        }
    return f;
  }

  // Members are destroyed in reverse order, so the renderer goes before the folder it loads from.
  TempDir content_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, RectLandsOnItsPixels) {
  CapturedImage img = Frame({RectCommand({10, 8, 20, 12}, kRed)});
  ASSERT_EQ(img.width, 120);
  ASSERT_EQ(img.height, 80);
  const Rgba red{255, 0, 0, 255};
  // The rect covers x 10 to 29 and y 8 to 19: left and top edges are included, right and bottom
  // (30 and 20) are not. These are its corners and a point inside; the next list steps one pixel
  // over each edge.
  for (auto [x, y] : {std::pair{10, 8}, {29, 8}, {10, 19}, {29, 19}, {20, 14}})
    EXPECT_EQ(img.Pixel(x, y), red) << x << "," << y;
  for (auto [x, y] : {std::pair{9, 8}, {30, 8}, {10, 7}, {10, 20}, {100, 70}})
    EXPECT_EQ(img.Pixel(x, y), kClearPixel) << x << "," << y;
  Found f = Find(img, [&](Rgba p) { return p == red; });
  // The exact total of 240 rules out stray red anywhere else in the frame.
  EXPECT_EQ(f.count, 20 * 12);
}

TEST_F(RendererTest, BlendsAndRotatesRects) {
  CapturedImage img = Frame({
      RectCommand({0, 0, 40, 40}, {0, 0, 0, 1}),
      RectCommand({0, 0, 40, 40}, {1, 1, 1, 0.5f}),  // half white over black
      [] {
        // Unrotated, the bar covers x 60 to 99 and y 38 to 41. After 90 degrees about (80, 40) it
        // covers x 78 to 81 and y 20 to 59, so (80, 25) and (80, 55) become red while (65, 40) and
        // (95, 40), inside the old shape, show the background.
        DrawCommand bar = RectCommand({60, 38, 40, 4}, kRed);  // centre (80, 40)
        bar.rotation = 90;
        return bar;
      }(),
  });
  Rgba grey = img.Pixel(20, 20);
  EXPECT_NEAR(grey[0], 128, 2);
  EXPECT_EQ(grey[0], grey[1]);
  // Turned upright about its centre: now 4 wide and 40 tall.
  EXPECT_EQ(img.Pixel(80, 25)[0], 255);
  EXPECT_EQ(img.Pixel(80, 55)[0], 255);
  EXPECT_EQ(img.Pixel(65, 40), kClearPixel);
  EXPECT_EQ(img.Pixel(95, 40), kClearPixel);
}

// A clipped command (an element of a scroll view) draws only inside its clip; the commands
// after it draw unclipped again.
TEST_F(RendererTest, ClippedCommandsDrawOnlyInsideTheirClip) {
  DrawCommand row = RectCommand({10, 0, 40, 80}, kRed);  // overhangs the clip above and below
  row.clipped = true;
  // The row is 80 high but the clip keeps only y 20 to 49, which leaves 40 * 30 red pixels. Rows
  // 19 and 50, tested below, are the first ones outside.
  row.clip = {0, 20, 120, 30};
  DrawCommand label = TextCommand("WWW", {60, 0, 60, 80}, {0, 1, 0, 1}, TextAlign::MiddleLeft, 40);
  label.clipped = true;
  label.clip = {0, 30, 120, 10};
  CapturedImage img = Frame({row, label, RectCommand({0, 70, 5, 5}, kRed)});
  // Requiring zero green keeps the label's green ink out of the red count.
  Found red = Find(img, [](Rgba p) { return p[0] == 255 && p[1] == 0; });
  EXPECT_EQ(red.count, 40 * 30 + 5 * 5);  // the square after them is not clipped
  Found ink = Find(img, [](Rgba p) { return p[1] > 128 && p[0] < 60; });
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.minY, 30);
  EXPECT_LE(ink.maxY, 39);
  for (int x = 10; x < 50; ++x) {
    EXPECT_EQ(img.Pixel(x, 19), kClearPixel) << x;
    EXPECT_EQ(img.Pixel(x, 50), kClearPixel) << x;
  }
  EXPECT_EQ(img.Pixel(2, 72), (Rgba{255, 0, 0, 255}));

  // A clip that covers nothing hides the command.
  row.clip = {200, 200, 10, 10};
  // The clip starts at (200, 200), beyond the 120x80 view, so its overlap with the screen is
  // empty.
  EXPECT_EQ(Find(Frame({row}), [](Rgba p) { return p[0] == 255; }).count, 0);
}

TEST_F(RendererTest, TextDrawsItsColourInsideItsBox) {
  const ScreenRect box{10, 10, 100, 60};
  auto inBox = [&](int x, int y) {
    return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
  };
  // Loose limits let partly covered edge pixels of the glyphs count as ink too; the exact yellow
  // check further down needs pixels that are fully covered.
  auto yellowish = [](Rgba p) { return p[0] > 160 && p[1] > 160 && p[2] < 110; };
  CapturedImage img = Frame({TextCommand("Hello", box, {1, 1, 0, 1}, TextAlign::MiddleCenter)});
  Found text = Find(img, yellowish);
  EXPECT_GT(text.count, 40);
  EXPECT_GT(Find(img, [](Rgba p) { return p == Rgba{255, 255, 0, 255}; }).count, 10);
  EXPECT_TRUE(inBox(text.minX, text.minY) && inBox(text.maxX, text.maxY));
  // Centred: about as much room left as right.
  EXPECT_NEAR((text.minX - box.x) - (box.x + box.w - 1 - text.maxX), 0, 4);
  // The streamed message is evaluated only when the expectation fails, so indexing Warnings() does
  // not touch an empty list here.
  EXPECT_TRUE(renderer_->Warnings().empty()) << renderer_->Warnings()[0];

  // A colour tag wins over the label colour for its run.
  img = Frame({TextCommand("<color=#00FF00>Go</color>", box, {1, 0, 0, 1}, TextAlign::UpperLeft)});
  EXPECT_GT(Find(img, [](Rgba p) { return p[1] > 200 && p[0] < 60; }).count, 20);
  // The label colour is red and the whole text lies inside the tag, so any strong red would mean
  // the label colour had leaked through.
  EXPECT_EQ(Find(img, [](Rgba p) { return p[0] > 100; }).count, 0);
}

TEST_F(RendererTest, TextAlignmentPlacesTheInk) {
  const ScreenRect box{0, 0, 120, 80};
  struct Case {
    TextAlign align;
    bool left, top;
  } cases[] = {{TextAlign::UpperLeft, true, true},
               {TextAlign::UpperRight, false, true},
               {TextAlign::LowerLeft, true, false},
               {TextAlign::LowerRight, false, false}};
  for (const Case& c : cases) {
    CapturedImage img = Frame({TextCommand("ab", box, {1, 1, 1, 1}, c.align, 20)});
    Found ink = Find(img, [](Rgba p) { return p[1] > 128; });
    ASSERT_GT(ink.count, 0);
    // The middle of the ink box is compared with the middle of the view, (60, 40). This works
    // because two letters at size 20 are much smaller than half the box in both directions.
    int cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
    EXPECT_EQ(cx < 60, c.left) << static_cast<int>(c.align);
    EXPECT_EQ(cy < 40, c.top) << static_cast<int>(c.align);
  }
}

TEST_F(RendererTest, VisibleCharactersLimitsTheInk) {
  const ScreenRect box{0, 0, 120, 80};
  // Tags do not count as characters: "<b>WWW</b>" has three, so limits of 3 and 99 both show
  // everything. -1 means no limit, and 0 draws nothing.
  auto ink = [&](int visible) {
    DrawCommand cmd = TextCommand("<b>WWW</b>", box, {1, 1, 1, 1}, TextAlign::MiddleLeft, 24);
    cmd.visibleCharacters = visible;
    return Find(Frame({cmd}), [](Rgba p) { return p[1] > 128; });
  };
  EXPECT_EQ(ink(0).count, 0);
  Found one = ink(1), two = ink(2), all = ink(-1);
  EXPECT_GT(one.count, 0);
  EXPECT_LT(one.maxX, two.maxX);
  EXPECT_LT(two.maxX, all.maxX);
  EXPECT_EQ(ink(3).count, all.count);
  EXPECT_EQ(ink(99).count, all.count);
  // Revealing does not move the characters already shown.
  EXPECT_EQ(one.minX, all.minX);
}

TEST_F(RendererTest, UnchangedLabelsReuseTheirTextureUntilUnused) {
  DrawCommand label = TextCommand("Score", {0, 0, 120, 40}, {1, 1, 1, 1}, TextAlign::UpperLeft);
  // Five frames with the same label must leave one cached texture, not five.
  for (int i = 0; i < 5; ++i) Frame({label});
  EXPECT_EQ(renderer_->TextCacheSize(), 1u);
  label.color.a = 0.5f;  // fading keeps the texture
  Frame({label});
  EXPECT_EQ(renderer_->TextCacheSize(), 1u);
  // Frames without the label age its entry. The test only requires it to be gone after 130 of
  // them, not at which frame it is dropped.
  for (int i = 0; i < 130; ++i) Frame({});
  EXPECT_EQ(renderer_->TextCacheSize(), 0u);
}

TEST_F(RendererTest, AHugeLabelIsLaidOutOncePerChangeAndOnlyAsFarAsItCanShow) {
  std::string line;
  while (line.size() < (4u << 20)) line += "Good morning, <b>class</b>! ";
  DrawCommand label = TextCommand(line, {0, 0, 500, 300}, {1, 1, 1, 1}, TextAlign::UpperLeft, 24);
  label.wrap = true;
  // Layouts are compared with this starting count, so the assertions measure only what the label
  // itself causes.
  const std::size_t before = renderer_->TextLayoutsBuilt();
  // Typing it out draws a new picture each frame from the one layout.
  for (int visible = 1; visible <= 12; ++visible) {
    // Only the number of shown characters changes between these twelve frames, so a layout keyed
    // on it would be built twelve times instead of once.
    label.visibleCharacters = visible;
    Frame({label});
  }
  EXPECT_EQ(renderer_->TextLayoutsBuilt(), before + 1);
  // A label cannot show more than fits its largest texture; the rest is never laid out.
  EXPECT_LT(renderer_->TextLaidOutCharacters(), 200000u);
  // The lower bound keeps the upper one meaningful: laying out next to nothing would also stay
  // below 200000, out of some four million characters.
  EXPECT_GT(renderer_->TextLaidOutCharacters(), 1000u);
  // A change at the front of the text invalidates the layout, which must be built exactly once
  // more.
  label.text = "Hello! " + label.text;
  Frame({label});
  EXPECT_EQ(renderer_->TextLayoutsBuilt(), before + 2);
}

TEST_F(RendererTest, FilledSpritesShowTheirPart) {
  WritePng(content_.path() / "sprites" / "ui" / "white.png", 8, 8, [](int, int) {
    return Rgba{255, 255, 255, 255};
  });
  // The name is relative to the content folder's "sprites" directory and has no extension:
  // "ui/white" loads sprites/ui/white.png.
  auto sprite = [](FillMethod fill, float amount, bool fromEnd) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = "ui/white";
    cmd.rect = {20, 20, 40, 40};
    cmd.color = {0, 1, 0, 1};  // tinted green
    cmd.fill = fill;
    cmd.fillAmount = amount;
    cmd.fillFromEnd = fromEnd;
    return cmd;
  };
  // Probe points: the centres of the rect's four quadrants.
  const std::pair<int, int> topLeft{30, 30}, topRight{50, 30}, bottomLeft{30, 50},
      bottomRight{50, 50};
  // The table fixes the directions. Horizontal fills from the left and vertical from the bottom;
  // radial starts at the top and runs clockwise, so 0.25 lights the top right quadrant and 0.75
  // all but the top left. fromEnd reverses each of them, and None ignores the amount.
  struct Case {
    FillMethod fill;
    float amount;
    bool fromEnd;
    std::vector<std::pair<int, int>> lit;
  } cases[] = {
      {FillMethod::None, 0.3f, false, {topLeft, topRight, bottomLeft, bottomRight}},
      {FillMethod::Horizontal, 0.5f, false, {topLeft, bottomLeft}},
      {FillMethod::Horizontal, 0.5f, true, {topRight, bottomRight}},
      {FillMethod::Vertical, 0.5f, false, {bottomLeft, bottomRight}},
      {FillMethod::Vertical, 0.5f, true, {topLeft, topRight}},
      {FillMethod::Radial360, 0.25f, false, {topRight}},
      {FillMethod::Radial360, 0.25f, true, {topLeft}},
      {FillMethod::Radial360, 0.75f, false, {topRight, bottomRight, bottomLeft}},
      {FillMethod::Horizontal, 0, false, {}},
  };
  for (const Case& c : cases) {
    CapturedImage img = Frame({sprite(c.fill, c.amount, c.fromEnd)});
    for (auto probe : {topLeft, topRight, bottomLeft, bottomRight}) {
      bool lit = std::find(c.lit.begin(), c.lit.end(), probe) != c.lit.end();
      // White multiplied by the green tint gives pure green. A quadrant that is not filled must
      // show the untouched background, not a dimmed sprite.
      Rgba expected = lit ? Rgba{0, 255, 0, 255} : kClearPixel;
      EXPECT_EQ(img.Pixel(probe.first, probe.second), expected)
          << "fill " << static_cast<int>(c.fill) << " amount " << c.amount << " fromEnd "
          << c.fromEnd << " at " << probe.first << "," << probe.second;
    }
  }
  // The size is that of the picture file, not of the 40x40 rect it was drawn into.
  EXPECT_EQ(renderer_->SpriteSize("ui/white"), (std::pair{8, 8}));
  EXPECT_TRUE(renderer_->MissingSprites().empty());
}

TEST_F(RendererTest, MissingSpritesDrawNothingAndAreReportedOnce) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Sprite;
  cmd.rect = {0, 0, 120, 80};
  // The repeated name checks that a sprite is reported on its first miss only, though it is asked
  // for again in a later frame.
  for (const char* name : {"nope", "nope", "../outside"}) {
    cmd.sprite = name;
    CapturedImage img = Frame({cmd});
    EXPECT_EQ(img.Pixel(60, 40), kClearPixel);
  }
  // Names are listed in the order they were first missed, one entry each, with one warning per
  // name.
  EXPECT_EQ(renderer_->MissingSprites(), (std::vector<std::string>{"nope", "../outside"}));
  ASSERT_EQ(renderer_->Warnings().size(), 2u);
  EXPECT_NE(renderer_->Warnings()[0].find((content_.path() / "sprites" / "nope.png").string()),
            std::string::npos);
}

TEST_F(RendererTest, DrawsLinesDiscsAndRenderTargets) {
  int target = renderer_->CreateTargetTexture(10, 10);
  ASSERT_GE(target, 0);
  ASSERT_TRUE(renderer_->BeginTarget(target));
  DrawList inside;
  inside.clear = {1, 0, 1, 1};
  // The list has no commands, so this draw only fills the target with magenta. EndTarget then has
  // to come before Frame, or the frame would go into the target as well.
  renderer_->Draw(inside);
  renderer_->EndTarget();

  DrawCommand line;
  line.kind = DrawCommand::Kind::Line;
  line.points = {{5, 60}, {55, 60}, {55, 75}};
  line.width = 4;
  line.color = {1, 1, 1, 1};
  DrawCommand disc;
  disc.kind = DrawCommand::Kind::Disc;
  disc.points = {{30, 25}};
  // For a disc, width is the radius: (37, 25) is 7 from the centre and green, (42, 25) is 12 away
  // and clear. The centre of pixel (37, 32) is 7.5 off both ways, about 10.6 from the middle, so
  // it lies just outside.
  disc.width = 10;
  disc.color = {0, 1, 0, 1};
  DrawCommand copy;
  copy.kind = DrawCommand::Kind::RenderTarget;
  copy.renderTarget = target;
  // The 10x10 target is stretched to 20x20 on screen.
  copy.rect = {90, 10, 20, 20};
  CapturedImage img = Frame({line, disc, copy});

  EXPECT_EQ(img.Pixel(30, 60), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(img.Pixel(55, 70), (Rgba{255, 255, 255, 255}));  // after the corner
  EXPECT_EQ(img.Pixel(30, 65), kClearPixel);
  EXPECT_EQ(img.Pixel(30, 25), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(img.Pixel(37, 25), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(img.Pixel(42, 25), kClearPixel);
  EXPECT_EQ(img.Pixel(37, 32), kClearPixel);  // outside the circle, inside its square
  EXPECT_EQ(img.Pixel(100, 20), (Rgba{255, 0, 255, 255}));
  EXPECT_EQ(img.Pixel(85, 20), kClearPixel);

  CapturedImage unused;
  renderer_->BeginTarget(target);
  std::string error;
  // Capture refuses while a target is being drawn into and gives a reason. Once the target is
  // destroyed, the same call succeeds without EndTarget.
  EXPECT_FALSE(renderer_->Capture(unused, &error));
  EXPECT_FALSE(error.empty());
  renderer_->DestroyTargetTexture(target);  // also ends the target
  EXPECT_TRUE(renderer_->Capture(unused));
}

TEST_F(RendererTest, SkipsCommandsItCannotDraw) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each entry has one kind of unusable value: a NaN position, a huge width, a negative width, a
  // NaN colour, a NaN font size. A line with a NaN point and an infinite rotation join them below.
  std::vector<DrawCommand> bad = {
      RectCommand({nan, 0, 10, 10}, kRed),
      RectCommand({0, 0, 1e30f, 10}, kRed),
      RectCommand({0, 0, -20, 10}, kRed),
      RectCommand({0, 0, 50, 50}, {nan, 0, 0, nan}),
      TextCommand("x", {0, 0, 50, 50}, kRed, TextAlign::UpperLeft, nan),
  };
  DrawCommand line;
  line.kind = DrawCommand::Kind::Line;
  line.points = {{0, 0}, {nan, 5}};
  line.color = kRed;
  bad.push_back(line);
  DrawCommand rotated = RectCommand({0, 0, 10, 10}, kRed);
  rotated.rotation = std::numeric_limits<float>::infinity();
  bad.push_back(rotated);
  for (const DrawCommand& c : bad) {
    CapturedImage img = Frame({c});
    // Drawn or not, nothing lands outside the command's own small corner.
    EXPECT_EQ(img.Pixel(100, 70), kClearPixel);
  }
  // This stricter check, that nothing at all is drawn, leaves out bad[4], the text with a NaN
  // size; for that one only the loop above applies.
  CapturedImage img = Frame({bad[0], bad[1], bad[2], bad[3], line, rotated});
  EXPECT_EQ(Find(img, [](Rgba p) { return p != kClearPixel; }).count, 0);
}

DrawCommand SpriteCommand(std::string name, ScreenRect r, Color tint) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Sprite;
  cmd.sprite = std::move(name);
  cmd.rect = r;
  cmd.color = tint;
  return cmd;
}

// Scaled and tinted sprites are drawn from prepared copies: the same pixels frame after frame
// (a few levels of blending apart from a one-pass scaled copy at most), and no stale copy
// once a sprite of another size takes the same place.
TEST_F(RendererTest, ScaledTintedSpritesDrawTheSameFromTheirCopies) {
  // Left half opaque white, right half half-transparent white.
  WritePng(content_.path() / "sprites" / "half.png", 4, 2, [](int x, int) {
    return Rgba{255, 255, 255, std::uint8_t(x < 2 ? 255 : 128)};
  });
  const Color tint{1, 0.5f, 0.25f, 1};
  for (int frame = 0; frame < 3; ++frame) {
    // The 4x2 sprite is scaled ten times, so the probes at x 5 and 35 sit well away from the seam
    // at x 20, where filtering could mix the two halves.
    CapturedImage img = Frame({SpriteCommand("half", {0, 0, 40, 20}, tint)});
    const Rgba left = img.Pixel(5, 10), right = img.Pixel(35, 10);
    EXPECT_EQ(left, (Rgba{255, 128, 64, 255})) << frame;
    // 50% of the tinted white over the clear colour (0, 0, 128).
    const Rgba expected{128, 64, 96, 255};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(right[k], expected[k], 4) << frame << " " << k;
    EXPECT_EQ(img.Pixel(60, 10), kClearPixel);
  }
}

// Half-transparent rects are blended straight into the screen: partly off every edge, they
// blend what is inside and touch nothing else.
TEST_F(RendererTest, HalfTransparentRectsBlendOnlyWhatIsOnTheScreen) {
  // On screen the first rect covers the full width and y 0 to 29, the second x 100 to 119 and y 70
  // to 79. The clear-colour probes at (60, 31) and (99, 69) lie just outside them.
  CapturedImage img = Frame({RectCommand({-30, -30, 200, 60}, {1, 1, 1, 0.5f}),
                             RectCommand({100, 70, 50, 50}, {1, 0, 0, 0.5f})});
  for (auto [x, y] : {std::pair{0, 0}, std::pair{119, 29}}) {
    const Rgba p = img.Pixel(x, y);
    EXPECT_NEAR(p[0], 128, 1) << x << "," << y;
    EXPECT_NEAR(p[2], 191, 1) << x << "," << y;  // half white over the clear's 128 of blue
    EXPECT_EQ(p[3], 255);
  }
  EXPECT_EQ(img.Pixel(60, 31), kClearPixel);
  EXPECT_EQ(img.Pixel(99, 69), kClearPixel);
  EXPECT_NEAR(img.Pixel(119, 79)[0], 128, 1);
  // Half red over the background halves its blue from 128 to 64.
  EXPECT_NEAR(img.Pixel(119, 79)[2], 64, 1);
}

// An opaque command over the whole view hides everything before it, the clear included.
TEST_F(RendererTest, WhatAnOpaqueFullViewCommandCoversIsNotDrawn) {
  WritePng(content_.path() / "sprites" / "wall.png", 8, 8, [](int, int) {
    return Rgba{20, 200, 20, 255};
  });
  CapturedImage img = Frame(
      {SpriteCommand("gone", {0, 0, 10, 10}, {1, 1, 1, 1}), RectCommand({0, 0, 60, 40}, kRed),
       SpriteCommand("wall", {-2, -2, 130, 90}, {1, 1, 1, 1}), RectCommand({10, 10, 5, 5}, kRed)});
  EXPECT_EQ(img.Pixel(30, 30), (Rgba{20, 200, 20, 255}));
  EXPECT_EQ(img.Pixel(12, 12), (Rgba{255, 0, 0, 255}));
  EXPECT_TRUE(renderer_->MissingSprites().empty());  // hidden, so never looked up
  // Half transparent, it hides nothing.
  img = Frame({RectCommand({0, 0, 60, 40}, kRed), RectCommand({0, 0, 120, 80}, {0, 0, 0, 0.5f})});
  EXPECT_NEAR(img.Pixel(30, 30)[0], 128, 2);
  // Half black over the background leaves 64 of its 128 blue, so the clear was still carried out
  // beneath the translucent rect.
  EXPECT_NEAR(img.Pixel(100, 70)[2], 64, 2);
}

TEST_F(RendererTest, SavesTheFrameAsPng) {
  // The returned image is not needed; SavePNG writes the frame drawn last.
  Frame({RectCommand({0, 0, 60, 80}, kRed)});
  fs::path file = content_.path() / "shot.png";
  std::string error;
  ASSERT_TRUE(renderer_->SavePNG(file, &error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader may choose another pixel layout for the file, so the surface is converted before
  // bytes are read as R, G, B, A.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 120);
  EXPECT_EQ(rgba->h, 80);
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(10, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(100, 10), kClearPixel);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);

  fs::path unwritable = content_.path() / "no" / "such" / "dir" / "shot.png";
  EXPECT_FALSE(renderer_->SavePNG(unwritable, &error));
  EXPECT_NE(error.find(unwritable.string()), std::string::npos) << error;
}

TEST(RendererCreate, RejectsBadSizesAndMissingWindows) {
  std::string error;
  EXPECT_EQ(Renderer::CreateHeadless(0, 10, &error), nullptr);
  // "0x10" is the rejected size, width by height, not a hexadecimal number.
  EXPECT_NE(error.find("0x10"), std::string::npos);
  EXPECT_EQ(Renderer::CreateForWindow(nullptr, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(RendererFonts, MissingFontsDisableTextWithAWarning) {
  auto renderer = Renderer::CreateHeadless(40, 40);
  ASSERT_NE(renderer, nullptr);
  TempDir empty;
  renderer->SetFontDir(empty.path());
  DrawList list;
  list.commands.push_back(TextCommand("x", {0, 0, 40, 40}, {1, 1, 1, 1}, TextAlign::UpperLeft));
  renderer->Draw(list);
  // Drawing text without a font is not fatal: the draw returns and leaves one warning that names
  // the font file it looked for.
  ASSERT_EQ(renderer->Warnings().size(), 1u);
  EXPECT_NE(renderer->Warnings()[0].find("DejaVuSans.ttf"), std::string::npos);
}

TEST(RendererFonts, StylesWithoutTheirFaceAreSynthesised) {
  const fs::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fs::exists(regular)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  TempDir fonts;
  // Only the regular face is copied, so the folder has no bold or italic file and those styles
  // must be derived from it.
  fs::copy_file(regular, fonts.path() / "DejaVuSans.ttf");
  auto renderer = Renderer::CreateHeadless(120, 40);
  ASSERT_NE(renderer, nullptr);
  renderer->SetFontDir(fonts.path());
  // Counts pixels brighter than half on black. The same word is used each time, so a difference in
  // the count comes from the style alone.
  auto ink = [&](const char* text) {
    DrawList list;
    list.clear = {0, 0, 0, 1};
    list.commands.push_back(TextCommand(text, {0, 0, 120, 40}, {1, 1, 1, 1}, TextAlign::UpperLeft));
    renderer->Draw(list);
    CapturedImage img;
    EXPECT_TRUE(renderer->Capture(img));
    int lit = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) lit += img.Pixel(x, y)[0] > 128;
    return lit;
  };
  int plain = ink("Bold");
  EXPECT_GT(ink("<b>Bold</b>"), plain);  // synthetic bold is heavier
  EXPECT_GT(ink("<i>Bold</i>"), 0);
  // Deriving a style from the regular face is normal operation and must not leave a warning.
  EXPECT_TRUE(renderer->Warnings().empty());
}

}  // namespace
}  // namespace eng
