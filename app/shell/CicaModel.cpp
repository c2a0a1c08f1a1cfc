// CicaModel.cpp: the two-slot CAM model: slot start and stop, status texts, MMI routing.
#include "app/shell/CicaModel.h"

#include <cstring>

#include "app/config/MorlConfigure.h"
#include "app/shell/SkinFormat.h"
#include "engine/control/MorlControl.h"
#include "engine/core/DebuggerOutput.h"
#include "platform/base/CString.h"
#include "platform/sys/Thread.h"
#include "platform/win/WinUser.h"

namespace {

// Starts the CAM module of up to two slots, turns their status reports into display texts and
// window messages, and routes their MMI objects to a box or the on-screen text. Starting reads
// each slot's CAM standard from the configuration, picks the device that can serve it and
// registers a heap-held context as the callback's user data. A module reporting CA ready then gets
// its MMI callback. Handlers run on the control layer's threads and reach the user interface
// through the frame, while the slot texts they share with it are guarded by one lock. Closing the
// modules keeps the contexts; the destructor unregisters the callbacks before freeing them.
constexpr int kTextNoModule = 598, kTextInitialising = 599, kTextModuleName = 600, kTextCaReady = 601;
constexpr int kComboModels[] = {162, 607};
constexpr size_t kMmiTextOffset = 8, kMmiTextSize = 256;
constexpr BYTE kMmiNone = 0, kMmiCiInfo = 1, kMmiMenu = 2, kMmiList = 3, kMmiText = 4, kMmiEnquiry = 5, kMmiClose = 9;

void Trace(LPCWSTR kind, LPCWSTR tag, LPCWSTR text) {
  CString line;
  line.Format(L"[%s][%s] %s \n", kind, tag, text);
  ZANTITV::BASE::WriteDebuggerOutput(line);
}
void Trace(LPCWSTR kind, LPCWSTR tag, LPCWSTR text, int value) {
  CString line;
  line.Format(L"[%s][%s] %s %d\n", kind, tag, text, value);
  ZANTITV::BASE::WriteDebuggerOutput(line);
}

// The source kind a CAM standard selects; 0 for none.
int SourceKindOfStandard(int standard) {
  // The result is used twice: to ask whether a card supports the source, and as the low half of
  // the posted slot status. The numbers do not run in step with the standards, for example 2 gives
  // 8 and 3 gives 6.
  switch (standard) {
    case 1: return 5;  // DVB-T
    case 2: return 8;  // ATSC
    case 3: return 6;  // DVB-S
    case 4: return 7;  // DVB-C
    default: return 0;
  }
}

// A narrow field of the module's data, up to its first zero byte and never past its size.
CString FieldText(const BYTE* field, size_t size) {
  // The field need not be zero-terminated: a name that fills all 50 bytes is taken whole, and an
  // empty field gives an empty text.
  const size_t length = strnlen(reinterpret_cast<const char*>(field), size);
  return CString(CStringA(reinterpret_cast<const char*>(field), static_cast<int>(length)));
}

DWORD WINAPI CiBoxThread(LPVOID param) {
  // The thread's own copy of the slot's context: the box may outlive the model.
  std::unique_ptr<CiSlotContext> context(static_cast<CiSlotContext*>(param));
  return static_cast<DWORD>(CCicaModel::ShowCiBoxThreadProc(context.get()));
}

}  // namespace

CCicaModel::CCicaModel(CCicaModelOwner* frame, int activeDevice) : m_nActiveDevice(activeDevice), m_pMainFrame(frame) {
  // Both slots show the no-module text until a first status arrives.
  m_strSlot1Text = m_pMainFrame->LoadStrById(kTextNoModule);
  m_strSlot2Text = m_strSlot1Text;
}

CCicaModel::~CCicaModel() {
  // The contexts are the callbacks' user data: no callback may reach them once they are gone,
  // also when a module was never closed or its close failed.
  CMorlControl* control = m_pMainFrame->GetMorlControl();
  for (const auto& context : m_SlotContexts) {
    if (!control) break;
    control->ZantiCaSetStatusCallback(context->m_nDeviceIndex, nullptr, nullptr);
    control->ZantiCaSetMmiDataCallback(context->m_nDeviceIndex, nullptr, nullptr);
  }
  m_SlotContexts.clear();
  m_pMainFrame->SetCicaActive(FALSE);
}

// --- start and stop ---

int CCicaModel::InitialZantiCica() { return InitK7Q2Cica(); }

