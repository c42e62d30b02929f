#pragma once
// Tap and hold minigames: the day's timeline already holds the animation (eating, pouring,
// counting money); these only gate its progress. Each tap plays half a second more of it, or
// holding the finger down plays it and lifting pauses it. Also the tap prompts that follow
// named timeline assets, and a minigame that only switches a camera on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleEffect.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/MiniGame.h"

namespace game {

// Each tap that is not on a button plays 0.5 s of the day's timeline; taps in quick succession
// let it play on. The timeline switches the object off at the end of the tapped sequence.
class TapTapMiniGame : public MiniGame, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::Text> tText;
  std::string helpText;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void PauseTimeline();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  bool started_ = false;
};

// As TapTapMiniGame with a title caption; taps on buttons count too.
class TapTapGame : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<SceneController> sceneController;
  eng::Ref<eng::Text> tText;  // scene data only
  std::string helpText;       // scene data only

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void PauseTimeline();
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  bool started_ = false;
};

// The day's timeline plays while the finger is held; both money effects play with it.
class TapHoldGame : public MiniGame, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::Text> tText;
  std::string tutorialText;
  eng::Ref<eng::ParticleEffect> moneyPS, Moneyps2;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  bool started_ = false;
};

// Its own timeline player plays while the finger is held, with the cream effects.
class CreamApplyScript : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<eng::TimelinePlayer> director;
  std::vector<eng::Ref<eng::ParticleEffect>> creamParticle;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;

 private:
  void Effects(bool play);
  bool started_ = false;
  bool faulted_ = false;
};

// Tap prompts while one of the named timeline assets plays: each tap plays 1 s of it. The names
// and the prompt of each are scene data; the defaults are the game's own three prompts.
class ThePrincipalMiniGame : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Ref<SceneController> director;
  eng::Ref<eng::SceneObject> taptapGame;
  bool isTapTapMiniGameStart = false;
  std::vector<std::string> promptAssets{"14_tap tap to take off hat", "3_tap tap to check fever",
                                        "6_tap tap open curtain"};
  // The label's text for the asset at the same place; the last one for any further asset.
  std::vector<std::string> promptTexts{"Tap Tap To Take Off Hat", "Tap Tap To Check Fever",
                                       "Tap Tap To Open Curtain"};

  void Start() override;
  void Update() override;
  void OnDisable() override { promptAsked_ = false; }
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;
  eng::Routine PlayForASecond();

 private:
  eng::TimelinePlayer* Player();
  // Where the asset stands in `promptAssets`; -1 when it prompts nothing.
  int PromptIndex(const std::string& asset) const;
  void Prompt();
  bool faulted_ = false;
  bool promptAsked_ = false;  // a prompt request is pending (dropped when the host is off)
};

// Switches its camera object on when enabled.
class MiniGame29Script : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> cam;
  void OnEnable() override;
};

namespace minigame {
// The caption's object off (a minigame's end).
void HideCaption();
// A screen point that no UI element covers, for the autoplayer's taps on the scene; false
// when every candidate is covered.
bool OpenScreenPoint(eng::Engine& engine, eng::Vec2& at);
}  // namespace minigame

}  // namespace game
