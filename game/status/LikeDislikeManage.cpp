/*
 * Turns a decision's two happiness changes into like and dislike amounts, then animates the labels
 * from the saved totals to the new ones. SetLikeDisLikeValue has to run first, as
 * DisplayLikeDisLikeValue reads the amounts it stores. Nothing here writes the saved totals.
 */
#include "game/status/LikeDislikeManage.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/status/ProtocolView.h"

namespace game {

namespace {
constexpr float kCountTime = 1;

// Multiplies in long long and clamps afterwards, so large points cannot overflow int.
int Times(long long points, int perPoint) {
  return school::ClampToInt(points * perPoint);
}

// Counts a label from `from` to `to` with thousands separators.
void CountUp(const eng::Ref<eng::Text>& label, long long from, long long to) {
  // Any count still running on the label is killed first, or two tweens would write it in turn.
  // From 100 to 130, the halfway text is "115".
  eng::Text* text = label.get();
  if (!text) return;
  eng::Tween::KillTarget(*text);
  text->text = school::WithThousands(from);
  const eng::Ref<eng::Text> ref = label;
  eng::Tween::Value(0.0f, 1.0f, kCountTime, [ref, from, to](float p) {
    if (eng::Text* t = ref.get())
      t->text = school::WithThousands(from + school::RoundHalfEven(double(to - from) * p));
  }).SetTarget(*text);
}
}  // namespace

// Positive points feed likes and negative ones dislikes, whichever argument carries them. With
// likeX and dislikeX at 10, both (3, -2) and (-2, 3) give like 30 and dislike -20.
void LikeDislikeManage::SetLikeDisLikeValue(int s, int t) {
  const long long both = (long long)s + t;
  if (s >= 0 && t <= 0) {
    like = Times(s, likeX);
    dislike = Times(t, dislikeX);
  } else if ((s < 0 && t >= 0) || (s == 0 && t > 0)) {
    like = Times(t, likeX);
    dislike = Times(s, dislikeX);
  } else if (s > 0 && t > 0) {
    like = Times(both, likeX);  // dislike keeps its value from the previous decision
  } else {
    dislike = Times(both, dislikeX);  // like keeps its value from the previous decision
  }
  eng::Prefs& prefs = engine().prefs();
  if (eng::Text* l = likeText.get()) l->text = std::to_string(prefs.GetInt(ResourceManager::Like));
  if (eng::Text* d = disLikeText.get())
    d->text = std::to_string(prefs.GetInt(ResourceManager::DisLike));
}

void LikeDislikeManage::DisplayLikeDisLikeValue() {
  eng::Prefs& prefs = engine().prefs();
  const long long likes = prefs.GetInt(ResourceManager::Like);
  const long long dislikes = prefs.GetInt(ResourceManager::DisLike);
  // Dislike amounts can be negative, hence the absolute values. Call this before the change is
  // booked, or the count would start from a total that already includes it.
  CountUp(likeText, likes, likes + std::llabs(like));
  CountUp(disLikeText, dislikes, dislikes + std::llabs(dislike));
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::LikeDislikeManage, "LikeDislikeManage") {
  using L = game::LikeDislikeManage;
  t.base<eng::Behaviour>();
  t.field("likeText", &L::likeText);
  t.field("disLikeText", &L::disLikeText);
  t.field("likeX", &L::likeX);
  t.field("dislikeX", &L::dislikeX);
  t.field("like", &L::like);
  t.field("dislike", &L::dislike);
  t.op("DisplayLikeDisLikeValue", &L::DisplayLikeDisLikeValue);
}
