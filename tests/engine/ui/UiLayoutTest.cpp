/*
 * Checks how UiLayout turns a RectTransform's anchors, pivot, offset, size, scale and rotation
 * into rectangles, and how BuildCanvasDrawList turns laid-out elements into draw commands. Layout
 * results count y upward from the bottom-left corner, while draw commands are in pixels counted
 * down from the top, so vertical positions flip between the two halves. CanvasRect and ScreenRect
 * answer straight from the transforms, whereas the element list of the UiLayout system is read
 * after a Tick. Each test builds its own UiFixture, so no elements carry over from one to another.
 */
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

using uitest::UiFixture;

// Allows a thousandth of a unit because scaled and turned rectangles come out of float arithmetic.
// The label tells which table row failed.
void ExpectRect(const UiRect& r, UiRect want, const std::string& label) {
  EXPECT_NEAR(r.x, want.x, 1e-3f) << label;
  EXPECT_NEAR(r.y, want.y, 1e-3f) << label;
  EXPECT_NEAR(r.width, want.width, 1e-3f) << label;
  EXPECT_NEAR(r.height, want.height, 1e-3f) << label;
}

// One row holds the transform inputs and the expected rectangle. For a turned element that
// rectangle is the upright box around it, not the element's own width and height.
struct LayoutCase {
  const char* label;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 scale;
  float rotation;
  UiRect canvas;  // expected bounds in canvas units (1080 × 1920)
};

TEST(UiLayout, RectanglesFollowAnchorsPivotSizeScaleAndRotation) {
  // An element's size is its anchor span on the parent plus sizeDelta, and the pivot decides which
  // of its points sits at the anchor. With margins: 1080 - 100 = 980 wide and 1920 - 200 = 1720
  // high, and the centred pivot splits the margin into 50 and 100 per side. The top bar has no
  // vertical span, so its height is sizeDelta's 150, and pivot y = 1 hangs it from the top edge at
  // 1920 - 150 = 1770.
  const LayoutCase cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 100},
       {1, 1},
       0,
       {490, 910, 100, 100}},
      {"offset from centre",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, -50},
       {100, 40},
       {1, 1},
       0,
       {590, 890, 100, 40}},
      {"pivot at its corner",
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {100, 100},
       {1, 1},
       0,
       {540, 960, 100, 100}},
      {"stretched over the canvas",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {1, 1},
       0,
       {0, 0, 1080, 1920}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-100, -200},
       {1, 1},
       0,
       {50, 100, 980, 1720}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {200, 100},
       {1, 1},
       0,
       {10, 20, 200, 100}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 50},
       {1, 1},
       0,
       {970, 1860, 100, 50}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 150}, {1, 1}, 0, {0, 1770, 1080, 150}},
      {"scaled about its pivot",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 100},
       {2, 2},
       0,
       {440, 860, 200, 200}},
      {"scaled about a corner pivot",
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 100},
       {.5f, 2},
       0,
       {0, 0, 50, 200}},
      {"quarter turn",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {1, 1},
       90,
       {490, 860, 100, 200}},
      {"quarter turn about a corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {500, 500},
       {200, 100},
       {1, 1},
       90,
       {400, 500, 100, 200}},
  };
  // All rows share one canvas. They are siblings, and a rectangle depends on the parent, so
  // earlier rows do not disturb later ones.
  UiFixture ui;
  for (const LayoutCase& c : cases) {
    SceneObject& o = ui.engine.CreateObject(c.label, ui.canvas, true);
    RectTransform& rt = *o.rectTransform();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    rt.localScale = {c.scale.x, c.scale.y, 1};
    // Positive angles turn counter-clockwise about the pivot. In the last row the 200-long side
    // then points up from (500, 500) and the 100-long side points left, giving x 400..500 and y
    // 500..700.
    rt.SetZRotation(c.rotation);
    // No Tick runs between setting the fields and reading the rectangle, so the result has to come
    // from the current values.
    ExpectRect(UiLayout::CanvasRect(rt), c.canvas, c.label);
    // 540 × 960 pixels: half the canvas units, same origin.
    ExpectRect(UiLayout::ScreenRect(rt),
               {c.canvas.x / 2, c.canvas.y / 2, c.canvas.width / 2, c.canvas.height / 2}, c.label);
  }
}

