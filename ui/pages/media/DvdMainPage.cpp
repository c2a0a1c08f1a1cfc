// DvdMainPage.cpp: the DVD page.
#include "ui/pages/media/DvdMainPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "platform/base/List.h"
#include "platform/media/DvdInterfaces.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/EffectButton.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/DvdDisc.h"

using namespace zanti::pages;
namespace ids = zanti::ids;

namespace {

// Runs the DVD page: a drive or folder from the disc list is started on the current video window,
// and the page shows whether that worked. The user's choice, PlayFolder and AutoPlay meet in
// PlaySelectedDisc, which reads the list's current selection, so callers set that first. A kind
// value stored with the list items tells drives, the folder and Browse apart. Activated loads the
// images and looks up the list, and Deactivated lets go of them; the selection, the folder and the
// failed flag stay in the page and are applied again at the next visit.
constexpr int kLogo = 2437, kTitle = 233, kBrowseText = 413, kFrameImage = 2118, kFocusFrameImage = 2327,
              kNoDiscImage = 2468, kChineseNoDiscImage = 2508;
constexpr int kFolderBrowserPage = 81, kFullVideoPage = 3;
constexpr int kAskText = 1031, kRecordText = 150, kTimeShiftText = 110;
// The index is the slot given to SetImage, and the image at index 0 also sets the buttons' size.
constexpr int kButtonImages[4] = {2308, 2310, 2311, 2309};  // normal, pressed, focused, disabled
constexpr int kButtonGap = 10;
// Aspect classes 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10): video area and frame.
constexpr RECT kVideoAreas[4] = {{444, 381, 1158, 916}, {443, 360, 1158, 864}, {441, 279, 1158, 654}, {442, 303, 1158, 721}};
constexpr RECT kFrames[4] = {{433, 370, 1165, 950}, {433, 351, 1165, 890}, {433, 271, 1165, 675}, {433, 294, 1165, 742}};
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The low ten bits of a language id are its primary language: 0x0804 and 0x0404 both give 0x04.
bool IsChinese(DWORD language) { return (language & 0x3FF) == 0x04; }

// Compares window handles, as MFC may wrap one window in different CWnd objects.
bool Is(const CWnd* a, const CWnd* b) { return a != nullptr && b != nullptr && a->GetSafeHwnd() == b->GetSafeHwnd(); }

CSize BitmapSize(CBitmap* bitmap) {
  BITMAP bm{};
  // Without a bitmap the size stays 0 by 0, which Draw takes as nothing to paint.
  if (bitmap != nullptr && bitmap->GetSafeHandle() != nullptr) bitmap->GetObject(sizeof bm, &bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}

}  // namespace

CDvdMainPage::CDvdMainPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CDvdMainPage::~CDvdMainPage() { DestroyDeviceButtons(); }

void CDvdMainPage::ShowVideoFrame(BOOL) {}

void CDvdMainPage::InitLayout() {
  CMorlPage::InitLayout();
  const PageHost* host = Host();
  const int aspect = host != nullptr ? host->views.GetAspectRatioType() : 0;
  // An unknown aspect class leaves the rectangles as they were.
  if (aspect < 0 || aspect > 3) return;
  m_rcVideoArea = kVideoAreas[aspect];
  m_rcFrame = kFrames[aspect];
  // Kept in design coordinates; Activated scales it into m_rcVideo.
  m_rcDesignVideo = m_rcVideoArea;
}

// --- lifecycle ---

void CDvdMainPage::FreeDevice() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  if (state == video_state::kPlayback || state == video_state::kPip) {
    // A rectangle goes only when LeavePip reports success, and pop_back must not run on an empty
    // vector.
    if (host->views.LeavePip() && !m_DeviceVideoRects.empty()) m_DeviceVideoRects.pop_back();
    return;
  }
  // Other states are left alone, so a DVD that is already playing goes on when the page is opened
  // again.
  if (state != video_state::kPreview && state != video_state::kRecord) return;
  if (state == video_state::kRecord) {
    // A recording ends only when the user agrees; else it goes on and a disc start asks again.
    CResHolder* res = GetResHolder();
    const CString caption = SkinText(res, kRecordText) + L"/" + SkinText(res, kTimeShiftText);
    if (host->boxes.ShowMessageBox(SkinText(res, kAskText), caption, MB_OKCANCEL, nullptr, FALSE) == IDCANCEL) return;
  }
  host->tuning.StopDevice();
  if (!m_DeviceVideoRects.empty()) m_DeviceVideoRects.pop_back();
}

