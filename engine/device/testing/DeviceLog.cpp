// DeviceLog.cpp: capture of the device classes' log lines and traces.
#include "engine/device/testing/DeviceLog.h"

#include <mutex>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/InfoTracker.h"

namespace zanti::device::testing {

namespace {
std::mutex g_lock;
std::vector<std::wstring> g_texts;  // guarded by g_lock

void Capture(LPCWSTR text) {
  std::wstring line(text);
  // A log line is "date time ms [name][LEVEL] :message\n"; the message is what tests compare.
  const size_t mark = line.find(L"] :");
  if (mark != std::wstring::npos) line = line.substr(mark + 3);
  while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
  std::lock_guard lock(g_lock);
  g_texts.push_back(std::move(line));
}
}  // namespace

DeviceLog::DeviceLog(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
  using ZANTITV::LOG::InfoTracker;
  std::filesystem::current_path(folder);
  InfoTracker::ReleaseInstance();
  ZANTITV::BASE::SetDebuggerOutputCaptureForTesting(&Capture);
  InfoTracker::GetInstance()->InstallConsoleTracker(4, L"");
  Take();
}

DeviceLog::~DeviceLog() {
  ZANTITV::LOG::InfoTracker::ReleaseInstance();
  ZANTITV::BASE::SetDebuggerOutputCaptureForTesting(nullptr);
  std::filesystem::current_path(previous_);
}

std::vector<std::wstring> DeviceLog::Take() {
  std::lock_guard lock(g_lock);
  std::vector<std::wstring> out;
  out.swap(g_texts);
  return out;
}

}  // namespace zanti::device::testing
