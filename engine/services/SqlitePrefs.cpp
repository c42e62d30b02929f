/*
 * Answers preference reads from memory and writes changed keys to a SQLite table in batches.
 * Construction opens, checks and loads the file; setters and deletes then change the maps and mark
 * the slot and key, and Commit writes the marked entries in one transaction. A damaged file is
 * moved aside, an unwritable one is only read, and without a usable file the maps serve the
 * session alone. Folding the write-ahead log back can run on a worker thread with its own
 * connection, steered by two flags under checkpointMutex_.
 */
#include "engine/services/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Without automatic checkpoints the log only shrinks at Checkpoint(); past this many frames
// (~16 MB with 4 KiB pages) the store folds it in anyway so a long scene cannot fill the disk.
constexpr int kWalFramesBeforeForcedCheckpoint = 4096;
// Caps the nominal wait for a lock; OnBusy and the read-only connection both use it.
constexpr int kBusyTimeoutMs = 200;

// Runs a prepared statement to completion and readies it for the next use.
int Run(sqlite3_stmt* stmt) {
  // The loop skips over result rows. Reset and clearing follow a failure too, since the statement
  // is reused and its bindings may point at strings that are about to go away.
  int rc = sqlite3_step(stmt);
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool IsCorruption(int rc) {
  // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Errors that say nothing about the file's health: another process holds it, or memory ran out.
bool IsTransient(int rc) {
  const int primary = rc & 0xff;
  // A read-only or full disk counts here too, so it never leads to an intact file being moved
  // aside.
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
         primary == SQLITE_READONLY || primary == SQLITE_FULL;
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
  // The pointer is fetched before the size, the order SQLite advises. Using the size keeps
  // embedded zero bytes, and a null pointer, which an empty blob also gives, becomes an empty
  // string.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

}  // namespace

// Tries, in order, a writable open, a read-only open of a file that already existed, and a fresh
// file after moving the bad one aside. Each way out leaves a usable object; db_ is null when
// nothing can be saved.
SqlitePrefs::SqlitePrefs(const fs::path& dataDir, ProblemReporter report)
    : path_(dataDir / "prefs.db"), report_(std::move(report)) {
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  const bool empty = existed && fs::file_size(path_, ec) == 0 && !ec;
  std::string why;
  OpenResult result = OpenFile(&why);
  if (result == OpenResult::kOk) result = LoadAll(&why);
  if (result == OpenResult::kOk && !readOnly_) {
    // (Zero bytes with rows is a first commit still in the log, which is fine.)
    if (empty && ints_.empty() && floats_.empty() && strings_.empty())
      Report("prefs: " + path_.string() + " was empty; started with empty preferences");
    return;
  }
  if (result != OpenResult::kOk) {
    CloseFile();
    readOnly_ = false;
  }
  // A folder or file we may not write to still holds the player's progress: play from it.
  std::string readWhy;
  if (existed && (readOnly_ || (OpenReadOnly(&readWhy) == OpenResult::kOk &&
                                LoadAll(&readWhy) == OpenResult::kOk))) {
    readOnly_ = true;
    Report("prefs: " + path_.string() +
           " is read-only; playing from the saved progress, but progress will not be saved "
           "this session");
    return;
  }
  CloseFile();
  readOnly_ = false;
  // The file may be intact but out of reach for now, so it stays where it is. With db_ null,
  // Commit drops the marks and the maps still work.
  if (result == OpenResult::kUnavailable) {
    Report("prefs: cannot open " + path_.string() + " (" + why +
           "); preferences will not be saved this session");
    return;
  }
  fs::path movedTo;
  std::string moveWhy;
  if (!MoveAside(&movedTo, &moveWhy)) {
    Report("prefs: " + path_.string() + " is unreadable (" + why +
           ") and could not be moved aside (" + moveWhy +
           "); preferences will not be saved this session");
    return;
  }
  Report("prefs: " + path_.string() + " is unreadable (" + why + "); moved it to " +
         movedTo.string() + " and started with empty preferences");
  // No load is needed for the new file: LoadAll fills the maps only on success, so they are still
  // empty here.
  if (OpenFile(&why) != OpenResult::kOk) {
    CloseFile();
    Report("prefs: cannot create " + path_.string() + " (" + why +
           "); preferences will not be saved this session");
  }
}

SqlitePrefs::~SqlitePrefs() {
  // The worker is joined before the last checkpoint so the two do not compete for the log.
  // CloseFile stops it again, because the commit inside Checkpoint may have started a new one.
  StopCheckpointer();
  Checkpoint();  // commits first
  CloseFile();
}

// On kOk db_ is open, either writable with its statements prepared or read-only with readOnly_
// set. On failure the handle may still be open, and the caller has to call CloseFile.
SqlitePrefs::OpenResult SqlitePrefs::OpenFile(std::string* why) {
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  const auto fail = [&](int rc) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // A path that did not exist before holds no old data, so its failure is never reported as a
    // bad file.
    if (!existed || IsTransient(rc)) return OpenResult::kUnavailable;
    return OpenResult::kBadFile;
  };

  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &SqlitePrefs::OnBusy, this);
  // SQLite opens a file it may not write to read-only without saying so.
  if (existed && sqlite3_db_readonly(db_, "main") == 1) {
    CloseFile();
    readOnly_ = true;
    if (OpenReadOnly(why) != OpenResult::kOk) {
      readOnly_ = false;
      return OpenResult::kBadFile;
    }
    return OpenResult::kOk;
  }

  // journal_mode answers with the mode it ended up in; "wal" is what makes kills harmless.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  std::string mode = rc == SQLITE_ROW ? ColumnString(stmt, 0) : "";
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  if (mode != "wal") Report("prefs: " + path_.string() + " runs in journal mode '" + mode + "'");

  // In WAL mode NORMAL leaves out the sync on each commit and syncs around checkpoints instead.
  // Setting wal_autocheckpoint to 0 stops commits from doing checkpoint work themselves.
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", nullptr,
                    nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Installed after wal_autocheckpoint, which shares the hook slot.
  sqlite3_wal_hook(db_, &SqlitePrefs::OnWalCommit, this);

  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  std::string verdict = rc == SQLITE_ROW ? ColumnString(stmt, 0) : "";
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  // quick_check returns the single row "ok" or a list of problems, of which just the first is kept
  // for the message.
  if (verdict != "ok") {
    *why = "integrity check: " + verdict;
    return existed ? OpenResult::kBadFile : OpenResult::kUnavailable;
  }

  // The key pair lets one name hold an int, a float and a string. The value column has no declared
  // type, so SQLite keeps the type that was bound and LoadAll can check it.
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, "
                    "value, PRIMARY KEY (key, kind))",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value"},
      {&deleteOne_, "DELETE FROM prefs WHERE key = ?1 AND kind = ?2"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  // Preparing has to follow CREATE TABLE, since the statements name that table. They are kept for
  // the life of the connection and reused by each commit.
  for (const auto& [target, sql] : statements) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  return OpenResult::kOk;
}

SqlitePrefs::OpenResult SqlitePrefs::OpenReadOnly(std::string* why) {
  // "mode=ro" reads a log left by a crash; where its index cannot be made (a read-only folder),
  // "immutable" reads the database file alone, which a clean exit leaves complete.
  std::string uri = "file:";
  for (const char c : path_.string()) {
    // These three characters have a meaning in a URI, so they are percent-encoded: a folder "a#1"
    // becomes "a%231".
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
    // Closes the handle of the failed attempt, or the one the caller left open, before db_ is
    // overwritten.
    CloseFile();
    int rc = sqlite3_open_v2((uri + query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    if (rc != SQLITE_OK) {
      *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      continue;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) verdict = ColumnString(stmt, 0);
    sqlite3_finalize(stmt);
    // The connection stays open on success, ready for LoadAll.
    if (verdict == "ok") return OpenResult::kOk;
    *why = verdict.empty() ? sqlite3_errmsg(db_) : "integrity check: " + verdict;
  }
  CloseFile();
  return OpenResult::kBadFile;
}

SqlitePrefs::OpenResult SqlitePrefs::LoadAll(std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return IsTransient(rc) ? OpenResult::kUnavailable : OpenResult::kBadFile;
  }
  // Rows are gathered in local maps and moved into the members only after a complete read, so an
  // error half way leaves the members as they were.
  decltype(ints_) ints;
  decltype(floats_) floats;
  decltype(strings_) strings;
  int malformed = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = ColumnString(stmt, 0);
    // Taken before the value is read, because a converting read may make the reported type
    // meaningless.
    const int type = sqlite3_column_type(stmt, 2);
    switch (sqlite3_column_int(stmt, 1)) {
      case kIntSlot: {
        // Read as 64 bits so that a value outside int, such as 3000000000, is counted as malformed
        // instead of being cut to another number.
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max()) {
          ++malformed;
        } else {
          ints[std::move(key)] = static_cast<int>(v);
        }
        break;
      }
      case kFloatSlot:
        // SQLite stores NaN as NULL.
        if (type == SQLITE_NULL) {
          floats[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
        } else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
          floats[std::move(key)] = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else {
          ++malformed;
        }
        break;
      case kStringSlot:
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
          strings[std::move(key)] = ColumnString(stmt, 2);
        } else {
          ++malformed;
        }
        break;
      default:
        ++malformed;
    }
  }
  sqlite3_finalize(stmt);
  // The loop ends on the last row or on an error, and only SQLITE_DONE means that the whole table
  // was read.
  if (rc != SQLITE_DONE) {
    *why = sqlite3_errmsg(db_);
    return IsTransient(rc) ? OpenResult::kUnavailable : OpenResult::kBadFile;
  }
  if (malformed > 0) {
    Report("prefs: ignored " + std::to_string(malformed) + " malformed rows in " + path_.string());
  }
  ints_ = std::move(ints);
  floats_ = std::move(floats);
  strings_ = std::move(strings);
  return OpenResult::kOk;
}

