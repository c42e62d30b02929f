#pragma once
// The customisation screen of the principal: tabbed pages of hair, cap and outfit buttons, the
// choice shown live on the model of the saved gender, and on "done" the look saved, reported
// and the next day loaded. A hair style and a cap exclude each other.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class PrincipalCharacter;

// The customisation interface (the screen's `CharacterCustonReff`): knows its screen.
class CharacterCustonReff : public eng::Behaviour {
 public:
  eng::Ref<class CustomizePlayerCharacter> customizePlayerCharacter;
};

// The position (counted from 1) of an item button or tab header in its row, for content
// checks and readers of the scene; the buttons pass the same number to their operation.
class Index : public eng::Behaviour {
 public:
  int index = 0;
};

class CustomizePlayerCharacter : public eng::Behaviour {
 public:
  static constexpr const char* kGreeting = "Customise your look !";

  eng::Ref<eng::SceneObject> CharacterCustonReff;
  std::vector<eng::Ref<eng::SceneObject>> CapColorArray;
  std::vector<eng::Ref<eng::SceneObject>> HairColorArray;
  std::vector<eng::Ref<eng::SceneObject>> OutfitsArray;
  std::vector<eng::Ref<eng::SceneObject>> HeadderButtons;
  std::vector<eng::Ref<eng::SceneObject>> AllBtnParents;
  eng::Ref<PrincipalCharacter> malePrincipal;
  eng::Ref<PrincipalCharacter> femalePrincipal;
  eng::Ref<PrincipalCharacter> principalCharacter;
  int outfitIndex = 1;  // counted from 1
  int capIndex = 0;     // counted from 1; 0 for none
  int hairIndex = 1;    // counted from 1; 0 for none
  int outfitEventIndex = 1;
  int capEventIndex = 1;
  int hairEventIndex = 1;

  void Start() override;

  // ---- opening ----
  void GetGenderOfPrincipal();
  void CustomizeCharacter();
  // On every button of `buttons`, the picture for the saved gender (child 1 girl, 2 boy).
  void ShowImageGenderVice(const std::vector<eng::Ref<eng::SceneObject>>& buttons);

  // ---- buttons (positions counted from 1) ----
  void ChangeCap(int Index);
  void ChangeHairColor(int Index);
  void ChangeOutfit(int Index);
  void HeaderButtonClick(int Index);
  void CustomizeCompleted();

 private:
  // The item lists of the model being dressed (empty without one).
  const std::vector<eng::Ref<eng::SceneObject>>& ModelItems(
      std::vector<eng::Ref<eng::SceneObject>> PrincipalCharacter::*list);
  // Hides child 0 (the selection marker) of every button.
  static void HideMarkers(const std::vector<eng::Ref<eng::SceneObject>>& buttons);
  // Shows the marker of button `index` (zero-based), when there is one.
  static void ShowMarker(const std::vector<eng::Ref<eng::SceneObject>>& buttons, size_t index);
  // True for a position inside a row of `size` buttons; a fault of the scene data otherwise.
  bool InRow(const char* operation, int Index, size_t size);
  bool completed_ = false;
};

}  // namespace game
