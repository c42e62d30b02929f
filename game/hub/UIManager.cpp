/*
 * Keeps the day's labels in step with the saved school values and turns button presses into
 * pauses, fades to another scene and a typed day jump. Value changes go into the saved preferences
 * first and the labels are then rewritten from there, so a label never holds a number of its own.
 * Awake claims the shared Instance and Start looks up the director; the pausing methods reach the
 * director's timeline through both, and do nothing to the day while either is missing.
 */
#include "game/hub/UIManager.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/Roles.h"
#include "game/hub/School.h"

namespace game {

// Awake claims this handle only while it is empty, so a second display in the scene does not take
// over from the first. Callers must test the result of get() for null.
eng::Ref<UIManager> UIManager::Instance;

namespace {

// The label of the debug panel's message: its first child's first child's first child.
eng::Text* DebugMessage(eng::SceneObject& panel) {
  // Each pass goes down one level: panel to child, to grandchild, to the object holding the label.
  // A level without children ends the search with nullptr, so the caller has to test the result.
  eng::SceneObject* o = &panel;
  for (int depth = 0; depth < 3; ++depth) {
    if (o->children().empty()) return nullptr;
    o = o->children().front().get();
  }
  return o->GetComponent<eng::Text>();
}

}  // namespace

// Being static, this goes through Instance and not through the object it is called on: a second
// display would still pause the day of the first one's director.
eng::TimelinePlayer* UIManager::DirectorTimeline() {
  UIManager* ui = Instance.get();
  DayDirector* director = ui ? As<DayDirector>(ui->sceneController) : nullptr;
  return director ? director->DayTimeline() : nullptr;
}

void UIManager::Awake() {
  if (!Instance) Instance = this;
}

void UIManager::Start() {
  // The director is found by its role, so it is cast to Component to obtain an id, and the handle
  // is built from that id. The cast is to a reference, which throws std::bad_cast if the role were
  // ever played by something that is not a component.
  if (DayDirector* director = engine().FindObjectOfType<DayDirector>())
    sceneController =
        eng::Ref<SceneController>::FromId(dynamic_cast<eng::Component&>(*director).id());
  UpdateProtocol();
}

void UIManager::UpdateProtocol() {
  // The funds are written only when the in-scene panel plays the InSceneStatus role; the other
  // texts below do not depend on that panel.
  if (InSceneStatus* panel = As<InSceneStatus>(InScenePanel))
    panel->ShowFunds(school::SavedFunds(engine()));
  UpdateStatusTexts();
}

// Reads every value afresh, the two capacities included, so a raised MAX_STUDENT shows up at the
// next call even when the student count has not changed.
void UIManager::UpdateStatusTexts() {
  eng::Prefs& prefs = engine().prefs();
  using R = ResourceManager;
  school::SetText(diamondText, std::to_string(prefs.GetInt(R::Diamond)));
  school::SetText(studentCountText, school::CountOfCapacity(prefs.GetInt(R::StudentCount),
                                                            prefs.GetInt(R::MAX_STUDENT)));
  school::SetText(studentHappinessText, school::Percent(prefs.GetInt(R::StudentHappiness)));
  school::SetText(teacherCountText, school::CountOfCapacity(prefs.GetInt(R::TeacherCount),
                                                            prefs.GetInt(R::MAX_TEACHER)));
  school::SetText(teacherHappinessText, school::Percent(prefs.GetInt(R::TeacherHappiness)));
}

// The arguments are changes, not new totals: passing 5 as studentCount in two calls asks for 10
// more students in all.
void UIManager::SetProtocolValue(int money, int studentCount, int studentHappiness,
                                 int teacherCount, int teacherHappiness) {
  using R = ResourceManager;
  const std::pair<const char*, int> changes[] = {{R::Money, money},
                                                 {R::StudentCount, studentCount},
                                                 {R::StudentHappiness, studentHappiness},
                                                 {R::TeacherCount, teacherCount},
                                                 {R::TeacherHappiness, teacherHappiness}};
  // All five changes are stored before the labels are redrawn once, so no text is written from a
  // half-applied outcome. Money is among them, hence UpdateProtocol and not UpdateStatusTexts.
  for (auto& [key, change] : changes) school::Add(engine(), key, change);
  UpdateProtocol();
}

void UIManager::InitCounters() {
  eng::SceneObject* panel = ProtocolPanel.get();
  // activeInHierarchy also covers a panel whose own switch is on but whose parent is off; the
  // counters are then left alone.
  if (!panel || !panel->activeInHierarchy()) return;
  for (const eng::Ref<ProtocolView>* counter :
       {&moneyScoreProtocol, &studentCountProtocol, &studentHappinessProtocol,
        &teacherCountProtocol, &teacherHappinessProtocol}) {
    // The same handle is viewed in two ways: Behaviour tells whether the counter is active and
    // enabled, StatCounter offers Init. A counter that fails either cast, or is disabled, is
    // skipped while the others still restart.
    auto* behaviour = As<eng::Behaviour>(*counter);
    StatCounter* view = As<StatCounter>(*counter);
    if (behaviour && view && behaviour->isActiveAndEnabled()) view->Init();
  }
}

// Shows the outcome passed in and neither reads nor changes the saved values, so it can be called
// before or after SetProtocolValue.
void UIManager::DisplayProtocolData(const ProtocolValue& value, eng::Text* money,
                                    eng::Text* studentCount, eng::Text* teacherCount) {
  school::SetText(money, std::to_string(value.TotalMoney()));
  school::SetText(studentCount, std::to_string(value.studentCount));
  school::SetText(teacherCount, std::to_string(value.teacherCount));
}

void UIManager::PlayPartical(eng::ParticleEffect* particle) {
  if (!particle) return;
  // The effect may sit on an object that is switched off, so the object is activated before the
  // effect is played.
  particle->gameObject().SetActive(true);
  particle->Play(true);
}

void UIManager::SettingBtnclick() {
  eng::NoteForPlayer("settings opened");
  // Closing the settings resumes only a day that opening them paused, never a waiting decision.
  settingsPausedTheDay = false;
  // Only a timeline that is Playing is paused and remembered. If ShowNextBtn has already paused
  // the day, this test fails and the flag stays false.
  if (eng::TimelinePlayer* timeline = DirectorTimeline();
      timeline && timeline->state() == eng::TimelinePlayer::State::Playing) {
    timeline->Pause();
    settingsPausedTheDay = true;
  }
  // ObjectOf looks the panel up by id in the object table, which works without the full definition
  // of UI_Settings.
  if (eng::SceneObject* settings = ObjectOf(settingPanel)) settings->SetActive(true);
}

// Pauses whatever state the timeline is in and leaves settingsPausedTheDay alone, so this pause is
// not mistaken for one made by the settings screen.
void UIManager::ShowNextBtn() {
  eng::NoteForPlayer("next button");
  if (eng::TimelinePlayer* timeline = DirectorTimeline()) timeline->Pause();
  if (eng::Transform* button = NextBtnGO.get()) {
    // A shrink started by BtnNext may still be running; without stopping it, two tweens would set
    // the same scale. BtnNext does the same for a grow in progress.
    eng::Tween::KillTarget(*button);
    // OutBack swings a little past full size before it settles at 1.
    eng::Tween::Scale(*button, 1, 0.5f).SetEase(eng::Ease::OutBack);
  }
}

// Shrinks the button to nothing but does not restart the timeline here; what follows is left to
// the director's HideDialogue.
void UIManager::BtnNext() {
  if (eng::Transform* button = NextBtnGO.get()) {
    eng::Tween::KillTarget(*button);
    eng::Tween::Scale(*button, 0, 0.5f);
  }
  if (DayDirector* director = As<DayDirector>(sceneController)) director->HideDialogue();
}

// The name is only stored. BtnRetry does not use it: it asks the boot object for the saved day
// instead.
void UIManager::ShowFailedScreen(const std::string& nextScene) {
  nextSceneName = nextScene;
  if (eng::SceneObject* screen = FailedScreen.get()) screen->SetActive(true);
  eng::NoteForPlayer("failure screen");
}

// Stops the reward meter, closes whichever end screens are open, then fades to the scene of the
// saved day. It serves both the completion screen and the failure panel, so each is tested on its
// own.
void UIManager::BtnRetry() {
  // The reward meter's sweeps stop before the scene goes.
  if (RewardMeter* meter = LiveRole<RewardMeter>::Get()) meter->CancelTweeen();
  if (eng::SceneObject* completion = ObjectOf(gameCompletation);
      completion && completion->activeSelf())
    completion->SetActive(false);
  if (eng::SceneObject* failed = LevelFailedPanel.get(); failed && failed->activeSelf())
    failed->SetActive(false);

  DaySequence* boot = LiveRole<DaySequence>::Get();
  SceneFader* fade = As<SceneFader>(fadeScene);
  if (!boot || !fade) {
    engine().log().Error("UIManager: retry needs the boot object and the fade");
    return;
  }
  const std::string day = boot->SavedDayScene();
  // An empty name means the boot object knows no day scene, and the fade must not be started
  // without a target.
  if (day.empty()) {
    engine().log().Error("UIManager: retry found no day scenes in the boot object");
    return;
  }
  fade->NewSceneFade(day);
}

void UIManager::EnbleDisbleDebugPanel() {
  // Flips the panel's own switch, so the same button opens and closes it.
  if (eng::SceneObject* panel = DebugPanel.get()) panel->SetActive(!panel->activeSelf());
}

// Days are numbered from 0. With a DayCount of 10, typing 0 to 9 jumps, while 10 or -1 shows the
// note. Empty input, or text that is not a whole number, returns silently and leaves the panel
// open.
void UIManager::SubmitBtnclick() {
  eng::InputField* field = getLevelNumberInputField.get();
  if (!field || field->text.empty()) return;
  const std::optional<int> typed = school::WholeNumber(field->text);
  if (!typed) return;
  DaySequence* boot = LiveRole<DaySequence>::Get();
  if (!boot) {
    engine().log().Error("UIManager: the day jump needs the boot object");
    return;
  }
  const int n = *typed;
  const int count = boot->DayCount();
  engine().log().Info("level number : " + std::to_string(n) + "-" + std::to_string(count));
  eng::SceneObject* panel = DebugPanel.get();
  if (n >= 0 && n < count) {
    if (panel) panel->SetActive(false);
    // MoveToGame takes no argument, so the chosen day has to be saved under Level before the call.
    engine().prefs().SetInt(ResourceManager::Level, n);
    boot->MoveToGame();
    return;
  }
  eng::Ref<eng::Text> message = panel ? DebugMessage(*panel) : nullptr;
  if (eng::Text* label = message.get())
    label->text = "Total " + std::to_string(count - 1) + " levels are available";
  // The delayed call runs two seconds later, when label or panel may be gone. It therefore
  // captures handles and looks both up again instead of keeping raw pointers.
  eng::Ref<eng::SceneObject> panelRef = panel;
  eng::Tween::DelayedCall(
      2,
      [message, panelRef] {
        // The note is cleared before the panel closes, so it is not still there when the panel is
        // next opened.
        if (eng::Text* label = message.get()) label->text.clear();
        if (eng::SceneObject* p = panelRef.get()) p->SetActive(false);
      },
      *this);
}

bool UIManager::IsPointerOverUIObject() {
  return eng::EventSystem::Current().RaycastUi(eng::Input::mousePosition()) != nullptr;
}

}  // namespace game

