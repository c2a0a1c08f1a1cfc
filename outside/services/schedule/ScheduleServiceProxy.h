// ScheduleServiceProxy.h: CScheduleServiceProxy, the schedule service as the program holds it:
// a local-server object whose calls cross to the zanti-schedule daemon over its socket (records
// by value, texts as UTF-8) and whose connection point raises the daemon's events.
// Created through the class table (kScheduleServiceClass); creation starts the daemon when none
// answers and waits at most kStartTimeoutMs. The daemon's user id is checked on connect.
// Calls may come from any thread (one at a time on the wire); events are raised on the proxy's
// event thread, never under its call lock, so a sink may call back in. A daemon that died is
// reached again (started when needed) by the next call and by the event thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "outside/services/remote/EarlyBound.h"
#include "outside/services/schedule/ScheduleEventSource.h"
#include "outside/services/schedule/ScheduleInterfaces.h"
#include "outside/services/schedule/ScheduleProtocol.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ComPtr.h"

namespace zoutside::schedule {

inline constexpr int kStartTimeoutMs = 5000;
inline constexpr int kCallTimeoutMs = 5000;

class CScheduleServiceProxy
    : public zplatform::com::CUnknownImpl<zoutside::remote::CEarlyBound<IScheduleService>, IConnectionPointContainer> {
 public:
  CScheduleServiceProxy();
  // Reaches the daemon, starting it when needed; CO_E_SERVER_EXEC_FAILURE when it does not
  // answer in time, E_ACCESSDENIED when the socket belongs to another user.
  HRESULT Connect();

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

  // --- IConnectionPointContainer ---
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

 private:
  ~CScheduleServiceProxy() override;
  void* QueryExtraInterface(REFIID riid) override;

  // One request and its reply; reconnects once when the daemon is gone before it was sent.
  HRESULT Call(const Packet& request, Packet* reply);
  HRESULT RecordCall(Op op, const BYTE* record, size_t size, int flag, int* pErr);
  HRESULT GetRecord(Op op, int index, BYTE* record, size_t size);
  HRESULT TextCall(Op op, BSTR text);
  void EventLoop();
  // An event connection that sent kInitialize, or -1.
  int OpenEventConnection();
  void Raise(uint32_t dispid, const std::string& record);

  std::mutex callMutex_;
  int fd_ = -1;  // GUARDED_BY(callMutex_)

  std::mutex lifeMutex_;  // serialises Initialize and Uninitialize
  std::thread eventThread_;  // GUARDED_BY(lifeMutex_)
  std::atomic<bool> stop_{false};
  int stopFd_ = -1;  // GUARDED_BY(lifeMutex_): wakes the event thread to end
  CScheduleEventSource source_{this};
};

// The class-table entry: a new proxy per creation, connected, answering riid.
HRESULT CreateScheduleService(REFIID riid, void** ppv);
inline constexpr zplatform::com::ClassEntry kScheduleServiceClass = {&CLSID_ScheduleService, CLSCTX_LOCAL_SERVER,
                                                                     &CreateScheduleService};

}  // namespace zoutside::schedule
