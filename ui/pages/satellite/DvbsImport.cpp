// DvbsImport.cpp: imported programmes and transponders.
#include "ui/pages/satellite/DvbsImport.h"

#include <cstring>

#include "app/config/MorlConfigure.h"
#include "engine/program/SatelliteInfo.h"
#include "platform/sys/FileApi.h"
#include "ui/pages/satellite/DvbsScanModel.h"

namespace zanti::satellite {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DiseqcCommandRecord;
using ZANTITV::PROGRAM::ProgramInfos;

namespace {

// A stored programme has to carry one of these two service types to count as a match in
// SameProgramme. ProgrammesOfFile gives each imported programme the first.
constexpr int kServiceTypeTv = 2, kServiceTypeTv2 = 7;

// The scan models answer the input code and store the command without reaching a device: the
// import asks them and nothing else, so imported and scanned programmes tune alike.
class NoDevicePort : public DvbsScanPort {
 public:
  // These answers are the neutral ones: null, empty or false. A scan model that asks for a device,
  // list or satellite here is told there is none, while the pure computing methods the import
  // calls still work.
  std::unique_ptr<CSatelliteInfo> LoadSatellite(int, bool, CString*) override { return nullptr; }
  LnbInfo ReadLnb(int, bool) override { return {}; }
  ProgramInfos* DeviceList(int) override { return nullptr; }
  ProgramInfos* FindList(const CString&) override { return nullptr; }
  CString UserPath() override { return {}; }
  void SaveList(ProgramInfos*) override {}
  CCriticalSection& ListLock() override { return lock_; }
  bool HasDiseqcSender() override { return false; }
  bool GetCommandData(int, DiseqcCommandRecord*) override { return false; }
  bool SendRawCommand(const DiseqcCommandRecord&) override { return false; }
  bool SendSwitchPort(int, int, DiseqcCommandRecord*) override { return false; }
  bool GotoPosition(int) override { return false; }
  bool SetProgram(const BaseProgramInfo&) override { return false; }
  bool GetSignalPresent(LONG*) override { return false; }
  bool CheckProgramParsingOK(LONG*, LONG*) override { return false; }
  bool GetCurrentProgram(LONG, BaseProgramInfo*) override { return false; }
  bool SatelliteAutoScanW(SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, void*) override { return false; }
  bool IsInWizard() override { return false; }
  void Post(UINT, WPARAM, LPARAM) override {}
  void Pause(DWORD) override {}
  void Trace(const CString&) override {}

