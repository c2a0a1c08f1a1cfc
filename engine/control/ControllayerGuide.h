// ControllayerGuide.h: the control layer's programme guide: one guide list per service seen,
// the one collection thread that pulls a device's gathered events into them, the now/next
// query, the rating operations, and the cache file "epg.dat" that keeps the lists between runs.
// Threads: the collection thread appends lists and merges events while the user-interface
// thread (and the channel-step workers that tune) read and select them. GuideLists guards its
// vector with its own mutex and never removes a list while the layer lives, so a list pointer
// handed out stays valid; each list guards its events itself.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/control/LayerDevices.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/EpgList.h"
#include "platform/base/Archive.h"
#include "platform/sys/ThreadSafety.h"

namespace ZANTITV::CONTROL {

// The (dimension, value) pairs of a content advisory.
using RatingPairs = std::vector<std::pair<int, int>>;

// The list of guide lists, in the order they were made or read.
class GuideLists {
 public:
  int GetCount() const;
  // The list at index, or null outside; it lives as long as the layer.
  CEpgList* GetAt(int index) const;
  // The first list with both keys; when none has them, a new empty one appended.
  CEpgList* FindOrAppend(int frequency, int serviceId);
  void Append(std::unique_ptr<CEpgList> list);
  // Every list in order, for the cache; callers make sure no collection runs.
  std::vector<CEpgList*> Snapshot() const;

 private:
  mutable zplatform::sys::Mutex m_Lock;
  std::deque<std::unique_ptr<CEpgList>> m_Lists GUARDED_BY(m_Lock);
};

class ControllayerGuide {
 public:
  ControllayerGuide();
  // Stops a collection still running, so the thread never outlives the lists.
  virtual ~ControllayerGuide();
  ControllayerGuide(const ControllayerGuide&) = delete;
  ControllayerGuide& operator=(const ControllayerGuide&) = delete;

  // --- the lists ---
  virtual GuideLists* GetEpgList();
  // The list of the programme a device was tuned to, or null before any digital tuning.
  CEpgList* GetCurrentEpgList() const { return m_pCurrent.load(); }
  // Merges a copy into the current list; dropped without one.
  void AddEPG(CEpgEntry* entry);
  // The device's push road; context is the layer's guide.
  static void EpgEventCallback(CEpgEntry* entry, void* context);
  // 1 with copies of the event running now and the one after it. 0 without a current list,
  // when nothing runs now, or when the present event is the last one (then only now is filled).
  BOOL GetNowNextEPG(CEpgEntry* now, CEpgEntry* next);
  // After a digital programme was tuned on the device: the list with the programme's frequency
  // plus offset and service id becomes current (made when new); with startGuide set the
  // device's collection starts. The caller has cancelled the device's collection before.
  void SelectGuideForProgram(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program, BOOL startGuide);

  // --- the collection thread ---
  // 0 when a collection runs for any device, without a current list, for a bad index, or when
  // the thread cannot be made; else the thread's resumption result (1).
  virtual DWORD StartEPGThread(int index);
  // 1 while a collection runs for the device.
  virtual BOOL IsParsingEPG(int index) const;
  // Stops the device's collection and waits for its thread; 0 for a bad index. The thread
  // holds the device itself, so unloading a device cancels first.
  virtual BOOL CancelEPGThread(int index);
  // A counted pause: Suspend returns once the thread is at a point where it holds no lock (so
  // the caller may read every list), answering the previous pause count; Resume undoes one
  // pause and answers the count before it. (DWORD)-1 from both without a collection thread.
  DWORD SuspendEPGThread();
  DWORD ResumeEPGThread();

  // --- the cache ---
  // Loading appends the lists read (objects of the guide's classes only); storing writes every
  // list.
  void SerializeEpgList(CArchive& ar);
  // Reads folder\epg.dat; a damaged file is deleted and the lists read before the damage stay.
  // A missing file is no error. The current list is none afterwards.
  void LoadGuideCache(LPCWSTR folder);
  // Replaces folder\epg.dat with every list (a failed write keeps the previous file) and stops
  // any collection first; FALSE when the file could not be written.
  BOOL SaveGuideCache(LPCWSTR folder);

  // --- ratings: forwarded to the device, 0 for a bad index ---
  virtual BOOL GetCurrentEPGRating(int index, RatingPairs* pairs, LONG* count, LONG* region);
  virtual BOOL GetCurrentEPGRating(int index, LONG* start, LONG* end, CString* rating, LONG region);
  virtual BOOL GetCurZonviewEPGRating(int index, LONG window, RatingPairs* pairs, LONG* count, LONG* region);
  virtual BOOL GetCurZonviewEPGRating(int index, LONG window, CString* rating, LONG region);
  virtual BOOL GetCurDVBZonviewEPGRating(int index, LONG window, LONG* rating);
  virtual BOOL GetCurDVBEPGRating(int index, LONG* rating);
  virtual BOOL GetRRTCount(int index, LONG* count);
  virtual BOOL GetRRT(int index, LONG table, BYTE* buffer);

 protected:
  virtual const LayerDevices& Devices() const = 0;

 private:
  struct StartBlock;
  static DWORD WINAPI EpgThreadProc(LPVOID block);
  void ParsingEPG(ZANTITV::DEVICE::TVDevice* device, int frequency);
  void OnePass(ZANTITV::DEVICE::TVDevice* device, int frequency);
  // Stops whatever collection runs and closes the ended thread's handle.
  void StopCollection();
  // Drops the run flag, wakes a paused thread and ends its pause between passes.
  void DropRunFlag();
  void JoinEndedThread() REQUIRES(m_ControlLock);
  // Pause gate of the collection thread: false once the run flag dropped.
  bool AtSafePoint();
  void LeaveWork();
  void Entry(LPCWSTR name) const;

  GuideLists m_Lists;
  std::atomic<CEpgList*> m_pCurrent{nullptr};

  // The collection state the devices would carry, kept here for the one device served: the
  // layer runs at most one collection thread, so one record is enough, and indexes move on
  // hot plug while the device object does not.
  zplatform::sys::Mutex m_ControlLock;                         // Start, Cancel and Stop against each other
  HANDLE m_hThread GUARDED_BY(m_ControlLock) = nullptr;        // closed once the thread ended
  std::atomic<ZANTITV::DEVICE::TVDevice*> m_pServed{nullptr};  // set while its thread runs
  std::atomic<LONG> m_RunFlag{0};
  HANDLE m_hStopEvent = nullptr;  // auto-reset

  // Cooperative pause: the thread works only between two safe points, where it holds no lock.
  // Both events are manual-reset and change under m_PauseLock.
  zplatform::sys::Mutex m_PauseLock;
  int m_PauseCount GUARDED_BY(m_PauseLock) = 0;
  HANDLE m_hResume = nullptr;  // set while no pause is asked (or the run flag dropped)
  HANDLE m_hIdle = nullptr;    // set while the thread is at a safe point or gone
};

}  // namespace ZANTITV::CONTROL
