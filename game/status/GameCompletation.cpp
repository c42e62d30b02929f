/*
 * Runs the screen for a won day: it announces the day's end, then turns one button press into a
 * payout, a saved-day update and a scene load. Info starts the timed reveal, and the three click
 * handlers all pass through TakeWayOn, whose latch only OnEnable reopens. The slow steps run as
 * delayed callbacks that hold a Ref to the screen and check it again, because the screen may be
 * gone by then. The saved day has to be advanced before HideAndLoadSavedDay, since that call loads
 * whatever day is saved.
 */
#include "game/status/GameCompletation.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/EventManager.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/Roles.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/status/MetterReward.h"
#include "game/util/Timer.h"

namespace game {

namespace {

constexpr float kContinueGrowSeconds = 0.5f;
constexpr float kCandleSeconds = 0.3f;
constexpr int kCandleMin = -400, kCandleEnd = 400;  // whole offsets from -400 to 399

// Null when there is no display hub or its panel is not an InSceneStatus, so callers must check
// the result.
InSceneStatus* InScenePanel() {
  UIManager* ui = UIManager::Instance.get();
  return ui ? As<InSceneStatus>(ui->InScenePanel) : nullptr;
}

using school::SetText;

eng::Button* ButtonOn(const eng::Ref<eng::SceneObject>& object) {
  eng::SceneObject* o = object.get();
  return o ? o->GetComponent<eng::Button>() : nullptr;
}

}  // namespace

// Accepts only a complete whole number: "$250" gives 250, while "$", "$-5", "$1,000" and a number
// too large for int all give nullopt. Text before the "$" is ignored.
std::optional<int> GameCompletation::ClaimAmount(const std::string& label) {
  const size_t dollar = label.find('$');
  if (dollar == std::string::npos) return std::nullopt;
  // The piece between this "$" and the next one, if any.
  const size_t next = label.find('$', dollar + 1);
  // For "$12$5" the first "$" is at 0 and the next at 3, so the piece is the two characters "12".
  // The view points into `label` and copies nothing.
  const std::string_view piece = std::string_view(label).substr(
      dollar + 1, next == std::string::npos ? next : next - dollar - 1);
  int amount = 0;
  const char* end = piece.data() + piece.size();
  auto [stop, error] = std::from_chars(piece.data(), end, amount);
  // The meter only ever shows amounts of 0 and up.
  if (piece.empty() || piece.front() == '-' || error != std::errc() || stop != end)
    return std::nullopt;
  return amount;
}

// Reopens the latch for the three buttons; without this, a screen shown a second time would ignore
// every press.
void GameCompletation::OnEnable() {
  wayOnTaken_ = false;
  eng::NoteForPlayer("completion screen");
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* caption = ObjectOf(ui->sceneText)) caption->SetActive(false);
}

void GameCompletation::Info() {
  if (UIManager* ui = UIManager::Instance.get())
    if (eng::SceneObject* caption = ObjectOf(ui->sceneText)) caption->SetActive(false);
  eng::Engine& e = engine();
  // The day just played: "level" advances only when the player moves on.
  const int day = e.prefs().GetInt(ResourceManager::Level);
  EventManager::TriggerLevelEndEvent(day);

  // The callbacks capture this Ref instead of `this`, so a screen destroyed during a delay yields
  // null rather than a dangling pointer.
  eng::Ref<GameCompletation> self(this);
  eng::Tween::DelayedCall(
      kLeaderboardDelay,
      [self] {
        GameCompletation* s = self.get();
        if (!s) return;
        if (ScrollRectSnap* board = s->scrollRectSnap.get())
          board->GoToBtn(s->engine().prefs().GetInt(ResourceManager::SchoolRank));
      },
      *this);

  if (eng::RectTransform* candle = CandleHandler.get()) {
    const int offset = e.services().random->Range(kCandleMin, kCandleEnd);
    eng::UiTween::AnchorPosX(*candle, float(offset), kCandleSeconds);
  }
  SetText(levelText, "COMPLETED DAY " + std::to_string(day));

  // The continue button becomes interactable only once its growth has finished, 2 + 0.5 = 2.5
  // seconds after Info.
  Timer::Schedule(*this, kContinueShowDelay, [self] {
    GameCompletation* s = self.get();
    eng::SceneObject* button = s ? s->ContinueButton.get() : nullptr;
    if (!button) return;
    // The growth tween outlives this callback, so it gets its own Ref to the button.
    eng::Ref<eng::SceneObject> buttonRef(button);
    eng::Tween::KillTarget(button->transform());
    eng::Tween::Scale(button->transform(), 1, kContinueGrowSeconds).OnComplete([buttonRef] {
      if (eng::Button* b = ButtonOn(buttonRef)) b->interactable = true;
    });
  });
}

// Returns true for the first press only. Handlers must call it before any side effect, otherwise
// two quick presses could both pay or both advance the day.
bool GameCompletation::TakeWayOn(const char* button) {
  if (wayOnTaken_) {
    engine().log().Info(std::string("GameCompletation: ") + button +
                        " ignored; the screen is already moving on");
    return false;
  }
  wayOnTaken_ = true;
  return true;
}

void GameCompletation::HapticPulse() {
  school::Haptic(engine());
}

void GameCompletation::PlayMoneyParticle() {
  if (eng::ParticleEffect* money = MoneyParticle.get()) {
    money->gameObject().SetActive(true);
    money->Play(true);
  }
}

