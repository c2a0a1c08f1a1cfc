// ScheduleInterfaces.h: the boundary of the schedule service: its class, its dual interface
// (the current one and three older ids the same object answers), and the outgoing event
// interface that the program's client binds by id.
#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/com/Dispatch.h"

namespace zoutside::schedule {

inline constexpr CLSID CLSID_ScheduleService = zplatform::base::GuidFromText("{7A250EA2-1268-4485-A095-A9BD2CA2CDD1}");
inline constexpr IID IID_IScheduleService = zplatform::base::GuidFromText("{45468B52-B0E4-42CE-A4DA-C3C1B2453931}");
inline constexpr IID IID_IScheduleServiceOld1 = zplatform::base::GuidFromText("{11DFDD38-FD59-41D7-ABE5-DD077391A49A}");
inline constexpr IID IID_IScheduleServiceOld2 = zplatform::base::GuidFromText("{9956EC9D-F4FC-4E7D-8392-83223C8EFFEB}");
inline constexpr IID IID_IScheduleServiceOld3 = zplatform::base::GuidFromText("{3F9E616E-0D08-4121-A659-B8157C164FC4}");
// Outgoing: DISPID 6 OnActiveScheduleEx (VARIANT), 5 OnActiveSchedule (VARIANT), 3
// OnInvokeCloseAP (). The VARIANT is VT_ARRAY | VT_UI1 holding the record's bytes.
inline constexpr IID DIID_IScheduleServiceEvents = zplatform::base::GuidFromText("{C229AA37-5D04-446D-A560-E03292DFFBD5}");

// Failure of the local server to start within its time (CO_E_SERVER_EXEC_FAILURE).
#define CO_E_SERVER_EXEC_FAILURE _HRESULT_TYPEDEF_(0x80080005L)

}  // namespace zoutside::schedule

// The service's interface. Its own methods follow IDispatch's in position order (the comment
// gives each one's position); the positions between them are never called and not declared.
// Every call answers an HRESULT; E_FAIL when the service is gone and cannot be reached again. Record
// calls take the record's bytes (basic 5304, extended 6328) and set *pErr to the service's
// error value when the call fails on a check (0 ok, 1 empty id, 2 no duration, 3 over a day,
// 4 no programme, 5 once start passed, 6 weekly without day, 7 conflict, 8 bad start time,
// 9 unknown id, 10 id already stored; -1 when the store failed).
struct IScheduleService : IDispatch {
  virtual HRESULT GetCount(int* pCount) = 0;                                  // 1
  virtual HRESULT Remove(BSTR recordId) = 0;                                  // 2; E_INVALIDARG: unknown id
  virtual HRESULT Initialize() = 0;                                           // 7: events start
  virtual HRESULT Uninitialize() = 0;                                         // 8
  virtual HRESULT SetWakeUp(int value) = 0;                                   // 10: stored; nothing is woken
  virtual HRESULT SetBeginAP(BSTR path) = 0;                                  // 12: only the installed program
  virtual HRESULT GetSleepTime(int* pMode, int* pSeconds) = 0;                // 13: 0, 0 when none runs
  virtual HRESULT SetSleepTime(int mode, int seconds) = 0;                    // 14: mode 0-5, 1 s to 7 days
  virtual HRESULT CancelSleepTime() = 0;                                      // 15
  virtual HRESULT Update(const BYTE* basic, int flag, int* pErr) = 0;        // 22
  virtual HRESULT Add(const BYTE* basic, int* pErr) = 0;                     // 23
  virtual HRESULT GetSchedule(int index, BYTE* basic) = 0;                   // 25
  virtual HRESULT CheckAdd(const BYTE* basic, int* pErr) = 0;                // 26
  virtual HRESULT AddEx(const BYTE* extended, int* pErr) = 0;                // 27
  virtual HRESULT GetScheduleEx(int index, BYTE* extended) = 0;              // 28
  virtual HRESULT UpdateEx(const BYTE* extended, int flag, int* pErr) = 0;   // 30
};
DECLARE_INTERFACE_IID(IScheduleService, zoutside::schedule::IID_IScheduleService);
