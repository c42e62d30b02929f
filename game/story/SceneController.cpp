// The director's lifecycle, timeline control, script steps and counters.
#include "game/story/SceneController.h"

#include <set>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/hub/GAEventManager.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/story/Dialogue.h"

namespace game {

// Runs a day's script: it starts, pauses and switches timelines, and each script step takes the
// next record of its array through a counter. Awake registers the director with the display and
// starts the first timeline; from then on, operations called by name drive the steps. Timelines
// start through StartDirector, counters are mostly checked by InRange, and faults in the scene
// data go to ContentError, which logs them and lets the game go on. Most steps reach the screen
// through the live UIManager and do without it when there is none. The registration at the end
// decides which operations scene data and delayed actions can name.
SceneController* SceneController::Live() {
  UIManager* ui = UIManager::Instance.get();
  return ui ? ui->sceneController.get() : nullptr;
}

std::vector<const eng::TimelineAsset*> SceneController::TimelinesItCanPlay(
    const std::vector<const eng::TimelineAsset*>& extra) const {
  std::vector<const eng::TimelineAsset*> order;
  // Remembers what was already added, which keeps the list free of duplicates and also ends the
  // marker walk below. If A switches to B and B back to A, the list is A, B and the walk stops.
  std::set<const eng::TimelineAsset*> seen;
  auto add = [&](const eng::TimelineAsset* t) {
    if (t && seen.insert(t).second) order.push_back(t);
  };
  add(playableAssetOnStart.get());
  if (const eng::TimelinePlayer* player = director.get()) add(player->asset());
  for (auto& t : DirectPlayableTimelines) add(t.get());
  for (auto& t : recuitingPlaybackTL) add(t.get());
  for (auto& moment : choicesDatas)
    for (auto& c : moment.choices) add(c.playable.get());
  for (auto& request : explainChoicesDatas)
    for (auto& c : request.choices) add(c.playable.get());
  for (auto& moment : demandDatas)
    for (auto& d : moment.demand) add(d.playable.get());
  for (const eng::TimelineAsset* t : extra) add(t);
  // The walk goes by index because add() can reallocate the vector, which would invalidate
  // iterators. Timelines found through markers are appended and so have their own markers searched
  // in turn.
  for (size_t i = 0; i < order.size(); ++i)  // grows while walking
    for (auto& track : order[i]->tracks)
      for (auto& marker : track.markers)
        if (auto* change = dynamic_cast<const ChangeTimeLineMarker*>(marker.get()))
          add(change->DirectTimeLinePlayProperties.timeline.get());
  return order;
}

namespace {
constexpr const char* kFewHoursLater = "Few hours later";
constexpr float kFastSpeed = 2;
}  // namespace

eng::TimelinePlayer* SceneController::Player() {
  return director.get();
}

// Returns void so that callers can write "return ContentError(...)" to report and leave in one
// statement. The object's path in the message tells which director in the scene has the faulty
// data.
void SceneController::ContentError(const std::string& message) {
  engine().log().Error("scene data: SceneController on " + gameObject().path() + ": " + message);
}

bool SceneController::InRange(const char* counter, int value, size_t size, const char* array) {
  // The test for negative values has to come before the cast, since -1 as a size_t would be a huge
  // number. With 3 entries the values 0 to 2 pass, and 3 is reported.
  if (value >= 0 && size_t(value) < size) return true;
  ContentError(std::string(counter) + " is " + std::to_string(value) + " but " + array + " has " +
               std::to_string(size) + (size == 1 ? " entry" : " entries") + "; step skipped");
  return false;
}

// ---- creation ------------------------------------------------------------------------------

// The scene's display. One placed after the director in the scene file has not woken yet (and
// so is not published); its references are already resolved, so it serves the same.
UIManager* SceneController::SceneDisplay() {
  if (UIManager* ui = UIManager::Instance.get()) return ui;
  UIManager* found = nullptr;
  // The walk covers objects whose Awake has not run yet, and the first live UIManager it meets is
  // kept.
  engine().ForEachObject(
      [&](eng::SceneObject& o) {
        if (!found && !o.destroyed())
          if (auto* ui = o.GetComponent<UIManager>(); ui && ui->alive()) found = ui;
      },
      false);
  return found;
}

void SceneController::Awake() {
  UIManager* ui = SceneDisplay();
  // Registered before the timeline starts at the end of Awake, because Live() and the marker
  // switch in OnNotifyMarker find the director through the display.
  if (ui) ui->sceneController = this;
  eng::Prefs& prefs = engine().prefs();
  if (ui) {
    // The panel is switched on only from level 1 upwards. At level 0 it is left as the scene has
    // it.
    if (prefs.GetInt(ResourceManager::Level) > 0)
      if (eng::SceneObject* panel = ObjectOf(ui->InScenePanel)) panel->SetActive(true);
    if (eng::SceneObject* loading = ui->LoadingScreen.get(); loading && loading->activeSelf())
      loading->SetActive(false);
    if (eng::SceneObject* report = ObjectOf(ui->CameraTVPanel); report && report->activeSelf())
      report->SetActive(false);
  }
  DisplayBoyGirlPrincipal(prefs.GetInt(ResourceManager::PrincipalGender));
  // The test keeps a scene without a timeline player quiet, where StartDirector would log an
  // error. The principals are set just before, so the timeline starts with the right one showing.
  if (director) StartDirector(playableAssetOnStart);
}

void SceneController::Start() {
  if (!NoSaveScene) {
    auto* scenes = engine().FindSystem<eng::SceneManager>();
    // The index is -1 when there is no scene manager, and a negative index is not written, so
    // "SCENE" keeps the last value saved.
    const int index = scenes ? scenes->activeSceneBuildIndex() : -1;
    if (index >= 0)
      engine().prefs().SetInt("SCENE", index);
    else
      engine().log().Warn("SceneController: no open scene of the build list; \"SCENE\" not saved");
  }
  if (UIManager* ui = UIManager::Instance.get()) {
    if (eng::SceneObject* report = ObjectOf(ui->CameraTVPanel)) report->SetActive(false);
    if (eng::SceneObject* rejection = ObjectOf(ui->demandRejectionScreen))
      rejection->SetActive(false);
  }
}

void SceneController::DisplayBoyGirlPrincipal(int gender_pref) {
  // Either object may be missing from a scene, so only the one to be hidden is tested and changed.
  // The other is never switched on here.
  eng::SceneObject* boy = engine().FindWithTag("Boy_Principal");
  eng::SceneObject* girl = engine().FindWithTag("Girl_Principal");
  if (gender_pref == 2) {
    if (girl) girl->SetActive(false);
    engine().log().Info("Boy Visible");
  } else if (gender_pref == 1) {
    if (boy) boy->SetActive(false);
    engine().log().Info("girl Visible");
  }
}

// ---- timeline control ----------------------------------------------------------------------

void SceneController::StartDirector(const eng::Asset<eng::TimelineAsset>& playable) {
  // Both checks come before Stop, so a missing player or timeline is reported while whatever is
  // playing carries on.
  eng::TimelinePlayer* player = Player();
  if (!player) return ContentError("no timeline player (director) to play a timeline on");
  // A name without a loaded asset means the scene data named a timeline that did not load. The
  // message adds that name to tell this case from a field left empty.
  if (!playable)
    return ContentError(
        "no timeline to start" +
        (playable.name.empty() ? std::string() : " (timeline:" + playable.name + " did not load)"));
  player->Stop();
  // A speed set by FastTimeline or SetSpeed belongs to the playback it was set on.
  player->SetSpeed(1);
  player->Play(playable);
}

void SceneController::StartTimeline() {
  StartDirector(playableAssetOnStart);
}

void SceneController::PlayNewTimeline(const eng::Asset<eng::TimelineAsset>& timeline) {
  StartDirector(timeline);
}

void SceneController::OnDirectPlayTimeline() {
  // Each call plays the next timeline. With two entries, the calls play [0] and [1], and a third
  // finds DPTCounter at 2, which is reported and skipped.
  if (!InRange("DPTCounter", DPTCounter, DirectPlayableTimelines.size(), "DirectPlayableTimelines"))
    return;
  // The counter moves on even if StartDirector reports a timeline that did not load, so the next
  // call does not try the same entry again.
  StartDirector(DirectPlayableTimelines[size_t(DPTCounter)]);
  ++DPTCounter;
}

void SceneController::OnNotifyMarker(const DirectTimeLinePlayProperties& timeLinePlayProperties) {
  engine().log().Info("Marker reciever");
  // The display's director; a scene without a display switches its own.
  SceneController* target = SceneController::Live();
  if (!target) target = this;
  target->StartDirector(timeLinePlayProperties.timeline);
}

void SceneController::PauseTimeline(const std::string& CallAction) {
  if (eng::TimelinePlayer* player = Player()) player->Pause();
  // An empty name means pause only. The action goes through Invoke with no delay, after the pause,
  // so an action that starts or resumes a timeline is not undone by it.
  if (!CallAction.empty()) ScheduleAction(CallAction, 0);
}

void SceneController::HideDialogue() {
  // ShowDialogue moves SDCounter past the line it shows, so the open bubble belongs to SDCounter -
  // 1. With 3 lines the counter is 3 after the last, hence "<=" here. Changing the counter while a
  // bubble is open makes this look at another line. Outside the range no bubble is hidden, but the
  // timeline still resumes.
  if (SDCounter >= 1 && size_t(SDCounter) <= speechDatas.size())
    if (SpeechBubble* bubble = speechDatas[size_t(SDCounter - 1)].speechBubble.get())
      bubble->HideScreen();
  if (eng::TimelinePlayer* player = Player()) player->Resume();
}

void SceneController::FastTimeline() {
  // Lasts for the current playback only, as StartDirector sets the speed back to 1.
  if (eng::TimelinePlayer* player = Player()) player->SetSpeed(kFastSpeed);
}

void SceneController::JumpToFrame(float frameTime) {
  // Despite the names, the value is handed to SetTime as a time and is not converted from a frame
  // number.
  if (eng::TimelinePlayer* player = Player()) player->SetTime(frameTime);
}

void SceneController::LoopTimeline() {
  if (eng::TimelinePlayer* player = Player()) player->SetTime(0);
  // The speech lines start over with the timeline. The other counters keep their values, so
  // captions and popups go on from where they were.
  SDCounter = 0;
}

void SceneController::BalckScreenCall(float delay) {
  eng::TimelinePlayer* player = Player();
  if (player) player->Pause();
  if (UIManager* ui = UIManager::Instance.get())
    if (SceneFader* fade = As<SceneFader>(ui->fadeScene)) fade->DoFadeBlack(delay);
  eng::Ref<SceneController> self(this);
  // The timeline stays paused for three times the given delay: 0.5 gives 1.5 seconds. It resumes
  // even if the display has no fader. The callback tests its reference because the director may be
  // gone by then.
  eng::Tween::DelayedCall(
      delay * 3,
      [self] {
        if (SceneController* s = self.get())
          if (eng::TimelinePlayer* p = s->Player()) p->Resume();
      },
      *this);
}

void SceneController::EventTrigger(const MyCustomSignal::Data& args) {
  GAEventManager::NewDesignEvent(args.eventName);
}

// ---- script steps --------------------------------------------------------------------------

void SceneController::ShowDialogue() {
  // Unlike the steps that use InRange, running out of lines is not reported here, and the call
  // simply does nothing.
  if (SDCounter < 0 || size_t(SDCounter) >= speechDatas.size()) return;
  engine().log().Info("called ShowDialogue()");
  const SpeechData& line = speechDatas[size_t(SDCounter)];
  if (SpeechBubble* bubble = line.speechBubble.get())
    bubble->ShowDialogue(line);
  else
    ContentError("speechDatas[" + std::to_string(SDCounter) + "] has no speechBubble");
  // Moves on even when the line has no bubble, so the next call gets the next line. HideDialogue
  // relies on this step of one.
  ++SDCounter;
}

void SceneController::ShowInSceneText() {
  if (!InRange("ISTCounter", ISTCounter, InSceneTexts.size(), "InSceneTexts")) return;
  if (UIManager* ui = UIManager::Instance.get())
    if (InSceneText* caption = ui->sceneText.get())
      caption->ShowText(InSceneTexts[size_t(ISTCounter)]);
  // Counts the caption as used even if there was no display to show it, which keeps the texts in
  // step with the calls.
  ++ISTCounter;
}

void SceneController::SceneStartTextCall() {
  if (UIManager* ui = UIManager::Instance.get())
    if (InSceneText* caption = ui->sceneText.get()) caption->levelDetailShow(sceneStartText);
}

void SceneController::EnableObject() {
  // SPCounter points at the next popup to open. From 0, this opens ScenePopups[0] and leaves 1,
  // which DisableObject() then reads as entry 0.
  if (!InRange("SPCounter", SPCounter, ScenePopups.size(), "ScenePopups")) return;
  if (eng::SceneObject* popup = ScenePopups[size_t(SPCounter)].get()) popup->SetActive(true);
  ++SPCounter;
}

void SceneController::EnableObject(eng::SceneObject* object) {
  if (object) object->SetActive(true);
}

void SceneController::DisableObject() {
  // The counter is not moved back, so a second call acts on the same popup and the next
  // EnableObject() opens the following one. Before the first popup the value is -1, which is
  // reported.
  if (!InRange("SPCounter - 1", SPCounter - 1, ScenePopups.size(), "ScenePopups")) return;
  if (eng::SceneObject* popup = ScenePopups[size_t(SPCounter - 1)].get()) popup->SetActive(false);
}

void SceneController::DisableObject(eng::SceneObject* object) {
  if (object) object->SetActive(false);
}

void SceneController::EnableSceneAfterSelection() {
  // selectIndex is one-based: answer 2 opens ScenePopups[1], and 0, before any choice, is reported
  // as -1. SPCounter is left alone, so DisableObject() does not follow the popup opened here.
  if (!InRange("selectIndex - 1", selectIndex - 1, ScenePopups.size(), "ScenePopups")) return;
  if (eng::SceneObject* popup = ScenePopups[size_t(selectIndex - 1)].get()) popup->SetActive(true);
}

void SceneController::EnableBoard() {
  // Stores the answer zero-based, so answer 1 is saved as 0. It is written before the scene change
  // that is planned for one second later.
  engine().prefs().SetInt("YARD", selectIndex - 1);
  Invoke("CallNewScene", 1);
}

void SceneController::StartMiniGame() {
  if (eng::TimelinePlayer* player = Player()) player->Pause();
  if (eng::SceneObject* game = MiniGame.get()) {
    game->SetActive(true);
    eng::NoteForPlayer("minigame " + game->name);
  } else
    ContentError("StartMiniGame: no MiniGame set");
}

void SceneController::EnableLevel5Minigame() {
  if (eng::TimelinePlayer* player = Player()) player->Pause();
  eng::SceneObject* tagged = engine().FindWithTag("Level5Minigame");
  // The component is looked up by its type name, so this file needs no declaration of that class.
  // Only its collider is enabled; the object's active state is not changed.
  eng::Component* minigame =
      tagged ? eng::FindComponentByTypeName(*tagged, "Level5Minigame") : nullptr;
  if (!minigame) return ContentError("no object tagged \"Level5Minigame\" with a Level5Minigame");
  if (auto* collider = minigame->gameObject().GetComponent<eng::Collider>())
    collider->SetEnabled(true);
  else
    ContentError("the Level5Minigame object has no collider");
}

// The punishment displays of the HUD, by the operation that opens each.
void SceneController::ShowPunishDisplay(PunishDisplay which) {
  struct Entry {
    const char* field;
    eng::Ref<eng::SceneObject> UIManager::*display;
  };
  // The rows are picked by the numeric value of PunishDisplay, so they must keep the order of that
  // enum: Slap is 0 and gives slapUI, Sling is 4 and gives slingUI. A new enumerator needs a row
  // at the same position, since the index is not checked.
  static constexpr Entry kDisplays[] = {{"slapUI", &UIManager::slapUI},
                                        {"handingUI", &UIManager::handingUI},
                                        {"whippingUI", &UIManager::whippingUI},
                                        {"shockUI", &UIManager::shockUI},
                                        {"slingUI", &UIManager::slingUI}};
  const Entry& entry = kDisplays[size_t(which)];
  UIManager* ui = UIManager::Instance.get();
  // The member pointer is applied to the live display at the time of the call. No display at all
  // and an empty field both end in the same report.
  if (eng::SceneObject* display = ui ? (ui->*entry.display).get() : nullptr)
    display->SetActive(true);
  else
    ContentError(std::string("the display has no ") + entry.field);
}

// These five take no argument, so each can be bound by name alone or used as a delayed action,
// which ShowPunishDisplay with its private enum cannot.
void SceneController::DisplaySlapPunishUI() {
  ShowPunishDisplay(PunishDisplay::Slap);
}
void SceneController::DisplayHangingPunishUI() {
  ShowPunishDisplay(PunishDisplay::Hanging);
}
void SceneController::DisplayWhippingPunishUI() {
  ShowPunishDisplay(PunishDisplay::Whipping);
}
void SceneController::DisplayShockingPunishUI() {
  ShowPunishDisplay(PunishDisplay::Shocking);
}
void SceneController::DisplaySlingPunishUI() {
  ShowPunishDisplay(PunishDisplay::Sling);
}

void SceneController::EnablePauseTaptoContinueButton() {
  // The timeline of the display's director goes first; this director's own player is paused only
  // when the display offers none.
  if (eng::TimelinePlayer* timeline = UIManager::DirectorTimeline())
    timeline->Pause();
  else if (eng::TimelinePlayer* own = Player())
    own->Pause();
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* screen = ui->TaptoContinueScreen.get()) screen->SetActive(true);
}

