// SettingParentalControlPage.cpp: the rating page over the "Ui" and "VChip" values.
#include "ui/pages/settings/SettingParentalControlPage.h"

#include <algorithm>

#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "engine/core/AppMessages.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/settings/SettingParentalItemsPage.h"

using namespace zanti::settings;

namespace {

// Edits the parental rating of one rating system, shown either as a level list or as check boxes.
// Activated settles the effective mode, fetches the region tables, then runs SetUpControls and
// ShowValues; ReadControls brings the controls back into m_Values, and SaveSettings writes the
// part for the current mode. m_nMode, m_bCheckLayout and m_nRows steer nearly every method, so
// they must be set before the controls are filled or read. In TV mode the page also shares the
// level being looked at and the content settings' flags with the advanced page through the
// configuration.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 536;
constexpr int kCheckCaptionText = 584, kAustralianCaptionText = 718, kFocusText = 280, kClearedText = 1051;
constexpr int kMaxChecks = DownloadedDimensionSetting::kBlockedValues;
constexpr int kChecksPerRow = 4;

UiCtrlDesc* DescOf(CUiCtrlList* list, UINT id) {
  return list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(id))) : nullptr;
}

// A missing box reads as unchecked, which is why ReadControls first makes sure that the page has
// its controls.
bool Checked(const CSettingsPage& page, UINT id) {
  auto* box = page.Ctrl<CCheckBox>(id);
  return box != nullptr && box->GetCheck() == BST_CHECKED;
}

void SetChecked(const CSettingsPage& page, UINT id, bool on) {
  if (auto* box = page.Ctrl<CCheckBox>(id)) box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// An empty abbreviation still gives its row something to show.
CString ShownName(const StringPair& value) { return value.m_strFirst.IsEmpty() ? CString(L" ") : value.m_strFirst; }

}  // namespace

// The mode is clamped into range, so -1 becomes 0. m_nPageMode keeps what the page was opened for,
// while m_nMode may be changed by the country's rule at each activation.
CSettingParentalControlPage::CSettingParentalControlPage(int pageId, CPageLinker* linker, int mode)
    : CSettingsPage(pageId, linker, {kOk, kCancel, 0}), m_nPageMode(std::clamp(mode, 0, kRatingModes - 1)) {
  m_nMode = m_nPageMode;
}

// Each value is read on its own; one that fails keeps the default from Values. For the TV level
// that is an empty optional, so a later step can still put in the default level.
CSettingParentalControlPage::Values CSettingParentalControlPage::ReadStored() const {
  Values v;
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return v;
  DWORD d = 0;
  if (config->GetVChipTVBlocking(&d) == ERROR_SUCCESS) v.controlOn = d != 0;
  if (config->GetVChipBlockUnratedTV(&d) == ERROR_SUCCESS) v.blockUnrated = d != 0;
  if (config->GetVChipRating(&d) == ERROR_SUCCESS) v.tvLevel = d;
  DWORD m[7] = {};
  // The seven flags are taken over together, and only after a successful read.
  if (config->GetMPAA(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6]) == ERROR_SUCCESS) std::copy(m, m + 7, v.mpaa.begin());
  // r0 and r1 are needed for the call but not kept; SaveSettings writes 0 in their places.
  DWORD r0 = 0, r1 = 0, level = 0;
  if (config->GetCanadaEnglang(&r0, &r1, &level) == ERROR_SUCCESS) v.canadaEnglish = level;
  if (config->GetCanadaFralang(&r0, &r1, &level) == ERROR_SUCCESS) v.canadaFrench = level;
  for (int n = 0; n < static_cast<int>(v.dimensions.size()); ++n) {
    BYTE record[DownloadedDimensionSetting::kSize] = {};
    if (config->GetDownloadDim(n, record) == ERROR_SUCCESS) v.dimensions[n] = DownloadedDimensionSetting::FromBytes(record);
  }
  return v;
}

// Every mode's values are read, so the country's rule can choose the mode at activation.
void CSettingParentalControlPage::LoadSettings() { m_Values = ReadStored(); }

// Null for the fixed rating systems. For a dimension mode it depends on m_Tables[2], so the answer
// is useful only after Activated has fetched the tables.
const RatingDimension* CSettingParentalControlPage::DimensionInfo() const {
  if (m_nMode < kRatingFirstDimension) return nullptr;
  return m_Tables[2].DimensionAt(Dimension());
}

