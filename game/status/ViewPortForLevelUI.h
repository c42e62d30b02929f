#pragma once
// The row of progress dots a minigame with several targets shows: targets done, the current
// one and those still to come each have their own picture. Each won target advances the row.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Roles.h"

namespace game {

// One dot.
class ViewPortDataForLevelUI : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> currentLevelStatus;
  void Start() override;
};

class ViewPortForLevelUI : public eng::Behaviour, public ProgressDots {
 public:
  static eng::Ref<ViewPortForLevelUI> instance;  // the row created last

  eng::Asset<eng::ObjectTemplate> viewForLevel;
  eng::Asset<eng::SpriteAsset> preLevel, currentLevel, nextLevel;
  int dotsLength = 0;
  int currentDots = 0;
  std::vector<eng::Ref<ViewPortDataForLevelUI>> viewImages;

  void Awake() override;
  void Start() override;
  // Rebuilds the dots with the current target marked, then advances `currentDots`. An update
  // past the last target (currentDots above dotsLength) leaves the dots as they are.
  void SetImageInViewPort() override;
  int DotsLength() const override { return dotsLength; }
  void SpawnViewPortLevel();
  void SetEmptyViewList();
};

}  // namespace game
