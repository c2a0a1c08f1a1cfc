// RecordingBlaster.cpp: the recording stand-in and its registration.
#include "outside/services/irblaster/testing/RecordingBlaster.h"

#include "platform/com/ClassTable.h"
#include "platform/com/ComPtr.h"
#include "platform/sys/Clock.h"

namespace zoutside::irblaster::testing {
namespace {

std::mutex g_mutex;
BlasterScript g_script;                    // GUARDED_BY(g_mutex)
CComPtr<IZantiIrBlaster> g_last;           // GUARDED_BY(g_mutex)

HRESULT CreateRecording(REFIID riid, void** ppv) {
  CComPtr<IZantiIrBlaster> blaster;
  {
    std::lock_guard lk(g_mutex);
    blaster.Attach(new CRecordingBlaster(g_script));
    g_last = blaster;
  }
  return blaster->QueryInterface(riid, ppv);
}

std::wstring Text(LPCWSTR s) { return s ? s : L"(null)"; }

}  // namespace

HRESULT CRecordingBlaster::Record(BlasterCall call) {
  call.tick = GetTickCount64();
  // Decided before the call is moved into the list.
  const HRESULT answer = call.operation == "Initialize" ? S_OK : script_.result;
  std::lock_guard lk(mutex_);
  if (call.operation == "SendPower") ++powerKeys_;
  calls_.push_back(std::move(call));
  return answer;
}

HRESULT CRecordingBlaster::Initialize() { return Record({"Initialize", L"", L"", L"", L"", -1, 0}); }

HRESULT CRecordingBlaster::SendKey(LPCWSTR application, LPCWSTR device, LPCWSTR keyText, LPCWSTR secondText) {
  return Record({"SendKey", Text(application), Text(device), Text(keyText), Text(secondText), -1, 0});
}

HRESULT CRecordingBlaster::SendPower(LPCWSTR application, LPCWSTR device) {
  return Record({"SendPower", Text(application), Text(device), L"", L"", -1, 0});
}

HRESULT CRecordingBlaster::ChannelStep(LPCWSTR application, LPCWSTR device, LONG step) {
  return Record({"ChannelStep", Text(application), Text(device), L"", L"", step, 0});
}

std::vector<BlasterCall> CRecordingBlaster::Calls() const {
  std::lock_guard lk(mutex_);
  return calls_;
}

bool CRecordingBlaster::SignalPresent() const {
  std::lock_guard lk(mutex_);
  return powerKeys_ >= script_.powerKeysUntilSignal;
}

ScopedRecordingBlaster::ScopedRecordingBlaster(BlasterScript script) {
  {
    std::lock_guard lk(g_mutex);
    g_script = script;
    g_last.Release();
  }
  const zplatform::com::ClassEntry entry = {&CLSID_ZantiIrBlaster, CLSCTX_LOCAL_SERVER, &CreateRecording};
  registered_ = zplatform::com::RegisterClassTable(&entry, 1, &cookie_);
}

ScopedRecordingBlaster::~ScopedRecordingBlaster() {
  if (SUCCEEDED(registered_)) zplatform::com::RevokeClassTable(&cookie_, 1);
  std::lock_guard lk(g_mutex);
  g_last.Release();
}

CRecordingBlaster* ScopedRecordingBlaster::Last() const {
  std::lock_guard lk(g_mutex);
  return static_cast<CRecordingBlaster*>(g_last.p);
}

}  // namespace zoutside::irblaster::testing