BOOL CSettingParentalControlPage::Activated() {
  if (!ParentalSettingsOpen(*this)) return FALSE;
  const PageHost* host = Host();
  // The loading display begins after the check above, so a refused page never starts it. It is
  // ended below whether or not the base activation succeeds.
  if (host != nullptr) host->session.ShowLoading(true);
  const BOOL base = CSettingsPage::Activated();
  if (base) {
    zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
    // Coming back from the advanced page starts a normal visit again; a flag left at true would
    // make Deactivated skip its clean-up.
    m_bToAdvanced = false;
    // The page's own country (of the active device) decides both the mode and the defaults.
    m_nMode = EffectiveRatingMode(m_nPageMode, GetCountryCode());
    if (host != nullptr) {
      // Must come before SetUpControls, which reads the dimension from m_Tables[2]. The MPAA focus
      // text checks m_Tables[0].
      m_Tables[0] = host->access.GetRatingRegionTable(1);
      m_Tables[1] = host->access.GetRatingRegionTable(2);
      m_Tables[2] = host->access.GetRatingRegionTable(5);
    }
    // Order matters: this creates the list rows and sets m_nRows, and ShowValues then selects and
    // checks among them.
    SetUpControls();
    ShowValues();
  }
  if (host != nullptr) host->session.ShowLoading(false);
  return base;
}

// Chooses between list and check boxes, fills the chosen one, hides what the mode doesn't use and
// sets up scrolling. It leaves values alone; ShowValues puts them in.
void CSettingParentalControlPage::SetUpControls() {
  const RatingDimension* dim = DimensionInfo();
  // The layout follows the rating system itself, whoever opened the page.
  m_bCheckLayout = m_nMode == kRatingMpaa || (dim != nullptr && dim->m_nGraduated == 0);
  // Stays 0 in the list layout, so the boxes are all hidden, scrolling is off and the loops over
  // rows elsewhere do nothing.
  m_nRows = 0;
  const std::vector<const wchar_t*> fixed = FixedRatingEntries(m_nMode, Australian());
  // Descriptions run over lines.
  if (auto* label = Ctrl<CLabel>(kDescription)) label->m_nTextFormat = DT_WORDBREAK | DT_NOPREFIX;
  if (m_bCheckLayout) {
    // A dimension may have more values than there are boxes; those past kMaxChecks get no row. dim
    // isn't null here, because outside MPAA the check layout is chosen only when a dimension
    // exists.
    m_nRows = m_nMode == kRatingMpaa ? static_cast<int>(fixed.size())
                                     : std::min(kMaxChecks, static_cast<int>(dim->m_Values.size()));
    ShowCtrl(kLevelList, SW_HIDE);
    ShowCtrl(kDescription, SW_HIDE);
    SetCtrlText(kListCaption, kCheckCaptionText);
  } else {
    if (Australian()) SetCtrlText(kListCaption, kAustralianCaptionText);
    if (auto* list = Ctrl<CBitmapComboBox>(kLevelList)) {
      list->ResetContent();
      if (dim != nullptr) {
        // The item data is the index into m_Values of the dimension. ShowDescription uses it to
        // find the text, and it is also what gets stored as the level.
        for (size_t i = 0; i < dim->m_Values.size(); ++i) list->SetItemData(list->AddString(ShownName(dim->m_Values[i])), i);
      } else {
        for (size_t i = 0; i < fixed.size(); ++i) list->SetItemData(list->AddString(fixed[i]), i);
      }
    }
  }
  for (int i = 0; i < kMaxChecks; ++i) {
    const UINT id = kFirstCheck + static_cast<UINT>(i);
    if (i < m_nRows) {
      // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): a check layout outside MPAA has a dimension
      if (CWnd* box = GetCtrl(id)) box->SetWindowText(m_nMode == kRatingMpaa ? CString(fixed[i]) : ShownName(dim->m_Values[i]));
    }
    ShowCtrl(id, i < m_nRows ? SW_SHOW : SW_HIDE);
  }
  // Needs the final m_nRows, which decides where the text goes.
  if (m_bCheckLayout) PlaceDescription();
  ShowCtrl(kAdvanced, m_nMode == kRatingTv ? SW_SHOW : SW_HIDE);
  // Drops the rows of an earlier activation before new ones are added.
  ClearScrollRows();
  const bool scrolls = m_nRows > kChecksPerRow;
  ShowCtrl(kScrollUp, scrolls ? SW_SHOW : SW_HIDE);
  ShowCtrl(kScrollDown, scrolls ? SW_SHOW : SW_HIDE);
  if (UiCtrlDesc* up = DescOf(GetCtrlList(), kScrollUp); scrolls && up != nullptr) {
    // Each scroll row is a leading box with up to three companions. With 7 rows, box 0 leads 1 to
    // 3 and box 4 leads 5 and 6; with 4 or fewer this is skipped.
    for (int first = 0; first < m_nRows; first += kChecksPerRow) {
      std::vector<UINT> companions;
      for (int i = first + 1; i < std::min(m_nRows, first + kChecksPerRow); ++i) companions.push_back(kFirstCheck + static_cast<UINT>(i));
      AddScrollRow(kFirstCheck + static_cast<UINT>(first), companions);
    }
    // The scrolling area ends at the top edge of the up button.
    SetScrollAreaBottom(up->y);
  }
}

