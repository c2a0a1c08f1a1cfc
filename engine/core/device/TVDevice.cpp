// TVDevice.cpp: the device base: creation, the hardware interface, engine events, identity,
// signal and the latency timer.
#include "engine/core/device/TVDevice.h"

#include <new>

#include "engine/core/DeviceContract.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "platform/com/ClassTable.h"
#include "platform/sys/KernelObject.h"
#include "platform/sys/Sync.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {
// Creates a device from its card record, gets its capture filters and engine names, opens the
// hardware interface, and passes actions, events, signal reads and latency-timer requests on to
// the engine. DeviceCreate has to succeed before GetZantiAPI, which hands on the filters and names
// it filled in. Actions and events go through the current state and signal reads through the
// hardware interface, so both give 0 while theirs is missing. Latency-timer requests need neither,
// since each creates its own helper object.
constexpr LONG kEngineNameSize = 128;
}

TVDevice::TVDevice(const CardInfo& card)
    : m_pLogger(ZANTITV::LOG::GetLogger(L"TVDevice")) {
  // Without memory the pointer stays null instead of an exception being thrown. The device then
  // exists without card data, which is why the accessors below test the pointer and fall back to
  // -1 or an empty name.
  m_pCardInfo.reset(new (std::nothrow) CardInfo(card));
  if (!m_pCardInfo) {
    Logger::Error(m_pLogger, L"New CardInfo Failed(Memory not enough)!!");
    return;
  }
  logName_ = m_pCardInfo->GetName();
  Logger::Debug(m_pLogger, L"A TV Device be created(%s)!!", static_cast<LPCWSTR>(m_pCardInfo->GetDeviceName()));
}

TVDevice::~TVDevice() {
  Logger::Debug(m_pLogger, L"~TVDevice");
  m_pCardInfo.reset();
  // The device owns one reference for each filled slot and gives up slot 0 last; empty slots are
  // skipped.
  for (int i : {1, 2, 3, 4, 0}) {
    if (m_pCaptureFilters[i]) m_pCaptureFilters[i]->Release();
    m_pCaptureFilters[i] = nullptr;
  }
  // The logger goes last, after the last line written through it.
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

LPCWSTR TVDevice::LogName() const { return logName_; }

int TVDevice::LogNumber() const { return m_pCardInfo ? m_pCardInfo->GetIndex() : -1; }

BOOL TVDevice::DeviceCreate() {
  Logger::Debug(m_pLogger, L"DeviceCreate : %s", LogName());
  CComPtr<IVideoDeviceEnum> master;
  if (FAILED(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&master))) ||
      !master) {
    Logger::Error(m_pLogger, L"DeviceCreate Failed At CoCreateInstance(CLSID_ZantivoGraphMaster) : %s", LogName());
    return 0;
  }
  // The card index counts from 0 and this call gets the index plus one, so card 0 asks for device
  // 1. Without card data, -1 becomes 0.
  const HRESULT hr = master->GetVideoDeviceFilters(LogNumber() + 1, m_pCaptureFilters, m_EngineName1, kEngineNameSize,
                                                   m_EngineName2, kEngineNameSize, 0, 0);
  master.Release();
  if (FAILED(hr)) {
    Logger::Error(m_pLogger, L"%s(%d) device failed at \"GetVideoDeviceFilters\"", LogName(), LogNumber());
    return 0;
  }
  Logger::Debug(m_pLogger, L"Builded %d Device", LogNumber());
  m_CaptureBlockWord = 1;
  return 1;
}

