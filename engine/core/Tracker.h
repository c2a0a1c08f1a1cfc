// Tracker.h: the log sinks: rotating files (FileTracker) and the debugger output (ConsoleTracker).
#pragma once

#include <cstdio>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::LOG {

// Tracker: one sink for finished log lines. Owned by the InfoTracker and called only under its
// process-wide lock, so implementations need no lock of their own.
class Tracker {
 public:
  virtual ~Tracker() = default;
  // Called before every line; the result is not used by the InfoTracker.
  virtual int Prepare() = 0;
  // Writes one finished line (ending in a line feed); 1 when written, 0 when nothing could be.
  virtual int Write(LPCWSTR line) = 0;
};

// FileTracker: log files "<base>_<k>.log", k = 1 ... cycle count. Each start and each time the
// file passes the maximum size it moves on to the first missing file, else the oldest one, and
// truncates it. Lines are 8-bit text (UTF-8) with CR LF line ends, flushed one by one. A file that
// cannot be opened drops the lines silently.
class FileTracker : public Tracker {
 public:
  FileTracker(LPCWSTR basePath, int maxFileSize, int cycleCount);
  ~FileTracker() override;
  FileTracker(const FileTracker&) = delete;
  FileTracker& operator=(const FileTracker&) = delete;

  // Moves on to the next file when the current one has passed the maximum size (so a file may
  // exceed it by one line); otherwise 1.
  int Prepare() override;
  int Write(LPCWSTR line) override;
  // Closes the current file, chooses the next one, truncates and opens it; whether one is open.
  BOOL OpenNextFile();

  // The name of the file for cycle k: "<base>_<k>.log".
  CString GetFileName(int k) const;

 private:
  std::FILE* m_pFile = nullptr;
  CString m_BasePath;
  int m_MaxFileSize;
  int m_CycleCount;
};

// ConsoleTracker: writes every line, line feed included, to the debugger output.
class ConsoleTracker : public Tracker {
 public:
  int Prepare() override { return 1; }
  int Write(LPCWSTR line) override;
};

// Writes 8-bit text as a text-mode stream does: each line feed not already preceded by a
// carriage return is written as CR LF. Whether every byte was written.
bool WriteTextModeBytes(std::FILE* file, const CStringA& text);

}  // namespace ZANTITV::LOG
