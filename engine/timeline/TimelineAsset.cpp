/*
 * Merges the per-track lists of a timeline into one time-ordered event list, and answers lookups
 * of tracks and marker types by name. Events refer to their source by track and item index, so
 * BuildEvents must run again after those lists change. Activation clips and vector keys produce no
 * events.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

namespace eng {

// The function-local static is created on first use, so registrations running during static
// initialisation find it whatever order the source files start in.
MarkerTypes& MarkerTypes::Get() {
  static MarkerTypes types;
  return types;
}

const MarkerTypes::Entry* MarkerTypes::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::string MarkerTypes::Names() const {
  std::string names;
  for (auto& [name, _] : entries_) names += (names.empty() ? "" : ", ") + name;
  return names;
}

const char* TrackKindName(TrackKind kind) {
  switch (kind) {
    case TrackKind::Signal:
      return "signal";
    case TrackKind::Marker:
      return "marker";
    case TrackKind::Activation:
      return "activation";
    case TrackKind::Audio:
      return "audio";
    case TrackKind::Animation:
      return "animation";
  }
  return "?";
}

void TimelineAsset::BuildEvents() {
  events_.clear();
  auto add = [&](double time, uint32_t track, uint32_t item, TimelineEventKind kind) {
    events_.push_back({time >= 0 ? time : 0, track, item, kind});  // NaN would break sorting
  };
  for (uint32_t t = 0; t < tracks.size(); ++t) {
    const TimelineTrack& track = tracks[t];
    using K = TimelineEventKind;
    for (uint32_t i = 0; i < track.signals.size(); ++i) add(track.signals[i].time, t, i, K::Signal);
    for (uint32_t i = 0; i < track.markers.size(); ++i)
      add(track.markers[i]->time, t, i, K::Marker);
    for (uint32_t i = 0; i < track.audioClips.size(); ++i) {
      add(track.audioClips[i].start, t, i, K::AudioStart);
      add(track.audioClips[i].end, t, i, K::AudioEnd);
    }
    for (uint32_t i = 0; i < track.states.size(); ++i)
      add(track.states[i].time, t, i, K::AnimatorState);
  }
  // Same time: track order, then a clip's end before the next clip's start, then list order.
  auto rank = [](const TimelineEvent& e) { return e.kind == TimelineEventKind::AudioEnd ? 0 : 1; };
  // With audio clips [0, 2] and [2, 5] on one track, the end of the first ranks 0 and the start of
  // the second ranks 1, so at time 2 the old sound ends first.
  std::sort(events_.begin(), events_.end(), [&](const TimelineEvent& a, const TimelineEvent& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.track != b.track) return a.track < b.track;
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a.item < b.item;
  });
}

int TimelineAsset::FindTrack(const std::string& trackName, TrackKind kind) const {
  for (size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].kind == kind && tracks[i].name == trackName) return int(i);
  return -1;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Owning(
    std::shared_ptr<const TimelineAsset> asset) {
  if (!asset) return asset;
  // The returned pointer counts as an owner of the whole group but points at this asset. An asset
  // built in code has no group and comes back unchanged.
  if (auto owner = asset->owner_.lock())
    return std::shared_ptr<const TimelineAsset>(owner, asset.get());
  return asset;
}

}  // namespace eng
