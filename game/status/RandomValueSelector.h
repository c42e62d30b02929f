#pragma once
// Draws names from a list without repetition: each draw returns a position not drawn before.
#include <string>
#include <vector>

namespace game {

class RandomValueSelector {
 public:
  // Keeps the caller's list, not a copy: the selector must not outlive it. Draws use the
  // current engine's seeded random source.
  explicit RandomValueSelector(const std::vector<std::string>& list) : values(list) {}

  // A name whose position was not drawn before from this selector; the empty text (and the
  // error "No more values left." in the engine log) once every position has been drawn.
  std::string GetRandomValue();

  const std::vector<std::string>& values;
  std::vector<int> selectedIndices;  // positions already drawn, in drawing order
};

}  // namespace game