// Moves the description to where the boxes leave room, first in its control description and then
// in its window. Without the label or the down button in the layout it does nothing, so the
// description stays hidden.
void CSettingParentalControlPage::PlaceDescription() {
  CUiCtrlList* list = GetCtrlList();
  UiCtrlDesc* label = DescOf(list, kDescription);
  UiCtrlDesc* down = DescOf(list, kScrollDown);
  UiCtrlDesc* fifth = DescOf(list, kFirstCheck + kChecksPerRow);
  if (label == nullptr || down == nullptr) return;
  if (m_nRows > kChecksPerRow) {
    // When the boxes scroll, the text sits level with the down button and ends 5 units to its
    // left.
    label->y = down->y;
    label->width = std::max(0, down->x - 5 - label->x);
  } else if (fifth != nullptr) {
    // With at most one line of boxes, the fifth box is hidden and its place is free; the text
    // takes it and stretches to the down button.
    label->x = fifth->x;
    label->y = fifth->y;
    label->height = fifth->height;
    label->width = std::max(0, down->x - fifth->x);
  }
  if (CWnd* wnd = GetCtrl(kDescription)) {
    CRect rect;
    // Control descriptions hold design units, so the rectangle is scaled before the window is
    // moved.
    ScaleRect(CRect(label->x, label->y, label->x + label->width, label->y + label->height), rect);
    wnd->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  }
  ShowCtrl(kDescription, SW_SHOW);
}

// Puts m_Values into the controls of the current mode. The description and the enabling come last
// because both depend on what has just been selected or checked.
void CSettingParentalControlPage::ShowValues() {
  SetChecked(*this, kControlOn, m_Values.controlOn);
  SetChecked(*this, kBlockUnrated, m_Values.blockUnrated);
  auto* list = Ctrl<CBitmapComboBox>(kLevelList);
  if (m_nMode == kRatingTv) {
    // A level that was never stored shows as the default one. Here the level is used directly as
    // the row number.
    if (list != nullptr) list->SetCurSel(static_cast<int>(m_Values.tvLevel.value_or(DefaultRatingLevel(kRatingTv, Australian()))));
  } else if (m_nMode == kRatingMpaa) {
    for (int i = 0; i < m_nRows; ++i) SetChecked(*this, kFirstCheck + static_cast<UINT>(i), m_Values.mpaa[i] != 0);
  } else if (m_nMode == kRatingCanadaEnglish || m_nMode == kRatingCanadaFrench) {
    const DWORD stored = m_nMode == kRatingCanadaEnglish ? m_Values.canadaEnglish : m_Values.canadaFrench;
    if (list != nullptr) list->SetCurSel(ShownRatingRow(stored, list->GetCount()));
  } else if (Dimension() < static_cast<int>(m_Values.dimensions.size())) {
    // Reached only when a settings record exists for the dimension; otherwise its controls are
    // left as they are.
    const DownloadedDimensionSetting& setting = m_Values.dimensions[Dimension()];
    if (m_bCheckLayout) {
      for (int i = 0; i < m_nRows; ++i) SetChecked(*this, kFirstCheck + static_cast<UINT>(i), setting.Blocked[i] != 0);
    } else if (list != nullptr && list->GetCount() > 0) {
      // The last row is the fallback when no item carries the stored level. With five values, a
      // level of 2 selects row 2 and a level of 9 selects row 4.
      int row = list->GetCount() - 1;
      for (int i = 0; i < list->GetCount(); ++i) {
        if (static_cast<int32_t>(list->GetItemData(i)) == setting.Level) row = i;
      }
      list->SetCurSel(row);
    }
  }
  ShowDescription();
  UpdateEnabling();
}

