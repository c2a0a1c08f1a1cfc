// MainFrameMultiView.cpp: the multi-device view: every loaded device in its own view at once
// (both halves of a combo card when it is the only card), entered and left by the pages.
#include "app/shell/MainFrame.h"

#include <algorithm>

#include "app/shell/BarWnd.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramInfos.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

// Switches the frame between one view and a view for each device. ToggleMultiView is the way in:
// it either enters, or lets LeaveComboMultiView decide first whether the user wants to stay, and
// both ways of leaving end in LeaveMultiViewViews. The steps share m_VideoWnds and the current
// index. Many calls name no device and work on the current view, so the index is moved before them
// and put back afterwards. m_bKeepMultiView carries the result of one leave over to the next
// toggle.
constexpr int kMultiViewFlag = 6;
constexpr int kFmRadio = 4, kDvbS = 6, kDvbC = 7;
constexpr UINT kHdWatchPeriod = 1000;

// A missing or too short list gives an empty rectangle, so callers may pass nullptr or fewer
// rectangles than there are views.
CRect RectAt(const std::vector<CRect>* rects, size_t i) {
  return rects && i < rects->size() ? (*rects)[i] : CRect();
}

// Shows the loading window for the life of the operation.
class LoadingScope {
 public:
  // The destructor hides the window on every return path of ToggleMultiView, also after a
  // cancelled question. The frame is not owned and must outlive the scope.
  explicit LoadingScope(CMainFrame* frame) : frame_(frame) { frame_->ShowLoading(kOn); }
  ~LoadingScope() { frame_->ShowLoading(kOff); }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

 private:
  static constexpr bool kOn = true, kOff = false;
  CMainFrame* frame_;
};

}  // namespace

void CMainFrame::ToggleMultiView(const std::vector<CRect>* pDevices, const std::vector<CRect>* pPips, BOOL) {
  LoadingScope loading(this);
  m_bMultiView = !m_bMultiView;
  m_bSeveralRunning = 0;
  // Set when the last leave ended with more than one view running. That leave also left
  // m_bMultiView at 1, so the flip above makes it 0. Here it becomes 1 again and the toggle enters
  // the multi-device view instead of leaving it. The flag is used up, so the toggle after that
  // leaves.
  if (m_bKeepMultiView) {
    m_bMultiView = 1;
    m_bKeepMultiView = 0;
  }
  if (m_bMultiView) {
    EnterMultiView(pDevices, pPips);
    return;
  }
  const ComboLeave combo = LeaveComboMultiView();
  // After a cancel nothing has been stopped, so the bars and views must stay as they are. kLeft
  // means the combo path has already done the leaving, and only kNotCombo still needs it.
  if (combo == ComboLeave::kKept) return;
  if (combo == ComboLeave::kNotCombo) LeaveMultiView();
  int running = 0;
  for (CVideoWnd* view : m_VideoWnds) running += view->m_nState != video_state::kBlank ? 1 : 0;
  m_bSeveralRunning = running > 1;
  DestroyBars();
  Invalidate(TRUE);
  StartHdFormatWatch(kHdWatchPeriod);
}

