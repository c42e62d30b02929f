// The bag check's items on a real engine: a desk seen from above, items picked, dragged and let
// go through the pointer hooks of their colliders, the bin and the bag's edge as triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerRaycast.h"
#include "engine/ui/EventSystem.h"
#include "game/minigames/DragSort.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Plays the bag check either by calling the bag directly or by queueing raw pointer input, ticking
// the engine at 60 steps a second and reading back positions, flags and the bag's counter. The
// constructor builds the scene first, since Screen needs the camera and a drop needs the desk and
// triggers. A gesture goes from Drag through Push, which queues one event and runs two frames, so
// physics and triggers advance between moves. Tests that drag an item let it settle first and
// measure from there.
class BagCheck : public ::testing::Test {
 protected:
  BagCheck() {
    engine.SetScreenSize(540, 960);
    engine.System<eng::EventSystem>().SetWorldRaycaster(
        [this](Vec2 p) { return eng::RaycastPointer(engine, p); });
    auto& cam = engine.CreateObject("Camera");
    cam.transform().localPosition = {0, 10, 0};
    // A pitch of 90 degrees looks straight down from y = 10, so a drag on the screen moves an item
    // across the desk in x and z.
    cam.transform().localRotation = eng::Quat::FromEuler({90, 0, 0});
    camera = &cam.AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->isMain = true;
    auto& desk = engine.CreateObject("Desk");
    // Half of the 0.5 height above -0.25 puts the desk's top at y = 0. An item 0.2 high then rests
    // with its centre at 0.1, the height the tests use.
    desk.transform().localPosition = {0, -0.25f, 0};
    desk.AddComponent<eng::BoxCollider>().size = {6, 0.5f, 10};
    // Right of x = 0.3 is out of the bag; the bin sits there.
    auto& edge = Trigger("OutOfTheBag", {1.6f, 0.2f, 0}, {2.6f, 0.8f, 10});
    edge.AddComponent<game::BoundryDetaction>();
    // The bin spans x from 0.95 to 2.25, inside the edge trigger's 0.3 to 2.9, so an item over the
    // bin has left the bag as well.
    Trigger("Bin", {1.6f, 0.1f, 0}, {1.3f, 0.9f, 1.3f}).AddComponent<game::DustBin>();
    auto& game = engine.CreateObject("BagCheck");
    bag = &game.AddComponent<game::SchoolBagMinigame>();
    // The order counts: Ticks() returns the marks by index, and the expected lists below are
    // written in this order.
    for (const char* name : {"GunTick", "HeadphoneTick", "PhoneTick"}) {
      auto& tick = engine.CreateObject(name);
      tick.SetActive(false);
      bag->tickMarks.emplace_back(&tick);
    }
    auto& list = engine.CreateObject("CheckList");
    list.SetActive(false);
    bag->UIGO = eng::Ref<eng::SceneObject>(&list);
  }