// Reads both CAM records, then starts the slots in order. The result 0 means the first slot has no
// standard, in which case the second is not tried either.
int CCicaModel::InitK7Q2Cica() {
  constexpr LPCWSTR kTag = L"CCicaModel::InitK7Q2Cica";
  Trace(L"Debug", kTag, L"Entry");
  DWORD cam[2][3] = {};
  CMorlConfigure* config = m_pMainFrame->GetMorlConfigure();
  if (auto key = config->OpenDeviceKey(m_pMainFrame->GetCurrentDeviceName())) {
    for (int slot = 0; slot < 2; ++slot) {
      // Read into a local record first, so a failed read leaves the slot's zeros in place and zero
      // counts as no standard.
      DWORD record[3] = {};
      if (config->GetCAM(key, slot, record) == ERROR_SUCCESS) std::memcpy(cam[slot], record, sizeof record);
    }
  }
  if (cam[0][2] == 0) return 0;
  // The number of contexts tells which slots are running. If the first slot fails the list stays
  // empty and the second is skipped; if just the second fails, a later call finds one context and
  // retries that slot alone. This also keeps the first slot's context at index 0.
  if (m_SlotContexts.empty()) InitSlot1(static_cast<int>(cam[0][2]));
  if (m_SlotContexts.size() == 1) InitSlot2(static_cast<int>(cam[1][2]));
  return 1;
}

int CCicaModel::InitSlot1(int standard) { return InitSlot(standard, 0, L"CCicaModel::InitSlot1"); }
int CCicaModel::InitSlot2(int standard) { return InitSlot(standard, 1, L"CCicaModel::InitSlot2"); }

// Registers the status callback before starting the module, so a status sent during the start
// already has its context. Each failure undoes what was done so far, leaving no context in the
// list for a slot that did not start.
int CCicaModel::InitSlot(int standard, int slot, LPCWSTR tag) {
  Trace(L"Debug", tag, L"Entry");
  const int kind = SourceKindOfStandard(standard);
  if (kind == 0) return 0;
  CMorlControl* control = m_pMainFrame->GetMorlControl();
  int device = m_nActiveDevice;
  CardInfo card;
  // The card's other half takes over when the active device cannot be queried or does not support
  // the source. For example, standard 3 needs kind 6, and a half without it passes the slot to its
  // partner.
  if (!control->GetCardInfo(device, &card, FALSE) || !card.IsSourceTypeSupported(kind))
    device = control->GetComboPartner(device);
  Trace(L"Debug", tag, L"Device = ", device);
  CiSlotContext* context = NewSlotContext(device, slot, kind);
  if (!control->ZantiCaSetStatusCallback(device, &CCicaModel::StatusCallback, context)) {
    Trace(L"Error", tag, L"ZantiCaSetStatusCallback failed, device", device);
    RemoveSlotContext(context);
    return 0;
  }
  if (control->ZantiCaInit(device)) return 1;
  Trace(L"Error", tag, L"ZantiCaInit failed, device", device);
  // The callback has to be unregistered before its context is freed, or it would be left with a
  // dangling pointer.
  control->ZantiCaSetStatusCallback(device, nullptr, nullptr);
  RemoveSlotContext(context);
  return 0;
}

// The returned pointer stays good when the list grows, because the vector moves the owning
// pointers and not the contexts themselves.
CiSlotContext* CCicaModel::NewSlotContext(int device, int slot, int sourceKind) {
  auto context = std::make_unique<CiSlotContext>();
  context->m_nDeviceIndex = device;
  context->m_nSlot = slot;
  context->m_nSourceKind = sourceKind;
  context->m_pMainFrame = m_pMainFrame;
  context->m_pModel = this;
  m_SlotContexts.push_back(std::move(context));
  return m_SlotContexts.back().get();
}

void CCicaModel::RemoveSlotContext(CiSlotContext* context) {
  std::erase_if(m_SlotContexts, [context](const auto& held) { return held.get() == context; });
}

int CCicaModel::UninitialZanticica() { return UninitK7Q2Cica(); }

// The second close is attempted even when the first failed, and one failure makes the result 0.
// The contexts stay in the list, so late callbacks still find valid user data.
int CCicaModel::UninitK7Q2Cica() {
  constexpr LPCWSTR kTag = L"CCicaModel::UninitK7Q2Cica";
  Trace(L"Debug", kTag, L"Entry");
  CMorlControl* control = m_pMainFrame->GetMorlControl();
  int result = 1;
  if (!m_SlotContexts.empty() && !control->ZantiCaClose(m_SlotContexts[0]->m_nDeviceIndex)) {
    Trace(L"Error", kTag, L"Uninit K7Q2 ActiveDevice failed");
    result = 0;
  }
  if (m_SlotContexts.size() == 2 && !control->ZantiCaClose(m_SlotContexts[1]->m_nDeviceIndex)) {
    Trace(L"Error", kTag, L"Uninit K7Q2 ComboDevice failed");
    result = 0;
  }
  return result;
}