BOOL CDvdMainPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const PageHost* host = Host();
  if (host == nullptr) return FALSE;
  ShowBackdrop(*this, kLogo, kTitle, kTitle);
  ShowCtrl(kButtonLook, SW_HIDE);  // in the layout for its colours only
  FreeDevice();
  if (CDC* dc = GetFrameDC()) {
    m_pFrameImage = LoadBitmapById(dc, kFrameImage);
    m_pFocusFrameImage = LoadBitmapById(dc, kFocusFrameImage);
    m_pNoDiscImage = IsChinese(PageLanguage(*this)) ? LoadBitmapById(dc, kChineseNoDiscImage) : nullptr;
    // Serves other languages, and Chinese too when its own picture fails to load.
    if (m_pNoDiscImage == nullptr) m_pNoDiscImage = LoadBitmapById(dc, kNoDiscImage);
    if (host->views.IsMultiView()) CreateDeviceButtons(dc);
    ReleaseFrameDC(dc);
  }
  // Must come before any start, as the playback calls are given m_rcVideo.
  ScaleRect(m_rcDesignVideo, m_rcVideo);
  m_pDiscList = dynamic_cast<CBitmapComboBox*>(GetCtrl(kDiscList));
  FillDiscList();
  // The list has just been refilled and may be shorter than at the last visit, so the old index is
  // checked first.
  if (m_pDiscList != nullptr && m_nDiscSel >= 0 && m_nDiscSel < m_pDiscList->GetCount()) m_pDiscList->SetCurSel(m_nDiscSel);
  // Applies the result of the last start to the buttons again.
  SetFailed(m_bPlayFailed);
  return TRUE;
}

void CDvdMainPage::Deactivated() {
  m_pFrameImage.reset();
  m_pFocusFrameImage.reset();
  m_pNoDiscImage.reset();
  HideBackdrop(*this);
  DestroyDeviceButtons();
  // With the pointer null, PlayFolder, PlaySelectedDisc and AutoPlay return early while the page
  // is not shown.
  m_pDiscList = nullptr;
  CMorlPage::Deactivated();
}

// --- the disc list ---

void CDvdMainPage::FillDiscList() {
  if (m_pDiscList == nullptr) return;
  // The order is drives, then the folder, then Browse: one drive and a folder give items 0, 1 and
  // 2.
  m_pDiscList->ResetContent();
  CStringList drives;
  GetCdRomDrives(drives);
  for (POSITION at = drives.GetHeadPosition(); at != nullptr;) {
    const int item = m_pDiscList->AddString(drives.GetNext(at));
    if (item >= 0) m_pDiscList->SetItemData(item, kDriveItem);
  }
  if (!m_strDvdFolder.IsEmpty()) {
    const int item = m_pDiscList->AddString(m_strDvdFolder);
    if (item >= 0) m_pDiscList->SetItemData(item, kFolderItem);
  }
  const int browse = m_pDiscList->AddString(SkinText(GetResHolder(), kBrowseText));
  if (browse >= 0) m_pDiscList->SetItemData(browse, kBrowseItem);
}

int CDvdMainPage::InsertBeforeBrowse(const CString& text, int value) {
  // Browse is looked up by its text, as its index changes with the drives and the folder. If it
  // isn't found, the new item goes to the end.
  const int browse = m_pDiscList->FindStringExact(-1, SkinText(GetResHolder(), kBrowseText));
  const int item = browse >= 0 ? m_pDiscList->InsertString(browse, text) : m_pDiscList->AddString(text);
  if (item >= 0) m_pDiscList->SetItemData(item, static_cast<DWORD_PTR>(value));
  return item;
}

void CDvdMainPage::SetFailed(bool failed) {
  m_bPlayFailed = failed;
  EnableCtrl(kTitleMenu, failed ? FALSE : TRUE);
  EnableCtrl(kFullVideo, failed ? FALSE : TRUE);
  // Draw reads m_bPlayFailed, so the frame needs a repaint for the no-disc picture to appear or
  // go.
  if (CWnd* frame = GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr) frame->Invalidate(FALSE);
}

