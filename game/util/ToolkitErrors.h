#pragma once
// The errors the shared toolkit raises (time loops, ring cursors, the screen manager). They are
// programming or content errors: scene-bound operations catch and log them.
#include <stdexcept>
#include <string>

namespace game {

// Registering a second entry under a key that is taken (a time loop id, a screen class).
class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Looking up a key that holds nothing (a time loop id, a screen class).
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// Stepping or reading an empty ring.
class EmptyRingError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// An object lacks a component an operation needs (a screen without an animation component).
class MissingComponentError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace game
