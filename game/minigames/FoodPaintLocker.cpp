/*
 * Three tap-driven games run here. In the food game a press claims its kind at the counter; only a
 * claimed kind lights a tray picture and plays the item's tweens, whose end adds to the tally that
 * resumes the day at four. The painting game takes one surface per activation: enabling advances
 * the index, a colour pick switches painting on, and finishing switches it off, hands the day back
 * and deactivates the object. The locker gathers key presses in a string, compares it with the
 * code on enter and acts on the result a second later.
 */
#include "game/minigames/FoodPaintLocker.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/PaintBrush.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"
#include "game/hub/UIManager.h"
#include "game/minigames/TapGames.h"

namespace game {

namespace {
// The two run one after the other, so a chosen item reports to the counter 0.5 + 0.5 = 1 s after
// the press.
constexpr float kGrow = 0.5f, kVanish = 0.5f;
constexpr float kCrossPop = 0.3f;
// Seconds from the colour pick until the hand goes and the finish button comes.
constexpr float kHideHand = 4;
// Wait between enter and its consequence, the same for a right and a wrong code.
constexpr float kLockerVerdict = 1;

const eng::Color kHintYellow{1, 235 / 255.f, 4 / 255.f, 1};
const eng::Color kWrongRed{1, 0, 0, 1};

const char* KindName(FoodSelectScript::FoodSelect s) {
  using F = FoodSelectScript::FoodSelect;
  switch (s) {
    case F::coldDrink:
      return "cold drink";
    case F::frenchFries:
      return "french fries";
    case F::burger:
      return "burger";
    case F::pizza:
      return "pizza";
    default:
      return "nothing";
  }
}

// Rounds to the nearest whole percent: 0.376 gives 38.
int Percent(float share) {
  return int(std::lround(share * 100));
}
}  // namespace

// ---- FoodSelectScript -------------------------------------------------------------------------

void FoodSelectScript::OnPointerDown(const eng::PointerEventData&) {
  // Searches the scene only while the reference is empty; the result is kept for later presses and
  // for the tween callback below.
  if (!miniGame30Script.get())
    if (MiniGame30Script* m = engine().FindObjectOfType<MiniGame30Script>())
      miniGame30Script = eng::Ref<MiniGame30Script>(m);
  MiniGame30Script* counter = miniGame30Script.get();
  if (!counter) return minigame::Fault(*this, "no MiniGame30Script in the scene");
  // The kind is claimed before any animation starts, so another press on this item, or on a second
  // item of the same kind, ends in the wrong branch even while the first is still shrinking.
  if (!counter->Choose(foodSelect)) {
    counter->ShowWrong();
    engine().log().Info("Wrong call");
    eng::NoteForPlayer(std::string("food: ") + KindName(foodSelect) + " - wrong");
    return;
  }
  eng::NoteForPlayer(std::string("food: ") + KindName(foodSelect));
  counter->SelectItem(int(foodSelect));
  // The callbacks hold a Ref and ask it again, because the item may be gone by the time a tween
  // ends.
  const eng::Ref<FoodSelectScript> self(this);
  eng::Tween::Scale(transform(), 1.1f, kGrow).OnComplete([self] {
    FoodSelectScript* item = self.get();
    if (!item) return;
    eng::Tween::Scale(item->transform(), 0.f, kVanish).OnComplete([self] {
      FoodSelectScript* f = self.get();
      if (!f) return;
      // The counter tallies here and not at the press, so the day cannot resume before the fourth
      // item has shrunk away.
      if (MiniGame30Script* m = f->miniGame30Script.get())
        m->ParticleCall(f->transform().position());
    });
  });
}

void FoodSelectScript::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  const eng::Camera* cam = eng::Camera::Main(engine());
  // An item shrunk below half its x scale counts as taken and offers no more taps.
  if (!cam || transform().localScale.x < 0.5f) return;
  const eng::Vec3 s = cam->WorldToScreenPoint(transform().position());
  const eng::Vec2 at{s.x, s.y};
  out.push_back({eng::AutoplayAction::Kind::Tap, at, at, 0, {}, gameObject().path()});
}

// ---- MiniGame30Script -------------------------------------------------------------------------

void MiniGame30Script::Start() {
  minigame::Title("CHOOSE YOUR FOOD");
}

