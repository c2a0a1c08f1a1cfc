// MusicMainPage.cpp: the music player.
#include "ui/pages/media/MusicMainPage.h"

#include <algorithm>
#include <cmath>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/program/PlayListInfo.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/EffectSlider.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/MusicFsPathPage.h"
#include "ui/pages/media/MusicList.h"

using namespace zanti::pages;
namespace ids = zanti::ids;

namespace {

constexpr int kLogo = 2013, kTitle = 104, kMusicBrowserPage = CMusicFsPathPage::kPageId;
constexpr DWORD kRightToLeft = 1025;
constexpr COLORREF kSelectedRow = RGB(255, 90, 0);
// Aspect classes 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10).
constexpr int kListTop[4] = {300, 281, 211, 234};
constexpr int kSliderTop[4] = {888, 869, 663, 694};
// The list's images by index (10 with alpha).
constexpr int kListImages[][2] = {{9, 2151},  {10, 2205}, {11, 2139}, {12, 2141}, {13, 2142}, {14, 2140}, {15, 2143},
                                  {16, 2145}, {17, 2146}, {18, 2144}, {19, 2147}, {20, 2149}, {21, 2150}, {22, 2148}};
// The current view's device, or -1 without a view.
int CurrentDevice(const PageHost& host) {
  // The view is tested first, so a device id is asked for only while a view exists.
  return host.views.GetCurrentVideoWindow() != nullptr ? host.views.GetCurrentDeviceId() : -1;
}

// The values match what the list's GetFocusPart returns for a click; PreWindowProc picks play,
// move or remove by them.
enum ListPart { kRowPart = 0, kDownPart = 1, kUpPart = 2, kRemovePart = 3 };

}  // namespace

CMusicMainPage::CMusicMainPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CMusicMainPage::~CMusicMainPage() {
  // Covers a page destroyed while it still holds a list. Deactivated clears the pointer after its
  // own save, so the list is not saved and freed twice.
  if (m_pPlayList != nullptr) CPlayListInfo::Save(m_pPlayList);
}

const std::vector<CString>* CMusicMainPage::GetPaths() const {
  return m_pPlayList != nullptr ? &m_pPlayList->m_Paths : nullptr;
}

void CMusicMainPage::InitLayout() {
  const int aspect = PageAspectIndex(*this);
  const bool rtl = PageLanguage(*this) == kRightToLeft;
  // Both reading directions use the same sizes, 662 by 375 for the list and 613 by 33 for the
  // slider; just the left edge moves. Aspect 2 read left to right puts the list at (433, 211) to
  // (1095, 586).
  m_rcList.SetRect(rtl ? 185 : 433, kListTop[aspect], rtl ? 847 : 1095, kListTop[aspect] + 375);
  m_rcSlider.SetRect(rtl ? 185 : 483, kSliderTop[aspect], rtl ? 798 : 1096, kSliderTop[aspect] + 33);
  CMorlPage::InitLayout();
}

// --- lifecycle ---

