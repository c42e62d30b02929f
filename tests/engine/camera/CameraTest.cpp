// Camera projections, rays through screen points, and the world draw list.
#include <gtest/gtest.h>
#include "engine/camera/CameraTweens.h"

#include <cmath>

#include "engine/camera/CameraTweens.h"

#include "engine/camera/Camera.h"
#include "engine/camera/WorldDraw.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerRaycast.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Each axis is checked on its own, so a failure names the axis that is off. The tolerance bounds
// each component, not the distance between the points.
void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The test framework builds a new fixture for each test, so each one starts with an empty engine
// and may reuse object names freely.
class CameraTest : public ::testing::Test {
 protected:
  // `fovOrSize` lands in one field only, picked by `ortho`; the other keeps its default, which
  // matters to tests that flip `orthographic` later. The engine owns the camera, so the returned
  // reference is good only until its object is destroyed.
  eng::Camera& MakeCamera(Vec3 position, Vec3 euler, bool ortho, float fovOrSize) {
    auto& o = engine.CreateObject("Camera");
    o.transform().localPosition = position;
    o.transform().SetLocalEulerAngles(euler);
    auto& cam = o.AddComponent<eng::Camera>();
    cam.orthographic = ortho;
    (ortho ? cam.orthographicSize : cam.fieldOfView) = fovOrSize;
    return cam;
  }
  eng::Engine engine;  // 540 x 960 screen
};

// Starts from points given relative to the camera, where z is the depth ahead of it, so the
// expected screen depth is known whatever the camera's position and turn. Each conversion is then
// undone and must give back the point it started from.
TEST_F(CameraTest, ScreenViewportAndWorldPointsRoundTrip) {
  struct Case {
    const char* what;
    Vec3 position, euler;
    bool ortho;
    float fovOrSize;
  };
  const Case cases[] = {
      {"perspective, default", {0, 0, 0}, {0, 0, 0}, false, 60},
      {"perspective, moved and turned", {2, 3, -10}, {10, 30, 5}, false, 40},
      {"orthographic", {1, 1, -5}, {0, -20, 0}, true, 5},
      {"orthographic, tilted", {0, 4, 0}, {30, 0, 15}, true, 2.5f},
  };
  // Depths are all positive, so the points lie ahead of the camera. They need not be on the
  // screen: with a field of view of 60, the view at depth 4 is about 1.3 units wide to each side,
  // so x = 1.5 falls outside and must still round-trip.
  const Vec3 cameraSpacePoints[] = {{0, 0, 10}, {1.5f, -2, 4}, {-3, 1, 25}, {0.2f, 0.1f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Camera& cam = MakeCamera(c.position, c.euler, c.ortho, c.fovOrSize);
    for (Vec3 local : cameraSpacePoints) {
      const Vec3 world = cam.CameraToWorldPoint(local);
      const Vec3 screen = cam.WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3) << "z is the distance along the view";
      ExpectNear(cam.ScreenToWorldPoint(screen), world, 1e-3f);
      const Vec3 viewport = cam.WorldToViewportPoint(world);
      ExpectNear(viewport, {screen.x / 540, screen.y / 960, screen.z}, 1e-4f);
      ExpectNear(cam.ViewportToWorldPoint(viewport), world, 1e-3f);
      ExpectNear(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(screen)), screen, 1e-3f);
    }
    // `cam` is dead from here on. The frame run after the destruction separates this case from the
    // next, which makes a camera of its own.
    engine.Destroy(cam.gameObject());
    engine.Tick(1 / 60.f);
  }
}

