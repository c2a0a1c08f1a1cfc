// Hive.cpp: a registry hive over SQLite: keys and values tables, statements prepared once.
#include "platform/registry/Hive.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/WinError.h"
#include "platform/registry/Utf.h"

namespace zplatform::registry::detail {
namespace {

// Keys never reuse an id (AUTOINCREMENT), so a handle to a deleted key cannot reach a new one.
// Values keep their creation order in `seq`; `folded` is the upper-cased name that all lookups use.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  folded TEXT NOT NULL,
  written INTEGER NOT NULL DEFAULT 0,
  UNIQUE(parent, folded));
CREATE TABLE IF NOT EXISTS vals(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  folded TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, folded));
INSERT OR IGNORE INTO keys(id, parent, name, folded) VALUES(1, NULL, '', '');
)sql";

enum Stmt {
  kFindChild,
  kInsertKey,
  kKeyExists,
  kDeleteKey,
  kCountChildren,
  kEnumChild,
  kChildNames,
  kWriteTime,
  kTouchKey,
  kGetValue,
  kSetValue,
  kDeleteValue,
  kEnumValue,
  kAllValues,
  kKeyDepth,
  kSubtree,
  kBegin,
  kCommit,
  kRollback,
  kStmtCount
};

constexpr const char* kSql[kStmtCount] = {
    "SELECT id FROM keys WHERE parent=?1 AND folded=?2",
    "INSERT INTO keys(parent, name, folded, written) VALUES(?1, ?2, ?3, ?4)",
    "SELECT 1 FROM keys WHERE id=?1",
    "DELETE FROM keys WHERE id=?1",
    "SELECT count(*) FROM keys WHERE parent=?1",
    "SELECT name, id FROM keys WHERE parent=?1 ORDER BY folded LIMIT 1 OFFSET ?2",
    "SELECT name FROM keys WHERE parent=?1 ORDER BY folded",
    "SELECT written FROM keys WHERE id=?1",
    "UPDATE keys SET written=?2 WHERE id=?1",
    "SELECT type, data FROM vals WHERE key=?1 AND folded=?2",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over two lines
    "INSERT INTO vals(key, name, folded, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, folded) DO UPDATE SET type=excluded.type, data=excluded.data",
    "DELETE FROM vals WHERE key=?1 AND folded=?2",
    "SELECT name, type, data FROM vals WHERE key=?1 ORDER BY seq LIMIT 1 OFFSET ?2",
    "SELECT name, type, data FROM vals WHERE key=?1 ORDER BY seq",
    // UNION, not UNION ALL, here and below: a damaged file whose parents form a loop still ends.
    "WITH RECURSIVE up(id, parent) AS (SELECT id, parent FROM keys WHERE id=?1 "
    "UNION SELECT k.id, k.parent FROM keys k JOIN up ON k.id=up.parent) SELECT count(*) - 1 FROM up",
    // A key is made after its parent and ids only grow, so the highest ids are the deepest keys.
    "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT k.id FROM keys k JOIN sub ON k.parent=sub.id) "
    "SELECT id FROM sub ORDER BY id DESC",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

LONG Win32FromSqlite(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return ERROR_SUCCESS;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ERROR_ACCESS_DENIED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ERROR_BUSY;
    case SQLITE_NOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_FULL:
      return ERROR_DISK_FULL;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return ERROR_REGISTRY_CORRUPT;
    case SQLITE_CANTOPEN:
      return ERROR_CANTOPEN;
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

std::atomic<int> maxKeyDepth{kMaxKeyDepth};

// FILETIME units (100 ns since 1601) of now, for the keys' last write time.
int64_t NowFileTime() {
  using namespace std::chrono;
  auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  return since1970 + 116444736000000000LL;
}

// Another process holds the hive: wait in short steps, so that a process writing in a tight
// loop cannot starve this one (SQLite's own timeout sleeps ever longer and keeps missing the
// short gaps between the other's transactions), and give up after about a minute.
int WaitWhileBusy(void*, int count) {
  if (count > 30000) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(count < 100 ? 200 : 2000));
  return 1;
}

// How long a flush waits for the other processes before it makes the log durable instead.
constexpr std::chrono::seconds kFlushDeadline{2};

// The busy handler of a flush: the same short steps until the deadline behind `deadline`.
int WaitUntil(void* deadline, int count) {
  if (std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline)) return 0;
  return WaitWhileBusy(nullptr, count);
}