TEST(UiLayout, ChildrenLayOutInsideTheirParent) {
  UiFixture ui;
  SceneObject& panel = ui.Element("Panel", {300, 400}, {400, 200});  // spans (100..500, 300..500)
  panel.rectTransform()->SetZRotation(0);
  SceneObject& fill = ui.engine.CreateObject("Fill", &panel, true);
  fill.rectTransform()->anchorMin = {0, 0};
  fill.rectTransform()->anchorMax = {1, 1};
  // Stretched over the 400 × 200 panel and shrunk by 20 both ways, Fill is 380 × 180 and sits 10
  // units inside every edge, from (110, 310).
  fill.rectTransform()->sizeDelta = {-20, -20};
  SceneObject& right = ui.engine.CreateObject("Right", &panel, true);
  // Anchor and pivot are both the middle of the right edge, so the child touches that edge from
  // inside: x = 500 - 50 = 450 and y = 400 - 25 = 375.
  right.rectTransform()->anchorMin = right.rectTransform()->anchorMax = {1, 0.5f};
  right.rectTransform()->pivot = {1, 0.5f};
  right.rectTransform()->sizeDelta = {50, 50};
  ExpectRect(UiLayout::CanvasRect(*fill.rectTransform()), {110, 310, 380, 180}, "fill");
  ExpectRect(UiLayout::CanvasRect(*right.rectTransform()), {450, 375, 50, 50}, "right");

  // A scaled, turned parent carries its children along.
  panel.rectTransform()->localScale = {2, 2, 1};
  // The panel grows about its own centre (300, 400), which moves its right edge from 500 to 700.
  // The child doubles to 100 × 100 and still ends at that edge, so it starts at 600, and at 400 -
  // 50 = 350 vertically.
  ExpectRect(UiLayout::CanvasRect(*right.rectTransform()), {600, 350, 100, 100}, "scaled");
  panel.rectTransform()->localScale = {1, 1, 1};
  // Half a turn brings the panel's right edge to x = 100, so the child now starts there. The scale
  // goes back to 1 first to test rotation alone.
  panel.rectTransform()->SetZRotation(180);
  ExpectRect(UiLayout::CanvasRect(*right.rectTransform()), {100, 375, 50, 50}, "turned");

  // Not under a canvas: no layout.
  SceneObject& loose = ui.engine.CreateObject("Loose", nullptr, true);
  // An element without a canvas above it is reported through the flag, which callers must check
  // before using the geometry.
  EXPECT_FALSE(UiLayout::Compute(*loose.rectTransform()).onCanvas);
}

TEST(UiLayout, CanvasScaleModesOnAWideScreen) {
  struct Case {
    CanvasScaleMode mode;
    UiRect fullScreenElement;  // pixels of an element stretched over the canvas
    Vec2 canvasSize;
  };
  // 1080 × 1080 pixels: the reference needs 0.5625 to fit the height.
  const Case cases[] = {
      {CanvasScaleMode::Expand, {0, 0, 1080, 1080}, {1920, 1920}},
      {CanvasScaleMode::Letterbox, {236.25f, 0, 607.5f, 1080}, {1080, 1920}},
      {CanvasScaleMode::MatchWidth, {0, 0, 1080, 1080}, {1080, 1080}},
      {CanvasScaleMode::MatchHeight, {0, 0, 1080, 1080}, {1920, 1920}},
  };
  // Fitting the 1920-unit height gives 1080 / 1920 = 0.5625 pixels per unit. Letterbox keeps the
  // 1080-unit width, so it covers 1080 × 0.5625 = 607.5 pixels with (1080 - 607.5) / 2 = 236.25
  // left free on either side. Expand uses the same scale but widens the canvas to 1080 / 0.5625 =
  // 1920 units. MatchWidth has scale 1, so the canvas is 1080 units high.
  for (const Case& c : cases) {
    UiFixture ui;
    ui.engine.SetScreenSize(1080, 1080);
    ui.canvas->GetComponent<Canvas>()->scaleMode = c.mode;
    SceneObject& full = ui.engine.CreateObject("Full", ui.canvas, true);
    full.rectTransform()->anchorMin = {0, 0};
    full.rectTransform()->anchorMax = {1, 1};
    full.rectTransform()->sizeDelta = {0, 0};
    const std::string label = "mode " + std::to_string(int(c.mode));
    ExpectRect(UiLayout::ScreenRect(*full.rectTransform()), c.fullScreenElement, label);
    ExpectRect(UiLayout::CanvasRect(*full.rectTransform()), {0, 0, c.canvasSize.x, c.canvasSize.y},
               label);
  }
}

