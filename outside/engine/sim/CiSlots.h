// CiSlots.h: the sim's conditional access behind a digital graph: the entry's CI slots (at most
// two) with the virtual CAM the air puts in each, both module interfaces and the two-slot CAM
// standards. An initialised module goes through its statuses on the engine clock (1
// initialising, 2 name known, 3 ready; an empty slot reports 0), and a ready module opens its
// menu tree: menus and lists whose choices lead on, texts, enquiries whose answer decides the
// next object, and closes. The callback module delivers status data and MMI data to its
// registrations on the engine thread; the polled module keeps the same objects for its status,
// MMI-control and display blocks. Registrations, modules and menus live as long as the graph.
// Any thread; guarded. No lock is held while a callback runs, so a callback may call back in.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/CaInterfaces.h"
#include "outside/engine/sim/CallbackSlot.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class CiSlots {
 public:
  static constexpr int kMaxSlots = 2;

  CiSlots() = default;
  // Cancels what the modules still had to deliver; no callback runs once this returns.
  ~CiSlots();
  CiSlots(const CiSlots&) = delete;
  CiSlots& operator=(const CiSlots&) = delete;

  void BindCi(std::shared_ptr<const Air> air, int entry);
  // Ends every delivery and the ready notice; the owning graph calls it first when it goes.
  void EndCi();
  // The entry has a CI slot (both module interfaces), or two (the dual-CAM interface).
  bool HasCi() const;
  bool HasTwoSlots() const;
  // A ready module of this CA system (or of any, when its system is 0) sits in a slot.
  bool Descrambles(int caSystem) const;
  // Called on the engine thread, with no lock held, whenever a module becomes ready or stops.
  void OnReadyChanged(std::function<void()> changed);

  // --- the module per slot, reporting by callbacks ---
  HRESULT IZantiCaSetting_Init();
  // Stops the modules; their statuses and menus end, and nothing more is delivered.
  HRESULT IZantiCaSetting_Close();
  HRESULT IZantiCaSetting_SetStatusCallback(CaDataProc proc, void* user);
  HRESULT IZantiCaSetting_EnterMenu(BYTE slot);
  HRESULT IZantiCaSetting_CloseMenu(BYTE slot);
  // Only the first `length` bytes (up to a zero byte) are read; the answer is kept nowhere.
  HRESULT IZantiCaSetting_SendAnswerText(BYTE slot, const CaAnswerChar* text, BYTE length);
  HRESULT IZantiCaSetting_SendSelectedChoice(BYTE slot, BYTE choice);
  HRESULT IZantiCaSetting_SetMmiCallback(CaDataProc proc, void* user);

  // --- the polled module (slot 0) ---
  // E_FAIL when no module sits in the first slot.
  HRESULT IPavoCaSetting_Init();
  HRESULT IPavoCaSetting_Close();
  HRESULT IPavoCaSetting_IoControl(CaStatusBlockBytes* status);
  HRESULT IPavoCaSetting_MmiControl(CaMmiControlBlockBytes* control);
  HRESULT IPavoCaSetting_SetSystemId(LONG id);
  HRESULT IPavoCaSetting_CloseMmi();
  HRESULT IPavoCaSetting_GetDisplay(CaDisplayBlockBytes* display);
  HRESULT IPavoCaSetting_EnterMenu();
  HRESULT IPavoCaSetting_SendAnswerText(const CaAnswerChar* text, BYTE length);
  // S_OK once the object shown last was acknowledged, S_FALSE before.
  HRESULT IPavoCaSetting_SetDisplayAck();
  HRESULT IPavoCaSetting_GetDisplayAck();
  HRESULT IPavoCaSetting_SendSelectedChoice(BYTE choice);
  HRESULT IPavoCaSetting_SendMisc(LONG value1, LONG value2);

  // --- two slots ---
  // Standards 0-4 (0 none, 1 DVB-T, 2 ATSC, 3 DVB-S, 4 DVB-C); the fourth value is kept as is.
  HRESULT IDualCamSetting_SetCamStandard(LONG slot1, LONG slot2, LONG current, LONG fourth);
  HRESULT IDualCamSetting_GetSlotExistence(LONG* slot1, LONG* slot2);

 private:
  // One slot: its module's status and the path through its menu tree (empty: no menu open).
  struct Slot {
    AirCiSlot air;
    int status = 0;
    std::vector<std::string> path;
  };
  // Which family a menu runs for: the callbacks deliver, the polled blocks wait to be read.
  enum class Family { kCallback, kPolled };

  // Starts the modules' statuses once for either family; caller holds mutex_.
  void StartModules() REQUIRES(mutex_);
  // Ends the modules' statuses and what they had posted; true when one was ready. Caller holds
  // mutex_.
  bool StopModules() REQUIRES(mutex_);
  // The slot's status data; caller holds mutex_.
  RecordBytes<CaStatusData::kSize> StatusOf(int slot) const REQUIRES(mutex_);
  // Hands status data to the registration on the engine thread (no lock held).
  void DeliverStatus(const RecordBytes<CaStatusData::kSize>& data);
  void Step(unsigned generation, int slot, int status);
  // The MMI data of the slot's current object (close when none); caller holds mutex_.
  RecordBytes<CaMmiData::kSize> MmiOf(int slot) const REQUIRES(mutex_);
  void DeliverMmi(unsigned generation, int slot);
  // Moves a slot's menu; the object to show is then its path's last node. Caller holds mutex_.
  HRESULT Choose(int slot, BYTE choice) REQUIRES(mutex_);
  HRESULT Answer(int slot, const CaAnswerChar* text, BYTE length) REQUIRES(mutex_);
  HRESULT Open(int slot) REQUIRES(mutex_);
  // The node of the path's end, or null; caller holds mutex_.
  const AirCamNode* Current(int slot) const REQUIRES(mutex_);
  // After a move: a callback session delivers, a polled one marks the display pending.
  void Shown(int slot, Family family) REQUIRES(mutex_);
  void NotifyReady();

  std::shared_ptr<const Air> air_;  // set at bind, read-only after
  mutable zplatform::sys::Mutex mutex_;
  std::vector<Slot> slots_ GUARDED_BY(mutex_);
  bool zantiOpen_ GUARDED_BY(mutex_) = false;
  bool pavoOpen_ GUARDED_BY(mutex_) = false;
  bool modulesStarted_ GUARDED_BY(mutex_) = false;
  unsigned generation_ GUARDED_BY(mutex_) = 0;  // ends what a stopped start posted
  bool displayPending_ GUARDED_BY(mutex_) = false;
  bool displayAcked_ GUARDED_BY(mutex_) = false;
  LONG systemId_ GUARDED_BY(mutex_) = 0;
  std::vector<LONG> standards_ GUARDED_BY(mutex_) = {0, 0, 0, 0};
  std::function<void()> readyChanged_ GUARDED_BY(mutex_);
  CallbackSlot<CaDataProc> status_;
  CallbackSlot<CaDataProc> mmi_;
};

}  // namespace zoutside::engine