int CSettingParentalControlPage::SelectedData(int otherwise) const {
  auto* list = Ctrl<CBitmapComboBox>(kLevelList);
  // Callers pass -1, which can't be an item index, to tell "nothing selected" from row 0.
  if (list == nullptr || list->GetCurSel() < 0) return otherwise;
  return static_cast<int>(list->GetItemData(list->GetCurSel()));
}

void CSettingParentalControlPage::ShowDescription() {
  CWnd* label = GetCtrl(kDescription);
  if (label == nullptr) return;
  CString text;
  // The check layout starts with an empty text; PreWindowProc fills it when a box gets the focus.
  if (!m_bCheckLayout) {
    if (const RatingDimension* dim = DimensionInfo()) {
      const int value = SelectedData(-1);
      // The bounds check also covers the -1 of an empty selection, which leaves the text blank.
      if (value >= 0 && value < static_cast<int>(dim->m_Values.size())) text = dim->m_Values[value].m_strSecond;
    } else if (const int id = RatingDescriptionText(m_nMode, Australian(), SelectedData(-1))) {
      text = zanti::pages::SkinText(GetResHolder(), id);
    }
  }
  label->SetWindowText(text);
  label->Invalidate(FALSE);
}

// Greys out everything that depends on the control switch, but not the switch itself, so control
// can be turned on again. Called after each change of the switch or the level.
void CSettingParentalControlPage::UpdateEnabling() {
  const BOOL on = Checked(*this, kControlOn) ? TRUE : FALSE;
  for (UINT id : {kBlockUnrated, kLevelList, kListCaption, kDescription}) EnableCtrl(id, on);
  for (int i = 0; i < m_nRows; ++i) EnableCtrl(kFirstCheck + static_cast<UINT>(i), on);
  // Needs both the switch and the selected level, so a new selection in the list can change it
  // too.
  if (m_nMode == kRatingTv) EnableCtrl(kAdvanced, AdvancedRatingsOffered(on != FALSE, SelectedData(-1)) ? TRUE : FALSE);
}

void CSettingParentalControlPage::ReadControls() {
  // Without its controls the page would read every box as unchecked and overwrite the values
  // loaded earlier.
  if (GetCtrl(kControlOn) == nullptr) return;
  m_Values.controlOn = Checked(*this, kControlOn);
  m_Values.blockUnrated = Checked(*this, kBlockUnrated);
  const int selected = SelectedData(-1);
  if (m_nMode == kRatingTv) {
    // No selection keeps the loaded level; the same holds for the other list modes below.
    if (selected >= 0) m_Values.tvLevel = static_cast<DWORD>(selected);
  } else if (m_nMode == kRatingMpaa) {
    for (int i = 0; i < m_nRows; ++i) m_Values.mpaa[i] = Checked(*this, kFirstCheck + static_cast<UINT>(i)) ? 1 : 0;
  } else if (m_nMode == kRatingCanadaEnglish || m_nMode == kRatingCanadaFrench) {
    if (selected >= 0) (m_nMode == kRatingCanadaEnglish ? m_Values.canadaEnglish : m_Values.canadaFrench) = static_cast<DWORD>(selected);
  } else if (Dimension() < static_cast<int>(m_Values.dimensions.size())) {
    DownloadedDimensionSetting& setting = m_Values.dimensions[Dimension()];
    if (m_bCheckLayout) {
      // Only the shown rows are taken over; entries of Blocked beyond them keep their stored
      // values.
      for (int i = 0; i < m_nRows; ++i) setting.Blocked[i] = Checked(*this, kFirstCheck + static_cast<UINT>(i)) ? 1 : 0;
    } else if (selected >= 0) {
      setting.Level = selected;
    }
  }
}

