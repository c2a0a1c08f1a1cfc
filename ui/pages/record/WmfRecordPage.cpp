// WmfRecordPage.cpp: the Windows Media profile choice of a record format.
#include "ui/pages/record/WmfRecordPage.h"

#include <cwchar>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/SettingsKeys.h"
#include "ui/pages/record/WmfProfileEditor.h"

namespace rules = zanti::record;
using ZANTITV::PROGRAM::WmfProfileInfo;

namespace {

// Lets the user choose which Windows Media profile a record format uses. OpenFormat sets the
// format and whether it is audio-only, then ShowProfiles gathers system and custom profiles, keeps
// the suitable ones in m_Profiles and lists them with their index as item data. The methods reach
// the selection through GetSelectedProfile, so combo and vector must change together.
// OnProfileChanged refreshes the description and buttons after a change of selection. New or Edit
// hands over to the profile editor, which calls ShowProfiles again on return, and saving stores
// the chosen id in the record format.
constexpr DWORD kSystemProfile = 8, kCustomProfile = 10;
constexpr UINT kWordEllipsis = 0x40000;

// A text field of an engine record, which may lack its terminator.
template <size_t N>
CString Bounded(const WCHAR (&field)[N]) {
  // The count stops at N, so a field filled to its last character is copied whole without reading
  // past its end.
  return CString(field, static_cast<int>(wcsnlen(field, N)));
}

// The radio flag matters only for source kinds not listed here.
int SubtitleOf(int sourceKind, int radio) {
  switch (sourceKind) {
    case 1: return 115;
    case 4: return 118;
    case 11:
    case 12:
    case 13: return 641;
    default: return radio != 0 ? 152 : 309;
  }
}

}  // namespace

CSettingRecordWmfPage::CSettingRecordWmfPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}) {}

BOOL CSettingRecordWmfPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  const PageHost* host = Host();
  const bool capture = host != nullptr && host->views.IsOnlyCaptureDevice();
  EnableBackground(TRUE);
  LoadBackground(2015);
  ShowTitleBar(TRUE);
  ShowBkgTitle(TRUE, capture ? 641 : 106);
  // This subtitle is provisional; ShowProfiles sets the one that fits the source.
  ShowBkgSubtitle(!capture, 115);
  ShowTime(TRUE);
  ShowDate(TRUE);
  if (auto* combo = Ctrl<CBitmapComboBox>(kProfileCombo)) combo->m_nTextFormat |= kWordEllipsis;
  // Single-line drawing ignores line breaks, so that flag has to go for the description's several
  // lines and its word wrapping to show.
  if (auto* label = Ctrl<CLabel>(kDescription)) label->m_nTextFormat = (label->m_nTextFormat | DT_WORDBREAK) & ~DT_SINGLELINE;
  return TRUE;
}

void CSettingRecordWmfPage::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, 115);
}

void CSettingRecordWmfPage::OpenFormat(const Request& request) {
  // The value has to be exactly 0 or 1, because OpenEditor adds it to the editor's page id. It is
  // set before ShowProfiles, which filters by it.
  m_bAudioOnly = request.name == L"WMA" || request.name == L"WMA_HD" ? 1 : 0;
  SetFormatName(request.name);
  ShowProfiles(request.sourceKind, request.radio);
}

bool CSettingRecordWmfPage::Suits(const WmfProfileInfo& info) const {
  // An audio format accepts profiles without video, not merely those that have audio; a video
  // format needs both streams.
  return m_bAudioOnly ? info.hasVideo == 0 && info.hasAudio != 0 : info.hasVideo != 0 && info.hasAudio != 0;
}

