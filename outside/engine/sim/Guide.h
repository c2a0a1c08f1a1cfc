// Guide.h: the sim's guide behind a digital graph: the tuned service's events (from the air,
// times counted from when the air was received) in every DVB and ATSC record form, present and
// following by the clock, the view windows' ratings, the rating-region tables, and the table
// file: written at the storage path, rewritten with a post of the change message whenever the
// air announces a new table version. Event pushes (1026, 1) go to a registered callback 100 ms
// after registration, under the registration rule. Callers' threads and the engine thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "outside/engine/boundary/GuideInterfaces.h"
#include "outside/engine/sim/CallbackSlot.h"
#include "outside/engine/sim/DigitalFrontend.h"
#include "outside/engine/sim/Zonview.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class Guide {
 public:
  // frontend and view: the graph's own, which outlive this.
  Guide(const DigitalFrontend* frontend, const Zonview* view) : frontend_(frontend), view_(view) {}
  ~Guide();
  Guide(const Guide&) = delete;
  Guide& operator=(const Guide&) = delete;

  HRESULT IDvbEpgSetting_RegisterEventCallback(DvbEpgProc proc, LONG enable, LONG two, LONG argument, void* context);
  HRESULT IDvbEpgSetting_GetEventCount(LONG* count) { return EventCount(count); }
  HRESULT IDvbEpgSetting_GetEvent(LONG index, DvbEventRecordBytes* event) { return DvbEventAt(index, event); }
  HRESULT IDvbEpgSetting_GetPresentFollowing(DvbEventRecordBytes* present, DvbEventRecordBytes* following) {
    return DvbPresentFollowing(present, following);
  }
  HRESULT IDvbEpgSetting2_RegisterEventCallback2(DvbEpgProc2 proc, LONG enable, LONG two, LONG argument, void* context);
  HRESULT IDvbEpgSetting2_GetEventCount2(LONG* count) { return EventCount(count); }
  HRESULT IDvbEpgSetting2_GetEvent2(LONG index, DvbEventRecord2Bytes* event) { return DvbEventAt(index, event); }
  HRESULT IDvbEpgSetting2_GetPresentFollowing2(DvbEventRecord2Bytes* present, DvbEventRecord2Bytes* following) {
    return DvbPresentFollowing(present, following);
  }
  HRESULT IAtscEpgSetting_RegisterEventCallback(AtscEpgProc proc, LONG enable, LONG argument, void* context);
  HRESULT IAtscEpgSetting_GetEventCount(LONG* count) { return EventCount(count); }
  HRESULT IAtscEpgSetting_GetEvent(LONG index, AtscEventRecordBytes* event) { return AtscEventAt(index, event); }
  HRESULT IAtscEpgSetting2_RegisterEventCallback2(AtscEpgProc2 proc, LONG enable, LONG argument, void* context);
  HRESULT IAtscEpgSetting2_GetEventCount2(LONG* count) { return EventCount(count); }
  HRESULT IAtscEpgSetting2_GetEvent2(LONG index, AtscEventRecord2Bytes* event) { return AtscEventAt(index, event); }
  HRESULT IAtscEpgSetting2_GetCurrentNext2(AtscEventRecord2Bytes* current, AtscEventRecord2Bytes* next) {
    return AtscCurrentNext(-1, current, next);
  }
  HRESULT IAtscEpgSetting3_RegisterEventCallback3(AtscEpgProc3 proc, LONG enable, LONG argument, void* context);
  HRESULT IAtscEpgSetting3_GetEventCount3(LONG* count) { return EventCount(count); }
  HRESULT IAtscEpgSetting3_GetEvent3(LONG index, AtscEventRecord3Bytes* event) { return AtscEventAt(index, event); }
  HRESULT IAtscEpgSetting3_GetCurrentNext3(AtscEventRecord3Bytes* current, AtscEventRecord3Bytes* next) {
    return AtscCurrentNext(-1, current, next);
  }
  // A view window's events are those of the service the multi-programme view shows in it.
  HRESULT IZonviewRatingSetting_GetDvbRating(LONG index, ZonviewRatingRecordBytes* present,
                                             ZonviewRatingRecordBytes* following);
  HRESULT IZonviewRatingSetting_GetAtscEvents(LONG index, AtscEventRecord2Bytes* current, AtscEventRecord2Bytes* next) {
    return AtscCurrentNext(index, current, next);
  }
  HRESULT IZonviewRatingSetting2_GetAtscEvents3(LONG index, AtscEventRecord3Bytes* current, AtscEventRecord3Bytes* next) {
    return AtscCurrentNext(index, current, next);
  }
  HRESULT IRrtSetting_GetRrtCount(LONG* count);
  HRESULT IRrtSetting_GetRrt(LONG index, BYTE* table);
  // The path takes the tables at once; E_INVALIDARG when the file cannot be written.
  HRESULT IAtscSetting3_SetRrtStoragePath(const char16_t* path);
  // A null window ends the notices.
  HRESULT IAtscSetting3_SetRrtChangeNotify(HWND wnd, LONG msg);

 private:
  struct Events {
    std::shared_ptr<const Air> air;
    const AirCarrier* carrier = nullptr;
    const AirService* service = nullptr;
  };
  // The events of the tuned service (window -1) or of a view window's service.
  bool EventsOf(LONG window, Events* out) const;
  // Present (start <= now < end) and the event after it, as indexes; -1 when none.
  static void PresentAndNext(const Events& e, int* present, int* next);
  HRESULT EventCount(LONG* count);
  template <typename Bytes>
  HRESULT DvbEventAt(LONG index, Bytes* event);
  template <typename Bytes>
  HRESULT DvbPresentFollowing(Bytes* present, Bytes* following);
  template <typename Bytes>
  HRESULT AtscEventAt(LONG index, Bytes* event);
  template <typename Bytes>
  HRESULT AtscCurrentNext(LONG window, Bytes* current, Bytes* next);
  // Registers or removes a push slot and schedules the push.
  template <typename Proc, typename Bytes>
  HRESULT Register(CallbackSlot<Proc>& slot, Proc proc, LONG enable, LONG argument, void* context);
  // Writes the tables to the path; true when written. Caller holds mutex_.
  bool WriteTables(const Air& air) REQUIRES(mutex_);
  void CheckTables();

  const DigitalFrontend* frontend_;
  const Zonview* view_;
  CallbackSlot<DvbEpgProc> dvb_;
  CallbackSlot<DvbEpgProc2> dvb2_;
  CallbackSlot<AtscEpgProc> atsc_;
  CallbackSlot<AtscEpgProc2> atsc2_;
  CallbackSlot<AtscEpgProc3> atsc3_;
  zplatform::sys::Mutex mutex_;
  std::string rrtPath_ GUARDED_BY(mutex_);           // UTF-8
  std::vector<int> rrtVersions_ GUARDED_BY(mutex_);  // the versions last written
  HWND rrtWnd_ GUARDED_BY(mutex_) = nullptr;
  UINT rrtMsg_ GUARDED_BY(mutex_) = 0;
  bool checking_ GUARDED_BY(mutex_) = false;
};

}  // namespace zoutside::engine
