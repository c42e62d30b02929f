// What `deskbell check` finds in the throwing, sorting, bag and drawing minigames' scene data:
// missing references, lists shorter than the game plays, and scenes in which the game could
// never be finished (too few sleepers, forbidden items or trays, no trigger to report a drop).
#include <string>
#include <vector>

#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ContentCheck.h"
#include "game/hub/UIManager.h"
#include "game/minigames/DragSort.h"
#include "game/minigames/Drawing.h"
#include "game/minigames/PaperBall.h"

namespace game {
namespace {

// JSON pointer of a component's field in the scene file.
std::string Where(eng::Engine& engine, const eng::Component& component, const std::string& field) {
  // An empty field yields the pointer of the component itself, used when the trouble lies with the
  // whole object or scene and not with one value. A field may also reach into a list, as in
  // "PaperObjects/2".
  const std::string pointer = eng::ComponentPointer(engine, component);
  return field.empty() ? pointer : pointer + "/" + field;
}

int Tagged(eng::Engine& engine, const std::string& tag) {
  int n = 0;
  engine.ForEachObject([&](eng::SceneObject& o) { n += o.tag == tag ? 1 : 0; }, false);
  return n;
}

// Looks only at the "components" array of the template's root, so a component on a child object
// does not count. A root that is no object or has no such array answers false, and entries that
// are not objects are skipped.
bool TemplateHas(const eng::ObjectTemplate& tmpl, const std::string& type) {
  const eng::Json* components = tmpl.root.is_object() && tmpl.root.contains("components")
                                    ? &tmpl.root["components"]
                                    : nullptr;
  if (!components || !components->is_array()) return false;
  for (const eng::Json& c : *components)
    if (c.is_object() && c.value("type", "") == type) return true;
  return false;
}

// Holds references, not copies, so a Report must not outlive the arguments of CheckThrowAndDrag,
// where it is made. Add only appends, which lets one pass list several findings for the same
// component.
struct Report {
  eng::Engine& engine;
  const std::string& file;
  std::vector<eng::ContentError>& errors;
  void Add(const eng::Component& c, const std::string& field, const std::string& typeName,
           const std::string& why) {
    errors.push_back({file, Where(engine, c, field),
                      typeName + " on " + c.gameObject().path() + ": " + why, false});
  }
};

void CheckShooters(Report& r) {
  for (SpawnShooter* s : eng::ComponentsInScene<SpawnShooter>(r.engine)) {
    const char* T = "SpawnShooter";
    int icons = 0;
    // Counts the slots that are set, not the length of the list: four slots with two left empty
    // give 2, which is too few for 3 hits.
    for (const auto& icon : s->target) icons += icon ? 1 : 0;
    if (icons < SpawnShooter::kHitsToWin)
      r.Add(*s, "target", T,
            "needs 3 target icons, one marked per hit; it has " + std::to_string(icons));
    if (s->throwChances < SpawnShooter::kHitsToWin)
      r.Add(*s, "throwChances", T,
            std::to_string(s->throwChances) + " throws can never make the 3 hits");
    // The negated comparison reports a NaN along with 0 and negative times; `<= 0` would let a NaN
    // pass.
    if (!(s->FlightDurationInSeconds > 0))
      r.Add(*s, "FlightDurationInSeconds", T, "a ball's flight time must be above 0");
    const int staff = Tagged(r.engine, SpawnShooter::kStaffTag);
    if (staff < SpawnShooter::kHitsToWin)
      r.Add(*s, "", T,
            "the scene has " + std::to_string(staff) + " objects tagged \"Staff\" for 3 hits");
    Spawner* spawner = s->gameObject().GetComponent<Spawner>();
    // Without a Spawner this one error is enough, since the template and trigger tests in the
    // other branch read from it.
    if (!spawner) {
      r.Add(*s, "", T, "needs a Spawner on the same object to put balls in hand");
    } else {
      const eng::ObjectTemplate* tmpl = spawner->spawnTemplate.get();
      if (!tmpl)
        r.Add(*spawner, "spawnTemplate", "Spawner", "needs a ball template");
      else if (!TemplateHas(*tmpl, "Spawn") || !TemplateHas(*tmpl, "RigidBody"))
        r.Add(*spawner, "spawnTemplate", "Spawner",
              "template " + tmpl->name + " needs a Spawn and a RigidBody");
      bool trigger = false;
      // One enabled trigger among the object's colliders is enough. Solid colliders beside it are
      // no error, but a disabled trigger does not count.
      for (auto* c : spawner->gameObject().GetComponents<eng::Collider>())
        trigger = trigger || (c->isTrigger && c->enabled());
      if (!trigger)
        r.Add(*spawner, "", "Spawner",
              "needs a trigger collider around the ball in hand to know when a ball is thrown");
    }
    UIManager* ui = nullptr;
    // Keeps the first UIManager found. A scene without one passes, so only a display that exists
    // but lacks the panel is reported.
    for (UIManager* u : eng::ComponentsInScene<UIManager>(r.engine)) ui = ui ? ui : u;
    if (ui && !ui->LevelFailedPanel)
      r.Add(*s, "", T, "the display has no LevelFailedPanel to show a lost throw");
  }
}

void CheckSorting(Report& r) {
  for (PeperSorting* s : eng::ComponentsInScene<PeperSorting>(r.engine)) {
    const char* T = "PeperSorting";
    if (s->PaperObjects.empty()) r.Add(*s, "PaperObjects", T, "has no papers to sort");
    // This check pairs papers and trays by index. Spare trays are accepted; with 4 papers and 3
    // trays the shortage is reported once here, and the loop below skips the tray tests for index
    // 3.
    if (s->TrayObject.size() < s->PaperObjects.size())
      r.Add(*s, "TrayObject", T,
            "has " + std::to_string(s->TrayObject.size()) + " trays for " +
                std::to_string(s->PaperObjects.size()) + " papers");
    for (size_t i = 0; i < s->PaperObjects.size(); ++i) {
      const std::string at = "PaperObjects/" + std::to_string(i);
      eng::SceneObject* paper = s->PaperObjects[i].get();
      // A missing paper also skips the tray at its index, so errors in that tray show up only once
      // the paper is set.
      if (!paper) {
        r.Add(*s, at, T, "paper " + std::to_string(i) + " is missing");
        continue;
      }
      auto* pc = paper->GetComponent<eng::Collider>();
      if (!pc || !paper->GetComponent<PaperObject>())
        r.Add(*s, at, T, "paper " + paper->path() + " needs a collider and a PaperObject");
      if (i >= s->TrayObject.size()) continue;
      eng::SceneObject* tray = s->TrayObject[i].get();
      const std::string trayAt = "TrayObject/" + std::to_string(i);
      // Null for a missing tray as well as for one without a collider. The condition below reads
      // the tag last, so it never touches a null tray. One trigger in the pair is enough, and a
      // paper without a collider, already reported above, skips the trigger test.
      auto* tc = tray ? tray->GetComponent<eng::Collider>() : nullptr;
      if (!tray || !tc || tray->tag != PaperObject::kTrayTag)
        r.Add(*s, trayAt, T,
              "tray " + std::to_string(i) + " needs a collider on an object tagged \"PaperSort\"");
      else if (pc && !pc->isTrigger && !tc->isTrigger)
        r.Add(*s, trayAt, T,
              "tray " + tray->path() + " or its paper must be a trigger to report a drop");
    }
  }
}

void CheckBags(Report& r) {
  for (SchoolBagMinigame* s : eng::ComponentsInScene<SchoolBagMinigame>(r.engine)) {
    const char* T = "SchoolBagMinigame";
    int ticks = 0;
    // Empty tick mark slots are not counted, while tickNames is judged by its length alone.
    for (const auto& t : s->tickMarks) ticks += t ? 1 : 0;
    if (ticks < 3 || s->tickNames.size() < 3)
      r.Add(*s, "tickMarks", T, "needs 3 tick marks and 3 tickNames for the check list");
    int forbidden = 0;
    // The count covers the whole scene and not one bag, so several bags are each measured against
    // the same items.
    for (Props* p : eng::ComponentsInScene<Props>(r.engine)) forbidden += p->forbidden() ? 1 : 0;
    if (forbidden < SchoolBagMinigame::kItemsPerBag)
      r.Add(*s, "", T,
            "the scene has " + std::to_string(forbidden) +
                " items with Props tagged \"ProhibitedProp\" for a bag of 3");
    if (eng::ComponentsInScene<DustBin>(r.engine).empty())
      r.Add(*s, "", T, "the scene has no DustBin");
  }
  // Stands outside the loop over bags, so items, bins and boundaries are tested even in a scene
  // without a SchoolBagMinigame.
  for (Props* p : eng::ComponentsInScene<Props>(r.engine)) {
    if (!p->gameObject().GetComponent<eng::RigidBody>() ||
        !p->gameObject().GetComponent<eng::Collider>())
      r.Add(*p, "", "Props", "an item needs a RigidBody and a collider to be picked and dropped");
    // The range is stored largest first: {2, -2} passes, while {-2, 2}, two equal values or a NaN
    // are reported.
    if (!(p->xRange.x > p->xRange.y))
      r.Add(*p, "xRange", "Props",
            "the largest allowed x (first) must be above the smallest (second), or every drag "
            "drops the item");
  }
  for (DustBin* b : eng::ComponentsInScene<DustBin>(r.engine)) {
    auto* c = b->gameObject().GetComponent<eng::Collider>();
    if (!c || !c->isTrigger) r.Add(*b, "", "DustBin", "needs a trigger collider");
  }
  for (BoundryDetaction* b : eng::ComponentsInScene<BoundryDetaction>(r.engine)) {
    auto* c = b->gameObject().GetComponent<eng::Collider>();
    if (!c || !c->isTrigger) r.Add(*b, "", "BoundryDetaction", "needs a trigger collider");
  }
}

void CheckDrawing(Report& r) {
  for (DrawLine* d : eng::ComponentsInScene<DrawLine>(r.engine)) {
    const eng::ObjectTemplate* tmpl = d->lineTemplate.get();
    if (!tmpl || !TemplateHas(*tmpl, "LineRenderer"))
      r.Add(*d, "lineTemplate", "DrawLine", "needs a line template with a LineRenderer");
  }
  // An empty list passes. Only slots that hold nothing are reported, each under its own pointer,
  // such as "papers/1" for the second one.
  for (PaperChecking* p : eng::ComponentsInScene<PaperChecking>(r.engine))
    for (size_t i = 0; i < p->papers.size(); ++i)
      if (!p->papers[i])
        r.Add(*p, "papers/" + std::to_string(i), "PaperChecking",
              "paper " + std::to_string(i) + " is missing");
}

void CheckThrowAndDrag(eng::Engine& engine, const std::string& file,
                       std::vector<eng::ContentError>& errors) {
  // The four checks share nothing but the error list, so their order decides only the order of the
  // findings.
  Report r{engine, file, errors};
  CheckShooters(r);
  CheckSorting(r);
  CheckBags(r);
  CheckDrawing(r);
}

// The initialiser's side effect registers the check when the program's globals are set up; nothing
// reads the value, hence [[maybe_unused]]. CheckThrowAndDrag has internal linkage, so this pointer
// is what lets the engine reach it.
[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckThrowAndDrag);

}  // namespace
}  // namespace game
