/*
 * Runs a scene's display: it shows the saved stats and answers the buttons for settings, next,
 * retry and the debug day jump. Awake claims the shared Instance and Start finds the director; the
 * static helpers then lead from Instance to the director and its timeline. Stats and the current
 * day live in the engine's prefs, so code here writes the prefs first and then refreshes the
 * labels or changes the scene. Panels and labels are references set through the registration at
 * the end, and a missing one is skipped.
 */
#include "game/story/UIManager.h"

#include "engine/core/Transcript.h"

#include <charconv>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/FadeScene.h"
#include "game/shell/LevelController.h"
#include "game/shell/ResourceManager.h"
#include "game/shell/UI_Settings.h"
#include "game/status/CameraVideoPanel.h"
#include "game/status/GameCompletation.h"
#include "game/status/NotEnoughProtocolValue.h"
#include "game/status/PopularityPanel.h"
#include "game/status/ProtocolView.h"
#include "game/story/ChoicePanels.h"
#include "game/story/Dialogue.h"
#include "game/story/SceneController.h"

namespace game {

eng::Ref<UIManager> UIManager::Instance;

namespace {

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text = text;
}

// A whole number and nothing else; nullopt for empty text, signs alone, fractions or overflow.
std::optional<int> WholeNumber(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+7"
  // gives 7.
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 with `stop` short of
  // the end and is refused. "99999999999" does not fit an int and comes back with an error. The
  // first test covers empty text and a lone plus.
  if (begin == end || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The label of the debug panel's message: its first child's first child's first child.
eng::Text* DebugMessage(eng::SceneObject& panel) {
  eng::SceneObject* o = &panel;
  for (int depth = 0; depth < 3; ++depth) {
    // Calling front() on an empty list is undefined, so a panel built differently ends the walk
    // here and simply has no message label.
    if (o->children().empty()) return nullptr;
    o = o->children().front().get();
  }
  return o->GetComponent<eng::Text>();
}

}  // namespace

// Null when there is no display or it has no director.
SceneController* UIManager::Director() {
  UIManager* ui = Instance.get();
  return ui ? ui->sceneController.get() : nullptr;
}

// Folds three cases into one null: no display, no director, or a director without a player.
// Callers need a single test.
eng::TimelinePlayer* UIManager::DirectorTimeline() {
  SceneController* director = Director();
  return director ? director->director.get() : nullptr;
}

// The first display to wake keeps the place; a later one does not replace it while Instance is
// still set.
void UIManager::Awake() {
  if (!Instance) Instance = this;
}

// A director found in the scene takes precedence over the reference from scene data, which stays
// only if none is found.
void UIManager::Start() {
  if (SceneController* director = engine().FindObjectOfType<SceneController>())
    sceneController = director;
}

// Reads everything again from the prefs and keeps no copy, so it has to be called after a stat
// changes for the labels to follow.
void UIManager::UpdateProtocol() {
  eng::Prefs& prefs = engine().prefs();
  using R = ResourceManager;
  auto value = [&](const char* key) { return std::to_string(prefs.GetInt(key)); };
  // The money label belongs to the scene panel, not to the display, and is skipped when that panel
  // is absent.
  if (InSceneScreen* panel = InScenePanel.get()) SetText(panel->MoneyText, value(R::Money));
  SetText(diamondText, value(R::Diamond));
  SetText(studentCountText, value(R::StudentCount) + "/" + value(R::MAX_STUDENT));
  SetText(studentHappinessText, value(R::StudentHappiness) + R::PERCENT_SIGN);
  SetText(teacherCountText, value(R::TeacherCount) + "/" + value(R::MAX_TEACHER));
  SetText(teacherHappinessText, value(R::TeacherHappiness) + R::PERCENT_SIGN);
}

// The arguments are changes, not new totals: with 500 saved, a money value of -200 leaves 300.
void UIManager::SetProtocolValue(int money, int studentCount, int studentHappiness,
                                 int teacherCount, int teacherHappiness) {
  eng::Prefs& prefs = engine().prefs();
  using R = ResourceManager;
  const std::pair<const char*, int> changes[] = {{R::Money, money},
                                                 {R::StudentCount, studentCount},
                                                 {R::StudentHappiness, studentHappiness},
                                                 {R::TeacherCount, teacherCount},
                                                 {R::TeacherHappiness, teacherHappiness}};
  for (auto& [key, change] : changes) prefs.SetInt(key, prefs.GetInt(key) + change);
  // Once, after all the sums are saved, so the labels show the finished result.
  UpdateProtocol();
}

// Writes one outcome into labels chosen by the caller, each of which may be null. It does not
// touch the saved stats, and the money shown is the computed TotalMoney().
void UIManager::DisplayProtocolData(const ProtocolValue& value, eng::Text* money,
                                    eng::Text* studentCount, eng::Text* teacherCount) {
  if (money) money->text = std::to_string(value.TotalMoney());
  if (studentCount) studentCount->text = std::to_string(value.studentCount);
  if (teacherCount) teacherCount->text = std::to_string(value.teacherCount);
}

// Switches the effect's object on before playing, so an effect may wait inactive in the scene.
void UIManager::PlayPartical(eng::ParticleEffect* particle) {
  if (!particle) return;
  particle->gameObject().SetActive(true);
  particle->Play(true);
}

void UIManager::SettingBtnclick() {
  eng::NoteForPlayer("settings opened");
  // Closing the settings resumes only a day that opening them paused, never a waiting decision.
  settingsPausedTheDay = false;
  // Only a playing timeline is paused and remembered. With none, or one that already stands still,
  // the panel opens and the flag stays false.
  if (eng::TimelinePlayer* timeline = DirectorTimeline();
      timeline && timeline->state() == eng::TimelinePlayer::State::Playing) {
    timeline->Pause();
    settingsPausedTheDay = true;
  }
  if (eng::SceneObject* settings = ObjectOf(settingPanel)) settings->SetActive(true);
}

// Stops the day and grows the button to full size; BtnNext is the counterpart that shrinks it.
void UIManager::ShowNextBtn() {
  eng::NoteForPlayer("next button");
  if (eng::TimelinePlayer* timeline = DirectorTimeline()) timeline->Pause();
  if (eng::Transform* button = NextBtnGO.get()) {
    // Ends a shrink that BtnNext may have left running, as two tweens would otherwise pull the
    // same scale in different directions.
    eng::Tween::KillTarget(*button);
    eng::Tween::Scale(*button, 1, 0.5f).SetEase(eng::Ease::OutBack);
  }
}

// Scales the button to 0 without deactivating it, so ShowNextBtn can grow it again. The timeline
// is not resumed here; the only call to the director is HideDialogue.
void UIManager::BtnNext() {
  if (eng::Transform* button = NextBtnGO.get()) {
    eng::Tween::KillTarget(*button);
    eng::Tween::Scale(*button, 0, 0.5f);
  }
  if (SceneController* director = sceneController.get()) director->HideDialogue();
}

// The name is stored before the screen is shown, so it is in place when the player can act.
void UIManager::ShowFailedScreen(const std::string& nextScene) {
  nextSceneName = nextScene;
  if (eng::SceneObject* screen = FailedScreen.get()) screen->SetActive(true);
  eng::NoteForPlayer("failure screen");
}

// Starts the day saved under Level again through the fade; nextSceneName plays no part. The panels
// are put away first, before the boot object and the fade are checked.
void UIManager::BtnRetry() {
  // The reward meter's sweeps stop before the scene goes. It is reached by its registered
  // operation, so the display needs no compile-time knowledge of the completion screen.
  const eng::TypeInfo* meterType = eng::Registry::Get().Find("MetterReward");
  // Find gives null when no such type is registered, and the sweep through the scene is then
  // skipped.
  if (meterType && meterType->isComponent) {
    engine().ForEachObject(
        [&](eng::SceneObject& o) {
          for (auto& c : o.components()) {
            // A component may have no registered type, hence the null test. IsA also matches types
            // derived from the meter. The operation is found by its string, so the spelling must
            // match the registered one exactly.
            const eng::TypeInfo* type = eng::Registry::Get().TypeOf(*c);
            if (type && type->IsA(*meterType))
              eng::Registry::Get().Call(*c, "CancelTweeen", eng::OpArg{});
          }
        },
        false);
  }
  if (eng::SceneObject* completion = ObjectOf(gameCompletation);
      completion && completion->activeSelf())
    completion->SetActive(false);
  if (eng::SceneObject* failed = LevelFailedPanel.get(); failed && failed->activeSelf())
    failed->SetActive(false);

  LevelController* boot = LevelController::instance.get();
  FadeScene* fade = fadeScene.get();
  if (!boot || !fade) {
    engine().log().Error("UIManager: retry needs the boot object and the fade");
    return;
  }
  // Turns the saved level into an index into the boot object's day list, given the length of that
  // list.
  const int index = LevelController::DayIndex(engine().prefs().GetInt(ResourceManager::Level),
                                              int(boot->levelName.size()));
  // A negative result means there is no day to load, and it must not reach the size_t cast below,
  // where it would become a huge index.
  if (index < 0) {
    engine().log().Error("UIManager: retry found no day scenes in the boot object");
    return;
  }
  fade->NewSceneFade(boot->levelName[size_t(index)]);
}

void UIManager::EnbleDisbleDebugPanel() {
  if (eng::SceneObject* panel = DebugPanel.get()) panel->SetActive(!panel->activeSelf());
}

// Jumps to a typed day number. Empty text or anything but a whole number leaves the panel open and
// says nothing.
void UIManager::SubmitBtnclick() {
  eng::InputField* field = getLevelNumberInputField.get();
  if (!field || field->text.empty()) return;
  const std::optional<int> typed = WholeNumber(field->text);
  if (!typed) return;
  LevelController* boot = LevelController::instance.get();
  if (!boot) {
    engine().log().Error("UIManager: the day jump needs the boot object");
    return;
  }
  const int n = *typed;
  const int count = int(boot->levelName.size());
  engine().log().Info("level number : " + std::to_string(n) + "-" + std::to_string(count));
  eng::SceneObject* panel = DebugPanel.get();
  // Days count from 0, so with 30 scenes 0 to 29 are accepted, and 30 brings up the message "Total
  // 29 levels are available".
  if (n >= 0 && n < count) {
    if (panel) panel->SetActive(false);
    // MoveToGame is given no day, so the chosen one must be saved before the call.
    engine().prefs().SetInt(ResourceManager::Level, n);
    boot->MoveToGame();
    return;
  }
  // Without a debug panel there is no label, and the refusal passes without a message.
  eng::Ref<eng::Text> message = panel ? DebugMessage(*panel) : nullptr;
  if (eng::Text* label = message.get())
    label->text = "Total " + std::to_string(count - 1) + " levels are available";
  // The delayed call holds references instead of raw pointers and tests them again, since the
  // panel may be gone by the time it runs.
  eng::Ref<eng::SceneObject> panelRef = panel;
  eng::Tween::DelayedCall(
      2,
      [message, panelRef] {
        // Clears the message before hiding the panel, so the old text is not there when the panel
        // is opened next.
        if (eng::Text* label = message.get()) label->text.clear();
        if (eng::SceneObject* p = panelRef.get()) p->SetActive(false);
      },
      *this);
}

// True when the mouse position hits an element of the interface, which lets a caller tell a press
// on the UI from one on the scene behind it.
bool UIManager::IsPointerOverUIObject() {
  return eng::EventSystem::Current().RaycastUi(eng::Input::mousePosition()) != nullptr;
}

}  // namespace game

// Lists the members that can be set by name. A new panel reference needs a line here as well as
// its declaration, or it cannot be filled in this way.
ENG_REGISTER_COMPONENT(game::UIManager, "UIManager") {
  using U = game::UIManager;
  t.base<eng::Behaviour>();
  t.field("eventIndex", &U::eventIndex);
  t.field("minTeacher", &U::minTeacher);
  t.field("minStudent", &U::minStudent);
  t.field("incrementDiamond", &U::incrementDiamond);
  t.field("fadeScene", &U::fadeScene);
  t.field("sceneText", &U::sceneText);
  t.field("choiceSelection", &U::choiceSelection);
  t.field("ExplainChoiceselction", &U::ExplainChoiceselction);
  t.field("choiceSelectionWith3", &U::choiceSelectionWith3);
  t.field("demandSelection", &U::demandSelection);
  t.field("FailedScreen", &U::FailedScreen);
  t.field("NextBtnGO", &U::NextBtnGO);
  t.field("LoadingScreen", &U::LoadingScreen);
  t.field("gameCompletation", &U::gameCompletation);
  t.field("InScenePanel", &U::InScenePanel);
  t.field("LevelFailedPanel", &U::LevelFailedPanel);
  t.field("settingPanel", &U::settingPanel);
  t.field("TapTapMiniGameCanvas", &U::TapTapMiniGameCanvas);
  t.field("acceptRejectScreen", &U::acceptRejectScreen);
  t.field("greenZoneScreen", &U::greenZoneScreen);
  t.field("infinityIndicatorScreen", &U::infinityIndicatorScreen);
  // `tutorial` is read once the minigames' tutorial manager exists.
  t.field("PauseTapScreen", &U::PauseTapScreen);
  t.field("TaptoContinueScreen", &U::TaptoContinueScreen);
  t.field("levelcounter", &U::levelcounter);
  t.field("diamondText", &U::diamondText);
  t.field("studentCountText", &U::studentCountText);
  t.field("studentHappinessText", &U::studentHappinessText);
  t.field("teacherCountText", &U::teacherCountText);
  t.field("teacherHappinessText", &U::teacherHappinessText);
  t.field("moneyScoreProtocol", &U::moneyScoreProtocol);
  t.field("studentCountProtocol", &U::studentCountProtocol);
  t.field("studentHappinessProtocol", &U::studentHappinessProtocol);
  t.field("teacherCountProtocol", &U::teacherCountProtocol);
  t.field("teacherHappinessProtocol", &U::teacherHappinessProtocol);
  t.field("ProtocolPanel", &U::ProtocolPanel);
  t.field("confitiPartical", &U::confitiPartical);
  t.field("sceneController", &U::sceneController);
  t.field("DebugPanel", &U::DebugPanel);
  t.field("CameraTVPanel", &U::CameraTVPanel);
  t.field("demandRejectionScreen", &U::demandRejectionScreen);
  t.field("getLevelNumberInputField", &U::getLevelNumberInputField);
  t.field("levelSSImage", &U::levelSSImage);
  t.field("renderTexture", &U::renderTexture);
  // Holds the latest outcome; the director writes it on a rejection, and the report and popularity
  // screens are fed from it.
  t.field("protocolValue", &U::protocolValue);
  t.field("Fadeobject", &U::Fadeobject);
  t.field("NotEnoughProtocolValue", &U::NotEnoughProtocolValue);
  t.field("slapUI", &U::slapUI);
  t.field("shockUI", &U::shockUI);
  t.field("handingUI", &U::handingUI);
  t.field("whippingUI", &U::whippingUI);
  t.field("slingUI", &U::slingUI);
  t.field("ConfettiPS", &U::ConfettiPS);
  t.field("nextSceneName", &U::nextSceneName);
  // Operations can be called by name, as BtnRetry itself does with the meter. SetProtocolValue and
  // DisplayProtocolData are not listed and are reached from C++ only.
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