// Rebuilds the list from scratch, both when a format is opened and when the editor returns, so
// added or changed profiles appear.
void CSettingRecordWmfPage::ShowProfiles(int sourceKind, int radio) {
  m_SourceKind = sourceKind;
  ShowBkgSubtitle(TRUE, SubtitleOf(sourceKind, radio));
  CMorlConfigure* config = GetConfigure();
  if (config != nullptr) config->GetRecordFormat(m_FormatName, m_Stored);  // a failed read keeps the last
  m_Profiles.clear();
  auto* combo = Ctrl<CBitmapComboBox>(kProfileCombo);
  if (combo == nullptr) return;
  std::vector<WmfProfileInfo> offered;
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  // A failed query may leave some entries behind, so they are dropped and the list goes on with
  // the custom profiles.
  if (control != nullptr && host != nullptr && !control->GetWMFSystemProfile(host->views.GetCurrentDeviceId(), &offered))
    offered.clear();
  if (host != nullptr)
    if (ZANTITV::PROGRAM::CWmfProfileManager* manager = host->config.GetWmfProfileManager())
      for (int i = 0; i < manager->GetCustomProfileCount(); ++i) {
        WmfProfileInfo info{};
        if (manager->GetCustomProfileInfo(i, &info)) offered.push_back(info);
      }
  combo->ResetContent();
  // When the stored id is not among the listed profiles, the first one is selected.
  int chosen = 0;
  const GUID stored = m_Stored.ProfileGuid();
  for (const WmfProfileInfo& info : offered) {
    if (!Suits(info)) continue;
    const int at = combo->AddString(Bounded(info.name));
    // The index is the vector's size before the push, so it names the entry added on the next
    // line. Profiles that do not suit are skipped in both places.
    combo->SetItemData(at, static_cast<DWORD_PTR>(m_Profiles.size()));
    m_Profiles.push_back(info);
    if (IsEqualGUID(info.id, stored)) chosen = at;  // a custom profile's match comes last and wins
  }
  combo->SetCurSel(m_Profiles.empty() ? -1 : chosen);
  OnProfileChanged();
}

// The pointer leads into m_Profiles, so it is good until ShowProfiles or DeleteSelected changes
// that vector; copy what is needed beyond that. Null means no selection or item data outside the
// vector.
const WmfProfileInfo* CSettingRecordWmfPage::GetSelectedProfile() const {
  auto* combo = Ctrl<CBitmapComboBox>(kProfileCombo);
  const int at = combo != nullptr ? combo->GetCurSel() : -1;
  if (at < 0) return nullptr;
  const DWORD_PTR index = combo->GetItemData(at);
  return index < m_Profiles.size() ? &m_Profiles[index] : nullptr;
}

// The manager is asked by id, so the answer does not depend on where the profile stands in the
// list.
bool CSettingRecordWmfPage::IsCustomProfileSelected() const {
  const WmfProfileInfo* info = GetSelectedProfile();
  const PageHost* host = Host();
  ZANTITV::PROGRAM::CWmfProfileManager* manager = host != nullptr ? host->config.GetWmfProfileManager() : nullptr;
  return info != nullptr && manager != nullptr && manager->HasCustomProfile(info->id);
}

void CSettingRecordWmfPage::OnProfileChanged() {
  ShowDescription();
  const bool custom = IsCustomProfileSelected();
  if (CWnd* button = GetCtrl(kNewOrEdit)) button->SetWindowText(zanti::pages::SkinText(GetResHolder(), custom ? 416 : 398));
  // System profiles cannot be deleted here, and for them the other button makes a new profile
  // instead of editing.
  EnableCtrl(kDelete, custom);
}

