/*
 * Feeds queued pointer, touch and text input to the UI event system and checks what is hit,
 * clicked, dragged and selected. Each test builds its own small canvas in a UiFixture, so no state
 * passes between tests. Points are laid out in canvas units and Px turns them into the pixels that
 * input uses; pushed events take effect at the next Tick, so results are read after it. Press and
 * TypeInto find their target by path and answer at once whether the input landed, while its effect
 * still waits for a Tick.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Press.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

using uitest::PointerProbe;
using uitest::UiFixture;
using Kind = RawInputEvent::Kind;

TEST(EventSystem, TopmostRaycastTargetIsHit) {
  UiFixture ui;
  Image& back = ui.ImageAt("Back", {540, 960}, {400, 400});
  Image& front = ui.ImageAt("Front", {540, 960}, {200, 200});
  // Ghost and Off lie above Front at the same spot, so Front can win only if a graphic with
  // raycastTarget off and a disabled one are both skipped, letting the search go on below them.
  Image& ghost = ui.ImageAt("Ghost", {540, 960}, {200, 200});
  ghost.raycastTarget = false;
  Image& off = ui.ImageAt("Off", {540, 960}, {200, 200});
  off.SetEnabled(false);
  // A thin bar turned upright: hit along its new extent, not its old one.
  SceneObject& bar = ui.Element("Bar", {200, 200}, {300, 20});
  // Before the turn the bar covers x 50 to 350 and y 190 to 210; after it, x 190 to 210 and y 50
  // to 350. So (200, 330) is now inside, and (330, 200), which the old extent held, is outside.
  bar.rectTransform()->SetZRotation(90);
  bar.AddComponent<Image>();

  struct Case {
    Vec2 canvasPoint;
    SceneObject* want;
  };
  // Back spans x 340 to 740 and Front 440 to 640, so x 400 lies on Back alone.
  const Case cases[] = {
      {{540, 960}, &front.gameObject()},  // later siblings are on top
      {{400, 960}, &back.gameObject()},
      {{900, 960}, nullptr},
      {{200, 330}, &bar},
      {{330, 200}, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui.events().RaycastUi(UiFixture::Px(c.canvasPoint)), c.want)
        << c.canvasPoint.x << "," << c.canvasPoint.y;
}

TEST(EventSystem, ClickNeedsDownAndUpOnTheSameHandler) {
  UiFixture ui;
  int a = 0, b = 0;
  ui.ButtonAt("A", {300, 300}, {200, 200}, &a);
  ui.ButtonAt("B", {700, 300}, {200, 200}, &b);
  ui.Click(UiFixture::Px({300, 300}));
  EXPECT_EQ(a, 1);

  // A takes the press and B the release, so neither may count a click.
  ui.Push(Kind::PointerDown, UiFixture::Px({300, 300}));
  ui.Tick();
  ui.Push(Kind::PointerUp, UiFixture::Px({700, 300}));
  ui.Tick();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down and up in different frames on the same button is a click.
  ui.Push(Kind::PointerDown, UiFixture::Px({700, 300}));
  ui.Tick();
  ui.Push(Kind::PointerUp, UiFixture::Px({710, 310}));
  ui.Tick();
  EXPECT_EQ(b, 1);
}

TEST(EventSystem, LabelOnAButtonPassesTheClickOn) {
  UiFixture ui;
  int clicks = 0;
  Button& button = ui.ButtonAt("Button", {540, 960}, {300, 120}, &clicks);
  Text& label = ui.Element("Label", {0, 0}, {300, 120}, &button.gameObject()).AddComponent<Text>();
  label.text = "OK";
  // The label covers the whole button and is what the raycast returns. The click has to climb from
  // it to the ancestor that handles clicks, and the selection must land on that ancestor too.
  ASSERT_EQ(ui.events().RaycastUi(UiFixture::Px({540, 960})), &label.gameObject());
  ui.Click(UiFixture::Px({540, 960}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.events().currentSelected(), &button.gameObject());
}

TEST(EventSystem, NonInteractableButtonSwallowsTheClick) {
  UiFixture ui;
  auto& behind = ui.Element("Behind", {540, 960}, {600, 600});
  behind.AddComponent<Image>();
  auto& probe = behind.AddComponent<PointerProbe>();
  int clicks = 0;
  Button& button = ui.ButtonAt("Button", {540, 960}, {200, 200}, &clicks);
  // The button still takes the hit while it is not interactable. If it let the event through, the
  // probe on the larger object behind would record calls.
  button.interactable = false;
  ui.Click(UiFixture::Px({540, 960}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_FALSE(button.pressed());

  button.interactable = true;
  ui.Click(UiFixture::Px({540, 960}));
  EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, ButtonFiresBindingsThenListenersAndListenersCanBeRemoved) {
  UiFixture ui;
  SceneObject& panel = ui.Element("Panel", {100, 100}, {10, 10});
  Button& button = ui.ButtonAt("Button", {540, 960}, {200, 200}, nullptr);
  // The binding switches Panel off and the listener notes what it finds, so the recorded text
  // shows the order: "on" would mean the listener ran first.
  button.onClick.push_back({"@Canvas/Panel", "SetActive", OpArg::Bool(false), {}});
  std::vector<std::string> order;
  ListenerHandle first = button.AddListener([&] {
    order.push_back(panel.activeSelf() ? "listener saw panel on" : "listener saw panel off");
  });
  ui.Click(UiFixture::Px({540, 960}));
  EXPECT_EQ(order, std::vector<std::string>{"listener saw panel off"});
  // Panel stays off from the first click, so only the length of the list can show whether the
  // removed listener ran again.
  EXPECT_TRUE(button.RemoveListener(first));
  ui.Click(UiFixture::Px({540, 960}));
  EXPECT_EQ(order.size(), 1u);
}

TEST(EventSystem, LastClickedElementIsSelected) {
  UiFixture ui;
  Button& a = ui.ButtonAt("A", {300, 300}, {200, 200}, nullptr);
  Button& b = ui.ButtonAt("B", {700, 300}, {200, 200}, nullptr);
  EXPECT_EQ(ui.events().currentSelected(), nullptr);
  ui.Click(UiFixture::Px({300, 300}));
  EXPECT_EQ(ui.events().currentSelected(), &a.gameObject());
  ui.Click(UiFixture::Px({700, 300}));
  EXPECT_EQ(ui.events().currentSelected(), &b.gameObject());
  ui.Click(UiFixture::Px({540, 1500}));  // nothing there
  EXPECT_EQ(ui.events().currentSelected(), nullptr);
}

TEST(EventSystem, PointerOverQueryFollowsTheMouseAndTouches) {
  UiFixture ui;
  ui.ImageAt("Panel", {540, 960}, {400, 400});
  ui.Push(Kind::PointerMove, UiFixture::Px({540, 960}));
  ui.Tick();
  // Without an id the query answers for the mouse at its last position, with no button down. With
  // an id it answers for that touch.
  EXPECT_TRUE(ui.events().IsPointerOverGameObject());
  ui.Push(Kind::PointerMove, UiFixture::Px({100, 100}));
  ui.Tick();
  EXPECT_FALSE(ui.events().IsPointerOverGameObject());

  ui.Push(Kind::TouchDown, UiFixture::Px({540, 960}), 3);
  ui.Tick();
  EXPECT_TRUE(ui.events().IsPointerOverGameObject(3));
  EXPECT_FALSE(ui.events().IsPointerOverGameObject(4));
}

TEST(EventSystem, DragsStartAfterTheThresholdAndButtonsPassThemToTheScrollView) {
  UiFixture ui;
  // A 400 × 400 view with 1000-unit-high content holding a button.
  SceneObject& view = ui.Element("View", {540, 960}, {400, 400});
  view.AddComponent<Image>();
  ScrollView& scroll = view.AddComponent<ScrollView>();
  scroll.horizontal = false;
  // Without inertia the content stays where the pointer moves put it, so exact positions can be
  // compared.
  scroll.inertia = false;
  SceneObject& content = ui.engine.CreateObject("Content", &view, true);
  RectTransform& crt = *content.rectTransform();
  // The content hangs from the view's top edge. Scrolling to the end raises anchoredPosition.y
  // from 0 to 1000 - 400 = 600, while the normalized y runs the other way, from 1 at the top to 0
  // at the end.
  crt.anchorMin = {0, 1};
  crt.anchorMax = {1, 1};
  crt.pivot = {0.5f, 1};
  crt.sizeDelta = {0, 1000};
  scroll.content = Ref<RectTransform>(&crt);
  int clicks = 0;
  // The content's centre is 500 below the view's top, so a row 300 above that centre sits 200
  // below the top, halfway down the view.
  Button& button = ui.ButtonAt("Row", {0, 300}, {400, 100}, &clicks, &content);
  (void)button;
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);

  // The row's centre is the view's centre.
  const Vec2 start = UiFixture::Px({540, 960});
  ASSERT_NE(ui.events().RaycastUi(start), nullptr);
  ui.Push(Kind::PointerDown, start);
  ui.Push(Kind::PointerMove, start + Vec2{0, 4});  // under the threshold: still a press
  ui.Tick();
  EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 0);
  ui.Push(Kind::PointerMove, start + Vec2{0, 50});  // 50 px = 100 units up
  ui.Tick();
  // The 4 px moved before the drag began are not made up for: 50 - 4 = 46 px, at 2 units a pixel,
  // gives 92 units.
  EXPECT_NEAR(crt.anchoredPosition.y, 100 - 4 * 2, 1e-3f);  // the move after the threshold
  ui.Push(Kind::PointerMove, start + Vec2{0, 1000});        // far past the end: held at 600
  ui.Push(Kind::PointerUp, start + Vec2{0, 1000});
  ui.Tick();
  EXPECT_NEAR(crt.anchoredPosition.y, 600, 1e-3f);
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0);
  EXPECT_EQ(clicks, 0);

  scroll.SetNormalizedPosition({0, 1});
  EXPECT_NEAR(crt.anchoredPosition.y, 0, 1e-3f);
}

TEST(EventSystem, DragHooksGoToAHandlerThatTakesDrags) {
  UiFixture ui;
  SceneObject& o = ui.Element("Knob", {540, 960}, {200, 200});
  o.AddComponent<Image>();
  auto& probe = o.AddComponent<PointerProbe>();
  const Vec2 p = UiFixture::Px({540, 960});
  // One Tick handles all five events in the order pushed. The 5 px move stays under the threshold
  // and makes no call, the 15 px move gives "begin" and a first "drag", and the 20 px move gives
  // the second.
  ui.Push(Kind::PointerDown, p);
  ui.Push(Kind::PointerMove, p + Vec2{5, 0});
  ui.Push(Kind::PointerMove, p + Vec2{15, 0});
  ui.Push(Kind::PointerMove, p + Vec2{20, 0});
  ui.Push(Kind::PointerUp, p + Vec2{20, 0});
  ui.Tick();
  EXPECT_EQ(probe.calls,
            (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
  // The delta is in pixels since the previous move, 20 - 15 = 5, not since the press.
  EXPECT_EQ(probe.lastDelta, (Vec2{5, 0}));
}

TEST(EventSystem, WorldRaycasterGetsThePointerWhenNoUiIsHit) {
  UiFixture ui;
  ui.ImageAt("Panel", {540, 960}, {200, 200});
  SceneObject& crate = ui.engine.CreateObject("Crate");
  SceneObject& lid = ui.engine.CreateObject("Lid", &crate);
  auto& probe = crate.AddComponent<PointerProbe>();
  // Lid is returned for every point but only its parent has a handler, so world hits must climb as
  // UI hits do. Since this raycaster cannot miss, silence on the second click comes from the
  // panel, which blocks without having a handler.
  ui.events().SetWorldRaycaster([&](Vec2) { return &lid; });
  ui.Click(UiFixture::Px({100, 100}));
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"down", "up", "click"}));
  probe.calls.clear();
  ui.Click(UiFixture::Px({540, 960}));  // the panel blocks the world
  EXPECT_TRUE(probe.calls.empty());
}

TEST(EventSystem, SelectedInputFieldTakesTextAndEndsTheEdit) {
  UiFixture ui;
  SceneObject& fieldObject = ui.Element("Field", {540, 960}, {400, 100});
  fieldObject.AddComponent<Image>();
  Text& shown = ui.Element("Text", {0, 0}, {400, 100}, &fieldObject).AddComponent<Text>();
  InputField& field = fieldObject.AddComponent<InputField>();
  field.textComponent = Ref<Text>(&shown);
  field.contentType = InputContentType::IntegerNumber;
  field.characterLimit = 4;
  std::vector<std::string> ended, changed;
  field.endEdit.Add([&](const std::string& t) { ended.push_back(t); });
  field.valueChanged.Add([&](const std::string& t) { changed.push_back(t); });

  RawInputEvent typed;
  typed.kind = Kind::Text;
  typed.text = "12";
  ui.input().Push(typed);  // nothing selected: dropped
  ui.Tick();
  EXPECT_EQ(field.text, "");

  PressResult r = TypeInto(ui.engine, "Canvas/Field", "-12a345");
  EXPECT_TRUE(r.landed) << r.why;
  ui.Tick();
  // "-", "1" and "2" are kept, "a" is refused without using up a place, "3" is the fourth
  // character, and "4" and "5" no longer fit.
  EXPECT_EQ(field.text, "-123");  // digits only, a sign first, four characters at most
  EXPECT_EQ(shown.text, "-123");
  // The typed string counts as one change, not one per character, and the edit then ends once with
  // the final text.
  EXPECT_EQ(changed, std::vector<std::string>{"-123"});
  EXPECT_EQ(ended, std::vector<std::string>{"-123"});
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ui.events().currentSelected(), nullptr);

  EXPECT_EQ(TypeInto(ui.engine, "Canvas", "1").why, "not an input field");
}

TEST(EventSystem, PressReportsWhyAClickMisses) {
  UiFixture ui;
  int clicks = 0;
  ui.ButtonAt("Open", {300, 300}, {200, 200}, &clicks);
  Button& covered = ui.ButtonAt("Covered", {700, 300}, {200, 200}, &clicks);
  ui.ImageAt("Overlay", {700, 300}, {400, 400});
  ui.ButtonAt("Hidden", {300, 800}, {200, 200}, &clicks).gameObject().SetActive(false);
  ui.ButtonAt("Flat", {300, 1200}, {200, 0}, &clicks);
  ui.ButtonAt("Locked", {700, 1200}, {200, 200}, &clicks).interactable = false;
  Button& parent = ui.ButtonAt("Parent", {540, 1600}, {300, 200}, &clicks);
  ui.Element("Child", {0, 0}, {300, 200}, &parent.gameObject()).AddComponent<Text>().text = "x";
  ui.Element("Empty", {540, 1800}, {100, 50});
  (void)covered;

  struct Case {
    const char* path;
    bool landed;
    std::string why;
    int clicksAfter;
  };
  // The rows share one counter, so clicksAfter is a running total and the order of the rows
  // matters: a miss must leave it as it was.
  const Case cases[] = {
      {"Canvas/Open", true, "", 1},
      {"Canvas/Covered", false, "covered by Canvas/Overlay", 1},
      {"Canvas/Hidden", false, "inactive", 1},
      {"Canvas/Flat", false, "zero-sized", 1},
      {"Canvas/Locked", false, "not interactable", 1},
      {"Canvas/Parent", true, "", 2},  // lands on its child label
      {"Canvas/Empty", false, "nothing to hit", 2},
      {"Canvas/Nope", false, "no such object", 2},
  };
  for (const Case& c : cases) {
    // The verdict is taken before the Tick and the count after it, so each row checks that what
    // Press reports agrees with what the button then receives.
    PressResult r = Press(ui.engine, c.path);
    EXPECT_EQ(r.landed, c.landed) << c.path;
    EXPECT_EQ(r.why, c.why) << c.path;
    ui.Tick();
    EXPECT_EQ(clicks, c.clicksAfter) << c.path;
  }
}

}  // namespace
}  // namespace eng
