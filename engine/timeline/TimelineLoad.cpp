/*
 * Reads a scene's "timelines" section into TimelineAsset objects and reports content errors with
 * the JSON location where they occur. A TimelineBuild creates one asset per name and runs a
 * TimelineParser over it; during that parse the build is also the asset resolver, so a marker
 * field naming another timeline leads back into the same build. Assets of one build share a group:
 * handles given to callers own the group, handles stored inside it do not. Most content errors do
 * not stop the parse, so a returned asset may be incomplete and the caller has to look at the
 * context's errors as well.
 */
#include "engine/timeline/TimelineLoad.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

std::string Fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Pushes one JSON pointer token for the life of the scope.
struct At {
  LoadContext& ctx;
  At(LoadContext& c, const std::string& key) : ctx(c) { ctx.Push(key); }
  At(LoadContext& c, size_t index) : ctx(c) { ctx.Push(index); }
  // Popping in the destructor keeps the pointer balanced through every early return and continue
  // below.
  ~At() { ctx.Pop(); }
};

// Fills one asset, and is used for a single Parse call because the duration state carries over
// from track to track. Object references are written later through fixups that point into the
// asset, so anything holding a reference must already sit at its final address when it is read.
class TimelineParser {
 public:
  TimelineParser(LoadContext& ctx, TimelineAsset& asset, std::weak_ptr<const void> owner)
      : ctx_(ctx), asset_(asset), owner_(std::move(owner)) {}