TEST(UiLayout, PassListsActiveElementsInDrawOrderAndFollowsChanges) {
  UiFixture ui;
  SceneObject& a = ui.Element("A", {100, 100}, {10, 10});
  SceneObject& b = ui.Element("B", {100, 100}, {10, 10});
  ui.Element("Hidden", {100, 100}, {10, 10}).SetActive(false);
  // The element list is filled by the frame pass, so a Tick must come before Elements() is read.
  ui.Tick();
  auto& layout = ui.engine.System<UiLayout>();
  // The canvas itself is the first entry, siblings follow in creation order, and the inactive
  // element is left out.
  std::vector<ObjectId> order;
  for (auto& e : layout.Elements()) order.push_back(e.object);
  EXPECT_EQ(order, (std::vector<ObjectId>{ui.canvas->id(), a.id(), b.id()}));

  // After a frame the pass sees what changed (and never what was destroyed).
  ui.engine.Destroy(a);
  b.rectTransform()->anchoredPosition = {300, 300};
  ui.Tick();
  // An assertion that stops the test, because the next line reads index 1 and would run past a
  // shorter list.
  ASSERT_EQ(layout.Elements().size(), 2u);
  ExpectRect(layout.Elements()[1].geometry.canvasRect(), {295, 295, 10, 10}, "moved");
}

