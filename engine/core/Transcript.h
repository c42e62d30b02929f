#pragma once
// What a player would notice, one line at a time (scene loads, captions, speech lines, panels,
// warnings, screens). Game code notes lines; the headless runner prints them with --transcript
// and tests read them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Transcript : public EngineSystem {
 public:
  struct Line {
    double t;  // unscaled game time
    std::string text;
  };
  explicit Transcript(Engine& engine) : engine_(engine) {}
  void Note(std::string text) {
    lines_.push_back({engine_.time().unscaledTime, std::move(text)});
    for (auto& l : listeners_) l(lines_.back());
  }
  void AddListener(std::function<void(const Line&)> listener) {
    listeners_.push_back(std::move(listener));
  }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  Engine& engine_;
  std::vector<Line> lines_;
  std::vector<std::function<void(const Line&)>> listeners_;
};

// Shorthand for game code.
inline void NoteForPlayer(std::string text) {
  if (Engine* e = Engine::CurrentOrNull()) e->System<Transcript>().Note(std::move(text));
}

}  // namespace eng
