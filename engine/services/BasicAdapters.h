#pragma once
// Recording haptics, the seeded random source and the in-memory log.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace eng {

// Where adapters send a problem they cannot return to the caller (a broken file, a failed write).
using ProblemReporter = std::function<void(const std::string& line)>;

class RecordingHaptics final : public Haptics {
 public:
  void MediumImpact() override { ++count_; }
  int Count() const override { return count_; }

 private:
  int count_ = 0;
};

// Values are derived from the raw 64-bit engine output by hand so a seed gives the same sequence
// with every standard library.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  int Range(int min, int maxExclusive) override;
  float Range(float min, float max) override;
  float Value() override;
  void Seed(uint64_t seed) override { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
};

// Keeps every line (with its "[info] " / "[warn] " / "[error] " prefix) and echoes it to stderr
// unless DESKBELL_QUIET_LOG is set or SetEcho(false) was called.
class MemoryLog final : public Log {
 public:
  MemoryLog();
  void Info(const std::string& line) override { Write("[info] ", line); }
  void Warn(const std::string& line) override { Write("[warn] ", line); }
  void Error(const std::string& line) override { Write("[error] ", line); }
  const std::vector<std::string>& Lines() const override { return book_->lines; }

  // A warning sink for other adapters. It holds the log weakly: once the log is gone, lines still
  // reach stderr.
  ProblemReporter WarningReporter() const;

  static void SetEcho(bool echo);
  static bool Echo();
  // Writes one prefixed line to stderr when echo is on.
  static void EchoLine(const std::string& prefixed);

 private:
  struct Book {
    std::vector<std::string> lines;
  };
  void Write(const char* prefix, const std::string& line);

  std::shared_ptr<Book> book_;
};

}  // namespace eng
