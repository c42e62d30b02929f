/*
 * Plays a timeline on a game object: it moves a playhead, switches objects on and off, writes
 * keyed transforms and fires events in time order. TimelineSystem steps the enabled players once
 * per frame through Advance, which applies the state for a moment and then fires the events up to
 * it. Hooks, events and callbacks may call back into the player at nearly any point. Calls that
 * take over the playback therefore change flowSerial_, and Advance gives up as soon as that number
 * differs from the one it started with.
 */
#include "engine/timeline/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Audio.h"

namespace eng {

namespace {

// Inside [start, end) of a clip; a clip that reaches the end of the timeline also holds there.
bool InsideClip(const std::vector<ActivationClip>& clips, double t, double duration) {
  // Needs clips sorted by start: the last clip starting at or before t is the only candidate. With
  // clips [0,2) and [3,5) and duration 5, t=2 is outside, while t=5 is inside through the hold at
  // the end.
  auto it = std::upper_bound(clips.begin(), clips.end(), t,
                             [](double v, const ActivationClip& c) { return v < c.start; });
  if (it == clips.begin()) return false;
  --it;
  return t < it->end || (t >= duration && it->end >= duration);
}

// Needs at least one key, in time order. Times outside the keys take the nearest end value. With
// keys 0 at time 1 and 10 at time 3, t=1.5 gives a fraction of 0.25 and so 2.5.
Vec3 Sample(const std::vector<VectorKey>& keys, double t) {
  if (!(t > keys.front().time)) return keys.front().value;  // NaN too
  if (!(t < keys.back().time)) return keys.back().value;
  // The two returns above leave t strictly between the first and last key, so hi is neither begin
  // nor end and the time difference below is not zero.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                             [](double v, const VectorKey& k) { return v < k.time; });
  auto lo = hi - 1;
  return Lerp(lo->value, hi->value, float((t - lo->time) / (hi->time - lo->time)));
}

Transform* AnimatedTransform(const TimelineTrack& track) {
  if (Component* c = track.component.get()) return &c->gameObject().transform();
  if (SceneObject* o = track.object.get()) return &o->transform();
  return nullptr;
}

}  // namespace

// Setting a different asset stops a running playback; setting the same one lets it run on.
void TimelinePlayer::SetPlayableAsset(Asset<TimelineAsset> asset) {
  asset.ptr = TimelineAsset::Owning(std::move(asset.ptr));
  if (asset.ptr && asset.name.empty()) asset.name = asset.ptr->name;
  const bool stopping = state_ != State::Stopped && asset.ptr != asset_.ptr;
  if (stopping) {
    state_ = State::Stopped;
    ++flowSerial_;
    // Must run before asset_ is replaced, since EndGraph reads the post-playback settings from it.
    EndGraph(true);
    time_ = 0;
    cursor_ = 0;
  }
  asset_ = std::move(asset);
  if (stopping) Notify(stopped);
}

// Starts from time 0 even when already playing. The earlier run then gets its post-playback state,
// but its stopped callbacks are not called.
void TimelinePlayer::Play() {
  if (!asset_) {
    Warn("has no timeline asset to play");
    return;
  }
  if (state_ != State::Stopped) {
    state_ = State::Stopped;
    EndGraph(true);
  }
  ++flowSerial_;
  state_ = State::Playing;
  time_ = 0;
  cursor_ = 0;
  StartGraph();
  // Only the state is applied here. Events at time 0 stay ahead of the cursor and fire in the
  // first Advance that moves past 0.
  ApplyState(0, true);
  Notify(played);
}

void TimelinePlayer::Play(const Asset<TimelineAsset>& asset) {
  Asset<TimelineAsset> next = asset;  // `asset` may be our own
  next.ptr = TimelineAsset::Owning(std::move(next.ptr));
  if (next.ptr && next.name.empty()) next.name = next.ptr->name;
  // The old run is ended while asset_ still holds its asset; Play() below then finds the player
  // stopped.
  if (state_ != State::Stopped) {
    state_ = State::Stopped;
    ++flowSerial_;
    EndGraph(true);
  }
  asset_ = std::move(next);
  Play();
}

void TimelinePlayer::Play(std::shared_ptr<const TimelineAsset> asset) {
  Asset<TimelineAsset> a;
  a.name = asset ? asset->name : "";
  a.ptr = std::move(asset);
  Play(a);
}

// Time, cursor and track states are kept, so Resume goes on from the same place.
void TimelinePlayer::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  ++flowSerial_;
  Notify(paused);
}

