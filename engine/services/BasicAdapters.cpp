#include "engine/services/BasicAdapters.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace eng {

int SeededRandom::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Reject the low end of the engine's range so every value is equally likely.
  const uint64_t threshold = (0 - span) % span;
  uint64_t raw = engine_();
  while (raw < threshold) raw = engine_();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(raw % span));
}

float SeededRandom::Value() {
  // The top 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both ends.
  constexpr double kSteps = double((uint64_t{1} << 24) - 1);
  return static_cast<float>(static_cast<double>(engine_() >> 40) / kSteps);
}

float SeededRandom::Range(float min, float max) {
  const double t = Value();
  // Double arithmetic keeps wide ranges (e.g. the whole float range) from overflowing.
  const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  const double lo = std::min<double>(min, max), hi = std::max<double>(min, max);
  return static_cast<float>(std::clamp(v, lo, hi));
}

namespace {
// -1: not decided yet, read DESKBELL_QUIET_LOG on first use.
std::atomic<int> gEcho{-1};
}  // namespace

MemoryLog::MemoryLog() : book_(std::make_shared<Book>()) {}

void MemoryLog::SetEcho(bool echo) {
  gEcho = echo ? 1 : 0;
}

bool MemoryLog::Echo() {
  int echo = gEcho.load();
  if (echo < 0) {
    echo = std::getenv("DESKBELL_QUIET_LOG") ? 0 : 1;
    int unset = -1;
    gEcho.compare_exchange_strong(unset, echo);
    echo = gEcho.load();
  }
  return echo == 1;
}

void MemoryLog::EchoLine(const std::string& prefixed) {
  if (Echo()) std::fprintf(stderr, "%s\n", prefixed.c_str());
}

void MemoryLog::Write(const char* prefix, const std::string& line) {
  std::string prefixed = prefix + line;
  // Info lines are for tests and the curious (DESKBELL_VERBOSE_LOG); warnings and errors show.
  static const bool verbose = std::getenv("DESKBELL_VERBOSE_LOG") != nullptr;
  if (verbose || std::string_view(prefix) != "[info] ") EchoLine(prefixed);
  book_->lines.push_back(std::move(prefixed));
}

ProblemReporter MemoryLog::WarningReporter() const {
  return [weak = std::weak_ptr<Book>(book_)](const std::string& line) {
    std::string prefixed = "[warn] " + line;
    EchoLine(prefixed);
    if (auto book = weak.lock()) book->lines.push_back(std::move(prefixed));
  };
}

}  // namespace eng