  void Parse(const Json& j) {
    if (!j.is_object())
      return ctx_.Error("a timeline is an object with \"duration\", \"wrap\" and \"tracks\"");
    CheckKeys(j, {"duration", "wrap", "tracks"}, "a timeline");
    // The duration is read before the tracks because ReadTime checks every time against it. A bad
    // duration leaves hasDuration_ false, so it gives one error here instead of another for each
    // time in the tracks.
    if (auto it = j.find("duration"); it != j.end()) {
      At at(ctx_, "duration");
      if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
        ctx_.Error("expected a duration in seconds (a number of at least 0)");
      } else {
        asset_.duration = it->get<double>();
        hasDuration_ = true;
      }
    }
    if (auto it = j.find("wrap"); it != j.end()) {
      At at(ctx_, "wrap");
      const std::string mode = it->is_string() ? it->get<std::string>() : "";
      if (mode == "none")
        asset_.wrap = WrapMode::None;
      else if (mode == "hold")
        asset_.wrap = WrapMode::Hold;
      else if (mode == "loop")
        asset_.wrap = WrapMode::Loop;
      else
        ctx_.Error("unknown wrap mode " + it->dump() + " (one of: none, hold, loop)");
    }
    if (auto it = j.find("tracks"); it != j.end()) {
      At at(ctx_, "tracks");
      if (!it->is_array()) {
        ctx_.Error("expected an array of tracks");
      } else {
        // Object references point into the tracks, so the list never grows past this.
        asset_.tracks.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
          At item(ctx_, i);
          asset_.tracks.emplace_back();
          Track((*it)[i], asset_.tracks.back());
        }
      }
    }
    // Without a usable duration the timeline ends at the latest time that was accepted: a signal
    // at 2.5 and a clip [1, 4] give 4. A timeline with no times at all gets 0, which the loop
    // check below then rejects.
    if (!hasDuration_) asset_.duration = latest_;
    if (asset_.wrap == WrapMode::Loop && asset_.duration <= 0) {
      At at(ctx_, "wrap");
      ctx_.Error("a looping timeline needs a duration above 0");
    }
    // Must come last, since events store indices into the finished track lists.
    asset_.BuildEvents();
  }

 private:
  // Each unknown key is reported at its own location and parsing goes on, so a misspelt optional
  // key is not silently replaced by its default.
  void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const char* what) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find_if(allowed.begin(), allowed.end(),
                       [&](const char* k) { return it.key() == k; }) != allowed.end())
        continue;
      std::string list;
      for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
      At at(ctx_, it.key());
      ctx_.Error("unknown key \"" + it.key() + "\" in " + what + " (expected: " + list + ")");
    }
  }

  // A time at the current pointer: seconds from 0, within the duration when one is given.
  bool ReadTime(const Json& v, double& out) {
    if (!v.is_number()) {
      ctx_.Error(std::string("expected a time in seconds, got ") + v.type_name());
      return false;
    }
    const double t = v.get<double>();
    if (!std::isfinite(t) || t < 0) {
      ctx_.Error("bad time " + Fmt(t) + ": times are seconds from the start (0 or more)");
      return false;
    }
    // The end itself is allowed: with a duration of 5, a time of 5 passes and 5.1 is reported. On
    // any failure `out` keeps its old value and latest_ does not move.
    if (hasDuration_ && t > asset_.duration) {
      ctx_.Error("time " + Fmt(t) + " is past the timeline's duration " + Fmt(asset_.duration));
      return false;
    }
    latest_ = std::max(latest_, t);
    out = t;
    return true;
  }

  // A missing key is reported at the enclosing object, since there is no element of its own to
  // point at.
  bool ReadTimeKey(const Json& obj, const char* key, double& out, const char* what) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      ctx_.Error(std::string(what) + " needs a \"" + key + "\"");
      return false;
    }
    At at(ctx_, key);
    return ReadTime(*it, out);
  }

  // Object references resolve once the scene's objects exist. The asset may be gone by then
  // (a content check that dropped it), so the deferred write checks that it still lives.
  template <class T>
  void ReadRef(const Json& j, Ref<T>& dst) {
    // Only the fixups queued by this read are wrapped; those before the mark belong to earlier
    // reads.
    const size_t mark = ctx_.fixups().size();
    Codec<Ref<T>>::Read(j, dst, ctx_);
    Guard(mark);
  }
  void Guard(size_t mark) {
    auto& fixups = ctx_.fixups();
    for (size_t i = mark; i < fixups.size(); ++i)
      fixups[i].apply = [owner = owner_, inner = std::move(fixups[i].apply)](SceneObject* o,
                                                                             std::string& error) {
        // Returning true counts the fixup as done, because there is nothing left to write to.
        // Calling `inner` after the group has died would write into freed memory. The capture
        // moves the old function out before the wrapper is assigned to the same slot.
        return owner.expired() ? true : inner(o, error);
      };
  }

  // The list under `key` (absent: empty), or nullptr after reporting that it is not a list.
  const Json* List(const Json& j, const char* key) {
    // Static, so the returned pointer stays valid after the call and callers can loop over an
    // absent list without a special case.
    static const Json kEmpty = Json::array();
    auto it = j.find(key);
    if (it == j.end()) return &kEmpty;
    if (it->is_array()) return &*it;
    At at(ctx_, key);
    ctx_.Error("expected an array");
    return nullptr;
  }

  // The entry is already in the asset's list when this runs. A track with a missing or unknown
  // type therefore stays there, empty and with its default kind, and track indices keep matching
  // the JSON array.
  void Track(const Json& j, TimelineTrack& t) {
    static const char* kTypes = "signal, marker, activation, audio, animation";
    if (!j.is_object()) return ctx_.Error("a track is an object with a \"type\"");
    auto type = j.find("type");
    if (type == j.end())
      return ctx_.Error(std::string("a track needs a \"type\" (one of: ") + kTypes + ")");
    const std::string kind = type->is_string() ? type->get<std::string>() : "";
    if (kind == "signal")
      t.kind = TrackKind::Signal;
    else if (kind == "marker")
      t.kind = TrackKind::Marker;
    else if (kind == "activation")
      t.kind = TrackKind::Activation;
    else if (kind == "audio")
      t.kind = TrackKind::Audio;
    else if (kind == "animation")
      t.kind = TrackKind::Animation;
    else {
      At at(ctx_, "type");
      return ctx_.Error("unknown track type " + type->dump() + " (one of: " + kTypes + ")");
    }
    if (auto it = j.find("name"); it != j.end()) {
      At at(ctx_, "name");
      Codec<std::string>::Read(*it, t.name, ctx_);
    }
    if (auto it = j.find("muted"); it != j.end()) {
      At at(ctx_, "muted");
      Codec<bool>::Read(*it, t.mutedByAuthor, ctx_);
      // The player may change `muted` later, while mutedByAuthor keeps what the content said.
      t.muted = t.mutedByAuthor;
    }
    switch (t.kind) {
      case TrackKind::Signal:
        return SignalTrack(j, t);
      case TrackKind::Marker:
        return MarkerTrack(j, t);
      case TrackKind::Activation:
        return ActivationTrack(j, t);
      case TrackKind::Audio:
        return AudioTrack(j, t);
      case TrackKind::Animation:
        return AnimationTrack(j, t);
    }
  }

  void SignalTrack(const Json& j, TimelineTrack& t) {
    CheckKeys(j, {"type", "name", "muted", "signals"}, "a signal track");
    const Json* list = List(j, "signals");
    if (!list) return;
    At at(ctx_, "signals");
    t.signals.reserve(list->size());  // references point into the list
    for (size_t i = 0; i < list->size(); ++i) {
      At item(ctx_, i);
      // The emitter is added first and parsed in place, because ReadRef leaves a deferred write to
      // its address. A local copied in afterwards would leave that write aimed at a dead variable.
      // For the same reason a signal with errors is not removed from the list.
      t.signals.emplace_back();
      Signal((*list)[i], t.signals.back());
    }
  }

  void Signal(const Json& j, SignalEmitter& s) {
    if (!j.is_object())
      return ctx_.Error(
          "a signal is an object with \"time\", \"target\", \"op\" and maybe \"arg\"");
    CheckKeys(j, {"time", "target", "op", "arg"}, "a signal");
    // The result is ignored on purpose of reporting more: with a bad time the field stays 0 and
    // the other keys are still checked.
    ReadTimeKey(j, "time", s.time, "a signal");
    auto target = j.find("target");
    auto op = j.find("op");
    if (target == j.end()) ctx_.Error("a signal needs a \"target\" (\"@Path\" or \"@Path#Type\")");
    if (op == j.end()) ctx_.Error("a signal needs an \"op\" (the operation to call)");
    if (op != j.end() && !op->is_string()) {
      At at(ctx_, "op");
      ctx_.Error("expected an operation name");
    }
    // The operation can only be looked up once the kind of target is known, so both are needed
    // from here on.
    if (target == j.end() || op == j.end() || !op->is_string()) return;
    s.op = op->get<std::string>();

    std::string path, type;
    {
      At at(ctx_, "target");
      if (!target->is_string() || !ParseObjectRef(target->get<std::string>(), path, type))
        return ctx_.Error("expected a reference \"@Path/To/Object\" or \"@Path#Type\"");
      s.target = target->get<std::string>();
    }
    const OpInfo* info = nullptr;
    // "@Door" leaves `type` empty and looks for an operation of the object itself;
    // "@Door#Animator" looks for one of the component type. An unknown operation does not end the
    // function, so the target reference is still read and checked.
    if (type.empty()) {
      info = Registry::FindObjectOp(s.op);
      if (!info) {
        At at(ctx_, "op");
        ctx_.Error("objects have no operation \"" + s.op +
                   "\" (a plain \"@Path\" target takes object operations such as SetActive; "
                   "name a component as \"@Path#Type\")");
      }
      At at(ctx_, "target");
      ReadRef(*target, s.object);
    } else {
      const TypeInfo* component = Registry::Get().Find(type);
      if (!component || !component->isComponent) {
        At at(ctx_, "target");
        return ctx_.Error("unknown component type \"" + type + "\"");
      }
      info = component->FindOp(s.op);
      if (!info) {
        At at(ctx_, "op");
        ctx_.Error(type + " has no operation \"" + s.op + "\"");
      }
      At at(ctx_, "target");
      ReadRef(*target, s.component);
    }
    // Without a known operation there is no argument type to check against.
    if (info) Argument(j, *info, s);
  }

  void Argument(const Json& j, const OpInfo& op, SignalEmitter& s) {
    auto it = j.find("arg");
    if (it == j.end() || it->is_null()) return;  // the operation gets its default value
    At at(ctx_, "arg");
    const Json& a = *it;
    auto wrong = [&](const std::string& expected) {
      ctx_.Error(s.op + " takes " + expected + ", not " + a.dump());
    };
    std::string path, type;
    // Worked out for any string, but used only by the two reference kinds. An operation that takes
    // a string receives "@Door" as plain text.
    const bool isRef = a.is_string() && ParseObjectRef(a.get<std::string>(), path, type);
    switch (op.arg) {
      case ArgKind::None:
        return wrong("no argument");
      case ArgKind::Bool:
        if (!a.is_boolean()) return wrong("a bool");
        s.arg = OpArg::Bool(a.get<bool>());
        return;
      case ArgKind::Int:
        // The range is tested before the conversion, so 3000000000 is reported instead of being
        // cut down to some other int. Every int is exact as a double, which makes both limits
        // precise. A value written as 2.0 is not an integer in JSON terms and is refused too.
        if (!a.is_number_integer() || a.get<double>() < INT_MIN || a.get<double>() > INT_MAX)
          return wrong("an int");
        s.arg = OpArg::Int(a.get<int>());
        return;
      case ArgKind::Float:
        if (!a.is_number() || !FitsFloat(a)) return wrong("a float");
        s.arg = OpArg::Float(a.get<float>());
        return;
      case ArgKind::String:
        if (!a.is_string()) return wrong("a string");
        s.arg = OpArg::String(a.get<std::string>());
        return;
      case ArgKind::Object:
        // A reference that names a component type, such as "@Door#Animator", does not fit an
        // object argument.
        if (!isRef || !type.empty()) return wrong("an object reference \"@Path\"");
        s.arg.kind = ArgKind::Object;
        ReadRef(a, s.argObject);
        return;
      case ArgKind::Component: {
        // `wanted` is null when the operation's argument type is not registered. In that case any
        // registered component type is accepted and the messages just say "component".
        const TypeInfo* wanted = Registry::Get().Find(op.argType);
        const std::string wantedName = wanted ? wanted->name : "component";
        if (!isRef || type.empty()) return wrong("a reference \"@Path#" + wantedName + "\"");
        const TypeInfo* named = Registry::Get().Find(type);
        if (!named || !named->isComponent)
          return ctx_.Error("unknown component type \"" + type + "\"");
        if (wanted && !named->IsA(*wanted)) return wrong("a " + wantedName);
        s.arg.kind = ArgKind::Component;
        ReadRef(a, s.argComponent);
        return;
      }
    }
  }

  void MarkerTrack(const Json& j, TimelineTrack& t) {
    CheckKeys(j, {"type", "name", "muted", "markers"}, "a marker track");
    const Json* list = List(j, "markers");
    if (!list) return;
    At at(ctx_, "markers");
    for (size_t i = 0; i < list->size(); ++i) {
      At item(ctx_, i);
      // Markers live on the heap, so the list may grow without moving them, and needs no reserve
      // as the signal list does.
      if (auto m = MarkerItem((*list)[i])) t.markers.push_back(std::move(m));
    }
  }

  // Returns null only when no marker can be created: the item is not an object, or its type is
  // missing or unknown. Bad fields are reported, but the marker is still returned.
  std::unique_ptr<Marker> MarkerItem(const Json& j) {
    if (!j.is_object()) {
      ctx_.Error("a marker is an object with \"time\", \"type\" and the type's fields");
      return nullptr;
    }
    double time = 0;
    ReadTimeKey(j, "time", time, "a marker");
    auto type = j.find("type");
    if (type == j.end()) {
      ctx_.Error("a marker needs a \"type\" (a registered marker type)");
      return nullptr;
    }
    const MarkerTypes::Entry* entry =
        type->is_string() ? MarkerTypes::Get().Find(type->get<std::string>()) : nullptr;
    if (!entry) {
      At at(ctx_, "type");
      const std::string names = MarkerTypes::Get().Names();
      ctx_.Error(
          "unknown marker type " + type->dump() +
          (names.empty() ? " (no marker types are registered)" : " (one of: " + names + ")"));
      return nullptr;
    }
    const TypeInfo* info = Registry::Get().Find(entry->type);
    std::unique_ptr<Marker> marker = entry->create();
    marker->time = time;
    // Field readers take an untyped pointer to the registered type, which may differ from the
    // address of its Marker base, so the entry's own cast has to supply it.
    void* self = entry->self(marker.get());
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Both keys are already dealt with, so a registered field called "time" or "type" is never
      // filled from content here.
      if (it.key() == "time" || it.key() == "type") continue;
      At at(ctx_, it.key());
      const FieldInfo* field = info ? info->FindField(it.key()) : nullptr;
      if (!field) {
        ctx_.Error("unknown field \"" + it.key() + "\" of marker type " + entry->name);
        continue;
      }
      // A field may queue any number of fixups, or none. One that names another timeline can also
      // start a nested build through ctx_.assets before the read returns.
      const size_t mark = ctx_.fixups().size();
      field->read(self, it.value(), ctx_);
      Guard(mark);
    }
    return marker;  // kept even with a bad time: deferred references point into it
  }

  // [start, end] pairs (or longer arrays for audio) in time order, not overlapping.
  bool ClipTimes(const Json& c, size_t index, double& start, double& end, double& previousEnd) {
    bool ok = true;
    {
      At s(ctx_, size_t(0));
      ok = ReadTime(c[0], start) && ok;
    }
    {
      At e(ctx_, size_t(1));
      // The read stands left of && so that it runs even when the start was bad, and both errors
      // show up in one pass.
      ok = ReadTime(c[1], end) && ok;
    }
    if (!ok) return false;
    if (end <= start) {
      ctx_.Error("a clip ends after it starts (" + Fmt(start) + " to " + Fmt(end) + ")");
      return false;
    }
    // `index` is the number of clips accepted so far, so the first one has nothing to be compared
    // with. After [0, 2], a clip [2, 4] is fine because touching is allowed, while [1.5, 4] is
    // reported.
    if (index > 0 && start < previousEnd) {
      ctx_.Error("clips are in time order and do not overlap: this one starts at " + Fmt(start) +
                 ", before the previous one ends at " + Fmt(previousEnd));
      return false;
    }
    previousEnd = end;
    return true;
  }

  void ActivationTrack(const Json& j, TimelineTrack& t) {
    CheckKeys(j, {"type", "name", "muted", "target", "clips", "postPlayback"},
              "an activation track");
    if (auto target = j.find("target"); target == j.end()) {
      ctx_.Error("an activation track needs a \"target\" (\"@Path\")");
    } else {
      // The text is kept for log lines, while the reference itself is filled in by a fixup. That
      // fixup points into the track, which stays put because the track list was reserved at its
      // full size.
      At at(ctx_, "target");
      if (target->is_string()) t.target = target->get<std::string>();
      ReadRef(*target, t.object);
    }
    if (auto post = j.find("postPlayback"); post != j.end()) {
      At at(ctx_, "postPlayback");
      const std::string v = post->is_string() ? post->get<std::string>() : "";
      if (v == "leaveAsIs")
        t.postPlayback = PostPlayback::LeaveAsIs;
      else if (v == "active")
        t.postPlayback = PostPlayback::Active;
      else if (v == "inactive")
        t.postPlayback = PostPlayback::Inactive;
      else if (v == "revert")
        t.postPlayback = PostPlayback::Revert;
      else
        ctx_.Error("unknown postPlayback " + post->dump() +
                   " (one of: leaveAsIs, active, inactive, revert)");
    }
    const Json* list = List(j, "clips");
    if (!list) return;
    At at(ctx_, "clips");
    double previousEnd = 0;
    for (size_t i = 0; i < list->size(); ++i) {
      At item(ctx_, i);
      const Json& c = (*list)[i];
      if (!c.is_array() || c.size() != 2) {
        ctx_.Error("expected a clip [start, end]");
        continue;
      }
      ActivationClip clip;
      if (ClipTimes(c, t.clips.size(), clip.start, clip.end, previousEnd)) t.clips.push_back(clip);
    }
  }

  void AudioTrack(const Json& j, TimelineTrack& t) {
    CheckKeys(j, {"type", "name", "muted", "clips"}, "an audio track");
    const Json* list = List(j, "clips");
    if (!list) return;
    At at(ctx_, "clips");
    double previousEnd = 0;
    for (size_t i = 0; i < list->size(); ++i) {
      At item(ctx_, i);
      const Json& c = (*list)[i];
      // For example [0, 1.5, "Sound/Bell", 0.5]. Elements 0 and 1 are read by ClipTimes, the path
      // and volume here; with three elements the volume keeps its default of 1.
      if (!c.is_array() || c.size() < 3 || c.size() > 4) {
        ctx_.Error("expected a clip [start, end, \"Sound/Path\", volume] (volume may be left out)");
        continue;
      }
      AudioClipSpan clip;
      bool ok = true;
      {
        At path(ctx_, size_t(2));
        if (!c[2].is_string() || c[2].get<std::string>().empty()) {
          ctx_.Error("expected the clip's resource path, e.g. \"Sound/Bell\"");
          ok = false;
        } else {
          clip.clip = c[2].get<std::string>();
        }
      }
      if (c.size() == 4) {
        At volume(ctx_, size_t(3));
        if (!c[3].is_number() || c[3].get<double>() < 0 || c[3].get<double>() > 1) {
          ctx_.Error("expected a volume from 0 to 1");
          ok = false;
        } else {
          clip.volume = c[3].get<float>();
        }
      }
      // ClipTimes runs first so that bad times are reported along with a bad path or volume. The
      // clip is stored only if all of them are good.
      ok = ClipTimes(c, t.audioClips.size(), clip.start, clip.end, previousEnd) && ok;
      if (ok) t.audioClips.push_back(std::move(clip));
    }
  }

  void AnimationTrack(const Json& j, TimelineTrack& t) {
    CheckKeys(j, {"type", "name", "muted", "target", "position", "rotation", "scale", "states"},
              "an animation track");
    auto target = j.find("target");
    if (target == j.end()) {
      ctx_.Error("an animation track needs a \"target\" (\"@Path\", or \"@Path#Type\" for states)");
    } else {
      At at(ctx_, "target");
      std::string path, type;
      if (!target->is_string() || !ParseObjectRef(target->get<std::string>(), path, type)) {
        ctx_.Error("expected a reference \"@Path/To/Object\" or \"@Path#Type\"");
      } else {
        t.target = target->get<std::string>();
        // The mere presence of "states" decides what the target binds to, before the list itself
        // is checked. "@Hero" with only keys binds the object; "@Hero" with states becomes
        // "@Hero#Animator"; "@Hero#Type" binds that component either way.
        const bool hasStates = j.contains("states");
        if (type.empty() && !hasStates) {
          ReadRef(*target, t.object);
        } else {
          // States go to the animator: the named component, or the object's "Animator".
          const std::string typeName = type.empty() ? "Animator" : type;
          const TypeInfo* info = Registry::Get().Find(typeName);
          if (!info || !info->isComponent) {
            ctx_.Error("unknown component type \"" + typeName + "\"" +
                       (type.empty() ? " (states need an animator; name its type as \"@Path#Type\")"
                                     : ""));
          } else {
            const OpInfo* play = info->FindOp("Play");
            // Each state name is passed to Play as a string argument, so a Play with any other
            // argument kind is refused at load time.
            if (hasStates && (!play || play->arg != ArgKind::String))
              ctx_.Error(typeName + " has no operation Play(string) for animation states");
            ReadRef(type.empty() ? Json("@" + path + "#" + typeName) : *target, t.component);
          }
        }
      }
    }
    // The lists are read even when the target was unusable, so their errors are reported in the
    // same pass.
    Keys(j, "position", t.positionKeys);
    Keys(j, "rotation", t.rotationKeys);
    Keys(j, "scale", t.scaleKeys);
    const Json* states = List(j, "states");
    if (!states) return;
    At at(ctx_, "states");
    for (size_t i = 0; i < states->size(); ++i) {
      At item(ctx_, i);
      const Json& s = (*states)[i];
      if (!s.is_array() || s.size() != 2) {
        ctx_.Error("expected a state change [time, \"StateName\"]");
        continue;
      }
      StateChange change;
      bool ok;
      {
        At time(ctx_, size_t(0));
        // State changes may be listed in any time order, since BuildEvents sorts them. The time is
        // checked before the name, but a failure is held in `ok` so that a bad name is reported
        // too.
        ok = ReadTime(s[0], change.time);
      }
      At name(ctx_, size_t(1));
      if (!s[1].is_string() || s[1].get<std::string>().empty()) {
        ctx_.Error("expected a state name");
        continue;
      }
      change.state = OpArg::String(s[1].get<std::string>());
      if (ok) t.states.push_back(std::move(change));
    }
  }

  void Keys(const Json& j, const char* key, std::vector<VectorKey>& out) {
    const Json* list = List(j, key);
    if (!list) return;
    At at(ctx_, key);
    for (size_t i = 0; i < list->size(); ++i) {
      At item(ctx_, i);
      const Json& k = (*list)[i];
      if (!k.is_array() || k.size() != 2) {
        ctx_.Error("expected a key [time, [x, y, z]]");
        continue;
      }
      VectorKey vk;
      {
        At time(ctx_, size_t(0));
        if (!ReadTime(k[0], vk.time)) continue;
        // Times must strictly increase: after a key at 1, another at 1 is refused. The comparison
        // is with the last key that was stored, so a rejected key does not affect the ones after
        // it.
        if (!out.empty() && vk.time <= out.back().time) {
          ctx_.Error("keys are in time order: " + Fmt(vk.time) + " comes after " +
                     Fmt(out.back().time));
          continue;
        }
      }
      At value(ctx_, size_t(1));
      // The three floats are addressed from x onwards, so Vec3 has to keep x, y and z next to each
      // other in that order.
      if (ReadFloats(k[1], &vk.value.x, 3, ctx_, "[x, y, z]")) out.push_back(vk);
    }
  }

  LoadContext& ctx_;
  TimelineAsset& asset_;
  std::weak_ptr<const void> owner_;
  // Stays false when the duration is absent or bad; latest_ then supplies it.
  bool hasDuration_ = false;
  double latest_ = 0;
};

}  // namespace