// flowSerial_ stays as it is: if an event pauses and resumes at once, Pause has already ended that
// Advance, and the remaining events fire from the cursor next frame.
void TimelinePlayer::Resume() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void TimelinePlayer::Stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;  // first, so a hook run by the post-playback state sees it stopped
  ++flowSerial_;
  EndGraph(true);
  time_ = 0;
  cursor_ = 0;
  Notify(stopped);
}

// Works while playing or paused, with the time clamped to the timeline's length. Events that are
// jumped over do not fire.
void TimelinePlayer::SetTime(double seconds) {
  if (state_ == State::Stopped || !asset_) return;
  double t = seconds >= 0 ? seconds : 0;  // NaN too
  t = std::min(t, asset_->duration);
  ++flowSerial_;
  time_ = t;
  const auto& events = asset_->events();
  // Points at the first event at or after t: with events at 1, 2, 2 and 3, t=2 gives cursor 1, so
  // both events at 2 are still to fire.
  cursor_ = std::lower_bound(events.begin(), events.end(), t,
                             [](const TimelineEvent& e, double v) { return e.time < v; }) -
            events.begin();
  for (TrackState& track : tracks_) StopAudio(track);
  ApplyState(t, true);
}

// A NaN or infinite speed leaves the old one in place; a negative one becomes 0, as the playhead
// does not run backwards.
void TimelinePlayer::SetSpeed(float speed) {
  if (!std::isfinite(speed)) return;
  speed_ = speed > 0 ? speed : 0;
}

// Writes the state of the current time again, over whatever changed the objects since, without
// firing events.
void TimelinePlayer::Evaluate() {
  if (state_ != State::Stopped) ApplyState(time_, true);
}

// Sets the flag on the asset only. A running playback works with its own copy in tracks_ and picks
// the change up in RebuildGraph or at the next Play.
bool TimelinePlayer::Mute(const std::string& trackName) {
  if (!asset_) return false;
  const int index = asset_->FindTrack(trackName, TrackKind::Audio);
  if (index < 0) return false;
  asset_->tracks[index].muted = true;
  return true;
}

// A newly muted track goes silent at once; an unmuted one is heard again from its next start
// event.
void TimelinePlayer::RebuildGraph() {
  if (state_ == State::Stopped || !asset_) return;
  for (size_t i = 0; i < tracks_.size() && i < asset_->tracks.size(); ++i) {
    const bool muted = asset_->tracks[i].muted;
    if (muted && !tracks_[i].muted) StopAudio(tracks_[i]);
    tracks_[i].muted = muted;
  }
}

