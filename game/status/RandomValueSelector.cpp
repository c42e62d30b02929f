#include "game/status/RandomValueSelector.h"

#include "engine/core/Engine.h"

namespace game {

std::string RandomValueSelector::GetRandomValue() {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  const int count = int(values.size());
  // The list is shared with its owner and may have shrunk since earlier draws.
  std::vector<bool> drawn(size_t(count), false);
  int drawnCount = 0;
  for (int index : selectedIndices)
    if (index >= 0 && index < count && !drawn[size_t(index)]) {
      drawn[size_t(index)] = true;
      ++drawnCount;
    }
  const int left = count - drawnCount;
  if (left <= 0) {
    if (engine) engine->log().Error("No more values left.");
    return {};
  }
  // One uniform draw among the positions left: the same odds as redrawing until an undrawn
  // position comes up, in bounded time.
  int pick = engine ? engine->services().random->Range(0, left) : 0;
  int index = 0;
  for (; index < count; ++index)
    if (!drawn[size_t(index)] && pick-- == 0) break;
  selectedIndices.push_back(index);
  return values[size_t(index)];
}

}  // namespace game
