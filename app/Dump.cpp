/*
 * Gathers the state of a run into one JSON object whose keys keep the order they are written in.
 * It reads the scene manager, clock, preferences and recorded service events from the engine, then
 * the active paths and texts of the UI, and adds the caller's missed entries unchanged.
 */
#include "app/Dump.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Dump.h"

namespace app {

namespace {
// An absent value becomes JSON null, so the key is still written and readers can tell it from 0.
nlohmann::json Optional(const std::optional<double>& v) {
  return v ? nlohmann::json(*v) : nullptr;
}
nlohmann::json Optional(const std::optional<int>& v) {
  return v ? nlohmann::json(*v) : nullptr;
}
}  // namespace

nlohmann::ordered_json MakeDump(eng::Engine& engine, const nlohmann::ordered_json& missed) {
  nlohmann::ordered_json d;
  auto& scenes = engine.System<eng::SceneManager>();
  d["scene"] = scenes.activeSceneName();
  d["frames"] = engine.time().frameCount;
  d["time"] = engine.time().unscaledTime;

  auto snapshot = engine.prefs().All();
  nlohmann::ordered_json prefs;
  // Created as objects first, so that a group without entries is written as {} and not null.
  prefs["int"] = nlohmann::ordered_json::object();
  prefs["float"] = nlohmann::ordered_json::object();
  prefs["string"] = nlohmann::ordered_json::object();
  for (auto& [k, v] : snapshot.ints) prefs["int"][k] = v;
  for (auto& [k, v] : snapshot.floats) prefs["float"][k] = v;
  for (auto& [k, v] : snapshot.strings) prefs["string"][k] = v;
  d["prefs"] = prefs;

  auto analytics = nlohmann::ordered_json::array();
  for (auto& e : engine.services().analytics->Events()) {
    nlohmann::ordered_json j;
    j["t"] = e.t;
    j["kind"] = e.kind;
    // Progression events carry a status and a score; the other kinds carry a value instead.
    if (e.kind == "progression") {
      j["status"] = e.status;
      j["id"] = e.id;
      j["score"] = Optional(e.score);
    } else {
      j["id"] = e.id;
      j["value"] = Optional(e.value);
    }
    analytics.push_back(j);
  }
  d["analytics"] = analytics;

  auto publisher = nlohmann::ordered_json::array();
  for (auto& e : engine.services().publisher->Events()) {
    nlohmann::ordered_json j;
    j["t"] = e.t;
    j["call"] = e.call;
    j["mission"] = Optional(e.mission);
    publisher.push_back(j);
  }
  d["publisher"] = publisher;
  d["haptics"] = engine.services().haptics->Count();
  d["scenes_loaded"] = scenes.scenesLoaded();
  d["missed"] = missed;
  d["active"] = eng::CollectActivePaths(engine);
  nlohmann::ordered_json texts = nlohmann::ordered_json::object();
  // If a path occurs twice, the later text replaces the earlier one.
  for (auto& [path, text] : eng::CollectTexts(engine)) texts[path] = text;
  d["texts"] = texts;
  return d;
}

}  // namespace app