bool MiniGame30Script::Choose(FoodSelectScript::FoodSelect select) {
  using F = FoodSelectScript::FoodSelect;
  struct Kind {
    F kind;
    // A pointer to member lets one loop serve the four separate flags.
    int MiniGame30Script::*flag;
  };
  static constexpr Kind kOrder[] = {{F::burger, &MiniGame30Script::burger},
                                    {F::coldDrink, &MiniGame30Script::coldDrink},
                                    {F::frenchFries, &MiniGame30Script::frenchFries},
                                    {F::pizza, &MiniGame30Script::pizza}};
  // The first call for burger finds the flag at 0, sets it to 1 and returns true; a second finds
  // 1, runs off the end of the table and returns false. None has no entry and is refused the same
  // way.
  for (const Kind& k : kOrder)
    if (k.kind == select && this->*k.flag == 0) {
      this->*k.flag = 1;
      return true;
    }
  return false;
}

void MiniGame30Script::SelectItem(int select) {
  using F = FoodSelectScript::FoodSelect;
  // Tray numbers follow the order of `pickItems`, not the enum: burger is 3 in the enum but tray
  // 0, pizza is 4 but tray 3.
  int tray = -1;
  switch (F(select)) {
    case F::burger:
      tray = 0;
      break;
    case F::coldDrink:
      tray = 1;
      break;
    case F::frenchFries:
      tray = 2;
      break;
    case F::pizza:
      tray = 3;
      break;
    default:
      return;
  }
  // Unknown kinds have returned already, so the index is 0 to 3 here and only the upper bound
  // needs a test.
  if (tray < int(pickItems.size()))
    minigame::Show(pickItems[tray], true);
  else
    minigame::Fault(*this, "no tray picture " + std::to_string(tray) + " in `pickItems`");
}

void MiniGame30Script::ShowWrong() {
  eng::Transform* cross = wrongSign.get();
  if (!cross) return;
  // Ends a pop still running from an earlier mistake, so that two tweens do not pull at the same
  // scale; the new pop then starts from zero.
  eng::Tween::KillTarget(*cross);
  cross->localScale = {0, 0, 0};
  eng::Tween::Scale(*cross, 1.f, kCrossPop).SetLoops(2, eng::LoopType::Yoyo);
}

void MiniGame30Script::ParticleCall(eng::Vec3 pos) {
  if (eng::ParticleEffect* dust = magicDust.get()) {
    dust->Play();
    dust->transform().SetPosition(pos);
  }
  // Outside the test above: an unset `magicDust` must not keep the tally from reaching four.
  endCheck();
}

void MiniGame30Script::endCheck() {
  ++totalFoodCounter;
  // Tests for exactly four, so the ending runs once; a fifth call would only raise the counter and
  // return.
  if (totalFoodCounter != 4) return;
  // Only the first child is switched off; the object carrying this script stays active.
  if (!gameObject().children().empty()) gameObject().children()[0]->SetActive(false);
  minigame::HideCaption();
  engine().log().Info("lvl 30 mini game completed");
  eng::NoteForPlayer("food: a full tray");
  minigame::ResumeDay();
}

// ---- ColorScreenScript ------------------------------------------------------------------------

bool ColorScreenScript::Colours(int c, eng::Color& first, eng::Color& second) {
  // On false the two outputs are left untouched, so callers must test the result before using
  // them.
  switch (c) {
    case 0:
      first = {0, 1, 0, 1};
      second = {124 / 255.f, 0, 1, 1};
      return true;
    case 1:
      first = {1, 1, 0, 1};
      second = {253 / 255.f, 87 / 255.f, 218 / 255.f, 1};
      return true;
    case 2:
      first = {1, 0, 0, 1};
      second = {0, 0, 1, 1};
      return true;
    default:
      return false;
  }
}

eng::SceneObject* ColorScreenScript::Surface() const {
  // The index is -1 before the first activation and may run past the list, so both ends are
  // checked; an empty entry gives null as well.
  return count >= 0 && count < int(targetShader.size()) ? targetShader[count].get() : nullptr;
}

namespace {
void ShowParent(const eng::Ref<eng::Image>& picker, bool on) {
  if (eng::Image* p = picker.get())
    if (eng::SceneObject* parent = p->gameObject().parent()) parent->SetActive(on);
}

eng::Material* SharedMaterialOf(eng::SceneObject& surface) {
  // Null without a renderer; callers must test the result.
  eng::WorldRenderer* r = surface.GetComponent<eng::WorldRenderer>();
  return r ? r->sharedMaterial() : nullptr;
}
}  // namespace