 private:
  CCriticalSection lock_;
};

// Four values decide: the first frequency, the service id, the switch input and the service type,
// which is read from a alone. MergeProgrammes passes the stored programme as a, so a stored entry
// of another type never matches. The same service received on two switch inputs counts as two
// programmes.
bool SameProgramme(const BaseProgramInfo& a, const BaseProgramInfo& b) {
  const int type = a.GetServiceType();
  return (type == kServiceTypeTv || type == kServiceTypeTv2) && a.GetFrequency(1) == b.GetFrequency(1) &&
         a.GetServiceId() == b.GetServiceId() && a.GetSwitchInput() == b.GetSwitchInput();
}

}  // namespace

ImportedProgrammes ProgrammesOfFile(const std::vector<OrbitabSatellite>& satellites, const ImportInput& input) {
  ImportedProgrammes out;
  // Declared before the model because the model is built on a reference to it; locals are
  // destroyed in reverse order, so the port outlives the model.
  NoDevicePort port;
  auto model = DvbsScanModelFactory(input.connectType, 0, port);
  ScanEntry entry;
  entry.port = input.number;
  entry.lnb = input.lnb;
  const LnbInfo& lnb = input.lnb;
  for (const OrbitabSatellite& sat : satellites) {
    for (const OrbitabChannel& ch : sat.channels) {
      const OrbitabEntry& e = ch.entry;
      if (e.kind != 1 || e.kind2 != 10) continue;
      // The band limits are in MHz and the file's frequency in kHz, so a lower limit of 10700 is
      // compared as 10700000. Both limits are inclusive.
      if (e.frequency < lnb.lowerMhz * 1000 || e.frequency > lnb.upperMhz * 1000) continue;
      if (!FilterKeeps(lnb.polarisation, e.polarisation)) continue;
      // The scan model's flag methods take a transponder, so the entry's frequency, polarisation
      // and symbol rate are put into a temporary one for them.
      CSatelliteProgram transponder;
      transponder.m_nFrequency = e.frequency;
      transponder.m_nPolarization = e.polarisation;
      transponder.m_nSymbolRate = e.symbolRate;
      auto p = std::make_unique<BaseProgramInfo>();
      p->SetFrequency(e.frequency);
      p->SetPolarisation(EnginePolarisation(e.polarisation));
      p->SetOverscan(10);
      p->SetServiceType(kServiceTypeTv);
      p->SetUserName(ch.name);
      p->SetProgramName(ch.name);
      p->SetSymbolRate(e.symbolRate);
      p->SetSelectVideo(e.videoPid);
      p->SetSelectAudio(e.audioPid);
      p->SetPcrId(e.pcrPid);
      p->SetServiceId(e.serviceId);
      p->SetNetworkId(e.networkId);
      p->SetTStreamId(e.transportStreamId);
      p->SetScramble(e.scrambled);
      p->SetSatelliteName(sat.name);
      // Tuned as the programme scan tunes the same input.
      p->SetSwitchInput(input.number > 0 ? input.number - 1 : 0);
      // Asked afresh for every programme, so the band and polarity worked out for the one before
      // cannot carry over into this code.
      int code = model->GetSwitchCode(entry);
      // Only an LNB with both a band and a second oscillator gets a switch frequency and a band
      // flag. In the other case both oscillator fields hold the low value and the switch is -1, so
      // low and high band resolve to the same oscillator.
      if (lnb.band != 0 && lnb.dualLo != 0) {
        p->SetLnbSwitch(lnb.switchMhz * 1000);
        p->SetLnbLow(lnb.lowLoMhz * 1000);
        p->SetLnbHigh(lnb.highLoMhz * 1000);
        model->SetBandFlag(transponder, lnb, code);
      } else {
        p->SetLnbLow(lnb.lowLoMhz * 1000);
        p->SetLnbHigh(lnb.lowLoMhz * 1000);
        p->SetLnbSwitch(-1);
      }
      model->SetPolarityFlag(transponder, code);
      // Stored only after the band and polarity steps have had their turn with the code.
      p->SetInput(code);
      if (input.command != nullptr) model->FillProgramInput(entry, *p, *input.command);
      out.push_back(std::move(p));
    }
  }
  return out;
}

// Takes ownership of the programmes: those added pass to the list, while those skipped or copied
// over an existing entry are freed when the vector goes.
void MergeProgrammes(ProgramInfos& list, ImportedProgrammes programmes, int mode) {
  if (mode == kImportReplace) list.RemoveAll();
  // Counted after the optional emptying, so a replaced list numbers from 1, and a list holding 40
  // programmes gives the first added one 41.
  int next = list.GetCount() + 1;
  for (auto& p : programmes) {
    BaseProgramInfo* existing = nullptr;
    if (mode == kImportUpdate || mode == kImportNewOnly) {
      // The search runs over the list as it stands now, including programmes added earlier in this
      // same call. A programme the file repeats is therefore matched against its first copy in
      // modes 1 and 3, and added again in modes 0 and 2.
      for (int i = 0; i < list.GetCount() && existing == nullptr; ++i)
        if (SameProgramme(*list.GetAt(i), *p)) existing = list.GetAt(i);
    }
    if (existing != nullptr && mode == kImportNewOnly) continue;
    p->SetEnable(1);
    if (existing != nullptr) {
      // The uid and channel number are taken over before the whole-object copy, because the copy
      // would otherwise replace the ones the list already uses. The number in next is not
      // consumed.
      p->SetUid(existing->GetUid());
      p->SetChannel(existing->ch);
      *existing = *p;
      continue;
    }
    CString number;
    number.Format(L"%d", next);
    p->SetUid(next);
    p->SetChannel(number);
    ++next;
    list.AddProgram(p.release());
  }
}

// For example "Sat 1: A/B?" becomes "Sat 1- A B": the colon turns into a dash, the slash and
// question mark into blanks, and the final trim cuts the last blank.
CString SafeImportedSatelliteName(const CString& name) {
  CString out;
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    switch (c) {
      case L'/': case L'\\': case L'*': case L'?': out += L' '; break;
      case L':': out += L'-'; break;
      case L'|': out += L'_'; break;
      case L'"': case L'<': case L'>': break;
      default: out += c;
    }
  }
  out.TrimRight();
  return out;
}

