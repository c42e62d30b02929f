// Ray casts, 2D point queries, rigid bodies and contact hooks, driven through the engine's
// fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/Renderers.h"
#include "engine/physics/Physics.h"

namespace {

using eng::Vec3;

// Writes every contact hook it receives as "<object> <hook> <other object>".
class ContactLog : public eng::Behaviour {
 public:
  // The log is borrowed, so several objects can write to one list and a test can compare the order
  // of hooks across them.
  explicit ContactLog(std::vector<std::string>& out) : out_(out) {}
  void OnTriggerEnter(eng::Collider& c) override { Add("trigger-enter", c.name()); }
  void OnTriggerExit(eng::Collider& c) override { Add("trigger-exit", c.name()); }
  void OnCollisionEnter(const eng::Collision& c) override {
    lastRelativeVelocity = c.relativeVelocity;
    Add("collision-enter", c.collider ? c.collider->name() : "?");
  }
  void OnCollisionExit(const eng::Collision& c) override {
    Add("collision-exit", c.collider ? c.collider->name() : "?");
  }
  Vec3 lastRelativeVelocity;

 private:
  void Add(const char* hook, const std::string& other) {
    out_.push_back(name() + " " + hook + " " + other);
  }
  std::vector<std::string>& out_;
};

// Engine and event list are new for each test; the helpers place objects by their centre, and a
// test passes events to the ContactLogs it adds.
class PhysicsTest : public ::testing::Test {
 protected:
  eng::SceneObject& Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
    auto& o = engine.CreateObject(name);
    o.transform().localPosition = position;
    o.AddComponent<eng::BoxCollider>().size = size;
    return o;
  }
  eng::SceneObject& Sphere(const std::string& name, Vec3 position, float radius) {
    auto& o = engine.CreateObject(name);
    o.transform().localPosition = position;
    o.AddComponent<eng::SphereCollider>().radius = radius;
    return o;
  }
  // The name of the object hit by a ray, or "" for a miss.
  std::string Cast(eng::Ray ray, int mask = eng::LayerMask::kDefaultRaycastLayers,
                   float maxDistance = eng::kInfiniteDistance, eng::RaycastHit* out = nullptr) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray, maxDistance, mask, hit)) return "";
    if (out) *out = hit;
    // A hit without an object gives "?", which keeps it distinct from the empty string of a miss.
    return hit.gameObject() ? hit.gameObject()->name : "?";
  }
  void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.Tick(1 / 60.f);
  }

  eng::Engine engine;
  std::vector<std::string> events;
};

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitWithPointNormalAndDistance) {
  Box("Far", {0, 0, 10});
  Sphere("Near", {0, 0, 5}, 1);
  eng::RaycastHit hit;
  ASSERT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, eng::LayerMask::kEverything, eng::kInfiniteDistance, &hit),
            "Near");
  // The sphere's centre is at 5 and its radius is 1, so the ray enters at z = 4 and the normal
  // points back at the origin.
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  EXPECT_NEAR(hit.point.z, 4, 1e-4);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4);

  // From the far side, the box is nearer; the direction need not be unit length.
  ASSERT_EQ(
      Cast({{0, 0, 20}, {0, 0, -7}}, eng::LayerMask::kEverything, eng::kInfiniteDistance, &hit),
      "Far");
  // The box's far face is at z = 10.5, and 20 - 10.5 = 9.5. The distance is in world units, not in
  // multiples of the direction's length of 7.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
  EXPECT_NEAR(hit.normal.z, 1, 1e-4);

  EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, eng::LayerMask::kEverything, 3.9f), "") << "beyond reach";
  EXPECT_EQ(Cast({{0, 3, 0}, {0, 0, 1}}), "") << "passes above both";
  EXPECT_EQ(Cast({{0, 0, 5}, {0, 0, 1}}), "Far") << "a ray starting inside a collider skips it";
}

