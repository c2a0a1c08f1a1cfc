// EntryLines.h: the layer's entry lines in a log capture, for the table tests.
#pragma once

#include <string>
#include <vector>

#include "engine/device/testing/LogCapture.h"

namespace zanti::control::testing {

// The log messages that hold entry followed by a space or nothing, each from entry to the end
// of its line (so "[ENTRY]GetMute" does not also find "[ENTRY]GetMuteEx").
inline std::vector<std::wstring> EntryLines(const zanti::device::testing::LogCapture& log, const std::wstring& entry) {
  std::vector<std::wstring> out;
  for (std::wstring line : log.Containing(entry)) {
    line = line.substr(line.find(entry));
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
    const wchar_t after = line.size() > entry.size() ? line[entry.size()] : L' ';
    if (after == L' ') out.push_back(line);
  }
  return out;
}

// The layer's operations in the order their entry lines name them, taking the lines read.
inline std::vector<std::wstring> EntryCalls(zanti::device::testing::LogCapture& log) {
  std::vector<std::wstring> calls;
  for (const std::wstring& line : log.Take()) {
    const size_t at = line.find(L"[ENTRY]");
    if (at == std::wstring::npos) continue;
    std::wstring name = line.substr(at + 7);
    calls.push_back(name.substr(0, name.find_first_of(L" :(")));
  }
  return calls;
}

}  // namespace zanti::control::testing