bool ImportTransponders(const CString& folder, const std::vector<OrbitabSatellite>& satellites, int mode,
                        int lastPolarisation, std::vector<CString>* failed, std::vector<CString>* written) {
  for (const OrbitabSatellite& sat : satellites) {
    const CString name = SafeImportedSatelliteName(sat.name);
    // A name made only of the removed characters would name no file at all.
    const CString path = folder + SafeSatelliteFileName(name) + L".xml";
    std::vector<CSatelliteProgram> imported;
    for (const OrbitabChannel& ch : sat.channels) {
      const OrbitabEntry& e = ch.entry;
      if (e.polarisation < 1 || e.polarisation > lastPolarisation) continue;
      CSatelliteProgram tp;
      tp.m_nFrequency = e.frequency;
      tp.m_nSymbolRate = e.symbolRate;
      // A file value of 10 is stored as 0; other values pass unchanged.
      tp.m_nFEC = e.fec == 10 ? 0 : e.fec;
      tp.m_nPolarization = e.polarisation;
      imported.push_back(tp);
    }
    // Kept apart from the load result so that an absent file, which is simply created, is told
    // from one that exists but does not load.
    const bool exists = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
    std::unique_ptr<CSatelliteInfo> target;
    if (exists) {
      target = LoadSatelliteFile(path);
      if (!target) {
        if (mode == kImportReplace) return false;
        // An existing file that does not load is never replaced by a merge: reported instead.
        if (failed != nullptr) failed->push_back(path);
        continue;
      }
    }
    // In replace mode the file just loaded is dropped here; loading it served only to prove it
    // readable. In the merge modes an existing file keeps its own name and position.
    if (!target || mode == kImportReplace) {
      target = std::make_unique<CSatelliteInfo>();
      target->m_strName = name;
      target->m_nPosition = sat.position;
    }
    // A transponder the file repeats is taken once, as it first comes; only a stored one is updated.
    const size_t stored = target->m_Programs.size();
    for (const CSatelliteProgram& tp : imported) {
      // The list size stands for "not found". With 3 stored transponders, a new one is appended at
      // index 3; if the file repeats it, held is 3, which is not below stored, so the repeat is
      // ignored even in update mode.
      size_t held = target->m_Programs.size();
      for (size_t i = 0; i < target->m_Programs.size() && held == target->m_Programs.size(); ++i)
        if (target->m_Programs[i]->m_nFrequency == tp.m_nFrequency && target->m_Programs[i]->m_nPolarization == tp.m_nPolarization)
          held = i;
      if (held == target->m_Programs.size()) target->m_Programs.push_back(std::make_unique<CSatelliteProgram>(tp));
      else if (mode == kImportUpdate && held < stored) *target->m_Programs[held] = tp;
    }
    // Reached for every satellite that gets this far, so its file is written even when no
    // transponder was added or changed.
    target->m_bModified = 1;
    if (FAILED(SaveSatelliteFile(path, *target))) {
      if (failed != nullptr) failed->push_back(path);
    } else if (written != nullptr) {
      written->push_back(path);
    }
  }
  return true;
}

void AssignImportedSatellites(CMorlConfigure& config, CRegKey* key, int connectType, int position,
                              const std::vector<CString>& files) {
  // Needed before files.front(), which is undefined on an empty vector.
  if (files.empty()) return;
  const bool motor = connectType == kConnectMotor;
  config.SetSatName(key, position, files.front(), motor ? 1 : 0);
  if (!IsSwitchConnectType(connectType)) return;
  size_t next = 1;
  // With four inputs, position 1, input 2 already taken and files A, B and C, A goes to 1, B to 3
  // and C to 4. Files left over once the inputs run out are not assigned.
  for (int input = position + 1; input <= SwitchInputCount(connectType) && next < files.size(); ++input) {
    CString held;
    // An input counts as taken only if its stored name still leads to an existing file; a name
    // whose file has gone is free to be overwritten.
    const bool holds = config.GetSatName(key, input, held, 0) == ERROR_SUCCESS && !held.IsEmpty() &&
                       GetFileAttributesW(held) != INVALID_FILE_ATTRIBUTES;
    if (!holds) config.SetSatName(key, input, files[next++], 0);
  }
}

}  // namespace zanti::satellite
