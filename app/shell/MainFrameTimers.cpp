// MainFrameTimers.cpp: the frame's timers: keep-awake, analog audio mode, the high-definition
// format watch, the CI initialisation, parental re-checks, the timer recordings' set-top-box
// chains, end and record tick; every timer that goes on then reaches the active page and the bars.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/shell/Informer.h"
#include "app/shell/MainFrame.h"
#include "engine/core/Logger.h"
#include "engine/program/ProgramInfos.h"
#include "outside/engine/boundary/Records.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Environment.h"
#include "platform/sys/Power.h"
#include "platform/win/WinUser.h"
#include "ui/controls/ControlMessages.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/VideoWnd.h"

namespace fr = zanti::shell::frame;
using ZANTITV::LOG::Logger;
using TimerAnswer = zanti::control::ScheduledRecording::TimerAnswer;

namespace {

constexpr UINT kOneSecond = 1000;
// The first period of the format watch comes from whoever starts it. After each completed round it
// goes on at this shorter one.
constexpr UINT kHdRearm = 200;

// Kind 13 counts in every state, kinds 11 and 12 only above kBlank. StartHdFormatWatch() therefore
// tests the state once more, so that a blank view of kind 13 does not arm the watch.
bool UsesHdInput(const CVideoWnd& view) {
  return (view.m_nState > video_state::kBlank && (view.m_nSourceKind == 11 || view.m_nSourceKind == 12)) ||
         view.m_nSourceKind == 13;
}

}  // namespace

namespace zanti::shell::frame {

// Turns the module's display record into the block the MMI box reads. Fields beyond the copied
// texts keep their former content, so a reader has to go by the count.
void FillPavoBlock(const BYTE* display, BYTE* block) {
  namespace le = zoutside::engine::le;
  namespace mmi = zanti::controls::mmi;
  // The texts lie 128 bytes apart in the record and 256 apart in the block. A copy thus also
  // carries bytes of the following text, which stay unseen behind the first text's terminating
  // zero.
  constexpr size_t kTexts = 28, kTextStride = 128, kField = 256;
  le::PutI32(block + mmi::kPavoKind, display[17]);
  le::PutI32(block + mmi::kPavoCount, display[18]);
  le::PutI32(block + mmi::kPavoExpected, display[19]);
  le::PutI32(block + 16, le::GetI32(display + 20));
  le::PutI32(block + 20, le::GetI32(display + 24));
  // Title, subtitle and bottom text, then the items: the count the record gives, never more
  // than the block's 125 items, and no read past the record.
  size_t count = 3 + std::min<size_t>(display[18], mmi::kMaxChoices);
  for (size_t k = 0; k < count; ++k) {
    size_t from = kTexts + kTextStride * k;
    size_t to = mmi::kPavoTitle + kField * k;
    // The last 4 bytes of the block belong to the flag set at the end, so no text may reach into
    // them. Offsets only grow with k, so the first text that does not fit ends the loop.
    if (from + kField > FrameCaInfo::kDisplaySize || to + kField > mmi::kPavoBlockSize - 4) break;
    std::memcpy(block + to, display + from, kField);
    // Ends the field even if the record's text had no terminator, so a reader cannot run on into
    // the next field.
    block[to + kField - 1] = 0;
  }
  le::PutI32(block + mmi::kPavoBlockSize - 4, 1);
}

// Apply it once: "Tuner#01" becomes "Tuner#" and stays so, but "Box 12" becomes "Box " and a
// second call would shorten it again. Names of fewer than two characters come back unchanged.
CString StbPowerDeviceName(const CString& device) {
  // The name's two-character number tail goes, unless it ends with "#".
  if (device.GetLength() >= 2 && device.Right(1) != L"#") return device.Left(device.GetLength() - 2);
  return device;
}

}  // namespace zanti::shell::frame