void TimelinePlayer::Advance(double deltaSeconds) {
  if (state_ != State::Playing || !asset_) return;
  double step = deltaSeconds * speed_;
  if (!(step >= 0) || !std::isfinite(step)) step = 0;
  const double duration = asset_->duration;
  const WrapMode wrap = asset_->wrap;
  const uint32_t serial = flowSerial_;
  std::shared_ptr<const TimelineAsset> keepAlive;  // taken only when something fires

  // Applies the state at `to`, then fires the events up to it. False when a hook or an event
  // took over the playback (stop, pause, another asset, a new time).
  auto segment = [&](double to, bool inclusive, bool applyState) {
    if (applyState) ApplyState(to, false);
    if (flowSerial_ != serial) return false;
    if (!FireUntil(to, inclusive, serial, keepAlive)) {
      // Paused by an event: the playhead rests at that event, so show that moment.
      if (state_ == State::Paused) ApplyState(time_, false);
      return false;
    }
    // FireUntil left time_ at the last event fired, so the playhead is moved on to the end of the
    // segment.
    time_ = to;
    return true;
  };

  const double target = time_ + step;
  // The end is exclusive here: an event exactly at target waits for the next frame that moves past
  // it.
  if (target < duration) {
    segment(target, false, true);
    return;
  }
  if (wrap == WrapMode::Loop && duration > 0) {
    // The state is applied after the wrap only, so nothing flickers at the loop point.
    if (!segment(duration, true, false)) return;
    // A frame longer than a whole loop skips the loops in between.
    double rest = target - duration;
    // With duration 4, time 3 and step 10, target is 13 and rest is 9, which becomes 1. The two
    // whole loops skipped fire no events.
    if (rest >= duration) rest = std::fmod(rest, duration);
    cursor_ = 0;
    time_ = 0;
    segment(rest, false, true);
    return;
  }
  // Inclusive, so events placed exactly at the end fire too. Without wrap None the player then
  // stays at the end, and the cursor keeps those events from firing again.
  if (!segment(duration, true, true)) return;
  if (wrap == WrapMode::None) Stop();
}

// Must run before the first ApplyState, or activeBefore would record what the timeline set and
// Revert would have nothing to go back to. Entries in tracks_ match the asset's tracks by index.
void TimelinePlayer::StartGraph() {
  const TimelineAsset& a = *asset_.get();
  tracks_.assign(a.tracks.size(), TrackState{});
  for (size_t i = 0; i < a.tracks.size(); ++i) {
    tracks_[i].muted = a.tracks[i].muted;
    if (SceneObject* o = a.tracks[i].object.get()) tracks_[i].activeBefore = o->activeSelf();
  }
}

// Callers set state_ to Stopped first; the check after each SetActive relies on it to notice a
// playback started by a hook.
void TimelinePlayer::EndGraph(bool applyPostPlayback) {
  std::shared_ptr<const TimelineAsset> a = asset_.ptr;  // hooks below may replace it
  for (size_t i = 0; i < tracks_.size(); ++i) {
    StopAudio(tracks_[i]);
    if (!applyPostPlayback || !a || i >= a->tracks.size() || tracks_[i].muted) continue;
    const TimelineTrack& track = a->tracks[i];
    SceneObject* o = track.object.get();
    if (track.kind != TrackKind::Activation || !o) continue;
    switch (track.postPlayback) {
      case PostPlayback::LeaveAsIs:
        continue;
      case PostPlayback::Active:
        o->SetActive(true);
        break;
      case PostPlayback::Inactive:
        o->SetActive(false);
        break;
      case PostPlayback::Revert:
        o->SetActive(tracks_[i].activeBefore);
        break;
    }
    // Activation hooks may have started another playback; its tracks are not ours to end.
    if (asset_.get() != a.get() || state_ != State::Stopped) return;
  }
  tracks_.clear();
}

// Without force an activation track is written only when its clip state changes, so changes made
// by other code in between are left alone. Animation tracks are written on every call.
void TimelinePlayer::ApplyState(double t, bool force) {
  const TimelineAsset* a = asset_.get();
  if (!a) return;
  for (size_t i = 0; i < tracks_.size() && i < a->tracks.size(); ++i) {
    if (tracks_[i].muted) continue;
    const TimelineTrack& track = a->tracks[i];
    if (track.kind == TrackKind::Activation) {
      SceneObject* o = track.object.get();
      if (!o) continue;
      const bool want = InsideClip(track.clips, t, a->duration);
      if (!force && tracks_[i].applied == int8_t(want)) continue;
      tracks_[i].applied = int8_t(want);
      if (o->activeSelf() == want) continue;
      o->SetActive(want);
      // The object's hooks may have stopped or replaced this playback.
      if (asset_.get() != a || state_ == State::Stopped) return;
    } else if (track.kind == TrackKind::Animation) {
      if (track.positionKeys.empty() && track.rotationKeys.empty() && track.scaleKeys.empty())
        continue;
      Transform* xf = AnimatedTransform(track);
      if (!xf) continue;
      if (!track.positionKeys.empty()) xf->localPosition = Sample(track.positionKeys, t);
      // The angles are interpolated first and converted after, so the rotation follows the keyed
      // angles and not the shortest arc.
      if (!track.rotationKeys.empty())
        xf->localRotation = Quat::FromEuler(Sample(track.rotationKeys, t));
      if (!track.scaleKeys.empty()) xf->localScale = Sample(track.scaleKeys, t);
    }
  }
}