TEST_F(PhysicsTest, RaycastSkipsMaskedDisabledAndInactiveColliders) {
  auto& near = Sphere("Near", {0, 0, 3}, 0.5f);
  auto& middle = Box("Middle", {0, 0, 6});
  Box("Far", {0, 0, 9});
  near.layer = eng::Layers::NameToLayer("Student");
  const eng::Ray ray{{0, 0, 0}, {0, 0, 1}};

  struct Case {
    const char* what;
    int mask;
    bool middleEnabled, middleActive;
    const char* expected;
  };
  // Its complement, ~student, selects every layer but that one, which takes Near out of the ray's
  // path and uncovers Middle.
  const int student = eng::Layers::GetMask({"Student"});
  const Case cases[] = {
      {"everything", eng::LayerMask::kEverything, true, true, "Near"},
      {"student layer masked out", ~student, true, true, "Middle"},
      {"only the student layer", student, true, true, "Near"},
      {"disabled collider", ~student, false, true, "Far"},
      {"inactive object", ~student, true, false, "Far"},
      {"empty mask", 0, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    middle.GetComponent<eng::BoxCollider>()->SetEnabled(c.middleEnabled);
    middle.SetActive(c.middleActive);
    EXPECT_EQ(Cast(ray, c.mask), c.expected);
  }

  // "Ignore Raycast" is left out of the default mask only.
  middle.SetActive(true);
  middle.GetComponent<eng::BoxCollider>()->SetEnabled(true);
  near.layer = eng::Layers::kIgnoreRaycast;
  EXPECT_EQ(Cast(ray), "Middle");
  EXPECT_EQ(Cast(ray, eng::LayerMask::kEverything), "Near");
}

TEST_F(PhysicsTest, RotatedBoxesAreHitAsOrientedBoxes) {
  // A long thin bar along x, centred at z = 5: a ray at x = 0, y = 1.5 misses it until the bar
  // stands upright.
  auto& bar = Box("Bar", {0, 0, 5}, {4, 0.2f, 0.2f});
  const eng::Ray high{{0, 1.5f, 0}, {0, 0, 1}};
  // Lying down, the bar reaches only to y = 0.1; upright, its half length of 2 takes it past the
  // ray's 1.5.
  EXPECT_EQ(Cast(high), "");
  bar.transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(Cast(high), "Bar");

  // A unit cube turned 45 degrees about y shows its edge: the hit is sqrt(2)/2 early.
  auto& cube = Box("Cube", {3, 0, 5});
  cube.transform().SetLocalEulerAngles({0, 45, 0});
  eng::RaycastHit hit;
  ASSERT_EQ(Cast({{3, 0, 0}, {0, 0, 1}}, eng::LayerMask::kEverything, eng::kInfiniteDistance, &hit),
            "Cube");
  EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.f) / 2, 1e-4);
  // Scale counts: stretched to 4 along z, the cube's near face comes to z = 3.
  cube.transform().SetLocalEulerAngles({0, 0, 0});
  // The half depth becomes 0.5 * 4 = 2, and 5 - 2 = 3. The rotation was reset first so that local
  // z lies along the ray again.
  cube.transform().localScale = {1, 1, 4};
  ASSERT_EQ(Cast({{3, 0, 0}, {0, 0, 1}}, eng::LayerMask::kEverything, eng::kInfiniteDistance, &hit),
            "Cube");
  EXPECT_NEAR(hit.distance, 3, 1e-4);
}

TEST_F(PhysicsTest, MeshCollidersUseTheirBoundsUntilAMeshIsAssigned) {
  auto& o = engine.CreateObject("Line");
  auto& collider = o.AddComponent<eng::MeshCollider>();
  auto& line = o.AddComponent<eng::LineRenderer>();
  line.points = {{-2, 0, 4}, {2, 0, 4}};
  line.width = 0.5f;
  // With no mesh assigned, the line's own points have no effect on the ray: the box spans -0.5 to
  // 0.5, so x = 0 hits and x = 1.5 misses.
  EXPECT_EQ(Cast({{0, 0, -5}, {0, 0, 1}}), "Line") << "the default unit box at the origin";
  EXPECT_EQ(Cast({{1.5f, 0, -5}, {0, 0, 1}}), "");

  // From here on the ray meets the baked strip instead: it lies at z = 4, which is 9 from the
  // ray's start, and reaches 0.25 to either side of y = 0, so y = 0.2 hits and y = 0.3 does not.
  collider.SetSharedMesh(std::make_shared<eng::Mesh>(line.BakeMesh()));
  eng::RaycastHit hit;
  ASSERT_EQ(Cast({{1.5f, 0.2f, -5}, {0, 0, 1}}, eng::LayerMask::kEverything, eng::kInfiniteDistance,
                 &hit),
            "Line");
  EXPECT_NEAR(hit.distance, 9, 1e-4);
  EXPECT_EQ(Cast({{1.5f, 0.3f, -5}, {0, 0, 1}}), "") << "outside the line's width";
  EXPECT_EQ(Cast({{0, 0, -5}, {0, 0, 1}}), "Line");
}