// One branch at most takes the id, and a branch that returns keeps it from the page and the bars.
// While the frame is suspended, the branches that test m_bSuspended do not match, so their timers
// keep running and the page still gets the id. Each stored id is also tested for 0, which means
// "not armed".
void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  if (m_pInformer && m_nIrKeyTimer && nIDEvent == m_nIrKeyTimer) {
    KillTimer(m_nIrKeyTimer);
    m_nIrKeyTimer = 0;
  } else if (const auto answer = m_ScheduledRecording.OnTimer(nIDEvent); answer != TimerAnswer::kNotOurs) {
    if (answer == TimerAnswer::kStop) return;
  } else if (m_nKeepAwakeTimer && nIDEvent == m_nKeepAwakeTimer) {
    // The suspended state is tested inside the branch, not in its condition, so that the id is
    // swallowed in both cases.
    if (!m_bSuspended) {
      SetThreadExecutionState(ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
      Logger::Debug(m_pLogger, L"SetThreadExecutionState(ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);");
    }
    return;
  } else if (!m_bSuspended && m_nAudioModeTimer && nIDEvent == m_nAudioModeTimer) {
    OnAudioModeTimer();
  } else if (!m_bSuspended && m_nHdFormatTimer && nIDEvent == m_nHdFormatTimer) {
    if (!OnHdFormatTimer()) return;
  } else if (!m_bSuspended && m_nCiInitTimer && nIDEvent == m_nCiInitTimer) {
    if (!OnCiInitTimer()) return;
  } else if (!m_bSuspended && m_nParentalTimer && nIDEvent == m_nParentalTimer) {
    // Stopped before the check, so that no further tick comes in while it runs. Without views it
    // stays stopped until someone calls SetParentalTimer(TRUE) again.
    SetParentalTimer(FALSE);
    if (m_VideoWnds.empty()) return;
    CheckParentalControlAll();
    // The check may have changed all three: the password may have been given, the timer may
    // already have been started again, or the window may be gone.
    if (!m_bParentalUnlocked && !m_nParentalTimer && ::IsWindow(m_hWnd)) SetParentalTimer(TRUE);
  }
  if (CMorlPage* page = GetActivePage()) page->OnTimer(nIDEvent);
  // Stands behind the page's turn and outside the chain above, so the page sees the tick first. If
  // the page stops the record timer, OnRecordTimer() is not called.
  if (!m_bSuspended && m_nRecordTimer && nIDEvent == m_nRecordTimer) OnRecordTimer();
  CBarWnd::OnTimer(nIDEvent);
}

// --- the timers' own steps ---

void CMainFrame::OnAudioModeTimer() {
  // Makes the timer a one-shot: the mode is restored once for every running view, and the display
  // appears just for the current one.
  StopAudioModeTimer();
  for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
    CVideoWnd* view = m_VideoWnds[i];
    if (!view || view->m_nState <= video_state::kBlank) continue;
    if (m_MorlControl.RestoreAnalogAudioMode(view->m_nDeviceId) == 1 && static_cast<int>(i) == m_nCurrentIndex)
      if (CMorlPage* page = GetActivePage()) page->ShowAudioModeOsd();
  }
}

