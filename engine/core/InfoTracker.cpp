// InfoTracker.cpp: the log registry, the line format and the error file.
#include "engine/core/InfoTracker.h"

#include <algorithm>
#include <cstdio>

#include "platform/sys/CriticalSection.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Time.h"

namespace ZANTITV::LOG {
namespace {

// The one process-wide log lock, a critical section so that Error can hold it across Write and
// WriteError. Made on first use and kept for the life of the process.
CRITICAL_SECTION* LogLock() {
  // Initialisation of a local static runs once even when several threads arrive first together.
  // The section is never deleted, so code running late in process exit can still enter it.
  static CRITICAL_SECTION* lock = [] {
    auto* section = new CRITICAL_SECTION;
    InitializeCriticalSection(section);
    return section;
  }();
  return lock;
}

// Releases the lock at the end of the scope, so the early returns below need no unlocking of their
// own. One thread may nest holds, as Logger::WriteV does around Write. Copying is barred because a
// copy would leave the section a second time for one entry.
class LogLockHold {
 public:
  LogLockHold() { EnterCriticalSection(LogLock()); }
  ~LogLockHold() { LeaveCriticalSection(LogLock()); }
  LogLockHold(const LogLockHold&) = delete;
  LogLockHold& operator=(const LogLockHold&) = delete;
};

SYSTEMTIME LocalTimeNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

}  // namespace

// Null strings are replaced by empty ones before formatting. The year keeps its last two digits,
// so 2007 is written as 07.
CString FormatLogLine(const SYSTEMTIME& time, LPCWSTR name, LPCWSTR levelText, LPCWSTR message) {
  CString line;
  line.Format(L"%02d/%02d/%02d %02d:%02d:%02d %3d [%-20s][%s] :%s\n", time.wMonth, time.wDay,
              time.wYear % 100, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds,
              name ? name : L"", levelText ? levelText : L"", message ? message : L"");
  return line;
}

// The root logger is a member and not an entry of m_Registry, so it lives as long as the tracker.
// Its name stays empty until InstallSink sets it.
InfoTracker::InfoTracker() : m_RootLogger(L"", this) {}

// Loggers are deleted whatever their counts, so pointers obtained from GetLogger are invalid
// afterwards.
InfoTracker::~InfoTracker() {
  LogLockHold hold;
  for (Logger* logger : m_Registry) delete logger;
  m_Registry.clear();
  delete m_pSink.exchange(nullptr);
}

// The search and the insertion share one hold; otherwise two threads asking for the same new name
// could both add it.
Logger* InfoTracker::GetLogger(LPCWSTR name) {
  LogLockHold hold;
  if (!IsReady() || !name) return nullptr;
  for (Logger* logger : m_Registry) {
    if (logger->m_Name == name) {
      ++logger->m_RefCount;
      return logger;
    }
  }
  Logger* logger = new Logger(name, this);
  m_Registry.push_back(logger);
  return logger;
}

void InfoTracker::ReleaseLogger(Logger* logger) {
  LogLockHold hold;
  if (!IsReady() || !logger) return;
  // Looked up by name, as a logger from an earlier instance may be handed back.
  auto it = std::find_if(m_Registry.begin(), m_Registry.end(),
                         [logger](const Logger* entry) { return entry->m_Name == logger->m_Name; });
  if (it == m_Registry.end()) return;
  Logger* entry = *it;
  // The count is tested before it is lowered: 2 becomes 1 and the logger stays, while at 1 it is
  // deleted and its entry erased. A registered logger thus never has count 0.
  if (entry->m_RefCount == 1) {
    delete entry;
    m_Registry.erase(it);
  } else {
    --entry->m_RefCount;
  }
}

int InfoTracker::SetLogLevel(int level) {
  m_Level.store(level, std::memory_order_relaxed);
  // Level 4 is the first at which Debug lines pass, so msg.ini accompanies debug logging. A
  // failure to open it is ignored; the level is already stored.
  if (level >= 4) {
    if (std::FILE* file = std::fopen("msg.ini", "wb")) {
      WriteTextModeBytes(file, CStringA("[DEBUG]\nLOG_LEVEL=1\n"));
      std::fclose(file);
    }
  } else {
    DeleteFileW(L"msg.ini");
  }
  return level;
}

// Takes ownership of the sink. The pointer is null while the old sink is deleted, and the release
// store pairs with the acquire loads in IsReady and Write, so a thread that sees the new pointer
// also sees a fully built sink.
void InfoTracker::InstallSink(Tracker* sink) {
  LogLockHold hold;
  delete m_pSink.exchange(nullptr);
  m_pSink.store(sink, std::memory_order_release);
  m_RootLogger.m_Name = L"ROOT";
}

// The error file path is left alone, so one set by an earlier InstallConsoleTracker stays in use.
Logger* InfoTracker::InstallFileTracker(int level, LPCWSTR basePath, int maxFileSize, int cycleCount) {
  SetLogLevel(level);
  InstallSink(new FileTracker(basePath ? basePath : L"", maxFileSize, cycleCount));
  return &m_RootLogger;
}

Logger* InfoTracker::InstallConsoleTracker(int level, LPCWSTR errorFilePath) {
  SetLogLevel(level);
  InstallSink(new ConsoleTracker());
  // InstallSink has already given up its own hold. This one guards the path, which WriteError
  // reads under the same lock.
  LogLockHold hold;
  m_ErrorFilePath = errorFilePath ? errorFilePath : L"";
  return &m_RootLogger;
}

int InfoTracker::Write(LPCWSTR name, LPCWSTR levelText, LPCWSTR format, va_list args) {
  LogLockHold hold;
  Tracker* sink = m_pSink.load(std::memory_order_acquire);
  if (!sink) return 0;
  sink->Prepare();
  CString message;
  message.FormatV(format ? format : L"", args);
  // The cut comes before the prefix is added, so the limit counts the message alone and the line
  // feed at the end survives.
  message.Truncate(kMaxLogMessageChars);
  // The time is read under the lock, so lines reach the sink in the order in which their times
  // were taken.
  return sink->Write(FormatLogLine(LocalTimeNow(), name, levelText, message));
}

void InfoTracker::WriteError(LPCWSTR name, LPCWSTR format, va_list args) {
  LogLockHold hold;
  if (m_ErrorFilePath.IsEmpty()) return;
  // "r+b" opens only a file that exists: the error file is never created here.
  std::FILE* file = std::fopen(CStringA(m_ErrorFilePath).GetString(), "r+b");
  if (!file) return;
  CString entry;
  entry.Format(L"[%s][ERROR]: ", name ? name : L"");
  entry.AppendFormatV(format ? format : L"", args);
  entry += L"\r\n";
  // "r+b" starts at the beginning of the file, so without the seek an entry would overwrite the
  // oldest text. If the seek fails, nothing is written.
  if (std::fseek(file, 0, SEEK_END) == 0) WriteTextModeBytes(file, CStringA(entry));
  std::fclose(file);
}

CString InfoTracker::GetErrorFilePath() const {
  LogLockHold hold;
  return m_ErrorFilePath;
}

int InfoTracker::GetLoggerCount() const {
  LogLockHold hold;
  return static_cast<int>(m_Registry.size());
}

Logger* GetLogger(LPCWSTR name) { return InfoTracker::GetInstance()->GetLogger(name); }

// Unlike GetLogger above, this does not go through GetInstance: without an instance there is
// nothing to release.
void ReleaseLogger(Logger* logger) {
  if (InfoTracker* tracker = InfoTracker::PeekInstance()) tracker->ReleaseLogger(logger);
}

// --- Logger ---

void Logger::WriteV(int threshold, LPCWSTR levelText, LPCWSTR format, va_list args) {
  InfoTracker* tracker = m_pTracker;
  // A line passes when the level is greater than its threshold: at level 2, Error (0) and Info (1)
  // are written, while Warn (2) and Debug (3) are dropped.
  if (!tracker || !tracker->IsReady() || tracker->GetLevel() <= threshold) return;
  if (threshold != 0) {
    tracker->Write(m_Name, levelText, format, args);
    return;
  }
  // An error line and its error-file entry are written under one hold of the lock.
  LogLockHold hold;
  // Formatting in Write uses up args, so WriteError needs a copy made beforehand.
  va_list copy;
  va_copy(copy, args);
  tracker->Write(m_Name, levelText, format, args);
  tracker->WriteError(m_Name, format, copy);
  va_end(copy);
}

// Generates two forms for each level: a member, and a static one that takes the logger and does
// nothing for null. Both gather their arguments into a va_list, as WriteV cannot take "..."
// itself.
#define ZANTI_LOGGER_LEVEL(Fn, threshold, text)                  \
  void Logger::Fn(LPCWSTR format, ...) {                         \
    va_list args;                                                \
    va_start(args, format);                                      \
    WriteV(threshold, text, format, args);                       \
    va_end(args);                                                \
  }                                                              \
  void Logger::Fn(Logger* logger, LPCWSTR format, ...) {         \
    if (!logger) return;                                         \
    va_list args;                                                \
    va_start(args, format);                                      \
    logger->WriteV(threshold, text, format, args);               \
    va_end(args);                                                \
  }

// The thresholds set the rank: Info (1) appears from level 2, Warn (2) from level 3.
ZANTI_LOGGER_LEVEL(Error, 0, L"ERROR")
ZANTI_LOGGER_LEVEL(Info, 1, L"INFO")
ZANTI_LOGGER_LEVEL(Warn, 2, L"WARN")
ZANTI_LOGGER_LEVEL(Debug, 3, L"DEBUG")

#undef ZANTI_LOGGER_LEVEL

}  // namespace ZANTITV::LOG
