/*
 * Runs the end-of-day report: it fills in the money rows, animates them in, books the result and
 * hands the day on. AnimateVideoScreen writes the outcome from CurrentOutcome and plays the
 * opening; continueBtnOnVideoScreen books the money and calls the director. ShowPopularityScreen
 * slides the second screen in, and continueBtnOnPopularityScreen books the likes, the next day
 * and, later, the diamonds before asking for the next scene. Two flags make each Continue count
 * once per report, and the stored opening and closing sequences are killed before either animation
 * starts again.
 */
#include "game/status/CameraVideoPanel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/status/LikeDislikeManage.h"
#include "game/status/PopularityPanel.h"
#include "game/status/ProtocolView.h"
#include "game/story/SceneController.h"

namespace game {

namespace {
// Anchored positions: impactUI rises from the hidden to the shown height, the popularity screen
// waits at 1600 and the video leaves to -1600, so the two screens slide the same way.
constexpr float kImpactShownY = -380;
constexpr float kImpactHiddenY = -1400;
constexpr float kPopularityWaitingX = 1600;
constexpr float kVideoOutX = -1600;
constexpr float kQuick = 0.1f;
// Shorter than the 2 seconds that continueBtnOnVideoScreen stores in screenChangeDelayTime_ for a
// gain.
constexpr float kFundsBookingDelay = 1;
constexpr float kDiamondBookingDelay = 1.5f;
constexpr float kNextSceneDelay = 0.5f;
constexpr float kSlideTime = 0.5f;

// An amount label sits in a frame, and the frame in a row. The animations scale the frame, while
// DisbleEmptyInfo switches the row around it on or off.
eng::Transform* FrameOf(const eng::Ref<eng::Text>& amount) {
  eng::Text* label = amount.get();
  eng::SceneObject* frame = label ? label->gameObject().parent() : nullptr;
  return frame ? &frame->transform() : nullptr;
}

eng::SceneObject* RowOf(const eng::Ref<eng::Text>& amount) {
  eng::Text* label = amount.get();
  eng::SceneObject* frame = label ? label->gameObject().parent() : nullptr;
  return frame ? frame->parent() : nullptr;
}

eng::Transform* TransformOf(const eng::Ref<eng::Text>& label) {
  eng::Text* text = label.get();
  return text ? &text->transform() : nullptr;
}

// Sequence steps; a missing element keeps its time, so the rest of the report stays on cue.
void AppendScale(const eng::Sequence& seq, eng::Transform* t, float end, float duration,
                 eng::Ease ease = eng::Ease::Linear) {
  if (t)
    seq.Append(eng::Tween::Scale(*t, end, duration).SetEase(ease));
  else
    seq.AppendInterval(duration);
}

void AppendAnchorY(const eng::Sequence& seq, eng::RectTransform* r, float end, float duration,
                   eng::Ease ease = eng::Ease::Linear) {
  if (r)
    seq.Append(eng::UiTween::AnchorPosY(*r, end, duration).SetEase(ease));
  else
    seq.AppendInterval(duration);
}

void ScaleNow(eng::RectTransform* r, float end, float duration) {
  if (r) eng::Tween::Scale(*r, end, duration);
}

using school::SetText;

// Half of 25 is 12.5 and shows as 12, as halves go to the even number. At progress 1 the result is
// the exact amount, since a double holds every int.
int Part(double progress, int amount) {
  return school::ClampToInt(school::RoundHalfEven(progress * double(amount)));
}
}  // namespace

// ---- report contents ----------------------------------------------------------------------

const ProtocolValue& CameraVideoPanel::CurrentOutcome() const {
  // The display's outcome wins and is looked up afresh on each call; shown_ is the last one
  // written by SetLevelProtocolValue and serves when there is no display.
  if (UIManager* ui = UIManager::Instance.get()) return ui->protocolValue;
  return shown_;
}

void CameraVideoPanel::ChangeTextColorInVideoScreen(eng::Text* infoText, int Amount) {
  school::ShowAmount(infoText, Amount);
}

// The spaces inside the brackets line the coloured counts up under the report's frame; the
// red teacher line has one more.
std::string CameraVideoPanel::TuitionFeeText(int studentCount) {
  // A negative count brings its own minus sign, so only the other branch adds a plus: -3 gives
  // "-3" and quit, 4 gives "+4" and join, and 0 counts as "+0" and join.
  const std::string count = std::to_string(studentCount);
  return studentCount < 0 ? "Tution fee : (         <color=#E50E0E>" + count + "</color> quit)"
                          : "Tution fee : (         <color=#00FF00>+" + count + "</color> join)";
}

std::string CameraVideoPanel::TeacherCostText(int teacherCount) {
  const std::string count = std::to_string(teacherCount);
  return teacherCount < 0 ? "Teacher cost : (          <color=#E50E0E>" + count + "</color> quit)"
                          : "Teacher cost : (         <color=#00FF00>+" + count + "</color> join)";
}

void CameraVideoPanel::SetLevelProtocolValue(const ProtocolValue& outcome) {
  // AnimateVideoScreen passes CurrentOutcome(), which without a display is shown_ itself, so this
  // may be a self-assignment.
  shown_ = outcome;
  SetText(levelTitileTaxt, outcome.levelTitleText);
  SetText(approveText, outcome.approveText + " :");
  ChangeTextColorInVideoScreen(approveAmount.get(), outcome.approveAmount);
  SetText(cost_PlusText, outcome.cost_plusText + " :");
  ChangeTextColorInVideoScreen(CPAmountText.get(), outcome.cost_plusAmount);
  SetText(tutionFeeText, TuitionFeeText(outcome.studentCount));
  ChangeTextColorInVideoScreen(TFAmountText.get(), outcome.tutionFeeAmount);
  SetText(teachreCostText, TeacherCostText(outcome.teacherCount));
  ChangeTextColorInVideoScreen(TCAmountText.get(), outcome.teacherCostAmount);
  ChangeTextColorInVideoScreen(totalAmountText.get(), outcome.TotalMoney());
  // Needs the amounts just written, because it decides from the label text which rows stay.
  DisbleEmptyInfo();
  if (LikeDislikeManage* counter = likeDislikeManage.get())
    counter->SetLikeDisLikeValue(outcome.studentHappiness, outcome.teacherHappiness);
  if (PopularityPanel* panel = ScreenPanel())
    panel->SetHappinessData(outcome.studentHappiness, outcome.teacherHappiness);
}

int CameraVideoPanel::splitNumberFromText(const eng::Text* text) const {
  if (!text) return 0;
  const std::string& s = text->text;
  // A sign in front of the dollar is not read: "-$500" gives 500, so a cost row counts as filled.
  const size_t dollar = s.find('$');
  // Read wide: the magnitude of the int minimum ("-$2147483648") is past the int range, and
  // that row must show like any other amount it books.
  long long value = 0;
  if (dollar != std::string::npos) {
    const char* begin = s.data() + dollar + 1;
    const char* end = s.data() + s.size();
    // Up to 2147483648 is accepted and then brought into the int range; a larger number, or no
    // digits, falls through to the warning and reads as 0.
    if (auto [stop, error] = std::from_chars(begin, end, value);
        error == std::errc() && value <= -static_cast<long long>(INT_MIN))
      return school::ClampToInt(value);
  }
  engine().log().Warn("CameraVideoPanel: no amount after \"$\" in \"" + s + "\" on " +
                      text->gameObject().path() + "; read as 0");
  return 0;
}

void CameraVideoPanel::DisbleEmptyInfo() {
  for (const auto* amount : {&approveAmount, &CPAmountText, &TFAmountText, &TCAmountText}) {
    if (!amount->get()) continue;
    const int value = splitNumberFromText(amount->get());
    // An amount of $0 hides its row, and so does text without a readable amount. The total is not
    // in the list, so its row is left alone.
    if (eng::SceneObject* row = RowOf(*amount)) row->SetActive(value > 0);
  }
}

void CameraVideoPanel::WriteAmounts(double p) {
  // Each figure is rounded on its own, so during the count the rows need not add up to the total:
  // halfway, two rows of 25 show 12 each while a total of 50 shows 25. At 1 they are exact.
  p = std::clamp(p, 0.0, 1.0);
  const ProtocolValue& v = CurrentOutcome();
  ChangeTextColorInVideoScreen(approveAmount.get(), Part(p, v.approveAmount));
  ChangeTextColorInVideoScreen(CPAmountText.get(), Part(p, v.cost_plusAmount));
  ChangeTextColorInVideoScreen(TFAmountText.get(), Part(p, v.tutionFeeAmount));
  ChangeTextColorInVideoScreen(TCAmountText.get(), Part(p, v.teacherCostAmount));
  ChangeTextColorInVideoScreen(totalAmountText.get(), Part(p, v.TotalMoney()));
}

void CameraVideoPanel::NagativePositiveAmount() {
  WriteAmounts(1);
}

PopularityPanel* CameraVideoPanel::ScreenPanel() const {
  eng::RectTransform* screen = popularityScreen.get();
  return screen ? screen->gameObject().GetComponent<PopularityPanel>() : nullptr;
}

// The director loads the capture into the display's picture before opening the report; a
// report opened some other way still shows the last capture there is.
void CameraVideoPanel::LoadCaptureIfMissing() {
  UIManager* ui = UIManager::Instance.get();
  eng::Image* picture = ui ? ui->levelSSImage.get() : nullptr;
  if (!picture || picture->sprite || engine().dataDir().empty()) return;
  const std::filesystem::path capture = engine().dataDir() / SceneController::kCaptureFile;
  // With the error code, a failed lookup counts as no capture instead of throwing.
  std::error_code ec;
  if (std::filesystem::exists(capture, ec)) picture->sprite = eng::LoadPictureSprite(capture);
}

// ---- the video screen -----------------------------------------------------------------------

void CameraVideoPanel::AnimateVideoScreen() {
  // A new report lets both Continue buttons work again. ResetPosition leaves these flags set, so a
  // press while the report closes still does nothing.
  videoContinued_ = false;
  popularityContinued_ = false;
  opening_.Kill();
  closing_.Kill();
  if (eng::RectTransform* video = videoScreen.get()) video->gameObject().SetActive(true);
  eng::NoteForPlayer("video report");
  if (eng::RectTransform* popularity = popularityScreen.get()) {
    eng::UiTween::AnchorPosX(*popularity, 0, kQuick);
    popularity->gameObject().SetActive(false);
  }
  LoadCaptureIfMissing();
  // Comes before the "$0" texts: DisbleEmptyInfo reads the labels, and with zeros in place it
  // would hide all four rows.
  SetLevelProtocolValue(CurrentOutcome());
  for (const auto* amount :
       {&approveAmount, &CPAmountText, &TFAmountText, &TCAmountText, &totalAmountText})
    SetText(*amount, "$0");

  const eng::Ref<CameraVideoPanel> self(this);
  // Steps run one after another: 1 s for VideoRendarerScreen, 1 s of pause, 0.5 for impactUI, 1.2
  // for four labels, 0.5 for the total label, 1 for five frames, 1 for the count and 0.1 of pause,
  // so Continue begins to grow after 6.3 s. Hidden rows keep their time too.
  eng::Sequence seq = eng::Tween::Sequence();
  AppendScale(seq, VideoRendarerScreen.get(), 1, 1, eng::Ease::OutBack);
  seq.AppendInterval(1);
  AppendAnchorY(seq, impactUI.get(), kImpactShownY, 0.5f, eng::Ease::OutBack);
  for (const auto* label : {&approveText, &cost_PlusText, &tutionFeeText, &teachreCostText})
    AppendScale(seq, TransformOf(*label), 1, 0.3f);
  AppendScale(seq, TransformOf(totalText), 1, 0.5f);
  for (const auto* amount :
       {&approveAmount, &CPAmountText, &TFAmountText, &TCAmountText, &totalAmountText})
    AppendScale(seq, FrameOf(*amount), 1, 0.2f);
  seq.Append(eng::Tween::Value(0.0f, 1.0f, 1.0f, [self](float p) {
    if (CameraVideoPanel* panel = self.get()) panel->WriteAmounts(p);
  }));
  seq.AppendInterval(kQuick);
  seq.AppendCallback([self] {
    if (CameraVideoPanel* panel = self.get()) panel->NagativePositiveAmount();
  });
  AppendScale(seq, ContinueBtnOnVideoScreen.get(), 1, kQuick);
  // Moved to its waiting place while inactive and switched on only afterwards, so the jump is not
  // seen.
  if (eng::RectTransform* popularity = popularityScreen.get())
    seq.Append(eng::UiTween::AnchorPosX(*popularity, kPopularityWaitingX, kQuick));
  else
    seq.AppendInterval(kQuick);
  seq.AppendCallback([self] {
    CameraVideoPanel* panel = self.get();
    if (eng::RectTransform* popularity = panel ? panel->popularityScreen.get() : nullptr)
      popularity->gameObject().SetActive(true);
  });
  seq.SetTarget(*this);
  opening_ = seq;
}

void CameraVideoPanel::BookFunds(int total) {
  school::BookFunds(engine(), total);
}

void CameraVideoPanel::continueBtnOnVideoScreen() {
  // Without this a second press would book the money twice.
  if (videoContinued_) {
    engine().log().Info("CameraVideoPanel: the video screen was already continued");
    return;
  }
  videoContinued_ = true;
  school::Haptic(engine());
  SceneController* director = SceneController::Live();
  if (director)
    for (const SpeechData& line : director->speechDatas)
      if (eng::Component* bubble = As<eng::Component>(line.speechBubble))
        if (eng::SceneObject* holder = bubble->gameObject().parent()) holder->SetActive(false);
  // Taken by value now, so the delayed booking uses this report's total even if the display's
  // outcome changes meanwhile. A total of 0 takes the immediate path with the costs.
  const int total = CurrentOutcome().TotalMoney();
  if (total <= 0) {
    // Costs are booked at once; gains a moment later, while the report is still on screen.
    screenChangeDelayTime_ = 0.5f;
    BookFunds(total);
  } else {
    screenChangeDelayTime_ = 2;
    const eng::Ref<CameraVideoPanel> self(this);
    eng::Tween::DelayedCall(
        kFundsBookingDelay,
        [self, total] {
          if (CameraVideoPanel* panel = self.get()) panel->BookFunds(total);
        },
        *this);
  }
  ScaleNow(ContinueBtnOnVideoScreen.get(), 0, kQuick);
  if (director)
    director->DisplayFewHoursScreen();
  else
    engine().log().Error("CameraVideoPanel: no director to move the day on");
}

// ---- the popularity screen ----------------------------------------------------------------

void CameraVideoPanel::ShowPopularityScreen() {
  PopularityPanel* panel = ScreenPanel();
  eng::RectTransform* screen = popularityScreen.get();
  // Checked before anything moves, so a refusal leaves the video screen in place.
  if (!screen || !panel) {
    engine().log().Error("CameraVideoPanel on " + gameObject().path() +
                         ": no popularity screen with a PopularityPanel to show");
    return;
  }
  if (eng::RectTransform* video = videoScreen.get())
    eng::UiTween::AnchorPosX(*video, kVideoOutX, kSlideTime).SetEase(eng::Ease::OutQuad);
  screen->gameObject().SetActive(true);
  eng::NoteForPlayer("popularity screen");
  eng::UiTween::AnchorPosX(*screen, 0, kSlideTime).SetEase(eng::Ease::OutQuad);
  panel->MoveHappinessTextUpside();
  if (LikeDislikeManage* counter = likeDislikeManage.get()) counter->DisplayLikeDisLikeValue();
}

void CameraVideoPanel::BookDiamonds() {
  UIManager* ui = UIManager::Instance.get();
  // The diamond gain is kept in the display, so without it there is nothing to add.
  if (!ui) {
    engine().log().Error("CameraVideoPanel: no display; no diamonds booked");
    return;
  }
  const int diamonds = school::Add(engine(), ResourceManager::Diamond, ui->incrementDiamond);
  school::SetText(ui->diamondText, std::to_string(diamonds));
}

void CameraVideoPanel::continueBtnOnPopularityScreen() {
  // Guards the likes, the day number and the diamonds, each of which would be added again by a
  // second press.
  if (popularityContinued_) {
    engine().log().Info("CameraVideoPanel: the popularity screen was already continued");
    return;
  }
  popularityContinued_ = true;
  UIManager* ui = UIManager::Instance.get();
  PopularityPanel* rejection = ui ? ui->demandRejectionScreen.get() : nullptr;
  // The demand-rejection screen shares this handler; whether it is visible decides whose button
  // shrinks, whose effect plays and whose counter is booked.
  const bool fromRejection = rejection && rejection->gameObject().activeInHierarchy();
  PopularityPanel* screenPanel = ScreenPanel();
  if (fromRejection) {
    if (eng::Button* next = rejection->nextButton.get())
      eng::Tween::Scale(next->transform(), 0, kQuick);
    PopularityPanel::PlayEffect(rejection->dimondParticle);
  } else {
    ScaleNow(ContinueBtnOnPopularityScreen.get(), 0, kQuick);
    if (screenPanel) PopularityPanel::PlayEffect(screenPanel->dimondParticle);
  }

  // The likes of the screen being left: the demand-rejection screen counted its own.
  LikeDislikeManage* counter = likeDislikeManage.get();
  if (fromRejection && rejection->likeDislikeManage) counter = rejection->likeDislikeManage.get();
  if (counter) {
    // A negative counter is booked by its size, so -4 adds 4. Zeroing afterwards keeps the same
    // likes from being booked twice.
    school::Add(engine(), ResourceManager::Like, std::llabs(counter->like));
    school::Add(engine(), ResourceManager::DisLike, std::llabs(counter->dislike));
    counter->like = 0;
    counter->dislike = 0;
  } else {
    engine().log().Error("CameraVideoPanel on " + gameObject().path() +
                         ": no likeDislikeManage; no likes booked");
  }
  school::Haptic(engine());
  // The saved day advances at once, about 2 seconds before CallNewScene is reached.
  school::Add(engine(), ResourceManager::Level, 1);
  if (screenPanel) screenPanel->ResetPosition();

  const eng::Ref<CameraVideoPanel> self(this);
  // Diamonds are booked after 1.5 s, and the reset and the next scene follow 0.5 s later, 2 s
  // after the press. Each step looks the panel up again and stops if it is gone.
  eng::Tween::DelayedCall(
      kDiamondBookingDelay,
      [self] {
        CameraVideoPanel* panel = self.get();
        if (!panel) return;
        panel->BookDiamonds();
        eng::Tween::DelayedCall(
            kNextSceneDelay,
            [self] {
              CameraVideoPanel* p = self.get();
              if (!p) return;
              p->ResetPosition();
              if (SceneController* director = SceneController::Live())
                director->CallNewScene();
              else
                p->engine().log().Error("CameraVideoPanel: no director to load the next scene");
            },
            *panel);
      },
      *this);
}

// ---- reset ----------------------------------------------------------------------------------

void CameraVideoPanel::ResetPosition() {
  // Stops a half-played opening, which would otherwise go on enlarging what is shrunk here.
  opening_.Kill();
  closing_.Kill();
  ScaleNow(ContinueBtnOnPopularityScreen.get(), 0, kQuick);
  // Undoes the slide to -1600, so the next report opens with the video back at 0.
  if (eng::RectTransform* video = videoScreen.get()) eng::UiTween::AnchorPosX(*video, 0, kQuick);
  // Takes 2.2 s in all: 0.1 for VideoRendarerScreen, 1 for impactUI, 1 for the ten label and frame
  // steps and 0.1 for the button.
  eng::Sequence seq = eng::Tween::Sequence();
  AppendScale(seq, VideoRendarerScreen.get(), 0, kQuick);
  AppendAnchorY(seq, impactUI.get(), kImpactHiddenY, 1);
  const std::pair<const eng::Ref<eng::Text>*, const eng::Ref<eng::Text>*> rows[] = {
      {&approveText, &approveAmount},
      {&cost_PlusText, &CPAmountText},
      {&tutionFeeText, &TFAmountText},
      {&teachreCostText, &TCAmountText},
      {&totalText, &totalAmountText}};
  for (const auto& [label, amount] : rows) {
    AppendScale(seq, TransformOf(*label), 0, kQuick);
    AppendScale(seq, FrameOf(*amount), 0, kQuick);
  }
  AppendScale(seq, ContinueBtnOnVideoScreen.get(), 0, kQuick);
  seq.SetTarget(*this);
  closing_ = seq;
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::CameraVideoPanel, "CameraVideoPanel") {
  using C = game::CameraVideoPanel;
  t.base<eng::Behaviour>();
  t.field("videoScreen", &C::videoScreen);
  t.field("popularityScreen", &C::popularityScreen);
  t.field("VideoRendarerScreen", &C::VideoRendarerScreen);
  t.field("impactUI", &C::impactUI);
  t.field("ContinueBtnOnVideoScreen", &C::ContinueBtnOnVideoScreen);
  t.field("ContinueBtnOnPopularityScreen", &C::ContinueBtnOnPopularityScreen);
  t.field("levelTitileTaxt", &C::levelTitileTaxt);
  t.field("approveText", &C::approveText);
  t.field("approveAmount", &C::approveAmount);
  t.field("cost_PlusText", &C::cost_PlusText);
  t.field("CPAmountText", &C::CPAmountText);
  t.field("tutionFeeText", &C::tutionFeeText);
  t.field("TFAmountText", &C::TFAmountText);
  t.field("teachreCostText", &C::teachreCostText);
  t.field("TCAmountText", &C::TCAmountText);
  t.field("totalText", &C::totalText);
  t.field("totalAmountText", &C::totalAmountText);
  t.field("likeDislikeManage", &C::likeDislikeManage);
  // Names that scene data can bind buttons and animations to; a string changed here has to change
  // in the data as well.
  t.op("AnimateVideoScreen", &C::AnimateVideoScreen);
  t.op("DisbleEmptyInfo", &C::DisbleEmptyInfo);
  t.op("NagativePositiveAmount", &C::NagativePositiveAmount);
  t.op("continueBtnOnVideoScreen", &C::continueBtnOnVideoScreen);
  t.op("continueBtnOnPopularityScreen", &C::continueBtnOnPopularityScreen);
  t.op("ResetPosition", &C::ResetPosition);
  t.op("ShowPopularityScreen", &C::ShowPopularityScreen);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("CameraTVPanel", &game::UIManager::CameraTVPanel);
}
