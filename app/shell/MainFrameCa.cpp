// MainFrameCa.cpp: the frame's side of the conditional-access module beside the combo card's
// model: the start over the card's CA module or the maker's CA interface, the module's status
// texts and readiness, the CAM standards of the two-slot combo cards and the slot queries.
#include "app/shell/MainFrame.h"

#include <cstring>
#include <mutex>
#include <stdexcept>

#include "app/shell/CicaModel.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramInfos.h"
#include "platform/sys/Clock.h"
#include "ui/pages/framework/PageLinker.h"

namespace fr = zanti::shell::frame;

namespace {

// Starts the conditional-access module for a digital source, carries the engine's status and menu
// blocks over to the frame, and sets the CAM standards of the two-slot cards. A start tries the
// card's own module first and falls back to the maker's interface, which needs the CICA thread.
// Engine callbacks arrive on another thread with the frame as their context, so the menu block and
// the status text each have a lock. A menu block is copied, announced by a posted message and then
// taken over with TakeMmiBlock.
constexpr int kTvPage = 2, kRadioPage = 13;
constexpr int kComboModels[] = {162, 607};
constexpr UINT kOneSecond = 1000;
constexpr int kCamPage = 168;
constexpr LPCWSTR kCaption = L"ZantiQuorvane";
constexpr BYTE kModuleName = 2, kCaReady = 3;
constexpr int kModuleNameLength = 50;

}  // namespace

namespace zanti::shell::frame {

// The first byte picks the text: 0 gives 598 and 3 gives 601. A null block or a higher status
// gives an empty string, and that check must come before the array is indexed.
CString CaStatusText(CResHolder* res, const BYTE* block) {
  const int ids[] = {598, 599, 600, 601};
  if (!block || block[0] > kCaReady) return CString();
  CString text;
  if (res) res->LoadStrById(ids[block[0]], &text);
  if (block[0] != kModuleName) return text;
  // The name is 50 narrow characters from the third byte, ended or not.
  char name[kModuleNameLength + 1] = {};
  // The buffer is zeroed and one longer than the limit, so a name that fills all 50 characters
  // still ends in a null.
  for (int i = 0; i < kModuleNameLength && block[2 + i]; ++i) name[i] = static_cast<char>(block[2 + i]);
  CString formatted;
  // The skin text of this status is itself the format and takes the name as one wide string.
  formatted.Format(text, CString(name).GetString());
  return formatted;
}

// With slots 3 and 4 and default 9, DVB-T gives {3, 4, 1}, DVB-C {3, 4, 4} and other digital kinds
// {3, 4, 9}. Analog leaves before the default is looked at: {3, 0, 1}, or {0, 0, 1} in two-CAM
// mode.
CamStandardChoice ChooseCamStandards(bool dualCam, int sourceKind, LONG slot1, LONG slot2, LONG defaultStandard) {
  if (IsAnalogSource(sourceKind)) return dualCam ? CamStandardChoice{0, 0, 1} : CamStandardChoice{slot1, 0, 1};
  LONG c = defaultStandard;
  if (sourceKind == 5) c = 1;       // DVB-T
  else if (sourceKind == 7) c = 4;  // DVB-C
  return {slot1, slot2, c};
}

}  // namespace zanti::shell::frame

// --- start ---

bool CMainFrame::IsOnMainPage() const {
  // Without a page linker the page counts as 0, which is neither main page.
  const int page = m_pPageLinker ? m_pPageLinker->GetActivePageId() : 0;
  return page == kTvPage || page == kRadioPage;
}

bool CMainFrame::IsComboCaDevice() {
  bool combo = false;
  for (int model : kComboModels) combo = combo || IsCurrentDeviceModel(model);
  return combo;
}

// Returns 1 on each path, also when nothing was started, so a caller learns the outcome from the
// CA flags and not from the result.
int CMainFrame::StartCaModule() {
  if (m_bCaReady) return 1;
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !IsDigitalSource(view->m_nSourceKind) || m_bCaSessionOpen) return 1;
  const int device = view->m_nDeviceId;
  CardInfo card;
  if (!m_MorlControl.GetCardInfo(device, &card, TRUE) || !card.HasCISupport()) return 1;
  if (m_MorlControl.PavoCaInit(device)) {
    m_bCaSessionOpen = 1;
    // Clears the text of an earlier session before the box below reads it.
    SetCaStatus(CString());
    // Must be set before the box, because ShowMessageBox returns only once the box is closed. The
    // timer is left running afterwards.
    m_nCiInitTimer = SetTimer(fr::kCiInitTimer, kOneSecond, nullptr);
    ShowMessageBox(CaStatus(), kCaption, 0, nullptr, FALSE);
    return 1;
  }
  if (m_bCicaActive) return 1;
  StartCicaThread();
  if (m_MorlControl.ZantiCaInit(device)) {
    m_bCicaActive = 1;
    m_nCiInitTimer = SetTimer(fr::kCiInitTimer, kOneSecond, nullptr);
    if (!IsBoxShown()) ShowMessageBox(L"", kCaption, 0, nullptr, FALSE);
    // On this path the timer ends with the box. The id is tested again because handlers run inside
    // the box's loop may have cleared it.
    if (m_nCiInitTimer) KillTimer(m_nCiInitTimer);
    m_nCiInitTimer = 0;
  } else {
    // The thread was started ahead of the init, so a failed init has to wake it with the failure
    // flag before stopping it.
    WakeCicaThread(&m_bCaInitFailed);
    StopCicaThread();  // it ends at once
  }
  return 1;
}