// The timelines of one scene parsed together. Timelines that name each other (marker fields)
// land in the same group and hold each other weakly; outside handles own the whole group.
struct TimelineGroup {
  // Held by pointer because a nested build adds to this list while an outer asset is still being
  // parsed, and that asset must not move.
  std::vector<std::unique_ptr<TimelineAsset>> assets;
};

// Builds the timelines of one section into one group and resolves the references between them.
// byName_ maps each name to its only asset in this build, including those still being parsed.
class TimelineBuild final : public AssetResolver {
 public:
  // `viaOuter`: timelines named inside timelines are looked up through `outer` (the scene's
  // asset cache, which calls back into the loader) rather than parsed here directly.
  TimelineBuild(const Json* section, AssetResolver* outer, bool viaOuter)
      : section_(section), outer_(outer), viaOuter_(viaOuter) {}

  // The build currently parsing on this thread (a nested load joins it).
  static thread_local TimelineBuild* active;
  const Json* section() const { return section_; }

  std::shared_ptr<const TimelineAsset> Build(const std::string& name, LoadContext& ctx,
                                             std::string& error) {
    if (auto it = byName_.find(name); it != byName_.end()) return Owning(it->second);
    if (!section_ || !section_->is_object()) {
      error = "this scene has no \"timelines\" section for timeline \"" + name + "\"";
      return nullptr;
    }
    auto json = section_->find(name);
    if (json == section_->end()) {
      error = "no timeline \"" + name + "\" in this scene's \"timelines\"";
      return nullptr;
    }
    group_->assets.push_back(std::make_unique<TimelineAsset>());
    TimelineAsset* asset = group_->assets.back().get();
    asset->name = name;
    asset->owner_ = group_;
    asset->group_ = group_.get();
    // Registered before parsing so that cycles end. If A names B and B names A, parsing A builds
    // B, whose request for A finds this entry and gets a non-owning handle instead of starting A
    // again.
    byName_[name] = asset;

    // Saves the resolver and the active build before they are replaced below, and puts them back
    // on every way out. Builds nest, so the previous values may belong to an outer build.
    struct Restore {
      LoadContext& ctx;
      AssetResolver* assets;
      TimelineBuild* build;
      ~Restore() {
        ctx.assets = assets;
        active = build;
      }
    } restore{ctx, ctx.assets, active};
    // Errors inside the timeline are placed under its own entry in the section, even when a marker
    // of another timeline caused it to be loaded.
    auto scope = ctx.At(ctx.file, {"timelines", name});
    ctx.assets = this;
    active = this;
    // Content errors go to ctx and the asset is returned regardless; null from this function means
    // that the section or the name does not exist.
    TimelineParser(ctx, *asset, group_).Parse(*json);
    return Owning(asset);
  }