IZantiApi* TVDevice::GetZantiAPI() {
  Logger::Debug(m_pLogger, L"GetZantiAPI : %s", LogName());
  CComPtr<IZantiApi> api;
  if (FAILED(CoCreateInstance(CLSID_ZantiAPI, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&api))) || !api) {
    Logger::Error(m_pLogger, L"Unabled to create ZantiAPI");
    return nullptr;  // the holder releases a pointer handed out with the failure
  }
  // A pointer may be wider than a DWORD, so each filter goes through PutPointerSlot32 instead of a
  // cast. The order of the slots is that of m_pCaptureFilters.
  DWORD slots[5];
  for (int i = 0; i < 5; ++i) slots[i] = PutPointerSlot32(m_pCaptureFilters[i]);
  const HRESULT init = api->HWInitEx(m_EngineName1, m_EngineName2, slots);
  HardwareRecordBytes info;
  // The read is made whatever HWInitEx returned; info is used only after both results have been
  // checked.
  const HRESULT read = api->GetHardwareInfo(&info);
  if (FAILED(init) || FAILED(read)) {
    Logger::Error(m_pLogger, L"Unabled to do HWInitEx %s(%d)", LogName(), LogNumber());
    return nullptr;
  }
  if (m_pCardInfo) StoreHardwareRecord(m_pCardInfo.get(), zoutside::engine::HardwareRecord::Parse(info).values);
  CComPtr<IZantiApiStart> start;
  // Starting is optional: if the start interface is missing, the hardware interface is still
  // handed out.
  if (SUCCEEDED(api->GetSubInterface(IID_IZantiApiStart, reinterpret_cast<void**>(&start))) && start) start->Start();
  // Detach gives the holder's reference to the caller, who has to release it; the early returns
  // above leave that to the holder.
  return api.Detach();
}

void TVDevice::ReleaseZantiAPI() {
  // Makes a second call harmless, since the Release at the end clears the pointer.
  if (!m_pHWInterface) return;
  CComPtr<IZantiApiStart> start;
  // The order is the reverse of the opening: stop, drop the sub-interface, close, then release the
  // interface itself. Stop and Close both need the main interface still held.
  if (SUCCEEDED(m_pHWInterface->GetSubInterface(IID_IZantiApiStart, reinterpret_cast<void**>(&start))) && start)
    start->Stop();
  start.Release();
  m_pHWInterface->Close();
  m_pHWInterface.Release();
}

// These six answer 0 and leave the caller's variables untouched, so a value must not be read after
// them.
BOOL TVDevice::GetAudioInputCount(LONG*) { return 0; }
BOOL TVDevice::GetAudioInputName(LONG, LPWSTR) { return 0; }
BOOL TVDevice::SetAnalogChannel(LONG) { return 0; }
BOOL TVDevice::SetFrequency(LONG) { return 0; }
BOOL TVDevice::GetCurrentChannel(LONG*) { return 0; }
BOOL TVDevice::GetFrequency(LONG*) { return 0; }

BOOL TVDevice::IsDifferentCard(const TVDevice* other) const {
  return !other || other->m_pCardInfo.get() != m_pCardInfo.get() ? 1 : 0;
}

BOOL TVDevice::IsSameDevice(const TVDevice* other) const { return other == this ? 1 : 0; }

int TVDevice::GetDeviceIndex() const { return m_pCardInfo ? m_pCardInfo->GetIndex() : -1; }

CString TVDevice::GetDeviceName() const { return m_pCardInfo ? m_pCardInfo->GetDeviceName() : CString(); }

CString TVDevice::GetDeviceDisplayName() const { return m_pCardInfo ? m_pCardInfo->GetDisplayName() : CString(); }

int TVDevice::GetCurrentStateID() const { return m_pCurrentState ? m_pCurrentState->GetStateID() : 0; }

BOOL TVDevice::GetCardInfo(CardInfo* card) const {
  if (card && m_pCardInfo) *card = *m_pCardInfo;
  // The result is 1 even when nothing was copied, so it doesn't tell whether card was filled.
  return 1;
}

BOOL TVDevice::ChangeAction(int action) {
  const BOOL result = m_pCurrentState ? m_pCurrentState->ChangeAction(action) : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) Change Action To %d(%d)", LogName(), LogNumber(), action, result);
  return result;
}

BOOL TVDevice::SetEventWindow(HWND window) {
  CComPtr<IGraphControl> control = StateInterface<IGraphControl>();
  // Engine events are announced to the window with this message; the event itself is then fetched
  // through GetNotifyEvent.
  const BOOL result = control && SUCCEEDED(control->SetNotifyWindow(window, zanti::msg::kEngineEvent)) ? 1 : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) SetEventWindow To %d(%d)", LogName(), LogNumber(),
                static_cast<int>(HandleToULong(window)), result);
  return result;
}