TEST_F(PhysicsTest, OverlapPointFindsRotatedTwoDimensionalBoxes) {
  auto& o = engine.CreateObject("Button2D");
  o.transform().localPosition = {10, 0, 3};
  o.transform().SetLocalEulerAngles({0, 0, 90});
  auto& box = o.AddComponent<eng::BoxCollider2D>();
  box.size = {4, 1};    // 4 wide along x, turned upright
  box.center = {1, 0};  // local x: world +y after the turn
  struct Case {
    eng::Vec2 point;
    bool inside;
  };
  // The turned box is centred at (10, 1) and covers x from 9.5 to 10.5 and y from -1 to 3. So (10,
  // 2.9) is inside, (10, 3.1) is above it and (11, 1) is beside it. The object's z of 3 plays no
  // part.
  for (const Case& c : {Case{{10, 1}, true}, Case{{10, 2.9f}, true}, Case{{10, 3.1f}, false},
                        Case{{11, 1}, false}, Case{{10.4f, -0.9f}, true}}) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(eng::Physics2D::OverlapPoint(c.point) == &box, c.inside);
  }
  box.SetEnabled(false);
  EXPECT_EQ(eng::Physics2D::OverlapPoint({10, 1}), nullptr);
}

TEST_F(PhysicsTest, BallisticBodyFollowsTheClosedForm) {
  auto& ball = Sphere("Ball", {1, 2, 3}, 0.25f);
  auto& body = ball.AddComponent<eng::RigidBody>();
  const Vec3 v0{3, 8, -1};
  body.velocity = v0;
  const double start = engine.time().fixedTime;
  RunSeconds(1);
  // Uses the fixed time that really passed, since frames and fixed steps need not line up exactly;
  // the formula is then checked at that very instant.
  const float t = static_cast<float>(engine.time().fixedTime - start);
  ASSERT_NEAR(t, 1, 0.05);
  const Vec3 p = ball.transform().position();
  EXPECT_NEAR(p.x, 1 + v0.x * t, 1e-3);
  // At t = 1 this is 2 + 8 - 4.905 = 5.095. The tolerance of 1e-3 demands the half a t squared
  // term in each step: updating velocity and then position, in steps of 1/60 s, would end about
  // 0.08 lower.
  EXPECT_NEAR(p.y, 2 + v0.y * t - 0.5f * 9.81f * t * t, 1e-3);
  EXPECT_NEAR(p.z, 3 + v0.z * t, 1e-3);
  EXPECT_NEAR(body.velocity.y, v0.y - 9.81f * t, 1e-3);
}

TEST_F(PhysicsTest, ForcesLastOneStepAndImpulsesChangeVelocityByMass) {
  auto& o = engine.CreateObject("Crate");
  auto& body = o.AddComponent<eng::RigidBody>();
  body.useGravity = false;
  body.mass = 2;
  engine.Tick(1 / 60.f);  // starts the behaviour
  body.AddForce({4, 0, 0}, eng::ForceMode::Impulse);
  body.AddForce({0, 10, 0});  // force: for the next step only
  const double start = engine.time().fixedTime;
  RunSeconds(0.5f);
  const float dt = engine.time().fixedDeltaTime;
  EXPECT_NEAR(body.velocity.x, 2, 1e-5);
  // Thirty frames pass, yet the force counts for a single step: 10 / 2 times one dt. Had it
  // persisted for the half second, the speed would be near 2.5.
  EXPECT_NEAR(body.velocity.y, 10 / 2.f * dt, 1e-5);
  const float t = static_cast<float>(engine.time().fixedTime - start);
  EXPECT_NEAR(o.transform().position().x, 2 * t, 1e-3);
}

TEST_F(PhysicsTest, KinematicBodiesDoNotMoveByThemselves) {
  auto& o = Box("Platform", {0, 5, 0});
  auto& body = o.AddComponent<eng::RigidBody>();
  body.isKinematic = true;
  body.velocity = {1, 1, 1};
  body.AddForce({0, 100, 0}, eng::ForceMode::Impulse);
  RunSeconds(0.5f);
  // Exact equality, because neither gravity, the set velocity nor the impulse may move the body
  // even slightly.
  EXPECT_EQ(o.transform().position(), (Vec3{0, 5, 0}));
  body.MovePosition({2, 5, 0});
  RunSeconds(0.1f);
  EXPECT_EQ(o.transform().position(), (Vec3{2, 5, 0}));
}

