// The end of a day, the screen capture and the video report.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/Roles.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/story/ChoiceOutcomes.h"
#include "game/story/Dialogue.h"
#include "game/story/SceneController.h"

namespace game {

namespace {
constexpr int kRankStep = 200;  // places a completed day moves the school up
// How long the confetti has the screen before ShowGCPanel is invoked.
constexpr float kConfettiTime = 2;
// The wait between raising the fade object and filling in the report behind it.
constexpr float kReportDelay = 0.2f;

}  // namespace

// ---- day end ------------------------------------------------------------------------------

void SceneController::Levelcompletetion() {
  // Closes the day in a fixed order: the new rank is saved, the timeline stops, the confetti
  // plays, and the completion screen follows after kConfettiTime. Without a display the rank is
  // still saved.
  engine().log().Info("Levelcompletetion()");
  // 0LL makes the subtraction 64-bit, so a very low saved rank cannot overflow before ClampToInt
  // narrows the result.
  LeaderBoardRank(
      school::ClampToInt(engine().prefs().GetInt(ResourceManager::SchoolRank) - 0LL - kRankStep));
  if (eng::TimelinePlayer* player = Player()) player->Pause();
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::ParticleEffect* confetti = ui->ConfettiPS.get()) ui->PlayPartical(confetti);
  // The method is named by a string, so renaming ShowGCPanel means changing it here as well.
  Invoke("ShowGCPanel", kConfettiTime);
}

// The field keeps the rank as given, while the saved one never drops below 1. From a saved 350 a
// day gives 150 in both; the next day gives -50 in the field and 1 in the prefs.
void SceneController::LeaderBoardRank(int rank) {
  leaderBoardRank = rank;
  engine().prefs().SetInt(ResourceManager::SchoolRank, rank < 2 ? 1 : rank);
}

void SceneController::ShowGCPanel() {
  UIManager* ui = UIManager::Instance.get();
  eng::SceneObject* screen = ui ? ObjectOf(ui->gameCompletation) : nullptr;
  if (!screen) return ContentError("ShowGCPanel: the display has no gameCompletation");
  screen->SetActive(true);
  eng::Tween::Scale(screen->transform(), 1, 1).SetEase(eng::Ease::OutBack);
  // The screen is already visible at this point, so an object of the wrong type is shown without
  // its figures and reported.
  if (CompletionScreen* completion = As<CompletionScreen>(ui->gameCompletation))
    completion->Info();
  else
    ContentError("ShowGCPanel: the display's gameCompletation is not a completion screen");
}

void SceneController::GameFailed(const std::string& nextSceneName) {
  if (UIManager* ui = UIManager::Instance.get())
    ui->ShowFailedScreen(nextSceneName);
  else
    ContentError("GameFailed: no display to show the failed screen on");
}

// Settles the scene name first, then prefers the display's fade for the change. Without a boot
// object NextSceneName is used as it stands.
void SceneController::CallNewScene() {
  // A name outside the build list would leave the player on a black screen.
  std::string next = NextSceneName;
  if (LevelController* boot = LevelController::instance.get())
    next = boot->LoadableOrNextDay(next, "CallNewScene");
  UIManager* ui = UIManager::Instance.get();
  if (SceneFader* fade = ui ? As<SceneFader>(ui->fadeScene) : nullptr)
    return fade->NewSceneFade(next);
  // Without a fade the day must still move on.
  engine().log().Warn("CallNewScene: no fadeScene; loading " + next + " at once");
  engine().System<eng::SceneManager>().LoadScene(next);
}

// Names no scene to the fade. Without a fade the boot object makes the move, and with neither only
// the warning remains.
void SceneController::CallScene() {
  UIManager* ui = UIManager::Instance.get();
  if (SceneFader* fade = ui ? As<SceneFader>(ui->fadeScene) : nullptr) return fade->NewSceneFade();
  engine().log().Warn("CallScene: no fadeScene; loading the saved day at once");
  if (LevelController* boot = LevelController::instance.get()) boot->MoveToGame();
}

// ---- screen capture and video report -----------------------------------------------------

std::filesystem::path SceneController::CapturePath() const {
  // An empty path means there is no data folder, and both CaptureScreen and LoadSprite test for
  // it. Capture and report share this path, which is how the report finds the picture.
  const std::filesystem::path& folder = engine().dataDir();
  return folder.empty() ? std::filesystem::path() : folder / kCaptureFile;
}

