/*
 * Animates a choice screen and passes the pick on. Start slides in the complaint board, or else
 * scales up two candidates in turn while two choice buttons rise from below. StaffSelction then
 * hides the recruiting interface, forwards the choice to the scene controller and, while
 * ISPlayIntro_1 is 0, stores it as the principal's gender.
 */
#include "game/characters/Recruitinng_staff.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/GAEventManager.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/UIManager.h"
#include "game/story/SceneController.h"
#include "game/util/GameUtility.h"
#include "game/util/Timer.h"

namespace game {

namespace {
constexpr float kMoveTime = 0.5f;
constexpr float kBoardY = -500;
// The buttons rise 700 units, from -1500 to -800, at 250 to either side.
constexpr float kButtonStartY = -1500, kButtonRestY = -800, kButtonX = 250;
constexpr float kCandidateDelay = 1;
}  // namespace

void Recruitinng_staff::Start() {
  if (isComplaint)
    ShowComplaintUI();
  else
    ShowRecruitingChoices();
}

void Recruitinng_staff::ShowComplaintUI() {
  if (eng::RectTransform* b = board.get())
    eng::UiTween::AnchorPosY(*b, kBoardY, kMoveTime).SetEase(eng::Ease::OutBack);
}

void Recruitinng_staff::ShowRecruitingChoices() {
  // A physical trainer screen skips the candidates only; the buttons still come in.
  if (!isPhysicalTrainer) {
    // The callbacks run later, so they hold references and look each object up again instead of
    // keeping raw pointers.
    const eng::Ref<eng::RectTransform> first = candiDate1, second = candiDate2;
    Timer::Schedule(*this, kCandidateDelay, [first, second] {
      eng::RectTransform* one = first.get();
      if (!one) return;
      // The second candidate waits for the first: scaling runs from 1 to 1.5 s, then from 1.5 to 2
      // s. If the first is gone, neither is scaled.
      eng::Tween::Scale(*one, 1.f, kMoveTime).OnComplete([second] {
        if (eng::RectTransform* two = second.get()) eng::Tween::Scale(*two, 1.f, kMoveTime);
      });
    });
  }
  // AnimateButton changes only y, starting from the current height, so x, scale and starting
  // height have to be set before it runs.
  if (eng::RectTransform* c1 = Choice1RT.get()) {
    c1->anchoredPosition = {-kButtonX, kButtonStartY};
    c1->localScale = {1, 1, 1};
  }
  if (eng::RectTransform* c2 = Choice2RT.get()) {
    c2->anchoredPosition = {kButtonX, kButtonStartY};
    c2->localScale = {1, 1, 1};
  }
  AnimateButton();
}

void Recruitinng_staff::AnimateButton() {
  if (eng::RectTransform* c1 = Choice1RT.get())
    eng::UiTween::AnchorPosY(*c1, kButtonRestY, kMoveTime).SetEase(eng::Ease::OutBack);
  // The delay equals the first button's travel time, so this one sets off as the other arrives.
  if (eng::RectTransform* c2 = Choice2RT.get())
    eng::UiTween::AnchorPosY(*c2, kButtonRestY, kMoveTime)
        .SetEase(eng::Ease::OutBack)
        .SetDelay(kMoveTime);
}

void Recruitinng_staff::StaffSelction(int choiceNumber) {
  game::SceneController* director = SceneController.get();
  if (director) GameUtility::SetDeactive(director->recruitingUI);
  // The timeline choice counts from 0, so pick 2 is sent as 1; DisplayBoyGirlPrincipal below gets
  // the number unchanged.
  if (director) director->RecuitingTimelineChoice(choiceNumber - 1);
  eng::Prefs& prefs = engine().prefs();
  // Only a real pick fixes the principal: the saved gender is 1 or 2, never anything else.
  if (prefs.GetInt(ResourceManager::ISPlayIntro_1) == 0 && (choiceNumber == 1 || choiceNumber == 2))
    prefs.SetInt(ResourceManager::PrincipalGender, choiceNumber);
  // Read back after the write, so a pick just stored is the one reported; otherwise the event
  // carries the gender already saved.
  GAEventManager::NewDesignEvent("custom:gender:" +
                                 std::to_string(prefs.GetInt(ResourceManager::PrincipalGender)));
  if (game::SceneController* live = game::SceneController::Live())
    live->DisplayBoyGirlPrincipal(choiceNumber);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::Recruitinng_staff, "Recruitinng_staff") {
  using R = game::Recruitinng_staff;
  t.base<eng::Behaviour>();
  t.field("SceneController", &R::SceneController);
  t.field("Choice1RT", &R::Choice1RT);
  t.field("Choice2RT", &R::Choice2RT);
  t.field("candiDate1", &R::candiDate1);
  t.field("candiDate2", &R::candiDate2);
  t.field("board", &R::board);
  t.field("isComplaint", &R::isComplaint);
  t.field("isPhysicalTrainer", &R::isPhysicalTrainer);
  t.op("ShowComplaintUI", &R::ShowComplaintUI);
  t.op("ShowRecruitingChoices", &R::ShowRecruitingChoices);
  t.op("AnimateButton", &R::AnimateButton);
  t.op("StaffSelction", &R::StaffSelction);
}
