// InfoTracker.h: the process-wide log registry: named loggers, the level and the one sink.
#pragma once

#include <atomic>
#include <cstdarg>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Singleton.h"
#include "engine/core/Tracker.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::LOG {

// InfoTracker: the single log registry. The shell installs a sink at start-up and releases the
// instance at exit, on the user-interface thread while no other thread logs. Loggers are taken
// and released on any thread and lines are written from every thread: one process-wide lock
// guards the registry and the whole writing of each line (sink preparation, formatting, the
// sink's write and the error-file append), so lines never interleave. Callbacks run under it:
// a sink may take no other lock.
class InfoTracker : public BASE::Singleton<InfoTracker> {
 public:
  // --- registry (any thread) ---
  // True when a sink is installed.
  BOOL IsReady() const { return m_pSink.load(std::memory_order_acquire) != nullptr; }
  // The logger of that name with its count raised, or a new one (count 1); null without a sink.
  Logger* GetLogger(LPCWSTR name);
  // Lowers the count of the registered logger of the same name, deleting it at 1. Nothing
  // happens without a sink, for null, for an unregistered name or for the root logger.
  void ReleaseLogger(Logger* logger);

  // --- installation (user-interface thread, while no other thread logs) ---
  // Stores the level and returns it. Level 4 or more (re)writes "msg.ini" in the current folder
  // ("[DEBUG]", "LOG_LEVEL=1"); a smaller level deletes it.
  int SetLogLevel(int level);
  // Replaces the sink with rotating files; returns the root logger "ROOT". Keeps the registry.
  Logger* InstallFileTracker(int level, LPCWSTR basePath, int maxFileSize, int cycleCount);
  // Replaces the sink with the debugger output and sets the error file (empty: none); returns
  // the root logger. The error file is only ever appended to, never created here.
  Logger* InstallConsoleTracker(int level, LPCWSTR errorFilePath);

  // --- writing (any thread) ---
  // Formats and writes one line; 0 without a sink, else the sink's result.
  int Write(LPCWSTR name, LPCWSTR levelText, LPCWSTR format, va_list args);
  // Appends "[name][ERROR]: message\r\n" to the error file when it exists.
  void WriteError(LPCWSTR name, LPCWSTR format, va_list args);

  int GetLevel() const { return m_Level.load(std::memory_order_relaxed); }
  Logger* GetRootLogger() { return &m_RootLogger; }
  CString GetErrorFilePath() const;
  // The number of registered loggers (the root logger is not one).
  int GetLoggerCount() const;

 private:
  friend class BASE::Singleton<InfoTracker>;
  friend class Logger;
  InfoTracker();
  ~InfoTracker() override;
  void InstallSink(Tracker* sink);

  std::atomic<int> m_Level{0};
  Logger m_RootLogger;
  std::vector<Logger*> m_Registry;              // owned; guarded by the log lock
  std::atomic<Tracker*> m_pSink{nullptr};       // owned; replaced only while nobody logs
  CString m_ErrorFilePath;                      // guarded by the log lock
};

// The log line: "MM/DD/YY HH:MM:SS mmm [name padded to 20][LEVEL] :message\n", milliseconds
// right-aligned in 3 and a longer name written whole. The message is used as given.
CString FormatLogLine(const SYSTEMTIME& time, LPCWSTR name, LPCWSTR levelText, LPCWSTR message);

// Longest message of a log line; longer text is cut (the error-file entry keeps it whole).
constexpr int kMaxLogMessageChars = 1023;

// Shorthands on the instance, as the classes that log call them.
Logger* GetLogger(LPCWSTR name);
void ReleaseLogger(Logger* logger);

}  // namespace ZANTITV::LOG
