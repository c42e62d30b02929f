// The punishments on a real engine: a display with a director, a bar and a punished student,
// driven by pointer events through the input system and the swipe detector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SwipeDetector.h"
#include "engine/media/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/UIManager.h"
#include "game/punishments/BarPunishments.h"
#include "game/punishments/Punishment.h"
#include "game/punishments/Slap.h"
#include "game/punishments/Sling.h"
#include "game/status/LerpProgressBar.h"
#include "game/story/SceneController.h"

namespace {

using eng::RawInputEvent;
using eng::Vec2;

// A director with a display, three direct timelines, a main camera and a punished student.
class Rig {
 public:
  explicit Rig(int level = 3, bool counter = false) {
    // The day is stored before any component exists, so one that reads it while starting finds the
    // right value.
    engine.prefs().SetInt(game::ResourceManager::Level, level);
    eng::SceneObject& hud = engine.CreateObject("HUD");
    ui = &hud.AddComponent<game::UIManager>();
    eng::SceneObject& dir = engine.CreateObject("Director");
    player = &dir.AddComponent<eng::TimelinePlayer>();
    director = &dir.AddComponent<game::SceneController>();
    director->director = player;
    director->NoSaveScene = true;
    // The names let a test tell which timeline was started: a DPTCounter of 1 goes with "Next1", 2
    // with "Next2".
    for (const char* name : {"Next1", "Next2", "Next3"}) {
      auto asset = std::make_shared<eng::TimelineAsset>();
      asset->name = name;
      // Thirty seconds outlast the tests that play these, so a timeline does not run out by itself
      // in between.
      asset->duration = 30;
      director->DirectPlayableTimelines.push_back({name, asset});
    }
    // Left out by default. One test leaves it out on day 14 on purpose, to reach the fallback
    // finish.
    if (counter) dir.AddComponent<game::MultiplePunishmentLevel14>();
    ui->sceneController = director;
    eng::SceneObject& cam = engine.CreateObject("Camera");
    cam.transform().localPosition = {0, 0, -10};
    camera = &cam.AddComponent<eng::Camera>();
    camera->isMain = true;
    eng::SceneObject& student = engine.CreateObject("Max");
    student.tag = game::punishment::kStudentTag;
    animator = &student.AddComponent<eng::Animator>();
    // One frame lets the new components start before a test adds its display.
    Tick();
  }