// Both halves of a two-slot combo card are shown: leaving may stop a recording of the other
// half, so the user is asked first.
CMainFrame::ComboLeave CMainFrame::LeaveComboMultiView() {
  CVideoWnd* current = GetCurrentVideoWindow();
  if (!current || !(IsCurrentDeviceModel(162) || IsCurrentDeviceModel(607))) return ComboLeave::kNotCombo;
  const int device = current->m_nDeviceId;
  const int partner = m_MorlControl.GetComboPartner(device);
  bool shown = false;
  for (const CVideoWnd* view : m_VideoWnds) shown = shown || (partner >= 0 && view->m_nDeviceId == partner);
  if (!shown) return ComboLeave::kNotCombo;
  // The views are looked up by the devices' indexes; a device whose index lies beyond the views
  // (the card is not the first) by the view that shows it.
  auto viewOf = [this](int index) -> const CVideoWnd* {
    // With two views and the card's halves at devices 2 and 3, index 2 is out of range and the
    // search by device number finds the view.
    if (index >= 0 && index < GetVideoWindowCount()) return m_VideoWnds[static_cast<size_t>(index)];
    for (const CVideoWnd* view : m_VideoWnds)
      if (view->m_nDeviceId == index) return view;
    return nullptr;
  };
  auto kindOf = [&viewOf](int index) {
    const CVideoWnd* view = viewOf(index);
    return view ? view->m_nSourceKind : 0;
  };
  auto records = [&viewOf](int index) {
    const CVideoWnd* view = viewOf(index);
    // A device without a view counts as blank, so it never causes the question. Time-shifting
    // counts as recording.
    const int state = view ? view->m_nState : video_state::kBlank;
    return state == video_state::kRecord || state == video_state::kTimeShift;
  };
  const int k1 = kindOf(device), k2 = kindOf(partner);
  const bool satelliteAndAnalog = (k1 == kDvbS && IsAnalogSource(k2)) || (k2 == kDvbS && IsAnalogSource(k1));
  // In dual CAM mode a recording on either half counts, but only for a satellite half beside an
  // analog one. Otherwise only the other half's recording matters. With an analog current half
  // recording beside an idle satellite half, the question comes in dual CAM mode and not without
  // it.
  const bool ask = m_nDualCamMode ? satelliteAndAnalog && (records(device) || records(partner)) : records(partner);
  bool restart = false;
  if (ask) {
    const int answer = ShowMessageBox(SkinText(1031, nullptr), SkinText(533, nullptr), MB_OKCANCEL | MB_ICONINFORMATION,
                                      nullptr, FALSE);
    // ToggleMultiView has already cleared m_bMultiView, so any answer but OK has to set it again.
    if (answer != IDOK) {
      m_bMultiView = 1;
      return ComboLeave::kKept;
    }
    // Uses the kind read before leaving, as leaving can change the views. The source is restarted
    // only after a confirmed question and when the current half was not analog.
    restart = !IsAnalogSource(k1);
  }
  LeaveMultiViewCombo();
  if (restart) {
    CRect none;
    ChangeSource(&none, GetCurrentSourceKind(), 1, 0, 1);
  }
  return ComboLeave::kLeft;
}

// Starts a device that has no window yet in the rectangle, from its stored input and country.
void CMainFrame::StartMultiViewDevice(CVideoWnd* pView, const CRect& rect) {
  // The view must already be the current one: SetInputSource, CheckCamStandard and StartPreview
  // below take no device. Without a configuration or a device key nothing is started.
  if (!m_pConfigure) return;
  auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(pView->m_nDeviceId));
  if (!key) return;
  DWORD kind = 0, index = 0, country = 0;
  m_pConfigure->GetInputSource(key, &kind);
  m_pConfigure->GetInputSourceIdx(key, &index);
  m_pConfigure->GetCountryCode(key, &country);
  m_MorlControl.CreateDevice(pView->m_nDeviceId);
  SetDeviceCountry(pView->m_nDeviceId, static_cast<int>(country));
  SetInputSource(static_cast<int>(kind), static_cast<int>(index), 0, 0);
  CheckCamStandard(pView->m_nSourceKind == kDvbC ? 4 : 1);
  HandRenderersToDevice(pView->m_nDeviceId);
  StartPreview(&rect);
  // Several devices run at once, so each one started here is muted to keep their sound from
  // mixing.
  m_MorlControl.SetMute(pView->m_nDeviceId, TRUE);
}

// Passes on the frame's present renderer members, so EnterMultiView must set them before any
// device is started.
void CMainFrame::HandRenderersToDevice(int nDevice) {
  m_MorlControl.SetAudioRender(nDevice, m_nAudioRender);
  m_MorlControl.SetVideoRender(nDevice, m_nVideoRender);
  m_MorlControl.SetOSDMode(nDevice, 0);
}