TEST_F(CameraTest, ProjectionPutsTheViewEdgesOnTheScreenEdges) {
  eng::Camera& persp = MakeCamera({0, 0, 0}, {0, 0, 0}, false, 60);
  // The field of view is vertical: half of 60 degrees at depth 10 gives a half height of about
  // 5.77, and the aspect of 0.5625 makes the half width about 3.25.
  const float halfH = 10 * std::tan(30 * 3.14159265f / 180), aspect = 540.f / 960.f;
  ExpectNear(persp.WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f);
  ExpectNear(persp.WorldToScreenPoint({0, halfH, 10}), {270, 960, 10}, 1e-2f);
  // Screen points have y going up, so the bottom left corner of the view is (0, 0) and the top
  // edge is y = 960. The draw list further down counts y the other way.
  ExpectNear(persp.WorldToScreenPoint({-halfH * aspect, -halfH, 10}), {0, 0, 10}, 1e-2f);

  persp.orthographic = true;  // size 5: the view is 10 units high at any depth
  // The size is half the height, so the top right corner is at (2.8125, 5). Depths 3 and 50 are
  // used to show that distance does not change where a point lands, only the z handed back.
  ExpectNear(persp.WorldToScreenPoint({5 * aspect, 5, 3}), {540, 960, 3}, 1e-3f);
  // 2.5 below the centre is a quarter of the 10 units of height: 0.5 - 0.25 = 0.25.
  ExpectNear(persp.WorldToViewportPoint({0, -2.5f, 50}), {0.5f, 0.25f, 50}, 1e-4f);
}

// Projects each box's centre to a pixel and casts back through it, so projection and ray must
// agree under a camera that is both moved and tilted. The boxes are spread out so that none hides
// another's centre.
TEST_F(CameraTest, ScreenPointToRayHitsTheObjectUnderThatPixel) {
  eng::Camera& cam = MakeCamera({0, 5, -10}, {20, 10, 0}, false, 50);
  const Vec3 spots[] = {{0, 0, 0}, {-1.5f, 1, 4}, {2.5f, -1, 8}, {4, 3, 1}};
  for (int i = 0; i < 4; ++i) {
    auto& o = engine.CreateObject("Box" + std::to_string(i));
    o.transform().localPosition = spots[i];
    o.AddComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  }
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Vec3 screen = cam.WorldToScreenPoint(spots[i]);
    // No camera is passed in; the one made above is the only candidate in the scene.
    eng::SceneObject* hit = eng::RaycastPointer(engine, {screen.x, screen.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Box" + std::to_string(i));
    const eng::Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5);
    EXPECT_NEAR(ray.origin.z - cam.transform().position().z, 0, 0.5f) << "starts on the near plane";
  }
  // With y going up, (1, 959) is the top left corner of the screen, away from the four boxes.
  EXPECT_EQ(eng::RaycastPointer(engine, {1, 959}), nullptr) << "empty sky";

  // Layers the camera does not see are not under its pointer.
  cam.cullingMask = ~eng::Layers::GetMask({"Student"});
  const Vec3 first = cam.WorldToScreenPoint(spots[0]);
  // The camera has not moved, so this is the same pixel that hit Box0 in the loop. Only the box's
  // layer differs, and no other box lies behind it to be hit instead.
  engine.FindByPath("Box0")->layer = eng::Layers::NameToLayer("Student");
  EXPECT_EQ(eng::RaycastPointer(engine, {first.x, first.y}), nullptr);
}

// The card is 1 unit square around (1, 2), so it spans x from 0.5 to 1.5 and y from 1.5 to 2.5. x
// = 1.4 is inside and 1.6 just outside, at the same height.
TEST_F(CameraTest, PointerRaysReachTwoDimensionalCollidersThroughAnOrthographicCamera) {
  eng::Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true, 5);
  auto& card = engine.CreateObject("Card");
  card.transform().localPosition = {1, 2, 0};
  card.AddComponent<eng::BoxCollider2D>().size = {1, 1};
  const Vec3 screen = cam.WorldToScreenPoint({1.4f, 2.4f, 0});
  ASSERT_NE(eng::RaycastPointer(engine, {screen.x, screen.y}), nullptr);
  EXPECT_EQ(eng::RaycastPointer(engine, {screen.x, screen.y})->name, "Card");
  const Vec3 outside = cam.WorldToScreenPoint({1.6f, 2.4f, 0});
  EXPECT_EQ(eng::RaycastPointer(engine, {outside.x, outside.y}), nullptr);
}

// The steps build on each other, so their order matters: no camera, two unflagged, one flagged,
// the flagged one's object inactive, then the last one disabled.
TEST_F(CameraTest, MainIsTheFirstActiveFlaggedCameraElseTheFirstActiveOne) {
  EXPECT_EQ(eng::Camera::main(), nullptr);
  eng::Camera& plain = MakeCamera({}, {}, false, 60);
  eng::Camera& flagged = MakeCamera({}, {}, false, 60);
  EXPECT_EQ(eng::Camera::main(), &plain);
  flagged.isMain = true;
  EXPECT_EQ(eng::Camera::main(), &flagged);
  flagged.gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::main(), &plain);
  // Disabling the component rules a camera out just as deactivating its object does. With both
  // gone the result is null, not a camera that is switched off.
  plain.SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
}