void SceneController::DisplayFewHoursScreen() {
  eng::Ref<SceneController> self(this);
  // Display and director are looked up when the call fires, not when it is planned, because either
  // may be gone by then.
  auto fire = [self] {
    UIManager* ui = UIManager::Instance.get();
    SceneController* s = self.get();
    if (!ui || !s) return;
    eng::SceneObject* panel = ObjectOf(ui->InScenePanel);
    if (panel) panel->SetActive(false);
    if (SceneFader* fade = As<SceneFader>(ui->fadeScene))
      fade->DoFadeWithText(kFewHoursLater);
    else
      s->ContentError("DisplayFewHoursScreen: the display has no fadeScene");
    // Tested again because the fade call in between may have destroyed the panel.
    if (panel && panel->alive()) panel->SetActive(true);
  };
  eng::Tween::DelayedCall(0.1f, fire, *this).SetDelay(2);
}

void SceneController::GetSecretarySpeechData() {
  UIManager* ui = UIManager::Instance.get();
  if (!ui) return;
  if (speechDatas.empty())
    return ContentError("GetSecretarySpeechData: speechDatas is empty; no secretary line");
  // Replaces the text of the first speech line for the current outcome, so it has to run before
  // ShowDialogue shows entry 0. The line's other fields stay as the scene data set them.
  speechDatas[0].Dialogue = ui->protocolValue.SecretaryText;
}

