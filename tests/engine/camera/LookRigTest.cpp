// The look-around rig: turning by finger movement within clamps, easing toward the angles,
// rays from the centre of a view and through the pointer, and a row of UI children.
#include "engine/camera/LookRig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/WorldDraw.h"
#include "engine/core/Engine.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/RowLayout.h"

namespace {

using eng::Quat;
using eng::Vec2;
using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotations are compared by where they send the forward axis: a yaw of 90 degrees turns +z into
// +x.
TEST(LookRig, SlerpEndsAtBothRotationsAndPassesHalfway) {
  const Quat a = Quat::FromEuler({0, 0, 0}), b = Quat::FromEuler({0, 90, 0});
  ExpectNear(eng::Slerp(a, b, 0).Rotate({0, 0, 1}), {0, 0, 1});
  ExpectNear(eng::Slerp(a, b, 1).Rotate({0, 0, 1}), {1, 0, 0});
  // Reading angles back out of a quaternion loses some precision, hence the wider tolerance.
  ExpectNear(eng::Slerp(a, b, 0.5f).ToEuler(), {0, 45, 0}, 1e-2f);
  ExpectNear(eng::Slerp(a, b, 7).Rotate({0, 0, 1}), {1, 0, 0});  // factor clamped
}

TEST(LookRig, DraggingRightTurnsLeftAndDraggingUpLooksDown) {
  // The two pairs are the pitch limits, then the yaw limits. Both are wide enough here that the
  // turns below are not cut short.
  eng::LookAngles look{0, 0, {-30, 30}, {-90, 90}};
  look.Turn({60, 0}, 10, 1 / 60.f);  // 60 px x 10 x 1/60 s = 10 degrees
  EXPECT_FLOAT_EQ(look.yaw, -10);
  // 30 px x 10 x 1/60 s = 5 degrees, taken off the pitch.
  look.Turn({0, 30}, 10, 1 / 60.f);
  EXPECT_FLOAT_EQ(look.pitch, -5);
}

// One such move asks for about 16,667 degrees (100000 x 10 / 60), far past any limit. Ten in a row
// must still leave the angle exactly on the limit, and the other axis at 0.
TEST(LookRig, ASwipePastAClampStopsAtTheClamp) {
  struct Case {
    Vec2 move;
    float pitch, yaw;
  };
  for (const Case& c : {Case{{-100000, 0}, 0, 90}, Case{{100000, 0}, 0, -90},
                        Case{{0, 100000}, -30, 0}, Case{{0, -100000}, 30, 0}}) {
    // New angles for each case, so one swipe's result is not the start of the next.
    eng::LookAngles look{0, 0, {-30, 30}, {-90, 90}};
    for (int i = 0; i < 10; ++i) look.Turn(c.move, 10, 1 / 60.f);
    EXPECT_FLOAT_EQ(look.pitch, c.pitch);
    EXPECT_FLOAT_EQ(look.yaw, c.yaw);
  }
  // Clamps given the wrong way round still hold the view between them.
  eng::LookAngles swapped{0, 0, {30, -30}, {90, -90}};
  // Dragging left raises the yaw, so it must stop at the larger limit, 90, although that is given
  // first. A plain std::clamp is undefined when the low bound is above the high one.
  swapped.Turn({-100000, 0}, 10, 1);
  EXPECT_FLOAT_EQ(swapped.yaw, 90);
}

// The directions are not all unit length, so the expected forward axis is the direction divided by
// its length: (1, -1, 2) becomes about (0.41, -0.41, 0.82). (0, 0, -1) covers the half turn away
// from the default forward.
TEST(LookRig, LookRotationFacesTheDirection) {
  for (Vec3 d : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, -1, 2}, Vec3{-3, 2, 1}}) {
    const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    ExpectNear(eng::LookRotation(d).Rotate({0, 0, 1}), {d.x / n, d.y / n, d.z / n});
  }
}

class LookRays : public ::testing::Test {
 protected:
  // The collider keeps its default size; tests place boxes by their centres and tell them apart by
  // name.
  eng::SceneObject& Box(const char* name, Vec3 at, int layer) {
    auto& o = engine.CreateObject(name);
    o.transform().localPosition = at;
    o.layer = layer;
    o.AddComponent<eng::BoxCollider>();
    return o;
  }
  eng::Engine engine;  // 540 x 960
};