// Two processes may create one hive at the same moment. Switching a new file to WAL mode can
// fail at once with SQLITE_BUSY (the lock-upgrade deadlock rule skips the busy handler), so the
// switch is retried until a deadline; the schema is then made in one immediate transaction,
// which waits for the other process's like any write.
int Setup(sqlite3* db, bool writable) {
  auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
  int rc = exec("PRAGMA foreign_keys=ON");
  if (rc != SQLITE_OK || !writable) return rc;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int attempt = 0;; ++attempt) {
    rc = exec("PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec("PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) {
      rc = exec("BEGIN IMMEDIATE");
      if (rc == SQLITE_OK) {
        rc = exec(kSchema);
        rc = rc == SQLITE_OK ? exec("COMMIT") : rc;
        if (rc != SQLITE_OK) exec("ROLLBACK");
      }
    }
    bool busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    if (!busy || std::chrono::steady_clock::now() > deadline) return rc;
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt % 10));
  }
}

// A new hive file gets `mode` (SQLite would use 0644) and its folder entry is synced, so the
// hive survives a crash right after its creation. An existing file is never opened here: another
// connection of this process may hold SQLite's locks on it, and closing any descriptor of the
// file would drop them.
void CreateHiveFile(const std::string& path, int mode) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

struct Hive::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmts[kStmtCount] = {};

  ~Impl() {
    for (auto* s : stmts) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }

  // A statement reset and bound, ready to step; reset again when the Use goes out of scope.
  struct Use {
    sqlite3_stmt* s;
    explicit Use(sqlite3_stmt* st) : s(st) {}
    ~Use() {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
    Use& Int(int i, int64_t v) {
      sqlite3_bind_int64(s, i, v);
      return *this;
    }
    Use& Text(int i, const std::string& v) {
      sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
      return *this;
    }
    Use& Blob(int i, const std::vector<uint8_t>& v) {
      // A zero-length blob must still be a blob, not NULL.
      sqlite3_bind_blob(s, i, v.empty() ? "" : static_cast<const void*>(v.data()),
                        static_cast<int>(v.size()), SQLITE_STATIC);
      return *this;
    }
    int Step() { return sqlite3_step(s); }
    std::wstring ColText(int c) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      return t ? FromUtf8(std::string_view(t, sqlite3_column_bytes(s, c))) : std::wstring();
    }
    std::vector<uint8_t> ColBlob(int c) {
      const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(s, c));
      int n = sqlite3_column_bytes(s, c);
      return b ? std::vector<uint8_t>(b, b + n) : std::vector<uint8_t>();
    }
  };

  Use Get(Stmt which) { return Use(stmts[which]); }

  LONG Exec(Stmt which) {
    auto u = Get(which);
    return Win32FromSqlite(u.Step());
  }

  // Runs `body` inside BEGIN IMMEDIATE ... COMMIT; rolls back when it fails.
  template <class F>
  LONG Transaction(F&& body) {
    LONG rc = Exec(kBegin);
    if (rc != ERROR_SUCCESS) return rc;
    rc = body();
    if (rc == ERROR_SUCCESS) {
      rc = Exec(kCommit);
      if (rc == ERROR_SUCCESS) return rc;
    }
    Exec(kRollback);
    return rc;
  }

  LONG FindChild(KeyId parent, const std::wstring& name, KeyId* child) {
    auto u = Get(kFindChild);
    int rc = u.Int(1, parent).Text(2, FoldName(name)).Step();
    if (rc == SQLITE_ROW) {
      *child = sqlite3_column_int64(u.s, 0);
      return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : Win32FromSqlite(rc);
  }

  LONG Touch(KeyId key) {
    auto u = Get(kTouchKey);
    return Win32FromSqlite(u.Int(1, key).Int(2, NowFileTime()).Step());
  }
};

Hive::Hive(std::unique_ptr<Impl> impl, bool writable) : impl_(std::move(impl)), writable_(writable) {}
Hive::~Hive() = default;

std::unique_ptr<Hive> Hive::Open(const std::string& path, bool writable, LONG* error, int mode) {
  auto impl = std::make_unique<Impl>();
  int flags = writable ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
  flags |= SQLITE_OPEN_NOMUTEX;
  if (writable) CreateHiveFile(path, mode);
  int rc = sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    *error = Win32FromSqlite(rc);
    return nullptr;
  }
  sqlite3_busy_handler(impl->db, WaitWhileBusy, nullptr);
  sqlite3_extended_result_codes(impl->db, 0);
  rc = Setup(impl->db, writable);
  if (rc != SQLITE_OK) {
    *error = Win32FromSqlite(rc);
    return nullptr;
  }
  for (int i = 0; i < kStmtCount; ++i) {
    rc = sqlite3_prepare_v3(impl->db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &impl->stmts[i], nullptr);
    if (rc != SQLITE_OK) {
      // A read-only file that is no hive (or an empty one) has no tables to prepare against.
      *error = writable ? Win32FromSqlite(rc) : ERROR_REGISTRY_CORRUPT;
      return nullptr;
    }
  }
  *error = ERROR_SUCCESS;
  return std::unique_ptr<Hive>(new Hive(std::move(impl), writable));
}