void SceneController::PlaySecretaryVoiceOver() {
  UIManager* ui = UIManager::Instance.get();
  if (!ui) return;
  eng::Camera* camera = eng::Camera::Main(engine());
  eng::AudioSource* source =
      camera ? camera->gameObject().GetComponent<eng::AudioSource>() : nullptr;
  if (!source) return ContentError("PlaySecretaryVoiceOver: the main camera has no AudioSource");
  // The clip has to be set before Play. The source belongs to the main camera, so whatever clip it
  // held before is replaced.
  source->clip = ui->protocolValue.SecretaryVoiceOver;
  source->Play();
}

void SceneController::ShowRecruitingUI() {
  engine().log().Info("ShowRecruitingUI()");
  if (eng::SceneObject* ui = recruitingUI.get()) ui->SetActive(true);
}

void SceneController::RecuitingTimelineChoice(int choiceNumber) {
  // choiceNumber is zero-based, unlike selectIndex, and goes straight into the array.
  if (!InRange("choiceNumber", choiceNumber, recuitingPlaybackTL.size(), "recuitingPlaybackTL"))
    return;
  StartDirector(recuitingPlaybackTL[size_t(choiceNumber)]);
  // Comes after StartDirector because muting acts on the timeline now set on the player. Choice 0
  // becomes 1 and mutes "Boy_Principal", choice 1 becomes 2 and mutes "Girl_Principal", and higher
  // choices mute nothing.
  GenderChangeAudio(choiceNumber + 1);
}