void ColorScreenScript::OnEnable() {
  engine().log().Info("enabled..");
  // Activations do the counting: -1 becomes 0 on the first, then 1 and 2. Switching the object off
  // and on in the middle of a surface therefore moves on to the next one.
  ++count;
  picked_ = false;
  ShowParent(picker1, true);
  ShowParent(picker2, true);
  // Has to follow the increment, since the colours are looked up by `count`.
  colorShow();
  if (!sceneController.get())
    if (SceneController* d = engine().FindObjectOfType<SceneController>())
      sceneController = eng::Ref<SceneController>(d);
  eng::SceneObject* surface = Surface();
  eng::PaintTarget* paint = surface ? surface->GetComponent<eng::PaintTarget>() : nullptr;
  if (!paint) {
    minigame::Fault(*this, "no paintable surface " + std::to_string(count) +
                               " in `targetShader`; the surface is skipped");
    // A skipped surface still uses up its turn: the day resumes, and if it was the third the level
    // completes as usual.
    return HandBack();
  }
  // Set only once the surface is known to be paintable; until then colour picks and finish taps
  // are ignored.
  open_ = true;
  // No painting before a colour is chosen; SetMarkerColor switches the component on again.
  paint->SetEnabled(false);
  if (eng::Material* m = SharedMaterialOf(*surface)) m->SetColor(kColorProperty, {1, 1, 1, 1});
  eng::NoteForPlayer("paint: surface " + std::to_string(count + 1) + " of 3");
}

void ColorScreenScript::colorShow() {
  engine().log().Info("count:=" + std::to_string(count));
  eng::Color a, b;
  // Past the third surface the pickers keep the colours they had.
  if (!Colours(count, a, b)) return;
  if (eng::Image* p = picker1.get()) p->color = a;
  if (eng::Image* p = picker2.get()) p->color = b;
}

void ColorScreenScript::colorSelect(int whichColor) {
  engine().log().Info("count:=" + std::to_string(count));
  if (!open_ || picked_) return;  // one pick per surface: the buttons are gone after it
  picked_ = true;
  eng::Color a, b;
  if (Colours(count, a, b)) {
    // 1 means the first colour, and every other value the second.
    SetMarkerColor(whichColor == 1 ? a : b);
    if (count == 0) minigame::Show(Hand, true);
  }
  ShowParent(picker1, false);
  ShowParent(picker2, false);
  // Scheduled for each picked surface, though the hand appears on the first alone, because
  // HideHand also brings up the finish button.
  Invoke("HideHand", kHideHand);
}

void ColorScreenScript::SetMarkerColor(eng::Color colour) {
  eng::SceneObject* surface = Surface();
  if (!surface) return;
  if (eng::Material* m = SharedMaterialOf(*surface)) {
    (void)m->GetTexture("_SplatTex");
    m->SetColor(kColorProperty, colour);
  }
  if (auto* paint = surface->GetComponent<eng::PaintTarget>()) {
    paint->brushColor = colour;  // also without a material of its own
    paint->SetEnabled(true);
  }
  // Seven characters and the terminator fit easily. The violet of surface 0 (124/255, 0, 1) prints
  // as #7C00FF.
  char rgb[16];
  std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", int(std::lround(colour.r * 255)),
                int(std::lround(colour.g * 255)), int(std::lround(colour.b * 255)));
  eng::NoteForPlayer(std::string("paint: colour ") + rgb);
}

void ColorScreenScript::HideHand() {
  minigame::Show(Hand, false);
  minigame::Show(finishBtn, true);
}

void ColorScreenScript::drawingFinish() {
  if (!open_) return;
  // Closed first, so that a second tap on finish does nothing.
  open_ = false;
  // A HideHand still pending would show the finish button again after HandBack has hidden it.
  CancelInvoke("HideHand");
  if (eng::SceneObject* surface = Surface())
    if (auto* paint = surface->GetComponent<eng::PaintTarget>()) {
      paint->SetEnabled(false);
      eng::NoteForPlayer("paint: surface " + std::to_string(count + 1) + " done, " +
                         std::to_string(Percent(eng::PaintCoverage(*paint))) + "% painted");
    }
  HandBack();
}

// The common way out for finished and skipped surfaces.
void ColorScreenScript::HandBack() {
  open_ = false;
  // Index 2 is the third surface, the only one that also completes the level.
  if (count == 2) {
    engine().log().Info("painting sell lvl completed...");
    if (SceneController* d = minigame::Director(sceneController))
      d->Levelcompletetion();
    else
      minigame::Fault(*this, "no director to complete the day");
  }
  minigame::Show(finishBtn, false);
  ShowParent(picker1, false);
  ShowParent(picker2, false);
  minigame::ResumeDay();
  // Comes last; the next activation runs OnEnable and so moves on to the next surface.
  gameObject().SetActive(false);
}

