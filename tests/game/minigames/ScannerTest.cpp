// The scanner bar, its panel and the phone scanner on a real engine, in small scenes built in
// code.
#include "game/minigames/Scanner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Builds small scenes object by object, pushes pointer events into a real engine and ticks it at
// 60 frames a second. A pushed event waits for the next tick, so a press is followed by one before
// anything is read. Delays are pinned by two waits, one ending just before the expected moment and
// one just after it. The `arrest` and `panel` pointers stay null until Bar has built the panel, so
// a test that uses them has to call Bar first.
class Scanners : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame. Without it, a product that falls just under a
    // whole number would lose a frame.
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine.Tick(1 / 60.f);
  }
  void Push(eng::RawInputEvent::Kind kind, Vec2 at) {
    eng::RawInputEvent e;
    e.kind = kind;
    e.position = at;
    engine.System<eng::InputSystem>().Push(e);
  }
  // A suspect at x: marker (child 0), body with an outline (child 1), a pocket tagged Thief.
  eng::SceneObject& Suspect(const char* name, float x) {
    // The order in which the children are created matters: the tests look them up by index, with
    // the pocket as number 2.
    auto& s = engine.CreateObject(name);
    s.transform().localPosition = {x, 0, 5};
    engine.CreateObject("Marker", &s);
    // The outline starts switched off, so finding it on later shows that the scanner did it.
    engine.CreateObject("Body", &s).AddComponent<eng::Outline>().SetEnabled(false);
    auto& pocket = engine.CreateObject("Pocket", &s);
    pocket.tag = game::scanner::kThiefTag;
    // This layer has to agree with the camera mask set in Bar, or the scanner looks past the
    // pocket.
    pocket.layer = 12;
    pocket.AddComponent<eng::BoxCollider>().size = {0.5f, 2, 0.5f};
    return s;
  }
  game::ThiefScannerScript& Bar(float x) {
    auto& bar = engine.CreateObject("Scanner");
    bar.transform().localPosition = {x, 0, 0};
    auto& cam = engine.CreateObject("ScanCam", &bar).AddComponent<eng::Camera>();
    cam.cullingMask = eng::LayerMask::Of(12);
    engine.CreateObject("Beam", &bar);
    auto& s = bar.AddComponent<game::ThiefScannerScript>();
    s.cam = eng::Ref<eng::Camera>(&cam);
    s.minPos = {-3, 0, 0};
    s.maxPos = {3, 0, 0};
    auto& panelObject = engine.CreateObject("Panel");
    arrest = &engine.CreateObject("Arrest", &panelObject);
    // The button starts hidden, so its appearance marks the verdict.
    arrest->SetActive(false);
    panel = &panelObject.AddComponent<game::ScanFillScript>();
    panel->arrestBtn = eng::Ref<eng::SceneObject>(arrest);  // no let-go button on this panel
    return s;
  }
  float X(const game::ThiefScannerScript& s) { return s.transform().position().x; }
  eng::Engine engine;
  eng::SceneObject* arrest = nullptr;
  game::ScanFillScript* panel = nullptr;
};

TEST_F(Scanners, DraggingPastTheBorderClampsThereAndReactsOnceEveryTenthOfASecond) {
  // The bar starts half a unit from the border at 3. At 2 units a second it gets there in 0.25 s,
  // which leaves 1.25 s of the 90 frames to spend at the border.
  auto& bar = Bar(2.5f);
  using K = eng::RawInputEvent::Kind;
  Push(K::PointerDown, {100, 100});
  engine.Tick(1 / 60.f);
  float highest = X(bar);
  int reactions = 0;  // frames that clamp and start the pause
  for (int i = 1; i <= 90; ++i) {
    // The flag is read before the frame runs, so a change from true to false within that frame
    // counts as one reaction.
    const bool reacting = bar.GameCheck;
    Push(K::PointerMove, {100.0f + 5 * i, 100});
    engine.Tick(1 / 60.f);
    highest = std::max(highest, X(bar));
    if (reacting && !bar.GameCheck) ++reactions;
  }
  // At most one frame's step past the border, between clamps.
  EXPECT_LE(highest, 3 + 2 / 60.f + 1e-4f);
  // 1.25 s at the border: one reaction every 0.1 s or so, never every frame.
  EXPECT_GE(reactions, 8);
  // One reaction every 0.1 s gives about 12 in 1.25 s, while one in every frame would give about
  // 75.
  EXPECT_LE(reactions, 14);
  Push(K::PointerUp, {550, 100});
  // The pause after the last reaction runs out, and the bar must then rest exactly on the border
  // and not a step beyond it.
  Run(0.3f);
  EXPECT_FLOAT_EQ(X(bar), 3);
}

