// RecordFile.cpp: sparse growth, splits and free space of the sim's recording.
#include "outside/engine/sim/RecordFile.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>

#include "outside/engine/media/RecordProfile.h"

namespace zoutside::engine {

namespace fs = std::filesystem;

bool RecordFile::Start(const std::string& path, uint64_t bytesPerSecond, uint64_t splitBytes) {
  if (path.empty()) return false;
  // Another file at the name is kept: the recording takes the next free "<stem>_<n>".
  const std::string name = FreeFileName(path);
  std::ofstream create(name, std::ios::binary | std::ios::trunc);
  if (!create) return false;
  path_ = name;
  current_ = name;
  rate_ = bytesPerSecond;
  split_ = splitBytes;
  size_ = 0;
  seconds_ = 0;
  part_ = 1;
  return true;
}

bool RecordFile::Tick() {
  if (!Open()) return false;
  ++seconds_;
  uint64_t grown = size_ + rate_;
  bool split = false;
  if (split_ > 0 && grown >= split_) {
    std::error_code ec;
    fs::resize_file(current_, split_, ec);
    grown -= split_;
    // A part name already taken by another file is skipped, never overwritten.
    do {
      ++part_;
      current_ = PartFileName(path_, part_);
    } while (fs::exists(current_, ec));
    std::ofstream create(current_, std::ios::binary | std::ios::trunc);
    split = true;
  }
  size_ = grown;
  std::error_code ec;
  fs::resize_file(current_, size_, ec);
  return split;
}

void RecordFile::Close() { path_.clear(); }

namespace {
std::function<bool(const std::string&, uint64_t*)>& FreeSpaceProbe() {
  static std::function<bool(const std::string&, uint64_t*)> probe;
  return probe;
}
}  // namespace

void RecordFile::SetFreeSpaceProbe(std::function<bool(const std::string&, uint64_t*)> probe) {
  FreeSpaceProbe() = std::move(probe);
}

bool RecordFile::FreeBytesAt(const std::string& file, uint64_t* bytes) {
  if (FreeSpaceProbe()) return FreeSpaceProbe()(file, bytes);
  const fs::path parent = fs::path(file).parent_path();
  struct statvfs s {};
  if (statvfs(parent.empty() ? "." : parent.c_str(), &s) != 0) return false;
  *bytes = static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
  return true;
}

}  // namespace zoutside::engine
