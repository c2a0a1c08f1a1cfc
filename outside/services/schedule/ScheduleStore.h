// ScheduleStore.h: the schedule service's database: the stored entries (extended records, in
// the order they were added) and the service's settings (wake-up value, program to start).
// SQLite in WAL mode: a change survives a crash of the service when its call returns, and
// reaches the disk (survives power loss) once a sync has run: the service loop asks for one
// when it is idle and at least every second, and the store's syncer thread runs it on a
// connection of its own, so no call of the loop waits for the disk (a sync per change would
// cost each timer added several milliseconds). Owned by the service loop; the syncer shares
// nothing with it but its request flag.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace zoutside::schedule {

struct StoredEntry {
  std::u16string id;
  std::string record;  // the extended record
};

class ScheduleStore {
 public:
  // Opens or creates the database (mode 0600; its folder is made 0700 when missing). nullptr
  // with *error set when it cannot be opened or its schema is not ours.
  static std::unique_ptr<ScheduleStore> Open(const std::string& path, std::string* error);
  ~ScheduleStore();
  ScheduleStore(const ScheduleStore&) = delete;
  ScheduleStore& operator=(const ScheduleStore&) = delete;

  // Every entry in the order of adding; an update keeps its place.
  std::vector<StoredEntry> Load() const;
  // False (nothing changed) when the write fails or, for Insert, the id is taken and, for
  // Update and Remove, when the id is not stored.
  bool Insert(const StoredEntry& entry);
  bool Update(const StoredEntry& entry);
  bool Remove(const std::u16string& id);

  std::optional<std::string> GetSetting(const std::string& name) const;
  bool SetSetting(const std::string& name, const std::string& value);

  // Whether changes wait for a sync to be asked for.
  bool Unsynced() const { return unsynced_; }
  // Asks the syncer to put every change so far on the disk; returns at once.
  void RequestSync();
  // Puts every change so far on the disk now; false when the disk refuses.
  bool Sync();

  class Statement;

 private:
  explicit ScheduleStore(sqlite3* db);
  // The statement kept in *slot, prepared on its first use (and again after a failed prepare).
  Statement& Kept(std::unique_ptr<Statement>* slot, const char* sql);
  bool Exec(const char* sql) const;
  bool Changed(bool ok);
  void RunSyncer(sqlite3* connection);

  sqlite3* db_;
  std::unique_ptr<Statement> insert_, update_, remove_;
  bool unsynced_ = false;
  // The syncer: its thread and connection, and the flags the loop sets (GUARDED_BY(syncMutex_)).
  std::mutex syncMutex_;
  std::condition_variable syncWake_;
  bool syncWanted_ = false, syncStop_ = false;
  std::thread syncer_;
};

}  // namespace zoutside::schedule
