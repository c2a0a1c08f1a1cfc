// MorlControl.cpp: the control object's records, initialisation, hot plug and combo halves.
#include "engine/control/MorlControl.h"

#include <new>
#include <system_error>

#include "engine/core/SourceKind.h"
#include "platform/base/Exception.h"
#include "platform/sys/Environment.h"

using ZANTITV::CONTROL::Controllayer;
using ZANTITV::DEVICE::InSourceEntry;
using ZANTITV::PROGRAM::BaseProgramInfo;

IMPLEMENT_DYNAMIC(CDeviceStateInfo, CObject)
IMPLEMENT_DYNAMIC(CComboDeviceStateInfo, CDeviceStateInfo)

CDeviceStateInfo::CDeviceStateInfo() : m_pProgram(std::make_unique<BaseProgramInfo>()) {}
CDeviceStateInfo::~CDeviceStateInfo() = default;

CMorlControl::CMorlControl(UINT fileChangeMessage) : m_nFileChangeMessage(fileChangeMessage) {}

CMorlControl::~CMorlControl() { Uninit(); }

int CMorlControl::EnableAC3Support(int index, BOOL enable) { return m_pControllayer->EnableAC3Support(index, enable); }

std::unique_ptr<Controllayer> CMorlControl::MakeLayer(const CString& guideFolder) {
  return std::make_unique<Controllayer>(guideFolder);
}

void CMorlControl::RemoveTimeShiftLeftovers() const {
  for (const std::filesystem::path& folder : m_TimeShiftFolders) {
    std::error_code error;
    const std::filesystem::path file = folder / "ZantiTS.tmp";
    // Only a regular file the engine made; a link of that name could point anywhere.
    if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular) continue;
    std::filesystem::remove(file, error);
  }
}

CDeviceStateInfo* CMorlControl::Record(int index) const {
  if (index < 0 || index >= RecordCount()) return nullptr;
  return m_DeviceStates[static_cast<size_t>(index)].get();
}

std::unique_ptr<CDeviceStateInfo> CMorlControl::RecordFor(int index) {
  CardInfo info;
  m_pControllayer->GetCardInfo(index, &info);
  if (info.IsMergedCard() == 1) {
    const CString display = info.GetDisplayName();
    for (int f = 0; f < m_pControllayer->GetDeviceNum(); ++f) {
      if (f != index && m_pControllayer->GetDeviceDisplayName(f) == display)
        return std::make_unique<CComboDeviceStateInfo>(f);
    }
  }
  return std::make_unique<CDeviceStateInfo>();
}

int CMorlControl::Init(HWND mainWnd, LPCWSTR guideFolder, UINT volumeMessage, LPCWSTR appName, LPCWSTR modulePath,
                       LPCWSTR activeDevice) {
  RemoveTimeShiftLeftovers();
  try {
    m_pControllayer = MakeLayer(CString(guideFolder ? guideFolder : L""));
    m_pControllayer->CreadSoundControl(mainWnd, volumeMessage, appName, modulePath);
    if (m_pControllayer->LoadDevices(nullptr, activeDevice) != 1) {
      Uninit();
      return 0;
    }
    for (int c = 0; c < m_pControllayer->GetDeviceNum(); ++c) m_DeviceStates.push_back(RecordFor(c));
  } catch (const std::bad_alloc&) {
    // Nothing half-built stays: the records must match the layer's devices one for one.
    CMemoryException(FALSE).ReportError();
    Uninit();
    return 0;
  }
  return 1;
}

void CMorlControl::Uninit() {
  m_DeviceStates.clear();
  m_pControllayer.reset();
}

