// FakeScheduleService.h: an in-process stand-in for the schedule service, so that tests of the
// program's client and its callers run without the daemon: it keeps records in memory, answers
// scripted results per operation, journals the calls and fires events on the test's thread.
// Registered in the class table for the service's class by ScopedFakeScheduleService.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "outside/services/remote/EarlyBound.h"
#include "outside/services/schedule/ScheduleEventSource.h"
#include "outside/services/schedule/ScheduleInterfaces.h"
#include "outside/services/schedule/ScheduleProtocol.h"
#include "platform/com/ComPtr.h"

namespace zoutside::schedule::testing {

class CFakeScheduleService
    : public zplatform::com::CUnknownImpl<zoutside::remote::CEarlyBound<IScheduleService>, IConnectionPointContainer> {
 public:
  CFakeScheduleService();

  // --- what a test scripts and reads ---
  struct Script {
    HRESULT hr = S_OK;
    int err = -1;  // -1: the error value is left unset
  };
  void SetResult(Op op, HRESULT hr, int err = -1);
  // Answers only the three older interface ids (no connection point is asked for then).
  void SetOnlyOlderInterfaces(bool only) { olderOnly_ = only; }
  std::vector<Op> Calls() const;
  std::vector<std::string> Records() const;  // extended records, in order
  void AddRecordForTesting(const std::string& record);  // either size
  // Calls the sinks' method dispid with the record as a byte-array variant (none for 3).
  int Fire(uint32_t dispid, const std::string& record);
  std::wstring BeginAP() const;
  int SleepMode() const { return sleepMode_; }
  int SleepSeconds() const { return sleepSeconds_; }

  // --- IScheduleService ---
  HRESULT GetCount(int* pCount) override;
  HRESULT Remove(BSTR recordId) override;
  HRESULT Initialize() override;
  HRESULT Uninitialize() override;
  HRESULT SetWakeUp(int value) override;
  HRESULT SetBeginAP(BSTR path) override;
  HRESULT GetSleepTime(int* pMode, int* pSeconds) override;
  HRESULT SetSleepTime(int mode, int seconds) override;
  HRESULT CancelSleepTime() override;
  HRESULT Update(const BYTE* basic, int flag, int* pErr) override;
  HRESULT Add(const BYTE* basic, int* pErr) override;
  HRESULT GetSchedule(int index, BYTE* basic) override;
  HRESULT CheckAdd(const BYTE* basic, int* pErr) override;
  HRESULT AddEx(const BYTE* extended, int* pErr) override;
  HRESULT GetScheduleEx(int index, BYTE* extended) override;
  HRESULT UpdateEx(const BYTE* extended, int flag, int* pErr) override;
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 private:
  ~CFakeScheduleService() override = default;
  void* QueryExtraInterface(REFIID riid) override;
  // Journals op and answers its script; the error value is written when the script sets one.
  HRESULT Answer(Op op, int* pErr);
  HRESULT Store(Op op, const BYTE* record, size_t size, bool update, int* pErr);

  mutable std::mutex mutex_;
  std::map<Op, Script> scripts_;      // GUARDED_BY(mutex_)
  std::vector<Op> calls_;             // GUARDED_BY(mutex_)
  std::vector<std::string> records_;  // GUARDED_BY(mutex_)
  std::wstring beginAP_;              // GUARDED_BY(mutex_)
  int sleepMode_ = 0, sleepSeconds_ = 0;
  bool olderOnly_ = false;
  CScheduleEventSource source_{this};
};

// Registers a fake (kept alive here) as the service's class for the test's life.
class ScopedFakeScheduleService {
 public:
  ScopedFakeScheduleService();
  ~ScopedFakeScheduleService();
  CFakeScheduleService* operator->() const { return fake_; }
  CFakeScheduleService* get() const { return fake_; }

 private:
  CComPtr<CFakeScheduleService> fake_;
  DWORD cookie_ = 0;
  HRESULT registered_ = E_FAIL;
};

}  // namespace zoutside::schedule::testing
