// CicaModel.h: CCicaModel, the conditional-access model of the two-slot CAM combo card: each
// slot's module start, its status texts and the routing of its menus; and CCicaModelOwner,
// what it needs of the main frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/AppMessages.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/SyncObject.h"

class CMorlConfigure;
class CMorlControl;
class CCicaModel;
class CCicaModelOwner;

// Sizes of what the control layer hands the callbacks.
inline constexpr size_t kCicaMmiBlockSize = 32776;
inline constexpr size_t kCicaModuleNameSize = 50;  // at byte 2 of the status data

// One initialised slot; the user data of both of its callbacks, so it lives until the model
// is deleted (after the modules were closed).
struct CiSlotContext {
  int m_nDeviceIndex = -1;  // the combo half that serves the slot
  int m_nSlot = 0;          // 0 first slot, 1 second
  int m_bCaReady = 0;       // 1 once the module reported CA ready
  int m_nSourceKind = 0;    // 5, 8, 6 or 7, from the slot's CAM standard
  CCicaModelOwner* m_pMainFrame = nullptr;
  CCicaModel* m_pModel = nullptr;
  BYTE m_MmiBlock[kCicaMmiBlockSize] = {};  // the last MMI object of the slot
};

// CCicaModelOwner: the main frame as the model sees it. Implemented by the frame, which
// outlives the model. The first group is called on the user-interface thread; the second on
// the control layer's callback threads, so the frame hands the work to its own thread.
class CCicaModelOwner {
 public:
  virtual ~CCicaModelOwner() = default;
  // --- user-interface thread ---
  virtual CMorlControl* GetMorlControl() = 0;
  virtual CMorlConfigure* GetMorlConfigure() = 0;
  // The current device's display name (also its subkey under "Device").
  virtual CString GetCurrentDeviceName() = 0;
  virtual BOOL IsCurrentDeviceModel(int modelId) = 0;
  // The frame's CI-active flag; cleared when the model goes.
  virtual void SetCicaActive(BOOL active) = 0;

  // --- any thread ---
  // The frame's window; WM_CICA_SLOT_TEXTS and WM_CICA_SLOT_STATUS are posted to it.
  virtual HWND GetSafeHwnd() = 0;
  // A text of the skin's string table (598 to 601 here); 600 holds one "%s".
  virtual CString LoadStrById(int id) = 0;
  // When a CI box is open: hands it the block (kCicaMmiBlockSize bytes, valid for the call) to
  // copy and show on the box's own thread, and answers TRUE; FALSE when no box is open.
  virtual BOOL ShowMmiInOpenCicaBox(const BYTE* block) = 0;
  // Opens a modal CI box over the frame for the block, addressed to the context's device and
  // *slot, and returns when the box has answered (0, 102 or 105); 0 at once while another box
  // is open. Called on a worker thread of the model's, with a copy of the slot's context.
  virtual int ShowCicaBox(CiSlotContext* context, int* slot, const BYTE* block) = 0;
  // The active page's channel text on the screen (CMorlPage::ShowChannelTextOsd); nothing
  // without an active page.
  virtual void ShowChannelTextOsd(const CString& text) = 0;
};

// CCicaModel: created by the frame when CI handling starts on the two-slot combo device (model
// 162 or 607) and deleted when it stops, after UninitialZanticica closed the modules: the slot
// contexts are the callbacks' user data. Start, stop, the queries and destruction run on the
// user-interface thread; the status and MMI handlers run on the control layer's threads and
// write the slot texts under m_csSlotText.
class CCicaModel {
 public:
  CCicaModel(CCicaModelOwner* frame, int activeDevice);
  ~CCicaModel();
  CCicaModel(const CCicaModel&) = delete;
  CCicaModel& operator=(const CCicaModel&) = delete;

  // --- start and stop ---
  // 0 when the first slot has no CAM standard; else 1, also when a slot failed. A later call
  // only adds the slots still missing.
  int InitialZantiCica();
  int InitK7Q2Cica();
  // standard: 1 DVB-T, 2 ATSC, 3 DVB-S, 4 DVB-C; 1 when the slot's module started.
  int InitSlot1(int standard);
  int InitSlot2(int standard);
  // Closes each slot's module; 1 only when every close succeeded. The callbacks stay registered.
  int UninitialZanticica();
  int UninitK7Q2Cica();

  // --- callbacks of the control layer (its threads) ---
  static void StatusCallback(const BYTE* data, void* user);
  static void MmiDataCallback(const BYTE* data, void* user);
  // data: byte 0 the status (0 no module, 1 initialising, 2 name known, 3 CA ready), for 2
  // the name from byte 2, at most kCicaModuleNameSize bytes.
  void HandleCiCaStatusMsg(const BYTE* data, CiSlotContext* context);
  // data: kCicaMmiBlockSize bytes, type at byte 0.
  void HandleMMIMsg(const BYTE* data, CiSlotContext* context);
  // The CI box worker's body: -1 for a null context, else 1 once the box has answered.
  static int ShowCiBoxThreadProc(CiSlotContext* context);

  // --- queries (user-interface thread) ---
  // Only on the combo device (else both stay untouched): modules present (0, 1 or 2) and
  // the number of slot contexts.
  void GetCamSlotsState(int* present, int* contexts);
  int GetSlot1Device() const;  // -1 without that slot
  int GetSlot2Device() const;
  int IsSlot1Ready() const;  // 0 without that slot
  int IsSlot2Ready() const;
  // Copies both slot texts under the slot-text lock (the frame's WM_CICA_SLOT_TEXTS handler).
  void CopySlotTexts(CString* slot1, CString* slot2);

 private:
  int InitSlot(int standard, int slot, LPCWSTR tag);
  CiSlotContext* NewSlotContext(int device, int slot, int sourceKind);
  void RemoveSlotContext(CiSlotContext* context);
  void SetSlotText(int slot, const CString& text);
  void PostSlotStatus(int code, const CiSlotContext* context);
  void OnModuleCaOK(CiSlotContext* context);
  void OnMmiText(const CiSlotContext* context);
  void OnMmiBox(CiSlotContext* context);

  int m_nActiveDevice;
  std::vector<std::unique_ptr<CiSlotContext>> m_SlotContexts;  // first slot's first
  CString m_strSlot1Text;                                      // GUARDED_BY(m_csSlotText)
  CString m_strSlot2Text;                                      // GUARDED_BY(m_csSlotText)
  CCriticalSection m_csSlotText;
  CCicaModelOwner* m_pMainFrame;
};
