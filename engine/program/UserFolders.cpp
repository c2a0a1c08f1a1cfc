// UserFolders.cpp: whole-file reads and atomic replacement over POSIX.
#include "engine/program/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace ZANTITV::PROGRAM {

// Reads, replaces and deletes files through stdio and POSIX calls, keeping no state between calls.
// A read gathers the data in a local string and hands it over at the end, so a false result leaves
// the caller's string as it was. A replacement runs in a fixed order, write, sync, close, rename,
// so the target's name moves to the new content once that content is complete.
bool ReadWholeFile(const CString& path, std::string* bytes, size_t limit) {
  FILE* f = std::fopen(CStringA(path).GetString(), "rb");
  if (!f) return false;
  std::string data;
  struct stat st {};
  // The size is a mere hint for reserving memory; the loop below reads to the end even if the file
  // reports 0 or grows meanwhile.
  if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0 && static_cast<size_t>(st.st_size) <= limit)
    data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  bool ok = true;
  for (;;) {
    size_t n = std::fread(buf, 1, sizeof buf, f);
    data.append(buf, n);
    if (data.size() > limit) { ok = false; break; }
    // A short count means end or error, and ferror tells which. A file of exactly 65536 bytes
    // takes a second read that returns 0.
    if (n < sizeof buf) { ok = !std::ferror(f); break; }
  }
  std::fclose(f);
  if (ok) *bytes = std::move(data);
  return ok;
}

bool ReplaceFileAtomically(const CString& path, const std::string& bytes) {
  std::string target = CStringA(path).GetString();
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = true;
  for (size_t off = 0; ok && off < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) off += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close stands first in the expression so the descriptor is closed even when an earlier step
  // failed.
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

bool DeleteFileIfPresent(const CString& path) {
  return std::remove(CStringA(path).GetString()) == 0 || errno == ENOENT;
}

}  // namespace ZANTITV::PROGRAM