BOOL CMusicMainPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return FALSE;
  m_pPositionLabel = GetCtrl(kPositionLabel);
  CString user;
  config->GetUserPath(user);
  // A list still held from an earlier activation is written and freed before loading, so its edits
  // are in the file that is read next and the old object is not leaked.
  if (m_pPlayList != nullptr) CPlayListInfo::Save(m_pPlayList);
  m_pPlayList = LoadPlayList(user);
  if (m_pPlayList == nullptr) return FALSE;

  const bool rtl = PageLanguage(*this) == kRightToLeft;
  // The font member outlives the list control, so a font left from an earlier activation is
  // dropped before a new one is created in it.
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  m_pList = std::make_unique<CProgList>(FALSE);
  for (const auto& [slot, id] : kListImages) {
    std::unique_ptr<CBitmap> image = slot == 10 ? LoadAlphaBitmapById(nullptr, id) : LoadBitmapById(nullptr, id);
    // SetImage takes over the released bitmap and hands back the one it replaces, which is deleted
    // here.
    delete m_pList->SetImage(slot, image.release());
  }
  m_pList->SetControlFont(&m_ListFont);
  m_pList->SetControlSize(m_rcList.Width(), m_rcList.Height());
  m_pList->SetColumnCount(1);
  m_pList->SetColumn(0, L"Program", 300);
  m_pList->SetTextColor(RGB(0, 0, 0));
  m_pList->SetSelectedTextColor(kSelectedRow);
  if (rtl) m_pList->m_nTextFormat = DT_RIGHT | DT_SINGLELINE | DT_VCENTER;
  CRect window;
  // m_rcList stays in layout units, and ScaleRect gives the window rectangle for the present size.
  // The control is told its unscaled size above but created at the scaled one.
  ScaleRect(m_rcList, window);
  if (!m_pList->Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList))
    m_pList.reset();
  // Row i shows m_Paths[i], with no other link between the two. Any edit has to change both in
  // step, or clicks would play and remove the wrong file.
  if (m_pList)
    for (const CString& path : m_pPlayList->m_Paths) m_pList->InsertItem(m_pList->GetItemCount(), MusicRowText(path));

  m_pSlider = std::make_unique<CEffectSlider>(&host->window);
  const int sliderImages[3] = {2234, 2235, 2236};
  for (int slot = 0; slot < 3; ++slot) delete m_pSlider->SetImage(slot, LoadAlphaBitmapById(nullptr, sliderImages[slot]).release());
  m_pSlider->SetControlSize(m_rcSlider.Width(), m_rcSlider.Height());
  ScaleRect(m_rcSlider, window);
  // The slider starts disabled, and FollowDuration enables it once a length is known. If creation
  // fails the pointer is dropped, which is why later uses test it.
  if (!m_pSlider->Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, window, GetFrameWnd(), kSlider)) m_pSlider.reset();

  // The defaults are set before the reads, so repeat on and in-order play hold if the
  // configuration leaves the variables untouched.
  m_bLoop = 1;
  config->GetMusicLoop(&m_bLoop);
  m_nPlayMode = 0;
  config->GetMusicPlaybackMode(&m_nPlayMode);
  if (CWnd* loop = GetCtrl(kLoop)) loop->SendMessage(BM_SETCHECK, m_bLoop ? 1 : 0);
  // Both buttons are sent their state so that exactly one ends up checked. A stored mode other
  // than 1 shows as in order.
  if (CWnd* mode = GetCtrl(m_nPlayMode == 1 ? kShuffle : kInOrder)) mode->SendMessage(BM_SETCHECK, 1);
  if (CWnd* other = GetCtrl(m_nPlayMode == 1 ? kInOrder : kShuffle)) other->SendMessage(BM_SETCHECK, 0);

  // This has to follow the filling of the list and the creation of the slider: CheckPlaying
  // selects a row, and FollowDuration sets the slider's range.
  CheckPlaying();
  if (m_bPlaying) FollowDuration();
  else DisableSlider();
  // The scroll buttons appear just when the rows do not fit on one page of the list.
  const bool paging = m_pList && m_pList->GetItemCount() > m_pList->GetPageSize();
  ShowCtrl(kScrollDown, paging ? SW_SHOW : SW_HIDE);
  ShowCtrl(kScrollUp, paging ? SW_SHOW : SW_HIDE);
  UpdatePositionLabel();
  ShowBackdrop(*this, kLogo, kTitle, kTitle);
  return TRUE;
}