BOOL CMorlControl::AddDevices(LPCWSTR deviceName, std::vector<int>* added) {
  if (!m_pControllayer) return FALSE;
  CString name(deviceName ? deviceName : L"");
  name.MakeUpper();
  const int before = m_pControllayer->GetDeviceNum();
  m_pControllayer->LoadDevices(name, nullptr);
  const int after = m_pControllayer->GetDeviceNum();
  // The layer appends what it loaded, so the new records go at the end: inserting at an older
  // device of the same model would shift every later record off its device.
  BOOL any = FALSE;
  for (int index = before; index < after; ++index) {
    m_DeviceStates.push_back(std::make_unique<CDeviceStateInfo>());
    if (added) added->push_back(index);
    any = TRUE;
  }
  return any;
}

void CMorlControl::RemoveDevice(int index) {
  if (!m_pControllayer || !Record(index)) return;
  m_pControllayer->UnloadDevices(index);
  m_DeviceStates.erase(m_DeviceStates.begin() + index);
  // A partner index above the removed one moves down with its device; a partner that was the
  // removed device is gone, and its other half becomes a plain record.
  for (size_t i = 0; i < m_DeviceStates.size(); ++i) {
    auto* combo = dynamic_cast<CComboDeviceStateInfo*>(m_DeviceStates[i].get());
    if (!combo) continue;
    if (combo->m_nPartner == index) {
      auto plain = std::make_unique<CDeviceStateInfo>();
      plain->m_hVideoWnd = combo->m_hVideoWnd;
      plain->m_CommParams = combo->m_CommParams;
      plain->m_bWaveIn = combo->m_bWaveIn;
      plain->m_pProgram = std::move(combo->m_pProgram);
      plain->m_nSourceKind = combo->m_nSourceKind;
      plain->m_nCountry = combo->m_nCountry;
      plain->m_pRecordParams = combo->m_pRecordParams;
      plain->m_nAudioStandard = combo->m_nAudioStandard;
      plain->m_nAudioModes = combo->m_nAudioModes;
      for (int c = 0; c < 5; ++c) plain->m_DefaultColors[c] = combo->m_DefaultColors[c];
      plain->m_nTunerTVFormat = combo->m_nTunerTVFormat;
      m_DeviceStates[i] = std::move(plain);
    } else if (combo->m_nPartner > index) {
      --combo->m_nPartner;
    }
  }
}

BOOL CMorlControl::IsComboDevice(int index) const {
  const CDeviceStateInfo* record = Record(index);
  return record && record->IsKindOf(RUNTIME_CLASS(CComboDeviceStateInfo)) ? TRUE : FALSE;
}

int CMorlControl::GetComboPartner(int index) const {
  const auto* combo = dynamic_cast<const CComboDeviceStateInfo*>(Record(index));
  return combo ? combo->m_nPartner : -1;
}

int CMorlControl::CreateDevice(int index) {
  if (!m_pControllayer) return 0;
  const int result = m_pControllayer->CreateDevice(index);
  if (IsComboDevice(index) && result == 1) return m_pControllayer->CreateDevice(GetComboPartner(index));
  return result;
}

int CMorlControl::ReleaseDevice(int index, BOOL bothHalves) {
  if (!m_pControllayer) return 0;
  m_pControllayer->ReleaseDevice(index);
  if (bothHalves && IsComboDevice(index)) m_pControllayer->ReleaseDevice(GetComboPartner(index));
  // The layer's release has no answer of its own.
  return 1;
}

int CMorlControl::GetCardInfo(int index, CardInfo* info, BOOL merge) {
  if (!m_pControllayer) return 0;
  int result = m_pControllayer->GetCardInfo(index, info);
  if (merge && IsComboDevice(index) && result == 1) {
    CardInfo partner;
    result = m_pControllayer->GetCardInfo(GetComboPartner(index), &partner);
    if (result == 1) info->Merge(partner);
  }
  return result;
}