bool TimelinePlayer::FireUntil(double to, bool inclusive, uint32_t serial,
                               std::shared_ptr<const TimelineAsset>& keepAlive) {
  const std::vector<TimelineEvent>& events = asset_->events();
  while (cursor_ < events.size()) {
    const TimelineEvent& e = events[cursor_];
    if (!(e.time < to || (inclusive && e.time <= to))) break;
    // Advanced before firing, so an event that pauses or ends the playback is not fired a second
    // time. Events of muted tracks are passed over the same way.
    ++cursor_;
    if (e.track < tracks_.size() && tracks_[e.track].muted) continue;
    if (!keepAlive) keepAlive = asset_.ptr;  // an event may replace the asset under us
    // Handlers that read the time see the moment of the event, not the end of the frame's step.
    time_ = e.time;
    Fire(e);
    if (flowSerial_ != serial) return false;
  }
  return true;
}

void TimelinePlayer::Fire(const TimelineEvent& e) {
  const TimelineTrack& track = asset_->tracks[e.track];
  switch (e.kind) {
    case TimelineEventKind::Signal: {
      const SignalEmitter& s = track.signals[e.item];
      const OpArg* arg = &s.arg;
      OpArg reference;
      // References are turned into ids only when the signal fires.
      if (s.arg.kind == ArgKind::Object || s.arg.kind == ArgKind::Component) {
        reference.kind = s.arg.kind;
        reference.object = s.arg.kind == ArgKind::Object ? s.argObject.id() : s.argComponent.id();
        arg = &reference;
      }
      std::string error;
      bool ok = false;
      if (Component* c = s.component.get())
        ok = Registry::Get().Call(*c, s.op, *arg, &error);
      else if (SceneObject* o = s.object.get())
        ok = Registry::Get().CallOnObject(*o, s.op, *arg, &error);
      else
        error = "the target is gone";
      if (!ok)
        Warn("signal " + s.op + " on " + s.target + " at " + std::to_string(s.time) + ": " + error);
      return;
    }
    case TimelineEventKind::Marker: {
      const Marker& marker = *track.markers[e.item];
      SceneObject& self = gameObject();
      // Indexed, with the size read again on each pass, because a receiver may add or remove
      // components.
      for (size_t i = 0; i < self.components().size(); ++i) {
        Component* c = self.components()[i].get();
        if (!c->alive()) continue;
        if (auto* receiver = dynamic_cast<INotificationReceiver*>(c))
          receiver->OnNotify(*this, marker);
      }
      return;
    }
    case TimelineEventKind::AudioStart: {
      TrackState& state = tracks_[e.track];
      // A track has one channel, so a new clip cuts off the one before it.
      StopAudio(state);
      const AudioClipSpan& clip = track.audioClips[e.item];
      state.channel = engine().System<AudioSystem>().PlayOneShot(clip.clip, clip.volume);
      state.clip = e.item;
      return;
    }
    case TimelineEventKind::AudioEnd: {
      TrackState& state = tracks_[e.track];
      // With clip 0 ending at 3 and clip 1 starting at 2, the end of clip 0 finds clip 1 in charge
      // and leaves it playing.
      if (state.clip == e.item) StopAudio(state);
      return;
    }
    case TimelineEventKind::AnimatorState: {
      const StateChange& change = track.states[e.item];
      std::string error;
      Component* animator = track.component.get();
      if (!animator) error = "the target is gone";
      if (!animator || !Registry::Get().Call(*animator, "Play", change.state, &error))
        Warn("state " + change.state.s + " on " + track.target + ": " + error);
      return;
    }
  }
}