  // A display holding a swipe detector, a step bar and the punishment; off until Open.
  template <class T>
  T& Display(const std::string& name, float increment = 0.2f) {
    eng::SceneObject& o = engine.CreateObject(name, nullptr, true);
    // Switched off before the components are added, so that they come to life in Open, after the
    // test has wired the remaining fields.
    o.SetActive(false);
    o.AddComponent<eng::SwipeDetector>();
    eng::SceneObject& fillObject = engine.CreateObject("Fill", &o, true);
    // `fill` and `bar` belong to the latest display. A test with several displays must hand them
    // to a punishment before it calls Display again, as the day 14 test does.
    fill = &fillObject.AddComponent<eng::Image>();
    fill->fillAmount = 0;
    bar = &o.AddComponent<game::LerpProgressBar>();
    bar->IncrementFillAmount = increment;
    bar->fillImage = fill;
    T& punishment = o.AddComponent<T>();
    // Only SwipeLogger gets its bar here; the other punishments are wired by their tests. The
    // check is made at compile time because T need not have a field of this name.
    if constexpr (std::is_same_v<T, game::SwipeLogger>) punishment.LerpProgressBar = bar;
    return punishment;
  }
  void Open(eng::Component& c) { c.gameObject().SetActive(true); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(1 / 60.f);
  }
  // Rounds to whole frames: 0.15 s is 9 frames, and 1.4 - 5/60 s is 79.
  void RunFor(double seconds) { Tick(int(std::lround(seconds * 60))); }
  void Push(RawInputEvent::Kind kind, Vec2 at, int touch = -1) {
    RawInputEvent e;
    e.kind = kind;
    e.position = at;
    // A negative number leaves the event's own default id, which is what the plain pointer events
    // use.
    if (touch >= 0) e.touchId = touch;
    engine.System<eng::InputSystem>().Push(e);
  }
  // Down, a move each frame for `frames` frames along `by`, up; the swipe is seen on the moves.
  void Swipe(Vec2 from, Vec2 by, int frames = 4) {
    Push(RawInputEvent::Kind::PointerDown, from);
    Tick();
    for (int i = 1; i <= frames; ++i) {
      // The last move reaches `from + by`, so the release adds no movement. With the press and the
      // release a swipe of 4 moves takes 6 frames.
      Push(RawInputEvent::Kind::PointerMove, from + by * (float(i) / float(frames)));
      Tick();
    }
    Push(RawInputEvent::Kind::PointerUp, from + by);
    Tick();
  }
  void Tap(Vec2 at = {270, 480}) {
    Push(RawInputEvent::Kind::PointerDown, at);
    Tick();
    Push(RawInputEvent::Kind::PointerUp, at);
    Tick();
  }
  // A completed day is recognised by its log line, so this text must match the logged spelling
  // exactly.
  int Completions() { return LogCount("Levelcompletetion()"); }
  int LogCount(const std::string& part) {
    auto& lines = engine.services().log->Lines();
    // Counts matching lines, not matches within a line.
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  eng::Engine engine;
  game::UIManager* ui;
  eng::TimelinePlayer* player;
  game::SceneController* director;
  eng::Camera* camera;
  eng::Animator* animator;
  eng::Image* fill = nullptr;
  game::LerpProgressBar* bar = nullptr;
};

// The directions are offsets from the press point. The y axis grows upwards, so kUp is positive; a
// right swipe from here ends at x = 400.
constexpr Vec2 kLeftSide{100, 480};
constexpr Vec2 kRight{300, 0};
constexpr Vec2 kLeft{-300, 0};
constexpr Vec2 kUp{0, 300};
constexpr Vec2 kDown{0, -300};

// ---- the slap ------------------------------------------------------------------------------

TEST(SlapPunishment, TimingOfOneSlapAndTheNextSwipeFromOneAndAHalfSeconds) {
  Rig rig;
  auto& slap = rig.Display<game::SwipeLogger>("SlapUI");
  rig.Open(slap);
  rig.Swipe(kLeftSide, kRight);  // the swipe is recognised on its first move
  // isSwipe says that a new swipe would be accepted, so false means a slap is under way.
  EXPECT_FALSE(slap.isSwipe);
  EXPECT_LT(rig.camera->fieldOfView, 60);
  // Four frames of the gesture came after the swipe was seen, so with these 18 the clock stands at
  // about 0.37 s, just short of the impact.
  rig.RunFor(0.3);
  EXPECT_GT(rig.camera->fieldOfView, 40);
  rig.RunFor(0.15);  // past the impact at 0.4 s
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 40);
  rig.RunFor(0.5);  // held until 1.1 s
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 40);
  // Now about 1.22 s: the zoom back is running, and new swipes are still refused.
  rig.RunFor(0.2);
  EXPECT_GT(rig.camera->fieldOfView, 40);
  EXPECT_FALSE(slap.isSwipe);
  rig.RunFor(0.3);  // 1.5 s (a few frames of the swipe's own)
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60);
  EXPECT_TRUE(slap.isSwipe);
}