// --- callbacks ---

void CCicaModel::StatusCallback(const BYTE* data, void* user) {
  if (auto* context = static_cast<CiSlotContext*>(user)) context->m_pModel->HandleCiCaStatusMsg(data, context);
}

void CCicaModel::MmiDataCallback(const BYTE* data, void* user) {
  if (auto* context = static_cast<CiSlotContext*>(user)) context->m_pModel->HandleMMIMsg(data, context);
}

// Runs on a control-layer thread. Null input ends it early; every other report, an unknown code
// included, finishes by posting the slot texts. Codes 0 and 3 also post a slot status, after the
// text has been set.
void CCicaModel::HandleCiCaStatusMsg(const BYTE* data, CiSlotContext* context) {
  constexpr LPCWSTR kTag = L"CCicaModel::HandleCiCaStatusMsg";
  if (!context) return Trace(L"Error", kTag, L"Get NULL pointer UserData");
  if (!data) return Trace(L"Error", kTag, L"Get NULL pointer pData");
  const int code = data[0];
  CString line;
  line.Format(L"[Debug][%s] CI status msg = %d\n", kTag, code);
  ZANTITV::BASE::WriteDebuggerOutput(line);
  switch (code) {
    case 0:
      SetSlotText(context->m_nSlot, m_pMainFrame->LoadStrById(kTextNoModule));
      PostSlotStatus(0, context);
      break;
    case 1: SetSlotText(context->m_nSlot, m_pMainFrame->LoadStrById(kTextInitialising)); break;
    case 2:
      SetSlotText(context->m_nSlot, zanti::shell::FormatSkinText(m_pMainFrame->LoadStrById(kTextModuleName),
                                                                 {FieldText(data + 2, kCicaModuleNameSize)}, L"%s"));
      break;
    case 3: OnModuleCaOK(context); break;
    default: Trace(L"Error", kTag, L"Get Unknow MsgId", code); break;
  }
  // The message carries the addresses of the model's own strings, not copies, and posting does not
  // wait for the receiver. The strings can change in between, so they have to be read under the
  // slot-text lock.
  PostMessageW(m_pMainFrame->GetSafeHwnd(), WM_CICA_SLOT_TEXTS, reinterpret_cast<WPARAM>(&m_strSlot1Text),
               reinterpret_cast<LPARAM>(&m_strSlot2Text));
}

// The MMI callback is registered here and not at slot start, so menus begin to arrive once the
// module has reported CA ready. It shares the status callback's context.
void CCicaModel::OnModuleCaOK(CiSlotContext* context) {
  constexpr LPCWSTR kTag = L"CCicaModel::OnModuleCaOK";
  Trace(L"Debug", kTag, L"Entry");
  SetSlotText(context->m_nSlot, m_pMainFrame->LoadStrById(kTextCaReady));
  context->m_bCaReady = 1;
  Trace(L"Debug", kTag, L"InitCicaMMiDevice", context->m_nDeviceIndex);
  if (!m_pMainFrame->GetMorlControl()->ZantiCaSetMmiDataCallback(context->m_nDeviceIndex, &CCicaModel::MmiDataCallback,
                                                                 context))
    Trace(L"Error", kTag, L"FailCicaMmiDevice", context->m_nDeviceIndex);
  CString line;
  line.Format(L"[Success][%s] Init %d device ok\n", kTag, context->m_nDeviceIndex);
  ZANTITV::BASE::WriteDebuggerOutput(line);
  PostSlotStatus(3, context);
}

// The text is already loaded when the lock is taken, so the lock covers just the assignment. Slot
// numbers other than 0 and 1 are ignored.
void CCicaModel::SetSlotText(int slot, const CString& text) {
  if (slot != 0 && slot != 1) return;
  m_csSlotText.Lock();
  (slot == 0 ? m_strSlot1Text : m_strSlot2Text) = text;
  m_csSlotText.Unlock();
}

void CCicaModel::PostSlotStatus(int code, const CiSlotContext* context) {
  // Slot in the upper half, source kind in the lower 16 bits: slot 1 with kind 6 gives 0x10006.
  const LPARAM where = static_cast<LPARAM>(context->m_nSlot) << 16 | (context->m_nSourceKind & 0xFFFF);
  PostMessageW(m_pMainFrame->GetSafeHwnd(), WM_CICA_SLOT_STATUS, static_cast<WPARAM>(code), where);
}

