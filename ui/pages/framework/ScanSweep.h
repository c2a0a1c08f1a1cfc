// ScanSweep.h: what every engine sweep reports (1001 started, 1002 progress in percent, 1003 a
// find), turned into the scan page's range, its progress steps and records numbered in the order
// found. The radio and the analog TV sweeps differ only in their port and in how a find is filled.
#pragma once

#include <memory>
#include <new>
#include <utility>

#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::pages {

// Port gives Post(UINT message, LPARAM lParam), Append(std::unique_ptr<BaseProgramInfo>),
// Log(const CString&) and ReportOutOfMemory(); it is called on the engine's thread, as OnEvent is.
template <class Port>
class ScanSweep {
 public:
  static constexpr LONG kStarted = 1001, kProgress = 1002, kFound = 1003;

  // fill(record, number) fills the new record of a find and returns the line logged for it once
  // the record is in the found list. A find without memory for its record is reported and skipped.
  template <class Fill>
  void OnEvent(Port& port, LONG event, LONG value, Fill&& fill) {
    switch (event) {
      case kStarted:
        m_nCounter = 1;
        m_nLastProgress = 0;
        port.Post(zanti::msg::kScanRange, 100);
        return;
      case kProgress:
        if (value == m_nLastProgress) return;
        for (LONG step = m_nLastProgress; step < value; ++step) port.Post(zanti::msg::kScanStep, 0);
        m_nLastProgress = static_cast<int>(value);
        return;
      case kFound: {
        std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> record;
        try {
          record = std::make_unique<ZANTITV::PROGRAM::BaseProgramInfo>();
        } catch (const std::bad_alloc&) {
          port.ReportOutOfMemory();
          return;
        }
        const CString line = fill(*record, m_nCounter);
        ++m_nCounter;
        port.Append(std::move(record));
        port.Post(zanti::msg::kScanFound, 0);
        port.Log(line);
        return;
      }
      default: return;
    }
  }

 private:
  int m_nCounter = 1;
  int m_nLastProgress = 0;
};

}  // namespace zanti::pages
