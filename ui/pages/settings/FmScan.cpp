// FmScan.cpp: the FM band scan's stations and progress.
#include "ui/pages/settings/FmScan.h"

#include <new>

#include "engine/core/AppMessages.h"
#include "engine/core/DebugTrace.h"
#include "engine/program/BaseProgramInfo.h"

using ZANTITV::PROGRAM::BaseProgramInfo;

namespace zanti::settings {

namespace {
constexpr int kFmServiceType = 3;
constexpr int kFmOverscan = 10;
constexpr wchar_t kTraceWhere[] = L"CSettingFmFreqScanPage::ProcFmScanMsg";
}  // namespace

void FillFmStation(BaseProgramInfo& station, int number, LONG khz, LONG engineAudio) {
  station.SetEnable(1);
  station.SetOverscan(kFmOverscan);
  station.SetChNo(number);
  station.SetServiceType(kFmServiceType);
  CString name;
  name.Format(L"%.2f", static_cast<double>(khz) / 1000.0);
  station.SetUserName(name);
  station.SetUid(number);
  station.SetFrequency(static_cast<int>(khz));
  if (engineAudio == 0) station.SetAudioMode(1);
  if (engineAudio == 1) station.SetAudioMode(2);
}

void FmSweep::OnEvent(FmScanPort& port, LONG event, LONG value, LONG audio) {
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
      std::unique_ptr<BaseProgramInfo> station;
      try {
        station = std::make_unique<BaseProgramInfo>();
      } catch (const std::bad_alloc&) {
        port.ReportOutOfMemory();
        return;
      }
      FillFmStation(*station, m_nCounter, value, audio);
      DebugTrace(L"[Debug][%s] %s %d\n", kTraceWhere, L"ChannelIndex", m_nCounter + 1);
      DebugTrace(L"[Debug][%s] %s %d\n", kTraceWhere, L"Freqency", static_cast<int>(value));
      DebugTrace(L"[Debug][%s] %s %d\n", kTraceWhere, L"AudioMode", static_cast<int>(audio));
      ++m_nCounter;
      CString line;
      line.Format(L"Locked channel:%s/%f", station->ch.GetString(),
                  static_cast<double>(station->GetChannelNumber(0)) / 1000.0);
      port.Append(std::move(station));
      port.Post(zanti::msg::kScanFound, 0);
      port.Log(line);
      return;
    }
    default: return;
  }
}

}  // namespace zanti::settings
