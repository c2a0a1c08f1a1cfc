// MainFrameRecordingChange.cpp: a channel change on a recording or time-shifting device: moved
// to a free device of the same country, else asked before the recording ends.
#include "app/shell/LoadingWindow.h"
#include "app/shell/MainFrame.h"

#include <vector>

#include "app/shell/FrameActionSupport.h"
#include "engine/core/SourceKind.h"
#include "ui/pages/framework/MorlPage.h"

namespace vs = video_state;
using ZANTITV::PROGRAM::BaseProgramInfo;

namespace {

constexpr UINT kYesNoQuestion = MB_YESNO | MB_ICONQUESTION;  // 36

// These two states hold nothing that a channel change would cut off. The test serves both the view
// that wants to change and the views that might take the change over.
bool IsRunningFree(int state) { return state == vs::kBlank || state == vs::kPreview; }

}  // namespace

// False when the device has no key or no country code.
bool CMainFrame::ReadDeviceCountry(int nIndex, DWORD* pnCountry) {
  if (!m_pConfigure) return false;
  // nIndex is a position in the view list, not a device id, so it goes through GetDeviceIdAt
  // before the settings key is opened by display name.
  zanti::shell::actions::DeviceKey key(m_pConfigure.get(), m_MorlControl.GetDeviceDisplayName(GetDeviceIdAt(nIndex)));
  return key && m_pConfigure->GetCountryCode(key.get(), pnCountry) == ERROR_SUCCESS;
}

// Searches the other views for a device that supports nSourceKind, has the same country code and
// is blank or previewing; the first match wins. Without a view, for a picture-in-picture view or
// without a readable country, *pnFound stays untouched. On the later FALSE returns it holds nIndex
// itself.
BOOL CMainFrame::FindAlternativeDevice(int nIndex, int nSourceKind, int* pnFound) {
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view || view->m_nState == vs::kPip) return FALSE;
  DWORD country = 0;
  if (!ReadDeviceCountry(nIndex, &country)) return FALSE;
  *pnFound = nIndex;
  // A view that is itself free needs no substitute, so the answer is FALSE with its own index.
  if (IsRunningFree(view->m_nState)) return FALSE;
  for (int i = 0; i < GetVideoWindowCount(); ++i) {
    CVideoWnd* other = m_VideoWnds[static_cast<size_t>(i)];
    // Device ids are compared, not positions, because a picture-in-picture view shares its owner's
    // device and would otherwise pass as a different one.
    if (!other || other->m_nDeviceId == view->m_nDeviceId) continue;
    if (!m_MorlControl.IsInSourceSupported(other->m_nDeviceId, nSourceKind, FALSE)) continue;
    DWORD otherCountry = 0;
    if (!ReadDeviceCountry(i, &otherCountry) || otherCountry != country || !IsRunningFree(other->m_nState)) continue;
    *pnFound = i;
    return TRUE;
  }
  return FALSE;
}

// TRUE tells the caller to carry on with the change on the current device. FALSE means there is
// nothing left to do, either because another device took the programme or because the user kept
// the recording.
int CMainFrame::ConfirmStopForChannelChange(BaseProgramInfo* pProgram) {
  const int state = GetCurrentDeviceState();
  if (state != vs::kRecord && state != vs::kTimeShift) return TRUE;
  // Preset because FindAlternativeDevice may return without writing it; after a FALSE it names the
  // current view, whose rectangle is fetched below.
  int found = m_nCurrentIndex;
  if (FindAlternativeDevice(m_nCurrentIndex, GetCurrentSourceKind(), &found)) {
    CMorlPage* page = GetActivePage();
    if (!page || !pProgram) return TRUE;
    CRect rc;
    page->GetVideoRect(found, rc);
    return SwitchChannelToDevice(found, rc, *pProgram, FALSE) ? FALSE : TRUE;
  }
  const CString question = SkinText(state == vs::kRecord ? 1053 : 1054,
                                    L"Do you want to stop Record/TimeShift, and change channel ?*");
  // The message box takes the focus. The old window is checked again afterwards because it may be
  // gone by the time the box closes.
  HWND focus = ::GetFocus();
  const int answer = ShowMessageBox(question, L"ZantiQuorvane", kYesNoQuestion, nullptr, FALSE);
  if (focus && ::IsWindow(focus)) ::SetFocus(focus);
  if (answer != IDYES) return FALSE;
  CRect rc;
  if (CMorlPage* page = GetActivePage()) page->GetVideoRect(found, rc);
  // The preview takes the place of the recording or time shift; an empty rectangle is passed on as
  // null.
  StartPreview(rc.IsRectEmpty() ? nullptr : &rc);
  return TRUE;
}

