#pragma once
// The secretary's office between days and the school map that opens from it. Each locked room
// carries a MetaValutation (its price tag); tapping an affordable locked room buys it: the map
// camera focuses and zooms on it, the finished room rises into place, the capacities grow by 3
// students and 1 teacher, the diamonds are charged and the list of bought rooms is saved as
// list text under "MetaAssets" (the ordered upgrade button keeps its own integer count under
// the same key, in the store's integer slot).
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Renderers.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/upgrades/CameraController.h"

namespace game {

class MetaValutation : public eng::Behaviour {
 public:
  int index = 0;
  eng::Ref<eng::Text> assetsValue;
  int value = 0;
  eng::Asset<eng::SpriteAsset> redImage, greenImage;
  eng::Ref<eng::Camera> MetaCamera;

  void Start() override;
  void Update() override;
  // Affordable means the diamonds reach the price.
  static bool Affordable(int diamonds, int price) { return diamonds >= price; }
  eng::SpriteRenderer* tag() const { return btnImage.get(); }

 private:
  eng::Ref<eng::SpriteRenderer> btnImage;
};

// Marks the office screen with its buttons.
class MainParent : public eng::Behaviour {};
// Marks the button that opens the school map.
class SchoolMapBtn : public eng::Behaviour {};

// The transition overlay between office and map: shown by the office, it fades out and
// switches itself off `duration` seconds later.
class TransitionOverlay : public eng::Behaviour {
 public:
  float duration = 1.2f;
  void OnEnable() override;
};

class SecretaryScene : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  static constexpr const char* kNotEnough = "Not enough diamond for upgrade";

  eng::Ref<eng::RectTransform> SchoolMapBtn;
  eng::Ref<eng::RectTransform> continueBtn;
  eng::Ref<eng::SceneObject> TransionSceneToSchoolMap;
  eng::Ref<eng::SceneObject> MainParent;
  eng::Ref<eng::SceneObject> schoolMap;
  eng::Ref<eng::SceneObject> officeScene;
  eng::Ref<eng::SceneObject> metaUI;
  eng::Ref<eng::Camera> MetaCamera;
  eng::Ref<CameraController> cameraController;
  std::vector<eng::Vec3> autoPanningOnMeta;
  std::vector<eng::Ref<MetaValutation>> lockMetaAssets;
  std::vector<eng::Ref<eng::SceneObject>> unlockMetaAssets;
  std::vector<int> metaIndex;
  // Seconds before the office shows its buttons.
  float openDelay = 10;

  void OnEnable() override;
  void Update() override;

  void TapToContinueBtnSecretaryScene();
  void SchoolMapBtnClick();
  void CloseButton();
  void UpgradeButtonClick() { UnlockAssets(); }
  void SaveMeta();
  void OFFCollider();
  void ONCollider();
  void UnlockAssets();
  void SetMetaAssest();

  // The tap path on the room hit at a screen point (what a released tap does).
  void TapAt(eng::Vec2 screen);
  // The tap path on one room, as if the tap's ray hit it.
  void Buy(MetaValutation& room);
  bool purchasing() const { return purchasing_; }

  // While the map is open and no purchase runs: a tap on each affordable locked room.
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

  // The rooms bought, read from the saved list text; empty for no text or text that is not a
  // list (with a log line).
  static std::vector<int> SavedPurchases(eng::Engine& engine);

 private:
  void OpenOffice();
  void Warn();
  void ShowRoomFinished(int index, float rise);
  MetaValutation* LockedRoom(int index) const;
  eng::SceneObject* FinishedRoom(int index) const;
  bool tracking_ = false;
  eng::Vec2 pressAt_;
  bool purchasing_ = false;
  bool leaving_ = false;
};

}  // namespace game
