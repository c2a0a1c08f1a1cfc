// MainFrameSwitching.cpp: the frame's programme switching: making a source kind's channel list
// current, stepping to the next or previous programme, the country queries and the mouse
// handlers. Tunes run on the frame's tune worker; what follows a tune runs back on the
// interface thread when the result arrives.
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/config/CommandIds.h"
#include "app/shell/FrameActionSupport.h"
#include "app/shell/MainFrame.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramInfos.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

using zanti::shell::actions::DeviceKey;
using ZANTITV::PROGRAM::BaseProgramInfo;
namespace vs = video_state;

namespace {


bool HoldsView(const CMainFrame& frame, const CVideoWnd* view) {
  for (int i = 0; i < frame.GetVideoWindowCount(); ++i)
    if (frame.GetVideoWindowAt(i) == view) return true;
  return false;
}

}  // namespace

namespace zanti::shell::actions {

bool ScanPageFor(int kind, bool radio, bool satelliteByDish, int* page, int* control) {
  static const struct {
    int kind, tvPage, radioPage, control;
  } kRows[] = {{SOURCE_ANALOG_TV, 41, 41, ids::kScanProgramButton}, {SOURCE_FM_RADIO, 52, 52, ids::kScanAllFreqButton},
               {SOURCE_DVBT, 48, 54, ids::kScanProgramButton},      {SOURCE_DVBS, 68, 79, ids::kScanProgramButton},
               {SOURCE_DVBC, 162, 163, ids::kScanProgramButton},    {SOURCE_ATSC, 62, 63, ids::kScanProgramButton},
               {SOURCE_DMBTH, 115, 116, ids::kScanProgramButton}};
  if (kind == SOURCE_DVBS && satelliteByDish) {
    *page = radio ? 170 : 167;
    *control = 0;
    return true;
  }
  for (const auto& row : kRows) {
    if (row.kind != kind) continue;
    *page = radio ? row.radioPage : row.tvPage;
    *control = row.control;
    return true;
  }
  return false;
}

}  // namespace zanti::shell::actions

using zanti::shell::actions::ScanPageFor;

// --- country queries ---

int CMainFrame::IsMultiDtvSystem(int nDevice) { return m_MorlControl.IsMultiDtvSystem(nDevice); }

// --- the channel list of a source kind ---

int CMainFrame::SwitchProgramList(const CString& strDevice, int nKind, BOOL bOfferScan) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  const auto forget = [view] {
    view->m_nProgramUid = 0;
    view->m_nPrevProgramUid = 0;
    view->m_pProgramList = nullptr;
  };
  if (IsExternalVideoSource(nKind)) {
    forget();
    return 0;
  }
  {
    DeviceKey key(m_pConfigure.get(), strDevice);
    if (!key) {
      forget();
      return 0;
    }
    view->m_bHasPrograms = 0;
    CString path;
    m_pConfigure->GetProgramInfoFileName(key.get(), nKind, path, view->m_bNoVideo);
    DWORD uid = 0;
    if (m_pConfigure->GetSourceCh(key.get(), nKind, &uid, view->m_bNoVideo) == 0)
      view->m_nProgramUid = static_cast<int>(uid);
    view->m_nSourceKind = nKind;
    try {
      ZANTITV::PROGRAM::ProgramInfos* list = m_pProgramCollector ? m_pProgramCollector->FindProgramInfos(path) : nullptr;
      view->m_pProgramList = list;
      for (int i = 0; list && i < list->GetCount(); ++i) {
        if (list->GetAt(i)->GetEnable() == 1) {
          view->m_bHasPrograms = 1;
          break;
        }
      }
      if (list) {
        try {
          const BaseProgramInfo* program = list->Find(view->m_nProgramUid, m_nLookupMode);
          TuneInBackground(view, *program, -1, false, false);
        } catch (const std::invalid_argument&) {
          // The stored programme left the list: its neighbour (or the first one) takes its
          // place, so that the step below tunes something other than the missing uid.
          const bool down = view->m_nProgramUid > 1;
          try {
            view->m_nProgramUid = list->FindNext(down ? 0 : 1, view->m_nProgramUid, 0, m_nLookupMode)->GetUid();
          } catch (const std::invalid_argument&) {
            // no programme to tune: the device stays as it is
          }
          if (down) ChannelDown();
          else ChannelUp();
        }
      }
    } catch (const std::exception&) {
      view->m_pProgramList = nullptr;
    }
  }
  if (bOfferScan && (!view->m_pProgramList || !view->m_bHasPrograms)) OfferChannelScan(view);
  return 1;
}