void CMainFrame::EnterMultiView(const std::vector<CRect>* pDevices, const std::vector<CRect>* pPips) {
  const int saved = m_nCurrentIndex;
  if (m_nVideoRender != 4) m_nVideoRender = 3;
  m_nAudioRender = 2;
  // Counted before OpenPip, which adds a view of its own. The loop below is then bound to the
  // views that were there before, and a single view in playback gets no combo partner beside its
  // picture-in-picture.
  const size_t count = m_VideoWnds.size();
  bool pipOpened = false;
  if (GetCurrentDeviceState() == video_state::kPlayback) {
    CRect pip = RectAt(pPips, 0);
    OpenPip(&pip);
    pipOpened = true;
  }
  if (count > 1) {
    for (size_t i = 0; i < count; ++i) {
      SetCurrentIndex(static_cast<int>(i));
      CVideoWnd* view = m_VideoWnds[i];
      if (!view->GetSafeHwnd()) StartMultiViewDevice(view, RectAt(pDevices, i));
      CheckParentalControl(static_cast<int>(i));
    }
  } else if (count == 1 && !pipOpened) {
    AddComboPartnerView(pDevices, saved);
  }
  // The loop and AddComboPartnerView both move the current index, so the user's view is selected
  // again before it is highlighted.
  if (saved >= 0 && saved < static_cast<int>(m_VideoWnds.size())) SetCurrentIndex(saved);
  if (CVideoWnd* view = GetCurrentVideoWindow()) {
    view->UpdateVideoPosition();
    view->Highlight(1);
  }
  for (CVideoWnd* view : m_VideoWnds) {
    if (view->m_bNoVideo)
      m_MorlControl.ResizePIPVideoWindow(view->m_nDeviceId, CRect());
    else
      view->UpdateVideoPosition();
    view->SetStateFlag(kMultiViewFlag, TRUE);
  }
  StartHdFormatWatch(kHdWatchPeriod);
}

// One device, typically one half of a combo card: its other half joins in the second rectangle.
void CMainFrame::AddComboPartnerView(const std::vector<CRect>* pDevices, int nSaved) {
  CVideoWnd* current = GetCurrentVideoWindow();
  const int partner = current ? m_MorlControl.GetComboPartner(current->m_nDeviceId) : -1;
  // A card without a second half has nothing to add.
  if (partner < 0) return;
  // The list holds the only lasting pointer to this view; LeaveMultiViewViews destroys its window
  // and deletes it when the halves are joined again.
  auto* view = new CVideoWnd(partner, &m_MorlControl, GetPageHost(), -1);
  m_VideoWnds.push_back(view);
  // Marks both halves as shown separately. On leaving, a combo half with 0 here is the one to be
  // joined again or removed.
  current->m_bPaired = 0;
  view->m_bPaired = 0;
  // There was one view before, so the new one is at index 1. It must be current before the model
  // check and the input and preview calls below.
  SetCurrentIndex(1);
  auto key = m_pConfigure ? m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(partner)) : nullptr;
  if (!key) return;
  DWORD country = 0;
  m_pConfigure->GetCountryCode(key, &country);
  SetDeviceCountry(partner, static_cast<int>(country));
  const bool twoSlot = IsCurrentDeviceModel(162) || IsCurrentDeviceModel(607);
  // Takes the first input that is not FM radio, then stops.
  for (const auto& input : m_MorlControl.GetInSources(partner, FALSE)) {
    if (input.m_SourceKind == kFmRadio) continue;
    if (twoSlot)
      RestoreViewInputSource(input.m_SourceKind, input.m_Number);
    else
      SetInputSource(input.m_SourceKind, input.m_Number, 0, 0);
    break;
  }
  CheckCamStandard(GetSourceKindAt(nSaved) == kDvbC ? 4 : 1);
  if (twoSlot) SetSavedHalfCamStandard(key, nSaved);
  HandRenderersToDevice(partner);
  CRect rect = RectAt(pDevices, 1);
  StartPreview(&rect);
  m_MorlControl.SetMute(partner, TRUE);
  key.reset();
  CheckParentalControl(m_nCurrentIndex);
}

