// MainPage.cpp: the home menu's entries, strip slide, title animation, drawing and the checks
// before an entry's page opens.
#include "ui/pages/media/MainPage.h"

#include <algorithm>
#include <cstdlib>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

constexpr int kCellWidth = 216;
constexpr int kStripLeft = 100;
constexpr int kTitleLeft = 140;
constexpr int kDecorationLeft = 101;
constexpr int kDecorationImage = 2137;
constexpr int kRadioPage = 13;
constexpr int kReflectionSlices = 25;
constexpr int kTvMenuPage = 2;

bool FindBuiltPage(int pageId, CPageLinker* linker) { return linker != nullptr && linker->IsPageBuilt(pageId); }
constexpr UINT kAnimationPeriod = 30;
constexpr int kAnimationStart = kPageDesignWidth;
constexpr DWORD kEnglish = 1033;

// Television, radio, video, music, pictures, settings.
constexpr MenuEntrySpec kEntries[CMainPage::kSlots] = {
    {2, 101, 28, 71, 734, 313, 2010, 2016}, {13, 102, 25, 71, 728, 323, 2011, 2017},
    {21, 103, 30, 82, 700, 314, 2012, 2018}, {25, 104, 40, 79, 673, 360, 2013, 2019},
    {28, 105, 74, 73, 759, 314, 2014, 2020}, {32, 106, 56, 61, 790, 285, 2015, 2021},
};

SIZE SizeOf(const CBitmap* bitmap) {
  BITMAP bm{};
  if (bitmap == nullptr || bitmap->GetSafeHandle() == nullptr || bitmap->GetBitmap(&bm) == 0) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void Blend(CDC* dc, CBitmap* bitmap, int x, int y, int w, int h, int opacity) {
  const SIZE size = SizeOf(bitmap);
  if (size.cx == 0 || w <= 0 || h <= 0 || opacity <= 0) return;
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(bitmap);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::min(opacity, 255)), AC_SRC_ALPHA};
  dc->AlphaBlend(x, y, w, h, &src, 0, 0, size.cx, size.cy, blend);
  src.SelectObject(old);
}

bool Meets(const CRect& a, const CRect& b) {
  CRect both;
  return both.IntersectRect(&a, &b) != 0;
}

}  // namespace

CString CMainPage::PageText(int id) const {
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(id, &text);
  return text;
}

MenuEntrySpec CMainPage::EntrySpec(int index, bool onlyCapture) {
  MenuEntrySpec spec = kEntries[index];
  if (index == 0 && onlyCapture) {
    spec.nTextId = 641;
    spec.nIconImage = 2528;
    spec.nPictureImage = 2527;
  }
  return spec;
}

CMainPage::CMainPage(CPageLinker* linker) : CMorlPage(1, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CMainPage");
}

CMainPage::~CMainPage() { DeleteMenuEntries(); }

const MenuEntry* CMainPage::GetEntry(int slot) const {
  return slot >= 0 && slot < kSlots ? m_Entries[slot].get() : nullptr;
}

int CMainPage::FocusedSlot() const {
  if (m_nEntryCount <= 0) return -1;
  int slot = m_nRingOffset + m_nFocusedCell;
  if (slot >= m_nEntryCount) slot -= m_nEntryCount;
  return slot;
}

const MenuEntry* CMainPage::GetFocusedEntry() const { return GetEntry(FocusedSlot()); }

void CMainPage::InitLayout() {
  CMorlPage::InitLayout();
  static constexpr LayoutValues kPlain[4] = {{490, 452, 780, 138}, {459, 424, 738, 138}, {345, 318, 530, 160}, {383, 353, 585, 160}};
  static constexpr LayoutValues kLong[4] = {{490, 452, 822, 136}, {459, 424, 771, 135}, {345, 318, 558, 136}, {383, 353, 627, 136}};
  int aspect = m_pLinker ? m_pLinker->GetAspectClass() : 0;
  if (aspect < 0 || aspect > 3) aspect = 0;
  m_Layout = m_bLongText ? kLong[aspect] : kPlain[aspect];
}

// --- activation ---

