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

}  // namespace zanti::control::testing
