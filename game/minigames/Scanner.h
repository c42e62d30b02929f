#pragma once
// The scanner minigames: the principal sweeps a scanner over a line of pupils until its ray
// finds the one carrying something (a scan collider tagged "Thief"), waits for the scan bar to
// fill, then decides with one of two buttons. A bar dragged sideways (ThiefScannerScript with
// its panel ScanFillScript, three suspects), a scanner tilted up and down over a group
// (PhoneScannerScript with ScanDetectScript, four phones), and a beam that follows the finger
// (ScannerCamGame, one pupil per activation, three in all).
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Assets.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/MiniGame.h"

namespace game {

class ScanFillScript;
class ScanDetectScript;

// Tags and names the scene data gives the suspects.
namespace scanner {
inline constexpr const char* kThiefTag = "Thief";
inline constexpr const char* kUntagged = "Untagged";
}  // namespace scanner

// The scanner bar dragged sideways along a line of suspects between two borders.
class ThiefScannerScript : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::Camera> cam;  // its forward axis is the scan ray
  eng::RaycastHit hit;
  bool GameCheck = true;
  eng::Vec3 startPos, currentPos;  // pointer, previous and current frame
  int speed = 2;                   // world units per second
  int thiefCount = 0;
  eng::Vec3 minPos, maxPos;  // only x: the borders
  eng::Ref<eng::SceneObject> thief;
  std::vector<eng::Ref<eng::Transform>> posStore;  // the path an arrested suspect is led along
  std::vector<eng::Vec3> posList, posAry;
  std::vector<eng::Asset<eng::TimelineAsset>> timeLines;  // slide verdicts: student1..3
  eng::Ref<SceneController> sceneController;

  void Update() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData&) override;
  void thiefChecker();
  void thiefCatched();
  void thiefLetGo();
  void swimmerCatched();
  void thiefCounterCheck();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

  void Resume();  // GameCheck back on after the border pause

 private:
  eng::SceneObject* Body() const;  // child 1 of the found suspect
  void Count();
};

// The thief scanner's panel: scan bar, siren, verdict buttons and heading.
class ScanFillScript : public eng::Behaviour {
 public:
  static eng::Ref<ScanFillScript> instance;  // the first created

  eng::Ref<eng::Image> scanImg, scanSirenImg;
  eng::Ref<eng::SceneObject> arrestBtn, letGoBtn;
  eng::Ref<ThiefScannerScript> thiefScannerScript;
  eng::Ref<eng::SceneObject> heading;

  void Awake() override;
  void Start() override;
  void HideDragTut();
  void arrestBtnCall();
  void letGoBtnCall();
  void slideBtnCall();
  void scanCall();
  void btnCaller(bool val);
  void scannerOnOffCall(bool val);

 private:
  ThiefScannerScript* Scanner();
};

// The scanner tilted up and down over a group; finds four phones.
class PhoneScannerScript : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::Camera> cam;
  eng::RaycastHit hit;
  bool GameCheck = true;
  eng::Vec3 startPos, currentPos;
  int speed = 4;                                          // degrees per second
  eng::Vec3 minPos, maxPos;                               // only x: the tilt's bounds in degrees
  eng::Ref<eng::SceneObject> thief;                       // the phone found
  std::vector<eng::Asset<eng::TimelineAsset>> timeLines;  // kick-out reactions, STUDENT 1..4
  std::vector<eng::Asset<eng::TimelineAsset>> letIntimeLines;  // scene data only
  eng::Ref<SceneController> sceneController;
  eng::Ref<eng::SceneObject> minigame;  // switched off whenever this component is disabled
  int phoneCount = 0;

  void Update() override;
  void OnDisable() override;
  void PhoneChecker();
  void phoneCatched();
  void letIn();
  void kickOut() { phoneCatched(); }
  void phoneCounterCheck();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

  // The tilt about x in degrees, -180..180.
  float Tilt() const;
  void SetTilt(float degrees);
};

// The phone scanner's panel.
class ScanDetectScript : public eng::Behaviour {
 public:
  static eng::Ref<ScanDetectScript> instance;  // the first created

  eng::Ref<eng::Image> scanImg, scanSirenImg;
  eng::Ref<eng::SceneObject> kickOutBtn, letInBtn;
  eng::Ref<PhoneScannerScript> phoneScannerScript;

  void Awake() override;
  void scanCall();
  void btnCaller(bool val);
  void scannerOnOffCall(bool val);
  void kickOutBtnCall();
  void letInBtnCall();
};

// A beam that follows the finger over the scene; one pupil per activation.
class ScannerCamGame : public MiniGame, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::Transform> lookCam;   // the beam's pivot
  eng::Ref<eng::Transform> ScanImg;   // the beam: its z scale is its length
  eng::Ref<eng::Transform> IcnAlert;  // scene data only
  eng::Ref<eng::SceneObject> btnCanvas;
  std::vector<eng::Asset<eng::TimelineAsset>> StudentLetGO, StudentKickout;
  int index = 0;
  eng::RaycastHit hit;
  bool CanDrag = false;

  void OnEnable() override;
  void Update() override;
  void BtnKickout();
  void BtnLetgo();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  void Verdict(const std::vector<eng::Asset<eng::TimelineAsset>>& reactions, const char* what);
  bool judged_ = false;  // one verdict per case
};

// Draws the suspects after the see-through scenery.
class ScannerScript : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> thiefs;
  void Start() override;
};

namespace scanner {
// Runs the scan on a panel: the bar fills in 2 s while the siren pulses, 1.5 s later `done`.
void RunScan(eng::Behaviour& panel, eng::Image* scanImg, eng::Image* siren,
             std::function<void()> done);
// Each present button on or off.
void SwitchButtons(std::initializer_list<eng::Ref<eng::SceneObject>> buttons, bool on);
// The first two children of the scanner's object on or off (its camera and its beam).
void SwitchScannerParts(eng::SceneObject& scanner, bool on);
// Screen point of a world point through the main camera; nullopt off screen or behind it.
std::optional<eng::Vec2> OnScreen(eng::Vec3 world);
}  // namespace scanner

}  // namespace game