void SceneController::GetRenderTexureImage() {
  if (!StartCoroutine(CaptureScreen(), "CaptureScreen"))
    engine().log().Warn("GetRenderTexureImage: the director is not active; no capture");
}

// Hides the scene panel, lets a frame finish without it, then asks for the capture. The panel
// comes back in the callback, not at the end of this routine.
eng::Routine SceneController::CaptureScreen() {
  co_await eng::NextFrame();
  // Finds the panel anew on each use, since the display may change while the routine waits. It
  // captures nothing, so `restore` can carry its own copy beyond the life of the coroutine.
  auto panel = [] {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ObjectOf(ui->InScenePanel) : nullptr;
  };
  if (eng::SceneObject* p = panel()) p->SetActive(false);
  co_await eng::EndOfFrame();
  const std::filesystem::path path = CapturePath();
  // The flag is ignored on purpose of the panel's return: it is shown again whether the capture
  // worked or not.
  auto restore = [panel](bool) {
    if (eng::SceneObject* p = panel()) p->SetActive(true);
  };
  // The panel is already hidden, so this early way out has to bring it back itself.
  if (path.empty()) {
    engine().log().Warn("GetRenderTexureImage: no data folder; the screen is not captured");
    restore(false);
    co_return;
  }
  engine().System<eng::ScreenCapture>().RequestCapture(path, restore);
}

// Raises the fade object at once and builds the report in a delayed call: camera target, captured
// picture, then the screen and its animation.
void SceneController::SetRenderTexureImage() {
  UIManager* ui = UIManager::Instance.get();
  if (!ui) return ContentError("SetRenderTexureImage: no display");
  if (eng::SceneObject* fade = ui->Fadeobject.get()) fade->SetActive(true);
  eng::Ref<SceneController> self(this);
  eng::Tween::DelayedCall(
      kReportDelay,
      [self] {
        // Director and display are both looked up again, because either may have gone during the
        // delay.
        SceneController* s = self.get();
        UIManager* display = UIManager::Instance.get();
        if (!s || !display) return;
        if (eng::SceneObject* tagged = s->engine().FindWithTag("RenderCamera"))
          if (auto* camera = tagged->GetComponent<eng::Camera>())
            camera->targetTexture = display->renderTexture;
        // If no capture exists, LoadSprite gives an empty sprite and the picture is cleared.
        if (eng::Image* picture = display->levelSSImage.get())
          picture->sprite = LoadSprite(s->CapturePath());
        if (eng::SceneObject* report = ObjectOf(display->CameraTVPanel)) {
          report->SetActive(true);
          if (ReportScreen* screen = As<ReportScreen>(display->CameraTVPanel))
            screen->AnimateVideoScreen();
          else
            s->ContentError("SetRenderTexureImage: the display's CameraTVPanel is not a report");
        }
      },
      *this);
}

// A missing file gives an empty sprite without a word; a file that exists but cannot be loaded
// also logs a warning.
eng::Asset<eng::SpriteAsset> SceneController::LoadSprite(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload makes a failed lookup count as "not there" instead of throwing.
  if (path.empty() || !std::filesystem::exists(path, ec)) return {};
  std::string error;
  eng::Asset<eng::SpriteAsset> sprite = eng::LoadPictureSprite(path, &error);
  if (!sprite)
    if (eng::Engine* e = eng::Engine::CurrentOrNull()) e->log().Warn("LoadSprite: " + error);
  return sprite;
}

// The report's labels and the popularity screens belong to the status screens; the director
// only hands them the outcome.
void SceneController::SetLevelProtocolValue(const ProtocolValue& protocolValue) {
  UIManager* ui = UIManager::Instance.get();
  if (ReportScreen* report = ui ? As<ReportScreen>(ui->CameraTVPanel) : nullptr)
    report->SetLevelProtocolValue(protocolValue);
}

void SceneController::SetLevelProtocolValueOfCurrentOutcome() {
  // The outcome is the one last stored on the display, for example by a rejection in
  // SelectExplainChoice.
  if (UIManager* ui = UIManager::Instance.get()) SetLevelProtocolValue(ui->protocolValue);
}

void SceneController::ChangeTextColorInVideoScreen(eng::Text* infoText, int Amount) {
  school::ShowAmount(infoText, Amount);
}

void SceneController::DemandRejectionClick() {
  UIManager* ui = UIManager::Instance.get();
  if (PopularityScreen* screen = ui ? As<PopularityScreen>(ui->demandRejectionScreen) : nullptr)
    screen->ShowDemandRejection(ui->protocolValue);
}

}  // namespace game
