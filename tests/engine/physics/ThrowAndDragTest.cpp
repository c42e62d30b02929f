// Throwing bodies at points, pointer hooks delivered to objects through their colliders, and
// lines drawn point by point with colliders along them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Launch.h"
#include "engine/physics/LineColliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerRaycast.h"
#include "engine/ui/EventSystem.h"

namespace {

using eng::Vec2;
using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Built inside a test and not as a fixture, since some tests need a new world for each row of
// their table.
struct World {
  eng::Engine engine;
  World() {
    engine.SetScreenSize(540, 960);
    // The raycaster captures this, so a World must stay at the address where it was built: after a
    // copy or move the hook would still point at the old one.
    engine.System<eng::EventSystem>().SetWorldRaycaster(
        [this](Vec2 p) { return eng::RaycastPointer(engine, p); });
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(1 / 60.f);
  }
  // A camera 10 units in front of the origin, looking at it along +Z.
  eng::Camera& Camera(bool orthographic) {
    auto& o = engine.CreateObject("Camera");
    o.transform().localPosition = {0, 0, -10};
    auto& c = o.AddComponent<eng::Camera>();
    c.orthographic = orthographic;
    c.isMain = true;
    return c;
  }
  // Runs a frame after every event, so each event is handled in a frame of its own.
  void Push(eng::RawInputEvent::Kind kind, Vec2 at) {
    eng::RawInputEvent e;
    e.kind = kind;
    e.position = at;
    engine.System<eng::InputSystem>().Push(e);
    Tick();
  }
};

TEST(Launch, ABodyReachesTheTargetInTheGivenTimeWithAndWithoutGravity) {
  struct Case {
    bool gravity;
    Vec3 from, to;
    float seconds;
  };
  for (const Case& c :
       {Case{true, {0, 1, 0}, {3, 0.5f, 4}, 2.0f}, Case{false, {0, 1, 0}, {-2, 3, 1}, 0.5f},
        Case{true, {1, 0, 0}, {1, 0, 0}, 1.0f}}) {
    World w;
    auto& ball = w.engine.CreateObject("Ball");
    ball.transform().localPosition = c.from;
    auto& body = ball.AddComponent<eng::RigidBody>();
    body.useGravity = c.gravity;
    // In the first row the launch velocity is (1.5, 9.56, 2): the vertical part is (-0.5 + 0.5 *
    // 9.81 * 2 * 2) / 2. In the last row start and target coincide, so the body goes straight up
    // at 4.905 and is back after one second.
    ASSERT_TRUE(eng::LaunchTo(body, c.to, c.seconds));
    // Launched between frames: the next fixed steps carry it, one per 1/60 s.
    w.Tick(static_cast<int>(std::lround(c.seconds * 60)));
    ExpectNear(ball.transform().position(), c.to, 1e-3f);
  }
}

TEST(Launch, RefusesKinematicBodiesAndTimesThatAreNotPositive) {
  World w;
  auto& body = w.engine.CreateObject("Ball").AddComponent<eng::RigidBody>();
  body.velocity = {1, 2, 3};
  EXPECT_FALSE(eng::LaunchTo(body, {5, 0, 0}, 0));
  EXPECT_FALSE(eng::LaunchTo(body, {5, 0, 0}, -1));
  // NaN fails every ordered comparison, so a check written as seconds <= 0 would let it through.
  EXPECT_FALSE(eng::LaunchTo(body, {5, 0, 0}, std::nanf("")));
  body.isKinematic = true;
  EXPECT_FALSE(eng::LaunchTo(body, {5, 0, 0}, 1));
  // Zero tolerance: a refused launch must leave the velocity exactly as it was.
  ExpectNear(body.velocity, {1, 2, 3}, 0);
  // A time of 0 gives a zero velocity, not the result of a division by zero.
  ExpectNear(eng::LaunchVelocity({0, 0, 0}, {1, 0, 0}, 0, {0, -9.81f, 0}), {}, 0);
}

// Records the pointer hooks it receives as "<object> <hook>".
class PointerLog : public eng::Behaviour {
 public:
  explicit PointerLog(std::vector<std::string>& out) : out_(out) {}
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData&) override { Add("down"); }
  void OnBeginDrag(const eng::PointerEventData&) override { Add("begin-drag"); }
  void OnDrag(const eng::PointerEventData&) override { Add("drag"); }
  void OnEndDrag(const eng::PointerEventData&) override { Add("end-drag"); }
  void OnPointerUp(const eng::PointerEventData&) override { Add("up"); }