// The analog half beside a satellite half: in two-slot mode its CAM is switched off, else it
// takes the first slot's standard (3 stays 3, anything else is 1).
void CMainFrame::SetSavedHalfCamStandard(CRegKey* pKey, int nSaved) {
  // Expects the satellite half to be current and nSaved to be the analog view. Any other pairing
  // leaves the CAM alone.
  if (nSaved < 0 || nSaved >= static_cast<int>(m_VideoWnds.size())) return;
  if (!IsAnalogSource(GetSourceKindAt(nSaved)) || GetCurrentSourceKind() != kDvbS) return;
  const int device = m_VideoWnds[static_cast<size_t>(nSaved)]->m_nDeviceId;
  if (m_nDualCamMode) {
    m_MorlControl.SetCamStandard(device, 0, 0, 1, 0);
    return;
  }
  // The third value is the standard. A stored 3 gives 3, a stored 4 gives 1, and with nothing
  // stored the preset 0 also gives 1.
  DWORD cam[3] = {1, 0, 0};
  m_pConfigure->GetCAM(pKey, 0, cam);
  m_MorlControl.SetCamStandard(device, cam[2] == 3 ? 3 : 1, 0, 1, 0);
}

void CMainFrame::LeaveMultiView() { LeaveMultiViewViews(false); }

void CMainFrame::LeaveMultiViewCombo() { LeaveMultiViewViews(true); }