LONG Hive::OpenPath(KeyId base, const std::vector<std::wstring>& parts, KeyId* out) {
  KeyId cur = base;
  if (parts.empty() && !KeyExists(cur)) return ERROR_KEY_DELETED;
  for (const auto& p : parts) {
    LONG rc = impl_->FindChild(cur, p, &cur);
    if (rc != ERROR_SUCCESS) {
      if (rc == ERROR_FILE_NOT_FOUND && cur == base && !KeyExists(base)) return ERROR_KEY_DELETED;
      return rc;
    }
  }
  *out = cur;
  return ERROR_SUCCESS;
}

LONG Hive::CreatePath(KeyId base, const std::vector<std::wstring>& parts, KeyId* out, bool* created) {
  *created = false;
  return impl_->Transaction([&]() -> LONG {
    if (!KeyExists(base)) return ERROR_KEY_DELETED;
    KeyId cur = base;
    bool depthChecked = false;
    for (const auto& p : parts) {
      KeyId next = 0;
      LONG rc = impl_->FindChild(cur, p, &next);
      if (rc == ERROR_FILE_NOT_FOUND && !depthChecked) {
        // Windows refuses a key deeper than its limit; nothing of the path is created then.
        auto u = impl_->Get(kKeyDepth);
        int drc = u.Int(1, base).Step();
        if (drc != SQLITE_ROW) return Win32FromSqlite(drc);
        if (sqlite3_column_int64(u.s, 0) + static_cast<int64_t>(parts.size()) > maxKeyDepth.load()) {
          return ERROR_INVALID_PARAMETER;
        }
        depthChecked = true;
      }
      if (rc == ERROR_FILE_NOT_FOUND) {
        auto u = impl_->Get(kInsertKey);
        int src = u.Int(1, cur).Text(2, ToUtf8(p)).Text(3, FoldName(p)).Int(4, NowFileTime()).Step();
        if (src != SQLITE_DONE) return Win32FromSqlite(src);
        next = sqlite3_last_insert_rowid(impl_->db);
        *created = true;
      } else if (rc != ERROR_SUCCESS) {
        return rc;
      }
      cur = next;
    }
    *out = cur;
    return ERROR_SUCCESS;
  });
}

bool Hive::KeyExists(KeyId key) {
  auto u = impl_->Get(kKeyExists);
  return u.Int(1, key).Step() == SQLITE_ROW;
}

LONG Hive::DeleteKey(KeyId key) {
  // Every key after its subkeys, so no delete cascades: SQLite nests cascades like triggers and fails
  // past its trigger depth, which a deep subtree (one written before the depth limit) exceeds.
  return impl_->Transaction([&]() -> LONG {
    std::vector<KeyId> subtree;
    {
      auto u = impl_->Get(kSubtree);
      u.Int(1, key);
      int rc;
      while ((rc = u.Step()) == SQLITE_ROW) subtree.push_back(sqlite3_column_int64(u.s, 0));
      if (rc != SQLITE_DONE) return Win32FromSqlite(rc);
    }
    for (KeyId id : subtree) {
      auto u = impl_->Get(kDeleteKey);
      int rc = u.Int(1, id).Step();
      if (rc != SQLITE_DONE) return Win32FromSqlite(rc);
    }
    return ERROR_SUCCESS;
  });
}

LONG Hive::CountChildren(KeyId key, DWORD* count) {
  auto u = impl_->Get(kCountChildren);
  int rc = u.Int(1, key).Step();
  if (rc != SQLITE_ROW) return Win32FromSqlite(rc);
  *count = static_cast<DWORD>(sqlite3_column_int64(u.s, 0));
  return ERROR_SUCCESS;
}

LONG Hive::EnumChild(KeyId key, DWORD index, std::wstring* name, KeyId* child) {
  auto u = impl_->Get(kEnumChild);
  int rc = u.Int(1, key).Int(2, index).Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return Win32FromSqlite(rc);
  *name = u.ColText(0);
  *child = sqlite3_column_int64(u.s, 1);
  return ERROR_SUCCESS;
}

LONG Hive::ChildNames(KeyId key, std::vector<std::wstring>* names) {
  auto u = impl_->Get(kChildNames);
  u.Int(1, key);
  int rc;
  while ((rc = u.Step()) == SQLITE_ROW) names->push_back(u.ColText(0));
  return rc == SQLITE_DONE ? ERROR_SUCCESS : Win32FromSqlite(rc);
}

int64_t Hive::WriteTime(KeyId key) {
  auto u = impl_->Get(kWriteTime);
  return u.Int(1, key).Step() == SQLITE_ROW ? sqlite3_column_int64(u.s, 0) : 0;
}