TEST(SlapPunishment, ASwipeBeforeTheZoomBackEndsIsIgnoredAtOneAndAHalfSecondsItCounts) {
  Rig rig;
  auto& slap = rig.Display<game::SwipeLogger>("SlapUI");
  rig.Open(slap);
  // The first move (frame 2 of the gesture) raises the swipe; the next gesture starts 1.4 s
  // and then 1.5 s after it.
  rig.Swipe(kLeftSide, kRight);
  // The first gesture used 4 frames after being seen. These 79 and the press frame of the next
  // gesture make 84 frames, which is 1.4 s.
  rig.RunFor(1.4 - 5 / 60.0);
  // newAmount is the level the bar is heading for. It steps as soon as a swipe is accepted, while
  // the fill takes a second to follow, so it shows at once whether a swipe counted.
  const float before = rig.bar->newAmount();
  // Two moves keep the gesture short: it is over at about 1.45 s, before swipes are accepted
  // again.
  rig.Swipe(kLeftSide, kLeft, 2);  // seen at 1.4 s and one frame later
  EXPECT_FLOAT_EQ(rig.bar->newAmount(), before);
  rig.RunFor(0.1);
  EXPECT_TRUE(slap.isSwipe);
  rig.Swipe(kLeftSide, kLeft);
  EXPECT_FALSE(slap.isSwipe);
  EXPECT_FLOAT_EQ(rig.bar->newAmount(), before + 0.2f);
}

TEST(SlapPunishment, UpAndDownNeverSlapNorBlockTheNextSideSwipe) {
  Rig rig;
  auto& slap = rig.Display<game::SwipeLogger>("SlapUI");
  rig.Open(slap);
  rig.Swipe(kLeftSide, kUp);
  rig.Swipe(kLeftSide + Vec2{0, 300}, kDown);
  // Had a vertical swipe cleared this flag, the side swipe below would have been swallowed.
  EXPECT_TRUE(slap.isSwipe);
  EXPECT_FLOAT_EQ(rig.bar->newAmount(), 0);
  rig.Swipe(kLeftSide, kRight);
  EXPECT_FALSE(slap.isSwipe);
}

TEST(SlapPunishment, TheBarFillsStepByStepAndTheDayCompletesOnce1_9SecondsAfterTheLastSlap) {
  Rig rig;
  auto& slap = rig.Display<game::SwipeLogger>("SlapUI");
  rig.Open(slap);
  // A bar step lasts 1 s, so at each impact the bar shows 0.08 more than its last full step:
  // the fifth impact sees 0.88 and is the last slap.
  for (int i = 0; i < 4; ++i) {
    rig.Swipe(kLeftSide, i % 2 ? kLeft : kRight);
    // With the tail of the gesture about 1.57 s pass, enough for the one-second bar step to finish
    // and for the next swipe to be accepted.
    rig.RunFor(1.5);
    EXPECT_NEAR(rig.fill->fillAmount, 0.2f * float(i + 1), 1e-4) << i;
    // Even the fourth impact sees only 0.6 + 0.08 = 0.68.
    EXPECT_FALSE(slap.finalSlap());
  }
  rig.Swipe(kLeftSide, kRight);  // seen 2 frames in, 4 frames long
  // About 0.52 s after the swipe was seen, so the impact at 0.4 s has happened.
  rig.RunFor(0.45);
  EXPECT_TRUE(slap.finalSlap());
  rig.RunFor(1.35);  // 1.8 s after the swipe
  EXPECT_EQ(rig.Completions(), 0);
  rig.Swipe(kLeftSide, kLeft);  // after the last slap: nothing
  rig.RunFor(0.2);
  EXPECT_EQ(rig.Completions(), 1);
  EXPECT_FALSE(slap.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60);
  // The display is off by now. Three more seconds would reveal a second completion from this swipe
  // or from a timer left behind.
  rig.Swipe(kLeftSide, kLeft);
  rig.RunFor(3);
  EXPECT_EQ(rig.Completions(), 1);
}

TEST(SlapPunishment, WithoutABarItHandsTheDayBackAtOnceWithOneLogLine) {
  Rig rig;
  auto& slap = rig.Display<game::SwipeLogger>("SlapUI");
  // Display wired the bar, so it is taken away again before the punishment is opened.
  slap.LerpProgressBar.reset();
  rig.Open(slap);
  rig.Tick();
  EXPECT_EQ(rig.Completions(), 1);
  // One line in total, not one for each frame.
  EXPECT_EQ(rig.LogCount("no progress bar"), 1);
  EXPECT_FALSE(slap.gameObject().activeSelf());
}