// With bCombo set recordings are not counted, so a recording half is stopped like any other; the
// question has been settled by then. Without it, recording views keep running.
void CMainFrame::LeaveMultiViewViews(bool bCombo) {
  const bool parentalWasOn = m_nParentalTimer != 0;
  // The timer is off while views are stopped and deleted. The last line turns it on again only if
  // it was on before, nothing was unlocked and no timer has been started since.
  if (parentalWasOn) SetParentalTimer(FALSE);
  DWORD render = 0;
  if (m_pConfigure) m_pConfigure->GetVideoRender(&render);
  SetVideoRender(static_cast<int>(render));
  m_nAudioRender = 0;
  int saved = m_nCurrentIndex;
  // A picture-in-picture view that was current hands its input to its owner.
  const CVideoWnd* current = GetCurrentVideoWindow();
  // Kind and input are copied now because ClosePip removes the view from the list, after which the
  // pointer must not be used. It is fetched anew further down.
  const bool pipCurrent = current && current->m_nState == video_state::kPip;
  const int pipKind = pipCurrent ? current->m_nSourceKind : 0;
  const int pipInput = pipCurrent ? current->m_nInputIndex : 0;

  for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
    CVideoWnd* view = m_VideoWnds[i];
    view->SetStateFlag(kMultiViewFlag, FALSE);
    if (!view->m_pPipWnd) continue;
    ClosePip(static_cast<int>(i));
    if (!pipCurrent) continue;
    // The vector shrank by the picture-in-picture view: find this view's index again.
    const auto at = std::find(m_VideoWnds.begin(), m_VideoWnds.end(), view);
    i = static_cast<size_t>(at - m_VideoWnds.begin());
    SetCurrentIndex(static_cast<int>(i));
    saved = static_cast<int>(i);
    if (IsDigitalSource(view->m_nSourceKind) && view->m_pProgramList && m_pConfigure) {
      CString television;
      if (auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(view->m_nDeviceId))) {
        m_pConfigure->GetProgramInfoFileName(key, view->m_nSourceKind, television, 0);
      }
      // The view counts as having no video when its loaded program list is not the file the
      // configuration names for this source kind. ChangeSource gets the flag along with the input
      // taken over.
      view->m_bNoVideo = view->m_pProgramList->GetFilePath() != television ? 1 : 0;
    }
    CRect rect = view->m_rcVideo;
    ChangeSource(&rect, pipKind, pipInput, view->m_bNoVideo, TRUE);
  }

  int recording = 0;
  bool savedRecords = false;
  if (!bCombo) {
    for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
      CVideoWnd* view = m_VideoWnds[i];
      if (view->GetSafeHwnd() && view->m_nState == video_state::kRecord) {
        ++recording;
        savedRecords = savedRecords || static_cast<int>(i) == saved;
      }
    }
  }
  int running = 0;
  // No step in the loop header: removing a view moves the next one to the same index, so each
  // branch that keeps its view steps on by itself.
  for (int i = 0; i < static_cast<int>(m_VideoWnds.size());) {
    CVideoWnd* view = m_VideoWnds[static_cast<size_t>(i)];
    if (!view->GetSafeHwnd()) {
      ++i;
      continue;
    }
    const bool comboHalf = m_MorlControl.IsComboDevice(view->m_nDeviceId) != 0;
    if (!bCombo && view->m_nState == video_state::kRecord) {
      if (comboHalf && recording <= 1) view->m_bPaired = 1;
      // If the selected view does not record, the first recording one takes its place. With view 0
      // in preview and view 2 recording, saved becomes 2 and view 0 is not kept running.
      if (!savedRecords) {
        saved = i;
        savedRecords = true;
      }
      ++running;
      ++i;
      continue;
    }
    // Joins a split card again. With halves 0 and 1, view 0 selected and no recording, view 0
    // stays and counts as running, while view 1 is stopped, deleted and taken from the list.
    if (comboHalf && !view->m_bPaired) {
      view->m_bPaired = 1;
      if (recording > 0 || i != saved) {
        SetCurrentIndex(i);
        m_MorlControl.SetOSDMode(view->m_nDeviceId, IsOsdModeOn());
        // Works on the current view, so it has to come after SetCurrentIndex and before the view
        // is deleted.
        StopDevice();
        if (bCombo) UpdateTrayTip();
        if (view->GetSafeHwnd()) view->DestroyWindow();
        delete view;
        m_VideoWnds.erase(m_VideoWnds.begin() + i);
        if (m_nCurrentIndex >= static_cast<int>(m_VideoWnds.size())) m_nCurrentIndex = 0;
        if (saved >= static_cast<int>(m_VideoWnds.size())) saved = 0;
        else if (i < saved) --saved;
        continue;
      }
      ++running;
      ++i;
      continue;
    }
    m_MorlControl.SetAudioRender(view->m_nDeviceId, 0);
    // For the other devices only the selected view goes on, and only if nothing records. The rest
    // are stopped but stay in the list, unlike a removed combo half.
    if (recording == 0 && i == saved) {
      ++running;
      ++i;
      continue;
    }
    m_MorlControl.SetOSDMode(view->m_nDeviceId, IsOsdModeOn());
    SetCurrentIndex(i);
    StopDevice();
    view->m_nSourceKind = 0;
    StopCica();
    ++i;
  }

  // Two recordings, for example, leave two views running, so the multi-device view stays on and
  // the next toggle enters it again.
  m_bKeepMultiView = running > 1;
  if (!m_VideoWnds.empty()) SetCurrentIndex(saved < static_cast<int>(m_VideoWnds.size()) ? saved : 0);
  current = GetCurrentVideoWindow();
  if (current && current->m_bPaired && m_pConfigure) {
    if (auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(current->m_nDeviceId))) {
      // Stores the input of the joined half under its device key, from which StartMultiViewDevice
      // reads the same two values.
      m_pConfigure->SetInputSource(key, static_cast<DWORD>(current->m_nSourceKind));
      m_pConfigure->SetInputSourceIdx(key, static_cast<DWORD>(current->m_nInputIndex));
    }
  }
  if (CVideoWnd* view = GetCurrentVideoWindow()) {
    view->UpdateVideoPosition();
    view->Highlight(m_bKeepMultiView ? 1 : 0);
  }
  if (m_bKeepMultiView) m_bMultiView = 1;
  if (parentalWasOn && !m_bParentalUnlocked && !m_nParentalTimer && GetSafeHwnd()) SetParentalTimer(TRUE);
}