LONG Hive::GetValue(KeyId key, const std::wstring& name, DWORD* type, std::vector<uint8_t>* data) {
  auto u = impl_->Get(kGetValue);
  int rc = u.Int(1, key).Text(2, FoldName(name)).Step();
  if (rc == SQLITE_ROW) {
    *type = static_cast<DWORD>(sqlite3_column_int64(u.s, 0));
    const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(u.s, 1));
    data->assign(b, b + sqlite3_column_bytes(u.s, 1));
    return ERROR_SUCCESS;
  }
  if (rc != SQLITE_DONE) return Win32FromSqlite(rc);
  return KeyExists(key) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
}

LONG Hive::SetValue(KeyId key, const std::wstring& name, DWORD type, const std::vector<uint8_t>& data) {
  return impl_->Transaction([&]() -> LONG {
    if (!KeyExists(key)) return ERROR_KEY_DELETED;
    auto u = impl_->Get(kSetValue);
    int rc = u.Int(1, key).Text(2, ToUtf8(name)).Text(3, FoldName(name)).Int(4, type).Blob(5, data).Step();
    if (rc != SQLITE_DONE) return Win32FromSqlite(rc);
    return impl_->Touch(key);
  });
}

LONG Hive::DeleteValue(KeyId key, const std::wstring& name) {
  auto u = impl_->Get(kDeleteValue);
  int rc = u.Int(1, key).Text(2, FoldName(name)).Step();
  if (rc != SQLITE_DONE) return Win32FromSqlite(rc);
  if (sqlite3_changes(impl_->db) > 0) return ERROR_SUCCESS;
  return KeyExists(key) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
}

LONG Hive::EnumValue(KeyId key, DWORD index, StoredValue* out) {
  auto u = impl_->Get(kEnumValue);
  int rc = u.Int(1, key).Int(2, index).Step();
  if (rc == SQLITE_DONE) return KeyExists(key) ? ERROR_NO_MORE_ITEMS : ERROR_KEY_DELETED;
  if (rc != SQLITE_ROW) return Win32FromSqlite(rc);
  out->name = u.ColText(0);
  out->type = static_cast<DWORD>(sqlite3_column_int64(u.s, 1));
  out->data = u.ColBlob(2);
  return ERROR_SUCCESS;
}

LONG Hive::AllValues(KeyId key, std::vector<StoredValue>* out) {
  auto u = impl_->Get(kAllValues);
  u.Int(1, key);
  int rc;
  while ((rc = u.Step()) == SQLITE_ROW) {
    out->push_back({u.ColText(0), static_cast<DWORD>(sqlite3_column_int64(u.s, 1)), u.ColBlob(2)});
  }
  return rc == SQLITE_DONE ? ERROR_SUCCESS : Win32FromSqlite(rc);
}

LONG Hive::Flush() {
  if (!writable_) return ERROR_SUCCESS;
  // A full checkpoint waits for the other processes' writers and readers of older snapshots,
  // syncs the write-ahead log, copies it into the database and syncs that. The files are never
  // opened or closed here: closing any descriptor of a file drops every lock the process holds
  // on it, SQLite's included, and other processes would then delete the log under this one.
  // While another process checkpoints, SQLite answers busy at once without asking the busy
  // handler, so the checkpoint is tried again, the waits bounded by one deadline.
  auto deadline = std::chrono::steady_clock::now() + kFlushDeadline;
  sqlite3_busy_handler(impl_->db, WaitUntil, &deadline);
  int rc = SQLITE_OK;
  for (int attempt = 0;; ++attempt) {
    rc = sqlite3_wal_checkpoint_v2(impl_->db, "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || !WaitUntil(&deadline, attempt))
      break;
  }
  sqlite3_busy_handler(impl_->db, WaitWhileBusy, nullptr);
  if (rc == SQLITE_OK) return ERROR_SUCCESS;
  if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) return Win32FromSqlite(rc);
  // The others keep the log busy past the deadline: what this process committed is in the log,
  // and durable once the log itself is synced; the next checkpoint copies it.
  sqlite3_file* log = nullptr;
  if (sqlite3_file_control(impl_->db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
      !log->pMethods)
    return ERROR_BUSY;
  return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

void Hive::SetMaxDepth(int levels) { maxKeyDepth = levels; }

std::string Hive::CheckIntegrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    result = sqlite3_errmsg(db);
  } else {
    sqlite3_busy_handler(db, WaitWhileBusy, nullptr);
    auto collect = [](void* out, int columns, char** values, char**) {
      auto* text = static_cast<std::string*>(out);
      for (int i = 0; i < columns; ++i) *text += std::string(text->empty() ? "" : "\n") + (values[i] ? values[i] : "");
      return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA integrity_check", collect, &result, &error) != SQLITE_OK) {
      result = error ? error : "integrity check failed";
    }
    sqlite3_free(error);
  }
  sqlite3_close_v2(db);
  return result;
}

}  // namespace zplatform::registry::detail
