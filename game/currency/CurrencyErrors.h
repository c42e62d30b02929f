#pragma once
// The errors the currency types raise. Scene-bound operations catch them and log; code that
// calls the types directly handles them like any other C++ exception.
#include <stdexcept>
#include <string>

namespace game {

// A conversion or an operation whose result lies outside the target type's range (an idle
// amount converted to a machine number, a coin beyond the decimal range).
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// Dividing an idle amount by zero.
class DivideByZeroError : public std::domain_error {
 public:
  DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

// Comparing an amount with a value of a type it cannot be compared with.
class UnsupportedComparisonError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace game