// --- status from the engine (its callback thread) ---

void CMainFrame::CicaStatusProc(const BYTE* data, void* context) {
  if (context) static_cast<CMainFrame*>(context)->OnCicaStatus(data);
}

void CMainFrame::CicaMmiProc(const BYTE* data, void* context) {
  if (context) static_cast<CMainFrame*>(context)->OnCicaMmiData(data);
}

void CMainFrame::OnCicaMmiData(const BYTE* data) {
  if (!data) return;
  // The engine's block lives only as long as its call: the frame's thread reads a copy.
  {
    std::lock_guard lock(m_MmiLock);
    // Copies the full size of the buffer whatever the block's kind, so the caller's block must be
    // at least that long.
    std::memcpy(m_MmiIncoming.data(), data, m_MmiIncoming.size());
    m_bMmiWaiting = true;
  }
  // Posted after the lock is released, and without waiting for the frame's thread. Only the kind
  // travels in the message; the content is fetched by TakeMmiBlock.
  PostMessage(zanti::msg::kCiMmi, data[0], 0);
}

void CMainFrame::TakeMmiBlock() {
  std::lock_guard lock(m_MmiLock);
  // If two blocks arrive before the first is taken, the newer one overwrites it. The second
  // message then finds nothing waiting and leaves the current block as it is.
  if (!m_bMmiWaiting) return;
  m_MmiBlock = m_MmiIncoming;
  m_bMmiWaiting = false;
  // Points into the frame's own copy, which stays unchanged until the next block is taken.
  m_pMmiData = m_MmiBlock.data();
}

void CMainFrame::SetCaStatus(const CString& text) {
  std::lock_guard lock(m_CaTextLock);
  m_strCaText = text;
}

CString CMainFrame::CaStatus() const {
  // The text is copied out under the lock, so the caller's string is not touched by a later
  // SetCaStatus.
  std::lock_guard lock(m_CaTextLock);
  return m_strCaText;
}

void CMainFrame::RetuneAfterCa(bool bWaited) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !view->m_pProgramList) return;
  m_pChannelEntry.reset();
  ZANTITV::PROGRAM::BaseProgramInfo* program = nullptr;
  try {
    program = view->m_pProgramList->Find(view->m_nProgramUid, m_nLookupMode);
  } catch (const std::invalid_argument&) {
    return;  // a programme no longer listed is not tuned again
  }
  if (!program) return;
  // Holds the calling thread for a second before tuning, unless the caller says it has already
  // waited.
  if (!bWaited) Sleep(kOneSecond);
  const int device = view->m_nDeviceId;
  const BOOL startGuide = TRUE;
  const int state = view->m_nState;
  if (m_MorlControl.SetProgram(device, *program, startGuide, state)) PostMessage(zanti::msg::kViewRefresh, 0, 0);
}

// --- CAM standards of the two-slot combo cards ---

int CMainFrame::CheckCamStandard(LONG nDefaultStandard) {
  const int device = GetCurrentDeviceId();
  // The answer 0 covers both a card this does not apply to and a setting that fails; only an
  // accepted standard gives 1.
  if (!IsComboCaDevice() || !m_MorlControl.IsSupportDualCAM(&device) || !m_pConfigure) return 0;
  auto key = m_pConfigure->OpenDeviceKey(GetCurrentDeviceName());
  LONG slot1 = 0, slot2 = 0;
  if (!m_MorlControl.GetCamSlotsExistence(&device, &slot1, &slot2)) {
    return 0;
  }
  DWORD first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
  if (slot1) {
    if (!key || m_pConfigure->GetCAM(key, 0, first) != ERROR_SUCCESS) {
      if (IsOnMainPage()) {
        const int answer = ShowMessageBox(SkinText(1067, nullptr), SkinText(533, nullptr), MB_YESNO | MB_ICONINFORMATION,
                                          nullptr, FALSE);
        // Yes opens the CAM page and gives up this call without setting a standard. With another
        // answer, or off the main pages, the call goes on.
        if (answer == IDYES) {
          PostMessage(zanti::msg::kShowPage, kCamPage, 0);
          return 0;
        }
      }
    }
    // A second slot with no stored setting falls back to 1 without asking.
    if (slot2 && (!key || m_pConfigure->GetCAM(key, 1, second) != ERROR_SUCCESS)) second[0] = second[1] = second[2] = 1;
  }
  // Only the third value of each slot's setting is passed on.
  const fr::CamStandardChoice s = fr::ChooseCamStandards(m_nDualCamMode != 0, GetCurrentSourceKind(),
                                                        static_cast<LONG>(first[2]), static_cast<LONG>(second[2]),
                                                        nDefaultStandard);
  const int result = m_MorlControl.SetCamStandard(device, s.a, s.b, s.c, 0) ? 1 : 0;
  return result;
}

// --- slot queries ---

int CMainFrame::IsCiSlot1Ready() const { return m_pCicaModel ? m_pCicaModel->IsSlot1Ready() : 0; }
int CMainFrame::IsCiSlot2Ready() const { return m_pCicaModel ? m_pCicaModel->IsSlot2Ready() : 0; }
// Without a model the id queries answer -1, while the readiness queries answer 0.
int CMainFrame::GetCiSlot1Id() const { return m_pCicaModel ? m_pCicaModel->GetSlot1Device() : -1; }
int CMainFrame::GetCiSlot2Id() const { return m_pCicaModel ? m_pCicaModel->GetSlot2Device() : -1; }
