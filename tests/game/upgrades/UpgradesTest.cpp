// The upgrade office: price tags, tap and ordered purchases, the saved list of rooms, the HUD,
// and the map camera that never shows past the map's edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ContentCheck.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/UIManager.h"
#include "game/status/NotEnoughProtocolValue.h"
#include "game/upgrades/CameraController.h"
#include "game/upgrades/SecretaryScene.h"
#include "game/util/JsonHelper.h"
#include "tests/support/TempDir.h"

namespace {

using game::MetaValutation;
using game::ResourceManager;
using game::SecretaryScene;

// The constructor builds this many locked rooms and as many finished ones, and the restore tests
// loop over the same number.
constexpr int kRooms = 6;

// An office with six rooms priced 5, 10, ..., 30 in a row in front of the map camera, and a
// HUD with its diamond and capacity labels.
struct Office {
  explicit Office(eng::Services services = eng::Services::Recording())
      : engine(std::move(services)) {
    engine.SetScreenSize(1080, 1920);
    auto& p = engine.prefs();
    // Seeds the school only when nothing is stored yet. An office built on a data folder that
    // already holds a run must keep that run's values, which the reopening test relies on.
    if (!p.HasInt(ResourceManager::MAX_STUDENT)) {
      p.SetInt(ResourceManager::MAX_STUDENT, 37);
      p.SetInt(ResourceManager::MAX_TEACHER, 10);
      p.SetInt(ResourceManager::StudentCount, 25);
      p.SetInt(ResourceManager::TeacherCount, 5);
      // The same key also holds the saved list, as text. The number is the count used by the
      // ordered path, and the tests expect neither entry to disturb the other.
      p.SetInt(ResourceManager::MetaAssets, 1);
    }
    auto& canvas = engine.CreateObject("HUD", nullptr, true);
    canvas.AddComponent<eng::Canvas>();
    ui = &canvas.AddComponent<game::UIManager>();
    for (auto* label : {&diamonds, &students, &teachers})
      *label = &engine.CreateObject("Label", &canvas, true).AddComponent<eng::Text>();
    ui->diamondText = diamonds;
    ui->studentCountText = students;
    ui->teacherCountText = teachers;

    auto& camObject = engine.CreateObject("MetaCamera");
    camObject.tag = "MetaCamera";
    camera = &camObject.AddComponent<eng::Camera>();

    auto& officeObject = engine.CreateObject("Office");
    // Kept inactive while the camera and room lists are filled in. Open() activates it and runs
    // one frame, so tests can set diamonds or saved text before the office first runs.
    officeObject.SetActive(false);
    office = &officeObject.AddComponent<SecretaryScene>();
    office->MetaCamera = camera;
    for (int i = 0; i < kRooms; ++i) {
      // Rooms stand 1.5 apart from x = -4.5 for room 0 to x = 3 for room 5, so each has its own
      // spot on screen to tap.
      const float x = float(i - kRooms / 2) * 1.5f;
      auto& room = engine.CreateObject("Room" + std::to_string(i));
      room.transform().localPosition = {x, 0, 10};
      room.AddComponent<eng::BoxCollider>();
      auto& holder = engine.CreateObject("Tag", &room);
      auto& tag = engine.CreateObject("Back", &holder);
      tag.AddComponent<eng::SpriteRenderer>();
      engine.CreateObject("Icon", &tag);
      engine.CreateObject("Price", &tag).AddComponent<eng::Text>();
      auto& v = room.AddComponent<MetaValutation>();
      v.index = i;
      v.value = 5 * (i + 1);
      v.redImage = {"TagRed", nullptr};
      v.greenImage = {"TagGreen", nullptr};
      // A room's index must equal its place in this list, and its finished counterpart goes to the
      // same place in unlockMetaAssets. The content check at the end of the file reports rooms
      // that break either rule.
      office->lockMetaAssets.push_back(eng::Ref<MetaValutation>(&v));
      auto& done = engine.CreateObject("Done" + std::to_string(i));
      // Finished rooms wait at height 50, hidden. A purchase or a restore has to bring them to
      // height 0, which tests read as the sign that the room is in place.
      done.transform().localPosition = {x, 50, 10};
      done.SetActive(false);
      office->unlockMetaAssets.push_back(eng::Ref<eng::SceneObject>(&done));
      // Room 0 gets no focus point, so the list is one shorter than the rooms and the point of
      // room i sits at place i - 1.
      if (i > 0) office->autoPanningOnMeta.push_back({x, 0, 10});
    }
  }
  void Open() { office->gameObject().SetActive(true), Tick(); }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(1 / 60.f);
  }
  // Adds a half before truncating so that a product just under a whole number does not lose a
  // frame: 1.4 s gives 84 frames.
  void RunFor(double s) { Tick(int(s * 60 + 0.5)); }
  MetaValutation& Room(int i) { return *office->lockMetaAssets[i].get(); }
  eng::SceneObject& Done(int i) { return *office->unlockMetaAssets[i].get(); }
  // The screen point where room i is seen.
  eng::Vec2 ScreenOf(int i) {
    const eng::Vec3 s = camera->WorldToScreenPoint(Room(i).transform().position());
    return {s.x, s.y};
  }
  void SetDiamonds(int d) { engine.prefs().SetInt(ResourceManager::Diamond, d); }
  int Diamonds() { return engine.prefs().GetInt(ResourceManager::Diamond); }
  std::string Saved() { return engine.prefs().GetString(ResourceManager::MetaAssets); }
  std::string TagSprite(int i) { return Room(i).tag()->sprite.name; }

