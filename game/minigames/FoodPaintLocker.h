#pragma once
// Minigames in which the player picks rather than performs: one food of each of four kinds
// from a counter, a colour for each of three surfaces to paint, and a locker's code on a keypad.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleEffect.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/MiniGame.h"

namespace game {

class MiniGame30Script;

// A food item on the counter; the pointer going down on it chooses it.
class FoodSelectScript : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  enum class FoodSelect { None = 0, coldDrink = 1, frenchFries = 2, burger = 3, pizza = 4 };
  FoodSelect foodSelect = FoodSelect::None;
  eng::Ref<MiniGame30Script> miniGame30Script;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const eng::PointerEventData&) override;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;
};

// The counter: four kinds, each chosen once; the fourth hands the day back.
class MiniGame30Script : public eng::Behaviour {
 public:
  int totalFoodCounter = 0;
  int burger = 0, pizza = 0, coldDrink = 0, frenchFries = 0;
  eng::Ref<eng::ParticleEffect> magicDust;
  std::vector<eng::Ref<eng::SceneObject>> pickItems;  // burger, cold drink, french fries, pizza
  eng::Ref<eng::Transform> wrongSign;

  void Start() override;
  void SelectItem(int select);
  void ShowWrong();
  void ParticleCall(eng::Vec3 pos);
  // The kind `select` when it is still to be chosen: marks it and returns true.
  bool Choose(FoodSelectScript::FoodSelect select);

 private:
  void endCheck();
};

// One surface per activation: pick one of two colours, paint, tap finish. The third finish
// completes the day.
class ColorScreenScript : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<SceneController> sceneController;
  eng::Ref<eng::Image> picker1, picker2;
  int count = -1;
  eng::Ref<eng::SceneObject> finishBtn;
  std::vector<eng::Ref<eng::SceneObject>> targetShader;
  eng::Ref<eng::SceneObject> Hand;

  static constexpr const char* kColorProperty = "_SplatColor1";

  void OnEnable() override;
  void colorShow();
  void colorSelect(int whichColor);
  void SetMarkerColor(eng::Color colour);
  void HideHand();
  void drawingFinish();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;
  // The two colours offered for surface `count` (false past the third).
  static bool Colours(int count, eng::Color& first, eng::Color& second);

 private:
  eng::SceneObject* Surface() const;
  void HandBack();
  bool open_ = false;
  bool picked_ = false;
};

// A keypad: digits, clear and enter. The right code opens the locker.
class LockerMinigame : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  std::string Code = "123";
  std::string Nr;
  int NrIndex = 0;
  std::string alpha;  // scene data only
  eng::Ref<eng::Text> hintText;
  eng::Ref<eng::Text> textField;

  void Start() override;
  void CodeFunction(const std::string& Numbers);
  void Delete();
  void Enter();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;
  bool opened() const { return opened_; }

 private:
  void ShowHint();
  bool opened_ = false;
  bool judging_ = false;
};

}  // namespace game