// Starts the selected item by its kind: a drive with a track folder plays its files as a list,
// another drive plays its VIDEO_TS folder, and a folder plays if it has an "ifo" file. A result of
// 0 counts as a failed start.
void CDvdMainPage::PlaySelectedDisc() {
  const PageHost* host = Host();
  if (m_pDiscList == nullptr || host == nullptr || m_pDiscList->GetCurSel() < 0) return;
  const int previous = m_nDiscSel;
  m_nDiscSel = m_pDiscList->GetCurSel();
  const int value = static_cast<int>(m_pDiscList->GetItemData(m_nDiscSel));
  if (value == kBrowseItem) {
    // Browse is not a disc, so the earlier choice comes back: with item 0 chosen before and Browse
    // at 2, the list returns to 0. SetCurSel sends no CBN_SELCHANGE, so this doesn't start the
    // disc again.
    m_nDiscSel = previous;
    if (m_nDiscSel >= 0 && m_nDiscSel < m_pDiscList->GetCount()) m_pDiscList->SetCurSel(m_nDiscSel);
    GetLinker()->ActivatePage(kFolderBrowserPage, 0);
    host->window.Invalidate();
    return;
  }
  CString disc;
  m_pDiscList->GetLBText(m_nDiscSel, disc);
  int started = 0;
  if (value == kDriveItem && (IsVideoCd(disc) || IsSuperVideoCd(disc))) {
    // A disc with both track folders plays as a video CD.
    const bool vcd = IsVideoCd(disc);
    const std::vector<CString> tracks = CollectDiscFiles(disc, vcd ? L"MPEGAV" : L"MPEG2", vcd ? L"DAT" : L"MPG");
    const std::vector<CString> playList = tracks;
    started = host->tuning.StartPlayback(&m_rcVideo, tracks, &playList, 0, nullptr, CString(), FALSE, FALSE, nullptr);
  } else if (value == kDriveItem) {
    started = host->tuning.StartDvdPlayback(&m_rcVideo, disc + L"/VIDEO_TS");
  } else {
    // The navigator takes the folder that holds the "ifo" files.
    started = HasIfoFile(disc) ? host->tuning.StartDvdPlayback(&m_rcVideo, disc) : 0;
  }
  if (started == 0) {
    // Also reached when a folder has no "ifo" file and no start was tried. Returning here leaves
    // the stored path at the last disc that did start.
    host->tuning.StopDevice();
    SetFailed(true);
    return;
  }
  SetFailed(false);
  // AutoPlay finds the running disc's list item by this path.
  if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) view->m_strDvdPath = disc;
  // What was started last is what AutoPlay plays again.
  if (CMorlConfigure* config = GetConfigure()) config->SetDvdPath(disc);
  UpdateButtonStates();
}

// Keeps a single folder entry by replacing it in place: {drive, old, Browse} becomes {drive, new,
// Browse}. Without one, the folder goes in before Browse.
void CDvdMainPage::PlayFolder(const CString& folder) {
  if (m_pDiscList == nullptr) return;
  int item = -1;
  for (int i = 0; i < m_pDiscList->GetCount(); ++i)
    if (static_cast<int>(m_pDiscList->GetItemData(i)) == kFolderItem) {
      m_pDiscList->DeleteString(i);
      item = m_pDiscList->InsertString(i, folder);
      if (item >= 0) m_pDiscList->SetItemData(item, kFolderItem);
      break;
    }
  if (item < 0) item = InsertBeforeBrowse(folder, kFolderItem);
  if (item < 0) return;
  m_pDiscList->SetCurSel(item);
  // Set before the start, so a folder that fails to play is still listed at the next visit.
  m_strDvdFolder = folder;
  PlaySelectedDisc();
}

// A disc already running on the current view is just selected. Otherwise the stored disc is
// started if the list holds it; if it doesn't, nothing happens.
void CDvdMainPage::AutoPlay() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr || m_pDiscList == nullptr) return;
  const CVideoWnd* view = host->views.GetCurrentVideoWindow();
  // Plain playback counts as a disc only with m_strDvdPath set, as PlaySelectedDisc leaves it
  // after starting a video CD's tracks.
  if (view != nullptr && view->m_rcVideo.Width() > 0 &&
      (view->m_nState == video_state::kDvd || (view->m_nState == video_state::kPlayback && !view->m_strDvdPath.IsEmpty()))) {
    int item = m_pDiscList->FindStringExact(-1, view->m_strDvdPath);
    if (item < 0) item = InsertBeforeBrowse(view->m_strDvdPath, kDriveItem);
    // This way bypasses PlaySelectedDisc, so m_nDiscSel is set here as well.
    if (item >= 0) m_pDiscList->SetCurSel(m_nDiscSel = item);
    return;
  }
  CString stored;
  if (config->GetDvdPath(stored) != ERROR_SUCCESS) {
    CStringList drives;
    GetCdRomDrives(drives);
    // With no stored disc the first drive is stored but not started.
    if (!drives.IsEmpty()) config->SetDvdPath(drives.GetHead());
    return;
  }
  for (int i = 0; i < m_pDiscList->GetCount(); ++i) {
    CString text;
    m_pDiscList->GetLBText(i, text);
    if (text != stored) continue;
    m_pDiscList->SetCurSel(i);
    PlaySelectedDisc();
    return;
  }
}

