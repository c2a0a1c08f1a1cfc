// TvEpgPage.cpp: the programme guide page.
#include "ui/pages/tv/TvEpgPage.h"
#include "ui/pages/tv/PageMirror.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/ControllayerGuide.h"
#include "engine/program/ProgramInfos.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/tv/GuideRules.h"
#include "ui/pages/tv/GuideSource.h"
#include "ui/pages/tv/TvEpgEntryInfoPage.h"

namespace {

// Shows the guide as a grid of channels and hours with a date box above it. Activated creates both
// controls and starts a timer; each tick rebuilds the rows from the programme list and the guide
// cache and hands them to the grid again. Choosing a date moves the grid's start time, and
// choosing an event looks it up again in the cache and passes a copy to the entry page. The grid
// works on m_pProgramList by pointer, so that member has to outlive it. Deactivated stops the
// timer before it destroys the controls.
constexpr DWORD kArabic = 1025;
constexpr int kFrameImage = 2165, kLogo = 2010, kTitle = 113;
constexpr DWORD kWebGuideCountry = 1;
// The date box's pictures by slot.
constexpr int kDateImages[11] = {2362, 2363, 2364, 2139, 2141, 2142, 2140, 2143, 2145, 2146, 2144};
// Only the face: the default skin's step-button pictures are as wide as a list column and
// would leave the box no room for its text; the box steps through its drop list instead.
constexpr size_t kShownImages = 3;

struct Rows {
  int frameTop, frameBottom, listTop, listBottom, dateTop, dateBottom;
};
// In each class the list ends above the lowest 34 units of the frame, which hold the row
// indicator: in the first, the list ends at 841 and the indicator starts at 885 - 34 = 851.
constexpr Rows kRowsByAspect[4] = {{370, 885, 381, 841, 300, 355},
                                   {351, 858, 364, 814, 281, 336},
                                   {281, 688, 292, 652, 211, 266},
                                   {304, 769, 315, 729, 234, 289}};

// The current device's "CountryCode"; 0 when its key does not open.
DWORD DeviceCountryCode(const CMorlPage& page) {
  const PageHost* host = page.Host();
  CMorlConfigure* config = page.GetConfigure();
  // The device name comes from the views, so without a video window there is no device to ask.
  if (host == nullptr || config == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return 0;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  DWORD code = 0;
  if (key.get() == nullptr || config->GetCountryCode(key.get(), &code) != ERROR_SUCCESS) return 0;
  return code;
}

}  // namespace

CTvEpgPage::CTvEpgPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

// Covers a page that is deleted without having been deactivated; after a normal Deactivated there
// is nothing left to destroy.
CTvEpgPage::~CTvEpgPage() { DestroyControls(); }

void CTvEpgPage::DestroyControls() {
  // The window is destroyed while its C++ object is still whole, and only then is the object
  // released. The handle check skips a control whose window was never made.
  if (m_pEpgListCtl && m_pEpgListCtl->GetSafeHwnd() != nullptr) m_pEpgListCtl->DestroyWindow();
  m_pEpgListCtl.reset();
  if (m_pDateCombo && m_pDateCombo->GetSafeHwnd() != nullptr) m_pDateCombo->DestroyWindow();
  m_pDateCombo.reset();
  m_pFrameBitmap.reset();
}

void CTvEpgPage::InitLayout() {
  CMorlPage::InitLayout();
  const Rows& rows = kRowsByAspect[zanti::pages::PageAspectIndex(*this)];
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  const int frameLeft = rtl ? 32 : 432, frameRight = rtl ? 848 : 1248;
  // The date box shares the frame's left and right edges and stands above it; the list is set in
  // by 12 on both sides.
  m_rcFrame.SetRect(frameLeft, rows.frameTop, frameRight, rows.frameBottom);
  m_rcList.SetRect(rtl ? 44 : 444, rows.listTop, rtl ? 836 : 1236, rows.listBottom);
  m_rcDate.SetRect(frameLeft, rows.dateTop, frameRight, rows.dateBottom);
}

BOOL CTvEpgPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  // Right to left the skin's buttons stand mirrored, like the page's own parts.
  zanti::pages::tv::MirrorSkinControls(*this);
  CDC* dc = GetFrameDC();
  m_Font.DeleteObject();
  m_Font.CreatePointFont(200, L"MS Shell Dlg");
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  constexpr UINT kRtlFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

