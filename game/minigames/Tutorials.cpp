/*
 * Drives the hand hints with two kinds of loop. A swipe hint repeats through a delayed call:
 * ShowTut resets the pictures, AnimateTut starts the tweens and books the next ShowTut. The tap
 * hint is an endless coroutine tied to its object being on. TutorialManager switches all of them
 * off together.
 */
#include "game/minigames/Tutorials.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/UIManager.h"

namespace game {

namespace {
constexpr float kGlide = 1;
// Longer than kGlide, so the hand rests at its end position for the second half of each cycle.
constexpr float kSwipeCycle = 2;
constexpr float kTapHalf = 0.5f;
}  // namespace

void SwipeTut::StartTut() {
  gameObject().SetActive(true);
  // Drops a ShowTut still pending from an earlier start; otherwise two chains of delayed calls
  // would run side by side and restart each other's glide.
  CancelInvoke("ShowTut");
  ShowTut();
}

void SwipeTut::ShowTut() {
  if (eng::RectTransform* hand = Hand.get()) {
    // The old tween has to go before the position is reset, or it could go on moving the hand away
    // from the start. The arrow below follows the same order.
    eng::Tween::KillTarget(*hand);
    hand->anchoredPosition = HandStartPos;
  }
  if (eng::Image* arrow = Arrow.get()) {
    eng::Tween::KillTarget(*arrow);
    arrow->color = {1, 1, 1, 0};
    arrow->fillAmount = 0;
  }
  AnimateTut();
}

void SwipeTut::AnimateTut() {
  if (eng::RectTransform* hand = Hand.get()) eng::UiTween::AnchorPos(*hand, HandEndPos, kGlide);
  if (eng::Image* arrow = Arrow.get()) {
    eng::UiTween::Fade(*arrow, 1, kGlide);
    eng::UiTween::Fill(*arrow, 1, kGlide);
  }
  Invoke("ShowTut", kSwipeCycle);
}

void SwipeTut::HideTut() {
  // Without this the pending call would start the tweens again after the hint was hidden.
  CancelInvoke("ShowTut");
  if (eng::RectTransform* hand = Hand.get()) eng::Tween::KillTarget(*hand);
  if (eng::Image* arrow = Arrow.get()) eng::Tween::KillTarget(*arrow);
  gameObject().SetActive(false);
}

void TapTapTut::OnEnable() {
  // Started under a name, because OnDisable stops it by that name.
  StartCoroutine(IeTaptap(), "IeTaptap");
}

void TapTapTut::OnDisable() {
  StopCoroutine("IeTaptap");
}

eng::Routine TapTapTut::IeTaptap() {
  for (;;) {
    if (eng::Image* h = hand.get()) h->sprite = HandUp;
    // Each cycle starts a new pulse although the last one (1.2 s) is still running.
    if (eng::Transform* circle = CircleT.get())
      eng::Tween::Scale(*circle, 2, 0.4f).SetDelay(0.4f).SetLoops(2, eng::LoopType::Yoyo);
    // The circle grows from 0.4 s to 0.8 s of the cycle, so the hand, which goes down at 0.5 s,
    // lands while it is growing.
    co_await eng::WaitForSeconds(kTapHalf);
    if (eng::Image* h = hand.get()) h->sprite = HandDown;
    co_await eng::WaitForSeconds(kTapHalf);
  }
}

void TutorialManager::HideAllTut() {
  // Unset slots are skipped. Swipe hints go through HideTut, since their pending call has to be
  // cancelled too; for the others switching the object off is enough.
  for (const eng::Ref<SwipeTut>& tut : {RightTut, LeftTut, UpTut, DownTut})
    if (SwipeTut* t = tut.get()) t->HideTut();
  if (eng::SceneObject* drag = DragTut.get()) drag->SetActive(false);
  if (eng::SceneObject* tap = tapTapTut.get()) tap->SetActive(false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::SwipeTut, "SwipeTut") {
  using S = game::SwipeTut;
  t.base<eng::Behaviour>();
  t.field("Arrow", &S::Arrow);
  t.field("Hand", &S::Hand);
  t.field("HandStartPos", &S::HandStartPos);
  t.field("HandEndPos", &S::HandEndPos);
  t.op("StartTut", &S::StartTut);
  t.op("ShowTut", &S::ShowTut);
  t.op("AnimateTut", &S::AnimateTut);
  t.op("HideTut", &S::HideTut);
}

ENG_REGISTER_COMPONENT(game::TapTapTut, "TapTapTut") {
  using T = game::TapTapTut;
  t.base<eng::Behaviour>();
  t.field("hand", &T::hand);
  t.field("HandDown", &T::HandDown);
  t.field("HandUp", &T::HandUp);
  t.field("CircleT", &T::CircleT);
}

ENG_REGISTER_COMPONENT(game::TutorialManager, "TutorialManager") {
  using T = game::TutorialManager;
  t.base<eng::Behaviour>();
  t.field("RightTut", &T::RightTut);
  t.field("LeftTut", &T::LeftTut);
  t.field("UpTut", &T::UpTut);
  t.field("DownTut", &T::DownTut);
  t.field("DragTut", &T::DragTut);
  t.field("tapTapTut", &T::tapTapTut);
  t.op("HideAllTut", &T::HideAllTut);
}

ENG_EXTEND_TYPE(game::UIManager) {
  t.field("tutorial", &game::UIManager::tutorial);
}
