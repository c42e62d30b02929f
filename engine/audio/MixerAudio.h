#pragma once
// Sound through SDL_mixer. Without a sound card it runs on SDL's silent driver, so the game
// plays on muted instead of failing. Clips are named by resource path: "Sound/MoneyCollect"
// is <contentDir>/sounds/Sound/MoneyCollect.wav (or .ogg), loaded once.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Audio.h"

struct Mix_Chunk;

namespace eng {

class MixerAudio : public AudioBackend {
 public:
  // One mixer per process: a second Open while one is alive returns null with a reason.
  static std::unique_ptr<MixerAudio> Open(const std::filesystem::path& contentDir,
                                          std::string* error = nullptr);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // True when no sound device could be opened (silent driver, or no mixer at all).
  bool Muted() const { return muted_; }
  // How the device was opened, or why it was not; for the log.
  const std::string& Status() const { return status_; }
  // What the sound system itself said while the device opened (ALSA's probe errors on a
  // machine without sound), one line each, for the log's detail lines instead of the terminal.
  const std::vector<std::string>& DeviceMessages() const { return deviceMessages_; }

  // Returns a handle for Stop and IsPlaying, or -1 when nothing plays. Handles are never
  // reused, so a stale one cannot stop a sound that later took over its mixer channel.
  int Play(const std::string& path, float volume, bool loop) override;
  int PlayOneShot(const std::string& path, float volume = 1) { return Play(path, volume, false); }
  int PlayLooping(const std::string& path, float volume = 1) { return Play(path, volume, true); }
  void Stop(int handle) override;
  bool IsPlaying(int handle) const override;
  void SetGlobalVolume(float volume) override;  // 0..1
  float GlobalVolume() const { return globalVolume_; }

  // Clip paths that could not be loaded, each once.
  const std::vector<std::string>& MissingClips() const { return missing_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const;
  };
  MixerAudio() = default;
  Mix_Chunk* Clip(const std::string& path);
  int FreeChannel();

  std::filesystem::path contentDir_;
  bool open_ = false;  // Mix_OpenAudio succeeded
  bool muted_ = true;
  std::string status_;
  float globalVolume_ = 1;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> clips_;  // null: missing
  std::map<int, int> handles_;      // handle -> channel it started on
  std::vector<int> channelHandle_;  // channel -> handle of its latest sound, 0 for none
  int nextHandle_ = 1;
  std::vector<std::string> missing_;
  std::vector<std::string> warnings_;
  std::vector<std::string> deviceMessages_;
};

}  // namespace eng
