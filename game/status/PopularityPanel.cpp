/*
 * Presents what a decision did to student and teacher happiness. SetHappinessData stores both
 * changes and fills the texts and bars, ResetPosition hides the texts, and MoveHappinessTextUpside
 * reveals them and counts up the resulting totals; ShowDemandRejection runs them in that order.
 * The bars and the count each read the saved happiness and add the change themselves, so the saved
 * values must not include the decision until both have read them.
 */
#include "game/status/PopularityPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/status/LikeDislikeManage.h"
#include "game/status/ProgressBar.h"
#include "game/status/ProtocolView.h"

namespace game {

namespace {
constexpr eng::Color kGain{0, 1, 0, 1};
constexpr eng::Color kLoss{1, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr float kRevealTime = 0.5f;
constexpr float kCountTime = 1;
constexpr float kHideTime = 0.01f;

// A change of 5 reads "+5%" in green and -5 reads "-5%" in red; 0 counts as a gain and reads "+0%"
// in green.
void ShowChange(eng::Text* text, int change) {
  if (!text) return;
  // A loss keeps its own minus sign.
  text->text = (change < 0 ? "" : "+") + std::to_string(change) + "%";
  text->color = change < 0 ? kLoss : kGain;
}

void ScaleTo(const eng::Ref<eng::Text>& label, float end, float duration, float delay = 0) {
  if (eng::Text* text = label.get())
    eng::Tween::Scale(text->transform(), end, duration).SetDelay(delay);
}

void Show(const eng::Ref<eng::Text>& label, bool shown) {
  if (eng::Text* text = label.get()) text->gameObject().SetActive(shown);
}

// With both layers white, the strip between old and new happiness no longer stands out until Heal
// colours the lower layer again.
void Whiten(const eng::Ref<ProgressBar>& bar) {
  ProgressBar* b = bar.get();
  if (!b) return;
  if (eng::Image* under = b->happinessBar.get()) under->color = kWhite;
  if (eng::Image* over = b->happinessBar1.get()) over->color = kWhite;
}
}  // namespace

void PopularityPanel::PlayEffect(const eng::Ref<eng::ParticleEffect>& effect) {
  eng::ParticleEffect* e = effect.get();
  if (!e) return;
  e->gameObject().SetActive(true);
  e->Play(true);
}

void PopularityPanel::ShowDemandRejection(const ProtocolValue& outcome) {
  const int s = outcome.studentHappiness;
  const int t = outcome.teacherHappiness;
  LikeDislikeManage* counter = likeDislikeManage.get();
  // The likes and dislikes must be computed before DisplayLikeDisLikeValue counts the labels up by
  // them. Without a counter both steps are skipped and the rest of the screen still works.
  if (counter) counter->SetLikeDisLikeValue(s, t);
  SetHappinessData(s, t);
  // Has to come before the reveal: it kills the tweens on both texts and switches them off, which
  // would undo a reveal already started.
  ResetPosition();
  gameObject().SetActive(true);
  MoveHappinessTextUpside();
  if (counter) counter->DisplayLikeDisLikeValue();
}

void PopularityPanel::SetHappinessData(int s, int t) {
  inLevelSH = s;
  inLevelTH = t;
  ShowChange(inLevelStudentHappiness.get(), s);
  // The particle follows the student change alone, here and in the reveal; the teacher change has
  // no effect on it, and 0 plays the like effect.
  PlayEffect(s < 0 ? dislikeParticle : likeParticle);
  ShowChange(inLevelTecharHappiness.get(), t);
  eng::Prefs& prefs = engine().prefs();
  const float students = float(prefs.GetInt(ResourceManager::StudentHappiness));
  const float teachers = float(prefs.GetInt(ResourceManager::TeacherHappiness));
  if (ProgressBar* bar = studentProgressbar.get()) {
    // Heal takes the change and the old value apart. With 60 saved, s = -10 and a maximum of 100,
    // the bar shows white up to 0.5 and red from there to 0.6.
    bar->happiness = students;
    bar->Heal(float(s), students);
  }
  if (ProgressBar* bar = teacherProgressbar.get()) {
    bar->happiness = teachers;
    bar->Heal(float(t), teachers);
  }
}

void PopularityPanel::MoveHappinessTextUpside() {
  Show(inLevelStudentHappiness, true);
  Show(inLevelTecharHappiness, true);
  PlayEffect(inLevelSH < 0 ? dislikeParticle : likeParticle);
  ScaleTo(inLevelStudentHappiness, 1, kRevealTime);
  // The teacher text starts 0.5 s late, just as the student text reaches full size, so the two
  // appear one after the other.
  ScaleTo(inLevelTecharHappiness, 1, kRevealTime, kRevealTime);
  if (eng::Button* next = nextButton.get()) eng::Tween::Scale(next->transform(), 1, kRevealTime);

  eng::Prefs& prefs = engine().prefs();
  // Widened before the addition so that the sum cannot overflow an int. With 60 saved and a change
  // of -10 the count ends at 50%.
  const long long students = (long long)prefs.GetInt(ResourceManager::StudentHappiness) + inLevelSH;
  const long long teachers = (long long)prefs.GetInt(ResourceManager::TeacherHappiness) + inLevelTH;
  eng::Tween::KillTarget(*this);  // a second reveal restarts the count
  const eng::Ref<PopularityPanel> self(this);
  // SetTarget below ties this count to the panel, which is what lets KillTarget above find an
  // earlier one. The callback looks the panel up at each step and writes nothing once it is gone.
  eng::Tween::Value(0.0f, 1.0f, kCountTime, [self, students, teachers](float progress) {
    PopularityPanel* panel = self.get();
    if (!panel) return;
    // Keeps the written number between 0 and the total: for a total of 50, a progress of 0.5
    // writes "25%".
    const double p = std::clamp(double(progress), 0.0, 1.0);
    auto write = [p](const eng::Ref<ProgressBar>& bar, long long total) {
      ProgressBar* b = bar.get();
      if (eng::Text* label = b ? b->happinessText.get() : nullptr)
        label->text = std::to_string(school::RoundHalfEven(p * double(total))) + "%";
    };
    write(panel->studentProgressbar, students);
    write(panel->teacherProgressbar, teachers);
  }).SetTarget(*this);
}

void PopularityPanel::ResetPosition() {
  Whiten(studentProgressbar);
  Whiten(teacherProgressbar);
  // A reveal still under way (the teacher text waits 0.5 s) must not pop a text back up.
  for (const auto* label : {&inLevelStudentHappiness, &inLevelTecharHappiness})
    if (eng::Text* text = label->get()) eng::Tween::KillTarget(text->transform());
  // Scaling to 0 lets the next reveal grow the texts from nothing. Switching them off hides them
  // at once, without waiting for the 0.01 s tween.
  ScaleTo(inLevelStudentHappiness, 0, kHideTime);
  ScaleTo(inLevelTecharHappiness, 0, kHideTime);
  Show(inLevelStudentHappiness, false);
  Show(inLevelTecharHappiness, false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::PopularityPanel, "PopularityPanel") {
  using P = game::PopularityPanel;
  t.base<eng::Behaviour>();
  t.field("inLevelStudentHappiness", &P::inLevelStudentHappiness);
  t.field("inLevelTecharHappiness", &P::inLevelTecharHappiness);
  t.field("studentProgressbar", &P::studentProgressbar);
  t.field("teacherProgressbar", &P::teacherProgressbar);
  t.field("likeParticle", &P::likeParticle);
  t.field("dislikeParticle", &P::dislikeParticle);
  t.field("dimondParticle", &P::dimondParticle);
  t.field("nextButton", &P::nextButton);
  t.field("likeDislikeManage", &P::likeDislikeManage);
  t.field("inLevelSH", &P::inLevelSH);
  t.field("inLevelTH", &P::inLevelTH);
  t.op("MoveHappinessTextUpside", &P::MoveHappinessTextUpside);
  t.op("ResetPosition", &P::ResetPosition);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("demandRejectionScreen", &game::UIManager::demandRejectionScreen);
}