// --- device buttons ---

void CDvdMainPage::CreateDeviceButtons(CDC* dc) {
  // OnBtnClicked can come here with buttons still present; a second set would reuse their control
  // ids.
  DestroyDeviceButtons();
  const PageHost* host = Host();
  if (host == nullptr) return;
  for (int id : kButtonImages) {
    std::unique_ptr<CBitmap> image = LoadBitmapById(dc, id);
    // It takes all four images: if one is missing, those loaded are dropped and no button is made.
    if (image == nullptr) {
      m_DeviceButtonImages.clear();
      return;
    }
    m_DeviceButtonImages.push_back(std::move(image));
  }
  const CSize size = BitmapSize(m_DeviceButtonImages[0].get());
  const int count = host->views.GetVideoWindowCount();
  // Right-aligns the row under the frame. With images 60 wide, three views and a frame ending at
  // 1165, the buttons start at 965, 1035 and 1105, and the last ends at 1165.
  CRect design(m_rcFrame.right - (count - 1) * (size.cx + kButtonGap) - size.cx, m_rcFrame.bottom, 0, 0);
  design.right = design.left + size.cx;
  design.bottom = design.top + size.cy;
  m_ButtonFont.DeleteObject();
  // The size is in tenths of a point, so 150 is 15 points.
  m_ButtonFont.CreatePointFont(150, L"MS Shell Dlg");
  for (const auto& [view, number] : DeviceButtonOrder(count, host->views.GetCurrentIndex())) {
    auto button = std::make_unique<CEffectButton>();
    button->m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    button->m_bCacheBackground = false;
    button->m_bOwnImages = FALSE;  // the page's images, shared by every button
    for (int slot = 0; slot < 4; ++slot) button->SetImage(slot, m_DeviceButtonImages[static_cast<size_t>(slot)].get());
    button->SetControlFont(&m_ButtonFont);
    button->SetControlSize(size.cx, size.cy);
    CRect text = button->GetTextRect();
    text.top += size.cx / 5;
    button->SetTextRect(&text);
    CString caption;
    caption.Format(L"%d", number);
    CRect window;
    ScaleRect(design, window);
    // The id carries the view index and the caption the number: with view 1 current, the first
    // button reads 1 but has the id kFirstDeviceButton + 1.
    if (button->Create(caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(),
                       kFirstDeviceButton + static_cast<UINT>(view)))
      m_DeviceButtons.push_back({std::move(button), design});
    // Also runs when Create failed, so the later buttons keep their places.
    design.OffsetRect(size.cx + kButtonGap, 0);
  }
}

// The windows go first, as the buttons hold plain pointers to the images and the font released
// after them. A second call finds empty lists and does no harm.
void CDvdMainPage::DestroyDeviceButtons() {
  for (DeviceButton& entry : m_DeviceButtons)
    if (entry.button->GetSafeHwnd() != nullptr) entry.button->DestroyWindow();
  m_DeviceButtons.clear();
  m_DeviceButtonImages.clear();
  m_ButtonFont.DeleteObject();
}

// --- input ---

