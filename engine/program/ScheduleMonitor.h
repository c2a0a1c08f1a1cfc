// ScheduleMonitor.h: ScheduleMonitor, the program's client of the schedule service (connect,
// add, check, update, remove and list timer recordings, the sleep timer, the program to start),
// and its event sink CScheduleEvent, which turns the service's events into messages 1565 (a
// timer recording fired, lParam an owned entry) and WM_CLOSE for the owner window.
// Created and owned by the main window; connected from the device-initialisation thread, then
// used from the user-interface thread. The sink's handlers run on the service proxy's event
// thread under the sink's critical section and only post messages.
// Written over the entry type (the timer-recording entry of the device core) and its two
// record types, each holding `bytes` of the record's fixed size; the entry offers
// Entry(const Basic&), Entry(const Extended&), ToRecord(Basic&), ToRecord(Extended&) and
// GetApplicationName().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppMessages.h"
#include "engine/core/DebuggerOutput.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "engine/core/schedule/ScheduleProgram.h"
#include "engine/core/schedule/ScheduleRecord.h"
#include "outside/services/schedule/ScheduleEventSource.h"
#include "outside/services/schedule/ScheduleInterfaces.h"
#include "outside/services/schedule/ScheduleRules.h"
#include "outside/services/schedule/ServiceRecord.h"
#include "platform/base/Exception.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/sys/SyncObject.h"
#include "platform/win/WinUser.h"

namespace ZANTITV::PROGRAM {

inline constexpr const wchar_t* kScheduleApplicationName = L"ZantiQuorvane";

// Service error value -> the client's result (0 ok, 3-9 the entry statuses, 10 other).
int MapScheduleResult(int serviceError);

// The occurrence of a stored entry as the listing works it out at time now: once, the start;
// daily, today at the start's time or tomorrow when that is earlier than now; weekly, the first
// flagged day from today (today only when its time is not earlier than now).
int64_t ListedOccurrence(const zoutside::schedule::RecordFacts& entry, int64_t now);

// Writes the occurrence start and end fields of an extended record's bytes.
void WriteListedOccurrence(std::string* extended, int64_t now);

template <class Entry, class Basic, class Extended>
class CScheduleEventT : public zplatform::com::CDispatchSink {
 public:
  explicit CScheduleEventT(HWND owner) : CDispatchSink(zoutside::schedule::DIID_IScheduleServiceEvents), m_hOwner(owner) {
    AddMethod(6, L"OnActiveScheduleEx", {VT_VARIANT}, [this](VARIANT* a, VARIANT*) { return OnActive<Extended>(a[0], L"OnActiveScheduleEx"); });
    AddMethod(5, L"OnActiveSchedule", {VT_VARIANT}, [this](VARIANT* a, VARIANT*) { return OnActive<Basic>(a[0], L"OnActiveSchedule"); });
    AddMethod(3, L"OnInvokeCloseAP", {}, [this](VARIANT*, VARIANT*) {
      ZANTITV::BASE::WriteDebuggerOutput(L"OnInvokeCloseAP");
      // Safe to obey without a filter: only the same user's service reaches the sink.
      PostMessageW(m_hOwner, WM_CLOSE, 0, 0);
      return S_OK;
    });
  }
  // Waits until no handler runs (the client's ReleaseEventLock path).
  void ReleaseLock() { m_Lock.Unlock(); }

 private:
  template <class Record>
  HRESULT OnActive(const VARIANT& v, LPCWSTR what) {
    ZANTITV::BASE::WriteDebuggerOutput(what);
    CSingleLock lock(&m_Section, TRUE);
    // The record crosses by value; anything but a byte array of its exact size is dropped.
    std::string bytes;
    if (!m_hOwner || !zoutside::schedule::RecordFromVariant(v, sizeof(Record), &bytes)) return S_OK;
    auto record = std::make_unique<Record>();
    std::memcpy(record->bytes, bytes.data(), sizeof(Record));
    try {
      auto entry = std::make_unique<Entry>(*record);
      if (entry->GetApplicationName() != kScheduleApplicationName) return S_OK;
      if (PostMessageW(m_hOwner, zanti::msg::kScheduleActive, 0, reinterpret_cast<LPARAM>(entry.get())))
        entry.release();
    } catch (CException* e) {
      e->Delete();  // a record whose times do not build is dropped
    }
    return S_OK;
  }

  HWND m_hOwner;
  CCriticalSection m_Section;
  CSingleLock m_Lock{&m_Section};
};

template <class Entry, class Basic, class Extended>
class ScheduleMonitorT {
 public:
  using CScheduleEvent = CScheduleEventT<Entry, Basic, Extended>;