TEST(UiCanvasDrawList, EmitsGraphicsInPixelsWithTintsFillsAndText) {
  UiFixture ui;
  Image& bg = ui.ImageAt("Background", {540, 960}, {1080, 1920});
  bg.color = {0, 0, 1, 1};
  // Spans x 0..400 and y 1780..1820 in canvas units, which is 200 × 20 pixels.
  Image& bar = ui.ImageAt("Bar", {200, 1800}, {400, 40});  // top-left area
  bar.SetSprite("bar");
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 1.5f;  // held to 1
  bar.fillOrigin = 1;
  int clicks = 0;
  Button& button = ui.ButtonAt("Button", {540, 300}, {200, 100}, &clicks);
  // As a child of the button the label is drawn straight after the button's image, and Element
  // centres it on its parent, not on the canvas corner.
  Text& label = ui.Element("Label", {0, 0}, {200, 100}, &button.gameObject()).AddComponent<Text>();
  label.text = "<b>Go</b> now";
  label.fontSize = 40;
  label.visibleCharacters = 2;
  label.alignment = TextAlign::MiddleCenter;
  ui.ImageAt("Disabled", {10, 10}, {10, 10}).SetEnabled(false);
  ui.ImageAt("Inactive", {10, 10}, {10, 10}).gameObject().SetActive(false);
  ui.ImageAt("Offscreen", {-500, -500}, {10, 10});
  SceneObject& turned = ui.Element("Turned", {540, 960}, {100, 50});
  turned.rectTransform()->SetZRotation(30);
  turned.AddComponent<Image>();

  DrawList list;
  // No Tick has run yet, so the builder cannot rely on a layout pass from an earlier frame.
  BuildCanvasDrawList(ui.engine, list);
  // The five are background, bar, button image, label and turned image. The disabled, inactive and
  // off-screen images produce no command. Later checks index by this order, so adding an element
  // above shifts them.
  ASSERT_EQ(list.commands.size(), 5u);
  const DrawCommand& c0 = list.commands[0];
  EXPECT_EQ(c0.kind, DrawCommand::Kind::Rect);
  EXPECT_FLOAT_EQ(c0.rect.x, 0);
  EXPECT_FLOAT_EQ(c0.rect.y, 0);
  EXPECT_FLOAT_EQ(c0.rect.w, 540);
  EXPECT_FLOAT_EQ(c0.rect.h, 960);
  EXPECT_EQ(c0.color, (Color{0, 0, 1, 1}));

  const DrawCommand& c1 = list.commands[1];
  EXPECT_EQ(c1.kind, DrawCommand::Kind::Sprite);
  EXPECT_EQ(c1.sprite, "bar");
  EXPECT_FLOAT_EQ(c1.rect.x, 0);
  EXPECT_FLOAT_EQ(c1.rect.y, 960 - 910);  // top edge at 1820 units = 910 px from the bottom
  EXPECT_FLOAT_EQ(c1.rect.w, 200);
  EXPECT_FLOAT_EQ(c1.rect.h, 20);
  EXPECT_EQ(c1.fill, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(c1.fillAmount, 1);
  EXPECT_TRUE(c1.fillFromEnd);

  const DrawCommand& c2 = list.commands[2];  // the button's image, normal tint
  EXPECT_EQ(c2.color, button.normalColor);
  const DrawCommand& c3 = list.commands[3];
  EXPECT_EQ(c3.kind, DrawCommand::Kind::Text);
  // Markup stays in the text and the visible count travels beside it, so the string is not cut
  // here.
  EXPECT_EQ(c3.text, "<b>Go</b> now");
  EXPECT_EQ(c3.visibleCharacters, 2);
  // Font size is in canvas units as well: 40 × 0.5 = 20 pixels.
  EXPECT_FLOAT_EQ(c3.fontSize, 20);
  EXPECT_EQ(c3.align, TextAlign::MiddleCenter);

  const DrawCommand& c4 = list.commands[4];
  EXPECT_NEAR(c4.rotation, -30, 1e-3f);  // clockwise on a y-down screen
  // The rectangle is the unturned 50 × 25 pixel box around the centre (270, 480); the angle and
  // the pivot are passed separately.
  EXPECT_FLOAT_EQ(c4.rect.x, 270 - 25);
  EXPECT_FLOAT_EQ(c4.rect.y, 480 - 12.5f);
  EXPECT_FLOAT_EQ(c4.pivot.x, 0.5f);

  // Pressed and disabled tints.
  ui.Push(RawInputEvent::Kind::PointerDown, UiFixture::Px({540, 300}));
  // The pointer event waits in the queue until this Tick. No release follows, so the button is
  // still held in both builds below.
  ui.Tick();
  // Empties the commands that c0 to c4 refer to, so those references must not be used from here
  // on.
  list.Clear();
  BuildCanvasDrawList(ui.engine, list);
  EXPECT_EQ(list.commands[2].color, button.pressedColor);
  // Disabled wins over pressed: the pointer is still down, and the change shows in the next build
  // without a Tick.
  button.interactable = false;
  list.Clear();
  BuildCanvasDrawList(ui.engine, list);
  EXPECT_EQ(list.commands[2].color, button.disabledColor);
}

// Elements of a scroll view carry the view's area as their clip, so the part of a row that
// overhangs the view is cut off; the view's own picture and everything outside it are not.
TEST(UiCanvasDrawList, ScrollViewElementsAreClippedToTheView) {
  UiFixture ui;
  Image& panel = ui.ImageAt("View", {540, 960}, {400, 200});  // 200 x 100 px at (170, 430)
  // Centred on the view and of the same size, so positions inside the content are offsets from the
  // view's centre.
  SceneObject& content = ui.Element("Content", {0, 0}, {400, 200}, &panel.gameObject());
  panel.gameObject().AddComponent<ScrollView>().content = content.rectTransform();
  ui.ImageAt("Row", {0, 120}, {380, 100}, &content);  // half above the view
  ui.ImageAt("Outside", {100, 100}, {10, 10});
  ui.Tick();

  DrawList list;
  BuildCanvasDrawList(ui.engine, list);
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_FALSE(list.commands[0].clipped);
  const DrawCommand& row = list.commands[1];
  EXPECT_TRUE(row.clipped);
  // The view's centre is at (270, 480) pixels; less half its 200 × 100 size that gives the corner
  // (170, 430).
  EXPECT_EQ(row.clip, (ScreenRect{170, 430, 200, 100}));
  // The row's centre lies 120 units, or 60 pixels, above the view's, and its top another 25
  // higher. That is 565 from the bottom and 395 from the top, above the clip's upper edge at 430.
  EXPECT_FLOAT_EQ(row.rect.y, 960 - (480 + 60 + 25));  // drawn where it is, cut by the clip
  EXPECT_FALSE(list.commands[2].clipped);
}

}  // namespace
}  // namespace eng