std::vector<InSourceEntry> CMorlControl::GetInSources(int index, BOOL merge) {
  if (!m_pControllayer) return {};
  if (!merge || !IsComboDevice(index)) return m_pControllayer->GetInSources(index);
  CardInfo info;
  m_pControllayer->GetCardInfo(index, &info);
  const int partner = GetComboPartner(index);
  const bool first = info.GetMergeFlag() == 1;
  std::vector<InSourceEntry> a = m_pControllayer->GetInSources(first ? index : partner);
  const std::vector<InSourceEntry> b = m_pControllayer->GetInSources(first ? partner : index);
  auto external = [](const InSourceEntry& e) { return IsExternalVideoSource(e.m_SourceKind) != 0; };
  auto aExternal = std::find_if(a.begin(), a.end(), external);
  if (aExternal == a.end()) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  const auto bExternal = std::find_if(b.begin(), b.end(), external);
  const size_t p = static_cast<size_t>(aExternal - a.begin());
  a.insert(a.begin() + static_cast<std::ptrdiff_t>(p), b.begin(), bExternal);
  a.insert(a.end(), bExternal, b.end());
  return a;
}

BOOL CMorlControl::IsInSourceSupported(int index, int kind, BOOL merge) {
  CardInfo info;
  GetCardInfo(index, &info, merge);
  return info.IsSourceTypeSupported(kind);
}

BOOL CMorlControl::IsPairedWithNextDevice(int index) {
  if (index + 1 >= RecordCount()) return FALSE;
  CardInfo mine, next;
  GetCardInfo(index, &mine, TRUE);
  GetCardInfo(index + 1, &next, TRUE);
  return mine.IsPairedDevice() && next.IsPairedDevice() ? TRUE : FALSE;
}

BOOL CMorlControl::IsPairedWithNextDeviceEx(int index) {
  if (index + 1 >= RecordCount()) return FALSE;
  CardInfo mine, next;
  GetCardInfo(index, &mine, TRUE);
  GetCardInfo(index + 1, &next, TRUE);
  return mine.GetPairFlags() && next.GetPairFlags() ? TRUE : FALSE;
}

void CMorlControl::SetVideoWindowHandle(int index, HWND window) {
  if (CDeviceStateInfo* r = Record(index)) r->m_hVideoWnd = window;
}

void CMorlControl::SetIs525Lines(int index, int is525) {
  if (CDeviceStateInfo* r = Record(index)) r->m_CommParams.m_Is525Lines = is525;
}

int CMorlControl::GetIs525Lines(int index) const {
  const CDeviceStateInfo* r = Record(index);
  return r != nullptr ? r->m_CommParams.m_Is525Lines : 0;
}

void CMorlControl::SetCommParams(int index, const CommParams& params) {
  CDeviceStateInfo* r = Record(index);
  if (!r) return;
  r->m_CommParams = params;
  for (int c = 0; c < 5; ++c) r->m_DefaultColors[c] = params.m_ColorValues[c];
}

void CMorlControl::SetStateCountry(int index, int country) {
  if (CDeviceStateInfo* r = Record(index)) r->m_nCountry = country;
}

int CMorlControl::GetStateCountry(int index) const {
  const CDeviceStateInfo* r = Record(index);
  return r ? r->m_nCountry : 0;
}

int CMorlControl::GetSourceKind(int index) const {
  const CDeviceStateInfo* r = Record(index);
  return r ? r->m_nSourceKind : 0;
}

BaseProgramInfo* CMorlControl::GetProgramInfo(int index) const {
  const CDeviceStateInfo* r = Record(index);
  return r ? r->m_pProgram.get() : nullptr;
}

void CMorlControl::SetRecParam(int index, void* recordParams) {
  CString line;
  line.Format(L"[Debug][%s] Device = %d pRecParamAddr = %d\n", L"CMorlControl::SetRecParam", index,
              static_cast<int>(reinterpret_cast<intptr_t>(recordParams)));
  OutputDebugStringW(line);
  if (CDeviceStateInfo* r = Record(index)) r->m_pRecordParams = recordParams;
}

void* CMorlControl::GetRecParam(int index) const {
  const CDeviceStateInfo* r = Record(index);
  return r ? r->m_pRecordParams : nullptr;
}

void CMorlControl::ResetAudioModeFlags(int index) {
  if (CDeviceStateInfo* r = Record(index)) r->m_nAudioModes = 0;
}