  // Declared before the pointers because they refer to objects this engine owns.
  eng::Engine engine;
  game::UIManager* ui;
  eng::Text *diamonds, *students, *teachers;
  eng::Camera* camera;
  SecretaryScene* office;
};

TEST(UpgradeOffice, ARoomIsAffordableFromItsPriceOnAndItsTagSaysSo) {
  struct Case {
    int diamonds;
    bool bought;
    const char* tag;
  };
  // Room 0 costs 5. Having exactly 5 is enough, 4 is not, and 6 leaves 1 diamond over.
  for (Case c : {Case{5, true, "TagGreen"}, {4, false, "TagRed"}, {6, true, "TagGreen"}}) {
    Office o;
    o.SetDiamonds(c.diamonds);
    o.Open();
    EXPECT_EQ(o.TagSprite(0), c.tag) << c.diamonds;
    // Buy is called even when the tag is red, so the refusal must come from the purchase itself
    // and not only from the tag.
    o.office->Buy(o.Room(0));
    o.RunFor(5);
    EXPECT_EQ(!o.Room(0).gameObject().activeSelf(), c.bought) << c.diamonds;
    EXPECT_EQ(o.Done(0).activeSelf(), c.bought) << c.diamonds;
    EXPECT_EQ(o.Diamonds(), c.bought ? c.diamonds - 5 : c.diamonds) << c.diamonds;
    EXPECT_EQ(o.Saved(), c.bought ? "{\"list\":[0]}" : "") << c.diamonds;
  }
}

TEST(UpgradeOffice, TooFewDiamondsWarnsAfterASecondAndAHalfAndSavesNothing) {
  Office o;
  auto& popupObject = o.engine.CreateObject("Popup", &o.ui->gameObject(), true);
  auto& label = o.engine.CreateObject("Text", &popupObject, true).AddComponent<eng::Text>();
  auto& popup = popupObject.AddComponent<game::NotEnoughProtocolValue>();
  popup.warningText = &label;
  popupObject.SetActive(false);
  o.ui->NotEnoughProtocolValue = &popup;
  o.SetDiamonds(4);
  o.Open();
  o.office->Buy(o.Room(0));
  // 1.4 s is just short of the delay and the next 0.2 s passes it, so the popup has to appear
  // between 1.4 and 1.6 s after the attempt.
  o.RunFor(1.4);
  EXPECT_FALSE(popupObject.activeSelf());
  o.RunFor(0.2);
  EXPECT_TRUE(popupObject.activeSelf());
  EXPECT_EQ(label.text, "Not enough diamond for upgrade");
  o.RunFor(3);
  EXPECT_EQ(o.Saved(), "");
  EXPECT_EQ(o.Diamonds(), 4);
  EXPECT_EQ(o.engine.prefs().GetInt(ResourceManager::MAX_STUDENT), 37);
}