void SceneController::GenderChangeAudio(int principalGender) {
  const char* track = principalGender == 2   ? "Girl_Principal"
                      : principalGender == 1 ? "Boy_Principal"
                                             : nullptr;
  eng::TimelinePlayer* player = Player();
  if (!track || !player) return;
  // The rebuild follows the mute, so the player's graph is made anew with the track already muted.
  player->Mute(track);
  player->RebuildGraph();
}

void SceneController::IncrementPrefs() {
  eng::Prefs& prefs = engine().prefs();
  LevelController* boot = LevelController::instance.get();
  // Without a LevelController the game counts as one that starts with the intro.
  const bool startWithIntro = boot ? boot->isStartWithPlayIntro : true;
  // With the intro flag at 0 and the intro in use, the first call sets the flag and puts the level
  // at 0, and the second raises it to 1. When the game does not start with the intro, the first
  // call already adds 1 and the flag stays as it is.
  if (prefs.GetInt(ResourceManager::ISPlayIntro_1) != 0 || !startWithIntro) {
    school::Add(engine(), ResourceManager::Level, 1);
  } else {
    prefs.SetInt(ResourceManager::ISPlayIntro_1, 1);
    prefs.SetInt(ResourceManager::Level, 0);
  }
}

// ---- counters ------------------------------------------------------------------------------