// An orthographic camera 10 units from the origin showing 10 x 17.8 units: 96 pixels a unit,
// the origin at pixel (270, 480) of the y-down draw list.
class CameraWorldDrawTest : public CameraTest {
 protected:
  void SetUp() override { cam = &MakeCamera({0, 0, -10}, {0, 0, 0}, true, 5); }
  // A new list for each call, so command counts never add up across calls. No frame is run first:
  // the tests change the scene and build again straight away.
  eng::DrawList Build() {
    eng::DrawList list;
    eng::BuildWorldDrawList(engine, list);
    return list;
  }
  eng::BoxRenderer& BoxAt(const std::string& name, Vec3 p) {
    auto& o = engine.CreateObject(name);
    o.transform().localPosition = p;
    return o.AddComponent<eng::BoxRenderer>();
  }
  eng::Camera* cam = nullptr;
};

// Near is created first yet must be drawn last, so creation order cannot pass for depth order.
TEST_F(CameraWorldDrawTest, BoxesBecomeScreenRectsFarFirstWithOutlinesBehind) {
  auto& near = BoxAt("Near", {0, 2, 0});
  near.color = {1, 0, 0, 1};
  auto& far = BoxAt("Far", {0, 0, 5});
  far.color = {0, 0, 1, 1};
  auto& outline = near.gameObject().AddComponent<eng::Outline>();
  outline.width = 3;
  outline.color = {1, 1, 0, 1};
  cam->backgroundColor = {0, 0.5f, 0, 1};

  eng::DrawList list = Build();
  EXPECT_EQ(list.clear, cam->backgroundColor);
  ASSERT_EQ(list.commands.size(), 3u);
  // The tuple holds references, so the three names are the list's own commands and are valid only
  // while `list` is unchanged.
  const auto& [farCmd, outlineCmd, nearCmd] =
      std::tie(list.commands[0], list.commands[1], list.commands[2]);
  EXPECT_EQ(farCmd.color, far.color);
  // One unit is 96 pixels and the box is centred on pixel 270, so its left edge is at 270 - 48 =
  // 222. Its depth of 5 does not shrink it, as the camera is orthographic.
  EXPECT_NEAR(farCmd.rect.x, 222, 1e-2);
  EXPECT_NEAR(farCmd.rect.y, 432, 1e-2);
  EXPECT_NEAR(farCmd.rect.w, 96, 1e-2);
  EXPECT_EQ(nearCmd.color, near.color);
  EXPECT_NEAR(nearCmd.rect.y, 432 - 192, 1e-2) << "2 units up is 192 pixels nearer the top";
  EXPECT_EQ(outlineCmd.color, outline.color);
  // The outline's width is in pixels, not units: 3 more on each side, so the rect starts 3 earlier
  // and is 6 wider.
  EXPECT_NEAR(outlineCmd.rect.x, nearCmd.rect.x - 3, 1e-3);
  EXPECT_NEAR(outlineCmd.rect.w, nearCmd.rect.w + 6, 1e-3);

  outline.SetEnabled(false);
  near.gameObject().layer = eng::Layers::NameToLayer("Water");
  cam->cullingMask = ~eng::Layers::GetMask({"Water"});
  EXPECT_EQ(Build().commands.size(), 1u) << "no outline, and the near box's layer is culled";
}

