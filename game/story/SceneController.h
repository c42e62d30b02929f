#pragma once
// The director of a day: owns the day's timeline player and script (the record arrays) and
// walks through the script with one counter per kind of record while the timeline plays. The
// timeline's signals call the operations below; the director pauses the timeline for every
// decision of the player and resumes it or starts another timeline once the decision is made.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"
#include "game/hub/ScriptRecords.h"
#include "game/story/TimelineGlue.h"

namespace game {

class UIManager;

class SceneController : public eng::Behaviour, public DayDirector {
 public:
  // The file the screen capture writes in the data folder; the video report reads it back.
  static constexpr const char* kCaptureFile = "saveimage.png";
  // The director registered in the live display; nullptr when either is missing.
  static SceneController* Live();

  // Every timeline this director can come to play, each once: its own fields, its script's
  // answers, its player's asset, `extra`, and the timelines their switch markers name.
  std::vector<const eng::TimelineAsset*> TimelinesItCanPlay(
      const std::vector<const eng::TimelineAsset*>& extra = {}) const;

  eng::Ref<eng::TimelinePlayer> director;
  eng::Asset<eng::TimelineAsset> playableAssetOnStart;
  std::vector<eng::Asset<eng::TimelineAsset>> DirectPlayableTimelines;
  int DPTCounter = 0;
  std::vector<eng::Asset<eng::TimelineAsset>> recuitingPlaybackTL;
  eng::Ref<eng::SceneObject> recruitingUI;
  std::string sceneStartText;
  std::vector<std::string> InSceneTexts;
  int ISTCounter = 0;
  std::vector<ChoicesData> choicesDatas;
  int CTCounter = 0;
  std::vector<ExplainChoice> explainChoicesDatas;
  int ETCounter = 0;
  std::vector<DemandData> demandDatas;
  int DTCounter = 0;
  std::vector<SpeechData> speechDatas;
  int SDCounter = 0;
  std::vector<eng::Ref<eng::SceneObject>> ScenePopups;
  int SPCounter = 0;
  eng::Ref<eng::SceneObject> MiniGame;
  std::string NextSceneName;
  bool NoSaveScene = false;
  int selectIndex = 0;  // one-based index of the last answer chosen
  int leaderBoardRank = 0;

  void Awake() override;
  void Start() override;

  // ---- timeline control ----
  // Stops the player, sets `playable` as its asset and plays it from the start.
  void StartDirector(const eng::Asset<eng::TimelineAsset>& playable);
  void StartTimeline();
  void PlayNewTimeline(const eng::Asset<eng::TimelineAsset>& timeline);
  void OnDirectPlayTimeline();
  // The marker bridge's switch: the scene's director plays `timeLinePlayProperties.timeline`.
  void OnNotifyMarker(const DirectTimeLinePlayProperties& timeLinePlayProperties);
  // Pauses; a non-empty CallAction names an operation of this director called right after.
  void PauseTimeline(const std::string& CallAction);
  void HideDialogue() override;
  eng::TimelinePlayer* DayTimeline() override { return director.get(); }
  void FastTimeline();
  void JumpToFrame(float frameTime);
  void LoopTimeline();
  void BalckScreenCall(float delay);
  void EventTrigger(const MyCustomSignal::Data& args);

  // ---- script steps ----
  void ShowDialogue();
  void ShowInSceneText();
  void SceneStartTextCall();
  void ShowChoices();
  void ShowDemandExplainChoiceselction();
  void ShowDemandChoices(const std::string& action);
  void SelectChoice(int index);
  void SelectExplainChoice(int index);
  void SelectDemandChoice(int index);
  void EnableObject();  // the next popup
  void EnableObject(eng::SceneObject* object);
  void DisableObject();  // the last popup switched on
  void DisableObject(eng::SceneObject* object);
  void EnableSceneAfterSelection();
  void EnableBoard();
  void StartMiniGame();
  void EnableLevel5Minigame();
  void DisplaySlapPunishUI();
  void DisplayHangingPunishUI();
  void DisplayWhippingPunishUI();
  void DisplayShockingPunishUI();
  void DisplaySlingPunishUI();
  void EnablePauseTaptoContinueButton();
  void DisplayFewHoursScreen();
  void GetSecretarySpeechData();
  void PlaySecretaryVoiceOver();
  void ShowRecruitingUI();
  void RecuitingTimelineChoice(int choiceNumber);
  void IncrementPrefs();
  void GetRenderTexureImage();
  void SetRenderTexureImage();
  void SetLevelProtocolValue(const ProtocolValue& protocolValue);
  // The same for the current outcome (the display's protocolValue), for scene-data bindings.
  void SetLevelProtocolValueOfCurrentOutcome();
  void ChangeTextColorInVideoScreen(eng::Text* infoText, int Amount);
  void DemandRejectionClick();
  // 2 (boy) hides the girl principal, 1 (girl) hides the boy; anything else changes nothing.
  void DisplayBoyGirlPrincipal(int gender_pref);
  // Mutes the other principal's voice track of the timeline now set on the player.
  void GenderChangeAudio(int principalGender);

  // ---- counters ----
  void SDCounterIncrement(int n);
  void UpdateDialogueCounter(int i);
  void UpdateThanksCounter();
  void UpdateChoiceCounter(int i);
  void UpdateDemandCounter(int i);
  void UpdatePopupCounter(int i);

  // ---- day end ----
  void Levelcompletetion();
  void LeaderBoardRank(int rank);
  void ShowGCPanel();
  void GameFailed(const std::string& nextSceneName);
  void CallNewScene();
  void CallScene();

  // The screen capture routine behind GetRenderTexureImage.
  eng::Routine CaptureScreen();
  // A sprite of the whole picture at `path`; empty for an empty path or a missing file.
  static eng::Asset<eng::SpriteAsset> LoadSprite(const std::filesystem::path& path);
  // Where the screen capture is written: the data folder's "saveimage.png" (empty without one).
  std::filesystem::path CapturePath() const;

  // True when `name` is an operation a delayed action may call (it needs no argument).
  static bool IsActionName(const std::string& name);

 private:
  // The answer's speech, timeline, action and caption (shared by the selection operations).
  void PlayAnswer(const Choice& answer);
  // The answer `index` (one-based) of `choices`, or nullptr after reporting the fault.
  const Choice* Answer(const std::vector<Choice>& choices, int index, const std::string& where);
  // Opens the panel of a decision (the panels show the labels, pictures and costs).
  void OpenChoicePanel(const ChoicesData& moment);
  void OpenExplainPanel(const ExplainChoice& request);
  void OpenDemandPanel(const DemandData& moment);
  // Schedules the action `name` after `delay` seconds; unknown names are logged and dropped.
  void ScheduleAction(const std::string& name, float delay);
  void ResetStatCounters();
  void Haptic();
  // Reports a counter that ran past its array (a scene-data fault) and returns false.
  bool InRange(const char* counter, int value, size_t size, const char* array);
  enum class PunishDisplay { Slap, Hanging, Whipping, Shocking, Sling };
  void ShowPunishDisplay(PunishDisplay which);
  void ContentError(const std::string& message);
  eng::TimelinePlayer* Player();
  UIManager* SceneDisplay();
};

}  // namespace game
