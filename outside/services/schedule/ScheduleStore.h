// ScheduleStore.h: the schedule service's database: the stored entries (extended records, in
// the order they were added) and the service's settings (wake-up value, program to start).
// SQLite in WAL mode: a change survives a crash of the service when its call returns, and
// reaches the disk (survives power loss) at the next Sync, which the service loop calls once
// it is idle and at least every second: a sync per change would cost each timer added several
// milliseconds. Owned by the service loop; one thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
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

  // Whether changes wait for a Sync.
  bool Unsynced() const { return unsynced_; }
  // Puts every change so far on the disk; false when the disk refuses.
  bool Sync();

 private:
  explicit ScheduleStore(sqlite3* db) : db_(db) {}
  bool Exec(const char* sql) const;
  bool Changed(bool ok);

  sqlite3* db_;
  bool unsynced_ = false;
};

}  // namespace zoutside::schedule
