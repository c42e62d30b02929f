#pragma once
// The heads-up display of a day scene, and the registry through which the director, the panels,
// the minigames and the punishments reach the scene's shared screens. Its own behaviour is
// small: it shows the school status values, pauses the day for the settings screen and the next
// button, offers a retry after a failure, and holds a hidden day-jump panel for testing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleEffect.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/hub/ScriptRecords.h"

namespace game {

class SceneController;
class FadeScene;
class InSceneText;
class InSceneScreen;
class UI_Settings;
// Screens whose components come with the choice panels, the status screens and the minigames.
// Their fields are declared here so every part of the game names them the same way; the
// subsystem that owns a screen type registers its field, and the hub reaches the screens only
// through their roles (Roles.h).
class ChoiceSelection;
class ExplainChoiceSelection;
class ChoiceSelectionWith3;
class DemandSelection;
class GameCompletation;
class ProtocolView;
class CameraVideoPanel;
class PopularityPanel;
class NotEnoughProtocolValue;
class TutorialManager;

// The scene object of a component handle, also for component types only declared here.
template <class T>
eng::SceneObject* ObjectOf(const eng::Ref<T>& component) {
  auto* c = dynamic_cast<eng::Component*>(eng::ObjectTable::Get().Find(component.id()));
  return c ? &c->gameObject() : nullptr;
}

class UIManager : public eng::Behaviour {
 public:
  // The live display: the first one created while none lives.
  static eng::Ref<UIManager> Instance;

  int eventIndex = 0;                  // last button pressed on the three-choice panel
  int minTeacher = 0, minStudent = 0;  // lowest counts the approval gate allows
  int incrementDiamond = 0;            // diamonds added when the popularity screen is continued
  eng::Ref<FadeScene> fadeScene;
  eng::Ref<InSceneText> sceneText;
  eng::Ref<ChoiceSelection> choiceSelection;
  eng::Ref<ExplainChoiceSelection> ExplainChoiceselction;
  eng::Ref<ChoiceSelectionWith3> choiceSelectionWith3;
  eng::Ref<DemandSelection> demandSelection;
  eng::Ref<eng::SceneObject> FailedScreen;
  eng::Ref<eng::Transform> NextBtnGO;
  eng::Ref<eng::SceneObject> LoadingScreen;
  eng::Ref<GameCompletation> gameCompletation;
  eng::Ref<InSceneScreen> InScenePanel;
  eng::Ref<eng::SceneObject> LevelFailedPanel;
  eng::Ref<UI_Settings> settingPanel;
  eng::Ref<eng::SceneObject> TapTapMiniGameCanvas;
  eng::Ref<eng::SceneObject> acceptRejectScreen;
  eng::Ref<eng::SceneObject> greenZoneScreen;
  eng::Ref<eng::SceneObject> infinityIndicatorScreen;
  eng::Ref<TutorialManager> tutorial;
  eng::Ref<eng::SceneObject> PauseTapScreen;       // tap-to-continue of a PauseWithTap line
  eng::Ref<eng::SceneObject> TaptoContinueScreen;  // tap-to-continue opened by the director
  eng::Ref<eng::Text> levelcounter;
  eng::Ref<eng::Text> diamondText;
  eng::Ref<eng::Text> studentCountText;
  eng::Ref<eng::Text> studentHappinessText;
  eng::Ref<eng::Text> teacherCountText;
  eng::Ref<eng::Text> teacherHappinessText;
  eng::Ref<ProtocolView> moneyScoreProtocol;
  eng::Ref<ProtocolView> studentCountProtocol;
  eng::Ref<ProtocolView> studentHappinessProtocol;
  eng::Ref<ProtocolView> teacherCountProtocol;
  eng::Ref<ProtocolView> teacherHappinessProtocol;
  eng::Ref<eng::SceneObject> ProtocolPanel;  // parent of every stat counter view
  eng::Ref<eng::ParticleEffect> confitiPartical;
  eng::Ref<SceneController> sceneController;
  eng::Ref<eng::SceneObject> DebugPanel;  // the hidden day jump
  eng::Ref<CameraVideoPanel> CameraTVPanel;
  eng::Ref<PopularityPanel> demandRejectionScreen;
  eng::Ref<eng::InputField> getLevelNumberInputField;
  eng::Ref<eng::Image> levelSSImage;
  int renderTexture = -1;       // render-target texture of the report's camera (-1: none)
  ProtocolValue protocolValue;  // the current outcome
  eng::Ref<eng::SceneObject> Fadeobject;
  eng::Ref<game::NotEnoughProtocolValue> NotEnoughProtocolValue;  // the warning popup
  eng::Ref<eng::SceneObject> slapUI;
  eng::Ref<eng::SceneObject> shockUI;
  eng::Ref<eng::SceneObject> handingUI;
  eng::Ref<eng::SceneObject> whippingUI;
  eng::Ref<eng::SceneObject> slingUI;
  eng::Ref<eng::ParticleEffect> ConfettiPS;
  std::string nextSceneName;  // kept by ShowFailedScreen

  void Awake() override;
  void Start() override;

  // Writes the status texts from the saved values (also when the display starts).
  void UpdateProtocol();
  // The same without the funds, which a report may be counting up: run after every change
  // of a saved status value, so the texts are never stale.
  void UpdateStatusTexts();
  // Adds to the saved status values, then shows them.
  void SetProtocolValue(int money, int studentCount, int studentHappiness, int teacherCount,
                        int teacherHappiness);
  // An outcome's total money, student and teacher change on three labels.
  void DisplayProtocolData(const ProtocolValue& value, eng::Text* money, eng::Text* studentCount,
                           eng::Text* teacherCount);
  void PlayPartical(eng::ParticleEffect* particle);
  void SettingBtnclick();
  bool settingsPausedTheDay = false;  // set by SettingBtnclick, read when settings close
  void ShowNextBtn();
  void BtnNext();
  void ShowFailedScreen(const std::string& nextScene);
  void BtnRetry();
  void EnbleDisbleDebugPanel();
  // The debug day jump: the typed day when it exists, else a note of how many there are.
  void SubmitBtnclick();
  // Whether an interface element lies under the pointer.
  static bool IsPointerOverUIObject();

  // The scene director's timeline player, through the live display; nullptr when any link is
  // missing. (The director itself: SceneController::Live().)
  static eng::TimelinePlayer* DirectorTimeline();
  // Starts the change label of every active counter again, when the counters' panel shows.
  void InitCounters();
};

}  // namespace game
