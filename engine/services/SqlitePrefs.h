#pragma once
// Preferences in SQLite (<dataDir>/prefs.db). Reads come from the in-memory copy loaded at open;
// writes are buffered and go to disk in one transaction per Commit() (once a frame). WAL mode
// keeps the file intact when the process dies at any moment: at most the uncommitted frame is lost.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/BasicAdapters.h"
#include "engine/services/MemoryPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefs final : public MemoryPrefs {
 public:
  // Never throws for a bad file: a corrupt or unreadable prefs.db is moved aside
  // (prefs.db.corrupt-<n>) and the store starts empty; if no file can be used at all the store
  // keeps working from memory. A file or folder that cannot be written is read as it is and
  // nothing is written back. Each such event is one line to `report` (stderr when empty).
  explicit SqlitePrefs(const std::filesystem::path& dataDir, ProblemReporter report = {});
  // Commits and checkpoints.
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override { Commit(); }
  void Commit() override;
  void Checkpoint() override;
  // Commits, then a thread of the store's own checkpoints with a second connection (writers
  // are not held up) and starts the log afresh, so no frame waits for the disk.
  void CheckpointSoon() override;

  const std::filesystem::path& File() const { return path_; }
  // False when no database could be opened and changes only live in memory.
  bool Persisting() const { return db_ != nullptr && !readOnly_; }
  // True when the saved values were read from a file that cannot be written.
  bool ReadOnly() const { return readOnly_; }
  // Every problem reported so far.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  enum Slot : int { kIntSlot = 0, kFloatSlot = 1, kStringSlot = 2 };
  enum class OpenResult { kOk, kBadFile, kUnavailable };

  OpenResult OpenFile(std::string* why);
  OpenResult OpenReadOnly(std::string* why);
  OpenResult LoadAll(std::string* why);
  void CloseFile();
  bool MoveAside(std::filesystem::path* movedTo, std::string* why);
  int WriteDirty(std::string* why);
  void RebuildFile(const std::string& why);
  void Report(const std::string& line);
  static int OnWalCommit(void* self, sqlite3*, const char*, int frames);
  static int OnBusy(void* self, int attempts);
  void RunCheckpointer();
  void StopCheckpointer();

  std::filesystem::path path_;
  ProblemReporter report_;
  std::vector<std::string> problems_;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;

  // What changed since the last commit; the values themselves are read from the memory copy.
  std::set<std::pair<int, std::string>> dirty_;
  bool clearAll_ = false;
  bool commitFailing_ = false;
  bool readOnly_ = false;
  int walFrames_ = 0;

  // The checkpointer thread: asked by CheckpointSoon, stopped before the file is closed.
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointAsked_ = false;
  bool checkpointerStop_ = false;
};

}  // namespace eng
