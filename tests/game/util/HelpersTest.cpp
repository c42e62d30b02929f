// The storage and camera helpers and the input widgets of the shared utilities.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/util/BaseBehaviour.h"
#include "game/util/CameraExtension.h"
#include "game/util/DataManager.h"
#include "game/util/InputWidgets.h"

namespace {

using game::CameraExtension;
using game::DataManager;
using game::DataManagerExtension;

// Gives each test a fresh engine with a 1080 x 1920 screen and runs the camera, storage and widget
// helpers against it. The storage helpers take no engine argument, yet what the extension writes
// shows up in the stage's prefs, so a Stage has to be alive while they are used. Widgets are
// driven by calling their handlers directly, with time either passed in as an argument or advanced
// in frames of 1/60 s.
struct Stage {
  Stage() { engine.SetScreenSize(1080, 1920); }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(1 / 60.f);
  }
  eng::Engine engine;
};

TEST(CameraExtension, FrustumSizeDistanceAndFieldOfViewAgree) {
  Stage s;
  auto& cam = s.engine.CreateObject("Cam").AddComponent<eng::Camera>();
  for (float fov : {30.f, 60.f, 90.f}) {
    cam.fieldOfView = fov;
    for (float d : {1.f, 7.5f, 100.f}) {
      // The functions are checked against each other: the height computed from field of view and
      // distance must lead back to both.
      const float h = CameraExtension::GetFrustumHeight(cam, d);
      const eng::Vec2 size = CameraExtension::GetFrustumSize(cam, d);
      EXPECT_FLOAT_EQ(size.y, h);
      // GetFrustumWidth takes the frustum's height, not the distance.
      EXPECT_FLOAT_EQ(size.x, CameraExtension::GetFrustumWidth(cam, h));
      EXPECT_NEAR(CameraExtension::GetFOV(cam, h, d), fov, 1e-3);
      // The tolerance grows with the distance, because float error does too: at 100 it is 0.001.
      EXPECT_NEAR(CameraExtension::GetDisatance(cam, h), d, d * 1e-5);
    }
  }
  // orthographicSize is half the visible height, so 5 shows 10 units, and the width follows from
  // the aspect: 10 x 1080 / 1920 = 5.625.
  cam.orthographicSize = 5;
  const eng::Vec2 view = CameraExtension::GetCameraSizeInWorldUnits(cam);
  EXPECT_FLOAT_EQ(view.y, 10);
  EXPECT_FLOAT_EQ(view.x, 10 * 1080.f / 1920);
  CameraExtension::SetCameraWidthUnit(cam, 9);
  EXPECT_FLOAT_EQ(CameraExtension::GetCameraSizeInWorldUnits(cam).x, 9);
  // Width and height share the one size value, so this call overrides the width set just before.
  CameraExtension::SetCameraHeightUnit(cam, 4);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 2);
}

TEST(DataManager, TypedEntriesReadBackAndBadTextGivesTheDefault) {
  Stage s;
  DataManager::SetBool("flag", true);
  EXPECT_EQ(DataManager::GetInt("flag", 0), 1);
  EXPECT_TRUE(DataManager::GetBool("flag"));
  DataManager::SetInt("flag", 2);
  // The entry exists, so the default of true is not consulted, and 2 reads as false.
  EXPECT_FALSE(DataManager::GetBool("flag", true));  // true only for 1
  // 9000000000 does not fit 32 bits, so a long stored as an int would come back changed.
  DataManager::SetLong("big", 9000000000LL);
  EXPECT_EQ(DataManager::GetLong("big"), 9000000000LL);
  DataManager::SetDouble("pi", 3.141592653589793);
  EXPECT_DOUBLE_EQ(DataManager::GetDouble("pi"), 3.141592653589793);
  DataManager::SetString("junk", "12abc");
  // Text that only begins with a number is rejected as a whole: the result is the default 7, not
  // 12.
  EXPECT_EQ(DataManager::GetLong("junk", 7), 7);
  EXPECT_EQ(DataManager::GetDouble("missing", 2.5), 2.5);

  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 11 is December and is written as 12.
  t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 30, t.tm_hour = 4, t.tm_min = 5, t.tm_sec = 9;
  DataManager::SetDate("when", t);
  EXPECT_EQ(DataManager::GetString("when"), "12/30/2026 04:05:09");
  const std::tm back = DataManager::GetDate("when");
  EXPECT_EQ(back.tm_sec, 9);
  EXPECT_EQ(back.tm_mday, 30);
  std::tm fallback{};
  fallback.tm_year = 99;
  DataManager::SetString("when", "yesterday");
  EXPECT_EQ(DataManager::GetDate("when", fallback).tm_year, 99);
}

