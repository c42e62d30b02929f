// What `deskbell check` finds in the tap, timing, food, painting and locker minigames of a day:
// references they cannot play without, too few surfaces or tray pictures, food kinds no item
// offers, a locker code the keypad cannot type, and HUD screens missing their parts.
#include <set>
#include <string>
#include <vector>

#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ContentCheck.h"
#include "engine/ui/Button.h"
#include "game/hub/UIManager.h"
#include "game/minigames/FoodPaintLocker.h"
#include "game/minigames/TapGames.h"
#include "game/minigames/TimingGames.h"

namespace game {
namespace {

// Turns one finding into a ContentError: the component's pointer with the field appended, and a
// message of the form "type on object path: why". All three members are references, so a Reporter
// must not outlive the call that supplied them. A finding counts as an error unless the caller
// passes true for `warning`.
struct Reporter {
  eng::Engine& engine;
  const std::string& file;
  std::vector<eng::ContentError>& errors;
  void operator()(const eng::Component& c, const char* type, const std::string& field,
                  const std::string& why, bool warning = false) const {
    errors.push_back({file, eng::ComponentPointer(engine, c) + "/" + field,
                      std::string(type) + " on " + c.gameObject().path() + ": " + why, warning});
  }
};

// Tests the list's length and its entries separately, so a list of two with one empty slot yields
// two reports: one on `targetShader` for the size and one on the slot itself.
void CheckPaint(eng::Engine& engine, const Reporter& report) {
  for (ColorScreenScript* c : eng::ComponentsInScene<ColorScreenScript>(engine)) {
    if (c->targetShader.size() < 3)
      report(*c, "ColorScreenScript", "targetShader",
             "needs three surfaces (the third finish completes the day), has " +
                 std::to_string(c->targetShader.size()));
    for (size_t i = 0; i < c->targetShader.size(); ++i) {
      eng::SceneObject* s = c->targetShader[i].get();
      // The index goes into the field name so that the report points at the list entry: the second
      // surface is reported under `targetShader/1`.
      const std::string at = "targetShader/" + std::to_string(i);
      if (!s) {
        report(*c, "ColorScreenScript", at, "surface " + std::to_string(i) + " is missing");
        // The component tests below dereference `s`, so an empty slot has to leave the loop body
        // here.
        continue;
      }
      if (!s->GetComponent<eng::PaintTarget>())
        report(*c, "ColorScreenScript", at, s->path() + " has no PaintTarget");
      if (!s->GetComponent<eng::WorldRenderer>())
        report(*c, "ColorScreenScript", at, s->path() + " has no renderer to paint on");
      if (!s->GetComponent<eng::Collider>())
        report(*c, "ColorScreenScript", at, s->path() + " has no collider for the brush to hit");
    }
    if (!c->picker1.get())
      report(*c, "ColorScreenScript", "picker1", "the first colour button is missing");
    if (!c->picker2.get())
      report(*c, "ColorScreenScript", "picker2", "the second colour button is missing");
    if (!c->finishBtn.get())
      report(*c, "ColorScreenScript", "finishBtn", "the finish button is missing");
  }
}

// Works in two passes: first it gathers the kinds that the scene's items offer, then it measures
// each MiniGame30Script against that one set. The set must be complete before the second loop
// starts, or kinds would be reported as absent too early.
void CheckFood(eng::Engine& engine, const Reporter& report) {
  const auto counters = eng::ComponentsInScene<MiniGame30Script>(engine);
  std::set<int> offered;
  for (FoodSelectScript* f : eng::ComponentsInScene<FoodSelectScript>(engine)) {
    // A kind counts as offered even if its item has no collider; that is reported on the item
    // itself.
    offered.insert(int(f->foodSelect));
    if (!f->gameObject().GetComponent<eng::Collider>())
      report(*f, "FoodSelectScript", "foodSelect", "has no collider, so it cannot be tapped");
  }
  for (MiniGame30Script* m : counters) {
    if (m->pickItems.size() < 4)
      report(*m, "MiniGame30Script", "pickItems",
             "needs four tray pictures (burger, cold drink, french fries, pizza), has " +
                 std::to_string(m->pickItems.size()));
    // The empty entry at 0 lets the kind number index the array directly, so kind 3 reads
    // "burger". The order must match the numeric values of `foodSelect`.
    static const char* kKinds[] = {"", "coldDrink", "frenchFries", "burger", "pizza"};
    // With offered = {1, 2, 4}, kind 3 alone is reported, as "no FoodSelectScript offers burger".
    for (int kind = 1; kind <= 4; ++kind)
      if (!offered.count(kind))
        report(*m, "MiniGame30Script", "totalFoodCounter",
               std::string("no FoodSelectScript offers ") + kKinds[kind] +
                   ", so the fourth choice never comes");
  }
}

// Learns what the keypad can do from the onClick bindings of the scene's buttons, then holds each
// locker's code against that. The bindings are matched by operation name, so renaming CodeFunction
// or Enter means changing the strings here too.
void CheckLocker(eng::Engine& engine, const Reporter& report) {
  const auto lockers = eng::ComponentsInScene<LockerMinigame>(engine);
  if (lockers.empty()) return;
  // Holds whole string arguments, while the code is looked up one character at a time. A key bound
  // with "12" therefore satisfies neither '1' nor '2'.
  std::set<std::string> digits;
  bool enter = false;
  for (eng::Button* b : eng::ComponentsInScene<eng::Button>(engine))
    for (const eng::OpBinding& op : b->onClick) {
      if (op.op == "CodeFunction") digits.insert(op.arg.s);
      if (op.op == "Enter") enter = true;
    }
  for (LockerMinigame* l : lockers) {
    // Missing labels are passed as warnings, unlike a missing Enter key or an untypable code.
    if (!l->hintText.get()) report(*l, "LockerMinigame", "hintText", "no hint label", true);
    if (!l->textField.get())
      report(*l, "LockerMinigame", "textField", "no label for the typed digits", true);
    if (!enter) report(*l, "LockerMinigame", "Code", "no keypad key calls Enter");
    // Stops at the first character without a key: for code 4071 on a keypad lacking 0 and 7, the
    // report names '0' and says nothing of '7'.
    for (char ch : l->Code)
      if (!digits.count(std::string(1, ch))) {
        report(*l, "LockerMinigame", "Code",
               std::string("no keypad key types '") + ch + "' of the code " + l->Code);
        break;
      }
  }
}

void CheckTiming(eng::Engine& engine, const Reporter& report) {
  for (GreenZoneScript* g : eng::ComponentsInScene<GreenZoneScript>(engine)) {
    if (!g->Needle.get()) report(*g, "GreenZoneScript", "Needle", "the needle is missing");
    if (!g->greenZoneImg.get())
      report(*g, "GreenZoneScript", "greenZoneImg", "the green zone is missing");
  }
  const auto bars = eng::ComponentsInScene<GreenZoneGame>(engine);
  // The screen belongs to the display, which the bars share, so one report on the first bar stands
  // for them all.
  if (!bars.empty()) {
    UIManager* ui = nullptr;
    // Keeps the first UIManager in the list and passes over later ones.
    for (UIManager* u : eng::ComponentsInScene<UIManager>(engine)) ui = ui ? ui : u;
    // A missing display, an unset screen and a screen without the script all end in the same
    // report below.
    eng::SceneObject* screen = ui ? ui->greenZoneScreen.get() : nullptr;
    if (!screen || !screen->GetComponent<GreenZoneScript>())
      report(*bars[0], "GreenZoneGame", "greenZoneScreen",
             "the display's greenZoneScreen has no GreenZoneScript");
  }
  for (Level5Minigame* l : eng::ComponentsInScene<Level5Minigame>(engine)) {
    eng::MeshCollider* mesh = l->whiteMesh.get();
    if (!mesh)
      report(*l, "Level5Minigame", "whiteMesh", "the layer to rub away is missing");
    else if (!mesh->gameObject().GetComponent<eng::WorldRenderer>())
      report(*l, "Level5Minigame", "whiteMesh",
             mesh->gameObject().path() + " has no renderer to fade");
    // The collider is looked at once the tag is right, so an object lacking both shows the tag
    // problem first and the collider problem on the next run.
    if (l->gameObject().tag != "Level5Minigame")
      report(*l, "Level5Minigame", "tag",
             "its object is not tagged \"Level5Minigame\", so EnableLevel5Minigame cannot find it");
    else if (!l->gameObject().GetComponent<eng::Collider>())
      report(*l, "Level5Minigame", "whiteMesh", "its object has no collider to switch on");
  }
}

void CheckTapGames(eng::Engine& engine, const Reporter& report) {
  for (CreamApplyScript* c : eng::ComponentsInScene<CreamApplyScript>(engine))
    if (!c->director.get())
      report(*c, "CreamApplyScript", "director", "no timeline player to drive");
  for (TapTapMiniGame* t : eng::ComponentsInScene<TapTapMiniGame>(engine))
    if (!t->sceneController.get())
      report(*t, "TapTapMiniGame", "sceneController", "not set; the scene's director is used",
             true);
  for (TapHoldGame* t : eng::ComponentsInScene<TapHoldGame>(engine))
    if (!t->sceneController.get())
      report(*t, "TapHoldGame", "sceneController", "not set; the scene's director is used", true);
  const auto prompts = eng::ComponentsInScene<ThePrincipalMiniGame>(engine);
  if (!prompts.empty()) {
    UIManager* ui = nullptr;
    for (UIManager* u : eng::ComponentsInScene<UIManager>(engine)) ui = ui ? ui : u;
    eng::SceneObject* panel = ui ? ui->TapTapMiniGameCanvas.get() : nullptr;
    // The size test must come before children()[1]; a panel with one child would otherwise be read
    // out of range.
    const bool label =
        panel && panel->children().size() > 1 && panel->children()[1]->GetComponent<eng::Text>();
    if (!label)
      report(*prompts[0], "ThePrincipalMiniGame", "taptapGame",
             "the display's TapTapMiniGameCanvas needs a label as its child 1");
  }
}

// The checks share one Reporter and append to the same list, so findings come out in the order of
// these calls.
void CheckPickAndTapGames(eng::Engine& engine, const std::string& file,
                          std::vector<eng::ContentError>& errors) {
  const Reporter report{engine, file, errors};
  CheckPaint(engine, report);
  CheckFood(engine, report);
  CheckLocker(engine, report);
  CheckTiming(engine, report);
  CheckTapGames(engine, report);
}

// The value is not read anywhere; its initialiser is what adds the check, when the program's
// static objects are set up.
[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckPickAndTapGames);

}  // namespace
}  // namespace game