void CCicaModel::HandleMMIMsg(const BYTE* data, CiSlotContext* context) {
  constexpr LPCWSTR kTag = L"CCicaModel::HandleMMIMsg";
  if (!context) return Trace(L"Error", kTag, L"Get NULL pointer UserParam");
  if (!data) return Trace(L"Error", kTag, L"Get NULL pointer pData");
  // Copies the full block whatever its type, so the caller must supply all kCicaMmiBlockSize
  // bytes. The handlers below work on this copy, which the slot's next MMI object overwrites.
  std::memcpy(context->m_MmiBlock, data, kCicaMmiBlockSize);
  switch (const BYTE type = context->m_MmiBlock[0]) {
    case kMmiNone: Trace(L"Debug", L"CCicaModel::OnMmiNone", L"Entry"); break;
    case kMmiCiInfo: Trace(L"Debug", L"CCicaModel::OnMmiCiInfo", L"Entry"); break;
    case kMmiClose: Trace(L"Debug", L"CCicaModel::OnMmiClose", L"Entry"); break;
    case kMmiMenu:
    case kMmiList:
    case kMmiEnquiry: OnMmiBox(context); break;
    case kMmiText: OnMmiText(context); break;
    default: Trace(L"Error", kTag, L"Get Unknow MsgId", type); break;
  }
}

// An open box gets the block first. Otherwise a worker thread opens one, because the box is modal
// and would hold up the control layer's callback thread until it was answered.
void CCicaModel::OnMmiBox(CiSlotContext* context) {
  if (m_pMainFrame->ShowMmiInOpenCicaBox(context->m_MmiBlock)) return;
  // The copy includes the MMI block, so a later object for the slot cannot change what the box is
  // showing. Ownership passes to the thread once it has been created.
  auto* copy = new CiSlotContext(*context);
  // Created suspended so that the lower priority is in force before the thread runs its first
  // instruction.
  HANDLE thread = CreateThread(nullptr, 0, &CiBoxThread, copy, CREATE_SUSPENDED, nullptr);
  if (!thread) {
    // No thread exists to free the copy, so it is freed here.
    delete copy;
    return Trace(L"Error", L"CCicaModel::OnMmiBox", L"CreateThread failed");
  }
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(thread);
  // Gives up the handle only; the thread runs on and ends by itself.
  CloseHandle(thread);
}

void CCicaModel::OnMmiText(const CiSlotContext* context) {
  Trace(L"Debug", L"CCicaModel::OnMmiText", L"Entry");
  // Reads at most bytes 8 to 263 of the block, stopping at the first zero byte.
  m_pMainFrame->ShowChannelTextOsd(FieldText(context->m_MmiBlock + kMmiTextOffset, kMmiTextSize));
}

// Static, and takes the frame from the context instead of touching the model, which may be gone
// while the box is still open. It blocks until the box has been answered.
int CCicaModel::ShowCiBoxThreadProc(CiSlotContext* context) {
  if (!context) return -1;
  int slot = 0;
  context->m_pMainFrame->ShowCicaBox(context, &slot, context->m_MmiBlock);
  return 1;
}

// --- queries ---

void CCicaModel::GetCamSlotsState(int* present, int* contexts) {
  bool combo = false;
  for (int model : kComboModels) combo = combo || m_pMainFrame->IsCurrentDeviceModel(model);
  if (!combo) return;
  LONG slot1 = 0, slot2 = 0;
  m_pMainFrame->GetMorlControl()->GetCamSlotsExistence(m_nActiveDevice, &slot1, &slot2);
  // A nonzero flag counts as one module whatever its value, so the sum stays between 0 and 2.
  if (present) *present = (slot1 ? 1 : 0) + (slot2 ? 1 : 0);
  if (contexts) *contexts = static_cast<int>(m_SlotContexts.size());
}

int CCicaModel::GetSlot1Device() const { return m_SlotContexts.empty() ? -1 : m_SlotContexts[0]->m_nDeviceIndex; }
int CCicaModel::GetSlot2Device() const { return m_SlotContexts.size() < 2 ? -1 : m_SlotContexts[1]->m_nDeviceIndex; }
int CCicaModel::IsSlot1Ready() const { return m_SlotContexts.empty() ? 0 : m_SlotContexts[0]->m_bCaReady; }
int CCicaModel::IsSlot2Ready() const { return m_SlotContexts.size() < 2 ? 0 : m_SlotContexts[1]->m_bCaReady; }

// Both texts are copied under one lock, so neither can be caught half-written. A null pointer
// skips that slot.
void CCicaModel::CopySlotTexts(CString* slot1, CString* slot2) {
  m_csSlotText.Lock();
  if (slot1) *slot1 = m_strSlot1Text;
  if (slot2) *slot2 = m_strSlot2Text;
  m_csSlotText.Unlock();
}
