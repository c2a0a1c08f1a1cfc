// ScheduleStore.cpp: the entries and settings tables over SQLite.
#include "outside/services/schedule/ScheduleStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace zoutside::schedule {
namespace {

// Stores schedule entries and settings in SQLite over two connections to one file: the caller's,
// which runs the statements, and another used solely by a background thread that syncs. Open
// builds the schema first and starts the thread last. Insert, Update, Remove and SetSetting pass
// their result through Changed, which marks the store unsynced; RequestSync then wakes the thread,
// while Sync does the same work on the caller's connection. Ids are stored as little-endian byte
// pairs, so lookups compare plain bytes.
std::string IdBytes(const std::u16string& id) {
  std::string out;
  for (char16_t c : id) out += static_cast<char>(c & 0xFF), out += static_cast<char>(c >> 8);
  return out;
}

std::u16string IdOfBytes(const void* p, int n) {
  const auto* b = static_cast<const unsigned char*>(p);
  std::u16string out;
  // A trailing odd byte is dropped: 5 bytes give two units. With n = 0 the pointer is not read, so
  // it may be null.
  for (int i = 0; i + 1 < n; i += 2) out += static_cast<char16_t>(b[i] | b[i + 1] << 8);
  return out;
}

}  // namespace

// A prepared statement that finalises itself; a kept one is reset for its next use when a use
// of it ends (Use), so a change never pays for parsing its SQL again.
class ScheduleStore::Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once; callers bind temporaries such as
  // IdBytes(e.id), which are gone before Step runs.
  void Blob(int i, const std::string& b) { sqlite3_bind_blob(stmt_, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT); }
  void Text(int i, const std::string& t) { sqlite3_bind_text(stmt_, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT); }
  int Step() { return sqlite3_step(stmt_); }
  std::string ColumnBlob(int i) const {
    const void* p = sqlite3_column_blob(stmt_, i);
    // SQLite returns a null pointer for a zero-length blob, so null becomes an empty string. The
    // bytes are copied because the pointer lasts only until the next step, reset or finalize.
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
  }
  sqlite3_stmt* get() const { return stmt_; }
  void Reset() {
    sqlite3_reset(stmt_);
    // A reset alone keeps the bound values, so the copied record would stay in memory until the
    // next use.
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

namespace {

// A kept statement for one use: reset when the use ends, whatever its result.
class Use {
 public:
  explicit Use(ScheduleStore::Statement& st) : st_(st) {}
  ~Use() { st_.Reset(); }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  ScheduleStore::Statement& st_;
};

// A passive checkpoint syncs the log before it copies it and the database after; with nothing
// left to copy (a reader holds an older snapshot) the log is synced by hand.
bool SyncConnection(sqlite3* db) {
  int logFrames = -1, copied = -1;
  int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  // With 10 frames in the log and 4 copied, the log still holds commits that the database file
  // lacks, so it must be synced itself. A count of -1 (no WAL) skips this.
  if (rc == SQLITE_OK && logFrames > 0 && copied < logFrames) {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log && log->pMethods)
      rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
  }
  return rc == SQLITE_OK;
}

}  // namespace

std::unique_ptr<ScheduleStore> ScheduleStore::Open(const std::string& path, std::string* error) {
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
  }
  // The file is made 0600 before SQLite opens it, so the entries are never readable by others.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *error = "cannot open " + path;
    return nullptr;
  }
  ::close(fd);
  sqlite3* db = nullptr;
  // SQLite can hand back a handle even when opening fails; it carries the error text and still has
  // to be closed.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    *error = db ? sqlite3_errmsg(db) : "cannot open the database";
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  // From here the store owns db, so the failure paths below must not close it themselves; its
  // message is copied to *error before the return destroys it.
  std::unique_ptr<ScheduleStore> store(new ScheduleStore(db));
  // AUTOINCREMENT never reuses a seq, so ordering by it is the order of adding: after 1 and 2,
  // removing 2 and adding again gives 3. UNIQUE on id is what makes Insert refuse a duplicate.
  if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=NORMAL") ||
      !store->Exec("CREATE TABLE IF NOT EXISTS entries(seq INTEGER PRIMARY KEY AUTOINCREMENT, id BLOB UNIQUE NOT NULL, "
                   "record BLOB NOT NULL)") ||
      !store->Exec("CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value BLOB NOT NULL)")) {
    *error = sqlite3_errmsg(db);
    return nullptr;
  }
  // Commits never checkpoint on the loop's connection: the syncer does, off the loop.
  sqlite3_wal_autocheckpoint(db, 0);
  sqlite3* syncConnection = nullptr;
  if (sqlite3_open_v2(path.c_str(), &syncConnection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
      SQLITE_OK) {
    *error = syncConnection ? sqlite3_errmsg(syncConnection) : "cannot open the database";
    sqlite3_close(syncConnection);
    return nullptr;
  }
  sqlite3_busy_timeout(syncConnection, 5000);
  ScheduleStore* self = store.get();
  // Started last, so no failure path has a thread to stop. The raw pointer stays valid when the
  // unique_ptr is moved out, and the destructor joins the thread before the members go.
  store->syncer_ = std::thread([self, syncConnection] { self->RunSyncer(syncConnection); });
  return store;
}

