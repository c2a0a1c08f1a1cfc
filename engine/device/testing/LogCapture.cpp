// LogCapture.cpp: the console sink's output collected for the device-class tests.
#include "engine/device/testing/LogCapture.h"

#include <mutex>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/InfoTracker.h"
#include "platform/sys/ThreadSafety.h"

namespace zanti::device::testing {

namespace {
// Collects the debugger output in one process-wide list, since the hook is a free function with no
// object to hold state. The constructor empties the list and installs the hook, then the log sink;
// the destructor takes both away. Readers copy lines out under the lock that Collect takes, so
// captures must not overlap: they would share the list.
zplatform::sys::Mutex g_lock;
std::vector<std::wstring> g_lines GUARDED_BY(g_lock);

void Collect(LPCWSTR text) {
  zplatform::sys::MutexLock lock(g_lock);
  g_lines.emplace_back(text ? text : L"");
}
}  // namespace

LogCapture::LogCapture() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder_.path());
  Clear();
  ZANTITV::LOG::InfoTracker::ReleaseInstance();
  ZANTITV::BASE::SetDebuggerOutputCapture(&Collect);
  ZANTITV::LOG::InfoTracker::GetInstance()->InstallConsoleTracker(4, L"");
}

LogCapture::~LogCapture() {
  ZANTITV::LOG::InfoTracker::ReleaseInstance();
  // The hook goes after the tracker, so anything the tracker writes while being released is still
  // collected.
  ZANTITV::BASE::SetDebuggerOutputCapture(nullptr);
  // Leaves the folder before folder_ is destroyed, which happens after this body.
  std::filesystem::current_path(previous_);
}

std::vector<std::wstring> LogCapture::Containing(const std::wstring& text) const {
  zplatform::sys::MutexLock lock(g_lock);
  std::vector<std::wstring> out;
  for (const std::wstring& line : g_lines)
    if (line.find(text) != std::wstring::npos) out.push_back(line);
  return out;
}

std::vector<std::wstring> LogCapture::Take() {
  zplatform::sys::MutexLock lock(g_lock);
  std::vector<std::wstring> out;
  // Lines stay in the list for Containing; only taken_ moves on.
  for (; taken_ < g_lines.size(); ++taken_) {
    std::wstring line = g_lines[taken_];
    // A log line is "date time ms [name][LEVEL] :message\n"; the message is what tests compare.
    const size_t mark = line.find(L"] :");
    if (mark != std::wstring::npos) line = line.substr(mark + 3);
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
    out.push_back(std::move(line));
  }
  return out;
}

void LogCapture::Clear() {
  zplatform::sys::MutexLock lock(g_lock);
  g_lines.clear();
  // A stale index would make Take skip new lines.
  taken_ = 0;
}

}  // namespace zanti::device::testing