void SceneController::SDCounterIncrement(int n) {
  // n may be negative to go back. The result is not checked here; ShowDialogue tests the range
  // when it next uses the counter.
  SDCounter += n;
}
void SceneController::UpdateDialogueCounter(int i) {
  SDCounter = i;
}
void SceneController::UpdateThanksCounter() {
  // Picks the line that answers the last choice: answer 1 leads to speechDatas[4], answer 2 to
  // speechDatas[5]. The script therefore has to hold these lines from index 4 on, in the order of
  // the answers.
  SDCounter = selectIndex + 3;
}
void SceneController::UpdateChoiceCounter(int i) {
  CTCounter = i;
}
void SceneController::UpdateDemandCounter(int i) {
  DTCounter = i;
}
void SceneController::UpdatePopupCounter(int i) {
  // Sets the next popup to open, and with it the one DisableObject() closes: after 3,
  // EnableObject() opens entry 3, while DisableObject() called first would close entry 2.
  SPCounter = i;
}

// ---- delayed actions -----------------------------------------------------------------------

namespace {
// Operations that take an optional argument and do their counter step without one.
bool TakesOptionalArgument(const std::string& name) {
  // Has to list the same names as the OptionalObjectOp registrations below. A name missing here
  // would be refused as a delayed action.
  return name == "EnableObject" || name == "DisableObject";
}
}  // namespace

