/*
 * Plays clips for one scene object through AudioSystem and keeps the channel ids it gets back, so
 * that it can stop its own sounds. Play replaces the single main channel, while one-shots collect
 * in a list and may overlap. Disabling the source stops both kinds. Volume and mute are read when
 * a sound starts, so changing them later does not alter a channel already playing.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {

std::string ClipPath(const Asset<AudioClip>& clip) {
  // An asset whose pointer is unset still yields its name, so OnEnable and Play treat it as a clip
  // to try.
  return clip ? clip->path : clip.name;
}

std::shared_ptr<const void> LoadClip(const std::string& name, AssetRequest& request,
                                     std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = request.contentDir / "sounds" / name;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path file = base;
    file += ext;
    if (std::filesystem::is_regular_file(file, ec))
      return std::make_shared<AudioClip>(AudioClip{name});
  }
  error = "no sound file sounds/" + name + ".wav or .ogg";
  return nullptr;
}

}  // namespace

Asset<AudioClip> LoadAudioClip(Engine& engine, const std::string& path) {
  Asset<AudioClip> clip;
  if (!engine.System<AudioSystem>().ClipExists(path)) return clip;
  clip.name = path;
  clip.ptr = std::make_shared<AudioClip>(AudioClip{path});
  return clip;
}

float AudioSource::heardVolume(float scale) const {
  // The product is clamped, not the scale: volume 0.5 with scale 3 gives 1.5, heard as 1.
  return mute ? 0 : ClampVolume(volume * scale);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // disabling would not stop it
  AudioSystem& audio = engine().System<AudioSystem>();
  // Stops the main channel only; one-shots play on. Before the first Play the id is -1, which
  // AudioSystem::Stop ignores.
  audio.Stop(channel_);
  channel_ = audio.Play(ClipPath(clip), heardVolume(1), loop);
}

void AudioSource::Stop() {
  // The audio system may be absent here, and the ids are still cleared below.
  if (auto* audio = engine().FindSystem<AudioSystem>()) {
    audio->Stop(channel_);
    for (int c : oneShots_) audio->Stop(c);
  }
  channel_ = -1;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  auto* audio = engine().FindSystem<AudioSystem>();
  return audio && audio->IsPlaying(channel_);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
  PlayOneShotPath(ClipPath(oneShot), volumeScale);
}

void AudioSource::PlayOneShotPath(const std::string& clipPath, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  AudioSystem& audio = engine().System<AudioSystem>();
  // Nothing tells the source when a one-shot ends, so finished ids are removed before each new
  // one; otherwise the list would grow until Stop.
  std::erase_if(oneShots_, [&](int c) { return !audio.IsPlaying(c); });
  const int channel = audio.Play(clipPath, heardVolume(volumeScale), false);
  if (channel >= 0) oneShots_.push_back(channel);
}

void AudioSource::OnEnable() {
  if (playOnAwake && !ClipPath(clip).empty()) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

ENG_REGISTER_ASSET_KIND(AudioClip, LoadClip);

ENG_REGISTER_COMPONENT(AudioSource, "AudioSource") {
  t.base<Behaviour>();
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("mute", &AudioSource::mute);
  t.op("Play", &AudioSource::Play);
  t.op("Stop", &AudioSource::Stop);
}

}  // namespace eng
