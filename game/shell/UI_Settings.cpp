/*
 * Keeps three things in step for the switches: the saved text, the picture with its label, and,
 * for sound, the global volume. Start brings the display and the volume into line with the saved
 * values, and after that a click flips the saved value and redraws its own switch. Closing hides
 * the screen and may resume the day's timeline, depending on a flag shared with UIManager.
 */
#include "game/shell/UI_Settings.h"

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/reflect/Reflect.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"

namespace game {

void UI_Settings::Show(eng::Ref<eng::Image>& button, const eng::Asset<eng::SpriteAsset>& picture,
                       eng::Ref<eng::Text>& state, bool on) {
  if (eng::Image* image = button.get()) image->sprite = picture;
  if (eng::Text* label = state.get()) label->text = on ? "ON" : "OFF";
}

void UI_Settings::Start() {
  eng::Engine& e = engine();
  // Anything but "ON" counts as off here: the volume goes to 0 and the off picture shows.
  if (e.prefs().GetString(ResourceManager::SOUND) == "ON") {
    Show(Sound, soundOn, soundState, true);
    e.System<eng::AudioSystem>().SetGlobalVolume(1);
    e.log().Info("Sound ON");
  } else {
    e.System<eng::AudioSystem>().SetGlobalVolume(0);
    Show(Sound, soundOff, soundState, false);
    e.log().Info("Sound OFF");
  }
  const bool haptic = school::HapticsOn(e);
  Show(Haptic, haptic ? hapticOn : hapticOff, hapticState, haptic);
}

void UI_Settings::SoundBtnClick() {
  eng::Engine& e = engine();
  // Volume, saved text and picture change together. Saved text other than "ON" or "OFF" leaves all
  // three as they are.
  const std::string sound = e.prefs().GetString(ResourceManager::SOUND);
  if (sound == "ON") {
    e.System<eng::AudioSystem>().SetGlobalVolume(0);
    e.prefs().SetString(ResourceManager::SOUND, "OFF");
    Show(Sound, soundOff, soundState, false);
  } else if (sound == "OFF") {
    e.System<eng::AudioSystem>().SetGlobalVolume(1);
    e.prefs().SetString(ResourceManager::SOUND, "ON");
    Show(Sound, soundOn, soundState, true);
  }
}

void UI_Settings::HapticBtnClick() {
  eng::Prefs& prefs = engine().prefs();
  const std::string haptic = prefs.GetString(ResourceManager::HAPTIC);
  if (haptic == "ON") {
    prefs.SetString(ResourceManager::HAPTIC, "OFF");
    Show(Haptic, hapticOff, hapticState, false);
  } else if (haptic == "OFF") {
    prefs.SetString(ResourceManager::HAPTIC, "ON");
    Show(Haptic, hapticOn, hapticState, true);
  }
}

void UI_Settings::CloseBtnClick() {
  // With a display, the timeline resumes only if settingsPausedTheDay is set, so a day stopped for
  // another reason stays stopped.
  UIManager* ui = UIManager::Instance.get();
  // Without a display (a settings screen on its own) closing resumes as before.
  if (!ui || ui->settingsPausedTheDay)
    if (eng::TimelinePlayer* timeline = UIManager::DirectorTimeline()) timeline->Resume();
  // Cleared so that a later close does not resume the day on the strength of an earlier pause.
  if (ui) ui->settingsPausedTheDay = false;
  gameObject().SetActive(false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::UI_Settings, "UI_Settings") {
  t.base<eng::Behaviour>();
  t.field("Sound", &game::UI_Settings::Sound);
  t.field("Haptic", &game::UI_Settings::Haptic);
  t.field("soundOn", &game::UI_Settings::soundOn);
  t.field("soundOff", &game::UI_Settings::soundOff);
  t.field("hapticOn", &game::UI_Settings::hapticOn);
  t.field("hapticOff", &game::UI_Settings::hapticOff);
  t.field("soundState", &game::UI_Settings::soundState);
  t.field("hapticState", &game::UI_Settings::hapticState);
  t.op("SoundBtnClick", &game::UI_Settings::SoundBtnClick);
  t.op("HapticBtnClick", &game::UI_Settings::HapticBtnClick);
  t.op("CloseBtnClick", &game::UI_Settings::CloseBtnClick);
}

// The display hub's handles to these screens.
ENG_EXTEND_TYPE(game::UIManager) {
  t.field("settingPanel", &game::UIManager::settingPanel);
}