TEST(UpgradeOffice, OnePurchaseRaisesTheCapacitiesOnTheHud) {
  Office o;
  o.SetDiamonds(20);
  o.Open();
  o.office->Buy(o.Room(2));
  o.RunFor(2.4);
  EXPECT_EQ(o.Saved(), "");  // saved about 2.5 s after the tap
  EXPECT_TRUE(o.office->purchasing());
  o.RunFor(0.3);
  EXPECT_EQ(o.Saved(), "{\"list\":[2]}");
  // Capacity grows from 37 to 40 students and from 10 to 11 teachers. The number before the slash,
  // those present, does not change.
  EXPECT_EQ(o.students->text, "25/40");
  EXPECT_EQ(o.teachers->text, "5/11");
  EXPECT_EQ(o.Diamonds(), 20);  // charged after the zoom back, about 3.6 s after the tap
  o.RunFor(1.2);
  EXPECT_EQ(o.Diamonds(), 5);
  EXPECT_EQ(o.diamonds->text, "5");
  EXPECT_FALSE(o.office->purchasing());
  EXPECT_FLOAT_EQ(o.Done(2).transform().position().y, 0);
  const auto& events = o.engine.services().analytics->Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().id, "Upgrade:room2");
}

TEST(UpgradeOffice, TwoPurchasesAreSavedInOrderAndRestoredOnReopening) {
  test_support::TempDir dir;
  {
    // The inner scope destroys the first office before another one opens the same folder, so the
    // second can only know what was saved to disk.
    Office o(eng::Services::Persistent(dir.path(), 1));
    o.SetDiamonds(100);
    o.Open();
    o.office->TapAt(o.ScreenOf(2));
    // Four seconds outlast a whole purchase, whose charge comes last at about 3.6 s, so the second
    // tap does not fall into the first purchase.
    o.RunFor(4);
    o.office->TapAt(o.ScreenOf(4));
    o.RunFor(4);
    EXPECT_EQ(o.Saved(), "{\"list\":[2,4]}");
    EXPECT_EQ(o.Diamonds(), 100 - 15 - 25);
    o.engine.prefs().Save();
  }
  // A new run on the same data folder: the office opens with both rooms finished.
  Office o(eng::Services::Persistent(dir.path(), 1));
  o.Open();
  // A tenth of a second is far less than a purchase takes, so restored rooms must be in place
  // without replaying it.
  o.RunFor(0.1);
  for (int i = 0; i < kRooms; ++i) {
    const bool bought = i == 2 || i == 4;
    EXPECT_EQ(o.Room(i).gameObject().activeSelf(), !bought) << i;
    EXPECT_EQ(o.Done(i).activeSelf(), bought) << i;
    if (bought) {
      EXPECT_FLOAT_EQ(o.Done(i).transform().position().y, 0) << i;
    }
  }
  EXPECT_EQ(o.engine.prefs().GetInt(ResourceManager::MetaAssets), 1);  // the count is untouched
}

TEST(UpgradeOffice, ATapOnAFinishedRoomOrEmptyGroundDoesNothing) {
  Office o;
  o.SetDiamonds(100);
  o.Open();
  o.office->TapAt(o.ScreenOf(1));
  o.RunFor(4);
  const std::string saved = o.Saved();
  ASSERT_EQ(saved, "{\"list\":[1]}");
  o.office->TapAt(o.ScreenOf(1));  // the finished room now stands there
  // Three attempts that must all be ignored: the finished room, the hidden locked room handed
  // straight to Buy, and a corner with nothing under it. With 90 diamonds left, price cannot be
  // what stops them.
  o.office->Buy(o.Room(1));        // and the locked one is hidden
  o.office->TapAt({5, 5});         // nothing under the corner
  o.RunFor(4);
  EXPECT_EQ(o.Saved(), saved);
  EXPECT_EQ(o.Diamonds(), 90);
  // 37 + 3 = 40: the capacity was raised once, by the first tap only.
  EXPECT_EQ(o.engine.prefs().GetInt(ResourceManager::MAX_STUDENT), 40);
}

TEST(UpgradeOffice, SavedTextThatIsNotAListRestoresNoRoom) {
  // Covers empty text, text that is not JSON, a bare array, a list that is a string, and a valid
  // array under another name. None may hide a room, and the next purchase replaces the text with a
  // fresh list.
  for (const char* text : {"", "not json", "[1,2]", "{\"list\":\"2\"}", "{\"Items\":[2]}"}) {
    Office o;
    o.engine.prefs().SetString(ResourceManager::MetaAssets, text);
    o.Open();
    for (int i = 0; i < kRooms; ++i) EXPECT_TRUE(o.Room(i).gameObject().activeSelf()) << text;
    o.SetDiamonds(5);
    o.office->Buy(o.Room(0));
    o.RunFor(4);
    EXPECT_EQ(o.Saved(), "{\"list\":[0]}") << text;  // a new list starts
  }
}

