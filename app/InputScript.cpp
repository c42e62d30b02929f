/*
 * Turns a JSON input script into events sorted by time. ReadInputScript loads the file and passes
 * its text to ParseInputScript, which checks the elements one by one and uses ReadPoint for
 * positions. The first bad element ends the parse, so a caller gets the whole script or nothing
 * but a reason. An empty array is valid and gives an empty list.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/JsonText.h"

namespace app {

namespace {
// Accepts an array of exactly two numbers and leaves out unchanged when it refuses. The range test
// is written as "not within" so that a NaN, which fails every comparison, is refused as well.
bool ReadPoint(const nlohmann::json& j, eng::Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  // Converting a double past the float range is undefined; no screen is that large.
  for (const auto& v : j)
    if (!(std::fabs(v.get<double>()) <= 1e9)) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}
}  // namespace

std::optional<std::vector<ScriptEvent>> ReadInputScript(const std::filesystem::path& file,
                                                        std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read input script " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str(), file.string(), error);
}

std::optional<std::vector<ScriptEvent>> ParseInputScript(std::string_view text,
                                                         const std::string& shownName,
                                                         std::string& error) {
  const std::filesystem::path file = shownName;
  eng::JsonTextError bad;
  auto parsed = eng::ParseJsonText(text, true, bad);
  if (!parsed) {
    error = file.string() + ": " + bad.Where() + ": " + bad.reason;
    return std::nullopt;
  }
  const nlohmann::json& json = *parsed;
  if (!json.is_array()) {
    error = file.string() + ": expected an array of timed events";
    return std::nullopt;
  }
  std::vector<ScriptEvent> events;
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& j = json[i];
    // Starts the element's errors with its zero-based place: the third event of a.json gives
    // "a.json: /2: ".
    const std::string where = file.string() + ": /" + std::to_string(i) + ": ";
    // The order of the tests matters: a const JSON object must not be indexed with a key it lacks,
    // so contains comes before the lookup.
    if (!j.is_object() || !j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) {
      error = where + "each event is an object with a time \"t\" (seconds, not negative)";
      return std::nullopt;
    }
    ScriptEvent e;
    e.t = j["t"].get<double>();
    bool ok = true;
    // The first key found in this chain decides the kind. An event with both "press" and "tap" is
    // a press, and its "tap" is not looked at.
    if (j.contains("press")) {
      e.kind = ScriptEvent::Kind::Press;
      ok = j["press"].is_string();
      if (ok) e.path = j["press"].get<std::string>();
    } else if (j.contains("tap")) {
      e.kind = ScriptEvent::Kind::Tap;
      ok = ReadPoint(j["tap"], e.a);
    } else if (j.contains("down")) {
      e.kind = ScriptEvent::Kind::Down;
      ok = ReadPoint(j["down"], e.a);
    } else if (j.contains("move")) {
      e.kind = ScriptEvent::Kind::Move;
      ok = ReadPoint(j["move"], e.a);
    } else if (j.contains("up")) {
      e.kind = ScriptEvent::Kind::Up;
      ok = ReadPoint(j["up"], e.a);
    } else if (j.contains("swipe")) {
      e.kind = ScriptEvent::Kind::Swipe;
      ok = j["swipe"].is_array() && j["swipe"].size() == 2 && ReadPoint(j["swipe"][0], e.a) &&
           ReadPoint(j["swipe"][1], e.b);
      // Without a "duration" the swipe keeps the default of 0.2 s from ScriptEvent. Zero is
      // allowed.
      if (j.contains("duration")) {
        ok = ok && j["duration"].is_number() && j["duration"].get<double>() >= 0;
        if (ok) e.duration = j["duration"].get<double>();
      }
    } else if (j.contains("key")) {
      e.kind = ScriptEvent::Kind::Key;
      ok = j["key"].is_string();
      if (ok) e.text = j["key"].get<std::string>();
    } else if (j.contains("type")) {
      e.kind = ScriptEvent::Kind::Type;
      ok = j["type"].is_string() && j.contains("into") && j["into"].is_string();
      if (ok) {
        e.text = j["type"].get<std::string>();
        e.path = j["into"].get<std::string>();
      }
    } else {
      error = where + "unknown event (press, tap, down, move, up, swipe, key or type)";
      return std::nullopt;
    }
    const bool pointer = e.kind == ScriptEvent::Kind::Down || e.kind == ScriptEvent::Kind::Move ||
                         e.kind == ScriptEvent::Kind::Up;
    // Other kinds skip this block, so a "finger" on a tap or swipe is ignored and finger stays -1,
    // which means the mouse.
    if (ok && pointer && j.contains("finger")) {
      // One finger of a multi-touch gesture instead of the mouse.
      const auto& f = j["finger"];
      // The number must be an integer in the JSON itself: 1 passes, 1.0 does not.
      if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > 9) {
        error = where + "\"finger\" is a touch number from 0 to 9";
        return std::nullopt;
      }
      e.finger = f.get<int>();
    }
    if (!ok) {
      error = where +
              "malformed event (positions are [x, y]; press/key/type take strings; "
              "type needs \"into\")";
      return std::nullopt;
    }
    events.push_back(std::move(e));
  }
  // The script may list events in any order, but ScriptPlayer walks them front to back and needs
  // them by time. The stable sort keeps file order for equal times, so a down written before an up
  // at the same t stays before it.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  return events;
}

}  // namespace app
