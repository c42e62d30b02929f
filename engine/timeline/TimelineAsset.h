#pragma once
// A timeline asset: a duration, a wrap mode and tracks, read from a scene file's "timelines"
// section (docs/timelines.md has the format). Assets are immutable once loaded, except for the
// mute flag of a track, which a player may set like an author would.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/timeline/Marker.h"

namespace eng {

enum class WrapMode { None, Hold, Loop };
enum class TrackKind { Signal, Marker, Activation, Audio, Animation };
// What an activation track leaves its target as when playback ends.
enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };

const char* TrackKindName(TrackKind kind);

// At `time`, call operation `op` on a component ("@Path#Type") or on an object ("@Path").
struct SignalEmitter {
  double time = 0;
  Ref<Component> component;
  Ref<SceneObject> object;
  std::string target;  // as written, for log lines
  std::string op;
  OpArg arg;                    // the object id of reference arguments is filled in when fired
  Ref<SceneObject> argObject;   // for ArgKind::Object
  Ref<Component> argComponent;  // for ArgKind::Component
};

struct ActivationClip {
  double start = 0, end = 0;
};

struct AudioClipSpan {
  double start = 0, end = 0;
  std::string clip;  // resource path, e.g. "Sound/Bell"
  float volume = 1;
};

struct VectorKey {
  double time = 0;
  Vec3 value;
};

// At `time`, the target animator's "Play" operation gets `state`.
struct StateChange {
  double time = 0;
  OpArg state;  // a string argument
};

struct TimelineTrack {
  TrackKind kind = TrackKind::Signal;
  std::string name;
  bool mutedByAuthor = false;
  std::string target;        // as written, for log lines
  Ref<SceneObject> object;   // activation target; animation target when it names no type
  Ref<Component> component;  // animation target with a type (the animator for states)
  std::vector<SignalEmitter> signals;
  std::vector<std::unique_ptr<Marker>> markers;
  std::vector<ActivationClip> clips;
  PostPlayback postPlayback = PostPlayback::LeaveAsIs;
  std::vector<AudioClipSpan> audioClips;
  std::vector<VectorKey> positionKeys, rotationKeys, scaleKeys;  // rotation in Euler degrees
  std::vector<StateChange> states;

  // Set by TimelinePlayer::Mute; players pick it up when their graph is (re)built.
  mutable bool muted = false;
};

// One thing that happens at a point in time; the asset keeps them sorted so a player only
// compares its cursor with the next one.
enum class TimelineEventKind : uint8_t { Signal, Marker, AudioStart, AudioEnd, AnimatorState };
struct TimelineEvent {
  double time = 0;
  uint32_t track = 0;
  uint32_t item = 0;  // index in the track's list of that kind
  TimelineEventKind kind = TimelineEventKind::Signal;
};

class TimelineAsset {
 public:
  static constexpr const char* kAssetPrefix = "timeline";

  std::string name;
  double duration = 0;
  WrapMode wrap = WrapMode::None;
  std::vector<TimelineTrack> tracks;

  // Sorts the events of every track; call after filling the tracks in code.
  void BuildEvents();
  const std::vector<TimelineEvent>& events() const { return events_; }

  // Index of the first track of that kind with that name, or -1.
  int FindTrack(const std::string& trackName, TrackKind kind) const;

  // A handle that keeps the asset alive. Timelines named by another timeline of the same scene
  // (a marker field "timeline:OTHER") are held weakly there, so that timelines naming each
  // other are not kept alive by each other; this turns such a handle into an owning one.
  static std::shared_ptr<const TimelineAsset> Owning(std::shared_ptr<const TimelineAsset> asset);

 private:
  friend class TimelineBuild;
  std::vector<TimelineEvent> events_;
  std::weak_ptr<const void> owner_;  // the group of timelines this one was loaded with
  const void* group_ = nullptr;
};

}  // namespace eng
