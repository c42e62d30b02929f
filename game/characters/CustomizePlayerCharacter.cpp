/*
 * Runs the screen that dresses the principal. Start picks the model from the saved gender and
 * prepares the buttons; after that the button operations switch child objects of that model and
 * the markers on the buttons. Button rows and the model's item lists are matched by position, so
 * their orders must agree. The choice stays in the index fields until CustomizeCompleted writes it
 * to the prefs, less one, which is the zero-based form PrincipalCharacter::ApplySavedLook reads.
 */
#include "game/characters/CustomizePlayerCharacter.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/PrincipalCharacter.h"
#include "game/hub/GAEventManager.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/Roles.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/util/GameUtility.h"

namespace game {

namespace {
// Child `i` of `object`, or nullptr.
eng::SceneObject* ChildOf(eng::SceneObject* object, size_t i) {
  if (!object || i >= object->children().size()) return nullptr;
  return object->children()[i].get();
}
// The marker is a button's first child; the pictures follow at 1 and 2, the same numbers as the
// saved gender.
constexpr size_t kMarker = 0;
}  // namespace

// ---- opening -------------------------------------------------------------------------------

void CustomizePlayerCharacter::Start() {
  if (UIManager* ui = UIManager::Instance.get())
    if (auto* caption = As<SceneCaption>(ui->sceneText)) caption->levelDetailShow(kGreeting);
  // Must come before CustomizeCharacter, which takes the caps off whichever model
  // principalCharacter names by then.
  GetGenderOfPrincipal();
  CustomizeCharacter();
}

// 2 selects the male model and 1 the female. Any other value leaves both models and
// principalCharacter as they were.
void CustomizePlayerCharacter::GetGenderOfPrincipal() {
  const int gender = engine().prefs().GetInt(ResourceManager::PrincipalGender);
  PrincipalCharacter* male = malePrincipal.get();
  PrincipalCharacter* female = femalePrincipal.get();
  if (gender == 2) {
    if (male) male->gameObject().SetActive(true);
    if (female) female->gameObject().SetActive(false);
    principalCharacter = male;
  } else if (gender == 1) {
    if (female) female->gameObject().SetActive(true);
    if (male) male->gameObject().SetActive(false);
    principalCharacter = female;
  } else {
    // The gender is chosen in the intro; without it the model named in the scene is dressed.
    engine().log().Warn("CustomizePlayerCharacter on " + gameObject().path() +
                        ": no principal chosen yet (\"PrincipalGender\" is " +
                        std::to_string(gender) + "); dressing the scene's default model");
  }
}

void CustomizePlayerCharacter::CustomizeCharacter() {
  GameUtility::SetActive(CharacterCustonReff);
  ShowImageGenderVice(CapColorArray);
  ShowImageGenderVice(HairColorArray);
  ShowImageGenderVice(OutfitsArray);
  // The screen opens with no cap, matching capIndex's default of 0, so a cap put on by the saved
  // look comes off again here.
  HideMarkers(CapColorArray);
  PrincipalCharacter::HideAll(ModelItems(&PrincipalCharacter::cap));
}

void CustomizePlayerCharacter::ShowImageGenderVice(
    const std::vector<eng::Ref<eng::SceneObject>>& buttons) {
  const int gender = engine().prefs().GetInt(ResourceManager::PrincipalGender);
  // Without a saved gender the pictures stay as the scene has them.
  if (gender != 1 && gender != 2) return;
  for (const auto& button : buttons) {
    // The gender doubles as the child position: for 2, child 2 is shown and child 3 - 2 = 1 is
    // hidden.
    GameUtility::SetActive(ChildOf(button.get(), size_t(gender)));
    // The other principal's picture would cover it.
    GameUtility::SetDeactive(ChildOf(button.get(), size_t(3 - gender)));
  }
}

// ---- buttons -------------------------------------------------------------------------------

const std::vector<eng::Ref<eng::SceneObject>>& CustomizePlayerCharacter::ModelItems(
    std::vector<eng::Ref<eng::SceneObject>> PrincipalCharacter::*list) {
  // Static because a reference to it is returned and has to outlive the call. Without a model,
  // callers get this empty list and need no null check of their own.
  static const std::vector<eng::Ref<eng::SceneObject>> none;
  PrincipalCharacter* model = principalCharacter.get();
  return model ? model->*list : none;
}

void CustomizePlayerCharacter::HideMarkers(const std::vector<eng::Ref<eng::SceneObject>>& buttons) {
  for (const auto& button : buttons) GameUtility::SetDeactive(ChildOf(button.get(), kMarker));
}

void CustomizePlayerCharacter::ShowMarker(const std::vector<eng::Ref<eng::SceneObject>>& buttons,
                                          size_t index) {
  if (index < buttons.size()) GameUtility::SetActive(ChildOf(buttons[index].get(), kMarker));
}

// Index >= 1 is tested first, so a negative number never reaches the cast. In a row of 4,
// positions 1 to 4 pass, while 0 and 5 are logged and the caller returns before changing anything.
bool CustomizePlayerCharacter::InRow(const char* operation, int Index, size_t size) {
  if (Index >= 1 && size_t(Index) <= size) return true;
  engine().log().Error("scene data: CustomizePlayerCharacter on " + gameObject().path() + ": " +
                       operation + "(" + std::to_string(Index) + ") outside its row of " +
                       std::to_string(size) + "; ignored");
  return false;
}

// For Index 3, the marker and cap at list position 2 are switched on, capIndex becomes 3 and
// hairIndex 0; CustomizeCompleted would then save cap 2 and hair -1.
void CustomizePlayerCharacter::ChangeCap(int Index) {
  if (!InRow("ChangeCap", Index, CapColorArray.size())) return;
  const size_t i = size_t(Index - 1);
  HideMarkers(CapColorArray);
  const auto& caps = ModelItems(&PrincipalCharacter::cap);
  PrincipalCharacter::HideAll(caps);
  ShowMarker(CapColorArray, i);
  // InRow checked the row of buttons, not the model's list. A model with fewer caps shows none,
  // yet the choice is still recorded.
  if (i < caps.size()) GameUtility::SetActive(caps[i]);
  capEventIndex = capIndex = Index;
  // The hair style goes as a whole: index, marker and model item are cleared together, so what is
  // saved matches what is shown. hairEventIndex keeps the last style pressed.
  hairIndex = 0;
  HideMarkers(HairColorArray);
  PrincipalCharacter::HideAll(ModelItems(&PrincipalCharacter::hair));
}

// The mirror of ChangeCap: choosing a style clears the cap's index, marker and model item, but
// leaves capEventIndex for the report.
void CustomizePlayerCharacter::ChangeHairColor(int Index) {
  if (!InRow("ChangeHairColor", Index, HairColorArray.size())) return;
  const size_t i = size_t(Index - 1);
  HideMarkers(HairColorArray);
  const auto& styles = ModelItems(&PrincipalCharacter::hair);
  PrincipalCharacter::HideAll(styles);
  ShowMarker(HairColorArray, i);
  if (i < styles.size()) GameUtility::SetActive(styles[i]);
  capIndex = 0;
  hairIndex = hairEventIndex = Index;
  HideMarkers(CapColorArray);
  PrincipalCharacter::HideAll(ModelItems(&PrincipalCharacter::cap));
}

// Outfits combine with either a cap or a hair style, so nothing else is cleared.
void CustomizePlayerCharacter::ChangeOutfit(int Index) {
  if (!InRow("ChangeOutfit", Index, OutfitsArray.size())) return;
  const size_t i = size_t(Index - 1);
  HideMarkers(OutfitsArray);
  const auto& outfits = ModelItems(&PrincipalCharacter::outfit);
  PrincipalCharacter::HideAll(outfits);
  ShowMarker(OutfitsArray, i);
  if (i < outfits.size()) GameUtility::SetActive(outfits[i]);
  outfitIndex = outfitEventIndex = Index;
}

void CustomizePlayerCharacter::HeaderButtonClick(int Index) {
  if (!InRow("HeaderButtonClick", Index, HeadderButtons.size())) return;
  const size_t i = size_t(Index - 1);
  HideMarkers(HeadderButtons);
  // All pages are hidden before one is shown, so tabs never stack. A header with no page at its
  // position leaves them all hidden.
  for (const auto& page : AllBtnParents) GameUtility::SetDeactive(page);
  ShowMarker(HeadderButtons, i);
  if (i < AllBtnParents.size()) GameUtility::SetActive(AllBtnParents[i]);
}

void CustomizePlayerCharacter::CustomizeCompleted() {
  // A second press while the next day loads would skip a day.
  if (completed_) return;
  // Nothing in this class resets it, so a screen completes once in its lifetime.
  completed_ = true;
  if (UIManager* ui = UIManager::Instance.get()) GameUtility::SetDeactive(ObjectOf(ui->sceneText));
  GameUtility::SetDeactive(CharacterCustonReff);
  eng::Prefs& prefs = engine().prefs();
  // Positions counted from 1 become list positions, and 0 for none becomes -1, which ShowOnly
  // takes as nothing to show.
  prefs.SetInt(ResourceManager::Hair, hairIndex - 1);
  prefs.SetInt(ResourceManager::Cap, capIndex - 1);
  prefs.SetInt(ResourceManager::Outfit, outfitIndex - 1);
  // The reports carry the last positions pressed, counted from 1, not the saved look: cap 2
  // followed by hair 3 reports both, although the saved cap is -1.
  GAEventManager::NewDesignEvent("custom:hair:" + std::to_string(hairEventIndex));
  GAEventManager::NewDesignEvent("custom:cap:" + std::to_string(capEventIndex));
  GAEventManager::NewDesignEvent("custom:outfit:" + std::to_string(outfitEventIndex));
  school::Add(engine(), ResourceManager::Level, 1);
  // The look and the level step are stored before the move, and they stand even when there is no
  // LevelController to make it.
  if (LevelController* boot = LevelController::instance.get()) boot->MoveToGame();
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::CharacterCustonReff, "CharacterCustonReff") {
  t.base<eng::Behaviour>();
  t.field("customizePlayerCharacter", &game::CharacterCustonReff::customizePlayerCharacter);
}

ENG_REGISTER_COMPONENT(game::Index, "Index") {
  t.base<eng::Behaviour>();
  t.field("index", &game::Index::index);
}

// The strings are separate from the C++ names: after changing one here, anything that refers to
// the old name no longer finds its member.
ENG_REGISTER_COMPONENT(game::CustomizePlayerCharacter, "CustomizePlayerCharacter") {
  using C = game::CustomizePlayerCharacter;
  t.base<eng::Behaviour>();
  t.field("CharacterCustonReff", &C::CharacterCustonReff);
  t.field("CapColorArray", &C::CapColorArray);
  t.field("HairColorArray", &C::HairColorArray);
  t.field("OutfitsArray", &C::OutfitsArray);
  t.field("HeadderButtons", &C::HeadderButtons);
  t.field("AllBtnParents", &C::AllBtnParents);
  t.field("malePrincipal", &C::malePrincipal);
  t.field("femalePrincipal", &C::femalePrincipal);
  t.field("principalCharacter", &C::principalCharacter);
  t.field("outfitIndex", &C::outfitIndex);
  t.field("capIndex", &C::capIndex);
  t.field("hairIndex", &C::hairIndex);
  t.field("outfitEventIndex", &C::outfitEventIndex);
  t.field("capEventIndex", &C::capEventIndex);
  t.field("hairEventIndex", &C::hairEventIndex);
  t.op("GetGenderOfPrincipal", &C::GetGenderOfPrincipal);
  t.op("CustomizeCharacter", &C::CustomizeCharacter);
  t.op("ChangeCap", &C::ChangeCap);
  t.op("ChangeHairColor", &C::ChangeHairColor);
  t.op("ChangeOutfit", &C::ChangeOutfit);
  t.op("HeaderButtonClick", &C::HeaderButtonClick);
  t.op("CustomizeCompleted", &C::CustomizeCompleted);
}