void SqlitePrefs::CloseFile() {
  // The worker goes first, so its connection is closed before a caller moves the file. Statements
  // are finalized before the close, since sqlite3_close_v2 keeps a connection alive while any
  // remain. A second call finds only null pointers and does nothing.
  StopCheckpointer();
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &deleteOne_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  walFrames_ = 0;
}

// Renames the database and its log to the first free ".corrupt-N" name. The connection has to be
// closed beforehand; both callers do that.
bool SqlitePrefs::MoveAside(fs::path* movedTo, std::string* why) {
  std::error_code ec;
  fs::path target;
  // A leftover log also makes a number taken: if only prefs.db.corrupt-1-wal exists, N becomes 2.
  // Otherwise an old log would be paired with the newly moved database.
  for (int n = 1;; ++n) {
    target = path_;
    target += ".corrupt-" + std::to_string(n);
    fs::path targetWal = target;
    targetWal += "-wal";
    if (!fs::exists(target, ec) && !fs::exists(targetWal, ec)) break;
  }
  fs::rename(path_, target, ec);
  if (ec) {
    *why = ec.message();
    return false;
  }
  // The log belongs to the bad file; left in place it would be replayed into the fresh one.
  fs::path wal = path_, walTarget = target, shm = path_;
  wal += "-wal";
  walTarget += "-wal";
  shm += "-shm";
  if (fs::exists(wal, ec)) {
    fs::rename(wal, walTarget, ec);
    // If the log cannot be renamed it is deleted, and if it is still there the move fails, so no
    // new database is created beside it.
    if (ec) fs::remove(wal, ec);
    if (fs::exists(wal, ec)) {
      *why = "cannot remove " + wal.string();
      return false;
    }
  }
  // The -shm file is just an index that SQLite rebuilds from the log, so it is not kept.
  fs::remove(shm, ec);
  *movedTo = target;
  return true;
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
  MemoryPrefs::SetInt(key, value);
  // Only the slot and key are marked. The value is read from the map at commit time, so setting 5
  // and then 7 before a commit writes 7.
  dirty_.emplace(kIntSlot, key);
}