void TimelinePlayer::StopAudio(TrackState& track) {
  if (track.channel < 0) return;
  if (auto* audio = engine().FindSystem<AudioSystem>()) audio->Stop(track.channel);
  track.channel = -1;
}

void TimelinePlayer::Notify(std::vector<std::function<void(TimelinePlayer&)>>& callbacks) {
  const size_t count = callbacks.size();
  // Callbacks added during the loop wait for the next notification; the second bound covers a list
  // that shrinks.
  for (size_t i = 0; i < count && i < callbacks.size(); ++i) {
    auto callback = callbacks[i];  // a callback may change the list
    callback(*this);
  }
}

void TimelinePlayer::Warn(const std::string& message) const {
  engine().log().Warn("TimelinePlayer " + gameObject().path() + " (" +
                      (asset_.name.empty() ? std::string("no asset") : "timeline:" + asset_.name) +
                      "): " + message);
}

void TimelinePlayer::Awake() {
  // Checked here so that a player without an asset wakes up without the warning from Play.
  if (playOnAwake && asset_) Play();
}

void TimelinePlayer::OnEnable() {
  engine().System<TimelineSystem>().Add(*this);
  registered_ = true;
}

// state_ and time_ are kept, so an enabled player carries on where it was.
void TimelinePlayer::OnDisable() {
  ++flowSerial_;  // switched off by one of its own events: the rest waits until it is back
  if (!registered_) return;
  registered_ = false;
  if (auto* system = engine().FindSystem<TimelineSystem>()) system->Remove(*this);
}

void TimelinePlayer::OnDestroy() {
  // No post-playback state: the scene around it may be going away too.
  state_ = State::Stopped;
  ++flowSerial_;
  EndGraph(false);
}

void TimelineSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Timelines) return;
  const TimeState& time = engine_.time();
  const size_t count = players_.size();  // players enabled meanwhile start next frame
  // Add may grow the list and Remove only empties an entry while this runs, so indexes stay valid;
  // the empty entries are erased after the loop.
  for (size_t i = 0; i < count; ++i) {
    TimelinePlayer* player = players_[i].get();
    if (!player) {
      holes_ = true;
      continue;
    }
    if (player->isPlaying())
      player->Advance(player->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  if (holes_) {
    std::erase_if(players_, [](const Ref<TimelinePlayer>& p) { return !p; });
    holes_ = false;
  }
}

void TimelineSystem::Add(TimelinePlayer& player) {
  // A second entry for the same player would advance it twice per frame.
  for (auto& p : players_)
    if (p.id() == player.id()) return;
  players_.emplace_back(player);
}

void TimelineSystem::Remove(TimelinePlayer& player) {
  for (auto& p : players_)
    if (p.id() == player.id()) {
      p.reset();
      holes_ = true;
    }
}

ENG_REGISTER_COMPONENT(TimelinePlayer, "TimelinePlayer") {
  t.base<Behaviour>();
  // Goes through the setter, so assigning another asset during playback stops it.
  t.property<Asset<TimelineAsset>>(
      "playableAsset", [](const TimelinePlayer& p) { return p.playableAsset(); },
      [](TimelinePlayer& p, const Asset<TimelineAsset>& a) { p.SetPlayableAsset(a); });
  t.field("playOnAwake", &TimelinePlayer::playOnAwake);
  t.field("useUnscaledTime", &TimelinePlayer::useUnscaledTime);
  // The cast picks the overload without arguments.
  t.op("Play", static_cast<void (TimelinePlayer::*)()>(&TimelinePlayer::Play));
  t.op("Pause", &TimelinePlayer::Pause);
  t.op("Resume", &TimelinePlayer::Resume);
  t.op("Stop", &TimelinePlayer::Stop);
}

}  // namespace eng
