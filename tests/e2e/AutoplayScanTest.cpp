// The autoplayer keeps what it found in the tree until the hierarchy changes. Over the built-in
// story (boot, intro, the first days, played by the autoplayer itself), its options must match,
// on every frame, a plain walk of every active object that checks every component and every
// ancestor's tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/BasicAdapters.h"
#include "engine/ui/Autoplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"

namespace eng {
namespace {

// Starts with the object itself and climbs to the root, so a tag on a parent excludes its whole
// subtree. Null gives false.
bool TaggedAway(const SceneObject* o) {
  for (; o; o = o->parent())
    if (o->tag == AutoPlayer::kIgnoredTag || o->tag == AutoPlayer::kOptionalTag) return true;
  return false;
}

// Keeps nothing between calls, which makes it a reference for a player that does. The order of the
// walk counts too, because the test compares the options as one joined string.
std::vector<AutoplayAction> WalkEverything(Engine& engine) {
  std::vector<AutoplayAction> out;
  engine.ForEachObject(
      [&](SceneObject& o) {
        if (TaggedAway(&o)) return;
        for (auto& c : o.components()) {
          auto* b = dynamic_cast<Behaviour*>(c.get());
          if (!b || !b->isActiveAndEnabled()) continue;
          // A Button is never asked for offers as well: if the aim misses it or it is not
          // interactable, it simply adds nothing.
          if (auto* button = dynamic_cast<Button*>(b)) {
            PressResult r = Aim(engine, &o);
            if (r.landed && button->interactable)
              out.push_back({AutoplayAction::Kind::Tap, r.position, r.position, 0, {}, o.path()});
          } else if (auto* offer = dynamic_cast<AutoplayOffer*>(b)) {
            offer->OfferAutoplay(out);
          }
        }
      },
      true);
  return out;
}

// Only the label and the start point enter the comparison; kind and end point do not.
// std::to_string rounds to six decimals.
std::string Describe(const std::vector<AutoplayAction>& options) {
  std::string s;
  for (const AutoplayAction& a : options)
    s += a.label + " @" + std::to_string(a.from.x) + "," + std::to_string(a.from.y) + "; ";
  return s;
}

TEST(AutoplayScan, MatchesAFullWalkOnEveryFrameOfTheStory) {
  MemoryLog::SetEcho(false);
  Engine engine{Services::Recording(3)};
  engine.SetScreenSize(540, 960);
  auto& scenes = engine.System<SceneManager>();
  std::vector<ContentError> errors;
  ASSERT_TRUE(scenes.SetContent(DESKBELL_DEFAULT_CONTENT_DIR, errors));
  engine.System<AudioSystem>().SetContentDir(DESKBELL_DEFAULT_CONTENT_DIR);
  scenes.LoadScene(scenes.content().scenes.front());
  AutoPlayer player(engine, 3);
  std::vector<std::string> seen;
  int frames = 0, withOptions = 0;
  for (; engine.time().unscaledTime < 150; ++frames) {
    // Both lists are taken before BeforeFrame and Tick, so they describe the same state of the
    // tree.
    const std::vector<AutoplayAction> expected = WalkEverything(engine);
    const std::vector<AutoplayAction>& options = player.Options();
    ASSERT_EQ(Describe(options), Describe(expected))
        << "frame " << frames << " in " << scenes.activeSceneName();
    withOptions += !options.empty();
    // Adds a name only when the scene changes, so a scene entered again later counts again.
    if (seen.empty() || seen.back() != scenes.activeSceneName())
      seen.push_back(scenes.activeSceneName());
    player.BeforeFrame();
    engine.Tick(1 / 60.f);
  }
  // Two empty lists also match, so the run must have had real options to compare.
  EXPECT_GT(withOptions, 100);
  EXPECT_GE(seen.size(), 4u) << "the run should reach the days";
}

}  // namespace
}  // namespace eng
