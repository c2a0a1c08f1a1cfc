// RecordFile.h: the sim's recording: a sparse file that grows at the profile's rate in
// one-second steps while running, and moves on to a new part at the split size. Not
// thread-safe: the graph's lock guards it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

class ZOUTSIDE_API RecordFile {
 public:
  // Creates the file at once, so its name exists; another file at that name is kept and the
  // recording takes the next free "<stem>_<n>" (Name() tells). False when it cannot.
  // splitBytes 0: never split.
  bool Start(const std::string& path, uint64_t bytesPerSecond, uint64_t splitBytes);
  // One second of recording; true when it moved on to a new part.
  bool Tick();
  // Stops; the recording's parts stay.
  void Close();

  bool Open() const { return !path_.empty(); }
  const std::string& Name() const { return current_; }
  uint64_t Size() const { return size_; }
  uint64_t Seconds() const { return seconds_; }
  int Part() const { return part_; }
  // Free bytes of the file system holding the file; false when it cannot be asked.
  bool FreeBytes(uint64_t* bytes) const { return FreeBytesAt(current_, bytes); }
  // The same for any file's file system.
  static bool FreeBytesAt(const std::string& file, uint64_t* bytes);
  // Replaces the file-system query of FreeBytesAt (a quota, a simulated disk short of space);
  // an empty function restores it.
  static void SetFreeSpaceProbe(std::function<bool(const std::string&, uint64_t*)> probe);

 private:
  std::string path_;
  std::string current_;
  uint64_t rate_ = 0;
  uint64_t split_ = 0;
  uint64_t size_ = 0;
  uint64_t seconds_ = 0;
  int part_ = 1;
};

}  // namespace zoutside::engine