// The HD format watch; false when the handler ends here.
bool CMainFrame::OnHdFormatTimer() {
  // The watch rests during the whole round. RestartHdView() may open a message box, and a tick
  // arriving meanwhile would start a second round on the same views.
  StopHdFormatWatch();
  if (m_bDeviceChangeRunning) return false;
  bool restart = false;
  // Ends after the first view that was restarted. The others get their turn in the next round.
  for (size_t j = 0; j < m_VideoWnds.size() && !restart; ++j) {
    CVideoWnd* view = m_VideoWnds[j];
    if (!view || !UsesHdInput(*view)) continue;
    int action = 0;
    if (!m_MorlControl.GetCurrentAction(view->m_nDeviceId, &action) || action == 0) continue;
    LONG inW = 0, inH = 0, inRate = 0, inFlags = 0;
    if (!m_MorlControl.GetHDInputVideoInfo(view->m_nDeviceId, &inW, &inH, &inRate, &inFlags)) {
      Logger::Error(m_pLogger, L"ERROR: GetHDInputVideoInfo failed, so block video.");
      LeaveStereoMode();
      RECT pos{};
      // A width below 1 means the picture is already hidden. If the position cannot be read, the
      // view is hidden as well.
      if (m_MorlControl.GetVideoWindowPos(view->m_nDeviceId, &pos) && pos.right - pos.left < 1) {
        OutputDebugStringW(L"test Try Hide HD Video - no");
      } else {
        OutputDebugStringW(L"test Try Hide HD Video");
        view->m_bHdHidden = 1;
        view->UpdateVideoPosition();
      }
      continue;
    }
    LONG gW = 0, gH = 0, gRate = 0, gFlags = 0;
    if (!m_MorlControl.GetCurrentPreviewVideoInfo(view->m_nDeviceId, &gW, &gH, &gRate, &gFlags)) continue;
    // The input delivers a picture size again, so a view hidden by the branch above is shown once
    // more.
    if (inW > 0 && inH > 0 && view->m_bHdHidden) {
      LeaveStereoMode();
      view->m_bHdHidden = 0;
      view->UpdateVideoPosition();
    }
    // Sizes count only when all four are above 0, so an input or preview that reports no size yet
    // causes no restart. An input of 1920 x 1080 against a preview of 1280 x 720 does.
    if ((inW != gW || inH != gH || inRate != gRate) && inW > 0 && inH > 0 && gW > 0 && gH > 0) restart = true;
    if (!restart) {
      LONG inChannels = 0, inRateA = 0, gChannels = 0, gRateA = 0;
      if (!m_MorlControl.GetHDInputAudeoInfo(view->m_nDeviceId, &inChannels, &inRateA) ||
          !m_MorlControl.GetCurrentPreviewAudeoInfo(view->m_nDeviceId, &gChannels, &gRateA))
        continue;
      // A 0 from the input means nothing is known and is not taken as a change. With 2 channels
      // coming in and 6 in the preview, the device is restarted.
      if (inChannels && inChannels != gChannels) restart = true;
      if (inRateA && inRateA != gRateA) restart = true;
    }
    if (restart) RestartHdView(static_cast<int>(j));
  }
  StartHdFormatWatch(kHdRearm);
  return true;
}

// Restarts the view's device by its state after the input's format changed.
void CMainFrame::RestartHdView(int nIndex) {
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view) return;
  // Kept before StopDevice(), as the messages at the end depend on what the view was doing before
  // the restart.
  int state = view->m_nState;
  if (state == video_state::kTimeShift) {
    CString text = SkinText(1055, L"The video resolution of current input source was chanegd, then there will be "
                                  L"no data recorded latter, do you want to stop TimeShift?");
    if (ShowMessageBox(text, SkinText(110, nullptr), MB_YESNO, nullptr, FALSE) != IDYES) return;
  }
  int previous = m_nCurrentIndex;
  CRect rc;
  if (view->GetSafeHwnd()) {
    view->GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  int kind = view->m_nSourceKind;
  int input = view->m_nInputIndex;
  // StopDevice() and ChangeSource() take no view index, so the view to restart is made the current
  // one for as long as they run.
  m_nCurrentIndex = nIndex;
  StopDevice();
  ChangeSource(&rc, kind, input, FALSE, FALSE);
  m_nCurrentIndex = previous;
  if (state == video_state::kTimeShift || state == video_state::kRecord) PostMessage(zanti::msg::kViewRefresh, 0, 0);
  if (state == video_state::kRecord)
    ShowMessageBox(SkinText(1056, L"Recording stopped, because of the video resolution of current input source was "
                                  L"chanegd"),
                   SkinText(150, L"Record"), MB_OK, nullptr, FALSE);
}