void CMainPage::DecideRadioFlag() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  CString device;
  config->GetActiveDevicePnpID(device);
  auto key = config->OpenDeviceKey(device);
  if (key == nullptr) {
    DWORD installer = 0;
    if (config->GetSystemCurrentLanguage(&installer) == ERROR_SUCCESS && installer == kEnglish) m_bRadio = false;
    return;
  }
  DWORD fm = 0;
  if (key->QueryDWORDValue(L"IsFmRadio", fm) == ERROR_SUCCESS) {
    DWORD removeDigital = 0;
    if (key->QueryDWORDValue(L"RemoveDigitalRadio", removeDigital) == ERROR_SUCCESS)
      m_bRadio = fm != 0 || removeDigital == 0;
    else
      m_bRadio = fm != 0;
  }
}

bool CMainPage::AddMenuEntry(CDC* dc, int slot, const MenuEntrySpec& spec) {
  if (slot < 0 || slot >= kSlots) return false;
  auto entry = std::make_unique<MenuEntry>();
  entry->nPageId = spec.nPageId;
  entry->pIcon = LoadAlphaBitmapById(dc, spec.nIconImage);
  entry->pPicture = LoadAlphaBitmapById(dc, spec.nPictureImage);
  if (!entry->pIcon || !entry->pPicture) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"ERROR: menu image %d or %d missing.", spec.nIconImage, spec.nPictureImage);
    return false;
  }
  entry->ptIcon = CPoint(spec.nIconX, spec.nIconY);
  entry->ptPicture = CPoint(spec.nPictureLeft, spec.nPictureTop);
  if (CResHolder* res = GetResHolder()) res->LoadStrById(spec.nTextId, &entry->strTitle);
  m_Entries[slot] = std::move(entry);
  return true;
}

void CMainPage::DeleteMenuEntries() {
  for (auto& entry : m_Entries) entry.reset();
}

BOOL CMainPage::Activated() {
  DWORD language = kEnglish;
  if (CMorlConfigure* config = GetConfigure(); config == nullptr || config->GetCurrentLanguage(&language) != ERROR_SUCCESS)
    language = kEnglish;
  m_bLongText = language == 1049 || language == 1043;
  if (!CMorlPage::Activated()) return FALSE;
  EnableBackground(TRUE);
  ShowTime(TRUE);
  ShowDate(TRUE);
  SetAlternateBackground(TRUE);

  CDC* dc = GetFrameDC();
  if (dc == nullptr) return FALSE;
  DecideRadioFlag();
  const bool onlyCapture = Host() != nullptr && Host()->views.IsOnlyCaptureDevice();
  m_nEntryCount = m_bRadio ? 6 : 5;
  int slot = 0;
  for (int i = 0; i < kSlots; ++i) {
    const MenuEntrySpec spec = EntrySpec(i, onlyCapture);
    if (!m_bRadio && spec.nPageId == kRadioPage) continue;
    if (!AddMenuEntry(dc, slot++, spec)) {
      ReleaseFrameDC(dc);
      DeleteMenuEntries();
      CMorlPage::Deactivated();
      return FALSE;
    }
  }
  // A ring position kept from a six-entry strip may lie past a five-entry one.
  if (m_nRingOffset >= m_nEntryCount) m_nRingOffset = 0;
  m_pDecoration = LoadAlphaBitmapById(dc, kDecorationImage);
  ReleaseFrameDC(dc);

  LOGFONTW lf{};
  if (m_TitleFont.GetSafeHandle() == nullptr || m_TitleFont.GetLogFont(&lf) == 0) wcscpy(lf.lfFaceName, L"MS Shell Dlg");
  lf.lfHeight = m_Layout.nBannerFont;
  lf.lfWeight = FW_BOLD;
  m_BannerFont.DeleteObject();
  m_BannerFont.CreateFontIndirect(&lf);
  m_nAnimationPos = kRestPosition;
  m_bStripFocus = true;

  if (const PageHost* host = Host(); host != nullptr && host->session.GetInstanceState() == 2) {
    if (CWnd* frame = GetFrameWnd()) frame->PostMessage(zanti::msg::kSecondCopy, 0, 0);
  }
  return TRUE;
}