TEST_F(LookRays, TheCentreRayAndThePointerRayHitWhatTheViewShows) {
  Box("Ahead", {0, 0, 5}, 0);
  Box("Right", {3, 0, 5}, 0);
  auto& rig = engine.CreateObject("Rig");
  auto& cam = rig.AddComponent<eng::Camera>();
  engine.Tick(1 / 60.f);

  eng::RaycastHit hit;
  ASSERT_TRUE(eng::RaycastForward(rig.transform(), hit));
  EXPECT_EQ(hit.gameObject()->name, "Ahead");
  // The box is 3 to the side at depth 5, and atan(3 / 5) is about 30.96 degrees, so 31 points
  // almost at its centre.
  rig.transform().SetLocalEulerAngles({0, 31, 0});  // atan(3 / 5)
  ASSERT_TRUE(eng::RaycastForward(rig.transform(), hit));
  EXPECT_EQ(hit.gameObject()->name, "Right");
  // The rig faces straight ahead again, so the pointer ray has to find the box to the right from
  // its pixel, not from the way the rig is turned.
  rig.transform().SetLocalEulerAngles({0, 0, 0});

  const Vec3 right = cam.WorldToScreenPoint({3, 0, 5});
  ASSERT_TRUE(eng::RaycastThrough(cam, {right.x, right.y}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Right");
}

// Hidden stands in front of Wall on the same line, at depth 5 against 9. With its layer masked
// out, the ray must pass through it and reach the wall, not stop there and report nothing.
TEST_F(LookRays, APointerRayHitsOnlyTheLayersTheCameraDraws) {
  const int scan = 9;
  Box("Hidden", {0, 0, 5}, scan);
  Box("Wall", {0, 0, 9}, 0);
  auto& rig = engine.CreateObject("Rig");
  auto& cam = rig.AddComponent<eng::Camera>();
  engine.Tick(1 / 60.f);
  eng::RaycastHit hit;
  cam.cullingMask = ~eng::LayerMask::Of(scan);
  // (270, 480) is the middle of the screen, straight along the view.
  ASSERT_TRUE(eng::RaycastThrough(cam, {270, 480}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Wall");
  cam.cullingMask = eng::LayerMask::Of(scan);
  ASSERT_TRUE(eng::RaycastThrough(cam, {270, 480}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Hidden");
}

// Three active children 50 apart centre on 0 as -50, 0 and 50. Had the inactive fourth been
// counted, the row would start at -75.
TEST(RowLayout, CentresTheActiveChildrenInARow) {
  eng::Engine engine;
  auto& canvas = engine.CreateObject("Canvas", nullptr, true);
  auto& row = engine.CreateObject("Row", &canvas, true);
  auto& layout = row.AddComponent<eng::RowLayout>();
  layout.spacing = 50;
  std::vector<eng::SceneObject*> dots;
  for (int i = 0; i < 4; ++i) dots.push_back(&engine.CreateObject("Dot", &row, true));
  // Switched off before the frame is run, so the layout already sees three children when it places
  // them.
  dots[3]->SetActive(false);
  engine.Tick(1 / 60.f);
  EXPECT_FLOAT_EQ(dots[0]->rectTransform()->anchoredPosition.x, -50);
  EXPECT_FLOAT_EQ(dots[1]->rectTransform()->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(dots[2]->rectTransform()->anchoredPosition.x, 50);
}

}  // namespace

namespace {

// A turning view changes a label's depth every frame; its size moves in steps, so the label
// drawn a moment ago is reused while the step holds.
TEST(WorldLabels, SizesStepSoANearlyEqualDepthDrawsTheSameSize) {
  eng::Engine engine;
  auto& cam = engine.CreateObject("Camera").AddComponent<eng::Camera>();
  (void)cam;
  auto& label = engine.CreateObject("Label");
  auto& text = label.AddComponent<eng::WorldText>();
  text.text = "SPELLING TEST";
  text.size = 0.3f;
  // Labels are drawn after everything else, so the last command is the label. An empty list gives
  // 0, which the final check turns into a failure, since 0 is not greater than 0.
  auto sizeAt = [&](float depth) {
    label.transform().localPosition = {0, 0, depth};
    eng::DrawList list;
    eng::BuildWorldDrawList(engine, list);
    return list.commands.empty() ? 0.0f : list.commands.back().fontSize;
  };
  EXPECT_FLOAT_EQ(sizeAt(10.0f), sizeAt(10.2f));
  // Half the depth would give exactly twice the size without steps; 1.8 leaves room for rounding
  // to a step at either depth.
  EXPECT_GT(sizeAt(5.0f), sizeAt(10.0f) * 1.8f);  // still about twice as large at half the depth
}

}  // namespace