void SqlitePrefs::SetFloat(const std::string& key, float value) {
  MemoryPrefs::SetFloat(key, value);
  dirty_.emplace(kFloatSlot, key);
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
  MemoryPrefs::SetString(key, value);
  dirty_.emplace(kStringSlot, key);
}

void SqlitePrefs::DeleteKey(const std::string& key) {
  // The marks must come before the memory delete, after which the Has calls would all answer false
  // and the rows would stay in the file.
  if (HasInt(key)) dirty_.emplace(kIntSlot, key);
  if (HasFloat(key)) dirty_.emplace(kFloatSlot, key);
  if (HasString(key)) dirty_.emplace(kStringSlot, key);
  MemoryPrefs::DeleteKey(key);
}

void SqlitePrefs::DeleteAll() {
  MemoryPrefs::DeleteAll();
  // Earlier marks are covered by the full delete. Keys set after this are marked anew and written
  // behind it in the same transaction.
  dirty_.clear();
  clearAll_ = true;
}

// Writes everything pending in one transaction, so the file gets all of it or none. The marks are
// left alone; the caller clears them once this returns SQLITE_OK.
int SqlitePrefs::WriteDirty(std::string* why) {
  int rc = Run(begin_);
  if (rc == SQLITE_OK && clearAll_) rc = Run(deleteAll_);
  for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
    const auto& [slot, key] = *it;
    // The memory copy holds the value to write; a key missing there was deleted.
    bool present = false;
    if (slot == kIntSlot) {
      if (auto found = ints_.find(key); (present = found != ints_.end())) {
        sqlite3_bind_int(upsert_, 3, found->second);
      }
    } else if (slot == kFloatSlot) {
      if (auto found = floats_.find(key); (present = found != floats_.end())) {
        sqlite3_bind_double(upsert_, 3, found->second);
      }
    } else if (auto found = strings_.find(key); (present = found != strings_.end())) {
      // SQLITE_STATIC makes SQLite use the map's own bytes without a copy. That holds because the
      // map does not change before Run has finished and cleared the bindings.
      sqlite3_bind_text(upsert_, 3, found->second.data(), static_cast<int>(found->second.size()),
                        SQLITE_STATIC);
    }
    // A key set and then deleted before the commit takes the delete, which simply matches no row
    // if it was never saved.
    sqlite3_stmt* stmt = present ? upsert_ : deleteOne_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, slot);
    rc = Run(stmt);
  }
  if (rc == SQLITE_OK) rc = Run(commit_);
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);  // read before the rollback replaces it
    // SQLite ends the transaction itself on some errors, so the rollback runs only if one is still
    // open. Left open, it would make the next BEGIN fail.
    if (!sqlite3_get_autocommit(db_)) Run(rollback_);
  }
  return rc;
}

