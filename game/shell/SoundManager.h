#pragma once
// Plays the three interface sounds by name, from scene data (button and animation bindings).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"

namespace game {

class SoundManager : public eng::Behaviour {
 public:
  // The first sound player created while none lives.
  static eng::Ref<SoundManager> instance;

  eng::Asset<eng::AudioClip> buttonClicked;           // scene data
  eng::Asset<eng::AudioClip> moneyCollect, confitte;  // loaded at the first frame
  eng::Ref<eng::AudioSource> audioSrc;                // the source on this object

  void Awake() override;
  void Start() override;
  // "ButtonClick", "MoneyCollect" or "Confitte", once, over whatever already plays; any other
  // name plays nothing.
  void PlaySound(const std::string& clip);
};

}  // namespace game
