/*
 * Passes sound requests to a replaceable back-end, clamping volumes and dropping empty paths and
 * negative channel ids on the way. The recording back-end, in use until another is set, makes no
 * sound: it logs each start and imitates channels against the service clock. AudioSystem holds the
 * global volume itself and hands it to the back-end, so it survives a swap.
 */
#include "engine/media/Audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

float ClampVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return std::min(volume, 1.0f);
}

int RecordingAudioBackend::Play(const std::string& clipPath, float volume, bool loop) {
  if (clipPath.empty()) return -1;
  const double now = ServiceClockNow();
  // Finished clips leave the list only here, so IsPlaying has to repeat the time test. A one-shot
  // started at 5.0 gets until = 6.0 and is dropped by a Play at 6.0; a loop has -1 and stays until
  // Stop.
  std::erase_if(channels_, [now](const Channel& c) { return c.until >= 0 && now >= c.until; });
  played.push_back({now, clipPath, volume, loop, globalVolume});
  const int id = next_++;
  channels_.push_back({id, loop ? -1.0 : now + 1.0});
  return id;
}

void RecordingAudioBackend::Stop(int channel) {
  std::erase_if(channels_, [channel](const Channel& c) { return c.id == channel; });
}

bool RecordingAudioBackend::IsPlaying(int channel) const {
  const double now = ServiceClockNow();
  for (const Channel& c : channels_)
    if (c.id == channel) return c.until < 0 || now < c.until;
  return false;
}

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine),
      backend_(std::make_unique<RecordingAudioBackend>()),
#ifdef DESKBELL_DEFAULT_CONTENT
      contentDir_(DESKBELL_DEFAULT_CONTENT)
#else
      contentDir_("content")
#endif
{
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
  // A new back-end knows nothing of the volume set earlier, so it is passed on at once. Channel
  // ids from the old back-end are not carried over.
  backend_->SetGlobalVolume(globalVolume_);
}

RecordingAudioBackend* AudioSystem::recording() {
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioSystem::SetGlobalVolume(float volume) {
  globalVolume_ = ClampVolume(volume);
  backend_->SetGlobalVolume(globalVolume_);
}

int AudioSystem::Play(const std::string& clipPath, float volume, bool loop) {
  if (clipPath.empty()) return -1;
  return backend_->Play(clipPath, ClampVolume(volume), loop);
}

int AudioSystem::PlayOneShot(const std::string& clipPath, float volume) {
  return Play(clipPath, volume, false);
}

int AudioSystem::PlayLooping(const std::string& clipPath, float volume) {
  return Play(clipPath, volume, true);
}

void AudioSystem::Stop(int channel) {
  if (channel >= 0) backend_->Stop(channel);
}

bool AudioSystem::IsPlaying(int channel) const {
  return channel >= 0 && backend_->IsPlaying(channel);
}

bool AudioSystem::ClipExists(const std::string& clipPath) const {
  if (clipPath.empty() || clipPath.find("..") != std::string::npos || clipPath.front() == '/' ||
      clipPath.find('\\') != std::string::npos)
    return false;
  std::error_code ec;
  const std::filesystem::path base = contentDir_ / "sounds" / clipPath;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path file = base;
    // Appending, rather than replacing the extension, keeps dots in clip names: "Bell.v2" becomes
    // "Bell.v2.wav".
    file += ext;
    // With the error_code overload, a file system error counts as "not found" instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) return true;
  }
  return false;
}

}  // namespace eng