void CMainPage::Deactivated() {
  CMorlPage::Deactivated();
  DeleteMenuEntries();
  m_rcDesignVideo.SetRectEmpty();
  m_BannerFont.DeleteObject();
  if (m_nAnimationTimer != 0) KillTimer(m_nAnimationTimer);
  m_nAnimationTimer = 0;
  m_pDecoration.reset();
}

// --- animation and slide ---

void CMainPage::StartTitleAnimation() {
  m_nAnimationTimer = SetTimer(kAnimationTimer, kAnimationPeriod);
  m_nAnimationPos = kAnimationStart;
  m_nAnimationStep = 60;
}

void CMainPage::OnTimer(UINT_PTR id) {
  if (id == kAnimationTimer && m_nAnimationTimer != 0) {
    m_nAnimationPos -= m_nAnimationStep;
    if (m_nAnimationPos < kRestPosition) {
      m_nAnimationPos = kRestPosition;
      KillTimer(m_nAnimationTimer);
      m_nAnimationTimer = 0;
    } else if (m_nAnimationPos < 800 && m_nAnimationStep > 10) {
      m_nAnimationStep -= 5;
    }
    const float factor = static_cast<float>(Metrics().nDesignHeight) / 1024.0f;
    CRect area(0, static_cast<int>(285 * factor), kPageDesignWidth, Metrics().nDesignHeight);
    CRect window;
    ScaleRect(area, window);
    if (CWnd* frame = GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr) frame->InvalidateRect(&window, TRUE);
    return;
  }
  // The clock and the other timers wait while the title moves.
  if (m_nAnimationTimer != 0) return;
  CMorlPage::OnTimer(id);
}

void CMainPage::SlideStrip(int direction) {
  const float factor = static_cast<float>(Metrics().nDesignHeight) / 1024.0f;
  CRect strip(kStripLeft, static_cast<int>(56 * factor), 1180, static_cast<int>(216 * factor));
  CRect window;
  ScaleRect(strip, window);
  CWnd* frame = GetFrameWnd();
  m_nStripOffset = 0;
  int speed = 40;
  while (direction > 0 ? m_nStripOffset < kCellWidth : m_nStripOffset >= -(kCellWidth - 1)) {
    if (speed > 10) speed -= 5;
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
      frame->InvalidateRect(&window, TRUE);
      frame->UpdateWindow();
    }
    m_nStripOffset += direction * speed;
  }
  m_nStripOffset = 0;
  if (m_nEntryCount > 0) {
    if (direction > 0) {
      if (m_nFocusedCell == kCells - 1) StartTitleAnimation(); else ++m_nFocusedCell;
      m_nRingOffset = m_nRingOffset == 0 ? m_nEntryCount - 1 : m_nRingOffset - 1;
    } else {
      if (m_nFocusedCell == 0) StartTitleAnimation(); else --m_nFocusedCell;
      m_nRingOffset = m_nRingOffset + 1 >= m_nEntryCount ? 0 : m_nRingOffset + 1;
    }
  }
  if (frame != nullptr && frame->GetSafeHwnd() != nullptr) frame->Invalidate(FALSE);
}

void CMainPage::ScrollMenuPrevious() { SlideStrip(+1); }
void CMainPage::ScrollMenuNext() { SlideStrip(-1); }

// --- input ---

bool CMainPage::FocusOnCurrentVideo() const {
  const PageHost* host = Host();
  CVideoWnd* video = host ? host->views.GetCurrentVideoWindow() : nullptr;
  return video != nullptr && video->m_bHasFocus != 0;
}

void CMainPage::MoveFocusedCell(int step) {
  CWnd* frameWnd = GetFrameWnd();
  const PageHost* host = Host();
  const bool focusOnFrame = frameWnd != nullptr && ::GetFocus() == frameWnd->GetSafeHwnd();
  if (!focusOnFrame) {
    if (host != nullptr && host->views.GetCurrentVideoWindow() != nullptr && !FocusOnCurrentVideo() &&
        frameWnd != nullptr)
      frameWnd->SetFocus();
    return;
  }
  if (step < 0 && m_nFocusedCell == 0) {
    ScrollMenuPrevious();
  } else if (step > 0 && m_nFocusedCell == kCells - 1) {
    ScrollMenuNext();
  }
  m_nFocusedCell = std::clamp(m_nFocusedCell + step, 0, std::min(kCells, m_nEntryCount) - 1);
  StartTitleAnimation();
  frameWnd->Invalidate(TRUE);
}