BOOL TVDevice::GetNotifyEvent(LONG* code, LONG* param1, LONG* param2) {
  CComPtr<IGraphControl> control = StateInterface<IGraphControl>();
  const BOOL result = control && SUCCEEDED(control->GetEvent(code, param1, param2)) ? 1 : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) GetNotifyEvent %ld:%ld:%ld(%d)", LogName(), LogNumber(),
                static_cast<long>(code ? *code : 0), static_cast<long>(param1 ? *param1 : 0),
                static_cast<long>(param2 ? *param2 : 0), result);
  return result;
}

void* TVDevice::SetEPGCallback(EpgCallback callback, void* context) {
  m_pEpgCallback = callback;
  m_pEpgContext = context;
  // Returns the context just passed in, not the one it replaces.
  return context;
}

// Fetches the signal interface anew for each request and releases it on return, so call must not
// keep the pointer. A missing hardware interface, a missing signal interface and a failing call
// all give 0.
template <typename Call>
BOOL TVDevice::OnSignal(Call call) {
  if (!m_pHWInterface) return 0;
  CComPtr<IZantiApiSignal> signal;
  if (FAILED(m_pHWInterface->GetSubInterface(IID_IZantiApiSignal, reinterpret_cast<void**>(&signal))) || !signal)
    return 0;
  return SUCCEEDED(call(signal.p)) ? 1 : 0;
}

BOOL TVDevice::GetSignalStrength(LONG* strength) {
  return OnSignal([&](IZantiApiSignal* s) { return s->GetStrength(strength); });
}
BOOL TVDevice::GetSignalQuality(LONG* quality) {
  return OnSignal([&](IZantiApiSignal* s) { return s->GetQuality(quality); });
}
BOOL TVDevice::RefreshSignalStatus() {
  return OnSignal([&](IZantiApiSignal* s) { return s->Refresh(); });
}
BOOL TVDevice::ResetSignalStatus() {
  return OnSignal([&](IZantiApiSignal* s) { return s->Reset(); });
}

// Creates a timer object for this one request and opens it by the device's display name. The
// request runs only after a successful Open, but Close follows in either case, so every path past
// the creation ends with it.
template <typename Call>
BOOL TVDevice::OnLatencyTimer(Call call) {
  CComPtr<ILatencyTimer> timer;
  if (FAILED(CoCreateInstance(CLSID_LatencyTimer, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&timer))) || !timer) return 0;
  // The converted name is kept in a variable so that the pointer passed to Open stays valid during
  // the call.
  const std::u16string name = zplatform::base::WideToUtf16(static_cast<LPCWSTR>(GetDeviceDisplayName()));
  BOOL result = 0;
  if (SUCCEEDED(timer->Open(name.c_str()))) result = SUCCEEDED(call(timer.p)) ? 1 : 0;
  timer->Close();
  return result;
}

BOOL TVDevice::IsSupportLatencyTimer() {
  // The answer is taken from the call's result code alone: any success code gives 1, S_FALSE
  // included.
  const BOOL result = OnLatencyTimer([](ILatencyTimer* t) { return t->IsSupportLatencyTimer(); });
  Logger::Debug(m_pLogger, L"Device %s(%d) IsSupportLatencyTimer %s(%d)", LogName(), LogNumber(),
                static_cast<LPCWSTR>(GetDeviceDisplayName()), result);
  return result;
}

BOOL TVDevice::GetLatencyTimer(LONG* value) {
  // The lambda holds value by reference, which is fine because OnLatencyTimer runs it before
  // returning and doesn't store it.
  const BOOL result = OnLatencyTimer([&](ILatencyTimer* t) { return t->GetLatencyTimer(value); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetLatencyTimer %d(%d)", LogName(), LogNumber(),
                static_cast<int>(value ? *value : 0), result);
  return result;
}

BOOL TVDevice::SetLatencyTimer(LONG value) {
  const BOOL result = OnLatencyTimer([&](ILatencyTimer* t) { return t->SetLatencyTimer(value); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetLatencyTimer %d(%d)", LogName(), LogNumber(), static_cast<int>(value),
                result);
  return result;
}

}  // namespace ZANTITV::DEVICE