  std::shared_ptr<const void> Resolve(const std::string& prefix, const std::string& name,
                                      std::type_index type, LoadContext& ctx,
                                      std::string& error) override {
    if (prefix != TimelineAsset::kAssetPrefix) {
      if (outer_) return outer_->Resolve(prefix, name, type, ctx, error);
      error = "\"" + prefix + ":" + name + "\" cannot be looked up here";
      return nullptr;
    }
    if (type != typeid(TimelineAsset)) {
      error = "a timeline: asset does not fit here";
      return nullptr;
    }
    // Covers finished timelines as well as those further up the current chain of references.
    if (auto it = byName_.find(name); it != byName_.end()) return Weak(it->second);
    std::shared_ptr<const void> found = viaOuter_ && outer_
                                            ? outer_->Resolve(prefix, name, type, ctx, error)
                                            : Build(name, ctx, error);
    auto* asset = static_cast<const TimelineAsset*>(found.get());
    // The handle will be stored inside an asset of this group. An owning one would make the group
    // keep itself alive, so it is swapped for a non-owning one. A timeline from another group
    // keeps its owning handle.
    if (asset && asset->group_ == group_.get()) return Weak(asset);
    return found;
  }

 private:
  // Shares the group's reference count while pointing at one asset, so a single outside handle
  // keeps every timeline of the group alive.
  std::shared_ptr<const TimelineAsset> Owning(const TimelineAsset* a) const { return {group_, a}; }
  static std::shared_ptr<const TimelineAsset> Weak(const TimelineAsset* a) {
    // A non-null pointer with no owner behind it: it is valid only while the group lives, and
    // TimelineAsset::Owning turns it into a lasting handle.
    return std::shared_ptr<const TimelineAsset>(std::shared_ptr<const TimelineAsset>(), a);
  }