// Tunes the programme on the running target and moves the sound and highlight there.
bool CMainFrame::TuneOnOtherDevice(CVideoWnd* pView, const BaseProgramInfo& program) {
  // SetProgram comes first, so a refused programme leaves the stored programme id alone. Muting
  // and highlighting are left to the caller, which has already made the target view current.
  if (!m_MorlControl.SetProgram(pView->m_nDeviceId, program, TRUE, pView->m_nState)) return false;
  SetCurrentProgramId(program.GetUid());
  if (pView->m_nSourceKind != SOURCE_FM_RADIO) pView->ApplyAspectMode(m_nAspectRatioMode);
  PostMessage(zanti::msg::kViewRefresh, 0, 0);
  return true;
}

// A view that already has a window is only retuned, while one without a window gets its device
// created, set up like the current device, previewed and then tuned. With bKeepCurrent the old
// view is current again at the end.
BOOL CMainFrame::SwitchChannelToDevice(int nIndex, const CRect& rect, const BaseProgramInfo& program, BOOL bKeepCurrent) {
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  CVideoWnd* previousView = GetCurrentVideoWindow();
  if (!view || !previousView) return FALSE;
  if (nIndex != m_nCurrentIndex)
    if (CMorlPage* page = GetActivePage()) page->ClearOsd();
  LoadingGuard loading(this);
  const int previous = m_nCurrentIndex;
  m_bSeveralRunning = 1;
  BOOL result = FALSE;
  if (view->GetSafeHwnd()) {
    m_nCurrentIndex = nIndex;
    if (view->m_nState == vs::kPreview && TuneOnOtherDevice(view, program)) {
      previousView->Highlight(0);
      // The old device is muted before the new one is heard, so the two never sound together; a
      // main mute keeps the new one silent too.
      m_MorlControl.SetMute(previousView->m_nDeviceId, TRUE);
      view->Highlight(1);
      if (!m_bMainMute) m_MorlControl.SetMute(view->m_nDeviceId, FALSE);
      result = TRUE;
    }
  } else {
    if (m_nVideoRender != 4) m_nVideoRender = 3;
    m_nAudioRender = 2;
    m_bMultiView = 1;
    DWORD kind = 0, input = 0, country = 0;
    if (m_pConfigure) {
      // Input and country are read before m_nCurrentIndex moves, so they are those of the device
      // being left. Values that cannot be read stay 0.
      zanti::shell::actions::DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
      if (key) {
        m_pConfigure->GetInputSource(key.get(), &kind);
        m_pConfigure->GetInputSourceIdx(key.get(), &input);
        m_pConfigure->GetCountryCode(key.get(), &country);
      }
    }
    // Must precede SetInputSource and StartPreview, since SetInputSource works on the current
    // view.
    m_nCurrentIndex = nIndex;
    m_MorlControl.CreateDevice(view->m_nDeviceId);
    if (m_pProgramCollector) {
      const std::vector<CString> tvOuts = m_pProgramCollector->GetCountryTvOuts(static_cast<int>(country));
      const DWORD standard = tvOuts.empty() ? 0 : VideoStandardFromName(tvOuts.front());
      m_MorlControl.SetCountry(view->m_nDeviceId, static_cast<int>(country),
                               m_pProgramCollector->GetCountryAudioStandard(static_cast<int>(country)),
                               static_cast<int>(standard));
    }
    if (SetInputSource(static_cast<int>(kind), static_cast<int>(input), FALSE, FALSE)) {
      m_MorlControl.SetAudioRender(view->m_nDeviceId, m_nAudioRender);
      m_MorlControl.SetVideoRender(view->m_nDeviceId, m_nVideoRender);
      m_MorlControl.SetOSDMode(view->m_nDeviceId, 0);
      view->m_bCaption = previousView->m_bCaption;
      if (StartPreview(rect.IsRectEmpty() ? nullptr : &rect)) {
        // The switch counts as done once the preview runs, even if tuning then fails. Only after a
        // successful tuning is the view that should stay silent muted.
        result = TRUE;
        if (TuneOnOtherDevice(view, program))
          m_MorlControl.SetMute((bKeepCurrent ? view : previousView)->m_nDeviceId, TRUE);
      }
    }
  }
  if (bKeepCurrent) m_nCurrentIndex = previous;
  PostMessage(zanti::msg::kRelayoutViews, 0, 0);
  return result;
}