TEST_F(PhysicsTest, TriggerEnterAndExitArriveOnceOnBothSides) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<eng::BoxCollider>()->isTrigger = true;
  zone.AddComponent<ContactLog>(events);
  auto& pie = Sphere("Pie", {-5, 0, 0}, 0.5f);
  auto& body = pie.AddComponent<eng::RigidBody>();
  body.useGravity = false;
  body.velocity = {5, 0, 0};
  pie.AddComponent<ContactLog>(events);

  RunSeconds(1);  // reaches the zone at x = -1.5 after 0.7 s
  // Contact starts at 1 + 0.5 = 1.5 from the zone's centre. After one second at 5 units per second
  // the pie is at x = 0, still inside, so no exit has come and the frames spent inside add no
  // second enter.
  EXPECT_EQ(events, (std::vector<std::string>{"Zone trigger-enter Pie", "Pie trigger-enter Zone"}));
  events.clear();
  RunSeconds(1.5f);  // leaves at x = 1.5 after 1.3 s
  EXPECT_EQ(events, (std::vector<std::string>{"Zone trigger-exit Pie", "Pie trigger-exit Zone"}));
  events.clear();
  RunSeconds(1);
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsButDestroyingEndsThemSilently) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<eng::BoxCollider>()->isTrigger = true;
  zone.AddComponent<ContactLog>(events);
  auto& a = Sphere("A", {-0.7f, 0, 0}, 0.5f);
  a.AddComponent<eng::RigidBody>().useGravity = false;
  a.AddComponent<ContactLog>(events);
  auto& b = Sphere("B", {0.7f, 0, 0}, 0.5f);  // clear of A: no collision between them
  b.AddComponent<eng::RigidBody>().useGravity = false;
  RunSeconds(0.1f);
  // B carries no log, so its contact leaves only the Zone's line.
  EXPECT_EQ(events, (std::vector<std::string>{"Zone trigger-enter A", "A trigger-enter Zone",
                                              "Zone trigger-enter B"}));
  events.clear();

  a.GetComponent<eng::SphereCollider>()->SetEnabled(false);
  engine.Destroy(b);
  RunSeconds(0.1f);
  // Zone hears of A's exit but not of B's, although both colliders went away in the same interval.
  // A is still told as well, even with its own collider disabled.
  EXPECT_EQ(events, (std::vector<std::string>{"Zone trigger-exit A", "A trigger-exit Zone"}));
  events.clear();
  a.GetComponent<eng::SphereCollider>()->SetEnabled(true);
  RunSeconds(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"Zone trigger-enter A", "A trigger-enter Zone"}));
}

TEST_F(PhysicsTest, AFallingBallCollidesOnceRestsOnTheFloorAndExitsWhenLifted) {
  auto& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});  // top at y = 0
  floor.AddComponent<ContactLog>(events);
  auto& ball = Sphere("Ball", {0, 2, 0}, 0.5f);
  ball.AddComponent<eng::RigidBody>();
  auto& ballLog = ball.AddComponent<ContactLog>(events);

  // The fall of 1.5 takes about 0.55 s, so the ball lies on the floor for well over a second; a
  // single pair of enters shows that resting raises no further ones.
  RunSeconds(2);
  EXPECT_EQ(events,
            (std::vector<std::string>{"Floor collision-enter Ball", "Ball collision-enter Floor"}));
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f) << "rests on the floor";
  // Fell 1.5 m: hit at about sqrt(2 g h) = 5.4 m/s; the floor comes up at the ball.
  EXPECT_NEAR(ballLog.lastRelativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);

  events.clear();
  // Without this the lifted ball would begin to fall again.
  ball.GetComponent<eng::RigidBody>()->useGravity = false;
  ball.GetComponent<eng::RigidBody>()->MovePosition({0, 3, 0});
  RunSeconds(0.1f);
  EXPECT_EQ(events,
            (std::vector<std::string>{"Floor collision-exit Ball", "Ball collision-exit Floor"}));
}

TEST(PhysicsLayersTest, NamesIndicesAndMasks) {
  struct Case {
    const char* name;
    int layer;
  };
  // Unknown names, the empty one included, give -1, and those rows skip the reverse lookup.
  for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2},
                        Case{"Water", 4}, Case{"UI", 5}, Case{"Player", 8}, Case{"Student", 9},
                        Case{"Ground", 10}, Case{"Nowhere", -1}, Case{"", -1}}) {
    EXPECT_EQ(eng::Layers::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(eng::Layers::LayerToName(c.layer), c.name);
    }
  }
  // The unknown name adds no bit: the result is 1 + 1024 = 1025.
  EXPECT_EQ(eng::Layers::GetMask({"Default", "Ground", "Nowhere"}), (1 << 0) | (1 << 10));

  EXPECT_FALSE(eng::Layers::SetLayerName(0, "Floor")) << "built-in layers keep their names";
  EXPECT_FALSE(eng::Layers::SetLayerName(11, "Player")) << "names stay unique";
  ASSERT_TRUE(eng::Layers::SetLayerName(31, "Scanner"));
  EXPECT_EQ(eng::Layers::NameToLayer("Scanner"), 31);
  // Layer 31 is the top bit of a 32-bit mask, the sign bit of an int, so this checks the edge of
  // the range.
  EXPECT_TRUE(eng::LayerMask::Contains(eng::Layers::GetMask({"Scanner"}), 31));
  // Layer names are shared by the whole process, so the added one must not stay behind for other
  // tests.
  eng::Layers::ResetToDefaults();
  EXPECT_EQ(eng::Layers::NameToLayer("Scanner"), -1);
}

}  // namespace