// Compares all modes' values, with an unset TV level treated as its default. ReadControls turns an
// empty level into the default row on show, so without this an untouched page would count as
// changed.
bool CSettingParentalControlPage::StoredDiffers() {
  Values stored = ReadStored();
  Values shown = m_Values;
  const DWORD level = DefaultRatingLevel(kRatingTv, Australian());
  stored.tvLevel = stored.tvLevel.value_or(level);
  shown.tvLevel = shown.tvLevel.value_or(level);
  return !(stored == shown);
}

// Writes the two switches and then only the values of the current mode, so the other rating
// systems keep what they have stored.
void CSettingParentalControlPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  config->SetVChipTVBlocking(m_Values.controlOn ? 1 : 0);
  config->SetVChipBlockUnratedTV(m_Values.blockUnrated ? 1 : 0);
  if (m_nMode == kRatingTv) {
    const DWORD level = m_Values.tvLevel.value_or(DefaultRatingLevel(kRatingTv, Australian()));
    config->SetVChipRating(level);
    // The level being looked at follows the stored one, so RestoreLookedAtLevel has nothing to
    // undo after a save.
    config->SetVChipCurSelRating(level);
  } else if (m_nMode == kRatingMpaa) {
    const auto& m = m_Values.mpaa;
    config->SetMPAA(m[0], m[1], m[2], m[3], m[4], m[5], m[6]);
  } else if (m_nMode == kRatingCanadaEnglish) {
    config->SetCanadaEnglang(0, 0, m_Values.canadaEnglish);
  } else if (m_nMode == kRatingCanadaFrench) {
    config->SetCanadaFralang(0, 0, m_Values.canadaFrench);
  } else if (Dimension() < static_cast<int>(m_Values.dimensions.size())) {
    BYTE record[DownloadedDimensionSetting::kSize] = {};
    m_Values.dimensions[Dimension()].ToBytes(record);
    config->SetDownloadDim(Dimension(), record);
  }
  // Comes after the writes, so the check runs against the new values.
  if (const PageHost* host = Host()) host->access.CheckParentalControlAll();
}

// Puts the level being looked at back to the stored rating, undoing what choosing in the list or
// opening the advanced page has set. If the rating can't be read, nothing changes.
void CSettingParentalControlPage::RestoreLookedAtLevel() {
  CMorlConfigure* config = GetConfigure();
  DWORD stored = 0;
  if (config != nullptr && config->GetVChipRating(&stored) == ERROR_SUCCESS) config->SetVChipCurSelRating(stored);
}

void CSettingParentalControlPage::ShowClearedNotice() {
  if (const PageHost* host = Host()) {
    host->boxes.ShowMessageBox(zanti::pages::SkinText(GetResHolder(), kClearedText), L"ZantiQuorvane", MB_OK | MB_ICONINFORMATION,
                               nullptr, FALSE);
  }
}

void CSettingParentalControlPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlConfigure* config = GetConfigure();
  if (config != nullptr) {
    config->SetUiChanged(0);
    // Leaving for good (not for the advanced page) ends the visit of a mode-0 page.
    DWORD saved = 0;
    if (m_nMode == kRatingTv && !m_bToAdvanced) {
      // Skipped on the way to the advanced page, which needs the looked-at level to know what to
      // offer, and whose saved mark must last until this visit ends.
      RestoreLookedAtLevel();
      if (config->GetVChipSaveAdvSetting(&saved) == ERROR_SUCCESS && saved != 0) config->SetVChipSaveAdvSetting(0);
    }
  }
  CSettingsPage::Deactivated();
}