// Without a selection the text is emptied and still written, so the previous profile's details do
// not stay on screen.
void CSettingRecordWmfPage::ShowDescription() {
  const WmfProfileInfo* info = GetSelectedProfile();
  CResHolder* res = GetResHolder();
  m_Description.Empty();
  if (info != nullptr && res != nullptr) {
    // Rates read as their units say: samples per second in Hz, bit rates in kbit/s.
    const auto label = [res](int id) {
      CString text;
      res->LoadLabelStrById(id, &text);
      return text;
    };
    const auto text = [res](int id) { return zanti::pages::SkinText(res, id); };
    const CString channels = text(info->channels != 0 ? 239 : 238);
    const CString description = Bounded(info->description);
    if (m_bAudioOnly) {
      // Format cannot check its arguments, so their order and types must follow the text:
      // GetString for %s and a cast to int for %d. Bit rates are divided down, 128000 becoming
      // 128.
      m_Description.Format(L"%s\n%s\n\n%s %d %s\n%s %d %s\n%s %d %s", label(280).GetString(), description.GetString(),
                           label(245).GetString(), static_cast<int>(info->samplesPerSec), text(501).GetString(),
                           label(458).GetString(), static_cast<int>(info->audioBitRate / 1000), text(454).GetString(),
                           label(249).GetString(), static_cast<int>(info->bitsPerSample), channels.GetString());
    } else {
      m_Description.Format(L"%s\n%s\n\n%s %d x %d\n%s %d %s\n%s %d %s\n%s %d %s\n%s %d %s", label(280).GetString(),
                           description.GetString(), label(243).GetString(), static_cast<int>(info->videoWidth),
                           static_cast<int>(info->videoHeight), label(453).GetString(),
                           static_cast<int>(info->videoBitRate / 1000), text(454).GetString(), label(245).GetString(),
                           static_cast<int>(info->samplesPerSec), text(501).GetString(), label(458).GetString(),
                           static_cast<int>(info->audioBitRate / 1000), text(454).GetString(), label(249).GetString(),
                           static_cast<int>(info->bitsPerSample), channels.GetString());
    }
  }
  if (CWnd* description = GetCtrl(kDescription)) {
    description->SetWindowText(m_Description);
    description->Invalidate();
  }
}

bool CSettingRecordWmfPage::SaveSelection() {
  const WmfProfileInfo* info = GetSelectedProfile();
  CMorlConfigure* config = GetConfigure();
  if (info == nullptr || config == nullptr || m_FormatName.IsEmpty()) return false;
  // The id records which kind of profile the GUID belongs to, so both have to be set together. The
  // rest of m_Stored goes back as ShowProfiles read it.
  m_Stored.SetFormatId(IsCustomProfileSelected() ? kCustomProfile : kSystemProfile);
  m_Stored.SetProfileGuid(info->id);
  return config->SetRecordFormat(m_FormatName, m_Stored) >= 0;
}

// Nothing to gather: the selection is read from the combo at the moment it is needed.
void CSettingRecordWmfPage::ReadControls() {}

void CSettingRecordWmfPage::SaveSettings() { SaveSelection(); }

// Compares with a fresh read, not with m_Stored. Without a selection, or when the read fails, it
// reports no difference.
bool CSettingRecordWmfPage::StoredDiffers() {
  const WmfProfileInfo* info = GetSelectedProfile();
  CMorlConfigure* config = GetConfigure();
  zanti::config::RecordFormatProfile stored;
  if (info == nullptr || config == nullptr || config->GetRecordFormat(m_FormatName, stored) != ERROR_SUCCESS) return false;
  return !IsEqualGUID(info->id, stored.ProfileGuid());
}

void CSettingRecordWmfPage::SelectProfileByName(const CString& name) {
  auto* combo = Ctrl<CBitmapComboBox>(kProfileCombo);
  if (combo == nullptr) return;
  const int at = combo->FindStringExact(-1, name);
  // An unknown name keeps the current selection.
  if (at < 0) return;
  combo->SetCurSel(at);
  OnProfileChanged();
}

// A custom profile is edited under its own id; with a system profile or no selection, a new id is
// created for a new profile.
void CSettingRecordWmfPage::OpenEditor() {
  CPageLinker* linker = GetLinker();
  if (linker == nullptr) return;
  const WmfProfileInfo* selected = GetSelectedProfile();
  const bool existing = IsCustomProfileSelected();
  GUID id{};
  // The id is copied before the page changes, so nothing below depends on the pointer into
  // m_Profiles. IsCustomProfileSelected being true also means that the pointer is not null.
  if (existing) id = selected->id;
  else if (FAILED(CoCreateGuid(&id))) return;
  // The audio-only editor has the id right after the video one, hence the 0 or 1 added. Activation
  // comes first because the editor opens its library and fills its lists then, and EditProfile
  // needs both.
  if (!linker->ActivatePage(kEditorPageId + m_bAudioOnly, 0)) return;
  if (auto* editor = dynamic_cast<CWmfProfileEditor*>(linker->GetActivePage()))
    editor->EditProfile(id, existing ? TRUE : FALSE, m_SourceKind);
}