ScheduleStore::ScheduleStore(sqlite3* db) : db_(db) {}

ScheduleStore::Statement& ScheduleStore::Kept(std::unique_ptr<Statement>* slot, const char* sql) {
  // The SQL counts only when the slot is prepared, so each slot must be given the same text every
  // time. After a failed prepare the returned statement is not ok(), which callers check before
  // binding.
  if (!*slot || !(*slot)->ok()) *slot = std::make_unique<Statement>(db_, sql);
  return **slot;
}

ScheduleStore::~ScheduleStore() {
  // Kept statements are finalised first: sqlite3_close refuses a connection that still has
  // statements and would leave it open.
  insert_.reset();
  update_.reset();
  remove_.reset();
  if (syncer_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(syncMutex_);
      // Set under the mutex so that the syncer cannot miss it between testing its condition and
      // going to sleep.
      syncStop_ = true;
    }
    syncWake_.notify_one();
    syncer_.join();
  }
  sqlite3_close(db_);
}

bool ScheduleStore::Exec(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::vector<StoredEntry> ScheduleStore::Load() const {
  std::vector<StoredEntry> out;
  Statement st(db_, "SELECT id, record FROM entries ORDER BY seq");
  // A failed prepare gives the same empty list as an empty table.
  if (!st.ok()) return out;
  while (st.Step() == SQLITE_ROW) {
    out.push_back({IdOfBytes(sqlite3_column_blob(st.get(), 0), sqlite3_column_bytes(st.get(), 0)), st.ColumnBlob(1)});
  }
  return out;
}

bool ScheduleStore::Insert(const StoredEntry& e) {
  Statement& st = Kept(&insert_, "INSERT INTO entries(id, record) VALUES(?, ?)");
  if (!st.ok()) return false;
  Use use(st);
  st.Blob(1, IdBytes(e.id));
  st.Blob(2, e.record);
  return Changed(st.Step() == SQLITE_DONE);
}

bool ScheduleStore::Update(const StoredEntry& e) {
  Statement& st = Kept(&update_, "UPDATE entries SET record = ? WHERE id = ?");
  if (!st.ok()) return false;
  Use use(st);
  st.Blob(1, e.record);
  st.Blob(2, IdBytes(e.id));
  // An UPDATE that matches no row also ends in SQLITE_DONE, so the row count tells whether the id
  // was stored. It is read only after success, since a failed statement leaves the count of an
  // earlier one.
  return Changed(st.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1);
}

bool ScheduleStore::Remove(const std::u16string& id) {
  Statement& st = Kept(&remove_, "DELETE FROM entries WHERE id = ?");
  if (!st.ok()) return false;
  Use use(st);
  st.Blob(1, IdBytes(id));
  return Changed(st.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1);
}

std::optional<std::string> ScheduleStore::GetSetting(const std::string& name) const {
  Statement st(db_, "SELECT value FROM settings WHERE name = ?");
  if (!st.ok()) return std::nullopt;
  st.Text(1, name);
  if (st.Step() != SQLITE_ROW) return std::nullopt;
  // A stored empty value comes back as an empty string, distinct from the nullopt of a missing
  // name.
  return st.ColumnBlob(0);
}

bool ScheduleStore::SetSetting(const std::string& name, const std::string& value) {
  Statement st(db_, "INSERT INTO settings(name, value) VALUES(?, ?) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
  if (!st.ok()) return false;
  st.Text(1, name);
  st.Blob(2, value);
  return Changed(st.Step() == SQLITE_DONE);
}

bool ScheduleStore::Changed(bool ok) {
  // A failed change leaves the flag as it was, so earlier changes still wait for their sync.
  unsynced_ = unsynced_ || ok;
  return ok;
}

void ScheduleStore::RequestSync() {
  {
    std::lock_guard<std::mutex> lock(syncMutex_);
    syncWanted_ = true;
  }
  syncWake_.notify_one();
  // Needs no lock: the syncer thread never touches unsynced_.
  unsynced_ = false;
}

bool ScheduleStore::Sync() {
  const bool synced = SyncConnection(db_);
  if (synced) unsynced_ = false;
  return synced;
}

void ScheduleStore::RunSyncer(sqlite3* connection) {
  std::unique_lock<std::mutex> lock(syncMutex_);
  for (;;) {
    syncWake_.wait(lock, [this] { return syncWanted_ || syncStop_; });
    // Stop wins over a pending request.
    if (syncStop_) break;
    // Cleared before the sync, so a request arriving while it runs sets the flag again and gets
    // another round. Requests made before the thread wakes merge into one.
    syncWanted_ = false;
    // Released during the disk work; otherwise RequestSync would block on the mutex until the sync
    // ended.
    lock.unlock();
    if (!SyncConnection(connection)) fprintf(stderr, "zanti-schedule: the schedule cannot be put on the disk\n");
    lock.lock();
  }
  lock.unlock();
  sqlite3_close(connection);
}

}  // namespace zoutside::schedule