  // The box is made anew at each activation, so its dates start from the current day. A window
  // left from before has to go before its object is replaced.
  if (m_pDateCombo && m_pDateCombo->GetSafeHwnd() != nullptr) m_pDateCombo->DestroyWindow();
  m_pDateCombo = std::make_unique<CMorlComboBox>();
  CMorlComboBox& date = *m_pDateCombo;
  date.SetControlSize(m_rcDate.Width(), m_rcDate.Height());
  // The box owns its pictures.
  for (size_t i = 0; i < kShownImages; ++i) date.SetImage(static_cast<int>(i), LoadBitmapById(dc, kDateImages[i]).release());
  for (const CString& entry : zanti::tv::GuideDateEntries(CTime::GetCurrentTime())) date.AddString(entry);
  // The entries start with today, so the selected index is also the number of days that
  // OnDateSelected adds.
  date.SetCurSel(0);
  if (rtl) {
    date.m_bRightToLeft = TRUE;
    date.m_nTextFormat = kRtlFormat;
  }
  CRect window;
  ScaleRect(m_rcDate, window);
  // The child id is what PreWindowProc looks for in the box's WM_COMMAND messages. A failure is
  // only noted here and dealt with below, once the device context has been given back.
  const BOOL dateMade = date.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kDateBox);
  if (dateMade) {
    date.EnableWindow(TRUE);
    date.ShowWindow(SW_SHOW);
    date.SetControlFont(&m_Font);
  }
  m_pFrameBitmap = LoadBitmapById(dc, kFrameImage);

  // Deactivated resets the grid, so the other branch is reached only when the page is activated
  // again while its grid still exists.
  if (!m_pEpgListCtl) {
    // The rows are filled first, so the grid already finds them when it gets the pointer to the
    // member.
    FillProgramList();
    m_pEpgListCtl = std::make_unique<CTvEpgListCtl>();
    CTvEpgListCtl& grid = *m_pEpgListCtl;
    grid.SetControlFont(&m_Font);
    grid.SetControlSize(m_rcList.Width(), m_rcList.Height());
    grid.SetGridColor(0x313131);
    grid.SetTextColor(0xFFFFFF);
    grid.SetBkColor(0x000000);
    grid.SetItemColor(1, 0xC8C8C8);
    grid.SetItemColor(2, 0xEEEEEE);
    grid.SetItemColor(3, 0x0048DB);
    grid.SetChannelList(&m_pProgramList);
    if (rtl) {
      grid.m_bRightToLeft = TRUE;
      grid.m_nTextFormat = kRtlFormat;
    }
    ScaleRect(m_rcList, window);
    if (grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kGrid)) grid.SetWindowText(L"TV EPG List");
  } else {
    m_pEpgListCtl->ShowWindow(SW_SHOW);
    m_pEpgListCtl->SetFocus();
  }
  // Released before the check below, so the failure path gives the device context back too.
  ReleaseFrameDC(dc);
  // One missing control makes the whole activation fail. The base is closed directly because the
  // backdrop and the timer, which this class's Deactivated would undo, have not been started yet.
  if (!dateMade || m_pEpgListCtl->GetSafeHwnd() == nullptr) {
    DestroyControls();
    CMorlPage::Deactivated();
    return FALSE;
  }
  // An unreadable country code counts as 0, so the button is hidden in that case too.
  if (DeviceCountryCode(*this) != kWebGuideCountry) ShowCtrl(kWebGuide, SW_HIDE);
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kTitle);
  // Once a second, so events that reach the guide cache appear without a press of the refresh
  // button.
  m_nRefreshTimer = SetTimer(kRefreshTimerId, 1000);
  return TRUE;
}