  eng::SceneObject& Trigger(const std::string& name, Vec3 at, Vec3 size) {
    auto& o = engine.CreateObject(name);
    o.layer = 2;  // never under the finger
    o.transform().localPosition = at;
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
  }
  game::Props& Item(const std::string& name, const char* tag, Vec3 at) {
    auto& o = engine.CreateObject(name);
    o.tag = tag;
    o.transform().localPosition = at;
    o.AddComponent<eng::BoxCollider>().size = {0.8f, 0.2f, 0.8f};
    o.AddComponent<eng::RigidBody>();
    auto& p = o.AddComponent<game::Props>();
    // The larger bound comes first. x may run from 2.7 down to -2.7, so -2.2 is inside and -2.9
    // outside.
    p.xRange = {2.7f, -2.7f};
    p.yRange = {3.4f, 0};
    return p;
  }
  Vec2 Screen(Vec3 world) {
    const Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Push(eng::RawInputEvent::Kind kind, Vec2 at) {
    eng::RawInputEvent e;
    e.kind = kind;
    e.position = at;
    engine.System<eng::InputSystem>().Push(e);
    Run(1 / 30.f);
  }
  // Down on the item, across in steps, a moment of rest, up (unless `release` is false).
  void Drag(Vec3 from, Vec3 to, bool release = true) {
    using K = eng::RawInputEvent::Kind;
    Push(K::PointerDown, Screen(from));
    // The sixth move lands exactly on `to`, so the release that follows does not shift the item.
    for (int i = 1; i <= 6; ++i) Push(K::PointerMove, Screen(from + (to - from) * (i / 6.f)));
    if (release) Push(K::PointerUp, Screen(to));
  }
  void Run(float seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine.Tick(1 / 60.f);
  }
  std::vector<bool> Ticks() const {
    std::vector<bool> on;
    for (const auto& t : bag->tickMarks) on.push_back(t->activeSelf());
    return on;
  }

  eng::Engine engine;
  eng::Camera* camera = nullptr;
  game::SchoolBagMinigame* bag = nullptr;
};

TEST_F(BagCheck, EachNameTicksOnlyItsOwnMarkAndTheListGoesWhenAllAreTicked) {
  Run(0.1f);
  struct Case {
    const char* name;
    std::vector<bool> ticks;
  };
  // A name matches by a part of it and by case: "GiantLollipopStick" ticks the third mark,
  // "cushion" none.
  for (const Case& c :
       {Case{"Frog", {true, false, false}}, Case{"Cushion", {false, true, false}},
        Case{"Lollipop", {false, false, true}}, Case{"cushion", {false, false, false}},
        Case{"GiantLollipopStick", {false, false, true}}}) {
    // All cases share one bag. Without this reset the marks would add up and the third case would
    // already close the list.
    for (const auto& t : bag->tickMarks) t->SetActive(false);
    bag->UIGO->SetActive(true);
    bag->OnRemoveItem(c.name);
    EXPECT_EQ(Ticks(), c.ticks) << c.name;
    EXPECT_TRUE(bag->UIGO->activeSelf()) << c.name;
  }
  // The last case left the third mark on, so the list may go before "Lollipop" comes; ticking that
  // mark again must not bring it back.
  for (const char* name : {"Frog", "Cushion", "Lollipop"}) bag->OnRemoveItem(name);
  EXPECT_FALSE(bag->UIGO->activeSelf());
}

TEST_F(BagCheck, AnAllowedItemDroppedOnTheBinGoesBackWhereItWasPickedUp) {
  game::Props& book = Item("Book", "Props", {-1, 0.1f, 0});
  Run(0.3f);
  const Vec3 start = book.transform().position();
  Drag(start, {1.6f, 0.1f, 0});
  Run(0.3f);
  const Vec3 now = book.transform().position();
  EXPECT_NEAR(now.x, start.x, 0.02f);
  EXPECT_NEAR(now.z, start.z, 0.02f);
  // The drag crossed the edge at x = 0.3, so the flag has to be restored along with the position.
  EXPECT_TRUE(book.isOnBag);
  EXPECT_FALSE(book.binned());
  EXPECT_EQ(bag->currentItemIndex, 0);
}

TEST_F(BagCheck, AForbiddenItemLetGoInsideTheBagStaysWhereItFalls) {
  game::Props& frog = Item("Frog", "ProhibitedProp", {-1.5f, 0.1f, 1});
  Run(0.3f);
  // At x = -0.8 the item's right side is at -0.4, well short of the edge trigger at 0.3.
  Drag(frog.transform().position(), {-0.8f, 0.1f, -1});
  Run(1);
  const Vec3 now = frog.transform().position();
  EXPECT_NEAR(now.x, -0.8f, 0.05f);
  EXPECT_NEAR(now.z, -1, 0.05f);
  EXPECT_NEAR(now.y, 0.1f, 0.05f);  // fell back onto the desk
  EXPECT_FALSE(frog.binned());
}

TEST_F(BagCheck, DraggingPastTheRangeDropsTheItemMidDragWithGravityOn) {
  game::Props& frog = Item("Frog", "ProhibitedProp", {-1.5f, 0.1f, 1});
  Run(0.3f);
  Drag(frog.transform().position(), {-2.2f, 0.1f, 1}, false);  // held, still inside
  EXPECT_TRUE(frog.isCollect);
  EXPECT_FALSE(frog.rb->useGravity);
  EXPECT_NEAR(frog.transform().position().y, game::Props::kDragHeight, 1e-3f);
  using K = eng::RawInputEvent::Kind;
  Push(K::PointerMove, Screen({-2.9f, 0.1f, 1}));  // x below the smallest allowed
  EXPECT_FALSE(frog.isCollect);
  EXPECT_TRUE(frog.rb->useGravity);
  Push(K::PointerUp, Screen({-2.9f, 0.1f, 1}));
}

TEST_F(BagCheck, AForbiddenItemOverTheBinGoesInAndIsCounted) {
  game::Props& frog = Item("Frog", "ProhibitedProp", {-1.5f, 0.1f, 1});
  Run(0.3f);
  Drag(frog.transform().position(), {1.6f, 0.1f, 0});
  EXPECT_TRUE(frog.binned());
  EXPECT_EQ(bag->currentItemIndex, 1);
  Run(1);  // moved to the bin, shrunk and gone
  // The object is gone by now, so `frog` must not be used any more; the lookup by path checks it
  // instead.
  EXPECT_EQ(engine.FindByPath("Frog"), nullptr);
}

}  // namespace