BOOL CDvdMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && LOWORD(wParam) == kDiscList && HIWORD(wParam) == CBN_SELCHANGE) {
    PlaySelectedDisc();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CDvdMainPage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  if (id >= kFirstDeviceButton && id <= kLastDeviceButton) {
    if (host != nullptr)
      if (CVideoWnd* view = host->views.GetVideoWindowAt(static_cast<int>(id - kFirstDeviceButton))) {
        view->Activate();
        // Raises the view to the top; the zeros are ignored because of the flags.
        if (view->GetSafeHwnd() != nullptr) ::SetWindowPos(view->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      }
    UpdateButtonStates();
    return TRUE;
  }
  if (id == kFullVideo) {
    GetLinker()->ActivatePage(kFullVideoPage, 0);
    return TRUE;
  }
  if (id == kTitleMenu) {
    CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
    // Without a running DVD the click is still taken as handled, but nothing happens.
    if (view != nullptr && view->m_pDvdControl != nullptr) view->m_pDvdControl->ShowMenu(DVD_MENU_Title, 0, nullptr);
    return TRUE;
  }
  // The base class goes first, so IsMultiView below is read after its handling; the active page is
  // checked because that handling may have left this page.
  const BOOL handled = CMorlPage::OnBtnClicked(id);
  if (id == static_cast<UINT>(ids::kBtnMultiDevice) && host != nullptr && GetLinker()->GetActivePage() == this) {
    if (host->views.IsMultiView()) {
      if (CDC* dc = GetFrameDC()) {
        CreateDeviceButtons(dc);
        ReleaseFrameDC(dc);
      }
    } else {
      DestroyDeviceButtons();
    }
  }
  return handled;
}

// Moves the focus as the controls lie: the title menu above full video, both left of the list, and
// the video above the list. Left and right are taken even when nothing moves; up and down go to
// the base class when no rule fits.
BOOL CDvdMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const bool onButton = Is(focus, GetCtrl(kFullVideo)) || Is(focus, GetCtrl(kTitleMenu));
  auto focusOn = [](CWnd* wnd) {
    if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->SetFocus();
  };
  switch (key) {
    case VK_LEFT:
      if (!onButton) focusOn(GetCtrl(kFullVideo));
      return TRUE;
    case VK_RIGHT:
      if (onButton) focusOn(m_pDiscList);
      return TRUE;
    case VK_UP:
      if (Is(focus, GetCtrl(kFullVideo))) {
        focusOn(GetCtrl(kTitleMenu));
        return TRUE;
      }
      if (Is(focus, m_pDiscList) && video != nullptr) {
        focusOn(video);
        return TRUE;
      }
      break;
    case VK_DOWN:
      if (Is(focus, GetCtrl(kTitleMenu))) {
        focusOn(GetCtrl(kFullVideo));
        return TRUE;
      }
      if (Is(focus, video)) {
        focusOn(m_pDiscList);
        return TRUE;
      }
      break;
    default: break;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// --- drawing ---

HBRUSH CDvdMainPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
  const int id = control != nullptr ? control->GetDlgCtrlID() : 0;
  if (id >= static_cast<int>(kFirstDeviceButton) && id <= static_cast<int>(kLastDeviceButton)) {
    dc->SetBkMode(TRANSPARENT);
    // The device buttons take the colours of the skin's button 3150.
    if (CWnd* look = GetCtrl(kButtonLook)) return CMorlPage::OnCtlColor(dc, look, ctlType);
    return nullptr;
  }
  return CMorlPage::OnCtlColor(dc, control, ctlType);
}

void CDvdMainPage::Draw(CDC* dc, const CRect& rect) {
  // The base class paints first, so the frame and the no-disc picture lie on top.
  CMorlPage::Draw(dc, rect);
  const PageHost* host = Host();
  // The skin's pictures are stretched over the page's areas, whatever size the skin drew them.
  auto blit = [&](CBitmap* image, const CRect& to, bool keyed) {
    const CSize size = BitmapSize(image);
    if (size.cx == 0) return;
    CDC src;
    src.CreateCompatibleDC(dc);
    CBitmap* old = src.SelectObject(image);
    // The frame's magenta parts are left out and show what lies beneath; the no-disc picture is
    // copied whole.
    if (keyed) dc->TransparentBlt(to.left, to.top, to.Width(), to.Height(), &src, 0, 0, size.cx, size.cy, kMagenta);
    else dc->StretchBlt(to.left, to.top, to.Width(), to.Height(), &src, 0, 0, size.cx, size.cy, SRCCOPY);
    // The image must be out of the memory DC before that goes, since a bitmap can't be selected
    // into two DCs at once.
    src.SelectObject(old);
  };
  // An update wholly left of or above the frame skips it.
  if (rect.right > m_rcFrame.left && rect.bottom > m_rcFrame.top) {
    const CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
    CBitmap* frame = view != nullptr && view->m_bHasFocus ? m_pFocusFrameImage.get() : m_pFrameImage.get();
    blit(frame, m_rcFrame, true);
    if (m_bPlayFailed) blit(m_pNoDiscImage.get(), m_rcVideoArea, false);
  }
  for (DeviceButton& entry : m_DeviceButtons) {
    CRect meet;
    if (!meet.IntersectRect(&rect, &entry.design) || entry.button->GetSafeHwnd() == nullptr) continue;
    const CPoint corner = entry.design.TopLeft();
    // Comes after the frame is painted, so the button captures the finished picture behind it and
    // then repaints over that.
    entry.button->CaptureBackground(dc, &corner);
    entry.button->Invalidate(FALSE);
  }
}

void CDvdMainPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  for (DeviceButton& entry : m_DeviceButtons) {
    if (entry.button->GetSafeHwnd() == nullptr) continue;
    CRect window;
    // Scales from the stored design rectangle, so rounding doesn't add up over repeated resizes.
    ScaleRect(entry.design, window);
    entry.button->MoveWindow(&window, TRUE);
  }
}