TEST(DataManagerExtension, TheIntegerSoundNeverMeetsTheSoundSetting) {
  Stage s;
  s.engine.prefs().SetString("sound", "OFF");
  EXPECT_TRUE(DataManagerExtension::SOUND());  // no integer entry yet
  // Each of the two entries is now changed in turn while the other is read, which would expose a
  // shared value.
  DataManagerExtension::SetSOUND(false);
  EXPECT_FALSE(DataManagerExtension::SOUND());
  EXPECT_EQ(s.engine.prefs().GetString("sound"), "OFF");
  s.engine.prefs().SetString("sound", "ON");
  EXPECT_FALSE(DataManagerExtension::SOUND());
  EXPECT_EQ(DataManagerExtension::COIN(), 0);
  DataManagerExtension::SetCOIN(40);
  EXPECT_EQ(s.engine.prefs().GetInt("user_coin"), 40);
  // With no group stored, each call returns one from 0 to 3 without saving it, so the key is still
  // missing after twenty reads.
  for (int i = 0; i < 20; ++i) {
    const int g = DataManagerExtension::GetUserGroupForExtraBalls();
    EXPECT_TRUE(g >= 0 && g <= 3) << g;
  }
  EXPECT_FALSE(s.engine.prefs().HasKey("user_control_group"));
  DataManagerExtension::SetUserGroupForExtraBalls(2);
  EXPECT_EQ(DataManagerExtension::GetUserGroupForExtraBalls(), 2);
}

TEST(BaseBehaviour, LoopsAfterItsDelayAtItsRateUntilDestroyed) {
  Stage s;
  auto& o = s.engine.CreateObject("Loop");
  auto& b = o.AddComponent<game::BaseBehaviour>();
  b.delay = 0.5f;
  b.repeatRate = 0.25f;
  // 29 frames are 0.483 s, just short of the delay; two more reach 0.517 s and the first loop.
  s.Tick(29);
  EXPECT_EQ(b.loops(), 0);
  s.Tick(2);
  EXPECT_EQ(b.loops(), 1);
  // 91 frames are 1.517 s, past the loops at 0.5, 0.75, 1.0, 1.25 and 1.5 s. Checking just beyond
  // a due time keeps rounding from deciding the count.
  s.Tick(60);  // one more second: four more loops
  EXPECT_EQ(b.loops(), 5);
}

TEST(DoubleClickUI, OnlyASecondClickTenthToFifthOfASecondLaterCounts) {
  struct Case {
    float gap;
    int taps;
  };
  // Both ends of the window count. As floats, 10 + 0.1 lies slightly more than 0.1 above 10 and 10
  // + 0.2 slightly less than 0.2, so another base time than 10 could tip these two cases.
  for (Case c : {Case{0.15f, 1}, {0.05f, 0}, {0.3f, 0}, {0.1f, 1}, {0.2f, 1}}) {
    Stage s;
    auto& w = s.engine.CreateObject("W").AddComponent<game::DoubleClickUI>();
    int taps = 0;
    w.onDoubleTapNative = [&](game::DoubleClickUI&) { ++taps; };
    w.Click(10);
    w.Click(10 + c.gap);
    EXPECT_EQ(taps, c.taps) << c.gap;
    // An accepted pair resets the count, while a miss leaves one click counted.
    EXPECT_EQ(w.tapCount, c.taps ? 0 : 1) << c.gap;
  }
}

TEST(CustomTouchButton, AStillHoldReportsAZeroDeltaEveryFrame) {
  Stage s;
  auto& b = s.engine.CreateObject("B").AddComponent<game::CustomTouchButton>();
  std::vector<eng::Vec2> deltas;
  b.onTouchHoldNative = [&](const game::CustomTouchButton::HoldData& d) {
    deltas.push_back(d.delta);
  };
  eng::RawInputEvent down;
  down.kind = eng::RawInputEvent::Kind::PointerMove;
  down.position = {300, 400};
  // Moves the pointer to the press position a frame ahead, so that the hold does not begin with a
  // jump from elsewhere.
  s.engine.System<eng::InputSystem>().Push(down);
  s.Tick();
  eng::PointerEventData e;
  e.position = {300, 400};
  b.OnPointerDown(e);
  s.Tick(3);
  // One report per frame, even though the pointer never moved.
  ASSERT_EQ(deltas.size(), 3u);
  for (auto d : deltas) EXPECT_EQ(d, (eng::Vec2{0, 0}));
  b.OnPointerUp(e);
  s.Tick(2);
  EXPECT_EQ(deltas.size(), 3u);
}

TEST(DragAndDrop, SwitchingInteractionOffEndsTheDragAndIgnoresItsRelease) {
  Stage s;
  auto& o = s.engine.CreateObject("Drag");
  auto& d = o.AddComponent<game::WorldUI::DragAndDrop>();
  eng::PointerEventData e;
  d.OnPointerDown(e);
  EXPECT_TRUE(d.isTouchDown);
  // This call itself has to clear isTouchDown, because the release that comes later is ignored and
  // cannot do it.
  d.SetIntractable(false);
  EXPECT_FALSE(d.isTouchDown);
  d.cam = {};
  d.OnPointerUp(e);  // ignored: the press camera is not even cleared
  EXPECT_FALSE(d.isTouchDown);
  EXPECT_FALSE(d.Intractable());
}

}  // namespace