  const Json* section_;
  AssetResolver* outer_;
  bool viaOuter_;
  // Once the build is gone, only owning handles keep the group. When the last one goes, the fixups
  // guarded by the parser turn into no-ops.
  std::shared_ptr<TimelineGroup> group_ = std::make_shared<TimelineGroup>();
  std::map<std::string, const TimelineAsset*> byName_;
};

// One per thread, so a load on one thread never joins a build running on another.
thread_local TimelineBuild* TimelineBuild::active = nullptr;

std::shared_ptr<const void> LoadTimelineAsset(const std::string& name, AssetRequest& request,
                                              std::string& error) {
  std::vector<ContentError> localErrors;
  LoadContext local;
  local.errors = &localErrors;
  LoadContext& ctx = request.ctx ? *request.ctx : local;
  TimelineBuild* active = TimelineBuild::active;
  // A nested load for the same section joins the running build, so names already registered are
  // found and the assets share a group. Sections are compared by address; a different one gets its
  // own build.
  if (active && active->section() == request.sceneTimelines) return active->Build(name, ctx, error);
  TimelineBuild build(request.sceneTimelines, ctx.assets, true);
  auto asset = build.Build(name, ctx, error);
  // With no context from the caller, nobody else would see the collected errors, so the first one
  // becomes the result and the asset is dropped. With a caller's context the errors are already
  // there and the asset is returned.
  if (!request.ctx && !localErrors.empty()) {
    error = localErrors.front().ToString();
    return nullptr;
  }
  return asset;
}

