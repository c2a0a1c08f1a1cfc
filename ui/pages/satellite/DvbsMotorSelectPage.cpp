// DvbsMotorSelectPage.cpp: choosing the positioner positions a DVB-S scan covers.
#include "ui/pages/satellite/DvbsMotorSelectPage.h"

#include "app/config/MorlConfigure.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/CheckList.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/DvbsFreqScanPage.h"

namespace {
// Shows the stored positioner positions as a list with check boxes and hands the ticked ones to
// the scan page. Activation creates the list window, fills it from the configuration of the
// current device and sets the counter; deactivation drops the list and its entries again.
// LoadPositions adds a row and an entry of m_Entries together, so one row number indexes both. The
// scan button collects the ticks, switches pages through the linker and adds the positions to the
// new page one at a time.
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 120;
// Compared with the page language, so this one id switches the images, the text alignment and the
// list's place together.
constexpr DWORD kRightToLeft = 1025;
// Indexed by image state. Both tables must keep the same order, because CreateList uses one state
// number for either.
constexpr int kImages[8] = {2312, 2314, 2315, 2313, 2316, 2318, 2319, 2317};
constexpr int kImagesRtl[8] = {2478, 2480, 2481, 2479, 2482, 2484, 2485, 2483};
// A COLORREF holds blue in its high byte: 0xF36200 is red 0, green 0x62, blue 0xF3, a blue and not
// an orange.
constexpr COLORREF kLookText[4] = {0x282828, 0x282828, 0xF36200, 0x8A8A8A};
struct Span {
  int top, bottom;
};
// Indexed by the page's aspect index, which must therefore stay within 0 to 3. The values are in
// the page's own coordinates, before ScaleRect.
constexpr Span kSpans[4] = {{380, 860}, {360, 780}, {300, 565}, {320, 665}};
}  // namespace

CSettingDvbsMotorSelectSatellitePage::CSettingDvbsMotorSelectSatellitePage(int pageId, CPageLinker* linker, bool radio)
    : CMorlPage(pageId, linker), m_bRadio(radio) {}

// Matters when the page is destroyed while still active; after Deactivated the pointer is already
// null.
CSettingDvbsMotorSelectSatellitePage::~CSettingDvbsMotorSelectSatellitePage() {
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
}

// Builds a new list each time and keeps it only if its window could be created. A null m_pList
// therefore means there is no list, which the other methods check for.
void CSettingDvbsMotorSelectSatellitePage::CreateList() {
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
  m_pList.reset();
  const bool rtl = zanti::pages::PageLanguage(*this) == kRightToLeft;
  const Span& span = kSpans[zanti::pages::PageAspectIndex(*this)];
  // For example, aspect index 2 in the right-to-left language gives 235, 300, 890, 565.
  m_rcList.SetRect(rtl ? 235 : 435, span.top, rtl ? 890 : 1000, span.bottom);
  auto list = std::make_unique<CCheckList>();
  if (rtl) {
    list->m_bRightToLeft = TRUE;
    list->m_nTextFormat = DT_VCENTER | DT_SINGLELINE | DT_RIGHT;
  }
  if (CDC* dc = GetFrameDC()) {
    // SetImage returns the image it replaces, which is deleted here, while release() passes the
    // new bitmap to the list.
    for (int state = 0; state < 8; ++state) delete list->SetImage(state, LoadBitmapById(dc, rtl ? kImagesRtl[state] : kImages[state]).release());
    ReleaseFrameDC(dc);
  }
  // The font object survives from one activation to the next, and its old handle must go before a
  // new one is created. The size is in tenths of a point, so 200 is 20 points.
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  list->SetControlFont(&m_ListFont);
  list->SetControlSize(m_rcList.Width(), m_rcList.Height());
  std::copy(std::begin(kLookText), std::end(kLookText), list->m_crLookText);
  list->SetColumnCount(1);
  list->SetColumn(0, L"Program", 300);
  CRect window;
  ScaleRect(m_rcList, window);
  if (list->Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList))
    m_pList = std::move(list);
}

void CSettingDvbsMotorSelectSatellitePage::LoadPositions() {
  m_Entries.clear();
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr || !m_pList) return;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (!key) return;
  // Only positions the positioner can drive to.
  for (int n = zanti::satellite::kFirstPosition; n <= zanti::satellite::kLastPosition; ++n) {
    CString path;
    if (config->GetSatName(key, n, path, 1) != ERROR_SUCCESS || path.IsEmpty()) continue;
    auto sat = LoadSatelliteFile(path);
    // Positions without a path or a readable file are skipped before a row is inserted, so rows
    // and entries stay in step. A row number is not a position: positions 2, 7 and 9 become rows
    // 0, 1 and 2.
    if (!sat) continue;
    CString text;
    // The orbit is in tenths of a degree counted eastwards, so 192 prints as 19.2E and 3300 as
    // 330.0E, which is 30 degrees west.
    text.Format(L"Pos %d-[%03.1fE] %s", n, sat->m_nPosition / 10.0, static_cast<LPCWSTR>(sat->m_strName));
    const int row = m_pList->InsertItem(m_pList->GetItemCount(), text);
    m_pList->SetCheck(row, 0);
    // The move empties sat, so the row text has to be built before this.
    m_Entries.push_back({n, std::move(sat)});
  }
}