// The strings are the names by which members are found, odd spellings included. Renaming a C++
// member is harmless as long as its string stays the same.
ENG_REGISTER_COMPONENT(game::UIManager, "UIManager") {
  using U = game::UIManager;
  t.base<eng::Behaviour>();
  t.field("eventIndex", &U::eventIndex);
  t.field("minTeacher", &U::minTeacher);
  t.field("minStudent", &U::minStudent);
  t.field("incrementDiamond", &U::incrementDiamond);
  t.field("FailedScreen", &U::FailedScreen);
  t.field("NextBtnGO", &U::NextBtnGO);
  t.field("LoadingScreen", &U::LoadingScreen);
  t.field("LevelFailedPanel", &U::LevelFailedPanel);
  t.field("TapTapMiniGameCanvas", &U::TapTapMiniGameCanvas);
  t.field("acceptRejectScreen", &U::acceptRejectScreen);
  t.field("greenZoneScreen", &U::greenZoneScreen);
  t.field("infinityIndicatorScreen", &U::infinityIndicatorScreen);
  // Handles to screens of the subsystems are registered by the subsystem that owns the type.
  t.field("PauseTapScreen", &U::PauseTapScreen);
  t.field("TaptoContinueScreen", &U::TaptoContinueScreen);
  t.field("levelcounter", &U::levelcounter);
  t.field("diamondText", &U::diamondText);
  t.field("studentCountText", &U::studentCountText);
  t.field("studentHappinessText", &U::studentHappinessText);
  t.field("teacherCountText", &U::teacherCountText);
  t.field("teacherHappinessText", &U::teacherHappinessText);
  t.field("ProtocolPanel", &U::ProtocolPanel);
  t.field("confitiPartical", &U::confitiPartical);
  t.field("DebugPanel", &U::DebugPanel);
  t.field("getLevelNumberInputField", &U::getLevelNumberInputField);
  t.field("levelSSImage", &U::levelSSImage);
  t.field("renderTexture", &U::renderTexture);
  t.field("protocolValue", &U::protocolValue);
  t.field("Fadeobject", &U::Fadeobject);
  t.field("slapUI", &U::slapUI);
  t.field("shockUI", &U::shockUI);
  t.field("handingUI", &U::handingUI);
  t.field("whippingUI", &U::whippingUI);
  t.field("slingUI", &U::slingUI);
  t.field("ConfettiPS", &U::ConfettiPS);
  t.field("nextSceneName", &U::nextSceneName);
  // Methods listed here can be called by name. SetProtocolValue, UpdateStatusTexts,
  // DisplayProtocolData and InitCounters are not listed, so this table does not offer them.
  t.op("UpdateProtocol", &U::UpdateProtocol);
  t.op("PlayPartical", &U::PlayPartical);
  t.op("SettingBtnclick", &U::SettingBtnclick);
  t.op("ShowNextBtn", &U::ShowNextBtn);
  t.op("BtnNext", &U::BtnNext);
  t.op("ShowFailedScreen", &U::ShowFailedScreen);
  t.op("BtnRetry", &U::BtnRetry);
  t.op("EnbleDisbleDebugPanel", &U::EnbleDisbleDebugPanel);
  t.op("SubmitBtnclick", &U::SubmitBtnclick);
}
