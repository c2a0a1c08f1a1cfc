// FakeScheduleService.cpp: the in-memory service, its scripts and its journal.
#include "outside/services/schedule/testing/FakeScheduleService.h"

#include <algorithm>
#include <cstring>

#include "outside/services/schedule/ServiceRecord.h"
#include "platform/base/Utf.h"
#include "platform/com/Bstr.h"

namespace zoutside::schedule::testing {
namespace {

CFakeScheduleService* g_current = nullptr;  // the registered fake; tests run one at a time per process

HRESULT CreateFake(REFIID riid, void** ppv) {
  if (!g_current) return REGDB_E_CLASSNOTREG;
  return g_current->QueryInterface(riid, ppv);
}

}  // namespace

CFakeScheduleService::CFakeScheduleService() = default;

HRESULT CFakeScheduleService::QueryInterface(REFIID riid, void** ppv) {
  if (olderOnly_ && ppv && (riid == IID_IScheduleService || riid == IID_IConnectionPointContainer)) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  return CUnknownImpl::QueryInterface(riid, ppv);
}

void* CFakeScheduleService::QueryExtraInterface(REFIID riid) {
  if (riid == IID_IDispatch || riid == IID_IScheduleServiceOld1 || riid == IID_IScheduleServiceOld2 ||
      riid == IID_IScheduleServiceOld3) {
    return static_cast<IScheduleService*>(this);
  }
  return nullptr;
}

void CFakeScheduleService::SetResult(Op op, HRESULT hr, int err) {
  std::lock_guard lk(mutex_);
  scripts_[op] = {hr, err};
}

std::vector<Op> CFakeScheduleService::Calls() const {
  std::lock_guard lk(mutex_);
  return calls_;
}

std::vector<std::string> CFakeScheduleService::Records() const {
  std::lock_guard lk(mutex_);
  return records_;
}

void CFakeScheduleService::AddRecordForTesting(const std::string& record) {
  std::lock_guard lk(mutex_);
  records_.push_back(*ToExtended(record));
}

std::wstring CFakeScheduleService::BeginAP() const {
  std::lock_guard lk(mutex_);
  return beginAP_;
}

int CFakeScheduleService::Fire(uint32_t dispid, const std::string& record) { return source_.Fire(dispid, record); }

HRESULT CFakeScheduleService::Answer(Op op, int* pErr) {
  std::lock_guard lk(mutex_);
  calls_.push_back(op);
  const auto it = scripts_.find(op);
  if (it == scripts_.end()) return S_OK;
  if (pErr && it->second.err != -1) *pErr = it->second.err;
  return it->second.hr;
}

HRESULT CFakeScheduleService::Store(Op op, const BYTE* record, size_t size, bool update, int* pErr) {
  const HRESULT hr = Answer(op, pErr);
  if (FAILED(hr) || op == kCheckAdd) return hr;
  const std::string ext = *ToExtended(std::string_view(reinterpret_cast<const char*>(record), size));
  std::lock_guard lk(mutex_);
  const std::u16string id = ReadText(ext, ext::kRecordId);
  for (std::string& r : records_) {
    if (update && ReadText(r, ext::kRecordId) == id) return r = ext, hr;
  }
  if (!update) records_.push_back(ext);
  return hr;
}

HRESULT CFakeScheduleService::GetCount(int* pCount) {
  const HRESULT hr = Answer(kGetCount, nullptr);
  std::lock_guard lk(mutex_);
  if (SUCCEEDED(hr)) *pCount = static_cast<int>(records_.size());
  return hr;
}

HRESULT CFakeScheduleService::Remove(BSTR recordId) {
  const HRESULT hr = Answer(kRemove, nullptr);
  if (FAILED(hr)) return hr;
  const std::u16string id = zplatform::base::WideToUtf16(recordId ? recordId : L"");
  std::lock_guard lk(mutex_);
  for (auto it = records_.begin(); it != records_.end(); ++it) {
    if (ReadText(*it, ext::kRecordId) == id) return records_.erase(it), S_OK;
  }
  return E_INVALIDARG;
}

HRESULT CFakeScheduleService::Initialize() { return Answer(kInitialize, nullptr); }
HRESULT CFakeScheduleService::Uninitialize() { return Answer(kUninitialize, nullptr); }
HRESULT CFakeScheduleService::SetWakeUp(int) { return Answer(kSetWakeUp, nullptr); }

HRESULT CFakeScheduleService::SetBeginAP(BSTR path) {
  const HRESULT hr = Answer(kSetBeginAP, nullptr);
  std::lock_guard lk(mutex_);
  if (SUCCEEDED(hr)) beginAP_ = path ? path : L"";
  return hr;
}

HRESULT CFakeScheduleService::GetSleepTime(int* pMode, int* pSeconds) {
  const HRESULT hr = Answer(kGetSleepTime, nullptr);
  if (SUCCEEDED(hr)) *pMode = sleepMode_, *pSeconds = sleepSeconds_;
  return hr;
}

HRESULT CFakeScheduleService::SetSleepTime(int mode, int seconds) {
  const HRESULT hr = Answer(kSetSleepTime, nullptr);
  if (SUCCEEDED(hr)) sleepMode_ = mode, sleepSeconds_ = seconds;
  return hr;
}

HRESULT CFakeScheduleService::CancelSleepTime() {
  const HRESULT hr = Answer(kCancelSleepTime, nullptr);
  if (SUCCEEDED(hr)) sleepMode_ = 0, sleepSeconds_ = 0;
  return hr;
}

HRESULT CFakeScheduleService::Update(const BYTE* r, int, int* e) { return Store(kUpdate, r, kBasicRecordSize, true, e); }
HRESULT CFakeScheduleService::Add(const BYTE* r, int* e) { return Store(kAdd, r, kBasicRecordSize, false, e); }
HRESULT CFakeScheduleService::CheckAdd(const BYTE* r, int* e) { return Store(kCheckAdd, r, kBasicRecordSize, false, e); }
HRESULT CFakeScheduleService::AddEx(const BYTE* r, int* e) { return Store(kAddEx, r, kExtendedRecordSize, false, e); }
HRESULT CFakeScheduleService::UpdateEx(const BYTE* r, int, int* e) { return Store(kUpdateEx, r, kExtendedRecordSize, true, e); }

HRESULT CFakeScheduleService::GetSchedule(int index, BYTE* basic) {
  const HRESULT hr = Answer(kGetSchedule, nullptr);
  std::lock_guard lk(mutex_);
  if (FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= records_.size()) return E_INVALIDARG;
  const std::string b = ToBasic(records_[static_cast<size_t>(index)]);
  std::copy(b.begin(), b.end(), basic);
  return hr;
}

HRESULT CFakeScheduleService::GetScheduleEx(int index, BYTE* extended) {
  const HRESULT hr = Answer(kGetScheduleEx, nullptr);
  std::lock_guard lk(mutex_);
  if (FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= records_.size()) return E_INVALIDARG;
  std::memcpy(extended, records_[static_cast<size_t>(index)].data(), kExtendedRecordSize);
  return hr;
}

HRESULT CFakeScheduleService::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT CFakeScheduleService::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) { return source_.Find(riid, ppCP); }

// --- ScopedFakeScheduleService ---

ScopedFakeScheduleService::ScopedFakeScheduleService() {
  fake_.Attach(new CFakeScheduleService());
  g_current = fake_;
  static const zplatform::com::ClassEntry entry = {&CLSID_ScheduleService, CLSCTX_LOCAL_SERVER, &CreateFake};
  registered_ = zplatform::com::RegisterClassTable(&entry, 1, &cookie_);
}

ScopedFakeScheduleService::~ScopedFakeScheduleService() {
  if (SUCCEEDED(registered_)) zplatform::com::RevokeClassTable(&cookie_, 1);
  g_current = nullptr;
}

}  // namespace zoutside::schedule::testing