// The row is counted from 1. Activation passes 1 even for an empty list, which then reads "1 / 0".
void CSettingDvbsMotorSelectSatellitePage::UpdateCounter(int row) {
  CString text;
  text.Format(L"%d / %d", row, m_pList ? m_pList->GetItemCount() : 0);
  if (CWnd* label = GetCtrl(kCounter)) {
    label->SetWindowText(text);
    label->Invalidate(FALSE);
  }
}

BOOL CSettingDvbsMotorSelectSatellitePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  if (auto* label = dynamic_cast<CLabel*>(GetCtrl(kTitleLabel))) {
    m_LabelFont.DeleteObject();
    m_LabelFont.CreatePointFont(240, L"MS Shell Dlg");
    label->SetControlFont(&m_LabelFont);
    label->m_nTextFormat = 0x2011;
  }
  // The order matters: LoadPositions returns at once without a list, and the counter reads the
  // number of rows it inserted.
  CreateList();
  LoadPositions();
  UpdateCounter(1);
  return TRUE;
}

void CSettingDvbsMotorSelectSatellitePage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  m_Entries.clear();
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
  m_pList.reset();
  CMorlPage::Deactivated();
}

void CSettingDvbsMotorSelectSatellitePage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr) return;
  CRect window;
  // Scales from the unscaled m_rcList each time, so rounding does not add up over repeated
  // resizing.
  ScaleRect(m_rcList, window);
  m_pList->MoveWindow(&window, TRUE);
}

std::vector<int> CSettingDvbsMotorSelectSatellitePage::TickedPositions() const {
  std::vector<int> ticked;
  if (!m_pList) return ticked;
  // Bounded by both counts, so the row is valid for the list and for m_Entries.
  for (int row = 0; row < static_cast<int>(m_Entries.size()) && row < m_pList->GetItemCount(); ++row)
    if (m_pList->GetCheck(row)) ticked.push_back(m_Entries[static_cast<size_t>(row)].position);
  return ticked;
}

BOOL CSettingDvbsMotorSelectSatellitePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // lParam is read as an NMHDR pointer below, so null is ruled out first. The message still goes
  // on to the base class, whether or not it came from the list.
  if (message == WM_NOTIFY && lParam != 0 && m_pList) {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->hwndFrom == m_pList->GetSafeHwnd() && hdr->code == LVN_ITEMCHANGED) UpdateCounter(m_pList->GetCurSel() + 1);
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingDvbsMotorSelectSatellitePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kUp:
    case kDown:
      if (m_pList) m_pList->Scroll(id == kUp ? -1 : 1);
      return TRUE;
    case kBack:
      if (m_pLinker != nullptr) m_pLinker->ActivatePage(ScanPageId(), 0);
      return TRUE;
    case kScan: {
      // Read before the page goes: activating the scan page deactivates this one.
      const std::vector<int> ticked = TickedPositions();
      // If the switch fails, nothing is handed over. With no ticks the scan page still opens, just
      // without added positions.
      if (m_pLinker == nullptr || !m_pLinker->ActivatePage(ScanPageId(), 0)) return TRUE;
      if (auto* scan = dynamic_cast<CSettingDvbsFreqScanPage*>(m_pLinker->GetActivePage()))
        for (int position : ticked) scan->AddScanEntry(position);
      return TRUE;
    }
    default:
      return CMorlPage::OnBtnClicked(id);
  }
}

// Arrow keys are consumed here even when the focus does not move; other keys go to the base class.
BOOL CSettingDvbsMotorSelectSatellitePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return TRUE;
  auto is = [&](UINT id) {
    CWnd* c = GetCtrl(id);
    return c != nullptr && c->GetSafeHwnd() == focus->GetSafeHwnd();
  };
  auto focusOn = [&](UINT id) {
    if (CWnd* c = GetCtrl(id)) c->SetFocus();
  };
  const bool onList = m_pList && m_pList->GetSafeHwnd() == focus->GetSafeHwnd();
  // Left and right do the same: from the list to the scan button, and from either button back to
  // the list.
  if (key == VK_LEFT || key == VK_RIGHT) {
    if (onList) {
      focusOn(kScan);
    } else if ((is(kBack) || is(kScan)) && m_pList) {
      // Puts the focus on the first row, whichever row had it before.
      m_pList->SetFocusItem(0);
      m_pList->SetFocus();
    }
  } else if (is(kBack)) {
    focusOn(kScan);
  } else if (is(kScan)) {
    focusOn(kBack);
  }
  return TRUE;
}