// ---- the common finish on day 14 -------------------------------------------------------------

void Rub(Rig& rig, int frames = 6) {
  rig.Push(RawInputEvent::Kind::PointerDown, {200, 400});
  rig.Tick();
  for (int i = 1; i <= frames; ++i) {
    // x alternates between 280 and 200, so the touch moves in each frame although it gets nowhere.
    // At 0.2 a frame five moves fill the bar; the sixth finds the punishment finished and must do
    // nothing.
    rig.Push(RawInputEvent::Kind::PointerMove, {200.f + float(i % 2) * 80, 400});
    rig.Tick();
  }
  rig.Push(RawInputEvent::Kind::PointerUp, {200, 400});
  rig.Tick();
}

TEST(Level14Finish, TheFirstTwoPunishmentsPlayTheNextDirectTimelineTheThirdCompletesTheDay) {
  Rig rig(14, true);
  auto& swing = rig.Display<game::HangingPunishment>("HangingUI");
  // Must come before the next Display call, which replaces rig.fill.
  swing.fillImage = rig.fill;
  auto& tickle = rig.Display<game::WhippingPunishment>("WhippingUI", 0.5f);
  tickle.lerpProgressBar = rig.bar;
  auto& boop = rig.Display<game::SwipeLogger>("SlapUI", 0.5f);

  rig.Open(swing);
  Rub(rig);
  // studIndex counts finished punishments and DPTCounter the direct timelines started. They run
  // together for the first two and part at the third.
  EXPECT_EQ(game::MultiplePunishmentLevel14::instance->studIndex, 1);
  EXPECT_EQ(rig.director->DPTCounter, 1);
  EXPECT_EQ(rig.player->asset()->name, "Next1");
  EXPECT_FALSE(swing.gameObject().activeSelf());

  rig.Open(tickle);
  rig.Swipe(kLeftSide, kUp);
  // A bar step lasts 1 s, so the first half is filled before the second swipe; two steps of 0.5
  // end the punishment.
  rig.RunFor(1.1);
  rig.Swipe(kLeftSide, kUp);
  rig.RunFor(1.1);
  EXPECT_EQ(rig.director->DPTCounter, 2);
  EXPECT_EQ(rig.player->asset()->name, "Next2");
  EXPECT_EQ(rig.Completions(), 0);

  rig.Open(boop);
  // Stops once the display goes off, so the test does not fix how many slaps half steps take. At
  // the second impact the bar shows about 0.5 + 0.4 * 0.5 = 0.7.
  for (int i = 0; i < 3 && boop.gameObject().activeSelf(); ++i) {
    rig.Swipe(kLeftSide, kRight);
    rig.RunFor(2);
  }
  EXPECT_EQ(game::MultiplePunishmentLevel14::instance->studIndex, 3);
  // Still 2: the third finish completes the day instead of starting "Next3".
  EXPECT_EQ(rig.director->DPTCounter, 2);
  EXPECT_EQ(rig.Completions(), 1);
}

TEST(Level14Finish, WithoutTheCounterThePunishmentFinishesAsOnAnyDayAndSaysSoOnce) {
  Rig rig(14, false);
  auto& swing = rig.Display<game::HangingPunishment>("HangingUI");
  swing.fillImage = rig.fill;
  rig.Open(swing);
  Rub(rig);
  EXPECT_EQ(rig.Completions(), 1);
  EXPECT_EQ(rig.LogCount("has no MultiplePunishmentLevel14"), 1);
  // The fallback does not start a direct timeline on top of completing the day.
  EXPECT_EQ(rig.director->DPTCounter, 0);
}

// ---- hanging, shock, whipping ----------------------------------------------------------------

