/*
 * Turns a sound name into one clip and plays it through the AudioSource on the same object; two of
 * the clips and the source are fetched once in Start.
 */
#include "game/shell/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace game {

eng::Ref<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
  if (!instance) instance = this;
}

void SoundManager::Start() {
  moneyCollect = eng::LoadAudioClip(engine(), "Sound/MoneyCollect");
  confitte = eng::LoadAudioClip(engine(), "Sound/Confitte");
  audioSrc = gameObject().GetComponent<eng::AudioSource>();
}

void SoundManager::PlaySound(const std::string& clip) {
  const eng::Asset<eng::AudioClip>* chosen = nullptr;
  if (clip == "ButtonClick")
    chosen = &buttonClicked;
  else if (clip == "MoneyCollect")
    chosen = &moneyCollect;
  else if (clip == "Confitte")
    chosen = &confitte;
  eng::AudioSource* source = audioSrc.get();
  // An unknown name, an empty clip and a missing source all end quietly here, so callers of
  // PlaySound need no check of their own.
  if (!chosen || !*chosen || !source) return;
  source->PlayOneShot(*chosen);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::SoundManager, "SoundManager") {
  t.base<eng::Behaviour>();
  t.field("buttonClicked", &game::SoundManager::buttonClicked);
  t.op("PlaySound", &game::SoundManager::PlaySound);
}