void CMainFrame::OfferChannelScan(CVideoWnd* view) {
  const int kind = view->m_nSourceKind;
  bool byDish = false;
  if (kind == SOURCE_DVBS) {
    DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
    DWORD connect = 0;
    byDish = key && m_pConfigure->GetConnectType(key.get(), &connect) == 0 && connect == 2;
  }
  int page = 0, control = 0;
  if (!ScanPageFor(kind, view->m_bNoVideo != 0, byDish, &page, &control)) return;
  const CString text = SkinText(1000, L"The channel list is empty. Scan now?");
  if (ShowMessageBox(text, SkinText(155, nullptr), MB_YESNO | MB_ICONQUESTION, nullptr, FALSE) != IDYES)
    return;
  m_bStartCicaAfterSource = 0;
  PostMessage(zanti::msg::kShowPage, static_cast<WPARAM>(page), static_cast<LPARAM>(control));
}

// --- stepping ---

int CMainFrame::ChannelUp() { return StepChannel(true); }
int CMainFrame::ChannelDown() { return StepChannel(false); }

// The step runs on the interface thread, which owns the views, and hands its tune to the tune
// worker; on the tune worker itself (a page's step, PostChannelStep) it tunes the step the
// interface thread planned. 1 when a tune was started.
int CMainFrame::StepChannel(bool bUp) {
  if (m_TuneWorker.IsWorkerThread()) return TunePlannedStep();
  if (!m_TuneWorker.IsOwnerThread()) return m_TuneWorker.RunOnOwner([this, bUp] { return StepChannel(bUp); });
  CVideoWnd* view = nullptr;
  if (m_b3DFullScreen || !(view = GetCurrentVideoWindow())) {
    SetParentalTimer(FALSE);
    return 0;
  }
  if (m_bZonviewMode && view->m_nState == vs::kZonviewSub) {
    SetParentalTimer(FALSE);
    return StepZonview(view, bUp);
  }
  PlannedStep step;
  if (!PlanStep(bUp, &step)) return 0;
  TuneInBackground(step.view, step.program, step.oldChannel, step.applyAspect, true);
  return 1;
}