void SqlitePrefs::Commit() {
  if (dirty_.empty() && !clearAll_) return;
  // With nowhere to write, the marks are dropped so they do not pile up; the values stay readable
  // in memory.
  if (!db_ || readOnly_) {
    dirty_.clear();
    clearAll_ = false;
    return;
  }
  std::string why;
  const int rc = WriteDirty(&why);
  if (rc == SQLITE_OK) {
    dirty_.clear();
    clearAll_ = false;
    commitFailing_ = false;
    // Runs after the marks are cleared, because CheckpointSoon calls Commit again and that call
    // must return at once.
    if (walFrames_ > kWalFramesBeforeForcedCheckpoint) CheckpointSoon();
    return;
  }
  if (IsCorruption(rc)) {
    RebuildFile(why);
    return;
  }
  // Pending changes stay buffered and the next frame tries again; one line per failing streak.
  if (!commitFailing_) {
    Report("prefs: could not save to " + path_.string() + " (" + why + "); will keep retrying");
  }
  commitFailing_ = true;
}

// Replaces a file that turned corrupt during the session. The maps hold every current value, so a
// full rewrite does not need the old file.
void SqlitePrefs::RebuildFile(const std::string& why) {
  CloseFile();
  fs::path movedTo;
  std::string detail;
  if (!MoveAside(&movedTo, &detail)) {
    Report("prefs: " + path_.string() + " became unreadable (" + why +
           ") and could not be moved aside (" + detail +
           "); preferences will not be saved this session");
    return;
  }
  if (OpenFile(&detail) != OpenResult::kOk) {
    CloseFile();
    Report("prefs: " + path_.string() + " became unreadable (" + why + "); moved it to " +
           movedTo.string() + " but cannot create a new one (" + detail +
           "); preferences will not be saved this session");
    return;
  }
  Report("prefs: " + path_.string() + " became unreadable (" + why + "); moved it to " +
         movedTo.string() + " and rewrote the preferences from memory");
  // Everything in memory is rewritten into the fresh file.
  clearAll_ = true;
  for (const auto& [key, value] : ints_) dirty_.emplace(kIntSlot, key);
  for (const auto& [key, value] : floats_) dirty_.emplace(kFloatSlot, key);
  for (const auto& [key, value] : strings_) dirty_.emplace(kStringSlot, key);
  // If this write fails the marks stay set, and the next Commit tries the full rewrite again.
  if (WriteDirty(&detail) == SQLITE_OK) {
    dirty_.clear();
    clearAll_ = false;
  }
}