BOOL CSettingParentalControlPage::OnBtnClicked(UINT id) {
  CMorlConfigure* config = GetConfigure();
  switch (id) {
    case kCancel:
      if (m_nMode == kRatingTv && config != nullptr) {
        RestoreLookedAtLevel();
        DWORD saved = 0;
        if (config->GetVChipSaveAdvSetting(&saved) == ERROR_SUCCESS && saved != 0) {
          // Cleared before the base class handles Cancel, so Deactivated finds no mark left. Only
          // content settings saved during this visit are dropped; with the mark at 0 the ones in
          // force stay.
          config->SetVChipSaveAdvSetting(0);
          ShowClearedNotice();
          config->SetVChipSetTVSubRating(0);
        }
      }
      return CSettingsPage::OnBtnClicked(id);
    case kControlOn: return UpdateEnabling(), TRUE;
    case kBlockUnrated: return TRUE;
    case kAdvanced:
      if (m_nMode != kRatingTv) return TRUE;
      // Hands the selected level over through the configuration, where the advanced page reads it.
      // With no selection the earlier level stands.
      if (config != nullptr && SelectedData(-1) >= 0) config->SetVChipCurSelRating(static_cast<DWORD>(SelectedData(-1)));
      // Set before the call because leaving this page may run Deactivated inside it; taken back
      // when the page doesn't open, so a later exit cleans up as usual.
      m_bToAdvanced = true;
      if (!GetLinker()->ActivatePage(kAdvancedPage, 0)) m_bToAdvanced = false;
      return TRUE;
    case kScrollUp: return ScrollUp(TRUE), TRUE;
    case kScrollDown: return ScrollDown(TRUE), TRUE;
    default:
      // A click on a rating box needs no action now; ReadControls picks up its state later.
      if (id >= kFirstCheck && id < kFirstCheck + kMaxChecks) return TRUE;
      return CSettingsPage::OnBtnClicked(id);
  }
}

// Handles a new selection in the level list, focus on a rating box and the mouse wheel before the
// base class sees them. The list change and a focus message without its region table end here; the
// rest goes on to the base class.
BOOL CSettingParentalControlPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && LOWORD(wParam) == kLevelList && HIWORD(wParam) == CBN_SELCHANGE) {
    const int selected = SelectedData(-1);
    CMorlConfigure* config = GetConfigure();
    if (m_nMode == kRatingTv && config != nullptr && selected >= 0) {
      // Content settings belong to one level: another level drops them.
      DWORD subRatings = 0;
      // The notice appears only when content settings were really in force, so ordinary level
      // changes stay silent.
      if (config->GetVChipSetTVSubRating(&subRatings) == ERROR_SUCCESS && subRatings != 0) {
        ShowClearedNotice();
        config->SetVChipSetTVSubRating(0);
      }
      config->SetVChipCurSelRating(static_cast<DWORD>(selected));
      // Keeps m_Values in step with the list without waiting for ReadControls.
      m_Values.tvLevel = static_cast<DWORD>(selected);
    }
    ShowDescription();
    UpdateEnabling();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (message == WM_BUTTON_FOCUS && m_bCheckLayout && wParam >= kFirstCheck && wParam < kFirstCheck + kMaxChecks) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const int index = static_cast<int>(wParam - kFirstCheck);
    // A fetched table is recognised by its region number. MPAA texts come from MpaaDescription,
    // but they too are shown only when the region 1 table is there.
    const bool tablePresent = m_nMode == kRatingMpaa ? m_Tables[0].m_nRegion == 1 : m_Tables[2].m_nRegion == 5;
    if (!tablePresent) {
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    if (hdr != nullptr && hdr->code == static_cast<UINT>(NM_SETFOCUS)) {
      CString full;
      if (m_nMode == kRatingMpaa) {
        if (const wchar_t* t = MpaaDescription(index)) full = t;
      } else if (const RatingDimension* dim = DimensionInfo(); dim != nullptr && index < static_cast<int>(dim->m_Values.size())) {
        full = dim->m_Values[index].m_strSecond;
      }
      if (CWnd* label = GetCtrl(kDescription)) {
        // The fixed heading takes the first line and the rating's full text follows; an index
        // without a text leaves just the heading.
        label->SetWindowText(zanti::pages::SkinText(GetResHolder(), kFocusText) + L"\n" + full);
        label->Invalidate(FALSE);
      }
    }
  } else if (message == WM_MOUSEWHEEL && m_bCheckLayout) {
    // The wheel distance is signed: a high word of 0xFF88 is -120 as a short and scrolls down,
    // while unsigned it would look like a large upward turn.
    if (static_cast<short>(HIWORD(wParam)) < 0) ScrollDown(TRUE);
    else ScrollUp(TRUE);
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}
