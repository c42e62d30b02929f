#pragma once
// Shared pieces of the minigames' content checks: where a component stands in its scene file,
// how often the day's timelines open a minigame, and the progress row's length against the
// targets a minigame tracks. Each family adds its own rules with eng::AddSceneCheck.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentCheck.h"
#include "engine/timeline/TimelineAsset.h"

namespace game::minigame {

// Collects the problems of one component: each names the component's type and object, the
// field and the reason, at the component's JSON pointer plus the field.
class CheckReport {
 public:
  CheckReport(eng::Engine& engine, const std::string& file, const eng::Component& component,
              std::vector<eng::ContentError>& errors);
  void Error(const std::string& field, const std::string& reason) { Add(field, reason, false); }
  void Warning(const std::string& field, const std::string& reason) { Add(field, reason, true); }
  // A reference the component cannot play without.
  template <class T>
  void Needs(const eng::Ref<T>& ref, const std::string& field, const std::string& why) {
    if (!ref.get()) Error(field, "missing; " + why);
  }
  // A reference whose absence only loses a picture or a sign.
  template <class T>
  void Wants(const eng::Ref<T>& ref, const std::string& field, const std::string& why) {
    if (!ref.get()) Warning(field, "missing; " + why);
  }

 private:
  void Add(const std::string& field, const std::string& reason, bool warning);
  std::string file_, pointer_, who_;
  std::vector<eng::ContentError>& errors_;
};

// Every timeline the scene's directors can come to play, plus `extra` (a minigame's own
// reaction timelines).
std::vector<const eng::TimelineAsset*> SceneTimelines(
    eng::Engine& engine, const std::vector<const eng::TimelineAsset*>& extra = {});

// How often those timelines switch `object` on: SetActive(true) signals, activation clips, and
// StartMiniGame signals of a director whose MiniGame it is.
int TimesOpened(eng::Engine& engine, const eng::SceneObject& object,
                const std::vector<const eng::TimelineAsset*>& timelines);

// A minigame that advances the progress row once per target: the row's dotsLength must equal
// `targets`. Reported on `game` (field `targetsField`) and silent when the scene has no row.
void CheckDots(eng::Engine& engine, CheckReport& report, int targets,
               const std::string& targetsField);

}  // namespace game::minigame