std::map<std::string, std::shared_ptr<const TimelineAsset>> ParseTimelines(
    const Json& section, LoadContext& ctx, const std::filesystem::path& contentDir) {
  std::map<std::string, std::shared_ptr<const TimelineAsset>> out;
  if (!section.is_object()) {
    auto scope = ctx.At(ctx.file, {"timelines"});
    ctx.Error("expected an object of named timelines");
    return out;
  }
  // Declared outside the block because the build keeps a raw pointer to it through the whole loop.
  std::unique_ptr<SceneAssets> fallback;
  AssetResolver* outer = ctx.assets;
  if (!outer) {
    fallback = std::make_unique<SceneAssets>(contentDir, &section);
    outer = fallback.get();
  }
  // Nested timelines are parsed directly in this build, so the whole section ends up in one group
  // and no timeline is parsed twice, whichever order they are reached in.
  TimelineBuild build(&section, outer, false);
  for (auto it = section.begin(); it != section.end(); ++it) {
    std::string error;
    // `error` needs no handling: Build returns null only for a missing section or name, and both
    // exist here. Content errors are already in ctx, so a timeline that has some still appears in
    // the result.
    if (auto asset = build.Build(it.key(), ctx, error)) out[it.key()] = std::move(asset);
  }
  return out;
}

ENG_REGISTER_ASSET_KIND(TimelineAsset, LoadTimelineAsset);

}  // namespace eng
