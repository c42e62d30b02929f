#pragma once
// Audio sources on objects, playing clips through the engine's AudioSystem.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Assets.h"

namespace eng {

// A sound clip named by resource path: "clip:Sound/Bell" is content/sounds/Sound/Bell.wav
// (or .ogg). Loading checks that the file exists.
struct AudioClip {
  static constexpr const char* kAssetPrefix = "clip";
  std::string path;
};

// A clip by resource path at run time; empty (no clip) when its file does not exist.
Asset<AudioClip> LoadAudioClip(Engine& engine, const std::string& path);

class AudioSource : public Behaviour {
 public:
  Asset<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;  // plays the clip whenever the source becomes enabled
  bool mute = false;

  // Plays the clip from the start (stopping what this source played before). Sources that are
  // not active and enabled stay silent.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once on top of anything already playing; volumeScale multiplies `volume`.
  void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1);
  void PlayOneShotPath(const std::string& clipPath, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float heardVolume(float scale) const;
  int channel_ = -1;
  std::vector<int> oneShots_;
};

}  // namespace eng
