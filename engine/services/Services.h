#pragma once
// The engine's service edges. Each has a real adapter and a recording adapter; the app picks
// which, tests and the headless dump read the recording ones.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Preference store: integer, float and string slots kept apart under one key.
class Prefs {
 public:
  virtual ~Prefs() = default;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // True when any slot holds the key.
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool HasInt(const std::string& key) const = 0;
  virtual bool HasFloat(const std::string& key) const = 0;
  virtual bool HasString(const std::string& key) const = 0;
  // Removes the key from every slot.
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes everything pending now (the engine also commits once per frame).
  virtual void Save() = 0;
  virtual void Commit() = 0;
  // Folds the write-ahead log into the database (exit), before returning.
  virtual void Checkpoint() {}
  // Commits now and folds the log in soon, off the caller's frame where the store can (scene
  // changes). What was committed is kept either way.
  virtual void CheckpointSoon() { Checkpoint(); }

  struct Snapshot {
    std::vector<std::pair<std::string, int>> ints;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, std::string>> strings;
  };
  // Every value, keys sorted, for the dump.
  virtual Snapshot All() const = 0;
};

struct AnalyticsEvent {
  double t = 0;
  std::string kind;             // "design" or "progression"
  std::string id;               // design id or progression id
  std::string status;           // progression: "start", "complete", "fail", "undefined"
  std::optional<double> value;  // design value
  std::optional<int> score;     // progression score
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  virtual void Progression(const std::string& status, const std::string& id,
                           std::optional<int> score = std::nullopt) = 0;
  virtual void Design(const std::string& id, std::optional<double> value = std::nullopt) = 0;
  virtual const std::vector<AnalyticsEvent>& Events() const = 0;
};

struct PublisherEvent {
  double t = 0;
  std::string call;  // "setup", "started", "completed", "failed"
  std::optional<int> mission;
};

class Publisher {
 public:
  virtual ~Publisher() = default;
  virtual void Setup() = 0;
  virtual void MissionStarted(int mission) = 0;
  virtual void MissionCompleted(int mission) = 0;
  virtual void MissionFailed(int mission) = 0;
  virtual const std::vector<PublisherEvent>& Events() const = 0;
};

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void MediumImpact() = 0;
  virtual int Count() const = 0;
};

// Seeded random numbers; the same seed gives the same sequence.
class Random {
 public:
  virtual ~Random() = default;
  // Integer in [min, maxExclusive); returns min when the range is empty.
  virtual int Range(int min, int maxExclusive) = 0;
  // Float in [min, max].
  virtual float Range(float min, float max) = 0;
  virtual float Value() = 0;  // [0, 1]
  virtual void Seed(uint64_t seed) = 0;
};

class Log {
 public:
  virtual ~Log() = default;
  virtual void Info(const std::string& line) = 0;
  virtual void Warn(const std::string& line) = 0;
  virtual void Error(const std::string& line) = 0;
  virtual const std::vector<std::string>& Lines() const = 0;
};

// The clock event adapters stamp their events with: the engine installs its unscaled game
// time; until then it reads 0.
void SetServiceClock(std::function<double()> clock);
double ServiceClockNow();

struct Services {
  std::unique_ptr<Prefs> prefs;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Publisher> publisher;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<Random> random;
  std::unique_ptr<Log> log;

  // Everything in memory: what tests use.
  static Services Recording(uint64_t seed = 1);
  // Preferences in SQLite and event logs in the data folder, with in-memory copies for the dump.
  static Services Persistent(const std::filesystem::path& dataDir, uint64_t seed);
};

// --data-dir, else $XDG_DATA_HOME/deskbell, else ~/.local/share/deskbell; created on first use.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir);

}  // namespace eng