// Back from the stereoscopic full-screen mode to the normal view.
void CMainFrame::LeaveStereoMode(bool bRestartNow) {
  // Lets callers ask without checking first: the watch calls this for every view that fails, and
  // calls after the first do nothing.
  if (!m_b3DFullScreen) return;
  OutputDebugStringW(L"3D back to 2D");
  PostMessage(zanti::msg::kBackTo2D, 0, 0);
  if (m_bMaximizedBefore3D) {
    ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    ShowWindow(SW_SHOWMAXIMIZED);
    m_bMaximizedBefore3D = 0;
  }
  m_MorlControl.Set3DMode(0);
  Turn2dTo3dOff();
  ShowBarsAfter3D();
  ReturnRendererFrom3D(StereoDevice());
  CRect rc;
  if (CMorlPage* page = GetActivePage()) page->GetVideoRect(m_nCurrentIndex, rc);
  // Cleared before StartPreview(), so that the preview starts with the frame already back in its
  // normal mode.
  m_b3DFullScreen = 0;
  if (bRestartNow)
    StartPreview(&rc);
  else
    m_bRestartPreview = TRUE;
  if (CMorlPage* page = GetActivePage()) page->UpdateButtonStates();
}

// The CI initialisation step; false when the handler ends here.
bool CMainFrame::OnCiInitTimer() {
  // Each tick is a one-shot that is armed again only where the work goes on. If the CICA thread
  // has ended, its box is gone or no session is open, the polling thus ends by itself.
  KillTimer(m_nCiInitTimer);
  m_nCiInitTimer = 0;
  if (m_bCicaActive) {
    if (IsCicaThreadRunning() && m_pMessageBox) {
      // Shows 0 to 5 dots in turn: after five the counter stands at 6, and the next tick begins
      // again at 0. The dots go onto a copy, so m_strCiProgress does not grow.
      if (m_nCaWaitDots > 5) m_nCaWaitDots = 0;
      CString text = m_strCiProgress;
      for (int i = 0; i < m_nCaWaitDots; ++i) text += L".";
      m_pMessageBox->SetText(text);
      m_pMessageBox->Invalidate(TRUE);
      ++m_nCaWaitDots;
      m_nCiInitTimer = SetTimer(fr::kCiInitTimer, kOneSecond, nullptr);
    }
    return false;
  }
  if (!m_bCaSessionOpen) return false;
  PollCaModule();
  // Armed after the poll, which can take over two seconds when it retunes, so the next second
  // starts once that is done.
  m_nCiInitTimer = SetTimer(fr::kCiInitTimer, kOneSecond, nullptr);
  return true;
}

// Steps 3 to 7 of the CI initialisation: progress, the module's pending MMI object, one retune
// when the module is ready, and a restart of the session when it falls back.
void CMainFrame::PollCaModule() {
  namespace le = zoutside::engine::le;
  const int device = GetCurrentDeviceId();
  CaStatusBlockBytes status{};
  // A failed query changes nothing here, and the caller arms the timer again for another try.
  if (!m_MorlControl.PavoCaIoCtl(device, &status)) return;
  std::memcpy(m_CaInfo.m_Status.data(), status.bytes, sizeof status.bytes);
  const int progress = le::GetI32(status.bytes);
  const bool present = le::GetI32(status.bytes + 4) != 0;
  if (m_pMessageBox && m_bShowCaProgress) {
    m_strCiProgress.Format(L"Initializing CI...%d%%\r\n", progress);
    m_pMessageBox->SetText(m_strCiProgress);
    m_pMessageBox->Invalidate(TRUE);
  }
  if (progress > 99 && present) {
    m_bCaReady = 1;
    m_bCaTextShown = 0;
    CaMmiControlBlockBytes control{};
    if (m_MorlControl.PavoCaMmiCtl(device, &control) && le::GetI32(control.bytes) != 0) OnPavoMmiObject(device);
    if (m_bRetuneAfterCa) {
      // Cleared first, so the retune happens once per request even though this branch runs on
      // every tick at 100%.
      m_bRetuneAfterCa = 0;
      Sleep(2000);
      RetuneCurrentProgram();
    }
    if (m_pMessageBox && m_bShowCaProgress) {
      // Later ticks must leave m_pMessageBox alone, as it may be a different box by then. The box
      // is closed through a posted message, after this handler has returned.
      m_bShowCaProgress = 0;
      m_pMessageBox->SetText(L"Initializing CI...100%");
      m_pMessageBox->Invalidate(TRUE);
      PostMessage(WM_CONTROL_RESULT, fr::kMessageBoxId, 0);
    }
  }
  // Clearing m_bCaReady limits this to one restart per fall. With readings of 100, 40, 60 and 100
  // the session restarts at 40, is left alone at 60 and counts as ready again at the end.
  if (progress < 100 && m_bCaReady) {
    m_MorlControl.PavoCaClose(device);
    m_MorlControl.PavoCaInit(device);
    m_bCaReady = 0;
  }
}

