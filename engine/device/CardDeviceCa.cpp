// CardDeviceCa.cpp: conditional access of the digital classes: the polled module, the module
// per CI slot with its callbacks, and the two-slot CAM standards. The device keeps no CA state:
// registrations live in the engine, which calls them on its own threads.
#include "engine/device/CardDevice.h"

#include "engine/core/DebugTrace.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/device/CardKinds.h"

namespace ZANTITV::DEVICE {

namespace {

// "[...][ZANTITV::DEVICE::<class>::<operation>]" as the trace lines name their place.
CString TagOf(CardKind kind, LPCWSTR operation) {
  CString tag;
  tag.Format(L"ZANTITV::DEVICE::%s::%s", TagNameOf(kind), operation);
  return tag;
}

// The answer goes on as the engine's answer type, which nothing prints.
const CaAnswerChar* AsAnswer(const char* text) { return reinterpret_cast<const CaAnswerChar*>(text); }

LPCWSTR MissingGraphText(CardKind kind) {
  return kind == CardKind::kDigital || kind == CardKind::kHybrid ? L"iDigital == NULL" : L"m_pDigital == NULL";
}

}  // namespace

// --- the polled module and the module per slot ---

template <typename I, typename Call>
BOOL CardDevice::OnCa(LPCWSTR failureTrace, Call call) {
  if (KindOf(m_Traits) == CardKind::kAnalog || !m_pDigitalGraph) return 0;
  CComPtr<I> ca = LookupExact<I>(*m_pDigitalGraph.p);
  if (!ca) return 0;
  const BOOL ok = SUCCEEDED(call(ca.p)) ? 1 : 0;
  if (!ok && failureTrace) DebugTrace(L"[error][%s] %s\n", failureTrace, L"SetCaStatusCallbakc fail");
  return ok;
}

BOOL CardDevice::PavoCaInit() {
  return OnCa<IPavoCaSetting>(nullptr, [](IPavoCaSetting* ca) { return ca->Init(); });
}

BOOL CardDevice::PavoCaClose() {
  return OnCa<IPavoCaSetting>(nullptr, [](IPavoCaSetting* ca) { return ca->Close(); });
}

BOOL CardDevice::PavoCaIoCtl(CaStatusBlockBytes* block) {
  return OnCa<IPavoCaSetting>(nullptr, [&](IPavoCaSetting* ca) { return ca->IoControl(block); });
}

BOOL CardDevice::PavoCaMmiCtl(CaMmiControlBlockBytes* block) {
  return OnCa<IPavoCaSetting>(nullptr, [&](IPavoCaSetting* ca) { return ca->MmiControl(block); });
}

BOOL CardDevice::PavoCaSystemId(LONG id) {
  return OnCa<IPavoCaSetting>(nullptr, [&](IPavoCaSetting* ca) { return ca->SetSystemId(id); });
}

BOOL CardDevice::PavoCaCloseMmi() {
  return OnCa<IPavoCaSetting>(nullptr, [](IPavoCaSetting* ca) { return ca->CloseMmi(); });
}

BOOL CardDevice::PavoCaDisplay(CaDisplayBlockBytes* block) {
  return OnCa<IPavoCaSetting>(nullptr, [&](IPavoCaSetting* ca) { return ca->GetDisplay(block); });
}

BOOL CardDevice::PavoCaEnterMenu() {
  return OnCa<IPavoCaSetting>(nullptr, [](IPavoCaSetting* ca) { return ca->EnterMenu(); });
}

BOOL CardDevice::PavoCaSendCurrentAnswerText(const char* text, BYTE length) {
  return OnCa<IPavoCaSetting>(nullptr, [&](IPavoCaSetting* ca) { return ca->SendAnswerText(AsAnswer(text), length); });
}

BOOL CardDevice::PavoCaSetDisplayAck() {
  return OnCa<IPavoCaSetting>(nullptr, [](IPavoCaSetting* ca) { return ca->SetDisplayAck(); });
}

BOOL CardDevice::PavoCaGetDisplayAck() {
  return OnCa<IPavoCaSetting>(nullptr, [](IPavoCaSetting* ca) { return ca->GetDisplayAck(); });
}

BOOL CardDevice::PavoCaSendSelectedChoice(BYTE choice) {
  return OnCa<IPavoCaSetting>(nullptr, [&](IPavoCaSetting* ca) { return ca->SendSelectedChoice(choice); });
}

BOOL CardDevice::PavoCaSendMisc(LONG value1, LONG value2) {
  return OnCa<IPavoCaSetting>(nullptr, [&](IPavoCaSetting* ca) { return ca->SendMisc(value1, value2); });
}

BOOL CardDevice::ZantiCaInit() {
  return OnCa<IZantiCaSetting>(nullptr, [](IZantiCaSetting* ca) { return ca->Init(); });
}

BOOL CardDevice::ZantiCaClose() {
  return OnCa<IZantiCaSetting>(nullptr, [](IZantiCaSetting* ca) { return ca->Close(); });
}

BOOL CardDevice::ZantiCaEnterMenu(BYTE slot) {
  return OnCa<IZantiCaSetting>(nullptr, [&](IZantiCaSetting* ca) { return ca->EnterMenu(slot); });
}

BOOL CardDevice::ZantiCaCloseMenu(BYTE slot) {
  return OnCa<IZantiCaSetting>(nullptr, [&](IZantiCaSetting* ca) { return ca->CloseMenu(slot); });
}

BOOL CardDevice::ZantiCaSendCurrentAnswerText(BYTE slot, const char* text, BYTE length) {
  return OnCa<IZantiCaSetting>(nullptr, [&](IZantiCaSetting* ca) { return ca->SendAnswerText(slot, AsAnswer(text), length); });
}

BOOL CardDevice::ZantiCaSendSelectedChoice(BYTE slot, BYTE choice) {
  return OnCa<IZantiCaSetting>(nullptr, [&](IZantiCaSetting* ca) { return ca->SendSelectedChoice(slot, choice); });
}

BOOL CardDevice::ZantiCaSetStatusCallback(CaDataProc proc, void* user) {
  const CardKind kind = KindOf(m_Traits);
  const CString tag = TagOf(kind, L"ZantiCaSetStatusCallback");
  return OnCa<IZantiCaSetting>(kind == CardKind::kDvbs ? static_cast<LPCWSTR>(tag) : nullptr,
                               [&](IZantiCaSetting* ca) { return ca->SetStatusCallback(proc, user); });
}

BOOL CardDevice::ZantiCaSetMmiDataCallback(CaDataProc proc, void* user) {
  return OnCa<IZantiCaSetting>(nullptr, [&](IZantiCaSetting* ca) { return ca->SetMmiCallback(proc, user); });
}

// --- dual CAM ---

CComPtr<IDualCamSetting> CardDevice::DualCam(LPCWSTR operation) {
  const CardKind kind = KindOf(m_Traits);
  const CString tag = TagOf(kind, operation);
  if (!m_pDigitalGraph) {
    DebugTrace(L"[Error][%s] %s\n", static_cast<LPCWSTR>(tag), MissingGraphText(kind));
    return nullptr;
  }
  CComPtr<IDualCamSetting> dual = LookupExact<IDualCamSetting>(*m_pDigitalGraph.p);
  if (!dual) DebugTrace(L"[Error][%s] Can't Find Interface [%s] \n", static_cast<LPCWSTR>(tag), L"IDualCamSetting");
  return dual;
}

BOOL CardDevice::IsSupportDualCAM() {
  if (KindOf(m_Traits) == CardKind::kAnalog) return 0;
  return DualCam(L"IsSupportDualCAM") ? 1 : 0;
}

BOOL CardDevice::SetCamStandard(const LONG* slot1, const LONG* slot2, const LONG* current, const LONG* fourth) {
  const CardKind kind = KindOf(m_Traits);
  if (kind == CardKind::kAnalog || !slot1 || !slot2 || !current || !fourth) return 0;
  const CString tag = TagOf(kind, L"SetCamStandard");
  if (!m_pDigitalGraph) {
    DebugTrace(L"[Error][%s] %s\n", static_cast<LPCWSTR>(tag), MissingGraphText(kind));
    return 0;
  }
  if (kind == CardKind::kDvbs || kind == CardKind::kHybrid)
    DebugTrace(L"[Debug][%s] slot1= %d slot2= %d cur= %d\n", static_cast<LPCWSTR>(tag), static_cast<int>(*slot1),
               static_cast<int>(*slot2), static_cast<int>(*current));
  CComPtr<IDualCamSetting> dual = DualCam(L"SetCamStandard");
  if (!dual) return 0;
  if (FAILED(dual->SetCamStandard(*slot1, *slot2, *current, *fourth))) {
    DebugTrace(L"[Error][%s] %s\n", static_cast<LPCWSTR>(tag), L"SetCamStandard");
    return 0;
  }
  return 1;
}

BOOL CardDevice::GetCamSlotsExistence(LONG* slot1, LONG* slot2) {
  const CardKind kind = KindOf(m_Traits);
  if (kind == CardKind::kAnalog) return 0;
  CComPtr<IDualCamSetting> dual = DualCam(L"GetCamSlotsExistence");
  if (!dual) return 0;
  const CString tag = TagOf(kind, L"GetCamSlotsExistence");
  BOOL ok = 1;
  if (FAILED(dual->GetSlotExistence(slot1, slot2))) {
    DebugTrace(L"[Error][%s] %s\n", static_cast<LPCWSTR>(tag), L"GetCamSlotsExistence");
    ok = 0;
  }
  if (kind == CardKind::kDvbs)
    DebugTrace(L"[Debug][%s] %s %d %s %d\n", static_cast<LPCWSTR>(tag), L"bExistSlot1 : ",
               static_cast<int>(slot1 ? *slot1 : 0), L"bExistSlot2", static_cast<int>(slot2 ? *slot2 : 0));
  return ok;
}

}  // namespace ZANTITV::DEVICE
