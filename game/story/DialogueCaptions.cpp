// Captions over the scene, the in-scene panel and the stand-alone caption screen.
#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RichText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/story/Dialogue.h"

namespace game {

namespace {
// Shows captions over a running scene and fills the in-scene panel with the saved funds and day
// number. Both ShowText methods follow one order: stop the tweens of the caption before, set the
// text and start colours, switch the object on, then start new fades. InSceneText plans its
// fade-out by name through Invoke, while SceneSwitchText switches itself off when its last fade
// ends. The references set in the scene may be empty, so they are tested before use. The blocks at
// the end register fields and operations under the names used to reach them.
constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

eng::Color WithAlpha(eng::Color c, float alpha) {
  c.a = alpha;
  return c;
}

// One transcript line per caption: line breaks read as spaces.
void NoteCaption(const std::string& text) {
  // Tags are stripped first, so a caption made only of tags comes out empty and is not noted.
  // "Day\nOne" is noted as "caption: Day One".
  std::string seen = eng::StripTags(text);
  std::replace(seen.begin(), seen.end(), '\n', ' ');
  if (!seen.empty()) eng::NoteForPlayer("caption: " + seen);
}

std::string Describe(eng::Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// A UI element keeps its place in its anchored position; other objects in their local position.
eng::Vec3 PlaceOf(eng::SceneObject& o) {
  // SetPlace ignores z for a UI element, so reading a place here and writing it back leaves such
  // an element where it was.
  if (eng::RectTransform* rect = o.rectTransform())
    return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
  return o.transform().localPosition;
}

void SetPlace(eng::SceneObject& o, eng::Vec3 place) {
  if (eng::RectTransform* rect = o.rectTransform())
    rect->anchoredPosition = {place.x, place.y};
  else
    o.transform().localPosition = place;
}
}  // namespace

// ---- InSceneText ----------------------------------------------------------------------------

void InSceneText::Awake() {
  eng::SceneObject* detail = LevelDetail.get();
  if (!detail) return;
  // Keeps the place LevelDetail has in the scene for OnEnable to restore. It replaces any value
  // the registered pos field already held.
  pos = PlaceOf(*detail);
  engine().log().Info("pos is:=" + Describe(pos));
}

void InSceneText::OnEnable() {
  eng::SceneObject* detail = LevelDetail.get();
  if (!detail) return;
  // Undoes any move made since pos was read, so LevelDetail starts from the same place at each
  // enabling.
  SetPlace(*detail, pos);
  engine().log().Info("getting pos");
}

void InSceneText::ShowText(const std::string& text) {
  eng::Image* band = textBG.get();
  eng::RectTransform* caption = TextRT.get();
  eng::Text* info = tInfo.get();
  // The old tweens have to stop before the values below are set, or they would go on writing to
  // the same colours and position.
  if (band) eng::Tween::KillTarget(*band);
  if (caption) eng::Tween::KillTarget(*caption);
  if (info) eng::Tween::KillTarget(*info);
  // The fade-out planned for the caption before must not cut this one short.
  CancelInvoke("HideInsceneText");

  if (caption) {
    caption->gameObject().SetActive(true);
    caption->anchoredPosition = {0, 300};
  }
  if (info) {
    info->text = text;
    info->visibleCharacters = -1;
    info->color = WithAlpha(kWhite, 0);
  }
  if (band) band->color = WithAlpha(kBlack, 0);
  gameObject().SetActive(true);

  // Counted from this call, band and text fade in from 0 to 1 s, the caption glides from y 300 to
  // 600 between 0.5 and 2.5 s, and HideInsceneText fades both out from 2 to 3 s.
  if (band) eng::UiTween::Fade(*band, 0.9f, 1);
  if (info) eng::UiTween::Fade(*info, 1, 1);
  if (caption) eng::UiTween::AnchorPosY(*caption, 600, 2).SetDelay(0.5f);
  Invoke("HideInsceneText", 2);
  NoteCaption(text);
}

void InSceneText::HideInsceneText() {
  // The planned call can come after the object was switched off. Nothing needs fading then, as the
  // next ShowText sets both alphas to 0 itself.
  if (!gameObject().activeInHierarchy()) return;
  // Only the fades: the caption keeps gliding while it fades out.
  if (eng::Image* band = textBG.get()) {
    eng::Tween::KillTarget(*band);
    eng::UiTween::Fade(*band, 0, 1);
  }
  if (eng::Text* info = tInfo.get()) {
    eng::Tween::KillTarget(*info);
    eng::UiTween::Fade(*info, 0, 1);
  }
}

void InSceneText::TiltCaption(float degrees) {
  if (eng::RectTransform* rect = TextRT.get()) rect->SetZRotation(degrees);
}

void InSceneText::levelDetailShow(const std::string& textData) {
  // If this object was off, switching it on first lets OnEnable put LevelDetail in its place
  // before it is shown. Nothing here plans a hide, so the text stays until other code removes it.
  gameObject().SetActive(true);
  if (eng::Text* label = levelText.get()) label->text = textData;
  if (eng::SceneObject* detail = LevelDetail.get()) detail->SetActive(true);
  NoteCaption(textData);
}

// ---- InSceneScreen --------------------------------------------------------------------------

void InSceneScreen::OnEnable() {
  // Both values are read afresh at each enabling. While the panel stays open, a change to them
  // shows only through ShowFunds or ShowDay.
  eng::Prefs& prefs = engine().prefs();
  ShowFunds(school::SavedFunds(engine()));
  ShowDay(prefs.GetInt(ResourceManager::Level));
}

void InSceneScreen::ShowFunds(int funds) {
  school::SetText(MoneyText, std::to_string(funds));
}

void InSceneScreen::ShowDay(int day) {
  school::SetText(LevelText, "DAY " + std::to_string(day));
}

void InSceneScreen::PointerDownOnLevel() {
  // The ninth press opens testingLevel: pCOunt goes from 8 to 9, passes the test and returns to 0,
  // so the next opening takes nine more. Presses are not timed.
  ++pCOunt;
  if (pCOunt > 8) {
    if (eng::SceneObject* picker = testingLevel.get()) picker->SetActive(true);
    pCOunt = 0;
  }
}

void InSceneScreen::PointerUpONLevel() {}

void InSceneScreenDayLabel::OnPointerDown(const eng::PointerEventData&) {
  // The label keeps no reference to its panel and looks for one among its parents, so it has to
  // sit below an InSceneScreen. Elsewhere the press is ignored.
  if (InSceneScreen* panel = gameObject().GetComponentInParent<InSceneScreen>())
    panel->PointerDownOnLevel();
}

void InSceneScreenDayLabel::OnPointerUp(const eng::PointerEventData&) {
  if (InSceneScreen* panel = gameObject().GetComponentInParent<InSceneScreen>())
    panel->PointerUpONLevel();
}

// ---- SceneSwitchText ------------------------------------------------------------------------

void SceneSwitchText::ShowText(const std::string& text) {
  eng::Image* background = FadeBG.get();
  eng::Text* info = tInfo.get();
  if (background) {
    eng::Tween::KillTarget(*background);
    // Opaque from the start, so the background covers what is behind it until its own fade begins.
    background->color = kBlack;
  }
  if (info) {
    eng::Tween::KillTarget(*info);
    info->text = text;
    info->visibleCharacters = -1;
    info->color = WithAlpha(kWhite, 0);
  }
  gameObject().SetActive(true);
  NoteCaption(text);
  // The text fades in from 0 to 1 s and out from 2 to 3 s, while the background clears from 1.5 to
  // 2.5 s. The text ends last, so its completion switches the object off.
  if (info) eng::UiTween::Fade(*info, 1, 1);
  if (background) eng::UiTween::Fade(*background, 0, 1).SetDelay(1.5f);
  eng::Ref<SceneSwitchText> self(this);
  if (info) {
    eng::UiTween::Fade(*info, 0, 1).SetDelay(2).OnComplete([self] {
      if (SceneSwitchText* s = self.get()) s->gameObject().SetActive(false);
    });
  } else {
    // Without a text there is no last fade to wait for, so a plain call after the same 3 seconds
    // (2 of delay and 1 of fade) switches the object off.
    eng::Tween::DelayedCall(
        3,
        [self] {
          if (SceneSwitchText* s = self.get()) s->gameObject().SetActive(false);
        },
        *this);
  }
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::InSceneText, "InSceneText") {
  t.base<eng::Behaviour>();
  t.field("TextRT", &game::InSceneText::TextRT);
  t.field("tInfo", &game::InSceneText::tInfo);
  t.field("textBG", &game::InSceneText::textBG);
  t.field("LevelDetail", &game::InSceneText::LevelDetail);
  t.field("levelText", &game::InSceneText::levelText);
  t.field("pos", &game::InSceneText::pos);
  t.op("ShowText", &game::InSceneText::ShowText);
  // ShowText plans and cancels this operation by its name as a string, so the spelling has to stay
  // the same in all three places.
  t.op("HideInsceneText", &game::InSceneText::HideInsceneText);
  t.op("levelDetailShow", &game::InSceneText::levelDetailShow);
}

ENG_REGISTER_COMPONENT(game::InSceneScreen, "InSceneScreen") {
  t.base<eng::Behaviour>();
  t.field("LevelText", &game::InSceneScreen::LevelText);
  t.field("MoneyText", &game::InSceneScreen::MoneyText);
  t.field("pCOunt", &game::InSceneScreen::pCOunt);
  t.field("testingLevel", &game::InSceneScreen::testingLevel);
  t.op("PointerDownOnLevel", &game::InSceneScreen::PointerDownOnLevel);
  t.op("PointerUpONLevel", &game::InSceneScreen::PointerUpONLevel);
}

ENG_REGISTER_COMPONENT(game::InSceneScreenDayLabel, "InSceneScreenDayLabel") {
  t.base<eng::Behaviour>();
}

ENG_REGISTER_COMPONENT(game::SceneSwitchText, "SceneSwitchText") {
  t.base<eng::Behaviour>();
  t.field("FadeBG", &game::SceneSwitchText::FadeBG);
  t.field("tInfo", &game::SceneSwitchText::tInfo);
  t.op("ShowText", &game::SceneSwitchText::ShowText);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("sceneText", &game::UIManager::sceneText);
  t.field("InScenePanel", &game::UIManager::InScenePanel);
}
