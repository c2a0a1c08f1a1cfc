// RecordFile.cpp: sparse growth, splits and free space of the sim's recording.
#include "outside/engine/sim/RecordFile.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>

namespace zoutside::engine {

namespace fs = std::filesystem;

bool RecordFile::Start(const std::string& path, uint64_t bytesPerSecond, uint64_t splitBytes) {
  if (path.empty()) return false;
  std::ofstream create(path, std::ios::binary | std::ios::trunc);
  if (!create) return false;
  path_ = path;
  current_ = path;
  rate_ = bytesPerSecond;
  split_ = splitBytes;
  size_ = 0;
  seconds_ = 0;
  part_ = 1;
  return true;
}

// "name.ext" -> "name_2.ext"; the first part keeps the name given.
std::string RecordFile::PartName(int part) const {
  if (part == 1) return path_;
  const fs::path p(path_);
  return (p.parent_path() / (p.stem().string() + "_" + std::to_string(part) + p.extension().string())).string();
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
      current_ = PartName(part_);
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

bool RecordFile::FreeBytesAt(const std::string& file, uint64_t* bytes) {
  const fs::path parent = fs::path(file).parent_path();
  struct statvfs s {};
  if (statvfs(parent.empty() ? "." : parent.c_str(), &s) != 0) return false;
  *bytes = static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
  return true;
}

}  // namespace zoutside::engine