void ColorScreenScript::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  eng::SceneObject* surface = Surface();
  auto* paint = surface ? surface->GetComponent<eng::PaintTarget>() : nullptr;
  auto* box = surface ? surface->GetComponent<eng::Collider>() : nullptr;
  const eng::Camera* cam = eng::Camera::Main(engine());
  // Before a colour is picked the paint component is off, so no stroke is offered.
  if (!open_ || !paint || !paint->isActiveAndEnabled() || !box || !cam) return;
  // A zigzag over the surface, a little lower each time it is offered.
  const eng::WorldShape shape = box->worldShape();
  const eng::Vec3 lo = shape.center - shape.half, size = shape.half * 2;
  // Picks one of five heights by the strokes already made: 0 gives 0.15, 1 gives 0.325, 4 gives
  // 0.85, and 5 starts again at 0.15.
  const float band = 0.15f + 0.7f * float(paint->strokes().size() % 5) / 4;
  std::vector<eng::Vec2> path;
  for (int i = 0; i <= 40; ++i) {
    const float u = 0.1f + 0.8f * float(i) / 40;
    // A triangle wave with a period of eight points: the offset climbs 0, 0.02, 0.04, 0.06 to 0.08
    // and falls back the same way. The highest value is 0.85 + 0.08 = 0.93, still inside the
    // surface.
    const float v = band + 0.08f * ((i % 8) < 4 ? float(i % 4) / 4 : 1 - float(i % 4) / 4);
    const eng::Vec3 s = cam->WorldToScreenPoint({lo.x + size.x * u, lo.y + size.y * v, lo.z});
    path.push_back({s.x, s.y});
  }
  eng::AutoplayAction stroke;
  stroke.kind = eng::AutoplayAction::Kind::Path;
  stroke.path = std::move(path);
  stroke.duration = 0.8f;
  stroke.label = "paint a stroke";
  out.push_back(std::move(stroke));
}

// ---- LockerMinigame ---------------------------------------------------------------------------

void LockerMinigame::Start() {
  if (eng::Text* t = textField.get()) t->text.clear();
  ShowHint();
}

void LockerMinigame::ShowHint() {
  if (eng::Text* hint = hintText.get()) {
    hint->text = "Hint :" + Code;
    hint->color = kHintYellow;
  }
}

void LockerMinigame::CodeFunction(const std::string& Numbers) {
  if (opened_) return;
  // Appends whatever text the key carries, without a length limit; an entry that is too long
  // simply fails on enter.
  Nr += Numbers;
  // Counts presses, clearing included, and is not the entry's length: typing two digits and
  // clearing leaves it at 3.
  ++NrIndex;
  if (eng::Text* t = textField.get()) t->text = Nr;
}

void LockerMinigame::Delete() {
  if (opened_) return;
  Nr.clear();
  ++NrIndex;
  if (eng::Text* t = textField.get()) t->text.clear();
}

void LockerMinigame::Enter() {
  // A second enter is ignored while a wrong code is on show. Digits are still taken in that
  // second, and the Delete that ends it clears them too.
  if (opened_ || judging_) return;
  const eng::Ref<LockerMinigame> self(this);
  if (Nr == Code) {
    // Set at once, so the keypad is dead during the second before the timeline plays.
    opened_ = true;
    if (eng::Text* hint = hintText.get()) hint->text = "Currect passward";
    eng::NoteForPlayer("locker: " + Nr + " - Currect passward");
    minigame::After(*this, kLockerVerdict, [self] {
      if (!self.get()) return;
      UIManager* ui = UIManager::Instance.get();
      // Prefers the controller held by the UIManager and falls back to the general lookup.
      SceneController* d = ui ? ui->sceneController.get() : nullptr;
      if (!d) d = minigame::Director();
      if (!d) return minigame::Fault(*self.get(), "no director to open the locker for");
      d->OnDirectPlayTimeline();
      minigame::Show(d->recruitingUI, false);
    });
    return;
  }
  judging_ = true;
  if (eng::Text* hint = hintText.get()) {
    hint->color = kWrongRed;
    hint->text = "Wrong passward";
  }
  eng::NoteForPlayer("locker: " + Nr + " - Wrong passward");
  minigame::After(*this, kLockerVerdict, [self] {
    LockerMinigame* l = self.get();
    if (!l) return;
    // Lets enter work again, then restores the yellow hint and empties the entry for a new try.
    l->judging_ = false;
    l->ShowHint();
    l->Delete();
  });
}

