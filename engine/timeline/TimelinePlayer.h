#pragma once
// Plays a timeline asset on a scene object. The timeline system advances every enabled player
// once per frame (FramePhase::Timelines) on scaled game time, times the player's speed.
//
// Events (signals, markers, audio clip starts and ends, animator states) fire once each when
// the playhead passes them, in time order, also when one frame jumps over several. A call from
// a fired event that stops, pauses, replaces the asset, sets the time or switches the player's
// object off ends that frame's evaluation: nothing after it fires in that frame. Activation and
// transform keys are states: they are applied at the playhead's time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/timeline/TimelineAsset.h"

namespace eng {

class TimelinePlayer : public Behaviour {
 public:
  enum class State { Stopped, Playing, Paused };

  bool playOnAwake = true;
  bool useUnscaledTime = false;  // advance on unscaled game time instead

  // Called after the change, with the player; a callback may play, stop or pause again.
  std::vector<std::function<void(TimelinePlayer&)>> played, paused, stopped;

  // The current asset. Setting another one stops what plays (with the stopped callbacks).
  const Asset<TimelineAsset>& playableAsset() const { return asset_; }
  void SetPlayableAsset(Asset<TimelineAsset> asset);

  // Plays the current asset from the start (restarts it when it already plays).
  void Play();
  // Switches to another asset and plays it from the start.
  void Play(const Asset<TimelineAsset>& asset);
  void Play(std::shared_ptr<const TimelineAsset> asset);
  void Pause();   // playing -> paused
  void Resume();  // paused -> playing
  // Ends playback: activation tracks apply their post-playback state, timeline audio stops,
  // the time goes back to 0, then the stopped callbacks run.
  void Stop();

  State state() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  double time() const { return time_; }
  // Moves the playhead (clamped to the asset's duration) while playing or paused. Events on
  // the way are skipped; those at the new time itself fire when playback passes them.
  // Activation and transform states are applied at the new time; timeline audio stops.
  void SetTime(double seconds);
  float speed() const { return speed_; }
  // Root playback speed: 2 plays twice as fast, 0 holds the playhead. Negative counts as 0.
  void SetSpeed(float speed);
  double duration() const { return asset_ ? asset_->duration : 0; }
  const TimelineAsset* asset() const { return asset_.get(); }
  const std::string& assetName() const { return asset_.name; }

  // Applies the activation and transform states at the current time; fires nothing.
  void Evaluate();
  // Mutes the first audio track with that name in the current asset (every player of the
  // asset sees it); it takes effect at the next RebuildGraph() or Play(). False if none.
  bool Mute(const std::string& trackName);
  // Picks up mute changes at once (a playing clip of a muted track stops), keeping the time.
  void RebuildGraph();

  // One step of playback by `deltaSeconds` of game time (scaled by the speed). The timeline
  // system calls this each frame; tests and tools may call it directly.
  void Advance(double deltaSeconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct TrackState {
    bool muted = false;
    int8_t applied = -1;        // activation: state last set (-1: not yet)
    bool activeBefore = false;  // activation: target's own flag when playback started
    int channel = -1;           // audio: the playing clip's channel
    uint32_t clip = 0;          // audio: which clip plays on it
  };

  void StartGraph();
  void EndGraph(bool applyPostPlayback);
  void ApplyState(double t, bool force);
  bool FireUntil(double to, bool inclusive, uint32_t serial,
                 std::shared_ptr<const TimelineAsset>& keepAlive);
  void Fire(const TimelineEvent& e);
  void StopAudio(TrackState& track);
  void Notify(std::vector<std::function<void(TimelinePlayer&)>>& callbacks);
  void Warn(const std::string& message) const;

  Asset<TimelineAsset> asset_;
  State state_ = State::Stopped;
  double time_ = 0;
  float speed_ = 1;
  size_t cursor_ = 0;        // next event of the asset that has not fired
  uint32_t flowSerial_ = 0;  // changes on play, stop, pause, set time and asset changes
  std::vector<TrackState> tracks_;
  bool registered_ = false;
};

// Advances the players; created on first use by the players themselves.
class TimelineSystem : public EngineSystem {
 public:
  explicit TimelineSystem(Engine& engine) : engine_(engine) {}
  void Step(FramePhase phase) override;
  void Add(TimelinePlayer& player);
  void Remove(TimelinePlayer& player);

 private:
  Engine& engine_;
  std::vector<Ref<TimelinePlayer>> players_;
  bool holes_ = false;
};

}  // namespace eng