void CMainFrame::OnPavoMmiObject(int nDevice) {
  // Acknowledged before the record is fetched, so the object counts as taken even if the fetch
  // below fails.
  m_MorlControl.PavoCaSetDisplayAck(nDevice);
  CaDisplayBlockBytes display{};
  if (!m_MorlControl.PavoCaDisplay(nDevice, &display)) return;
  std::memcpy(m_CaInfo.m_Display.data(), display.bytes, sizeof display.bytes);
  if (display.bytes[0] && !m_pCicaBox) {
    m_bCaTextShown = 1;
    const char* text = reinterpret_cast<const char*>(display.bytes + 28);
    // The first text starts at byte 28 and takes 128 bytes at most. The limit of 127 keeps a text
    // without a terminator from running into the next one.
    m_strCaText = CString(std::string(text, strnlen(text, 127)).c_str());
    if (CMorlPage* page = GetActivePage()) page->ShowChannelTextOsd(m_strCaText);
  }
  // Filled before the box is touched, since both an open box and a new one take their content from
  // it.
  fr::FillPavoBlock(display.bytes, m_CaInfo.m_PavoMmi.data());
  if (m_pCicaBox)
    m_pCicaBox->LoadMmi();
  else
    ShowCicaBoxEx(nullptr);
}

// The current view's programme tuned again (a pending typed number is dropped first).
void CMainFrame::RetuneCurrentProgram() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !view->m_pProgramList) return;
  m_pChannelEntry.reset();
  try {
    // A missing programme can show as a null pointer or as an exception. Neither leads to a tune.
    ZANTITV::PROGRAM::BaseProgramInfo* program = view->m_pProgramList->Find(view->m_nProgramUid, m_nLookupMode);
    // Found by the current uid, so it stays the current programme (the recall keeps its previous).
    if (program) m_MorlControl.SetProgram(view->m_nDeviceId, *program, TRUE, view->m_nState);
  } catch (const std::invalid_argument&) {
    // A programme no longer in the list is left alone.
  }
}

// --- arming ---

void CMainFrame::StartAudioModeTimer() { m_nAudioModeTimer = SetTimer(fr::kAudioModeTimer, kOneSecond, nullptr); }

// The field must go back to 0 along with the timer. KillTimer does not remove a tick that is
// already queued, and OnTimer() passes over such a tick because the field no longer matches.
void CMainFrame::StopAudioModeTimer() {
  if (m_nAudioModeTimer) KillTimer(m_nAudioModeTimer);
  m_nAudioModeTimer = 0;
}

// One running view with such an input is enough, as a single timer serves them all. If there is
// none, nothing is armed and the watch ends.
void CMainFrame::StartHdFormatWatch(UINT nPeriod) {
  for (CVideoWnd* view : m_VideoWnds)
    if (view && view->m_nState > video_state::kBlank && UsesHdInput(*view)) {
      m_nHdFormatTimer = SetTimer(fr::kHdFormatTimer, nPeriod, nullptr);
      return;
    }
}

void CMainFrame::StopHdFormatWatch() {
  if (m_nHdFormatTimer) KillTimer(m_nHdFormatTimer);
  m_nHdFormatTimer = 0;
}

// Switching on while the timer runs starts the full second again, because the old timer is dropped
// first.
void CMainFrame::SetParentalTimer(BOOL bOn) {
  if (m_nParentalTimer) KillTimer(m_nParentalTimer);
  m_nParentalTimer = 0;
  if (bOn) m_nParentalTimer = SetTimer(fr::kParentalTimer, kOneSecond, nullptr);
}
