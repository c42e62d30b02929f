#pragma once
// Minigames in which the player moves things with a finger over a table seen from above:
// sorting exam papers onto their trays one after the other, and emptying a school bag of the
// things that do not belong in school into the bin.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Autoplay.h"

namespace game {

// A paper being sorted: whether it lies over a tray, and which.
class PaperObject : public eng::Behaviour {
 public:
  static constexpr const char* kTrayTag = "PaperSort";
  bool isCollideWithCell = false;
  eng::Ref<eng::Transform> target;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

// Papers go onto their trays in list order; only the current paper and its tray have their
// colliders on, so a paper dropped anywhere else goes back. The last paper completes the day.
class PeperSorting : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  std::vector<eng::Ref<eng::SceneObject>> PaperObjects;
  std::vector<eng::Ref<eng::SceneObject>> TrayObject;
  eng::Ref<eng::SceneObject> selectedObject;
  eng::Ref<eng::SceneObject> handTutorial;
  eng::Ref<eng::SceneObject> titleObject;
  int currentPapperIndex = 0;

  void Start() override;
  void Update() override;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  void ActivatePaper(int index);
  void Pick();
  void Drag(eng::SceneObject& paper);
  void Drop(eng::SceneObject& paper);
  void Finish();
  bool finished_ = false;
};

class SchoolBagMinigame;

// An item in the bag, picked up, dragged and let go through its collider.
class Props : public eng::Behaviour {
 public:
  static constexpr const char* kAllowedTag = "Props";
  static constexpr const char* kForbiddenTag = "ProhibitedProp";
  static constexpr float kDragHeight = 0.2f;
  static constexpr float kBackTime = 0.1f;
  static constexpr float kToBinTime = 0.2f;
  static constexpr float kShrinkTime = 0.3f;

  eng::Ref<SchoolBagMinigame> schoolBagMinigame;
  eng::Vec3 screenPoint;
  eng::Vec3 OffSet;
  eng::Ref<eng::RigidBody> rb;
  bool isCollect = false;
  eng::Vec2 xRange;  // largest, smallest allowed x of the pointer's world point
  eng::Vec2 yRange;  // largest allowed z of the pointer's world point; the second is unused
  bool isOnBag = true;
  bool isDropOnDustbin = false;
  eng::Ref<eng::Transform> centerPoint;
  eng::Vec3 tempPos;

  void Start() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData& data) override;
  void OnDrag(const eng::PointerEventData& data) override;
  void OnPointerUp(const eng::PointerEventData& data) override;

  bool forbidden() const;
  bool binned() const { return binned_; }

 private:
  eng::Vec3 PointerWorld(eng::Vec2 screen) const;
  SchoolBagMinigame* FindBag();
  void Let();
  void CatchUpWithTriggers();
  void IntoTheBin();
  bool binned_ = false;
  bool held_ = false;  // between a pointer down and its up
};

// The bin: forbidden items over it go in, allowed ones are turned away.
class DustBin : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  // What entering does to an item (also when the item is let go before the contact arrived).
  void Enter(Props& item);
};

// The bag's edge: an item that enters this trigger has left the bag.
class BoundryDetaction : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};

// The bag check: a check list of the forbidden items, ticked as they go in the bin; the third
// item in the bin completes the day.
class SchoolBagMinigame : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  static constexpr int kItemsPerBag = 3;
  int currentBagIndex = 0;
  int currentItemIndex = 0;
  eng::Ref<eng::SceneObject> UIGO;
  std::vector<eng::Ref<eng::SceneObject>> tickMarks;
  // The name parts that tick marks 0, 1 and 2, tested in order, case-sensitive.
  std::vector<std::string> tickNames{"Frog", "Cushion", "Lollipop"};

  void Start() override;
  void OnRemoveItem(const std::string& name);
  // An item went in the bin.
  void Removed(Props& item);
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  void Complete();
  int needed_ = kItemsPerBag;
  bool completed_ = false;
};

}  // namespace game
