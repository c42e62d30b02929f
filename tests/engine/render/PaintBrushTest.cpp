// Painting and rubbing with the pointer on world surfaces under an orthographic camera.
#include "engine/render/PaintBrush.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"

namespace {

struct World {
  World() {
    engine.SetScreenSize(400, 400);
    auto& cam = engine.CreateObject("Camera");
    cam.transform().localPosition = {0, 0, -10};
    auto& c = cam.AddComponent<eng::Camera>();
    c.orthographic = true;
    c.orthographicSize = 5;  // 10 x 10 units on screen, 40 pixels a unit
    auto& wall = engine.CreateObject("Wall");
    wall.AddComponent<eng::BoxRenderer>().size = {4, 4, 0.1f};
    wall.AddComponent<eng::BoxCollider>().size = {4, 4, 0.1f};
    paint = &wall.AddComponent<eng::PaintTarget>();
    paint->brushSize = 0.25f;
    rub = &wall.AddComponent<eng::RubSurface>();
    engine.CreateObject("Brush").AddComponent<eng::PaintBrush>();
    engine.Tick(1 / 60.f);
  }
  void Push(eng::RawInputEvent::Kind kind, eng::Vec2 at) {
    eng::RawInputEvent e;
    e.kind = kind;
    e.position = at;
    engine.System<eng::InputSystem>().Push(e);
    engine.Tick(1 / 60.f);
  }
  eng::Engine engine;
  eng::PaintTarget* paint;
  eng::RubSurface* rub;
};

using K = eng::RawInputEvent::Kind;

TEST(PaintCoverage, CountsTheCellsWithinHalfABrushOfAStroke) {
  World w;
  EXPECT_EQ(eng::PaintCoverage(*w.paint), 0);
  // A stroke across the middle, a quarter of the surface wide: a quarter of the cells.
  w.paint->Paint({0, 0.5f});
  w.paint->Paint({1, 0.5f});
  EXPECT_NEAR(eng::PaintCoverage(*w.paint, 32), 0.25f, 1 / 32.f);
  w.paint->brushSize = 3;
  w.paint->EndStroke();
  w.paint->Paint({0.5f, 0.5f});
  EXPECT_EQ(eng::PaintCoverage(*w.paint), 1);
}

TEST(PaintBrush, TheFingerPaintsWhereItMovesOverAnEnabledTarget) {
  World w;
  w.paint->brushColor = {1, 0, 0, 1};
  // The wall spans pixels 120..280 both ways.
  w.Push(K::PointerDown, {140, 200});
  w.Push(K::PointerMove, {200, 200});
  w.Push(K::PointerMove, {260, 200});
  w.Push(K::PointerUp, {260, 200});
  ASSERT_EQ(w.paint->strokes().size(), 1u);
  const auto& points = w.paint->strokes()[0].points;
  ASSERT_GE(points.size(), 3u);
  EXPECT_NEAR(points.front().x, 0.125f, 0.01f);
  EXPECT_NEAR(points.back().x, 0.875f, 0.01f);
  EXPECT_NEAR(points.back().y, 0.5f, 0.01f);
  EXPECT_GT(eng::PaintCoverage(*w.paint), 0.15f);

  // Off the wall nothing is painted; a new press starts a new stroke; disabled takes none.
  w.Push(K::PointerDown, {20, 20});
  w.Push(K::PointerUp, {20, 20});
  EXPECT_EQ(w.paint->strokes().size(), 1u);
  w.Push(K::PointerDown, {200, 150});
  w.Push(K::PointerUp, {200, 150});
  EXPECT_EQ(w.paint->strokes().size(), 2u);
  w.paint->SetEnabled(false);
  w.Push(K::PointerDown, {200, 250});
  w.Push(K::PointerUp, {200, 250});
  EXPECT_EQ(w.paint->strokes().size(), 2u);
}

TEST(RubSurface, CountsOnlyFramesInWhichTheHeldFingerMovesOverIt) {
  World w;
  w.Push(K::PointerDown, {150, 200});
  for (int i = 0; i < 30; ++i) w.Push(K::PointerMove, {float(150 + (i % 2) * 40), 200});
  EXPECT_NEAR(w.rub->rubbedTime, 0.5f, 2 / 60.f);
  const float after = w.rub->rubbedTime;
  for (int i = 0; i < 30; ++i) w.engine.Tick(1 / 60.f);                      // held still
  for (int i = 0; i < 10; ++i) w.Push(K::PointerMove, {float(20 + i), 20});  // beside it
  w.Push(K::PointerUp, {20, 20});
  for (int i = 0; i < 10; ++i) w.Push(K::PointerMove, {float(150 + i * 5), 200});  // not held
  EXPECT_NEAR(w.rub->rubbedTime, after, 1e-6);
}

}  // namespace