bool CMainFrame::PlanStep(bool bUp, PlannedStep* step) {
  SetParentalTimer(FALSE);
  CVideoWnd* view = m_b3DFullScreen ? nullptr : GetCurrentVideoWindow();
  if (!view || !view->m_pProgramList || (m_bZonviewMode && view->m_nState == vs::kZonviewSub)) return false;
  m_pChannelEntry.reset();
  try {
    step->view = view;
    step->device = view->m_nDeviceId;
    step->state = view->m_nState;
    if (m_bZonviewMode) {
      const BaseProgramInfo* current = m_MorlControl.GetProgramInfo(view->m_nDeviceId);
      step->oldChannel = current ? current->GetChannelNumber(0) : -1;
      step->program = *view->m_pProgramList->Find(view->m_nProgramUid, m_nLookupMode);
      step->applyAspect = false;
      return true;
    }
    if (view->m_nState == vs::kRecord || view->m_nState == vs::kTimeShift)
      step->program = *view->m_pProgramList->FindNext(bUp ? 1 : 0, view->m_nProgramUid, 0, m_nLookupMode);
    else
      step->program = *view->m_pProgramList->Find(view->m_nProgramUid, m_nLookupMode);
    if (!ConfirmStopForChannelChange(&step->program)) return false;
    step->oldChannel = -1;
    step->applyAspect = view->m_nSourceKind != SOURCE_FM_RADIO;
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

void CMainFrame::PostChannelStep(bool bUp, std::function<int()> step) {
  PlannedStep plan;
  const bool planned = PlanStep(bUp, &plan);
  std::shared_ptr<CMorlControl::TuneTicket> ticket = planned ? m_MorlControl.AnnounceTune(plan.device) : nullptr;
  if (planned) {
    std::lock_guard<std::mutex> lock(m_PlannedStepLock);
    m_PlannedStep = plan;
    m_bPlannedStepFresh = true;
  }
  auto outcome = std::make_shared<StepOutcome>();
  m_TuneWorker.Post(
      [this, step = std::move(step), ticket, outcome] {
        m_RunningStep = RunningStep{ticket.get(), outcome.get()};
        const int result = step();
        m_RunningStep.reset();
        return result;
      },
      [this, outcome, planned](int) {
        if (outcome->ran) {
          if (outcome->result) FinishTune(outcome->step.view, outcome->step.program, outcome->step.oldChannel,
                                          outcome->step.applyAspect);
        } else if (planned) {
          SetParentalTimer(TRUE);  // dropped, or tuned by an earlier step's job
        }
      });
}

// On the tune worker. The latest plan is tuned once; a later step's job finds nothing new. A
// plan for another device than this job announced waits for that device's own job.
int CMainFrame::TunePlannedStep() {
  if (!m_RunningStep || !m_RunningStep->ticket) return 0;
  PlannedStep step;
  {
    std::lock_guard<std::mutex> lock(m_PlannedStepLock);
    if (!m_bPlannedStepFresh || m_PlannedStep.device != m_RunningStep->ticket->Index()) return 0;
    step = m_PlannedStep;
    m_bPlannedStepFresh = false;
  }
  const int result = TuneOnWorker(*m_RunningStep->ticket, step.program, step.state);
  *m_RunningStep->outcome = StepOutcome{true, result, step};
  return result;
}

int CMainFrame::StepZonview(CVideoWnd* view, bool bUp) {
  ZonviewProgramTable& table = view->GetZonviewTable();
  const int n = table.GetCount();
  if (n <= 0) return 0;
  view->m_nZonviewIndex = bUp ? (view->m_nZonviewIndex + 1) % n : (view->m_nZonviewIndex - 1 + n) % n;
  zoutside::engine::ZonviewServiceInfoBytes entry;
  std::memcpy(entry.bytes, table.GetAt(view->m_nZonviewIndex), sizeof entry.bytes);
  const int device = view->m_nDeviceId;
  const LONG partner = view->m_nPartner;
  m_TuneWorker.Post(
      [this, device, partner, entry] {
        ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
        return layer ? layer->SetZonviewService(device, partner, entry) : 0;
      },
      [this, view](int) {
        if (!HoldsView(*this, view)) return;
        view->m_bScrambled = IsZonviewEntryScrambled(view, view->m_nZonviewIndex) ? 1 : 0;
        view->m_bNoProgram = 0;
        view->UpdateVideoPosition();
        if (view->GetSafeHwnd()) view->Invalidate();
        SetParentalTimer(TRUE);
      });
  return 1;
}

int CMainFrame::TuneOnWorker(CMorlControl::TuneTicket& ticket, BaseProgramInfo& program, int state) {
  SendProgramDiseqc(&program);
  // What a channel change costs beyond showing the picture: logged, so it can be measured.
  const auto started = std::chrono::steady_clock::now();
  const int result = m_MorlControl.SetProgram(ticket, program, 1, state);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
  ZANTITV::LOG::Logger::Info(m_pLogger, L"tuning call took %.1f ms (device %d, result %d)", took.count(),
                             ticket.Index(), result);
  return result;
}

void CMainFrame::FinishTune(CVideoWnd* view, const BaseProgramInfo& program, int oldChannel, bool bApplyAspect) {
  if (!HoldsView(*this, view)) return;
  if (bApplyAspect) view->ApplyAspectMode(m_nAspectRatioMode);
  if (oldChannel != -1 && program.GetChannelNumber(0) != oldChannel) RefreshZonviewPrograms();
  PostMessage(zanti::msg::kViewRefresh, 0, 0);
  SetParentalTimer(TRUE);
}

// Sends the programme's DiSEqC command and tunes it on the worker, announced to the control
// object so that the device's state changes asked meanwhile come after it. With a step tail a
// tune that succeeded brings the aspect (when asked), the multi-programme table when the
// channel changed (oldChannel not -1), the refresh message and the parental re-check.
void CMainFrame::TuneInBackground(CVideoWnd* view, const BaseProgramInfo& program, int oldChannel,
                                  bool bApplyAspect, bool stepTail) {
  auto copy = std::make_shared<BaseProgramInfo>(program);
  const int state = view->m_nState;
  std::shared_ptr<CMorlControl::TuneTicket> ticket = m_MorlControl.AnnounceTune(view->m_nDeviceId);
  m_TuneWorker.Post([this, copy, ticket, state] { return TuneOnWorker(*ticket, *copy, state); },
                    [this, view, copy, oldChannel, bApplyAspect, stepTail](int result) {
                      if (result && stepTail) FinishTune(view, *copy, oldChannel, bApplyAspect);
                    });
}

// --- mouse: to the active page unless a box is open ---

namespace {

template <typename Handler>
void ToActivePage(CMainFrame& frame, CMorlPage* page, Handler&& handler) {
  if (page && !frame.IsBoxShown()) handler(page);
}

}  // namespace

void CMainFrame::OnLButtonDblClk(UINT nFlags, CPoint point) {
  ToActivePage(*this, GetActivePage(), [&](CMorlPage* p) { p->OnLButtonDblClk(nFlags, point.x, point.y); });
  CBarWnd::OnLButtonDblClk(nFlags, point);
}

void CMainFrame::OnLButtonDown(UINT nFlags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (!m_bMaximized && point.x > client.Width() - 10 && point.y > client.Height() - 10) {
    SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
    SendMessage(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, static_cast<LPARAM>((point.y << 16) | (point.x & 0xFFFF)));
    return;
  }
  ToActivePage(*this, GetActivePage(), [&](CMorlPage* p) { p->OnLButtonDown(nFlags, point.x, point.y); });
  CBarWnd::OnLButtonDown(nFlags, point);
}

void CMainFrame::OnLButtonUp(UINT nFlags, CPoint point) {
  ToActivePage(*this, GetActivePage(), [&](CMorlPage* p) { p->OnLButtonUp(nFlags, point.x, point.y); });
  CBarWnd::OnLButtonUp(nFlags, point);
}

void CMainFrame::OnRButtonDblClk(UINT nFlags, CPoint point) {
  ToActivePage(*this, GetActivePage(), [&](CMorlPage* p) { p->OnRButtonDblClk(nFlags, point.x, point.y); });
  CBarWnd::OnRButtonDblClk(nFlags, point);
}

void CMainFrame::OnRButtonDown(UINT nFlags, CPoint point) {
  ToActivePage(*this, GetActivePage(), [&](CMorlPage* p) { p->OnRButtonDown(nFlags, point.x, point.y); });
  CBarWnd::OnRButtonDown(nFlags, point);
}

void CMainFrame::OnRButtonUp(UINT nFlags, CPoint point) {
  ToActivePage(*this, GetActivePage(), [&](CMorlPage* p) { p->OnRButtonUp(nFlags, point.x, point.y); });
  CBarWnd::OnRButtonUp(nFlags, point);
}
