#pragma once
// How a day's timelines talk to the game besides the signals bound to the director: a marker
// that switches the director to another timeline, a marker that sends an analytics event, a
// speed control, and a timeline attached to a tappable object for the minigames.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Assets.h"
#include "engine/timeline/Marker.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"

namespace game {

// Which timeline a ChangeTimeLineMarker switches to.
struct DirectTimeLinePlayProperties {
  eng::Asset<eng::TimelineAsset> timeline;
  int timeLineIndex = 0;  // authored alongside; the game does not read it
};

// When the playhead passes it, the director switches to `timeline` and plays it from the start.
struct ChangeTimeLineMarker : eng::Marker {
  ::game::DirectTimeLinePlayProperties DirectTimeLinePlayProperties;
};

// Receives the markers of the timeline player on its object and hands ChangeTimeLineMarkers to
// the scene's director.
class ChangeTimeLineBridge : public eng::Behaviour, public eng::INotificationReceiver {
 public:
  void OnNotify(eng::TimelinePlayer& origin, const eng::Marker& notification) override;
};

// When the playhead passes it, an analytics design event named `data.eventName` is sent.
struct MyCustomSignal : eng::Marker {
  struct Data {
    std::string eventName;
  };
  Data data;
};

// On the director's object: forwards MyCustomSignals to the director's EventTrigger.
class MyCustomSignalReceiver : public eng::Behaviour, public eng::INotificationReceiver {
 public:
  void OnNotify(eng::TimelinePlayer& origin, const eng::Marker& notification) override;
};

// On the director's object: a playback speed chosen from a list, applied by UpdateSpeed (bound
// to a control in scene data).
class SetSpeed : public eng::Behaviour {
 public:
  std::vector<float> Speeds;
  int countSpeed = 0;
  eng::Ref<eng::TimelinePlayer> director;  // taken from the director at the first frame

  void Start() override;
  void UpdateSpeed();
};

// A timeline that a minigame plays on the tapped object's own timeline player.
class TimelineRef : public eng::Behaviour {
 public:
  eng::Asset<eng::TimelineAsset> playableAsset;
};

}  // namespace game