// The button takes its room from the stored count instead of a tap. It raises the count and
// charges the price, but neither writes the saved list nor raises the student capacity, unlike a
// tap.
TEST(UpgradeOffice, TheOrderedPathBuysTheNextRoomByTheCount) {
  Office o;
  o.SetDiamonds(10);
  o.Open();
  o.office->UpgradeButtonClick();  // count 1: room 1, price 10
  o.RunFor(4);
  EXPECT_EQ(o.engine.prefs().GetInt(ResourceManager::MetaAssets), 2);
  EXPECT_EQ(o.Diamonds(), 0);
  EXPECT_FALSE(o.Room(1).gameObject().activeSelf());
  EXPECT_EQ(o.Saved(), "");  // the list text is kept apart
  EXPECT_EQ(o.engine.prefs().GetInt(ResourceManager::MAX_STUDENT), 37);
  // The first purchase spent all 10 diamonds, so room 2 is refused and the count stays at 2.
  o.office->UpgradeButtonClick();  // room 2 costs 15
  o.RunFor(4);
  EXPECT_EQ(o.engine.prefs().GetInt(ResourceManager::MetaAssets), 2);
}

TEST(UpgradeOffice, TheOrderedPathSkipsARoomBoughtByTap) {
  Office o;
  o.SetDiamonds(25);
  o.Open();
  o.office->TapAt(o.ScreenOf(1));  // room 1 by tap, 10 diamonds
  o.RunFor(4);
  ASSERT_EQ(o.Diamonds(), 15);
  // The tap left the count at 1 and 15 diamonds. Room 1 is already finished, so the button moves
  // on to room 2, and the count ends at 3, one past the room sold and not merely one higher.
  o.office->UpgradeButtonClick();  // the count says room 1; room 2 (15) is sold instead
  o.RunFor(4);
  EXPECT_EQ(o.Diamonds(), 0);
  EXPECT_FALSE(o.Room(2).gameObject().activeSelf());
  EXPECT_EQ(o.engine.prefs().GetInt(ResourceManager::MetaAssets), 3);
}

TEST(UpgradeOffice, TheOfficeShowsItsButtonsAfterTenSecondsAndLeavesForTheNextDay) {
  Office o;
  auto& main = o.engine.CreateObject("Main", &o.ui->gameObject(), true);
  main.SetActive(false);
  auto& map = o.engine.CreateObject("Btn", &main, true);
  auto& cont = o.engine.CreateObject("Continue", &main, true);
  o.office->MainParent = &main;
  o.office->SchoolMapBtn = map.rectTransform();
  o.office->continueBtn = cont.rectTransform();
  o.Open();
  // The buttons are still hidden at 9.9 s. By 11.1 s they are shown and have reached their resting
  // heights, so the last wait covers both the end of the delay and the slide.
  o.RunFor(9.9);
  EXPECT_FALSE(main.activeSelf());
  o.RunFor(1.2);
  EXPECT_TRUE(main.activeSelf());
  EXPECT_NEAR(map.rectTransform()->anchoredPosition.y, -600, 1);
  EXPECT_NEAR(cont.rectTransform()->anchoredPosition.y, -850, 1);
  o.office->TapToContinueBtnSecretaryScene();
  o.RunFor(1.5);
  EXPECT_FALSE(main.activeSelf());
  EXPECT_FALSE(o.office->gameObject().activeSelf());
}

// ---- map camera -----------------------------------------------------------------------------

struct Rig {
  Rig() {
    engine.SetScreenSize(1080, 1920);
    auto& rigObject = engine.CreateObject("Rig");
    auto& camObject = engine.CreateObject("Camera", &rigObject);
    camera = &camObject.AddComponent<eng::Camera>();
    // The size is half the view's height, so the height is 10 and the width 10 * 1080 / 1920 =
    // 5.625. The edge tests below use halves of these.
    camera->orthographicSize = 5;  // view 5.625 x 10 at this aspect
    auto& c = engine.CreateObject("Controller");
    pan = &c.AddComponent<game::PanZoom>();
    pinch = &c.AddComponent<game::PinchZoom>();
    controller = &c.AddComponent<game::CameraController>();
    controller->camera = camera;
    // The controller moves the camera's parent, not the camera, so tests read the view's position
    // from the rig.
    controller->cameraVerticalTransform = eng::Ref<eng::Transform>(&rigObject.transform());
    controller->panZoom = pan;
    controller->pinchZoom = pinch;
    controller->cameraHorizontalRangeOriginal = {-20, 20};
    controller->cameraVerticalRangeOriginal = {-30, 30};
    rig = &rigObject.transform();
    Tick();
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(1 / 60.f);
  }
  // A frame runs between the drag and its end, so the controller gets one update while the gesture
  // is still in progress.
  void Drag(eng::Vec2 from, eng::Vec2 to) {
    eng::PointerEventData e;
    e.position = from;
    pan->OnBeginDrag(e);
    e.position = to;
    pan->OnDrag(e);
    Tick();
    pan->OnEndDrag(e);
  }
  eng::Engine engine;
  eng::Camera* camera;
  game::PanZoom* pan;
  game::PinchZoom* pinch;
  game::CameraController* controller;
  eng::Transform* rig;
};

