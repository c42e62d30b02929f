#pragma once
// The settings screen: switches for sound and haptics, saved as "ON" / "OFF". It is opened by
// the display's settings button, which pauses the day; closing it lets the day go on. Each
// switch shows its on or off picture and, where scene data gives one, a label reading ON or OFF.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Graphic.h"

namespace game {

class UI_Settings : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> Sound, Haptic;  // the two switch buttons
  eng::Asset<eng::SpriteAsset> soundOn, soundOff, hapticOn, hapticOff;
  eng::Ref<eng::Text> soundState, hapticState;  // optional: "ON" / "OFF" beside each switch

  // Shows the saved settings and applies the sound setting to the global volume.
  void Start() override;
  void SoundBtnClick();
  void HapticBtnClick();
  void CloseBtnClick();

 private:
  void Show(eng::Ref<eng::Image>& button, const eng::Asset<eng::SpriteAsset>& picture,
            eng::Ref<eng::Text>& state, bool on);
};

}  // namespace game