TEST(HangingPunishment, OneTouchMovingFiveFramesFillsTheBarAndSwingsOnce) {
  Rig rig;
  auto& swing = rig.Display<game::HangingPunishment>("HangingUI");
  swing.fillImage = rig.fill;
  auto controller = std::make_shared<eng::AnimatorController>();
  // The names must match the states the punishment asks for, because the checks below read them
  // back from the animator.
  controller->states = {{"IdleRopeFall"}, {"RoundFalling"}};
  swing.hanging_Punishment = {"Rope", controller};
  rig.Open(swing);
  // Opening the display puts its controller on the tagged student; comparing pointers shows it is
  // this very one.
  EXPECT_EQ(rig.animator->runtimeAnimatorController(), controller.get());
  rig.Push(RawInputEvent::Kind::PointerDown, {200, 400});
  rig.Tick();
  for (int i = 1; i <= 4; ++i) {
    rig.Push(RawInputEvent::Kind::PointerMove, {200.f + float(i) * 10, 400});
    rig.Tick();
    EXPECT_EQ(rig.animator->currentState(), "RoundFalling");
  }
  // Four moving frames at 0.2 each. The tolerance allows for rounding in the repeated float
  // additions.
  EXPECT_NEAR(rig.fill->fillAmount, 0.8f, 1e-5);
  EXPECT_EQ(rig.Completions(), 0);
  // The fifth move brings the bar to 1, and the same frame returns the student to the idle state
  // and completes the day.
  rig.Push(RawInputEvent::Kind::PointerMove, {300, 400});
  rig.Tick();
  EXPECT_EQ(rig.animator->currentState(), "IdleRopeFall");
  EXPECT_EQ(rig.Completions(), 1);
  EXPECT_FALSE(swing.gameObject().activeSelf());
}

TEST(HangingPunishment, TwoFingersFillingTheBarInOneFrameCountOnce) {
  Rig rig(14, true);
  auto& swing = rig.Display<game::HangingPunishment>("HangingUI");
  swing.fillImage = rig.fill;
  rig.Open(swing);
  // One step short of full, so either finger alone would finish the punishment.
  rig.fill->fillAmount = 0.8f;
  rig.Push(RawInputEvent::Kind::TouchDown, {100, 400}, 1);
  rig.Push(RawInputEvent::Kind::TouchDown, {400, 400}, 2);
  rig.Tick();
  // Both moves are queued before one tick and so are handled in the same frame. Finishing once per
  // finger would make both counters below 2.
  rig.Push(RawInputEvent::Kind::TouchMove, {150, 400}, 1);
  rig.Push(RawInputEvent::Kind::TouchMove, {450, 400}, 2);
  rig.Tick();
  EXPECT_EQ(game::MultiplePunishmentLevel14::instance->studIndex, 1);
  EXPECT_EQ(rig.director->DPTCounter, 1);
}

TEST(ShockPunishment,
     EachAcceptedTapAdvancesTheBarOneStepAndATapWithinOneAndAHalfSecondsIsIgnored) {
  Rig rig;
  auto& shock = rig.Display<game::ShockPunishment>("ShockUI", 0.25f);
  shock.LerpProgressBar = rig.bar;
  shock.fillImage = rig.fill;
  rig.Open(shock);
  rig.player->Pause();
  rig.Tap();
  EXPECT_TRUE(shock.isplaying);
  EXPECT_FLOAT_EQ(rig.bar->newAmount(), 0.25f);
  rig.RunFor(1.0);
  rig.Tap();  // 1 s after: ignored
  EXPECT_FLOAT_EQ(rig.bar->newAmount(), 0.25f);
  // About 1.55 s after the first tap but only 0.5 s after the ignored one. The next tap counts, so
  // an ignored tap does not start the wait again.
  rig.RunFor(0.5);
  for (int step = 2; step <= 4; ++step) {
    rig.Tap();
    EXPECT_FLOAT_EQ(rig.bar->newAmount(), 0.25f * float(step)) << step;
    rig.RunFor(1.5);
  }
  // The fourth step brings the bar to 4 * 0.25 = 1.
  EXPECT_EQ(rig.Completions(), 1);
  EXPECT_FALSE(shock.gameObject().activeSelf());
}

