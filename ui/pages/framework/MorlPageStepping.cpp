// MorlPageStepping.cpp: the page base's channel step (the programme and the channel display at
// once, the retune on the frame's tune worker under the frame's channel-change mutex) and the
// step to the next input source.
#include "ui/pages/framework/MorlPageStepping.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Environment.h"
#include "platform/sys/SyncObject.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::pages {

namespace {

constexpr DWORD kChannelMutexWaitMs = 5000;

// Steps handed to the frame and not yet ended or dropped, so that a test can wait for them.
std::mutex g_workersLock;
std::condition_variable g_workersDone;
int g_workers = 0;

// Counts one step from its hand-over until the frame's worker has run or dropped it.
struct StepInFlight {
  StepInFlight() {
    std::lock_guard<std::mutex> lock(g_workersLock);
    ++g_workers;
  }
  ~StepInFlight() {
    std::lock_guard<std::mutex> lock(g_workersLock);
    if (--g_workers == 0) g_workersDone.notify_all();
  }
  StepInFlight(const StepInFlight&) = delete;
  StepInFlight& operator=(const StepInFlight&) = delete;
};

// Waits for the frame's mutex, retunes, releases; a step that cannot get it is dropped.
int StepLocked(const ChannelStepContext& context) {
  if (context.pTuning == nullptr) return 0;
  CMutex* mutex = context.pTuning->GetChannelChangeMutex();
  if (!mutex->Lock(kChannelMutexWaitMs)) return 0;
  const int result = RetuneChannel(context.pTuning, context.direction);
  mutex->Unlock();
  return result;
}

}  // namespace

int RetuneChannel(IPageTuning* tuning, BYTE direction) {
  return direction ? tuning->ChannelUp() : tuning->ChannelDown();
}

size_t NextSourceIndex(const std::vector<ZANTITV::DEVICE::InSourceEntry>& sources, size_t current, bool radio,
                       bool removeDigitalRadio) {
  const size_t count = sources.size();
  if (count == 0) return current;
  size_t i = current >= count ? 0 : (current + 1) % count;
  for (size_t tried = 0; tried < count && i != current; ++tried, i = (i + 1) % count) {
    const int kind = sources[i].m_SourceKind;
    if (radio) {
      if (IsFmRadioSource(kind)) return i;
      if (IsDigitalSource(kind)) return kind == 8 && removeDigitalRadio ? current : i;
    } else if (!IsFmRadioSource(kind)) {
      return i;
    }
  }
  return current;
}

}  // namespace zanti::pages

using zanti::pages::ChannelStepContext;

void CMorlPage::StepChannel(BOOL up) {
  if (m_b3DMode) return;
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  if (state == video_state::kRecord || state == video_state::kTimeShift || state == video_state::kZonviewSub) {
    // The frame may ask before it stops a recording; a refusal leaves everything as it was.
    if (zanti::pages::RetuneChannel(&host->tuning, up ? 1 : 0) == 0) return;
    m_ChannelStepDirection = up ? 1 : 0;
    FastChChange();
    ShowChannelOsd();
    return;
  }
  if (!up) OutputDebugStringW(L"[Debug][CMorlPage::OnBtnClicked] ChannelSwitch Press \n");
  m_ChannelStepDirection = up ? 1 : 0;
  FastChChange();
  // The step takes the active page's direction now, so it never reads a page that may be gone.
  ChannelStepContext context;
  context.pTuning = &host->tuning;
  CMorlPage* active = m_pLinker != nullptr ? m_pLinker->GetActivePage() : nullptr;
  context.direction = (active != nullptr ? active : this)->GetChannelStepDirection();
  auto inFlight = std::make_shared<zanti::pages::StepInFlight>();
  // The tune goes first: drawing the channel display takes longer than handing it over, and
  // the new picture need not wait for it. The display names the programme stepped to.
  host->tuning.PostChannelStep(context.direction != 0,
                               [context, inFlight] { return zanti::pages::StepLocked(context); });
  ShowChannelOsd();
}

void CMorlPage::FastChChange() {
  const PageHost* host = Host();
  CVideoWnd* current = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (current == nullptr || current->m_nState == video_state::kZonviewSub) return;
  const ZANTITV::PROGRAM::BaseProgramInfo* next = nullptr;
  try {
    if (current->m_pProgramList == nullptr) throw std::invalid_argument("no programme list");
    next = current->m_pProgramList->FindNext(m_ChannelStepDirection, current->m_nProgramUid, 0,
                                             host->tuning.GetProgramLookupMode());
  } catch (const std::exception& e) {
    CString line;
    line.Format(L"[Debug][%s] %s %s\n", L"CMorlPage::FastChChange", L"Exception", static_cast<LPCWSTR>(CString(e.what())));
    OutputDebugStringW(line);
    return;
  }
  if (next == nullptr) return;
  const int from = current->m_nProgramUid;
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = host->views.GetVideoWindowAt(i);
    if (view == nullptr || view == current || view->m_nState != video_state::kZonviewSub) continue;
    if (view->m_nProgramUid != from) continue;
    view->m_nPrevProgramUid = view->m_nProgramUid;
    view->m_nProgramUid = next->GetUid();
  }
  current->m_nPrevProgramUid = from;
  current->m_nProgramUid = next->GetUid();
}

void CMorlPage::StepChannelLocked() {
  ChannelStepContext context;
  const PageHost* host = Host();
  context.pTuning = host != nullptr ? &host->tuning : nullptr;
  context.direction = m_ChannelStepDirection;
  zanti::pages::StepLocked(context);
}

BOOL CMorlPage::WaitForChannelStepWorkers(DWORD timeoutMs) {
  std::unique_lock<std::mutex> lock(zanti::pages::g_workersLock);
  return zanti::pages::g_workersDone.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                              [] { return zanti::pages::g_workers == 0; })
             ? TRUE
             : FALSE;
}

int CMorlPage::SwitchToNextSource() {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || view->m_nSourceKind == 0 || view->m_nState != video_state::kPreview) return 0;
  CMorlControl* control = host->config.GetMorlControl();
  std::vector<ZANTITV::DEVICE::InSourceEntry> sources;
  ZANTITV::DEVICE::InSourceEntry now;
  control->GetInSources(view->m_nDeviceId, &sources, view->m_bPaired);
  control->GetCurrentInSource(&now, view->m_nDeviceId);
  size_t current = sources.size();
  for (size_t i = 0; i < sources.size(); ++i) {
    if (sources[i].m_SourceKind == now.m_SourceKind && sources[i].m_Number == now.m_Number) {
      current = i;
      break;
    }
  }
  const bool radio = view->m_bNoVideo != 0;
  bool removeDigitalRadio = false;
  if (CMorlConfigure* config = GetConfigure(); radio && config != nullptr) {
    CString active;
    if (config->GetActiveDevicePnpID(active) == ERROR_SUCCESS) {
      if (auto key = config->OpenDeviceKey(active)) {
        DWORD value = 0;
        config->GetRemoveDigitalRadio(key, &value);
        removeDigitalRadio = value != 0;
      }
    }
  }
  const size_t next = zanti::pages::NextSourceIndex(sources, current, radio, removeDigitalRadio);
  if (next != current && next < sources.size()) {
    CRect rect;
    if (host->views.IsMultiView()) {
      GetVideoRect(host->views.GetCurrentIndex(), rect);
    } else {
      rect = m_rcVideo;
    }
    host->tuning.ChangeSource(&rect, sources[next].m_SourceKind, sources[next].m_Number, radio ? 1 : 0, 1);
  }
  return next < sources.size() ? sources[next].m_SourceKind : now.m_SourceKind;
}
