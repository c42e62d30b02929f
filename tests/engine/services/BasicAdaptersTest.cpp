// Random, log, and the assembly of the service sets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <optional>
#include <set>

#include "engine/services/BasicAdapters.h"
#include "engine/services/EventAdapters.h"
#include "engine/services/SqlitePrefs.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::WriteFile;

// Equal seeds must give equal rolls and a neighbouring seed different ones.
TEST(SeededRandomTest, SeedFixesTheSequence) {
  eng::SeededRandom a(42), b(42), other(43);
  std::vector<int> first, second, third;
  for (int i = 0; i < 50; ++i) {
    first.push_back(a.Range(0, 1000));
    second.push_back(b.Range(0, 1000));
    third.push_back(other.Range(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);

  // Seeding again restarts the sequence at its first roll, however many were drawn before.
  a.Seed(42);
  EXPECT_EQ(a.Range(0, 1000), first[0]);
  // Pinned values: saved games and replays rely on the sequence never changing.
  eng::SeededRandom pinned(1);
  std::vector<int> rolls;
  for (int i = 0; i < 8; ++i) rolls.push_back(pinned.Range(0, 100));
  // A new algorithm, or one that draws more often per roll, would change these numbers and fail
  // here.
  EXPECT_EQ(rolls, (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
}

TEST(SeededRandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
  struct Case {
    int min, maxExclusive;
  };
  // The upper end is exclusive, so {0, 1} can only give 0. From INT_MIN to INT_MAX the width is
  // 4294967295, which does not fit an int.
  const Case cases[] = {{0, 1}, {-3, 4}, {10, 14}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}};
  eng::SeededRandom random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.maxExclusive));
    std::set<int> seen;
    // The largest range whose values are counted is -3 to 4 with 7 values, so 400 rolls are ample
    // to meet each one. The fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 400; ++i) {
      const int v = random.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // Widened first, because INT_MAX - INT_MIN overflows an int. Inside the branch the width is at
    // most 8, so plain int arithmetic will do.
    if (static_cast<long long>(c.maxExclusive) - c.min <= 8) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.maxExclusive - c.min));
    }
  }
  // An empty or reversed range gives its lower argument instead of failing.
  for (auto [min, max] : {std::pair{5, 5}, std::pair{5, 2}}) EXPECT_EQ(random.Range(min, max), 5);
}

TEST(SeededRandomTest, FloatRangeStaysInBounds) {
  // For the last pair, max - min is beyond the largest float and becomes infinity, so a plain min
  // + unit * (max - min) would leave the bounds.
  const std::pair<float, float> cases[] = {{0, 1}, {-2.5f, 2.5f}, {3, 3}, {-FLT_MAX, FLT_MAX}};
  eng::SeededRandom random(9);
  for (auto [min, max] : cases) {
    for (int i = 0; i < 200; ++i) {
      const float v = random.Range(min, max);
      ASSERT_GE(v, min);
      // Unlike the int version, the float range may return its upper end, which is what lets {3,
      // 3} work.
      ASSERT_LE(v, max);
      const float unit = random.Value();
      ASSERT_GE(unit, 0.0f);
      ASSERT_LE(unit, 1.0f);
    }
  }
}

TEST(MemoryLogTest, KeepsPrefixedLinesAndOutlivesItsReporters) {
  // Echo is one setting for all logs, so it is saved here and put back at the end.
  const bool echo = eng::MemoryLog::Echo();
  eng::MemoryLog::SetEcho(false);
  // Declared outside the block so that it outlives the log it reports to.
  eng::ProblemReporter reporter;
  {
    eng::MemoryLog log;
    reporter = log.WarningReporter();
    log.Info("started");
    log.Warn("slow frame");
    log.Error("missing file");
    reporter("from an adapter");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"[info] started", "[warn] slow frame",
                                        "[error] missing file", "[warn] from an adapter"}));
  }
  reporter("after the log is gone");  // must not touch the destroyed log
  eng::MemoryLog::SetEcho(echo);
}

// Sets or clears an environment variable for one scope.
class EnvOverride {
 public:
  // A null value clears the variable. The old value is copied first, because setenv may invalidate
  // the pointer that getenv returned.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was not set before is removed again rather than left empty.
  ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The order is the given folder, then an absolute XDG_DATA_HOME, then HOME. Each choice must also
// exist as a folder afterwards, missing parents included.
TEST(ResolveDataDirTest, PicksAndCreatesTheFolder) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  const std::string xdg = (dir.path() / "xdg").string();
  struct Case {
    const char* name;
    std::optional<fs::path> override;
    const char* xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {"--data-dir wins", dir.path() / "given" / "nested", xdg.c_str(),
       dir.path() / "given" / "nested"},
      {"XDG_DATA_HOME", std::nullopt, xdg.c_str(), dir.path() / "xdg" / "deskbell"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/xdg",
       dir.path() / "home" / ".local" / "share" / "deskbell"},
      {"HOME", std::nullopt, nullptr, dir.path() / "home" / ".local" / "share" / "deskbell"},
  };
  // Stays in force for the whole test, so the fallback cases create folders in the temporary home
  // and not in the user's own.
  EnvOverride homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvOverride xdgEnv("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(eng::ResolveDataDir(c.override), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST(ResolveDataDirTest, UncreatableFolderThrowsNamingIt) {
  TempDir dir;
  // A plain file stands where a parent folder would be needed, so creating "data" below it must
  // fail.
  WriteFile(dir.path() / "file", "x");
  const fs::path wanted = dir.path() / "file" / "data";
  try {
    eng::ResolveDataDir(wanted);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(wanted.string()), std::string::npos) << e.what();
  }
}

TEST(ServicesTest, PersistentSetWritesToTheDataFolderAndLogsProblems) {
  TempDir dir;
  WriteFile(dir.path() / "prefs.db", "garbage");
  {
    // The inner block matters: its end closes the store and commits the pending value, which the
    // new SqlitePrefs below then reads from disk.
    eng::Services services = eng::Services::Persistent(dir.path(), 3);
    ASSERT_EQ(services.log->Lines().size(), 1u);
    // rfind with position 0 tests whether the line starts with this text.
    EXPECT_EQ(services.log->Lines()[0].rfind("[warn] prefs: ", 0), 0u) << services.log->Lines()[0];
    services.prefs->SetInt("k", 5);
    services.analytics->Design("d");
    services.publisher->Setup();
    // Shows that the seed given to the set reaches its random source.
    EXPECT_EQ(services.random->Range(0, 1000), eng::SeededRandom(3).Range(0, 1000));
  }
  EXPECT_EQ(eng::SqlitePrefs(dir.path()).GetInt("k"), 5);
  EXPECT_TRUE(fs::exists(dir.path() / "analytics.jsonl"));
  EXPECT_TRUE(fs::exists(dir.path() / "publisher.jsonl"));

  eng::Services recording = eng::Services::Recording(3);
  recording.haptics->MediumImpact();
  EXPECT_EQ(recording.haptics->Count(), 1);
  recording.prefs->SetInt("k", 1);
  EXPECT_EQ(recording.prefs->GetInt("k"), 1);
}

}  // namespace
