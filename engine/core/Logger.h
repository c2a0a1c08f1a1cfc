// Logger.h: a named, reference-counted logger handed out by the InfoTracker.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::LOG {

class InfoTracker;

// Logger: one per name (case-sensitive), made by InfoTracker::GetLogger and owned by the
// InfoTracker; a class that took one holds a plain pointer and gives it back with ReleaseLogger
// before the InfoTracker is released. The level functions may be called from any thread. A call
// below the configured level returns after three tests, before any formatting.
class Logger {
 public:
  Logger(LPCWSTR name, InfoTracker* tracker) : m_Name(name), m_pTracker(tracker) {}
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Printf-style wide format (%s takes a wide string). Written when the level is above
  // 0 (Error), 1 (Info), 2 (Warn) or 3 (Debug). Error also appends the message to the error file.
  void Error(LPCWSTR format, ...);
  void Info(LPCWSTR format, ...);
  void Warn(LPCWSTR format, ...);
  void Debug(LPCWSTR format, ...);

  // The same with the logger as first argument; a null logger does nothing.
  static void Error(Logger* logger, LPCWSTR format, ...);
  static void Info(Logger* logger, LPCWSTR format, ...);
  static void Warn(Logger* logger, LPCWSTR format, ...);
  static void Debug(Logger* logger, LPCWSTR format, ...);

  LPCWSTR GetName() const { return m_Name; }
  int GetRefCount() const { return m_RefCount; }

 private:
  friend class InfoTracker;
  void WriteV(int threshold, LPCWSTR levelText, LPCWSTR format, va_list args);

  int m_RefCount = 1;        // guarded by the InfoTracker's lock
  CString m_Name;
  InfoTracker* m_pTracker;   // the InfoTracker that made it; outlives the logger
};

}  // namespace ZANTITV::LOG