 private:
  void Add(const char* hook) {
    // Skips an entry equal to the last one, so a drag over any number of frames leaves one line
    // and the expected lists need not count frames.
    if (out_.empty() || out_.back() != name() + " " + hook) out_.push_back(name() + " " + hook);
  }
  std::vector<std::string>& out_;
};

TEST(PointerOnColliders, DownDragAndUpReachTheObjectUnderThePointerIn3DAnd2D) {
  for (bool twoD : {false, true}) {
    World w;
    // The 2D round looks through an orthographic camera and the 3D round through a perspective
    // one, so both kinds of pointer ray are covered.
    w.Camera(/*orthographic=*/twoD);
    std::vector<std::string> log;
    auto& item = w.engine.CreateObject("Item");
    if (twoD)
      item.AddComponent<eng::BoxCollider2D>();
    else
      item.AddComponent<eng::BoxCollider>();
    item.AddComponent<PointerLog>(log);
    // Something behind it takes nothing from the item in front.
    auto& wall = w.engine.CreateObject("Wall");
    wall.transform().localPosition = {0, 0, 5};
    wall.AddComponent<eng::BoxCollider>().size = {20, 20, 1};
    wall.AddComponent<PointerLog>(log);
    w.Tick();

    using K = eng::RawInputEvent::Kind;
    // The middle of the 540 by 960 screen, where the camera's axis meets Item at the origin.
    const Vec2 centre{270, 480};
    w.Push(K::PointerDown, centre);
    w.Push(K::PointerMove, centre + Vec2{30, 0});
    w.Push(K::PointerMove, centre + Vec2{60, 0});
    w.Push(K::PointerUp, centre + Vec2{60, 0});
    // Up comes before end-drag. Wall is absent from the list although the ray through the centre
    // would reach it too.
    EXPECT_EQ(log, (std::vector<std::string>{"Item down", "Item begin-drag", "Item drag", "Item up",
                                             "Item end-drag"}))
        << (twoD ? "2D" : "3D");

    // Off the item, the wall behind it gets the press.
    log.clear();
    // A press and release at one spot, with no move between them, starts no drag.
    w.Push(K::PointerDown, {20, 20});
    w.Push(K::PointerUp, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Wall down", "Wall up"}));
  }
}

TEST(LineColliders, ALineDrawnPointByPointIsHitAlongItsStripOnly) {
  World w;
  w.Camera(true);
  auto& o = w.engine.CreateObject("Line");
  auto& line = o.AddComponent<eng::LineRenderer>();
  line.width = 0.2f;
  auto& collider = o.AddComponent<eng::MeshCollider>();
  for (int i = 0; i <= 4; ++i) eng::AppendPoint(line, {float(i), float(i), 0});  // a diagonal
  ASSERT_EQ(line.positionCount(), 5);
  // Five points make four segments, and the result is two for each.
  EXPECT_EQ(eng::BakeLineCollider(line, collider), 8);

  auto castAt = [&](float x, float y) {
    eng::RaycastHit hit;
    return eng::Physics::Raycast({{x, y, -5}, {0, 0, 1}}, hit);
  };
  EXPECT_TRUE(castAt(2, 2));
  // The point is 0.1 / sqrt(2) = 0.07 off the diagonal, within the half width of 0.1.
  EXPECT_TRUE(castAt(3.05f, 2.95f));
  EXPECT_FALSE(castAt(4, 0));  // inside the bounds, far from the strip
  EXPECT_FALSE(castAt(6, 6));

  // A local-space line keeps its points relative to the object.
  auto& moved = w.engine.CreateObject("Local");
  moved.transform().localPosition = {10, 0, 0};
  auto& local = moved.AddComponent<eng::LineRenderer>();
  local.useWorldSpace = false;
  // The point is given in world space and stored relative to the object: 11 - 10 = 1.
  eng::AppendPoint(local, {11, 1, 0});
  ExpectNear(local.GetPosition(0), {1, 1, 0}, 1e-5f);

  // One point is no strip: the collider goes back to its box.
  auto& dot = w.engine.CreateObject("Dot");
  auto& dotLine = dot.AddComponent<eng::LineRenderer>();
  eng::AppendPoint(dotLine, {0, 0, 0});
  EXPECT_EQ(eng::BakeLineCollider(dotLine, dot.AddComponent<eng::MeshCollider>()), 0);
  EXPECT_EQ(dot.GetComponent<eng::MeshCollider>()->sharedMesh(), nullptr);
}

}  // namespace
