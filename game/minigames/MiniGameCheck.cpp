/*
 * Reads a loaded scene, without playing it, to learn which timelines its directors can reach, how
 * often these switch an object on, and whether the progress row matches a minigame's targets. The
 * list from SceneTimelines is in the form TimesOpened takes. Findings pass through CheckReport
 * into the caller's error vector, which is held by reference and so must outlive the report.
 */
#include "game/minigames/MiniGameCheck.h"

#include <set>

#include "engine/timeline/TimelinePlayer.h"
#include "game/story/SceneController.h"

namespace game::minigame {

CheckReport::CheckReport(eng::Engine& engine, const std::string& file,
                         const eng::Component& component, std::vector<eng::ContentError>& errors)
    : file_(file), pointer_(eng::ComponentPointer(engine, component)), errors_(errors) {
  // A component whose type is not registered is still reported, under the plain word "component".
  const eng::TypeInfo* type = eng::Registry::Get().TypeOf(component);
  who_ = (type ? type->name : std::string("component")) + " on " + component.gameObject().path();
}

void CheckReport::Add(const std::string& field, const std::string& reason, bool warning) {
  errors_.push_back({file_, pointer_ + "/" + field, who_ + ": " + field + ": " + reason, warning});
}

std::vector<const eng::TimelineAsset*> SceneTimelines(
    eng::Engine& engine, const std::vector<const eng::TimelineAsset*>& extra) {
  std::vector<const eng::TimelineAsset*> order;
  std::set<const eng::TimelineAsset*> seen;
  // Without a director nothing switches timelines: the extras alone.
  std::vector<SceneController*> directors = eng::ComponentsInScene<SceneController>(engine);
  if (directors.empty()) return {extra.begin(), extra.end()};
  // A timeline shared by two directors enters once, at its first place; a repeat would make
  // TimesOpened count its clips and signals twice.
  for (const SceneController* s : directors)
    for (const eng::TimelineAsset* t : s->TimelinesItCanPlay(extra))
      if (t && seen.insert(t).second) order.push_back(t);
  return order;
}

int TimesOpened(eng::Engine& engine, const eng::SceneObject& object,
                const std::vector<const eng::TimelineAsset*>& timelines) {
  std::set<const eng::Object*> starters;  // directors whose StartMiniGame switches it on
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        for (const SceneController* s : o.GetComponents<SceneController>())
          if (s->MiniGame.get() == &object) starters.insert(s);
      },
      false);
  // Counts what is authored, not what a playthrough reaches: an activation track with two clips,
  // one SetActive(true), one SetActive(false) and one StartMiniGame sent to a director in starters
  // give 4.
  int opened = 0;
  for (const eng::TimelineAsset* timeline : timelines)
    for (const eng::TimelineTrack& track : timeline->tracks) {
      if (track.kind == eng::TrackKind::Activation && track.object.get() == &object)
        opened += int(track.clips.size());
      for (const eng::SignalEmitter& signal : track.signals) {
        if (signal.op == "SetActive" && signal.object.get() == &object && !signal.component &&
            signal.arg.kind == eng::ArgKind::Bool && signal.arg.b)
          ++opened;
        if (signal.op == "StartMiniGame" && starters.count(signal.component.get())) ++opened;
      }
    }
  return opened;
}

void CheckDots(eng::Engine& engine, CheckReport& report, int targets,
               const std::string& targetsField) {
  // The row is found by its registered type, so this check needs no header of the screens.
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        for (const auto& c : o.components()) {
          const eng::TypeInfo* type = eng::Registry::Get().TypeOf(*c);
          if (!type || type->name != "ViewPortForLevelUI") continue;
          const eng::FieldInfo* field = type->FindField("dotsLength");
          if (!field || !field->write) continue;
          // The length is read through reflection as JSON, so its type is tested before the
          // conversion; a value that is not an integer is passed over in silence.
          const eng::Json length = field->write(type->fromComponent(c.get()));
          if (!length.is_number_integer() || length.get<int>() == targets) continue;
          // With 5 targets and a row of 4, the error stands at the minigame's own field and names
          // the row's object. Each mismatched row adds its own error.
          report.Error(targetsField, std::to_string(targets) +
                                         " targets, but the progress row on " + o.path() +
                                         " has dotsLength " + std::to_string(length.get<int>()));
        }
      },
      false);
}

}  // namespace game::minigame