// Expected pixels follow from 96 per unit around (270, 480). The sprite at x = 1 is centred on
// 366, and the line's last point at y = 1 is at 480 - 96 = 384.
TEST_F(CameraWorldDrawTest, SpritesLinesParticlesAndLabelsAreProjected) {
  auto& sprite = engine.CreateObject("Sprite");
  sprite.transform().localPosition = {1, 0, 2};
  auto& sr = sprite.AddComponent<eng::SpriteRenderer>();
  sr.SetSprite("Star");
  sr.size = {2, 1};

  auto& lineObject = engine.CreateObject("Line");
  auto& line = lineObject.AddComponent<eng::LineRenderer>();
  line.points = {{-1, 0, 1}, {1, 0, 1}, {1, 1, 1}};
  line.width = 0.25f;

  auto& fx = engine.CreateObject("Fx");
  fx.transform().localPosition = {0, 0, 3};
  auto& effect = fx.AddComponent<eng::ParticleEffect>();
  // Playing by itself is turned off so that the one particle set here is the only one, giving
  // exactly one disc.
  effect.playOnAwake = false;
  effect.SetParticles({{{0, -1, 3}, {}, 1, 1, 0.5f, {0, 1, 0, 1}}});

  auto& label = engine.CreateObject("Label");
  label.transform().localPosition = {0, 3, 0};
  auto& text = label.AddComponent<eng::WorldText>();
  text.text = "Hello";
  text.size = 0.25f;

  eng::DrawList list = Build();
  ASSERT_EQ(list.commands.size(), 4u);
  using Kind = eng::DrawCommand::Kind;
  // Solid things far first (the sprite at z 2, then the line at z 1), then particles, then
  // labels over everything.
  EXPECT_EQ(list.commands[0].kind, Kind::Sprite);
  EXPECT_EQ(list.commands[1].kind, Kind::Line);
  EXPECT_EQ(list.commands[2].kind, Kind::Disc);
  EXPECT_EQ(list.commands[3].kind, Kind::Text);

  const auto& disc = list.commands[2];
  EXPECT_NEAR(disc.points[0].x, 270, 1e-2);
  EXPECT_NEAR(disc.points[0].y, 576, 1e-2);
  EXPECT_NEAR(disc.width, 24, 1e-2) << "radius: half of 0.5 units";
  const auto& spr = list.commands[0];
  EXPECT_EQ(spr.sprite, "Star");
  EXPECT_NEAR(spr.rect.w, 192, 1e-2);
  EXPECT_NEAR(spr.rect.h, 96, 1e-2);
  EXPECT_NEAR(spr.rect.x + spr.rect.w / 2, 366, 1e-2);
  const auto& ln = list.commands[1];
  ASSERT_EQ(ln.points.size(), 3u);
  EXPECT_NEAR(ln.points[0].x, 174, 1e-2);
  EXPECT_NEAR(ln.points[2].y, 384, 1e-2);
  EXPECT_NEAR(ln.width, 24, 1e-2);
  const auto& txt = list.commands[3];
  EXPECT_EQ(txt.text, "Hello");
  EXPECT_NEAR(txt.fontSize, 24, 1e-2);
  EXPECT_NEAR(txt.rect.y + txt.rect.h / 2, 480 - 288, 1e-2);
}

// The camera sits at z = -10 looking toward +z, so one box is 10 units behind it and the other 20
// ahead. Dividing by a negative depth would put the first on the screen too, mirrored, if it were
// not dropped.
TEST_F(CameraWorldDrawTest, PerspectiveCullsWhatIsBehindTheCamera) {
  cam->orthographic = false;
  BoxAt("Behind", {0, 0, -20});
  BoxAt("Ahead", {0, 0, 10});
  eng::DrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_NEAR(list.commands[0].rect.x + list.commands[0].rect.w / 2, 270, 1e-2);
}

}  // namespace

namespace {

TEST(CameraTweenTest, FieldOfViewReachesItsEndAndDiesWithTheCamera) {
  eng::Engine engine;
  auto& o = engine.CreateObject("Cam");
  auto& cam = o.AddComponent<eng::Camera>();
  cam.fieldOfView = 60;
  eng::CameraTween::FieldOfView(cam, 30, 1.0f);
  for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.f);
  // Half a second of a one-second tween from 60 to 30. At an even pace a frame moves 0.5 degrees,
  // so the tolerance allows for about one frame either way.
  EXPECT_NEAR(cam.fieldOfView, 45, 0.6);
  // 70 frames in all, past the 60 the tween lasts: the value must stop exactly on 30 and not run
  // beyond it.
  for (int i = 0; i < 40; ++i) engine.Tick(1 / 60.f);
  EXPECT_FLOAT_EQ(cam.fieldOfView, 30);

  eng::CameraTween::OrthographicSize(cam, 9, 1.0f);
  // Destroyed before the tween has had a single frame, so all its updates would come after the
  // camera is gone.
  engine.Destroy(o);
  for (int i = 0; i < 10; ++i) engine.Tick(1 / 60.f);  // must not touch freed memory
}

}  // namespace