void LockerMinigame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (opened_ || judging_) return;
  // A player who read the hint: the next digit of the code, enter once it is typed, clear
  // after a slip. Weighted ten times per keypad key, so that a random key (every key is on
  // offer as a button too) is a rare slip.
  const bool onTrack = Code.compare(0, Nr.size(), Nr) == 0 && Nr.size() <= Code.size();
  // With code 123, an entry of 12 asks for the key 3, 123 asks for enter, and 13 or 1234 asks for
  // clear.
  std::string wantOp = !onTrack ? "Delete" : Nr.size() == Code.size() ? "Enter" : "CodeFunction";
  std::string wantArg = wantOp == "CodeFunction" ? Code.substr(Nr.size(), 1) : "";
  eng::SceneObject* key = nullptr;
  int keys = 0;
  // Counts keypad bindings rather than buttons. If several keys match, the last one visited is
  // used.
  engine().ForEachObject(
      [&](eng::SceneObject& o) {
        auto* button = o.GetComponent<eng::Button>();
        if (!button || !button->isActiveAndEnabled()) return;
        for (const eng::OpBinding& b : button->onClick) {
          if (b.op != "CodeFunction" && b.op != "Delete" && b.op != "Enter") continue;
          ++keys;
          if (b.op == wantOp && (wantArg.empty() || b.arg.s == wantArg)) key = &o;
        }
      },
      true);
  if (!key) return;
  // A key that the aim cannot land on is not offered.
  eng::PressResult aim = eng::Aim(engine(), key);
  if (!aim.landed) return;
  out.push_back({eng::AutoplayAction::Kind::Tap,
                 aim.position,
                 aim.position,
                 0,
                 {},
                 key->path(),
                 10 * std::max(1, keys)});
}

}  // namespace game

ENG_REGISTER_ENUM(game::FoodSelectScript::FoodSelect, "FoodSelect",
                  {{"None", game::FoodSelectScript::FoodSelect::None},
                   {"coldDrink", game::FoodSelectScript::FoodSelect::coldDrink},
                   {"frenchFries", game::FoodSelectScript::FoodSelect::frenchFries},
                   {"burger", game::FoodSelectScript::FoodSelect::burger},
                   {"pizza", game::FoodSelectScript::FoodSelect::pizza}});

ENG_REGISTER_COMPONENT(game::FoodSelectScript, "FoodSelectScript") {
  using F = game::FoodSelectScript;
  t.base<eng::Behaviour>();
  t.field("foodSelect", &F::foodSelect);
  t.field("miniGame30Script", &F::miniGame30Script);
}

ENG_REGISTER_COMPONENT(game::MiniGame30Script, "MiniGame30Script") {
  using M = game::MiniGame30Script;
  t.base<eng::Behaviour>();
  t.field("totalFoodCounter", &M::totalFoodCounter);
  t.field("burger", &M::burger);
  t.field("pizza", &M::pizza);
  t.field("coldDrink", &M::coldDrink);
  t.field("frenchFries", &M::frenchFries);
  t.field("magicDust", &M::magicDust);
  t.field("pickItems", &M::pickItems);
  t.field("wrongSign", &M::wrongSign);
  // Called by name, this shows a tray picture without claiming the kind; only Choose does that,
  // and it is not registered.
  t.op("SelectItem", &M::SelectItem);
  t.op("ShowWrong", &M::ShowWrong);
}

ENG_REGISTER_COMPONENT(game::ColorScreenScript, "ColorScreenScript") {
  using C = game::ColorScreenScript;
  t.base<eng::Behaviour>();
  t.field("sceneController", &C::sceneController);
  t.field("picker1", &C::picker1);
  t.field("picker2", &C::picker2);
  t.field("count", &C::count);
  t.field("finishBtn", &C::finishBtn);
  t.field("targetShader", &C::targetShader);
  t.field("Hand", &C::Hand);
  t.op("colorSelect", &C::colorSelect);
  t.op("colorShow", &C::colorShow);
  // The same string is passed to Invoke in colorSelect and to CancelInvoke in drawingFinish; keep
  // them alike.
  t.op("HideHand", &C::HideHand);
  t.op("drawingFinish", &C::drawingFinish);
}

ENG_REGISTER_COMPONENT(game::LockerMinigame, "LockerMinigame") {
  using L = game::LockerMinigame;
  t.base<eng::Behaviour>();
  t.field("Code", &L::Code);
  t.field("Nr", &L::Nr);
  t.field("NrIndex", &L::NrIndex);
  t.field("alpha", &L::alpha);
  t.field("hintText", &L::hintText);
  t.field("textField", &L::textField);
  // OfferAutoplay recognises the keypad's buttons by these three names, so a rename has to be made
  // there as well.
  t.op("CodeFunction", &L::CodeFunction);
  t.op("Delete", &L::Delete);
  t.op("Enter", &L::Enter);
}