void CMusicMainPage::Deactivated() {
  // The windows are destroyed before their objects go, and the font after the list that draws with
  // it.
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
  m_pList.reset();
  if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->DestroyWindow();
  m_pSlider.reset();
  m_ListFont.DeleteObject();
  // Save frees the list as well as writing it, so the pointer must be cleared at once; the
  // destructor and the next Activated would otherwise save a dead object.
  if (m_pPlayList != nullptr) CPlayListInfo::Save(m_pPlayList);
  m_pPlayList = nullptr;
  if (CMorlConfigure* config = GetConfigure()) {
    config->SetMusicLoop(m_bLoop);
    config->SetMusicPlaybackMode(m_nPlayMode);
  }
  // The timer is stopped and its id zeroed, since FollowDuration starts a timer only when the id
  // is 0 and would start none on the next visit.
  if (m_nTimer != 0) KillTimer(m_nTimer);
  m_nTimer = 0;
  m_pPositionLabel = nullptr;
  HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// --- playing ---

void CMusicMainPage::CheckPlaying() {
  // The flag is cleared first, so each early return below leaves the page as not playing.
  m_bPlaying = false;
  const PageHost* host = Host();
  if (host == nullptr || m_pPlayList == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  m_bPlaying = PlaysThisList(host->tuning.GetPlaybackList(), m_pPlayList->m_Paths, host->views.GetCurrentDeviceState());
  if (m_bPlaying) SelectPlaybackRow();
}

void CMusicMainPage::SelectPlaybackRow() {
  const PageHost* host = Host();
  if (!m_pList || host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  const int row = host->tuning.GetPlaybackIndex();
  // The index comes from the frame and its list may differ from the rows, so an index outside them
  // leaves the selection as it is.
  if (row < 0 || row >= m_pList->GetItemCount()) return;
  m_pList->SetCurSel(row);
  m_pList->EnsureVisible(row);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
}

void CMusicMainPage::FollowDuration() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  double duration = 0.0;
  // Without a host, a control or a readable length there is nothing to seek in, so slider, seek
  // buttons and timer go off together.
  if (host == nullptr || control == nullptr || !control->GetCurrentDuration(CurrentDevice(*host), &duration)) {
    DisableSlider();
    return;
  }
  if (m_pSlider) {
    // The range is the length rounded to whole units: 187.6 gives 0 to 188. Slider positions are
    // passed to SetCurrentPosition in the same unit.
    m_pSlider->SetRange(0, static_cast<int>(std::lround(duration)), TRUE);
    m_pSlider->EnableWindow(TRUE);
  }
  EnableCtrl(kSeekBack, TRUE);
  EnableCtrl(kSeekOn, TRUE);
  // This method runs again on each refresh, and the test for 0 keeps one timer running instead of
  // starting another.
  if (m_nTimer == 0) m_nTimer = SetTimer(kPositionTimer, kPositionPeriod);
}

void CMusicMainPage::DisableSlider() {
  if (m_pSlider) {
    // A small placeholder range with the position at 0 takes the place of the last file's length.
    m_pSlider->SetRange(0, 10, FALSE);
    m_pSlider->SetPos(0);
    m_pSlider->EnableWindow(FALSE);
  }
  EnableCtrl(kSeekBack, FALSE);
  EnableCtrl(kSeekOn, FALSE);
  // The zeroed id also tells UpdateButtonStates that no playback is being followed.
  if (m_nTimer != 0) KillTimer(m_nTimer);
  m_nTimer = 0;
}

void CMusicMainPage::PlayIndex(int index) {
  const PageHost* host = Host();
  if (host == nullptr || m_pPlayList == nullptr || index < 0 || index >= static_cast<int>(m_pPlayList->m_Paths.size()))
    return;
  const std::vector<CString>& paths = m_pPlayList->m_Paths;
  int result = 0;
  // The frame gets the one file to start with, and also the whole list and the index, so that it
  // can go on to other entries by itself. Shuffle and repeat go along with the start.
  const bool started = host->tuning.StartPlayback(nullptr, {paths[static_cast<size_t>(index)]}, &paths, index, nullptr,
                                                  CString(), m_nPlayMode == 1, m_bLoop != 0, &result) != 0;
  if (!started) {
    DisableSlider();
    return;
  }
  // The flag is set before UpdateButtonStates runs, which then follows the file without comparing
  // the lists again.
  m_bPlaying = true;
  FollowDuration();
  if (m_pList) {
    m_pList->SetCurSel(index);
    m_pList->EnsureVisible(index);
  }
  UpdateButtonStates();
}

// --- editing ---

void CMusicMainPage::HandToFrame() {
  // Only the list the frame plays is the frame's to change.
  if (const PageHost* host = Host(); host != nullptr && m_bPlaying) host->tuning.SetPlaybackList(&m_pPlayList->m_Paths);
}

void CMusicMainPage::MoveItemDown(int index) {
  // MoveEntryDown stands last in the condition because it changes the list: it must not run unless
  // the rows can be changed too.
  if (m_pPlayList == nullptr || !m_pList || !MoveEntryDown(m_pPlayList->m_Paths, index)) return;
  m_pList->SetItemText(index, 0, MusicRowText(m_pPlayList->m_Paths[static_cast<size_t>(index)]));
  m_pList->SetItemText(index + 1, 0, MusicRowText(m_pPlayList->m_Paths[static_cast<size_t>(index) + 1]));
  HandToFrame();
  // The selection follows the entry, not the row. With row 0 selected, moving entry 0 down selects
  // row 1; with row 1 selected, the same move selects row 0. The playing file thus stays marked.
  const int sel = m_pList->GetCurSel();
  if (sel == index) m_pList->SetCurSel(index + 1);
  else if (sel == index + 1) m_pList->SetCurSel(index);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
}

void CMusicMainPage::MoveItemUp(int index) {
  // Moving entry 2 up swaps the same pair as moving entry 1 down, so rows, frame and selection are
  // handled in one place.
  if (index >= 1) MoveItemDown(index - 1);
}

void CMusicMainPage::RemoveItem(int index) {
  if (m_pPlayList == nullptr || !m_pList || index < 0 || index >= static_cast<int>(m_pPlayList->m_Paths.size())) return;
  // Removing the sole entry leaves nothing to play next, so ClearList also stops the device and
  // takes the list from the frame.
  if (m_pPlayList->m_Paths.size() == 1) {
    ClearList();
    return;
  }
  // Read before DeleteItem, which can change the selection. While the page plays, the selected row
  // stands for the playing one.
  const bool playingRow = m_bPlaying && index == m_pList->GetCurSel();
  m_pList->DeleteItem(index);
  m_pPlayList->m_Paths.erase(m_pPlayList->m_Paths.begin() + index);
  if (playingRow) {
    // The entry that moved into the gap plays next, or the new last one. Removing row 2 of 3 plays
    // row 1, removing row 0 plays the new row 0. PlayIndex passes on the shortened list, so the
    // frame needs no separate removal.
    PlayIndex(std::min(index, static_cast<int>(m_pPlayList->m_Paths.size()) - 1));
  } else if (const PageHost* host = Host(); host != nullptr && m_bPlaying) {
    host->tuning.RemovePlaybackItem(index);
  }
  UpdatePositionLabel();
}

void CMusicMainPage::ClearList() {
  const PageHost* host = Host();
  if (m_bPlaying && host != nullptr) {
    host->tuning.StopDevice();
    // The frame must lose its list before UpdateButtonStates below. m_Paths is still full there,
    // so if the device still reported playback, CheckPlaying would find equal lists and set
    // m_bPlaying again.
    host->tuning.SetPlaybackList(nullptr);
    m_bPlaying = false;
    DisableSlider();
    UpdateButtonStates();
  }
  if (m_pList) m_pList->DeleteAllItems();
  if (m_pPlayList != nullptr) m_pPlayList->m_Paths.clear();
  if (m_pPositionLabel != nullptr && m_pPositionLabel->GetSafeHwnd() != nullptr) m_pPositionLabel->SetWindowText(L"");
}

void CMusicMainPage::UpdatePositionLabel() {
  if (m_pPositionLabel == nullptr || m_pPositionLabel->GetSafeHwnd() == nullptr || !m_pList) return;
  CString text;
  // The focus row counts from 0 and the label from 1: row 0 of 3 reads "1 / 3". An empty list
  // leaves the label blank.
  if (m_pList->GetItemCount() > 0) text.Format(L"%d / %d", m_pList->GetFocusItem() + 1, m_pList->GetItemCount());
  m_pPositionLabel->SetWindowText(text);
  m_pPositionLabel->Invalidate(FALSE);
}

// --- input ---

BOOL CMusicMainPage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  const bool rtl = PageLanguage(*this) == kRightToLeft;
  switch (id) {
    case ids::kBtnPrevTitle:
    case ids::kBtnNextTitle:
      if (host != nullptr) {
        if (id == ids::kBtnPrevTitle) host->tuning.PlayPrevious();
        else host->tuning.PlayNext();
      }
      // The frame chose the new entry, so the row is taken from its index rather than counted
      // here.
      if (m_bPlaying) SelectPlaybackRow();
      UpdateButtonStates();
      return TRUE;
    case kInOrder:
    case kShuffle:
      m_nPlayMode = id == kShuffle ? 1 : 0;
      // During playback just the order changes and the current file goes on. When idle, choosing a
      // mode starts the list at its first entry, and an empty list starts nothing.
      if (m_bPlaying && host != nullptr) host->tuning.SetShuffle(m_nPlayMode == 1);
      else if (m_pPlayList != nullptr && !m_pPlayList->m_Paths.empty()) PlayIndex(0);
      return TRUE;
    case kLoop: {
      CWnd* box = GetCtrl(kLoop);
      // A missing box, or a state other than checked, counts as no repeat.
      m_bLoop = box != nullptr && box->SendMessage(BM_GETCHECK) == 1 ? 1 : 0;
      if (m_bPlaying && host != nullptr) host->tuning.SetRepeat(m_bLoop);
      return TRUE;
    }
    case kBrowse:
      if (GetLinker()->ActivatePage(kMusicBrowserPage, 0)) {
        if (auto* browser = dynamic_cast<CMusicFsPathPage*>(GetLinker()->GetActivePage())) {
          // The browser keeps a pointer to m_strLastFolder and writes the shown folder there on
          // add, so the next visit opens where the last add was made.
          browser->SetResultTarget(&m_strLastFolder, 0);
          browser->BrowseFolder(m_strLastFolder);
        }
        if (host != nullptr) host->window.Invalidate();
      }
      return TRUE;
    case kClear: ClearList(); return TRUE;
    case kScrollDown:
    case kScrollUp:
      if (m_pList) m_pList->Scroll(id == kScrollDown ? 1 : -1);
      return TRUE;
    // Right to left the two buttons trade commands, so the one named back sends forward.
    case kSeekBack: return CMorlPage::OnBtnClicked(rtl ? ids::kBtnForward : ids::kBtnRewind);
    case kSeekOn: return CMorlPage::OnBtnClicked(rtl ? ids::kBtnRewind : ids::kBtnForward);
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CMusicMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY && m_pList) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kList) {
      // A click is used up here. Other notifications from the list go on to the base class, among
      // them the item change that refreshes the label below.
      if (header->code == static_cast<UINT>(NM_CLICK)) {
        const int focus = m_pList->GetFocusItem();
        switch (m_pList->GetFocusPart()) {
          case kRowPart: PlayIndex(m_pList->GetCurSel()); break;
          case kDownPart: MoveItemDown(focus); break;
          case kUpPart: MoveItemUp(focus); break;
          case kRemovePart: RemoveItem(focus); break;
          default: break;
        }
        if (result != nullptr) *result = 0;
        return TRUE;
      }
      if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) UpdatePositionLabel();
    }
  } else if (message == WM_HSCROLL && m_pSlider && reinterpret_cast<HWND>(lParam) == m_pSlider->GetSafeHwnd()) {
    const PageHost* host = Host();
    // The seek happens when the thumb is released. The slider's other scroll codes are swallowed
    // without moving the playback.
    if (LOWORD(wParam) == SB_THUMBPOSITION && host != nullptr)
      if (CMorlControl* control = GetControl())
        control->SetCurrentPosition(CurrentDevice(*host), static_cast<double>(m_pSlider->GetPos()));
    if (result != nullptr) *result = 0;
    return TRUE;
  } else if (message == zanti::msg::kViewRefresh && m_bPlaying) {
    SelectPlaybackRow();
    FollowDuration();
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

void CMusicMainPage::OnTimer(UINT_PTR id) {
  // The page's own timer ends here even when no position can be read; the slider then stays where
  // it is. Fractions are cut, so 12.9 shows as 12.
  if (id == m_nTimer && m_nTimer != 0) {
    const PageHost* host = Host();
    CMorlControl* control = GetControl();
    double position = 0.0;
    if (host != nullptr && control != nullptr && m_pSlider &&
        control->GetCurrentPosition(CurrentDevice(*host), &position))
      m_pSlider->SetPos(static_cast<int>(position));
    return;
  }
  CMorlPage::OnTimer(id);
}

void CMusicMainPage::UpdateButtonStates() {
  CMorlPage::UpdateButtonStates();
  const PageHost* host = Host();
  if (host == nullptr) return;
  if (m_pList && m_pList->GetCurSel() >= 0) {
    m_pList->EnsureVisible(m_pList->GetCurSel());
    if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
  }
  const bool playback = host->views.GetCurrentDeviceState() == video_state::kPlayback;
  // A running timer means a file was being followed. Once the device leaves playback the page
  // gives up the playing state, and returns before the lists are compared.
  if (!playback && m_nTimer != 0) {
    m_bPlaying = false;
    DisableSlider();
    return;
  }
  // Playback begun elsewhere is picked up here if the frame's list equals this one.
  if (!m_bPlaying && playback) CheckPlaying();
  if (m_bPlaying) FollowDuration();
  else DisableSlider();
}

BOOL CMusicMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const bool onList = m_pList && focus != nullptr && focus->GetSafeHwnd() == m_pList->GetSafeHwnd();
  // Left and right switch the focus between the list and the in-order button; from a control other
  // than the list they lead to the list.
  if (key == VK_LEFT || key == VK_RIGHT) {
    if (onList) {
      if (CWnd* radio = GetCtrl(kInOrder)) radio->SetFocus();
    } else if (m_pList && m_pList->GetSafeHwnd() != nullptr) {
      m_pList->SetFocus();
    }
    return TRUE;
  }
  // With the list focused, or nothing focused, up and down stop here and do not reach the base
  // class's key handling.
  if ((key == VK_UP || key == VK_DOWN) && (focus == nullptr || onList)) return TRUE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// --- drawing ---

void CMusicMainPage::Draw(CDC* dc, const CRect& rect) {
  // The base class paints first because the controls then copy their background from dc.
  // Invalidating them afterwards redraws them over the fresh copy.
  CMorlPage::Draw(dc, rect);
  for (CCommonControl* control : {static_cast<CCommonControl*>(m_pList.get()), static_cast<CCommonControl*>(m_pSlider.get())}) {
    if (control == nullptr || control->GetSafeHwnd() == nullptr) continue;
    const CRect& at = control == m_pList.get() ? m_rcList : m_rcSlider;
    CRect meet;
    // A control outside the redrawn part keeps the background it has.
    if (!meet.IntersectRect(&rect, &at)) continue;
    const CPoint corner(at.left, at.top);
    control->CaptureBackground(dc, &corner);
    control->Invalidate(FALSE);
  }
}

void CMusicMainPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  CRect window;
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) {
    // The window is scaled anew from the layout rectangle each time, so rounding does not add up
    // over many resizes.
    ScaleRect(m_rcList, window);
    m_pList->MoveWindow(&window, TRUE);
  }
  if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcSlider, window);
    m_pSlider->MoveWindow(&window, TRUE);
  }
}