TEST(WhippingPunishment, OnlyUpwardSwipesAdvanceTheBarAndResumeTheDay) {
  Rig rig;
  auto& tickle = rig.Display<game::WhippingPunishment>("WhippingUI", 0.25f);
  tickle.lerpProgressBar = rig.bar;
  auto timeline = std::make_shared<eng::TimelineAsset>();
  // Long enough not to end during the test, so isPlaying changes only through a pause or a resume.
  timeline->duration = 100;
  rig.player->Play(eng::Asset<eng::TimelineAsset>{"Day", timeline});
  rig.Open(tickle);
  for (Vec2 way : {kDown, kLeft, kRight}) {
    // Paused anew for each direction, so a swipe that wrongly resumed the day would show.
    rig.player->Pause();
    rig.Swipe({270, 480}, way);
    EXPECT_FLOAT_EQ(rig.bar->newAmount(), 0);
    EXPECT_FALSE(rig.player->isPlaying());
  }
  rig.player->Pause();
  rig.Swipe({270, 300}, kUp);
  EXPECT_FLOAT_EQ(rig.bar->newAmount(), 0.25f);
  EXPECT_TRUE(rig.player->isPlaying());
}

// ---- the sling -------------------------------------------------------------------------------

TEST(SlingParts, AZeroPullDrawsEveryPointAtThePie) {
  Rig rig;
  eng::SceneObject& o = rig.engine.CreateObject("Line");
  auto& line = o.AddComponent<eng::LineRenderer>();
  auto& draw = o.AddComponent<game::DrawTrejectry>();
  draw.lineRenderer = line;
  draw.lineSegmentcount = 10;
  eng::SceneObject& pie = rig.engine.CreateObject("Pie");
  auto& body = pie.AddComponent<eng::RigidBody>();
  // With no pull gravity must not bend the line either: the ten points are compared exactly with
  // the start position.
  draw.UpdateTrejectry({0, 0, 0}, &body, {1, 2, 3});
  ASSERT_EQ(line.positionCount(), 10);
  for (const eng::Vec3& p : line.points) EXPECT_TRUE(p.x == 1 && p.y == 2 && p.z == 3);
  // A downward pull draws the flight up and forward; the last point is one segment short.
  draw.UpdateTrejectry({0, -100, -100}, &body, {0, 0, 0});
  EXPECT_GT(line.points.back().z, 0);
  // The height is read in mid-flight, since by its last point the curve may have come down again.
  EXPECT_GT(line.points[5].y, 0);
  // The line is hidden by emptying its points, not by switching the renderer off.
  draw.HideLine();
  EXPECT_EQ(line.positionCount(), 0);
}

TEST(SlingParts, TheShotsDepthForceEqualsItsVerticalForce) {
  Rig rig;
  eng::SceneObject& pie = rig.engine.CreateObject("Pie");
  auto& body = pie.AddComponent<eng::RigidBody>();
  // Gravity would take speed from y alone and break the comparison of y with z.
  body.useGravity = false;
  auto& shot = pie.AddComponent<game::SlingShot>();
  shot.rb = body;
  rig.Tick();
  // The pulls have z = 0, so the depth speed can only come from the vertical part. The last one
  // points upwards to cover the other sign.
  for (eng::Vec3 pull : {eng::Vec3{0, -200, 0}, eng::Vec3{-50, -120, 0}, eng::Vec3{30, 80, 0}}) {
    body.velocity = {};
    // isShoot blocks a second launch, so it is cleared to use the same pie for each pull.
    shot.isShoot = false;
    shot.Shoot(pull);
    rig.Tick(2);
    EXPECT_FLOAT_EQ(body.velocity.z, body.velocity.y);
    // Compares the ratio x to y of speed and pull by cross-multiplying, which avoids a division.
    EXPECT_NEAR(body.velocity.x * pull.y, body.velocity.y * pull.x, 1e-2);
    // Without this a pie that never moved would pass both checks above.
    EXPECT_NE(body.velocity.y, 0);
  }
  // A launched pie is not launched again.
  const eng::Vec3 v = body.velocity;
  // isShoot is still set from the last pass, so this much stronger pull must change nothing.
  shot.Shoot({0, -500, 0});
  rig.Tick(2);
  EXPECT_FLOAT_EQ(body.velocity.y, v.y);
}