void SqlitePrefs::Checkpoint() {
  Commit();
  // TRUNCATE copies the log into the database and cuts the log file to zero bytes, so the frame
  // count starts over.
  if (!db_ || readOnly_) return;
  // Busy means a reader still uses the log; the next checkpoint catches up.
  if (sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) ==
      SQLITE_OK) {
    walFrames_ = 0;
  }
}

void SqlitePrefs::CheckpointSoon() {
  Commit();
  if (!db_ || readOnly_) return;
  {
    // The flag is set before the thread starts or is woken, so the request is seen even if the
    // worker is not waiting yet. Requests made before it wakes merge into one checkpoint.
    std::lock_guard lock(checkpointMutex_);
    checkpointAsked_ = true;
  }
  if (!checkpointer_.joinable()) checkpointer_ = std::thread([this] { RunCheckpointer(); });
  checkpointWake_.notify_one();
}

void SqlitePrefs::StopCheckpointer() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard lock(checkpointMutex_);
    // Stop wins over a pending request, which is then dropped; the log stays on disk with its
    // commits.
    checkpointerStop_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
  // After the join no other thread reads the flags, so no lock is needed. Resetting them lets a
  // later CheckpointSoon start a new worker.
  checkpointerStop_ = false;
  checkpointAsked_ = false;
}

// The worker's loop, on a connection of its own, so that db_ and its statements stay with the
// store's thread.
void SqlitePrefs::RunCheckpointer() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return;  // the next synchronous checkpoint (at exit) folds the log in
  }
  // With no waiting, the worker gives up its restart write when the store is in the middle of a
  // commit.
  sqlite3_busy_timeout(db, 0);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr,
               nullptr);
  int version = 0;
  if (sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK) {
    // The current value is read so that writing it back changes nothing in the database's meaning.
    if (sqlite3_step(stmt) == SQLITE_ROW) version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  const std::string restart = "PRAGMA user_version=" + std::to_string(version);
  std::unique_lock lock(checkpointMutex_);
  for (;;) {
    checkpointWake_.wait(lock, [&] { return checkpointerStop_ || checkpointAsked_; });
    if (checkpointerStop_) break;
    checkpointAsked_ = false;
    // Released during the disk work, so CheckpointSoon can leave a new request without waiting for
    // it.
    lock.unlock();
    // Passive: the store's own commits go on meanwhile.
    int logFrames = -1, copied = -1;
    // A passive checkpoint copies what it can without waiting for readers or writers. With 120
    // frames in the log and 100 copied, the restart write below is skipped.
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    // Everything copied: the next write starts the log from its beginning, which syncs the
    // log's header. Written here (a page rewritten unchanged) it costs the store's next commit
    // nothing. The store waits for this short write if it commits meanwhile.
    if (rc == SQLITE_OK && logFrames > 0 && copied == logFrames)
      sqlite3_exec(db, restart.c_str(), nullptr, nullptr, nullptr);
    lock.lock();
  }
  lock.unlock();
  sqlite3_close_v2(db);
}

int SqlitePrefs::OnBusy(void*, int attempts) {
  // Short waits: the other writer is usually the checkpointer's brief restart.
  constexpr int kStepUs = 50;
  // With 50 µs steps and a 200 ms limit this gives up at attempt 4000. Returning 0 makes SQLite
  // hand the busy error to the caller; 1 makes it try again.
  if (attempts * kStepUs >= kBusyTimeoutMs * 1000) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(kStepUs));
  return 1;
}

int SqlitePrefs::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
  // SQLite calls this after each commit on db_ with the number of frames now in the log, which
  // Commit compares with its limit. A result other than SQLITE_OK would make the committing
  // statement report an error.
  static_cast<SqlitePrefs*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

void SqlitePrefs::Report(const std::string& line) {
  // Kept in the object as well, so a problem found during construction can still be looked up
  // later.
  problems_.push_back(line);
  if (report_) {
    report_(line);
  } else {
    MemoryLog::EchoLine("[warn] " + line);
  }
}

}  // namespace eng