void CMainPage::ToggleStripAndVideo() {
  const PageHost* host = Host();
  CVideoWnd* video = host ? host->views.GetCurrentVideoWindow() : nullptr;
  if (video == nullptr || ::GetFocus() == nullptr) return;
  if (FocusOnCurrentVideo()) {
    if (CWnd* frameWnd = GetFrameWnd()) frameWnd->SetFocus();
    video->m_bHasFocus = 0;
    m_bStripFocus = true;
  } else if (host->views.GetCurrentDeviceState() > video_state::kBlank && !host->views.IsRadioMode() &&
             video->GetSafeHwnd() != nullptr) {
    video->SetFocus();
    m_bStripFocus = false;
  }
}

BOOL CMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_LEFT: MoveFocusedCell(-1); return TRUE;
    case VK_RIGHT: MoveFocusedCell(+1); return TRUE;
    case VK_UP:
    case VK_DOWN: ToggleStripAndVideo(); return TRUE;
    default: return CMorlPage::OnKeyDown(key, repeat, flags);
  }
}

void CMainPage::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (key != VK_RETURN) {
    CMorlPage::OnKeyUp(key, repeat, flags);
    return;
  }
  if (FocusOnCurrentVideo()) CMorlPage::OnKeyUp(key, repeat, flags);
  OpenMenuItem();
}

void CMainPage::OnLButtonUp(UINT, int, int) { OpenMenuItem(); }