bool SceneController::IsActionName(const std::string& name) {
  // The registry is the source of valid names, so a method that is not registered cannot be a
  // delayed action. "ShowDialogue" passes, "JumpToFrame" does not because it needs a number, and
  // "EnableObject" passes although it is registered with an object argument.
  const eng::TypeInfo* type = eng::Registry::Get().Find(typeid(SceneController));
  const eng::OpInfo* op = type ? type->FindOp(name) : nullptr;
  return op && (op->arg == eng::ArgKind::None || TakesOptionalArgument(name));
}

void SceneController::ScheduleAction(const std::string& name, float delay) {
  // Checked when the action is planned, so a misspelt name in the scene data is reported at once
  // rather than after the delay.
  if (!IsActionName(name))
    return ContentError("no parameterless operation \"" + name + "\" to call; action dropped");
  Invoke(name, delay);
}

}  // namespace game

// ---- registration --------------------------------------------------------------------------

namespace {
using game::SceneController;

// One name for both forms: without an argument the popup counter step, with one that object.
template <void (SceneController::*Counter)(), void (SceneController::*Given)(eng::SceneObject*)>
eng::OpInfo OptionalObjectOp(const char* name) {
  // The operation is declared as taking an object, yet the call looks at the kind of argument
  // really passed. Both member functions are template arguments, so the lambda needs no captures.
  // The cast is unchecked: self has to be a SceneController.
  return {name, eng::ArgKind::Object, typeid(void), [](void* self, const eng::OpArg& a) {
            auto* s = static_cast<SceneController*>(self);
            if (a.kind == eng::ArgKind::None)
              (s->*Counter)();
            else
              (s->*Given)(eng::OpArgTraits<eng::SceneObject*>::Get(a));
          }};
}

// Scene data can only pass a name: the analytics event of that name.
void EventTriggerByName(SceneController& s, const std::string& eventName) {
  s.EventTrigger({eventName});
}
}  // namespace