void CTvEpgPage::Deactivated() {
  // The timer stops first, and its zeroed id makes OnTimer pass over a tick that is still waiting
  // in the message queue.
  if (m_nRefreshTimer != 0) KillTimer(m_nRefreshTimer);
  m_nRefreshTimer = 0;
  DestroyControls();
  zanti::pages::HideBackdrop(*this);
  // The controls were given a pointer to this font, so it is deleted only after they are gone.
  m_Font.DeleteObject();
  CMorlPage::Deactivated();
}

void CTvEpgPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  CRect window;
  // A size message can arrive before the controls are made or after they are destroyed, hence the
  // checks on both the object and its window.
  if (m_pEpgListCtl && m_pEpgListCtl->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcList, window);
    m_pEpgListCtl->MoveWindow(&window, TRUE);
  }
  if (m_pDateCombo && m_pDateCombo->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcDate, window);
    m_pDateCombo->MoveWindow(&window, TRUE);
  }
}

// --- rows ---

void CTvEpgPage::FillProgramList() {
  // The grid keeps a pointer to the member: the new rows take its place before the old go.
  CEpgCtrlDataList rows =
      zanti::tv::BuildGuideRows(zanti::tv::CurrentGuideProgramList(*this), zanti::tv::PageGuideLists(*this));
  // After the swap the local variable holds the old rows and frees them when the function returns.
  m_pProgramList.swap(rows);
  m_nProgramCount = static_cast<int>(m_pProgramList.size());
}

void CTvEpgPage::RefreshProgramList() {
  if (!m_pEpgListCtl) return;
  FillProgramList();
  // The pointer is the same as before, but the rows behind it have been replaced, so the grid has
  // to be given the list again.
  m_pEpgListCtl->SetChannelList(&m_pProgramList);
  if (m_pEpgListCtl->GetSafeHwnd() != nullptr) {
    m_pEpgListCtl->Invalidate(FALSE);
    m_pEpgListCtl->UpdateWindow();
  }
  if (CWnd* frame = GetFrameWnd()) {
    CRect indicator;
    // Must stay the same rectangle as the one Draw uses for the row indicator; otherwise an old
    // count would remain on the screen.
    ScaleRect(CRect(m_rcList.left, m_rcFrame.bottom - 34, m_rcList.left + 300, m_rcFrame.bottom), indicator);
    frame->InvalidateRect(&indicator, FALSE);
  }
}

void CTvEpgPage::OnDateSelected() {
  if (!m_pEpgListCtl || !m_pDateCombo) return;
  const int index = m_pDateCombo->GetCurSel();
  // Index 3 starts the grid three days from now at the present time of day. A negative index,
  // meaning no selection, counts as today.
  m_pEpgListCtl->SetStartTime(CTime::GetCurrentTime() + CTimeSpan(index > 0 ? index : 0, 0, 0, 0));
  if (m_pEpgListCtl->GetSafeHwnd() != nullptr) {
    m_pEpgListCtl->Invalidate(FALSE);
    m_pEpgListCtl->UpdateWindow();
  }
}