TEST_F(Scanners, AFoundSuspectIsScannedOnceAndNeverFoundAgain) {
  auto& bar = Bar(0);
  auto& s = Suspect("student1", 0);
  using K = eng::RawInputEvent::Kind;
  Push(K::PointerDown, {100, 100});
  engine.Tick(1 / 60.f);
  EXPECT_FALSE(bar.GameCheck);
  EXPECT_EQ(bar.thief.get(), &s);
  // Clearing the tag and the layer at the moment of the find is what keeps the same pocket from
  // being found again.
  EXPECT_EQ(s.children()[2]->tag, game::scanner::kUntagged);
  EXPECT_EQ(s.children()[2]->layer, 0);
  EXPECT_FALSE(s.children()[0]->activeSelf());
  EXPECT_TRUE(s.children()[1]->GetComponent<eng::Outline>()->enabled());
  Run(3.4f);
  EXPECT_FALSE(arrest->activeSelf());
  Run(0.2f);  // 2 s fill + 1.5 s: the verdict; the scanner is off meanwhile
  EXPECT_TRUE(arrest->activeSelf());
  EXPECT_FALSE(bar.enabled());
  EXPECT_FALSE(bar.gameObject().children()[0]->activeSelf());

  panel->letGoBtnCall();
  EXPECT_FALSE(arrest->activeSelf());
  EXPECT_FALSE(s.children()[1]->GetComponent<eng::Outline>()->enabled());
  // The count comes 2 s after the verdict and the scanner returns about a second after that, so
  // the two are checked apart.
  Run(2.1f);
  EXPECT_EQ(bar.thiefCount, 1);
  Run(1.0f);
  EXPECT_TRUE(bar.enabled());
  EXPECT_TRUE(bar.GameCheck);
  Run(1.0f);  // still held over the same suspect: nothing more is found
  EXPECT_TRUE(bar.GameCheck);
  EXPECT_EQ(bar.thiefCount, 1);
}

TEST_F(Scanners, ASlideVerdictOnAnotherNameCountsThreeSecondsLater) {
  auto& bar = Bar(0);
  auto& s = Suspect("swimmer", 0);
  // The suspect is handed over directly, so the verdict is tested without a scan.
  bar.thief = eng::Ref<eng::SceneObject>(&s);
  panel->slideBtnCall();
  EXPECT_FALSE(s.activeSelf());
  EXPECT_FALSE(bar.cam.get()->gameObject().activeSelf());
  // Waits of 2.9 s and then 0.2 s place the count at 3 s.
  Run(2.9f);
  EXPECT_EQ(bar.thiefCount, 0);
  Run(0.2f);
  EXPECT_EQ(bar.thiefCount, 1);
}

TEST_F(Scanners, ThePhoneScannerPutsEachPhoneAwayAndEndsOnTheFourth) {
  auto& scannerObject = engine.CreateObject("PhoneScanner");
  auto& phones = scannerObject.AddComponent<game::PhoneScannerScript>();
  std::vector<eng::SceneObject*> found;
  for (int i = 0; i < 4; ++i) {
    auto& owner = engine.CreateObject("STUDENT " + std::to_string(i + 1));
    found.push_back(&engine.CreateObject("Phone", &owner));
  }
  for (int i = 0; i < 4; ++i) {
    phones.thief = eng::Ref<eng::SceneObject>(found[i]);
    // Odd rounds let the pupil in and even rounds kick the pupil out; both must hide the phone and
    // count it.
    if (i % 2)
      phones.letIn();
    else
      phones.kickOut();
    EXPECT_FALSE(found[i]->activeSelf());
    EXPECT_EQ(phones.phoneCount, i + 1);
    // GameCheck has to be back before the next phone is handed over, and that takes about 4 s.
    Run(4.1f);
    EXPECT_EQ(phones.GameCheck, true);
  }
}