int GameCompletation::AddFunds(long long amount) {
  return school::Add(engine(), ResourceManager::Money, amount);
}

int GameCompletation::AdvanceDay() {
  return school::Add(engine(), ResourceManager::Level, 1);
}

void GameCompletation::HideAndLoadSavedDay() {
  gameObject().SetActive(false);
  if (DaySequence* boot = LiveRole<DaySequence>::Get())
    boot->MoveToGame();
  else
    engine().log().Error("GameCompletation: no LevelController to load the saved day");
}

// The reward is booked after kPayoutDelay, not at the press, which leaves the money particles time
// to play while the meter is already stopped.
void GameCompletation::ContinueButtonClick() {
  if (!TakeWayOn("continue")) return;
  HapticPulse();
  if (eng::Button* button = ButtonOn(ContinueButton)) button->interactable = false;
  if (MetterReward* meter = MetterReward::instance.get()) meter->CancelTweeen();
  PlayMoneyParticle();

  eng::Ref<GameCompletation> self(this);
  Timer::Schedule(*this, kPayoutDelay, [self] {
    GameCompletation* s = self.get();
    if (!s) return;
    // The label shows the new total, not the reward: with 500 saved it reads "1500".
    SetText(s->moneyscore, std::to_string(s->AddFunds(kContinueReward)));
    s->AdvanceDay();
    if (eng::SceneObject* button = s->ContinueButton.get()) {
      eng::Tween::KillTarget(button->transform());
      // Back to zero size, so the next Info has something to grow from; a running growth is killed
      // first because it would overwrite this scale.
      button->transform().localScale = {0, 0, 0};
    }
    s->HideAndLoadSavedDay();
  });
}

// Touches neither the funds nor the saved day, which is why the load brings the same day back.
void GameCompletation::ReplayBtnClick() {
  if (!TakeWayOn("replay")) return;
  if (MetterReward* meter = MetterReward::instance.get()) meter->CancelTweeen();
  HideAndLoadSavedDay();
}

// Works in two timed stages: the funds are booked 1.2 seconds after the press, and the day
// advances and loads 1.5 seconds later, 2.7 seconds in total.
void GameCompletation::ClaimRewardfromMeter() {
  if (!TakeWayOn("claim")) return;
  HapticPulse();
  if (MetterReward* meter = MetterReward::instance.get()) {
    if (eng::Button* claim = meter->claimButton.get()) claim->interactable = false;
    meter->CancelTweeen();
    // The needle stops where it stands, whatever else moves it.
    if (eng::SceneObject* needle = meter->Needle.get()) {
      // A tween can be keyed to the object or to its transform, so both ids are paused.
      eng::Tween::PauseTarget(needle->id());
      eng::Tween::PauseTarget(needle->transform().id());
    }
  }
  PlayMoneyParticle();

  eng::Ref<GameCompletation> self(this);
  // The label is read when this runs, not at the press, so the meter has to be halted beforehand
  // for the amount to match what the player stopped on.
  Timer::Schedule(*this, kPayoutDelay, [self] {
    GameCompletation* s = self.get();
    if (!s) return;
    // The claim pays what the label shows.
    MetterReward* meter = MetterReward::instance.get();
    eng::Text* label = meter ? meter->claimText.get() : nullptr;
    std::optional<int> amount = label ? ClaimAmount(label->text) : std::nullopt;
    if (!amount) {
      s->engine().log().Warn(
          label ? "GameCompletation: claim label " + label->gameObject().path() + " reads \"" +
                      label->text + "\", not \"$\" and a whole number; the claim pays 0"
                : std::string("GameCompletation: no meter claim label; the claim pays 0"));
      // An unreadable label still lets the player move on: nothing is paid, but the day advances
      // as usual.
      amount = 0;
    }
    school::BookFunds(s->engine(), *amount);

    Timer::Schedule(*s, kClaimLoadDelay, [self] {
      GameCompletation* screen = self.get();
      if (!screen) return;
      // Makes the claim button usable for the next win; the latch still blocks presses until the
      // screen is enabled again.
      if (MetterReward* liveMeter = MetterReward::instance.get())
        if (eng::Button* claim = liveMeter->claimButton.get()) claim->interactable = true;
      // Kept in a local because the in-scene panel is told the new day only after the load has
      // been requested.
      const int day = screen->AdvanceDay();
      screen->HideAndLoadSavedDay();
      if (InSceneStatus* panel = InScenePanel()) panel->ShowDay(day);
    });
  });
}

}  // namespace game

// The quoted names are the keys that scene data binds to, so renaming one breaks existing scenes
// even if the member stays.
ENG_REGISTER_COMPONENT(game::GameCompletation, "GameCompletation") {
  using G = game::GameCompletation;
  t.base<eng::Behaviour>();
  t.field("moneyscore", &G::moneyscore);
  t.field("levelText", &G::levelText);
  t.field("ContinueButton", &G::ContinueButton);
  t.field("MoneyParticle", &G::MoneyParticle);
  t.field("CandleHandler", &G::CandleHandler);
  t.field("scrollRectSnap", &G::scrollRectSnap);
  t.op("Info", &G::Info);
  t.op("ContinueButtonClick", &G::ContinueButtonClick);
  t.op("ReplayBtnClick", &G::ReplayBtnClick);
  t.op("ClaimRewardfromMeter", &G::ClaimRewardfromMeter);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("gameCompletation", &game::UIManager::gameCompletation);
}
