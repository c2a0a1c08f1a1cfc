// SettingParentalDownloadPage.cpp: the downloaded dimensions menu.
#include "ui/pages/settings/SettingParentalDownloadPage.h"

#include <algorithm>

#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingParentalItemsPage.h"

namespace {
// Builds the menu of downloaded rating dimensions afresh at each activation: it takes the region
// table from the host, names and shows one button per dimension, hides the rest and groups the
// buttons into scroll rows when they exceed one screenful. The dimension count and screenful size
// set there steer what follows: Scrolls() gates the arrows, the rows and the wheel, and a click
// turns the button's offset into a rating page number.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 536;
// Twenty buttons from id 4078 end at 4097, right below kScrollUp (4098), so a higher limit would
// run into the arrows' ids.
constexpr int kMaxButtons = RatingRegionTable::kMaxDimensions;
}  // namespace

CSettingParentalControlDownloadRRTPage::CSettingParentalControlDownloadRRTPage(int pageId, CPageLinker* linker)
    : CMenuBase(pageId, linker) {}

BOOL CSettingParentalControlDownloadRRTPage::Activated() {
  if (!zanti::settings::ParentalSettingsOpen(*this)) return FALSE;
  if (!CMenuBase::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  const int aspect = zanti::pages::PageAspectIndex(*this);
  m_nVisible = aspect == 3 ? 6 : aspect == 2 ? 5 : 7;
  if (const PageHost* host = Host()) m_Table = host->access.GetRatingRegionTable(5);
  m_nDimensions = std::clamp(static_cast<int>(m_Table.m_Dimensions.size()), 0, kMaxButtons);
  for (int k = 0; k < kMaxButtons; ++k) {
    const UINT id = kFirstDimension + static_cast<UINT>(k);
    if (k < m_nDimensions) {
      if (CWnd* button = GetCtrl(id)) button->SetWindowText(m_Table.m_Dimensions[k].m_strName);
    }
    ShowCtrl(id, k < m_nDimensions ? SW_SHOW : SW_HIDE);
  }
  ShowCtrl(kScrollUp, Scrolls() ? SW_SHOW : SW_HIDE);
  ShowCtrl(kScrollDown, Scrolls() ? SW_SHOW : SW_HIDE);
  if (m_nDimensions == 0) return TRUE;
  if (CWnd* button = GetCtrl(kFirstDimension); button != nullptr && button->IsWindowVisible() && button->IsWindowEnabled()) button->SetFocus();
  ClearScrollRows();
  CUiCtrlList* list = GetCtrlList();
  auto desc = [list](UINT id) { return list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(id))) : nullptr; };
  UiCtrlDesc* up = desc(kScrollUp);
  const UiCtrlDesc* first = desc(kFirstDimension);
  const UiCtrlDesc* second = desc(kFirstDimension + 1);
  if (Scrolls() && up != nullptr && first != nullptr && second != nullptr) {
    // The skin places one screenful; the rest go below it, to scroll in.
    std::vector<UINT> ids;
    for (int k = 0; k < m_nDimensions; ++k) ids.push_back(kFirstDimension + static_cast<UINT>(k));
    // The gap between buttons is read off the skin's first two: tops at 100 and 150 with a height
    // of 40 give 10. Overlapping buttons would give a negative gap, hence the floor of 0.
    StackCtrls(ids, std::max(0, second->y - first->y - first->height), FALSE);
    LayoutCtrls();
    // Each scroll row is one screenful, led by its first button. With 8 dimensions and 5 visible,
    // 4078 leads 4079 to 4082, and 4083 leads 4084 and 4085.
    for (int row = 0; row < m_nDimensions; row += m_nVisible) {
      std::vector<UINT> companions;
      for (int k = row + 1; k < std::min(m_nDimensions, row + m_nVisible); ++k) companions.push_back(kFirstDimension + static_cast<UINT>(k));
      AddScrollRow(kFirstDimension + static_cast<UINT>(row), companions);
    }
    SetScrollAreaBottom(up->y);
  }
  return TRUE;
}

void CSettingParentalControlDownloadRRTPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMenuBase::Deactivated();
}

BOOL CSettingParentalControlDownloadRRTPage::OnBtnClicked(UINT id) {
  if (id == kScrollUp) return ScrollUp(TRUE), TRUE;
  if (id == kScrollDown) return ScrollDown(TRUE), TRUE;
  if (id >= kFirstDimension && id < kFirstDimension + static_cast<UINT>(kMaxButtons)) {
    const int k = static_cast<int>(id - kFirstDimension);
    // A button id past the table is swallowed here, which also keeps the index into m_Dimensions
    // below in range.
    if (k >= m_nDimensions) return TRUE;
    // An ungraduated dimension is chosen by check boxes.
    if (m_Table.m_Dimensions[k].m_nGraduated == 0) {
      if (CMorlConfigure* config = GetConfigure()) config->SetUiChanged(1);
    }
    GetLinker()->ActivatePage(kFirstDimensionPage + k, 0);
    return TRUE;
  }
  return CMenuBase::OnBtnClicked(id);
}

BOOL CSettingParentalControlDownloadRRTPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_MOUSEWHEEL && Scrolls()) {
    // The wheel delta is signed: 0xFF88 is -120 as a short but 65416 without the cast, which would
    // scroll up.
    if (static_cast<short>(HIWORD(wParam)) < 0) ScrollDown(TRUE);
    else ScrollUp(TRUE);
  }
  return CMenuBase::PreWindowProc(message, wParam, lParam, result);
}
