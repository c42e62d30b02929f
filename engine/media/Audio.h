#pragma once
// The sound model: clips named by resource path ("Sound/MoneyCollect"), played through a
// back-end (SDL_mixer in a window, a recording one in tests and headless runs).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip; returns a channel id (or -1 when nothing plays, e.g. a missing clip).
  virtual int Play(const std::string& clipPath, float volume, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  virtual void SetGlobalVolume(float volume) = 0;
};

struct PlayedClip {
  double t = 0;  // unscaled game time of the start
  std::string clip;
  float volume = 1;  // the source's volume
  bool loop = false;
  float globalVolume = 1;  // the global volume when it started
  float heardVolume() const { return volume * globalVolume; }
};

// Keeps what played; clips "play" for a nominal second unless looping. Time is the engine's
// unscaled game time (the service clock).
class RecordingAudioBackend : public AudioBackend {
 public:
  int Play(const std::string& clipPath, float volume, bool loop) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetGlobalVolume(float volume) override { globalVolume = volume; }
  std::vector<PlayedClip> played;
  float globalVolume = 1;

 private:
  struct Channel {
    int id;
    double until;  // < 0: looping
  };
  std::vector<Channel> channels_;
  int next_ = 1;
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording back-end, or nullptr when another one is installed.
  RecordingAudioBackend* recording();
  // 0 (muted) to 1; applied by the back-end to everything that plays.
  void SetGlobalVolume(float volume);
  float globalVolume() const { return globalVolume_; }
  int PlayOneShot(const std::string& clipPath, float volume = 1);
  int PlayLooping(const std::string& clipPath, float volume = 1);
  int Play(const std::string& clipPath, float volume, bool loop);
  void Stop(int channel);
  bool IsPlaying(int channel) const;

  // Where clips are found: <contentDir>/sounds/PATH.wav or .ogg (default: the game's content).
  void SetContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }
  const std::filesystem::path& contentDir() const { return contentDir_; }
  // True when the clip's file exists under the content folder (and the path stays inside it).
  bool ClipExists(const std::string& clipPath) const;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float globalVolume_ = 1;
  std::filesystem::path contentDir_;
};

// Volume clamped into 0..1 (NaN counts as 0).
float ClampVolume(float volume);

}  // namespace eng