TEST(SlingParts, OnlyTheTaggedStudentTakesThePie) {
  Rig rig;
  rig.player->Pause();
  eng::SceneObject& wall = rig.engine.CreateObject("Wall");
  auto& wallBox = wall.AddComponent<eng::BoxCollider>();
  eng::SceneObject& student = *rig.engine.FindWithTag(game::punishment::kStudentTag);
  auto& studentBox = student.AddComponent<eng::BoxCollider>();
  eng::SceneObject& pie = rig.engine.CreateObject("Pie");
  pie.AddComponent<eng::RigidBody>();
  auto& shot = pie.AddComponent<game::SlingShot>();
  rig.Tick();
  // The hook is called directly, so no physical contact has to be arranged.
  shot.OnTriggerEnter(wallBox);
  EXPECT_FALSE(shot.hit());
  EXPECT_FALSE(rig.player->isPlaying());
  shot.OnTriggerEnter(studentBox);
  EXPECT_TRUE(shot.hit());
  ASSERT_EQ(student.children().size(), 0u);  // no splash template: reported, nothing stuck
  EXPECT_EQ(rig.LogCount("no Soup template"), 1);
}

TEST(SlingParts, ReleasingTheBandAtLocalXOfExactlyTwoCountsAsOffCentre) {
  Rig rig;
  // The limit is strict: 1.99 is centred, 2.0 is not.
  for (float x : {1.99f, 2.0f}) {
    eng::SceneObject& o = rig.engine.CreateObject("Band");
    auto& box = o.AddComponent<eng::BoxCollider>();
    auto& band = o.AddComponent<game::SlingBandMove>();
    eng::SceneObject& root = rig.engine.CreateObject("Hint");
    band.RootGO = root;
    o.transform().localPosition = {x, 0, 0};
    band.OnPointerDown({});
    band.OnPointerUp({});
    const bool centre = x < 2;
    // A centred release hides the hint and leaves the collider on; an off-centre one does the
    // reverse.
    EXPECT_EQ(root.activeSelf(), !centre) << x;
    EXPECT_EQ(box.enabled(), centre) << x;
  }
  rig.RunFor(2.1);  // the off-centre band offers its collider again (and a new pie)
  // One line for two bands: only the off-centre one respawns.
  EXPECT_EQ(rig.LogCount("RESPAWN"), 1);
}

TEST(SlingParts, ADownwardSwipeOnDay14CountsOnceWithoutCompletingTheDay) {
  Rig rig(14, true);
  eng::SceneObject& o = rig.engine.CreateObject("SlingUI", nullptr, true);
  o.AddComponent<eng::SwipeDetector>();
  auto& sling = o.AddComponent<game::SlingPunishment>();
  // The punishment has to start before it can hear the detector's swipes.
  rig.Tick();
  rig.Swipe({270, 480}, kUp);
  EXPECT_TRUE(o.activeSelf());
  rig.Swipe({270, 480}, kDown);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_EQ(game::MultiplePunishmentLevel14::instance->studIndex, 1);
  // Switching the display on again must not attach it a second time.
  o.SetActive(true);
  rig.Swipe({270, 480}, kDown);  // detached: nothing more
  EXPECT_EQ(game::MultiplePunishmentLevel14::instance->studIndex, 1);
  EXPECT_EQ(rig.Completions(), 0);
  (void)sling;
}

