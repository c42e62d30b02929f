// What only the SQLite store does: survive reopening, crashes and broken files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/services/BasicAdapters.h"
#include "engine/services/SqlitePrefs.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::SqlitePrefs;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// Opens a store that collects its problem lines instead of printing them.
struct Store {
  // Must stay above prefs, whose constructor and destructor may both report a line. The reporter
  // also holds this, so a Store must not be copied or moved.
  std::vector<std::string> problems;
  SqlitePrefs prefs;
  explicit Store(const fs::path& dir)
      : prefs(dir, [this](const std::string& line) { problems.push_back(line); }) {}
};

// Checks the file through a connection of its own and returns "ok" for a healthy database,
// otherwise what SQLite has to say about it.
std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  // Without the create flag a missing file is an error; with it, SQLite would make an empty
  // database that passes the check.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
      verdict = sqlite3_step(stmt) == SQLITE_ROW
                    ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                    : sqlite3_errmsg(db);
    }
    // The verdict was copied into a string before this, since finalizing frees the column text.
    sqlite3_finalize(stmt);
  }
  // SQLite hands out a handle even when opening fails, so it is closed on both paths.
  sqlite3_close(db);
  return verdict;
}

// Runs `body` in a child process; the body ends with _exit so no destructor runs, like a crash.
template <typename Body>
void RunInChildThenVanish(Body body) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child must not return from here, or it would go on running the remaining tests beside the
  // parent.
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that crashed or exited with another code fails the test here.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SqlitePrefsTest, CommittedValuesReachAnotherConnection) {
  TempDir dir;
  // The explicit length keeps the zero byte; without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  SqlitePrefs writer(dir.path());
  writer.SetInt("min", std::numeric_limits<int>::min());
  writer.SetInt("max", std::numeric_limits<int>::max());
  writer.SetFloat("inf", std::numeric_limits<float>::infinity());
  // NaN is not equal to itself, so it is read back with isnan. SQLite also turns a bound NaN into
  // NULL, so HasFloat is checked to see that the entry is still there.
  writer.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  writer.SetFloat("tiny", 1e-30f);
  writer.SetString("", "empty key");
  writer.SetString(withNul, withNul);
  writer.SetString("name", "Zoë 校长");
  writer.SetInt("gone", 1);
  writer.SetFloat("gone", 1);
  // Committed before the delete, so that DeleteKey has to remove rows already in the file and not
  // just values still waiting.
  writer.Commit();
  writer.DeleteKey("gone");
  writer.Commit();

  // The writer is still open, so these values come from its commits and not from its destructor.
  Store reader(dir.path());
  EXPECT_TRUE(reader.problems.empty());
  const SqlitePrefs& p = reader.prefs;
  EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(p.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(p.HasFloat("nan") && std::isnan(p.GetFloat("nan")));
  EXPECT_EQ(p.GetFloat("tiny"), 1e-30f);
  EXPECT_EQ(p.GetString(""), "empty key");
  EXPECT_EQ(p.GetString(withNul), withNul);
  EXPECT_EQ(p.GetString("name"), "Zoë 校长");
  EXPECT_FALSE(p.HasKey("gone"));
}

TEST(SqlitePrefsTest, DeleteAllIsPersistedInOrderWithLaterWrites) {
  TempDir dir;
  {
    SqlitePrefs prefs(dir.path());
    prefs.SetInt("old", 1);
    prefs.SetString("old", "1");
    prefs.Commit();
    // Deleting and writing fall into one frame. If the delete were carried out last, "new" would
    // be lost; if it were dropped, "old" would come back.
    prefs.DeleteAll();
    prefs.SetInt("new", 2);
  }  // the destructor commits the pending frame
  SqlitePrefs reopened(dir.path());
  EXPECT_FALSE(reopened.HasKey("old"));
  EXPECT_EQ(reopened.GetInt("new"), 2);
}

TEST(SqlitePrefsTest, CrashLosesOnlyTheUncommittedFrame) {
  TempDir dir;
  RunInChildThenVanish([&] {
    SqlitePrefs prefs(dir.path());
    prefs.SetInt("kept", 1);
    prefs.Commit();
    prefs.SetInt("kept", 2);
    prefs.SetInt("lost", 3);
    // Leaves before prefs is destroyed, because the destructor would commit the pending 2 and 3.
    _exit(0);
  });
  Store after(dir.path());
  EXPECT_TRUE(after.problems.empty());
  // The second frame had changed this to 2 in memory; the file must still have the committed 1.
  EXPECT_EQ(after.prefs.GetInt("kept"), 1);
  EXPECT_FALSE(after.prefs.HasKey("lost"));
}

TEST(SqlitePrefsTest, FailedCommitKeepsTheFrameAndRetries) {
  TempDir dir;
  Store store(dir.path());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "prefs.db").c_str(), &other), SQLITE_OK);
  // Takes the write lock at once, without the need to write anything.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.prefs.SetInt("score", 1);
  store.prefs.Commit();  // busy: the other connection holds the write lock
  store.prefs.SetInt("score", 2);
  store.prefs.Commit();
  EXPECT_EQ(store.problems.size(), 1u);  // one line for the whole failing streak
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set again here: the failed frame was kept, so this commit writes it with the latest
  // value, 2.
  store.prefs.Commit();
  // Opens a second store beside the first, so the value must already be in the database.
  EXPECT_EQ(Store(dir.path()).prefs.GetInt("score"), 2);
}

