/*
 * Carries timeline markers to the SceneController and registers the markers, records and
 * components under the names used for reflection. Both receivers cast the incoming marker to the
 * one type they handle and ignore the rest. A ChangeTimeLineMarker ends in the director's
 * OnNotifyMarker, a MyCustomSignal in its EventTrigger. SetSpeed stands apart from the markers: it
 * takes the director's player in Start, and UpdateSpeed acts on that player.
 */
#include "game/story/TimelineGlue.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/hub/UIManager.h"
#include "game/story/SceneController.h"

namespace game {

void ChangeTimeLineBridge::OnNotify(eng::TimelinePlayer& origin, const eng::Marker& notification) {
  const auto* marker = dynamic_cast<const ChangeTimeLineMarker*>(&notification);
  if (!marker) return;
  // The display's director; in a scene without a display, the director on this object.
  SceneController* target = SceneController::Live();
  if (!target) target = gameObject().GetComponent<SceneController>();
  // The error names both the object and the timeline, so the scene data at fault can be found from
  // the log.
  if (!target) {
    engine().log().Error("scene data: ChangeTimeLineBridge on " + gameObject().path() +
                         ": a ChangeTimeLineMarker of timeline:" + origin.assetName() +
                         " found no SceneController");
    return;
  }
  // Copied: the switch replaces the timeline that holds the marker.
  const DirectTimeLinePlayProperties properties = marker->DirectTimeLinePlayProperties;
  target->OnNotifyMarker(properties);
}

void MyCustomSignalReceiver::OnNotify(eng::TimelinePlayer& origin,
                                      const eng::Marker& notification) {
  const auto* signal = dynamic_cast<const MyCustomSignal*>(&notification);
  if (!signal) return;
  // Looks on this object only; there is no fallback to the display's director as in
  // ChangeTimeLineBridge.
  SceneController* director = gameObject().GetComponent<SceneController>();
  if (!director) {
    engine().log().Error("scene data: MyCustomSignalReceiver on " + gameObject().path() +
                         ": no SceneController on this object for a MyCustomSignal of timeline:" +
                         origin.assetName());
    return;
  }
  director->EventTrigger(signal->data);
}

// A SceneController on this object replaces whatever player was set in `director`; without one,
// the reference from scene data stays.
void SetSpeed::Start() {
  if (auto* scene = gameObject().GetComponent<SceneController>()) director = scene->director;
}

void SetSpeed::UpdateSpeed() {
  // The sign is tested before the cast to size_t. With Speeds {1, 2}, countSpeed 1 sets speed 2,
  // while countSpeed 2 is logged and the speed stays. An empty list refuses every index.
  if (countSpeed < 0 || size_t(countSpeed) >= Speeds.size()) {
    engine().log().Error("scene data: SetSpeed on " + gameObject().path() + ": countSpeed " +
                         std::to_string(countSpeed) + " is outside Speeds (" +
                         std::to_string(Speeds.size()) + " entries)");
    return;
  }
  if (eng::TimelinePlayer* player = director.get()) player->SetSpeed(Speeds[size_t(countSpeed)]);
}

}  // namespace game

// The quoted names are independent of the C++ names: renaming a member does not change them, and
// changing a string changes the name under which the field is known.
ENG_REGISTER_RECORD(game::DirectTimeLinePlayProperties, "DirectTimeLinePlayProperties") {
  t.field("timeline", &game::DirectTimeLinePlayProperties::timeline);
  t.field("timeLineIndex", &game::DirectTimeLinePlayProperties::timeLineIndex);
}

// Its one field is itself a record, registered just above.
ENG_REGISTER_MARKER(game::ChangeTimeLineMarker, "ChangeTimeLineMarker") {
  t.field("DirectTimeLinePlayProperties",
          &game::ChangeTimeLineMarker::DirectTimeLinePlayProperties);
}

ENG_REGISTER_RECORD(game::MyCustomSignal::Data, "MyCustomSignal.Data") {
  t.field("eventName", &game::MyCustomSignal::Data::eventName);
}

ENG_REGISTER_MARKER(game::MyCustomSignal, "MyCustomSignal") {
  t.field("data", &game::MyCustomSignal::data);
}

ENG_REGISTER_COMPONENT(game::ChangeTimeLineBridge, "ChangeTimeLineBridge") {
  t.base<eng::Behaviour>();
}

ENG_REGISTER_COMPONENT(game::MyCustomSignalReceiver, "MyCustomSignalReceiver") {
  t.base<eng::Behaviour>();
}

ENG_REGISTER_COMPONENT(game::SetSpeed, "SetSpeed") {
  t.base<eng::Behaviour>();
  t.field("Speeds", &game::SetSpeed::Speeds);
  t.field("countSpeed", &game::SetSpeed::countSpeed);
  t.field("director", &game::SetSpeed::director);
  // Registered as an operation so that a control can call it by name.
  t.op("UpdateSpeed", &game::SetSpeed::UpdateSpeed);
}

ENG_REGISTER_COMPONENT(game::TimelineRef, "TimelineRef") {
  t.base<eng::Behaviour>();
  t.field("playableAsset", &game::TimelineRef::playableAsset);
}