// Goes from the grid's item to its programme by uid, from the programme to the guide lists by
// frequency and service id, and from there to the event by its times. A step that finds nothing
// ends the call without opening a page.
void CTvEpgPage::OpenCurrentEvent() {
  const ZANTITV::PROGRAM::ProgramInfos* programs = zanti::tv::CurrentGuideProgramList(*this);
  const CTvEpgOnScrItem* item = m_pEpgListCtl ? m_pEpgListCtl->GetCurrentItem() : nullptr;
  // The current item can be a cell without an event.
  if (programs == nullptr || item == nullptr || !item->m_pEvent) return;
  const ZANTITV::PROGRAM::BaseProgramInfo* program = nullptr;
  for (int i = 0; i < programs->GetCount() && program == nullptr; ++i) {
    if (programs->GetAt(i)->GetUid() == item->m_nChannelValue) program = programs->GetAt(i);
  }
  ZANTITV::CONTROL::GuideLists* lists = zanti::tv::PageGuideLists(*this);
  if (program == nullptr || lists == nullptr) return;
  // A copy of the cached event as it is now, taken under its list's lock.
  std::unique_ptr<CEpgEntry> event;
  // More than one list can carry the same frequency and service id, so the search goes on through
  // them until one holds the event.
  for (int l = 0; l < lists->GetCount() && !event; ++l) {
    const CEpgList* list = lists->GetAt(l);
    if (list == nullptr || list->m_nFrequency != program->GetChannelNumber(0) ||
        list->m_nServiceId != program->GetServiceId()) {
      continue;
    }
    for (int e = 0; e < list->GetCount() && !event; ++e) {
      std::unique_ptr<CEpgEntry> candidate = list->GetEntry(e);
      // Start and end together identify the event. If the cache has been given other times for it
      // since the grid was drawn, nothing matches and no page opens.
      if (candidate && candidate->m_tStart == item->m_pEvent->m_tStart && candidate->m_tEnd == item->m_pEvent->m_tEnd) {
        event = std::move(candidate);
      }
    }
  }
  if (!event) return;
  // Has to be set before SetEpgEntry, which takes the channel name and the timer's programme uid
  // from it.
  event->SetProgramInfo(program);
  CPageLinker* linker = GetLinker();
  // The page is activated before it gets the event, since its description label is known only
  // after activation. The local copy ends with this function, which is enough because the page
  // copies what it shows.
  if (!linker->ActivatePage(kEntryPage, 0)) return;
  if (auto* entry = dynamic_cast<CTvEpgEntryInfoPage*>(linker->GetActivePage())) entry->SetEpgEntry(event.get());
}

// --- painting ---

CString CTvEpgPage::RowIndicatorText() const {
  const CTvEpgOnScrItem* item = m_pEpgListCtl ? m_pEpgListCtl->GetCurrentItem() : nullptr;
  CString text;
  // With the third of twelve rows current this reads "3 / 12"; without a current item it reads "0
  // / 12".
  text.Format(L"%d / %d", item != nullptr ? item->m_nRow : 0, m_nProgramCount);
  return text;
}

void CTvEpgPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  // Runs after the base has painted, so the box captures the finished page background behind it
  // and then redraws itself over that.
  if (m_pDateCombo && m_pDateCombo->GetSafeHwnd() != nullptr && m_rcDate.left < rect.right && m_rcDate.top < rect.bottom) {
    const POINT at{m_rcDate.left, m_rcDate.top};
    m_pDateCombo->CaptureBackground(dc, &at);
    m_pDateCombo->Invalidate(FALSE);
  }
  CRect common;
  // The row indicator stands on the frame, so it is left out together with the picture.
  if (!m_pFrameBitmap || m_pFrameBitmap->GetSafeHandle() == nullptr || !common.IntersectRect(&m_rcFrame, &rect)) return;
  BITMAP bm{};
  m_pFrameBitmap->GetObject(sizeof bm, &bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(m_pFrameBitmap.get());
  dc->TransparentBlt(m_rcFrame.left, m_rcFrame.top, m_rcFrame.Width(), m_rcFrame.Height(), &src, 0, 0, bm.bmWidth,
                     bm.bmHeight, 0xFF00FF);
  // The frame picture leaves the temporary device context before that is destroyed, so the next
  // Draw can select it again.
  src.SelectObject(old);
  CFont* oldFont = dc->SelectObject(&m_Font);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldInk = dc->SetTextColor(RGB(255, 255, 255));
  CRect indicator(m_rcList.left, m_rcFrame.bottom - 34, m_rcList.left + 300, m_rcFrame.bottom);
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  dc->DrawText(RowIndicatorText(), &indicator, DT_SINGLELINE | DT_VCENTER | (rtl ? DT_RIGHT : 0));
  dc->SetTextColor(oldInk);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

// --- input ---

BOOL CTvEpgPage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  switch (id) {
    case kRefresh:
      // The rebuild runs in this call, so the loading sign brackets it, and both calls need the
      // host.
      if (host != nullptr) host->session.ShowLoading(true);
      RefreshProgramList();
      if (host != nullptr) host->session.ShowLoading(false);
      return TRUE;
    case kRowsDown:
    case kRowsUp:
    case kHourEarlier:
    case kHourLater: {
      // Indexed by the distance from kRowsDown, so the four button ids have to follow one another
      // from there. The first entry turns kRowsDown into direction 3.
      static constexpr int kNavigate[4] = {3, 1, 0, 2};
      if (m_pEpgListCtl) m_pEpgListCtl->Navigate(kNavigate[id - kRowsDown]);
      if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
      return TRUE;
    }
    case kSearch:
      if (m_pEpgListCtl) GetLinker()->ActivatePage(kSearchPage, 0);
      return TRUE;
    case kWebGuide:
      // The frame opens only a web address, through the desktop's opener.
      if (host != nullptr && DeviceCountryCode(*this) == kWebGuideCountry) host->config.OpenProgramGuide();
      return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

void CTvEpgPage::OnTimer(UINT_PTR id) {
  // Once Deactivated has zeroed the timer id, a late tick goes to the base and does not rebuild
  // the rows.
  if (id == kRefreshTimerId && m_nRefreshTimer != 0) {
    RefreshProgramList();
    return;
  }
  CMorlPage::OnTimer(id);
}

BOOL CTvEpgPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A date change is acted on here, but the message still goes on to the base below.
  if (message == WM_COMMAND && LOWORD(wParam) == kDateBox && HIWORD(wParam) == 1) OnDateSelected();
  // The sender's window is compared as well as the id, so only this page's grid can open an event.
  // The message ends here, with 0 as its result where the caller wants one.
  if (message == WM_COMMAND && LOWORD(wParam) == kGrid && HIWORD(wParam) == 0 && m_pEpgListCtl &&
      reinterpret_cast<HWND>(lParam) == m_pEpgListCtl->GetSafeHwnd()) {
    OpenCurrentEvent();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

// Left goes from the grid or the date box to the refresh button, and right goes from elsewhere to
// the date box. Up runs from refresh through the video window to search, and down runs the same
// way back. Without a video window, up and down go to the base.
BOOL CTvEpgPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? reinterpret_cast<CWnd*>(host->views.GetCurrentVideoWindow()) : nullptr;
  const bool onGrid = focus != nullptr && (focus == m_pEpgListCtl.get() || focus == m_pDateCombo.get());
  // Returns TRUE even when the target does not exist, so the key is used up and the focus stays
  // where it is.
  auto focusOn = [](CWnd* w) {
    if (w != nullptr) w->SetFocus();
    return TRUE;
  };
  switch (key) {
    case VK_LEFT: return onGrid ? focusOn(GetCtrl(kRefresh)) : TRUE;
    case VK_RIGHT: return onGrid ? TRUE : focusOn(m_pDateCombo.get());
    case VK_UP:
      // The test on focus keeps a missing focus from being taken for a missing button or video
      // window, as both would be null.
      if (focus != nullptr && focus == GetCtrl(kRefresh) && video != nullptr) return focusOn(video);
      if (focus != nullptr && focus == video) return focusOn(GetCtrl(kSearch));
      break;
    case VK_DOWN:
      if (focus != nullptr && focus == GetCtrl(kSearch) && video != nullptr) return focusOn(video);
      if (focus != nullptr && focus == video) return focusOn(GetCtrl(kRefresh));
      break;
    default: break;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}