BOOL CMainPage::OnBtnClicked(UINT id) {
  if (id == kScrollNextButton) {
    ScrollMenuNext();
    return TRUE;
  }
  if (id == kScrollPreviousButton) {
    ScrollMenuPrevious();
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}

// Polls the device start-up in 100 ms steps with the loading window up, so the user sees why
// the page does not answer yet.
void CMainPage::WaitForDevices() {
  const PageHost* host = Host();
  if (host == nullptr || host->session.IsDeviceInitDone()) return;
  host->session.ShowLoading(true);
  while (!host->session.IsDeviceInitDone()) ::Sleep(100);
  host->session.ShowLoading(false);
}

bool CMainPage::CurrentDeviceHasRadio(const PageHost& host) {
  CMorlControl* control = GetControl();
  CardInfo card;
  if (control == nullptr || !control->GetCardInfo(host.views.GetCurrentDeviceId(), &card, TRUE)) return false;
  return card.HasFMRadio() || card.HasDVBT() || card.HasATSC() || card.HasDVBS() || card.HasDMBTH();
}

BOOL CMainPage::OnCommand(UINT id) {
  WaitForDevices();
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return FALSE;
  return CMorlPage::OnCommand(id);
}

BOOL CMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CWnd* frameWnd = GetFrameWnd();
  if (message == WM_MOUSEMOVE && frameWnd != nullptr && ::GetCapture() != frameWnd->GetSafeHwnd()) {
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (point != m_ptLastMouse) {
      m_ptLastMouse = point;
      UnscalePoint(point);
      if (point.y < Metrics().nBandHeight) {
        if (!m_bStripFocus) {
          m_bStripFocus = true;
          frameWnd->SetFocus();
        }
        const int cell = std::clamp((point.x - kStripLeft) / kCellWidth, 0, kCells - 1);
        if (cell != m_nFocusedCell) {
          m_nFocusedCell = cell;
          StartTitleAnimation();
          frameWnd->Invalidate(TRUE);
        }
      }
    }
  } else if (message == zanti::msg::kSecondCopy && Host() != nullptr) {
    const PageHost* host = Host();
    if (host->session.IsWizardRunning()) {
      host->session.SetDeferredMessage(message);
      return FALSE;
    }
    host->session.SetWizardRunning(TRUE, 0);
    host->boxes.ShowMessageBox(PageText(1014), L"ZantiQuorvane", MB_OK | MB_ICONINFORMATION, nullptr, FALSE);
    host->window.PostMessage(WM_CLOSE, 0, 0);
    host->session.SetWizardRunning(FALSE, host->session.GetDeferredMessage());
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

void CMainPage::OpenMenuItem() {
  const PageHost* host = Host();
  if (host != nullptr && host->session.IsSuspended()) return;
  if (FocusOnCurrentVideo()) {
    m_bStripFocus = false;
    return;
  }
  const MenuEntry* entry = GetFocusedEntry();
  if (entry == nullptr) return;
  WaitForDevices();
  if (m_pLinker->IsInWizard() || (host != nullptr && host->session.IsFirstRunPending())) return;
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) {
    if (host != nullptr) host->boxes.ShowMessageBox(PageText(1010), L"ZantiQuorvane", MB_OK, nullptr, FALSE);
    return;
  }
  if (entry->nPageId == kRadioPage && !CurrentDeviceHasRadio(*host)) {
    host->boxes.ShowMessageBox(PageText(1011), PageText(313), MB_OK, nullptr, FALSE);
    return;
  }
  CVideoWnd* video = host->views.GetCurrentVideoWindow();
  const int state = video->m_nState;
  if (state == video_state::kRecord || state == video_state::kTimeShift) {
    const bool fm = video->m_nSourceKind == SOURCE_FM_RADIO;
    const bool digitalRadio = video->m_nSourceKind >= 5 && video->m_nSourceKind <= 10 && host->views.IsRadioMode();
    const bool radioSource = fm || digitalRadio;
    const bool ask = entry->nPageId == kRadioPage ? !radioSource : (entry->nPageId == 2 && radioSource);
    if (ask) {
      CString caption = PageText(150) + L"/" + PageText(110);
      if (host->boxes.ShowMessageBox(PageText(1031), caption, MB_OKCANCEL, nullptr, FALSE) == IDCANCEL) return;
    }
  }
  // Until the television menu joins the build, its entry goes straight to live television.
  if (!m_pLinker->ActivatePage(entry->nPageId, 0) && entry->nPageId == kTvMenuPage && !FindBuiltPage(kTvMenuPage, m_pLinker))
    m_pLinker->ActivatePage(kLivePage, 0);
}

// --- drawing ---

void CMainPage::DrawMenuStrip(CDC* dc, const CRect& update) {
  if (!Meets(update, CRect(0, 0, kPageDesignWidth, 236))) return;
  const float factor = static_cast<float>(Metrics().nDesignHeight) / 1024.0f;
  for (int i = 0; i < std::min(kCells, m_nEntryCount); ++i) {
    int slot = m_nRingOffset + i;
    if (slot >= m_nEntryCount) slot -= m_nEntryCount;
    MenuEntry* entry = m_Entries[slot].get();
    if (entry == nullptr) continue;
    const SIZE size = SizeOf(entry->pIcon.get());
    const int x = kStripLeft + kCellWidth * i + m_nStripOffset + entry->ptIcon.x;
    const int y = static_cast<int>(entry->ptIcon.y * factor);
    const int opacity = m_bStripFocus && i == m_nFocusedCell ? 255 : 128;
    Blend(dc, entry->pIcon.get(), x, y, static_cast<int>(size.cx * factor), static_cast<int>(size.cy * factor), opacity);
  }
}

void CMainPage::DrawFocusedEntry(CDC* dc, const CRect& update) {
  const float factor = static_cast<float>(Metrics().nDesignHeight) / 1024.0f;
  if (m_pDecoration) {
    const SIZE size = SizeOf(m_pDecoration.get());
    Blend(dc, m_pDecoration.get(), kDecorationLeft, m_Layout.nDecorationY, size.cx, size.cy, 255);
  }
  MenuEntry* entry = m_Entries[std::max(FocusedSlot(), 0)].get();
  if (entry == nullptr) return;
  const int p = m_nAnimationPos;
  // Title rising into its box, whole at rest.
  CFont* oldFont = dc->SelectObject(&m_TitleFont);
  const CSize extent = dc->GetTextExtent(entry->strTitle);
  const int d = (p - kRestPosition) * extent.cy / 890;
  CRect title(kTitleLeft, m_Layout.nTitleY + d, kTitleLeft + extent.cx, m_Layout.nTitleY + extent.cy);
  if (Meets(update, title) && title.bottom > title.top) {
    const COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
    dc->SaveDC();
    dc->IntersectClipRect(&title);
    dc->DrawText(entry->strTitle, &title, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    dc->RestoreDC(-1);
    dc->SetTextColor(oldColour);
  }
  DrawTitleReflection(dc, update, entry->strTitle, extent);
  dc->SelectObject(oldFont);

  // The picture grows leftwards and downwards to full size while it fades in.
  const SIZE size = SizeOf(entry->pPicture.get());
  // NOLINTBEGIN(bugprone-integer-division): the growth goes in whole pixels before the scaling
  const int w = static_cast<int>((3 * size.cx / 4 + (size.cx / 4) * (1240 - p) / 890) * factor);
  const int h = static_cast<int>((3 * size.cy / 4 + (size.cy / 4) * (1240 - p) / 890) * factor);
  // NOLINTEND(bugprone-integer-division)
  const int opacity = std::max(0, (1240 - p) * 255 / 890);
  const int right = entry->ptPicture.x + size.cx;
  Blend(dc, entry->pPicture.get(), right - w, static_cast<int>(entry->ptPicture.y * factor), w, h, opacity);

  // The banner slides in from the right along the bottom band.
  const PageLayoutMetrics& m = Metrics();
  if (Meets(update, CRect(p, m.nBottomBandTop, kPageDesignWidth, m.nDesignHeight))) {
    oldFont = dc->SelectObject(&m_BannerFont);
    const COLORREF oldColour = dc->SetTextColor(RGB(21, 46, 86));
    CRect banner(p, m_Layout.nBannerY, kPageDesignWidth, m.nDesignHeight);
    dc->DrawText(entry->strTitle, &banner, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
  }
}

// The title mirrored below itself, its glyphs only darkened by black slices that fade out
// downwards. The title font is selected.
void CMainPage::DrawTitleReflection(CDC* dc, const CRect& update, const CString& title, const CSize& extent) {
  const int top = m_Layout.nTitleY + extent.cy;
  const int slice = extent.cy / kReflectionSlices;
  if (title.IsEmpty() || slice <= 0 || !Meets(update, CRect(kTitleLeft, top, kTitleLeft + 2 * extent.cx, top + slice)))
    return;
  LOGFONT font{};
  m_TitleFont.GetLogFont(&font);
  const HDC h = dc->GetSafeHdc();
  const int saved = dc->SaveDC();
  // Mirrored about the line one font height below the title's top.
  const float axis = static_cast<float>(m_Layout.nTitleY + std::abs(font.lfHeight));
  const XFORM mirror{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 2.0f * axis};
  XFORM design{};
  ::GetWorldTransform(h, &design);
  ::ModifyWorldTransform(h, &mirror, MWT_LEFTMULTIPLY);
  dc->SetBkMode(TRANSPARENT);
  dc->BeginPath();
  dc->TextOut(kTitleLeft, m_Layout.nTitleY, title);
  dc->EndPath();
  ::SetWorldTransform(h, &design);
  ::SelectClipPath(h, RGN_COPY);
  CBitmap black;
  black.CreateCompatibleBitmap(dc, 1, 1);
  {
    CDC paint;
    paint.CreateCompatibleDC(dc);
    CBitmap* old = paint.SelectObject(&black);
    paint.FillSolidRect(0, 0, 1, 1, RGB(0, 0, 0));
    paint.SelectObject(old);
  }
  for (int k = 0; k < kReflectionSlices; ++k)
    Blend(dc, &black, kTitleLeft, top + k * slice, 2 * extent.cx, slice, kReflectionSlices - k);
  dc->RestoreDC(saved);
}

void CMainPage::Draw(CDC* dc, const CRect& rect) {
  DrawMenuStrip(dc, rect);
  DrawFocusedEntry(dc, rect);
}