// The strings are the names used by scene data and by ScheduleAction, so they have to match that
// data letter for letter, odd spellings included. Renaming a member in C++ is harmless as long as
// its string stays.
ENG_REGISTER_COMPONENT(game::SceneController, "SceneController") {
  using S = game::SceneController;
  t.base<eng::Behaviour>();
  t.field("director", &S::director);
  t.field("playableAssetOnStart", &S::playableAssetOnStart);
  t.field("DirectPlayableTimelines", &S::DirectPlayableTimelines);
  t.field("DPTCounter", &S::DPTCounter);
  t.field("recuitingPlaybackTL", &S::recuitingPlaybackTL);
  t.field("recruitingUI", &S::recruitingUI);
  t.field("sceneStartText", &S::sceneStartText);
  t.field("InSceneTexts", &S::InSceneTexts);
  t.field("ISTCounter", &S::ISTCounter);
  t.field("choicesDatas", &S::choicesDatas);
  t.field("CTCounter", &S::CTCounter);
  t.field("explainChoicesDatas", &S::explainChoicesDatas);
  t.field("ETCounter", &S::ETCounter);
  t.field("demandDatas", &S::demandDatas);
  t.field("DTCounter", &S::DTCounter);
  t.field("speechDatas", &S::speechDatas);
  t.field("SDCounter", &S::SDCounter);
  t.field("ScenePopups", &S::ScenePopups);
  t.field("SPCounter", &S::SPCounter);
  t.field("MiniGame", &S::MiniGame);
  t.field("NextSceneName", &S::NextSceneName);
  t.field("NoSaveScene", &S::NoSaveScene);
  t.field("selectIndex", &S::selectIndex);
  t.field("leaderBoardRank", &S::leaderBoardRank);

  // Timeline control.
  t.op("StartTimeline", &S::StartTimeline);
  t.op("OnDirectPlayTimeline", &S::OnDirectPlayTimeline);
  t.op("PauseTimeline", &S::PauseTimeline);
  t.op("HideDialogue", &S::HideDialogue);
  t.op("FastTimeline", &S::FastTimeline);
  t.op("JumpToFrame", &S::JumpToFrame);
  t.op("LoopTimeline", &S::LoopTimeline);
  t.op("BalckScreenCall", &S::BalckScreenCall);
  // Added by hand because the method takes a signal's data record, while a binding supplies a
  // plain string. The wrapper builds the record from that string.
  t.info().ops.push_back(
      {"EventTrigger", eng::ArgKind::String, typeid(void),
       [](void* self, const eng::OpArg& a) { EventTriggerByName(*static_cast<S*>(self), a.s); }});
  // Script steps.
  t.op("ShowDialogue", &S::ShowDialogue);
  t.op("ShowInSceneText", &S::ShowInSceneText);
  t.op("SceneStartTextCall", &S::SceneStartTextCall);
  t.op("ShowChoices", &S::ShowChoices);
  t.op("ShowDemandExplainChoiceselction", &S::ShowDemandExplainChoiceselction);
  t.op("ShowDemandChoices", &S::ShowDemandChoices);
  t.op("SelectChoice", &S::SelectChoice);
  t.op("SelectExplainChoice", &S::SelectExplainChoice);
  t.op("SelectDemandChoice", &S::SelectDemandChoice);
  // The same overloaded name is given twice on purpose: the type of each template parameter
  // selects the overload, first the one without an argument, then the one taking an object.
  t.info().ops.push_back(OptionalObjectOp<&S::EnableObject, &S::EnableObject>("EnableObject"));
  t.info().ops.push_back(OptionalObjectOp<&S::DisableObject, &S::DisableObject>("DisableObject"));
  t.op("EnableSceneAfterSelection", &S::EnableSceneAfterSelection);
  t.op("EnableBoard", &S::EnableBoard);
  t.op("StartMiniGame", &S::StartMiniGame);
  t.op("EnableLevel5Minigame", &S::EnableLevel5Minigame);
  t.op("DisplaySlapPunishUI", &S::DisplaySlapPunishUI);
  t.op("DisplayHangingPunishUI", &S::DisplayHangingPunishUI);
  t.op("DisplayWhippingPunishUI", &S::DisplayWhippingPunishUI);
  t.op("DisplayShockingPunishUI", &S::DisplayShockingPunishUI);
  t.op("DisplaySlingPunishUI", &S::DisplaySlingPunishUI);
  t.op("EnablePauseTaptoContinueButton", &S::EnablePauseTaptoContinueButton);
  t.op("DisplayFewHoursScreen", &S::DisplayFewHoursScreen);
  t.op("GetSecretarySpeechData", &S::GetSecretarySpeechData);
  t.op("PlaySecretaryVoiceOver", &S::PlaySecretaryVoiceOver);
  t.op("ShowRecruitingUI", &S::ShowRecruitingUI);
  t.op("RecuitingTimelineChoice", &S::RecuitingTimelineChoice);
  t.op("IncrementPrefs", &S::IncrementPrefs);
  t.op("GetRenderTexureImage", &S::GetRenderTexureImage);
  t.op("SetRenderTexureImage", &S::SetRenderTexureImage);
  // Bound without an argument: the report of the current outcome.
  t.op("SetLevelProtocolValue", &S::SetLevelProtocolValueOfCurrentOutcome);
  t.op("DemandRejectionClick", &S::DemandRejectionClick);
  t.op("DisplayBoyGirlPrincipal", &S::DisplayBoyGirlPrincipal);
  t.op("GenderChangeAudio", &S::GenderChangeAudio);
  // Counters.
  t.op("SDCounterIncrement", &S::SDCounterIncrement);
  t.op("UpdateDialogueCounter", &S::UpdateDialogueCounter);
  t.op("UpdateThanksCounter", &S::UpdateThanksCounter);
  t.op("UpdateChoiceCounter", &S::UpdateChoiceCounter);
  t.op("UpdateDemandCounter", &S::UpdateDemandCounter);
  t.op("UpdatePopupCounter", &S::UpdatePopupCounter);
  // Day end.
  t.op("Levelcompletetion", &S::Levelcompletetion);
  t.op("LeaderBoardRank", &S::LeaderBoardRank);
  t.op("ShowGCPanel", &S::ShowGCPanel);
  t.op("GameFailed", &S::GameFailed);
  t.op("CallNewScene", &S::CallNewScene);
  t.op("CallScene", &S::CallScene);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("sceneController", &game::UIManager::sceneController);
}