TEST(SlingParts, TheRayCasterWakesDragAndShootWhichPicksOnlyTheObjectNamedDrag) {
  Rig rig;
  eng::SceneObject& pieObject = rig.engine.CreateObject("Drag");
  pieObject.AddComponent<eng::BoxCollider>();
  auto& drag = pieObject.AddComponent<game::DragAndShoot>();
  drag.SetEnabled(false);
  // The depths for the bottom and the top of the screen; the drag below ends near the top, at 4.
  drag.zRangeMul = {2, 4};
  eng::SceneObject& crate = rig.engine.CreateObject("Crate");
  crate.transform().localPosition = {2.5f, 0, 0};
  crate.AddComponent<eng::BoxCollider>();
  rig.engine.CreateObject("Pointer").AddComponent<game::RayCaster>();
  const eng::Vec3 p = rig.camera->WorldToScreenPoint({0, 0, 0});
  const eng::Vec3 c = rig.camera->WorldToScreenPoint({2.5f, 0, 0});
  // A full press over two frames. The pointer is up again afterwards, so the next press counts as
  // new.
  auto press = [&](eng::Vec3 at) {
    rig.Push(RawInputEvent::Kind::PointerDown, {at.x, at.y});
    rig.Tick();
    rig.Push(RawInputEvent::Kind::PointerUp, {at.x, at.y});
    rig.Tick();
  };
  press(c);  // nothing to wake under the crate
  EXPECT_FALSE(drag.enabled());
  press(p);
  EXPECT_TRUE(drag.enabled());
  // The same spot as before, but the component is awake now and reports the mismatch itself.
  press(c);
  EXPECT_EQ(rig.LogCount("Object not Match"), 1);
  EXPECT_FALSE(drag.selectObject);
  // Only the press is sent, as the pointer has to stay down for the drag that follows.
  rig.Push(RawInputEvent::Kind::PointerDown, {p.x, p.y});
  rig.Tick();
  ASSERT_TRUE(drag.selectObject);
  // One match in all: the press that woke the component was not taken as a pick.
  EXPECT_EQ(rig.LogCount("Object Match"), 1);
  // Dragged to the top of the screen it goes to the far depth, and stays selected.
  rig.Push(RawInputEvent::Kind::PointerMove, {p.x, 950});
  rig.Tick();
  EXPECT_NEAR(pieObject.transform().position().z, 4, 0.05);
  rig.Push(RawInputEvent::Kind::PointerUp, {p.x, 950});
  rig.Tick(3);
  EXPECT_TRUE(drag.selectObject);
}

// ---- the flash -------------------------------------------------------------------------------

TEST(CameraFlash, FollowsItsCurveForItsTimeThenHides) {
  Rig rig;
  eng::SceneObject& o = rig.engine.CreateObject("Flash", nullptr, true);
  o.SetActive(false);
  auto& image = o.AddComponent<eng::Image>();
  // Unequal colour channels, so that a flash touching more than the alpha would be noticed.
  image.color = {1, 0.5f, 0.25f, 1};
  auto& flash = o.AddComponent<game::CameraFlashEffect>();
  flash.image = image;
  flash.time = 0.5f;
  // The curve runs over the share of the time passed: 0.25 s of 0.5 s is 0.5, where it gives an
  // alpha of about 0.5.
  flash.flashCurve.keys = {{0, 1}, {1, 0}};
  o.SetActive(true);
  rig.RunFor(0.25);
  EXPECT_NEAR(image.color.a, 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(image.color.g, 0.5f);
  rig.RunFor(0.3);
  EXPECT_FALSE(o.activeSelf());

  // Time standing still: the flash does not progress.
  image.color.a = 1;
  o.SetActive(true);
  // Two frames get the flash going before time stops, so it is halted on its way and not merely
  // kept from starting.
  rig.Tick(2);
  rig.engine.time().timeScale = 0;
  const float alpha = image.color.a;
  // Twice the flash's length in frames. If it counted unscaled time, it would have faded and
  // switched itself off.
  rig.RunFor(1);
  EXPECT_FLOAT_EQ(image.color.a, alpha);
  EXPECT_TRUE(o.activeSelf());
}

}  // namespace
