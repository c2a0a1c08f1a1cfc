// FmScan.cpp: the FM band scan's stations and progress.
#include "ui/pages/settings/FmScan.h"

#include "engine/core/DebugTrace.h"
#include "engine/program/BaseProgramInfo.h"

using ZANTITV::PROGRAM::BaseProgramInfo;

namespace zanti::settings {

namespace {
// FmSweep hands each engine report to its sweep together with a callback, which fills a station
// through FillFmStation under the number the sweep passes in and returns the line to log. The
// frequency and audio code are captured from the same report.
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
  // Dividing by 1000.0 keeps the fraction: 101300 gives "101.30". Rounding touches the name only;
  // the stored frequency stays in whole kHz.
  name.Format(L"%.2f", static_cast<double>(khz) / 1000.0);
  station.SetUserName(name);
  station.SetUid(number);
  station.SetFrequency(static_cast<int>(khz));
  // Any other audio code sets nothing, so the station keeps the mode it already had.
  if (engineAudio == 0) station.SetAudioMode(1);
  if (engineAudio == 1) station.SetAudioMode(2);
}

void FmSweep::OnEvent(FmScanPort& port, LONG event, LONG value, LONG audio) {
  m_Sweep.OnEvent(port, event, value, [value, audio](BaseProgramInfo& station, int number) {
    FillFmStation(station, number, value, audio);
    DebugTrace(L"[Debug][%s] %s %d\n", kTraceWhere, L"ChannelIndex", number + 1);
    DebugTrace(L"[Debug][%s] %s %d\n", kTraceWhere, L"Freqency", static_cast<int>(value));
    DebugTrace(L"[Debug][%s] %s %d\n", kTraceWhere, L"AudioMode", static_cast<int>(audio));
    CString line;
    line.Format(L"Locked channel:%s/%f", station.ch.GetString(), static_cast<double>(station.GetChannelNumber(0)) / 1000.0);
    return line;
  });
}

}  // namespace zanti::settings