TEST_F(Scanners, AnUntaggedHitUnderStudent3StopsTheScannerAndScansAgainASecondLater) {
  auto& scannerObject = engine.CreateObject("PhoneScanner");
  auto& cam = engine.CreateObject("ScanCam", &scannerObject).AddComponent<eng::Camera>();
  auto& phones = scannerObject.AddComponent<game::PhoneScannerScript>();
  phones.cam = eng::Ref<eng::Camera>(&cam);
  phones.minPos = {-20, 0, 0};
  phones.maxPos = {20, 0, 0};
  auto& owner = engine.CreateObject("STUDENT 3");
  auto& sleeve = engine.CreateObject("Sleeve", &owner);  // not tagged Thief
  // The sleeve stands 4 units in front of the camera, so the first press hits it.
  sleeve.transform().localPosition = {0, 0, 4};
  sleeve.AddComponent<eng::BoxCollider>();
  auto& panelObject = engine.CreateObject("Panel");
  auto& barObject = engine.CreateObject("ScanBar", &panelObject, true);
  barObject.SetActive(false);
  auto& panel = panelObject.AddComponent<game::ScanDetectScript>();
  panel.scanImg = eng::Ref<eng::Image>(&barObject.AddComponent<eng::Image>());
  panel.phoneScannerScript = eng::Ref<game::PhoneScannerScript>(&phones);

  Push(eng::RawInputEvent::Kind::PointerDown, {200, 100});
  engine.Tick(1 / 60.f);
  EXPECT_FALSE(phones.GameCheck);
  EXPECT_EQ(phones.thief.get(), nullptr);  // no new phone chosen
  // Waits of 0.9 s and then 0.2 s show that the bar appears about one second after the hit.
  Run(0.9f);
  EXPECT_FALSE(barObject.activeSelf());
  Run(0.2f);
  EXPECT_TRUE(barObject.activeSelf());  // the scan runs
}

TEST_F(Scanners, ThePhoneScannerTiltStaysWithinItsBounds) {
  auto& scannerObject = engine.CreateObject("PhoneScanner");
  auto& phones = scannerObject.AddComponent<game::PhoneScannerScript>();
  auto& cam = engine.CreateObject("ScanCam", &scannerObject).AddComponent<eng::Camera>();
  // An empty mask keeps a hit from interrupting the drag.
  cam.cullingMask = 0;  // finds nothing
  phones.cam = eng::Ref<eng::Camera>(&cam);
  phones.minPos = {-20, 0, 0};
  phones.maxPos = {20, 0, 0};
  phones.speed = 30;
  using K = eng::RawInputEvent::Kind;
  Push(K::PointerDown, {200, 100});
  engine.Tick(1 / 60.f);
  // 120 frames at 30 units a second would tilt by 60 without a bound, three times the limit.
  for (int i = 1; i <= 120; ++i) {
    Push(K::PointerMove, {200, 100.0f + 4 * i});
    engine.Tick(1 / 60.f);
    // The limit may be passed by one frame's step, 30 / 60 = 0.5, before the tilt is brought back.
    EXPECT_LE(phones.Tilt(), 20 + 30 / 60.f + 1e-3f);
  }
  Push(K::PointerUp, {200, 580});
  Run(0.3f);
  // Once the pointer is up, that extra step must be gone and the tilt must sit on 20.
  EXPECT_NEAR(phones.Tilt(), 20, 1e-3f);
}

}  // namespace