TEST(SqlitePrefsTest, CheckpointEmptiesTheWriteAheadLog) {
  TempDir dir;
  SqlitePrefs prefs(dir.path());
  const fs::path wal = dir.path() / "prefs.db-wal";
  prefs.SetString("save", std::string(10000, 'x'));
  prefs.Commit();
  // A commit alone leaves its data in the log beside the database file.
  EXPECT_GT(fs::file_size(wal), 0u);
  prefs.Checkpoint();
  // The log file remains but is cut to zero bytes, which is more than copying its pages into the
  // database.
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(IntegrityCheck(dir.path() / "prefs.db"), "ok");
}

// A scene change's checkpoint runs beside the store: commits go on meanwhile, the log is folded
// into the database file, and nothing committed goes missing.
TEST(SqlitePrefsTest, CheckpointSoonFoldsTheLogInBesideTheStore) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  SqlitePrefs prefs(dir.path());
  prefs.SetString("save", std::string(10000, 'x'));
  // The save may still be pending at this point; the loop's first Commit writes it at the latest.
  prefs.CheckpointSoon();
  // The database file alone (copied without its log) holds the save once the fold is done.
  bool folded = false;
  // Bounded, so a fold that never happens fails the test. With 1 ms of sleep per try, that takes
  // at least five seconds.
  for (int frame = 0; frame < 5000 && !folded; ++frame) {
    prefs.SetInt("frame", frame);
    prefs.Commit();
    // Every try gets its own folder, as opening a store there may add or move files. A copy that
    // lacks the save gives a string of another length, and the loop tries again.
    TempDir copy;
    fs::copy_file(file, copy.path() / "prefs.db");
    folded = Store(copy.path()).prefs.GetString("save").size() == 10000;
    if (!folded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(folded);
  prefs.SetInt("after", 1);
  prefs.Commit();
  EXPECT_EQ(IntegrityCheck(file), "ok");
  Store other(dir.path());
  EXPECT_EQ(other.prefs.GetInt("after"), 1);
  EXPECT_EQ(other.prefs.GetString("save").size(), 10000u);
}

// Turns a healthy prefs.db into a broken one.
using Breaker = void (*)(const fs::path& file);

// Writes at least 30,000 bytes of values, so the file extends well past its first 4096 bytes and
// the breakers hit real content. The commit happens when prefs is destroyed.
void WriteManyRows(const fs::path& dir) {
  SqlitePrefs prefs(dir);
  for (int i = 0; i < 300; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
}

TEST(SqlitePrefsTest, BrokenFileIsMovedAsideAndStoreStartsEmpty) {
  const std::pair<const char*, Breaker> cases[] = {
      {"not a database", [](const fs::path& f) { WriteFile(f, "these are not the prefs\n"); }},
      {"pages overwritten",
       [](const fs::path& f) {
         std::string bytes = ReadFile(f);
         // Starts at 4096 to leave SQLite's header whole: the file still looks like a database,
         // and the damage shows only further in.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         WriteFile(f, bytes);
       }},
      {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
  };
  for (const auto& [name, breakFile] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // The second round breaks the replacement file in the same folder, so it must be moved to
    // .corrupt-2 while .corrupt-1 is already taken.
    for (int round = 1; round <= 2; ++round) {
      WriteManyRows(dir.path());
      breakFile(file);
      // Read before the store opens, because opening moves the file away.
      const std::string brokenBytes = ReadFile(file);
      {
        Store store(dir.path());
        ASSERT_EQ(store.problems.size(), 1u);
        const std::string moved = file.string() + ".corrupt-" + std::to_string(round);
        EXPECT_NE(store.problems[0].find(moved), std::string::npos) << store.problems[0];
        // The broken file is kept byte for byte, so nothing in it is lost by the move.
        EXPECT_EQ(ReadFile(moved), brokenBytes);
        EXPECT_TRUE(store.prefs.Persisting());
        EXPECT_FALSE(store.prefs.HasKey("key0"));
        // Read back after reopening, to show that the replacement file really takes writes.
        store.prefs.SetInt("fresh", round);
      }
      Store reopened(dir.path());
      EXPECT_TRUE(reopened.problems.empty());
      EXPECT_EQ(reopened.prefs.GetInt("fresh"), round);
    }
  }
}

TEST(SqlitePrefsTest, EmptyFileStartsEmptyWithOneLine) {
  TempDir dir;
  // SQLite accepts a file of zero bytes as a new database, so the store itself has to notice and
  // report it.
  WriteFile(dir.path() / "prefs.db", "");
  Store store(dir.path());
  ASSERT_EQ(store.problems.size(), 1u);
  EXPECT_NE(store.problems[0].find("prefs.db was empty"), std::string::npos) << store.problems[0];
  store.prefs.SetInt("level", 3);
  store.prefs.Commit();
  EXPECT_EQ(Store(dir.path()).prefs.GetInt("level"), 3);
}

TEST(SqlitePrefsTest, FileBrokenWhileOpenIsRewrittenFromMemory) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  // Adding 10000 keeps all keys equally long, from key10000 to key17999.
  const auto key = [](int i) { return "key" + std::to_string(10000 + i); };
  const int rows = 8000;  // ~8 MB: more than SQLite's page cache, so commits read from disk
  {
    SqlitePrefs prefs(dir.path());
    for (int i = 0; i < rows; ++i) prefs.SetString(key(i), std::string(1000, 'v'));
  }
  // Opened while the file is healthy, so all rows are in memory before the damage below is done
  // behind its back.
  Store store(dir.path());
  std::string bytes = ReadFile(file);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  WriteFile(file, bytes);

  // Goes into the int slot of a key that also has a string, so the number of strings stays at
  // 8000.
  store.prefs.SetInt(key(0), 1);
  // This commit runs into the damage: the store moves the file aside and writes everything it
  // holds to a new one, not only this frame.
  store.prefs.Commit();
  ASSERT_EQ(store.problems.size(), 1u);
  EXPECT_NE(store.problems[0].find(file.string() + ".corrupt-1"), std::string::npos)
      << store.problems[0];

  Store reopened(dir.path());
  EXPECT_TRUE(reopened.problems.empty());
  EXPECT_EQ(reopened.prefs.GetInt(key(0)), 1);
  EXPECT_EQ(reopened.prefs.All().strings.size(), static_cast<size_t>(rows));
}

// A child writes one frame after another (with a scene change's checkpoint every
// `checkpointEvery` frames when set); the parent kills it at random moments and checks that the
// store always holds exactly one whole frame, never older than the last one seen.
void KillTheWriterAtRandomMoments(int checkpointEvery) {
  TempDir dir;
  // Every key gets the same counter within one frame, so a frame that was saved in part shows up
  // as values that differ.
  const std::vector<std::string> counterKeys = {"frame/a", "frame/b", "frame/c", "frame/d"};
  // The fixed seed repeats the same delays on each run, though where the kill lands still depends
  // on scheduling.
  eng::SeededRandom delays(20240611);
  int lastSeen = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child drops its problem lines, since the parent does the checking. It loops without
      // end and is stopped only by the kill, so it never reaches the code below.
      SqlitePrefs prefs(dir.path(), [](const std::string&) {});
      // Goes on from the saved frame: after 41 it starts with 42. Counters thus grow across
      // rounds, which is what the comparison with lastSeen relies on.
      for (int counter = prefs.GetInt("frame/a") + 1;; ++counter) {
        for (const std::string& key : counterKeys) prefs.SetInt(key, counter);
        prefs.SetFloat("frame/f", static_cast<float>(counter));
        prefs.SetString("frame/s", std::to_string(counter));
        prefs.Commit();
        if (checkpointEvery > 0 && counter % checkpointEvery == 0) prefs.CheckpointSoon();
      }
    }
    // Waits from 200 to 11999 microseconds, the upper end being exclusive.
    std::this_thread::sleep_for(std::chrono::microseconds(delays.Range(200, 12000)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the child is really gone, so that it can no longer write or hold a lock while
    // the files are checked.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself";

    // On a busy machine the first writer may be killed before it made the file at all.
    if (!fs::exists(dir.path() / "prefs.db")) {
      ASSERT_EQ(lastSeen, 0) << "the saved file disappeared";
      continue;
    }
    // Must come before the store is opened: a store would move a broken file aside and start
    // empty, which would hide the damage.
    ASSERT_EQ(IntegrityCheck(dir.path() / "prefs.db"), "ok");
    Store store(dir.path());
    // A writer killed before its first commit leaves an empty file, which the store names.
    for (const std::string& p : store.problems)
      if (p.find("was empty") == std::string::npos || lastSeen > 0) ADD_FAILURE() << p;
    const int counter = store.prefs.GetInt("frame/a");
    for (const std::string& key : counterKeys) EXPECT_EQ(store.prefs.GetInt(key), counter) << key;
    EXPECT_EQ(store.prefs.GetFloat("frame/f"), static_cast<float>(counter));
    // If no frame was ever committed, the default "0" matches a counter of 0.
    EXPECT_EQ(store.prefs.GetString("frame/s", "0"), std::to_string(counter));
    // Equal is allowed, because a writer may be killed before it commits anything new; a smaller
    // number would mean a committed frame was lost.
    EXPECT_GE(counter, lastSeen);
    lastSeen = counter;
  }
  EXPECT_GT(lastSeen, 0) << "the writer never committed a frame";
  // A leftover with this name would mean that some store, even one in a child, had judged the file
  // broken.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
  }
}

TEST(SqlitePrefsTest, SurvivesBeingKilledMidWrite) {
  // Zero means no checkpoints are requested.
  KillTheWriterAtRandomMoments(0);
}

TEST(SqlitePrefsTest, SurvivesBeingKilledMidWriteWhileCheckpointing) {
  // Requests a checkpoint after frames 7, 14, 21 and so on, so that kills can also land while the
  // log is being folded in.
  KillTheWriterAtRandomMoments(7);
}

}  // namespace