TEST(UpgradeCamera, NoDragShowsPastTheMapsEdges) {
  Rig r;
  // 70 frames are about 1.17 s, just past the block.
  r.Tick(70);  // dragging is blocked for the first second
  // A fixed seed makes each run draw the same drags, so a failing step number can be reproduced.
  std::mt19937 rng(18);
  // Points reach far beyond the 1080 x 1920 screen, and speeds go up to 40, to push the view much
  // harder than a finger could.
  std::uniform_real_distribution<float> px(-4000, 5000), speed(0.5f, 40);
  const float halfW = 5.625f / 2, halfH = 5;
  for (int i = 0; i < 300; ++i) {
    r.controller->speed = speed(rng);
    r.Drag({px(rng), px(rng)}, {px(rng), px(rng)});
    r.Tick(1 + int(rng() % 20));
    // The rig moves opposite to the view, so the view's centre on the map is the negated position.
    // The centre may reach 20 - 2.8125 = 17.1875 sideways and 25 in depth before an edge would
    // show.
    const float cx = -r.rig->localPosition.x, cz = -r.rig->localPosition.z;
    ASSERT_GE(cx - halfW, -20 - 1e-3) << i;
    ASSERT_LE(cx + halfW, 20 + 1e-3) << i;
    ASSERT_GE(cz - halfH, -30 - 1e-3) << i;
    ASSERT_LE(cz + halfH, 30 + 1e-3) << i;
  }
}

TEST(UpgradeCamera, FocusStopsAtTheNearestAllowedPoint) {
  Rig r;
  // The target's x and z are each clamped, to 17.1875 and -25, and its height of 7 plays no part.
  // range.y therefore holds a map z, not a height.
  r.controller->Focus({100, 7, -100});
  EXPECT_FLOAT_EQ(r.controller->range.x, 20 - 5.625f / 2);
  EXPECT_FLOAT_EQ(r.controller->range.y, -30 + 5);
  // Focus sets the target at once, but the rig needs frames to travel there. After 5 s it stands
  // at the target with both signs flipped.
  r.Tick(300);
  EXPECT_NEAR(r.rig->localPosition.x, -(20 - 5.625f / 2), 1e-3);
  EXPECT_NEAR(r.rig->localPosition.z, 25, 1e-3);
}

TEST(UpgradeCamera, AMapNarrowerThanTheViewFixesTheHorizontalTargetAtZero) {
  Rig r;
  // The map is 4 wide against a view of 5.625 and 6 deep against 10, so no position keeps both
  // edges out of sight and clamping has no valid interval. The target must then rest at 0 on both
  // axes.
  r.controller->cameraHorizontalRangeOriginal = {-2, 2};
  r.controller->cameraVerticalRangeOriginal = {-3, 3};  // also lower than the view: its middle
  // Runs a frame with the new ranges before Focus asks for a point.
  r.Tick();
  r.controller->Focus({1.5f, 0, 2});
  EXPECT_EQ(r.controller->range.x, 0);
  EXPECT_EQ(r.controller->range.y, 0);
}

TEST(UpgradeCamera, ADragInTheFirstSecondMovesNothing) {
  Rig r;
  r.Drag({500, 500}, {500, 1500});
  EXPECT_EQ(r.controller->range.x, 0);
  EXPECT_EQ(r.controller->range.y, 0);
}

