// DvbcScan.cpp: the DVB-C programme, grid and blind scans.
#include "ui/pages/channels/DvbcScan.h"

#include <cstring>
#include <new>

#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"

using ZANTITV::PROGRAM::BaseProgramInfo;

namespace zanti::channels {

namespace {

// ResetRecord writes this one value into the stream, network and service id of a record before it
// is tuned.
constexpr int kScanIds = 9;
// Ten polls of 100 ms bound the wait for a signal to about one second per tune.
constexpr int kSignalTries = 10, kSignalPollMs = 100;
// Twenty polls of 1000 ms bound the wait for services to about twenty seconds, spent only after a
// signal was seen.
constexpr int kParseTries = 20, kParsePollMs = 1000;
constexpr int kOverscan = 10;
// These limits also keep the int arithmetic of the grid scan in range: a rate times 1000 stays at
// or below 100,000,000, and a frequency plus one step at or below 2,000,000.
constexpr int kMaxKhz = 1000000, kMaxSymbolRateK = 100000;
// 260 UTF-16 units are 520 bytes, so the provider text at service offset 592 ends where the name
// starts at 1112, and the name ends at message offset 1640, where the context starts.
constexpr size_t kTextChars = 260;

// Tunes the record and waits for its services; every wait sees the stop flag.
bool ParseSingleFrequency(DtvScanPort& port, const BaseProgramInfo& record, LONG* services) {
  *services = 0;
  if (!port.Tune(record)) return false;
  bool signal = false;
  for (int i = 0; i < kSignalTries && !port.StopRequested(); ++i) {
    LONG present = 0;
    if (port.GetSignalPresent(&present) && present != 0) {
      signal = true;
      break;
    }
    if (!port.Wait(kSignalPollMs)) break;
  }
  // No signal, a stop and a cut wait all leave here with false and a service count of 0, so the
  // caller cannot tell them apart and simply files nothing.
  if (!signal) return false;
  LONG done = 0;
  for (int i = 0; i < kParseTries && !port.StopRequested(); ++i) {
    port.CheckParsing(&done, services);
    // A parse that is done but has no services does not count: polling goes on until the tries run
    // out, and the count is then cleared for the caller.
    if (done != 0 && *services > 0) return true;
    if (!port.Wait(kParsePollMs)) break;
  }
  *services = 0;
  return false;
}

// Frequency is in kHz and symbolRate in symbols per second, so callers multiply their ksym/s by
// 1000. The scans use one record for every tune and TakeIn reads services into it, so it must be
// reset before each tune or values of the last service would be carried over.
void ResetRecord(BaseProgramInfo& record, int khz, int symbolRate, int modulation) {
  record.Reset();
  record.SetTStreamId(kScanIds);
  record.SetNetworkId(kScanIds);
  record.SetServiceId(kScanIds);
  record.SetFrequency(khz);
  record.SetFrequencyOffset(0);
  record.SetSymbolRate(symbolRate);
  record.SetModulation(modulation);
}

// Reads and files the services of the tuned frequency, then posts 1556.
void TakeIn(DtvScanPort& port, BaseProgramInfo& record, LONG services, DvbcFiler& filer) {
  for (LONG k = 0; k < services; ++k) {
    // A service that cannot be read is skipped before the filer sees it, so it uses up no channel
    // number.
    if (!port.ReadService(k, &record)) continue;
    std::unique_ptr<BaseProgramInfo> copy;
    try {
      // The list needs an object of its own, because the shared record is overwritten by the next
      // service. If memory runs out, this one service is lost and the scan goes on.
      copy = std::make_unique<BaseProgramInfo>();
    } catch (const std::bad_alloc&) {
      continue;
    }
    BaseProgramInfo::CopyTo(record, *copy);
    bool main = false;
    filer.File(port, std::move(copy), &main);
  }
  // One message goes out per tuned frequency, even if the filer dropped its services; the blind
  // scan instead posts one per service filed to the main list.
  port.Post(zanti::msg::kScanFound, 0);
}

int32_t ReadInt(const uint8_t* bytes, size_t offset) {
  uint32_t v = 0;
  // The bytes are little-endian, taken from the highest down: 78 56 34 12 gives 0x12345678.
  // Shifting an unsigned value keeps a set top bit well defined. There is no bounds check here, so
  // the caller must have checked the length.
  for (int i = 3; i >= 0; --i) v = v << 8 | bytes[offset + static_cast<size_t>(i)];
  return static_cast<int32_t>(v);
}

// A zero-terminated UTF-16LE text of at most kTextChars characters.
CString ReadText(const uint8_t* bytes, size_t offset) {
  std::wstring text;
  // The limit ends a text that fills its field without a terminating zero.
  for (size_t i = 0; i < kTextChars; ++i) {
    const char16_t unit = static_cast<char16_t>(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
    if (unit == 0) break;
    text.push_back(static_cast<wchar_t>(unit));
  }
  return CString(text.c_str());
}

}  // namespace

int CheckDvbcScanInfo(const DvbcScanInfo& info) {
  // Checking start above 0, end within the maximum and end not below start bounds both ends. The
  // first failing test decides the code, so wrong frequencies hide a wrong step.
  if (info.startFrequency <= 0 || info.endFrequency > kMaxKhz || info.endFrequency < info.startFrequency) return 1;
  if (info.startSymbolRate <= 0 || info.endSymbolRate > kMaxSymbolRateK || info.endSymbolRate < info.startSymbolRate)
    return 2;
  // A step of 0 would divide by zero in DvbcGridSteps, and a step of 0 or less would keep the grid
  // loop from advancing.
  if (info.frequencyStep <= 0 || info.frequencyStep > kMaxKhz) return 3;
  return 0;
}

bool IsDvbcGridScan(const DvbcScanInfo& info) {
  return info.startFrequency == info.endFrequency || info.startSymbolRate == info.endSymbolRate;
}

int64_t DvbcGridSteps(const DvbcScanInfo& info) {
  if (CheckDvbcScanInfo(info) != 0) return 0;
  // The division drops a partial last step: 474000 to 482000 by 3000 gives 8000 / 3000 + 1 = 3
  // frequencies.
  const int64_t frequencies = (info.endFrequency - info.startFrequency) / info.frequencyStep + 1;
  const int64_t rates = info.endSymbolRate - info.startSymbolRate + 1;
  // The product needs 64 bits, since the allowed ranges reach about 1,000,000 frequencies times
  // 100,000 rates.
  return frequencies * rates;
}

LONG DvbcModulationMask(int modulation) {
  switch (modulation) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    case 7: return 16;
    case 11: return 32;
    case 15: return 64;
    case 19: return 128;
    case -1: return 0;
    default: return -1;
  }
}

int DvbcModulationOfQam(int qam) {
  switch (qam) {
    case 16: return 1;
    case 32: return 2;
    case 64: return 3;
    case 128: return 7;
    case 256: return 11;
    // An unknown QAM does not drop the plan entry; the programme scan still tunes it, with
    // modulation 0.
    default: return 0;
  }
}

const std::vector<int>& DvbcAutomaticModulations() {
  static const std::vector<int> order = {1, 2, 3, 7, 11, 15, 19};
  return order;
}

// The filer takes ownership, so a program of a type it does not file is destroyed here. *mainList
// is written only on success; callers set it to false first.
bool DvbcFiler::File(DtvScanPort& port, std::unique_ptr<BaseProgramInfo> program, bool* mainList) {
  const int type = program->GetServiceType();
  const bool tv = type == 2 || type == 7, radio = type == 4;
  if (!tv && !radio) return false;
  const bool main = radio == m_bRadio;
  int& counter = main ? m_nMain : m_nOther;
  // Counting comes before the number check, so a service with its own number uses up a count too:
  // "0", "12", "0" become 1, 12, 3.
  ++counter;
  const CString ch = program->GetChNo();
  if (ch == L"0" || ch.IsEmpty()) {
    CString number;
    number.Format(L"%d", counter);
    program->SetChannel(number);
    program->SetOrgChNo(number);
  }
  program->SetEnable(1);
  program->SetOverscan(kOverscan);
  // The list is picked by the service type, not by the page; the page's kind only decides which
  // list is the main one.
  port.Append(std::move(program), radio);
  *mainList = main;
  return true;
}

void RunDvbcProgramScan(DtvScanPort& port, const std::vector<DvbcPlanEntry>& plan, bool radioPage) {
  port.Post(zanti::msg::kScanRange, static_cast<LPARAM>(plan.size()));
  port.Trace(L"[Debug][CSettingDvbcFreqScanPage::OnScan] Start DVBC Scan\n");
  DvbcFiler filer(radioPage);
  BaseProgramInfo record;
  for (const DvbcPlanEntry& entry : plan) {
    if (port.StopRequested()) break;
    ResetRecord(record, entry.khz, entry.symbolRateK * 1000, DvbcModulationOfQam(entry.qam));
    record.SetRFCh(entry.id);
    LONG services = 0;
    if (ParseSingleFrequency(port, record, &services)) TakeIn(port, record, services, filer);
    // The step is posted whether or not the entry was found, and also for the entry a stop
    // interrupted.
    port.Post(zanti::msg::kScanStep, 0);
  }
  port.Trace(L"[Debug][CSettingDvbcFreqScanPage::OnScan] __Finish dvbc program scan___\n");
  port.Finish(false);
}

void RunDvbcGridScan(DtvScanPort& port, const DvbcScanInfo& info, bool radioPage) {
  const int64_t total = DvbcGridSteps(info);
  if (total <= 0) {
    // Refused settings post no range but still finish, so the caller gets its end signal on every
    // path.
    port.Finish(false);
    return;
  }
  port.Post(zanti::msg::kScanRange, static_cast<LPARAM>(total));
  DvbcFiler filer(radioPage);
  BaseProgramInfo record;
  for (int f = info.startFrequency; f <= info.endFrequency && !port.StopRequested(); f += info.frequencyStep) {
    for (int s = info.startSymbolRate; s <= info.endSymbolRate && !port.StopRequested(); ++s) {
      // One step per frequency and rate pair, before the modulations are tried, so a full run
      // posts exactly the total and automatic modulation does not add to it.
      port.Post(zanti::msg::kScanStep, 0);
      const bool automatic = info.modulation == -1;
      const std::vector<int> fixed = {info.modulation};
      const std::vector<int>& order = automatic ? DvbcAutomaticModulations() : fixed;
      for (int modulation : order) {
        if (port.StopRequested()) break;
        ResetRecord(record, f, s * 1000, modulation);
        LONG services = 0;
        if (ParseSingleFrequency(port, record, &services)) {
          TakeIn(port, record, services, filer);
          // The first modulation that parses wins; this leaves only the modulation loop, and the
          // next symbol rate is still tried.
          break;
        }
      }
    }
    if (f > info.endFrequency - info.frequencyStep) break;  // the next step would pass the end
  }
  port.Finish(false);
}

DvbcBlindMessage DvbcBlindMessage::Decode(const uint8_t* bytes, size_t length) {
  DvbcBlindMessage m;
  // This one check covers the fixed offsets below, the last of which reads bytes 1640 to 1643.
  if (bytes == nullptr || length < kSize) return m;  // code 0: not a message
  const size_t s = kServiceOffset;
  m.code = ReadInt(bytes, 0);
  m.progress = ReadInt(bytes, 4);
  m.frequencyHz = ReadInt(bytes, s + 0);
  m.symbolRate = ReadInt(bytes, s + 4);
  m.modulation = ReadInt(bytes, s + 8);
  m.networkId = ReadInt(bytes, s + 12);
  m.tstreamId = ReadInt(bytes, s + 16);
  m.serviceId = ReadInt(bytes, s + 20);
  m.channelNumber = ReadInt(bytes, s + 24);
  m.selectVideo = ReadInt(bytes, s + 28);
  m.selectAudio = ReadInt(bytes, s + 32);
  m.pmtPid = ReadInt(bytes, s + 36);
  m.pcrPid = ReadInt(bytes, s + 40);
  m.dvbServiceType = ReadInt(bytes, s + 44);
  m.scrambled = ReadInt(bytes, s + 48);
  m.provider = ReadText(bytes, s + 592);
  m.name = ReadText(bytes, s + 1112);
  m.context = static_cast<DWORD>(ReadInt(bytes, kContextOffset));
  return m;
}

int MapDvbServiceType(int dvbServiceType) {
  switch (dvbServiceType) {
    case 1: return 2;
    case 2: return 4;
    case 12: return 6;
    case 22: return 7;
    case 240: return 5;
    default: return 0;
  }
}

std::unique_ptr<BaseProgramInfo> MakeDvbcBlindProgram(const DvbcBlindMessage& m) {
  auto program = std::make_unique<BaseProgramInfo>();
  program->SetEnable(1);
  program->SetUid(0);
  // A channel number of 0 is stored as it is; DvbcFiler::File later replaces it with the list's
  // count.
  program->SetChNo(m.channelNumber);
  program->SetOrgChNo(m.channelNumber);
  program->provider = m.provider;
  program->SetProgramName(m.name);
  program->SetOverscan(kOverscan);
  // The message gives Hz and the record holds kHz: 474000000 becomes 474000. The symbol rate is
  // already in symbols per second and is not scaled.
  program->SetFrequency(m.frequencyHz / 1000);
  program->SetFrequencyOffset(0);
  program->SetSymbolRate(m.symbolRate);
  program->SetModulation(m.modulation);
  program->SetNetworkId(m.networkId);
  program->SetTStreamId(m.tstreamId);
  program->SetServiceId(m.serviceId);
  program->SetSelectVideo(m.selectVideo);
  program->SetSelectAudio(m.selectAudio);
  program->pmtid = m.pmtPid;
  program->SetPcrId(m.pcrPid);
  program->SetServiceType(MapDvbServiceType(m.dvbServiceType));
  program->SetScramble(m.scrambled);
  program->SetTVFormat(16);
  program->SetSwitchInput(255);
  return program;
}

bool DvbcBlindScan::OnMessage(DtvScanPort& port, const DvbcBlindMessage& m) {
  static const wchar_t* const kNames[] = {L"BLINDSCAN_START",        L"BLINDSCAN_STOP",        L"BLINDSCAN_PROGRESS",
                                          L"BLINDSCAN_NEWFREQFOUND", L"BLINDSCAN_PARSINGPROG", L"BLINDSCAN_NEWPROGFOUND"};
  // The range check also guards the kNames lookup, which uses code - 1. Code 0, which Decode gives
  // for a short buffer, ends up here.
  if (m.code < DvbcBlindMessage::kStart || m.code > DvbcBlindMessage::kNewService) {
    CString line;
    line.Format(L"[Error][CSettingDvbcFreqScanPage::BlindScanMsgProcW] Unknow Msg %d\n", m.code);
    port.Trace(line);
    return false;
  }
  port.Trace(CString(L"[Debug][CSettingDvbcFreqScanPage::BlindScanMsgProcW] ") + kNames[m.code - 1] + L"\n");
  switch (m.code) {
    case DvbcBlindMessage::kStop:
      m_bDone = true;
      return true;
    case DvbcBlindMessage::kProgress: {
      const int target = m.progress < kFullScale ? m.progress : kFullScale;
      // Only the difference is posted: 25 and then 40 posts 25 and then 15 more, and a lower value
      // posts nothing.
      for (; m_nPosted < target; ++m_nPosted) port.Post(zanti::msg::kScanStep, 0);
      return false;
    }
    case DvbcBlindMessage::kNewService: {
      // Other types are dropped before a record is built; these three map to 2, 7 and 4, the types
      // the filer accepts.
      if (m.dvbServiceType != 1 && m.dvbServiceType != 22 && m.dvbServiceType != 2) return false;
      std::unique_ptr<BaseProgramInfo> program;
      try {
        program = MakeDvbcBlindProgram(m);
      } catch (const std::bad_alloc&) {
        return false;
      }
      bool main = false;
      if (m_Filer.File(port, std::move(program), &main) && main) port.Post(zanti::msg::kScanFound, 0);
      return false;
    }
    default: return false;
  }
}

}  // namespace zanti::channels