void CSettingRecordWmfPage::DeleteSelected() {
  auto* combo = Ctrl<CBitmapComboBox>(kProfileCombo);
  const PageHost* host = Host();
  if (combo == nullptr || host == nullptr || !IsCustomProfileSelected()) return;
  // The profile's file and settings go for good: only a shown question answered OK deletes.
  CResHolder* res = GetResHolder();
  const int answer = host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kDeleteQuestion),
                                                zanti::pages::SkinText(res, 528), MB_OKCANCEL, nullptr, FALSE);
  if (answer != IDOK) return;
  const int at = combo->GetCurSel();
  const size_t index = combo->GetItemData(at);
  ZANTITV::PROGRAM::CWmfProfileManager* manager = host->config.GetWmfProfileManager();
  // The manager deletes first; if it cannot, the list stays as it is and still matches what the
  // manager holds.
  if (manager == nullptr || !manager->DeleteCustomProfile(m_Profiles[index].id)) return;
  combo->DeleteString(at);
  m_Profiles.erase(m_Profiles.begin() + static_cast<std::ptrdiff_t>(index));
  // Erasing moved the later entries of m_Profiles down by one, so their stored indexes follow.
  // After removing index 2 of five, the items holding 3 and 4 now hold 2 and 3.
  for (int i = 0; i < combo->GetCount(); ++i)
    if (combo->GetItemData(i) > index) combo->SetItemData(i, combo->GetItemData(i) - 1);
  // The profile that moved into the gap is selected. If the last one was removed it is the first,
  // and an empty list gets -1.
  combo->SetCurSel(at < combo->GetCount() ? at : combo->GetCount() > 0 ? 0 : -1);
  OnProfileChanged();
}

BOOL CSettingRecordWmfPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kNewOrEdit: OpenEditor(); return TRUE;
    case kDelete: DeleteSelected(); return TRUE;
    default: return CSettingsPage::OnBtnClicked(id);
  }
}

BOOL CSettingRecordWmfPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && LOWORD(wParam) == kProfileCombo && HIWORD(wParam) == CBN_SELCHANGE) OnProfileChanged();
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// Moves the focus with the arrow keys, skipping disabled buttons. With a system profile Delete is
// disabled, so Up from OK lands on New or Edit. While the video is shown, it takes the place of
// those buttons as the target.
BOOL CSettingRecordWmfPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!rules::IsArrowKey(key)) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  // With no known focus the arrow key is used up without an effect.
  if (!GetKeyFocus(&at)) return TRUE;
  const auto enabled = [this](UINT id) {
    CWnd* w = GetCtrl(id);
    return w != nullptr && w->IsWindowEnabled() ? w : nullptr;
  };
  const auto firstOf = [&](std::initializer_list<UINT> ids, UINT last) {
    for (UINT id : ids)
      if (CWnd* w = enabled(id)) return w;
    // The fallback is returned without checking that it is enabled.
    return GetCtrl(last);
  };
  const bool toVideo = at.videoShown;
  CWnd* target = nullptr;
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Left and Right switch between the combo and OK; from the video or another control they lead
    // to the combo.
    target = !at.onVideo && at.id == kProfileCombo ? GetCtrl(kOk) : GetCtrl(kProfileCombo);
  } else if (at.onVideo) {
    target = GetCtrl(key == VK_UP ? kCancel : kOk);
  } else if (at.id == kProfileCombo) {
    // Up and Down are used up here, so they do not move the focus away from the combo.
    return TRUE;
  } else if (key == VK_UP) {
    if (at.id != kOk) return CSettingsPage::OnKeyDown(key, repeat, flags);
    target = toVideo ? at.video : firstOf({kDelete, kNewOrEdit}, kCancel);
  } else if (at.id == kCancel) {
    target = toVideo ? at.video : firstOf({kNewOrEdit, kDelete}, kOk);
  } else if (at.id == kNewOrEdit) {
    target = toVideo ? at.video : firstOf({kDelete}, kOk);
  } else if (at.id == kDelete) {
    target = toVideo ? at.video : GetCtrl(kOk);
  } else {
    CWnd* frame = GetFrameWnd();
    // Down from a control not named above follows the dialog's tab order.
    target = frame != nullptr ? frame->GetNextDlgTabItem(at.focus, FALSE) : nullptr;
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