TEST(UpgradeCamera, AStraightVerticalDragWithoutRotationMovesOnlyVertically) {
  Rig r;
  r.Tick(70);
  r.Drag({500, 500}, {500, 1460});
  EXPECT_EQ(r.controller->range.x, 0);
  // The drag covers 960 pixels: 960 / (1920 * 5) = 0.1, and dragging up lowers the target. The x
  // target must stay exactly 0, with no sideways drift.
  EXPECT_NEAR(r.controller->range.y, -960.f / (1920 * 5), 1e-5);
}

TEST(UpgradeGestures, PanZoomReportsTheDominantAxisAndDirection) {
  struct Case {
    eng::Vec2 to;
    game::MoveAxis axis;
    game::MoveDir dir;
    int sign;
  };
  using A = game::MoveAxis;
  using D = game::MoveDir;
  // The larger absolute offset picks the axis, so (100, -300) is vertical although x also changed.
  // The sign then follows that axis: up and right give 1, down and left give -1.
  for (Case c : {Case{{100, 300}, A::Vertical, D::Up, 1},
                 {{100, -300}, A::Vertical, D::Down, -1},
                 {{-300, 100}, A::Horizontal, D::Left, -1},
                 {{300, 100}, A::Horizontal, D::Right, 1}}) {
    const auto d = game::PanZoom::MoveData({0, 0}, c.to);
    EXPECT_EQ(d.moveAxis, c.axis);
    EXPECT_EQ(d.moveDir, c.dir);
    EXPECT_EQ(d.dirSign, c.sign);
  }
}

TEST(UpgradeGestures, APinchEndsOnceAndTheNextContactStartsAnew) {
  Rig r;
  int starts = 0, moves = 0, ends = 0;
  r.pinch->onPinchZoomStarEvent.Add([&](const game::PinchZoomData&) { ++starts; });
  r.pinch->onPinchZoomEvent.Add([&](const game::PinchZoomData&) { ++moves; });
  r.pinch->onPinchZoomEndEvent.Add([&](const game::PinchZoomData&) { ++ends; });
  using P = eng::TouchPhase;
  auto touch = [](int id, P phase, eng::Vec2 at) {
    eng::Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.position = at;
    return t;
  };
  // Touches are fed straight to Step, one call per frame: both fingers land, one moves, the other
  // lifts, and one remains alone.
  r.pinch->Step({touch(0, P::Began, {0, 0}), touch(1, P::Began, {100, 0})});
  r.pinch->Step({touch(0, P::Moved, {10, 0}), touch(1, P::Stationary, {100, 0})});
  r.pinch->Step({touch(0, P::Stationary, {10, 0}), touch(1, P::Ended, {100, 0})});
  // The finger left behind must not end the pinch a second time, nor count as a move.
  r.pinch->Step({touch(0, P::Stationary, {10, 0})});
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(moves, 1);
  // A second finger joining one that never lifted begins a new pinch, and pos2 must come from this
  // contact at 90, not from the 100 of the earlier one.
  r.pinch->Step({touch(0, P::Stationary, {10, 0}), touch(1, P::Began, {90, 0})});
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(r.pinch->pos2.x, 90);
}

TEST(UpgradeOfficeCheck, NamesRoomsWithoutAFinishedRoomOrFocusPoint) {
  const auto errors =
      eng::CheckContent(std::filesystem::path(DESKBELL_FIXTURES) / "upgrades" / "rooms");
  std::vector<std::string> found;
  for (const eng::ContentError& e : errors) {
    EXPECT_FALSE(e.warning) << e.ToString();
    EXPECT_EQ(e.file, "scenes/Map.json");
    found.push_back(e.where + " " + e.message);
  }
  const std::string who = "SecretaryScene on Secretary: room Rooms/";
  // Pool is reported three times, since its index 3 does not match place 2 and that index has
  // neither a finished room nor a focus point. Hall does stand at place 3, so only the two missing
  // parts are reported. The vectors are compared whole, so the order of messages counts too.
  const std::vector<std::string> want = {
      "lockMetaAssets/2 " + who +
          "Pool (index 3) stands at place 2 of lockMetaAssets; a room's "
          "index is its place",
      "lockMetaAssets/2 " + who + "Pool (index 3) has no finished room in unlockMetaAssets",
      "lockMetaAssets/2 " + who + "Pool (index 3) has no focus point in autoPanningOnMeta",
      "lockMetaAssets/3 " + who + "Hall (index 3) has no finished room in unlockMetaAssets",
      "lockMetaAssets/3 " + who + "Hall (index 3) has no focus point in autoPanningOnMeta",
  };
  EXPECT_EQ(found, want);
}

}  // namespace