  explicit ScheduleMonitorT(HWND owner) : m_hOwner(owner), m_pLogger(ZANTITV::LOG::GetLogger(L"ScheduleMonitor")) {}
  ~ScheduleMonitorT() {
    m_Schedules.clear();
    UninitScheduleServ();
    ZANTITV::LOG::ReleaseLogger(m_pLogger);
  }
  ScheduleMonitorT(const ScheduleMonitorT&) = delete;
  ScheduleMonitorT& operator=(const ScheduleMonitorT&) = delete;

  // --- connection ---
  bool InitScheduleServ() {
    using namespace zoutside::schedule;
    IScheduleService* service = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ScheduleService, nullptr, CLSCTX_LOCAL_SERVER, IID_IScheduleService,
                                   reinterpret_cast<void**>(&service)))) {
      m_pService.Attach(service);
    } else {
      for (const IID* iid : {&IID_IScheduleServiceOld1, &IID_IScheduleServiceOld2, &IID_IScheduleServiceOld3}) {
        if (SUCCEEDED(CoCreateInstance(CLSID_ScheduleService, nullptr, CLSCTX_LOCAL_SERVER, *iid,
                                       reinterpret_cast<void**>(&service)))) {
          m_pService.Attach(service);
          return true;  // an older service: no events, no Initialize
        }
      }
      ZANTITV::BASE::WriteDebuggerOutput(L"[InitScheduleServ]CoCreateInstance Fail");
      return false;
    }
    m_pSink.Attach(new CScheduleEvent(m_hOwner));
    if (!AfxConnectionAdvise(m_pService, DIID_IScheduleServiceEvents, m_pSink, FALSE, &m_dwCookie)) {
      ZANTITV::BASE::WriteDebuggerOutput(L"[InitScheduleServ]AfxConnectionAdvise Fail");
      m_pSink.Release();
      return false;
    }
    if (FAILED(m_pService->Initialize())) {
      ZANTITV::BASE::WriteDebuggerOutput(L"[InitScheduleServ]Initialize Fail");
      UninitScheduleServ();
      return false;
    }
    return true;
  }

  // Harmless when called twice.
  void UninitScheduleServ() {
    if (m_pSink) {
      if (m_pService) {
        AfxConnectionUnadvise(m_pService, zoutside::schedule::DIID_IScheduleServiceEvents, m_pSink, FALSE, m_dwCookie);
      }
      m_pSink.Release();
    }
    if (m_pService) {
      m_pService->Uninitialize();
      m_pService.Release();
    }
  }

  // --- entries: 0 ok, 1 not connected, 3-9 statuses, 10 other ---
  int AddSchedule(const Entry& e) { return RecordOp<Basic>(e, L"AddSchedule(%d)", &IScheduleService::Add); }
  int AddScheduleEx(const Entry& e) { return RecordOp<Extended>(e, L"AddSchedule(%d)", &IScheduleService::AddEx); }
  int CheckAddingSchedule(const Entry& e) {
    return RecordOp<Basic>(e, L"CheckAddingSchedule(%d)", &IScheduleService::CheckAdd);
  }
  int UpdateSchedule(const Entry& e) { return UpdateOp<Basic>(e, &IScheduleService::Update); }
  int UpdateScheduleEx(const Entry& e) { return UpdateOp<Extended>(e, &IScheduleService::UpdateEx); }

  bool RemoveSchedule(const CString& recordId) {
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"RemoveSchedule)");
    if (!m_pService) return false;
    BSTR id = SysAllocString(recordId);
    const HRESULT hr = m_pService->Remove(id);
    SysFreeString(id);
    return SUCCEEDED(hr);
  }

  // The entries of this program, each with its occurrence worked out; the list owns them until
  // the next call. Records the service sends of another size, or whose times do not build, are
  // skipped.
  std::vector<Entry*> GetSchedules() {
    m_Schedules.clear();
    std::vector<Entry*> out;
    int count = 0;
    if (!m_pService || FAILED(m_pService->GetCount(&count))) return out;
    const int64_t now = static_cast<int64_t>(::time(nullptr));
    for (int i = 0; i < count; ++i) {
      Extended ext{};
      if (FAILED(m_pService->GetScheduleEx(i, ext.bytes))) continue;
      std::string bytes(reinterpret_cast<const char*>(ext.bytes), sizeof ext.bytes);
      const bool useExtended = zoutside::schedule::ReadFacts(bytes).hasChannelTexts;
      if (!useExtended) {
        Basic basic{};
        if (FAILED(m_pService->GetSchedule(i, basic.bytes))) continue;
        bytes = *zoutside::schedule::ToExtended(std::string(reinterpret_cast<const char*>(basic.bytes), sizeof basic.bytes));
      }
      WriteListedOccurrence(&bytes, now);
      try {
        std::unique_ptr<Entry> entry;
        if (useExtended) {
          std::memcpy(ext.bytes, bytes.data(), sizeof ext.bytes);
          entry = std::make_unique<Entry>(ext);
        } else {
          Basic basic{};
          const std::string b = zoutside::schedule::ToBasic(bytes);
          std::memcpy(basic.bytes, b.data(), sizeof basic.bytes);
          entry = std::make_unique<Entry>(basic);
        }
        if (entry->GetApplicationName() != kScheduleApplicationName) continue;
        out.push_back(entry.get());
        m_Schedules.push_back(std::move(entry));
      } catch (CException* e) {
        e->Delete();
      }
    }
    return out;
  }

  // --- sleep timer, wake-up, program to start ---
  bool SetWakeUp(int value) {
    const HRESULT hr = m_pService ? m_pService->SetWakeUp(value) : E_FAIL;
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"SetWakeUp %d(%d)", value, static_cast<int>(hr));
    return m_pService && SUCCEEDED(hr);
  }
  void SetBeginAP(const CString& programPath) {
    BSTR path = SysAllocString(programPath);
    if (!m_pService || FAILED(m_pService->SetBeginAP(path))) ZANTITV::LOG::Logger::Debug(m_pLogger, L"SetBeginAP fail");
    SysFreeString(path);
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"Exit SetBeginApPath");
  }
  bool GetSleepTime(int& mode, int& seconds) {
    const HRESULT hr = m_pService ? m_pService->GetSleepTime(&mode, &seconds) : E_FAIL;
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"GetSleepTime %d, %d(%d)", mode, seconds, static_cast<int>(hr));
    return m_pService && SUCCEEDED(hr);
  }
  bool SetSleepTime(int mode, int seconds) {
    const HRESULT hr = m_pService ? m_pService->SetSleepTime(mode, seconds) : E_FAIL;
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"SetSleepTime %d, %d(%d)", mode, seconds, static_cast<int>(hr));
    return m_pService && SUCCEEDED(hr);
  }
  bool CancelSleepTime() {
    const HRESULT hr = m_pService ? m_pService->CancelSleepTime() : E_FAIL;
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"CancelSleepTime(%d)", static_cast<int>(hr));
    return m_pService && SUCCEEDED(hr);
  }
  void ReleaseEventLock() {
    if (m_pSink) static_cast<CScheduleEvent*>(m_pSink.p)->ReleaseLock();
  }

 private:
  template <class Record, class Call>
  int RecordOp(const Entry& e, LPCWSTR logLine, Call call) {
    int result = 1;
    if (m_pService) {
      Record record{};
      e.ToRecord(record);
      int err = -1;
      const HRESULT hr = (m_pService.p->*call)(record.bytes, &err);
      result = SUCCEEDED(hr) ? 0 : MapScheduleResult(err);
    }
    ZANTITV::LOG::Logger::Debug(m_pLogger, logLine, result);
    return result;
  }
  template <class Record, class Call>
  int UpdateOp(const Entry& e, Call call) {
    int result = 1;
    if (m_pService) {
      Record record{};
      e.ToRecord(record);
      int err = -1;
      const HRESULT hr = (m_pService.p->*call)(record.bytes, -1, &err);
      result = SUCCEEDED(hr) ? 0 : MapScheduleResult(err);
    }
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"UpdateSchedule(%d)", result);
    return result;
  }

  HWND m_hOwner;
  ZANTITV::LOG::Logger* m_pLogger;
  std::vector<std::unique_ptr<Entry>> m_Schedules;
  CComPtr<IScheduleService> m_pService;
  CComPtr<IDispatch> m_pSink;
  DWORD m_dwCookie = 0;
};

// The program's client and sink, over the device core's timer-recording entry.
using ScheduleMonitor = ScheduleMonitorT<ZANTITV::SCHEDULE::ScheduleProgram, ZANTITV::SCHEDULE::ScheduleServiceRecord,
                                         ZANTITV::SCHEDULE::ScheduleServiceRecordEx>;
using CScheduleEvent = CScheduleEventT<ZANTITV::SCHEDULE::ScheduleProgram, ZANTITV::SCHEDULE::ScheduleServiceRecord,
                                       ZANTITV::SCHEDULE::ScheduleServiceRecordEx>;

}  // namespace ZANTITV::PROGRAM
