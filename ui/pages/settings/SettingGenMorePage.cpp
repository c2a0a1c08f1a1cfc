// SettingGenMorePage.cpp: the general options page over the per-user configuration and the frame.
#include "ui/pages/settings/SettingGenMorePage.h"

#include <memory>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "platform/sys/Locale.h"
#include "platform/sys/Version.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/settings/GeneralOptions.h"

using namespace zanti::settings;

namespace {

// Edits the program-wide options through one set of values, m_Values. LoadSettings fills it from
// the configuration, Activated fills the combos and shows it, ReadControls takes the controls back
// into it and SaveSettings writes it out, so ReadControls has to run before a save. The renderer
// is the exception: ReadControls leaves it alone, and StoredDiffers, SaveSettings and
// OnRendererChanged take it from its combo. m_nLoadedRenderer keeps the renderer last loaded or
// saved, so that a save acts on the video views only after a real change.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 129, kLogoCaption = 575;
constexpr DWORD kArabic = 1025;
constexpr UINT kRightAligned = 0x16, kLeftAligned = 0x14, kWrapped = 0x10;
constexpr int kTallLogoRow = 70;
constexpr UINT kSelectionChanged = 1;
constexpr wchar_t kCaption[] = L"ZantiQuorvane";

// Takes the getter as a member pointer so that one function serves every DWORD option. The field
// is written only on success, which lets callers preset a default.
void Read(CMorlConfigure* config, LONG (CMorlConfigure::*get)(DWORD*), int* field) {
  DWORD value = 0;
  if ((config->*get)(&value) == ERROR_SUCCESS) *field = static_cast<int>(value);
}

// Without the control the caller's value is returned, so a layout that lacks an option does not
// reset it to 0.
int Ticked(CCheckBox* box, int otherwise) { return box != nullptr ? (box->GetCheck() == BST_CHECKED ? 1 : 0) : otherwise; }

void Tick(CCheckBox* box, bool on) {
  if (box != nullptr) box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// GetVersionExW fails unless the structure's size is set first. If it fails, the legacy renderer
// is not offered.
bool LegacyOffered() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  return GetVersionExW(&version) && LegacyRendererOffered(version.dwMajorVersion, version.dwMinorVersion);
}

}  // namespace

CSettingGenMorePage::CSettingGenMorePage(int pageId, CPageLinker* linker) : CSettingsPage(pageId, linker, {kOk, kCancel, kDefaults}) {}

// --- values ---

void CSettingGenMorePage::ReadStored(Values* values) {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  Read(config, &CMorlConfigure::GetShowStatusOsd, &values->statusMarks);
  Read(config, &CMorlConfigure::GetIsSleepSupported, &values->sleepStates);
  Read(config, &CMorlConfigure::GetZantiLogoEnable, &values->logo);
  Read(config, &CMorlConfigure::GetSleepMode, &values->sleepKind);
  DWORD value = 0;
  // The user's own setting wins. The machine's is asked only if that read fails, and if both fail
  // the field keeps what it held, initially 1.
  if (config->GetExeSleepAfetrClose(&value) == ERROR_SUCCESS || config->GetSystemExeSleepAfetrClose(&value) == ERROR_SUCCESS) {
    values->sleepAfterClose = static_cast<int>(value);
  }
  Read(config, &CMorlConfigure::GetVideoRender, &values->renderer);
}

void CSettingGenMorePage::LoadSettings() {
  if (const PageHost* host = Host()) {
    // A skin language of 0 counts as not set and leaves the current value.
    if (const int language = host->config.GetSkinLanguage(); language != 0) m_Values.language = language;
  }
  ReadStored(&m_Values);
  m_nLoadedRenderer = m_Values.renderer;
}

// The fields copied first make an option that cannot be read compare as equal. Logo and renderer
// are not copied, so a missing one counts as 0. The call also changes the page: it moves the
// combo's renderer into m_Values, which ReadControls does not do.
bool CSettingGenMorePage::StoredDiffers() {
  Values stored;
  stored.language = m_Values.language;
  stored.sleepStates = m_Values.sleepStates;
  stored.statusMarks = m_Values.statusMarks;
  stored.sleepKind = m_Values.sleepKind;
  stored.sleepAfterClose = m_Values.sleepAfterClose;
  if (const PageHost* host = Host()) {
    if (const int language = host->config.GetSkinLanguage(); language != 0) stored.language = language;
  }
  ReadStored(&stored);
  if (auto* combo = Ctrl<CBitmapComboBox>(kRenderer); combo != nullptr && combo->GetCurSel() >= 0) {
    m_Values.renderer = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  }
  const Values& now = m_Values;
  return stored.language != now.language || stored.sleepStates != now.sleepStates || stored.statusMarks != now.statusMarks ||
         stored.sleepKind != now.sleepKind || stored.sleepAfterClose != now.sleepAfterClose || stored.logo != now.logo ||
         stored.renderer != now.renderer;
}

int CSettingGenMorePage::MachineRenderer() {
  // 3 is the answer when there is no configuration to ask.
  DWORD value = 3;
  if (CMorlConfigure* config = GetConfigure()) config->GetSystemVideoRender(&value);
  return static_cast<int>(value);
}

// Returns the first ticked radio in list order, or 0 when none is ticked or present.
UINT CSettingGenMorePage::SelectedSleepRadio() const {
  for (UINT id : kSleepRadios) {
    if (auto* radio = Ctrl<CCheckBox>(id); radio != nullptr && radio->GetCheck() == BST_CHECKED) return id;
  }
  return 0;
}

// Sets every radio in one pass, so the old choice is cleared along with the new one being ticked.
// An id outside the list clears them all.
void CSettingGenMorePage::SelectSleepRadio(UINT selected) {
  for (UINT id : kSleepRadios) Tick(Ctrl<CCheckBox>(id), id == selected);
}

void CSettingGenMorePage::ReadControls() {
  if (auto* combo = Ctrl<CBitmapComboBox>(kLanguage); combo != nullptr && combo->GetCurSel() >= 0) {
    m_Values.language = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  }
  m_Values.statusMarks = Ticked(Ctrl<CCheckBox>(kStatusMarks), m_Values.statusMarks);
  m_Values.logo = Ticked(Ctrl<CCheckBox>(kLogo), m_Values.logo);
  m_Values.sleepStates = Ticked(Ctrl<CCheckBox>(kSleepStates), m_Values.sleepStates);
  // Control 3315 stands for the whole radio group. Without it the stored kind is kept instead of
  // being derived from a selection of 0.
  if (Ctrl<CCheckBox>(3315) != nullptr) m_Values.sleepKind = SleepKindOf(SelectedSleepRadio());
  m_Values.sleepAfterClose = Ticked(Ctrl<CCheckBox>(kSleepAfterClose), m_Values.sleepAfterClose);
}

// --- activation ---

BOOL CSettingGenMorePage::Activated() {
  const PageHost* host = Host();
  // The loading display must be ended on both ways out, the failed base activation included.
  if (host != nullptr) host->session.ShowLoading(true);
  if (!CSettingsPage::Activated()) {
    if (host != nullptr) host->session.ShowLoading(false);
    return FALSE;
  }
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  if (auto* logo = Ctrl<CCheckBox>(kLogo)) {
    CString text;
    if (CResHolder* res = GetResHolder(); res != nullptr && res->LoadStrById(kLogoCaption, &text)) logo->SetWindowText(text);
  }
  if (auto* box = Ctrl<CCheckBox>(kSleepAfterClose)) {
    DWORD language = 0;
    if (CMorlConfigure* config = GetConfigure()) config->GetCurrentLanguage(&language);
    // If the language cannot be read it stays 0, which gives the left-aligned format.
    box->m_nTextFormat = language == kArabic ? kRightAligned : kLeftAligned;
    box->Invalidate(FALSE);
  }
  FillRenderers();
  CUiCtrlList* list = GetCtrlList();
  // The height of the logo's row in the layout decides: from 70 up, the hardware decoding text is
  // wrapped.
  if (UiCtrlDesc* logo = list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(kLogo))) : nullptr;
      logo != nullptr && logo->height >= kTallLogoRow) {
    if (auto* box = Ctrl<CCheckBox>(kHardwareDecoding)) box->m_nTextFormat = kWrapped;
  }
  FillLanguages();
  ShowValues();
  UiCtrlDesc* up = list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(kScrollUp))) : nullptr;
  // Scrolling is set up only if the layout has the scroll-up button, whose top edge is the lower
  // limit of the scroll area. The old rows are cleared first because each activation adds them
  // again.
  if (up != nullptr) {
    ClearScrollRows();
    AddScrollRow(kLanguageHead, {kLanguage, kLogo, kSleepStates, kStatusMarks});
    AddScrollRow(kSleepHead, {3314, 3315, 3316, 3317, kSleepAfterClose, kRendererLabel, kRenderer});
    SetScrollAreaBottom(up->y);
  }
  if (host != nullptr) host->session.ShowLoading(false);
  return TRUE;
}

void CSettingGenMorePage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CSettingsPage::Deactivated();
}

// Each entry carries its renderer code as item data, because its position depends on whether the
// legacy renderer is offered. If the stored code is not in the list, the first entry is selected,
// and that entry's code is what StoredDiffers and SaveSettings then read.
void CSettingGenMorePage::FillRenderers() {
  auto* combo = Ctrl<CBitmapComboBox>(kRenderer);
  if (combo == nullptr) return;
  combo->ResetContent();
  CResHolder* res = GetResHolder();
  int selected = 0;
  for (const RendererItem& item : RendererItems(LegacyOffered())) {
    CString text;
    if (res != nullptr) res->LoadStrById(item.textId, &text);
    const int index = combo->AddString(text);
    combo->SetItemData(index, static_cast<DWORD_PTR>(item.code));
    if (item.code == m_Values.renderer) selected = index;
  }
  combo->SetCurSel(selected);
}

void CSettingGenMorePage::FillLanguages() {
  auto* combo = Ctrl<CBitmapComboBox>(kLanguage);
  CResHolder* res = GetResHolder();
  if (combo == nullptr || res == nullptr) return;
  combo->ResetContent();
  std::vector<ResLanguageEntry> languages;
  if (!res->GetLanguageList(&languages)) return;
  for (const ResLanguageEntry& entry : languages) {
    wchar_t name[128] = {};
    // A locale the system does not know gives an empty name, and the entry then shows the
    // description from the resource list.
    if (GetLocaleInfoW(static_cast<LCID>(entry.languageId), LOCALE_SLANGUAGE, name, 128) <= 0) name[0] = 0;
    const int index = combo->AddString(name[0] != 0 ? name : static_cast<LPCWSTR>(entry.description));
    combo->SetItemData(index, static_cast<DWORD_PTR>(entry.languageId));
    // With no matching entry nothing is selected here, and ReadControls keeps the language while
    // the combo has no selection.
    if (entry.languageId == m_Values.language) combo->SetCurSel(index);
  }
}

// Only 3315 and 3316 depend on the sleep states; the other sleep controls stay as they are.
void CSettingGenMorePage::EnableSleepKinds(bool on) {
  for (UINT id : {3315u, 3316u}) {
    if (CWnd* radio = GetCtrl(id)) radio->EnableWindow(on ? TRUE : FALSE);
  }
}

void CSettingGenMorePage::ShowValues() {
  // This box has no field in Values: it is shown unticked and disabled, and nothing reads it back.
  if (auto* box = Ctrl<CCheckBox>(kHardwareDecoding)) {
    box->SetCheck(BST_UNCHECKED);
    box->EnableWindow(FALSE);
  }
  // Only 1 counts as on. A stored 2 would show as unticked, and ReadControls would then turn it
  // into 0.
  Tick(Ctrl<CCheckBox>(kLogo), m_Values.logo == 1);
  Tick(Ctrl<CCheckBox>(kSleepStates), m_Values.sleepStates == 1);
  EnableSleepKinds(m_Values.sleepStates == 1);
  Tick(Ctrl<CCheckBox>(kStatusMarks), m_Values.statusMarks == 1);
  SelectSleepRadio(SleepRadioOf(m_Values.sleepKind));
  Tick(Ctrl<CCheckBox>(kSleepAfterClose), m_Values.sleepAfterClose == 1);
}

// Works on the controls alone; m_Values follows at the next ReadControls. The selection has to
// leave 3315 and 3316 before they are disabled, or a disabled radio would remain the chosen one.
void CSettingGenMorePage::OnSleepStatesClicked() {
  auto* box = Ctrl<CCheckBox>(kSleepStates);
  if (box == nullptr) return;
  const bool on = box->GetCheck() == BST_CHECKED;
  if (!on) {
    const UINT selected = SelectedSleepRadio();
    if (selected == 3315 || selected == 3316) SelectSleepRadio(3314);
  }
  EnableSleepKinds(on);
}

// Changes m_Values and the controls but stores nothing; the defaults reach the configuration only
// through SaveSettings.
void CSettingGenMorePage::SetDefaults() {
  CMorlConfigure* config = GetConfigure();
  DWORD machineLanguage = 0;
  if (config != nullptr) config->GetSystemCurrentLanguage(&machineLanguage);
  if (auto* combo = Ctrl<CBitmapComboBox>(kLanguage)) {
    // The language changes only if the machine's language is in the list; otherwise both the
    // selection and m_Values keep the present one.
    for (int i = 0; i < combo->GetCount(); ++i) {
      if (combo->GetItemData(i) != machineLanguage) continue;
      combo->SetCurSel(i);
      combo->Invalidate(FALSE);
      m_Values.language = static_cast<int>(machineLanguage);
      break;
    }
  }
  m_Values.logo = 0;
  m_Values.sleepStates = 1;
  m_Values.statusMarks = 1;
  m_Values.sleepKind = 0;
  m_Values.sleepAfterClose = 1;
  DWORD value = 0;
  // The 1 set above is the fallback for a machine setting that cannot be read.
  if (config != nullptr && config->GetSystemExeSleepAfetrClose(&value) == ERROR_SUCCESS) {
    m_Values.sleepAfterClose = static_cast<int>(value);
  }
  if (auto* combo = Ctrl<CBitmapComboBox>(kRenderer)) {
    // Entry 0 is selected together with code 0, which relies on RendererItems listing code 0
    // first, since a save takes the code from the selected entry.
    combo->SetCurSel(0);
    combo->Invalidate(FALSE);
    m_Values.renderer = 0;
  }
  ShowValues();
}

// --- saving ---

void CSettingGenMorePage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr) return;
  // Without the language combo the user had no choice to make, so neither the configuration nor
  // the resources are touched.
  if (Ctrl<CBitmapComboBox>(kLanguage) != nullptr) {
    config->SetCurrentLanguage(static_cast<DWORD>(m_Values.language));
    if (CResHolder* res = GetResHolder()) res->SetLanguage(m_Values.language);
  }
  config->SetZantiLogoEnable(static_cast<DWORD>(m_Values.logo));
  if (host != nullptr) {
    ::PostMessageW(host->window.GetSafeHwnd(), zanti::msg::kLogoSetting, static_cast<WPARAM>(m_Values.logo), 0);
  }
  config->SetIsSleepSupported(static_cast<DWORD>(m_Values.sleepStates));
  config->SetShowStatusOsd(static_cast<DWORD>(m_Values.statusMarks));
  // Reads m_Values.statusMarks, so the video windows follow the new setting without waiting for a
  // state change.
  ShowStatusMarks();
  config->SetSleepMode(static_cast<DWORD>(m_Values.sleepKind));
  if (auto* combo = Ctrl<CBitmapComboBox>(kRenderer)) {
    if (combo->GetCurSel() >= 0) m_Values.renderer = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
    // Everything below is skipped if the renderer is the one last loaded or saved, so saving other
    // options does not disturb running video.
    if (m_Values.renderer != m_nLoadedRenderer) {
      config->SetVideoRender(static_cast<DWORD>(m_Values.renderer));
      // Code 0 stands for the machine's renderer, so it is resolved before comparing. With 0
      // loaded and a machine value of 3, before is 3; if the user picks 3 and the views then
      // report 3, nothing is stopped.
      const int before = m_nLoadedRenderer == 0 ? MachineRenderer() : m_nLoadedRenderer;
      if (host != nullptr) {
        host->views.SetVideoRender(m_Values.renderer);
        if (host->views.GetVideoRender() != before) {
          // A multi-view display is toggled off first, except in zonview mode. The current device
          // is stopped only if it is in preview, and the video frame is hidden with it.
          if (host->views.IsMultiView() && !host->views.IsZonviewMode()) host->tuning.ToggleMultiView(nullptr, nullptr);
          if (host->views.GetCurrentDeviceState() == video_state::kPreview) {
            host->tuning.StopDevice();
            ShowVideoFrame(FALSE);
            UpdateButtonStates();
          }
        }
      }
      // Moves the baseline along, so a second save with the same choice does nothing more to the
      // views.
      m_nLoadedRenderer = m_Values.renderer;
    }
  }
  config->SetExeSleepAfetrClose(static_cast<DWORD>(m_Values.sleepAfterClose));
}

// Every video window gets the mark of its state at once, or loses its mark when they are off.
void CSettingGenMorePage::ShowStatusMarks() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  CMorlControl* control = host->config.GetMorlControl();
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = host->views.GetVideoWindowAt(i);
    if (view == nullptr) continue;
    if (m_Values.statusMarks != 1) {
      // ShowMark hands back the bitmap it replaces, and this page has to delete it or the GDI
      // handle leaks.
      if (HBITMAP old = view->ShowMark(FALSE, nullptr, TRUE)) ::DeleteObject(old);
      continue;
    }
    int action = 0;
    // The current action matters only in time shift and playback; in other states StatusMarkImage
    // gets 0.
    if (control != nullptr && (view->m_nState == video_state::kTimeShift || view->m_nState == video_state::kPlayback))
      control->GetCurrentAction(view->m_nDeviceId, &action);
    const int image = StatusMarkImage(view->m_nState, action);
    std::unique_ptr<CBitmap> bitmap = image != 0 ? LoadBitmapById(nullptr, image) : nullptr;
    // With no image for the state, or one that fails to load, the window keeps the mark it has.
    if (bitmap == nullptr) continue;
    // Detach gives the handle to the window. Without it the CBitmap would delete the bitmap at the
    // end of this pass while it is still on display.
    if (HBITMAP old = view->ShowMark(TRUE, static_cast<HBITMAP>(bitmap->Detach()), TRUE)) ::DeleteObject(old);
  }
}

void CSettingGenMorePage::OnRendererChanged() {
  auto* combo = Ctrl<CBitmapComboBox>(kRenderer);
  if (combo == nullptr || combo->GetCurSel() < 0) return;
  const int next = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  // The new choice is judged against the previous one and the machine's renderer.
  // m_Values.renderer is therefore updated only at the end, and the next change starts from this
  // one.
  const RendererAnswer answer = RendererChange(next, m_Values.renderer, MachineRenderer());
  const PageHost* host = Host();
  CString text;
  CResHolder* res = GetResHolder();
  if (answer != RendererAnswer::kNothing && host != nullptr) {
    if (res != nullptr) res->LoadStrById(answer == RendererAnswer::kRestart ? kRestartText : kNoticeText, &text);
    if (answer == RendererAnswer::kRestart) {
      if (host->boxes.ShowMessageBox(text, kCaption, MB_YESNO, nullptr, FALSE) == IDYES) {
        // SaveSettings writes m_Values, so the other controls must be read first or their unsaved
        // changes would be lost in the restart. On No, the choice stays in the combo and in
        // m_Values but is not stored here.
        ReadControls();
        SaveSettings();
        // The flag is set before the close is requested, so it is in place when the frame handles
        // it. Posting lets this handler finish before the window closes.
        host->session.SetRestartFlag(TRUE);
        ::PostMessageW(host->window.GetSafeHwnd(), WM_CLOSE, 0, 0);
      }
    } else {
      host->boxes.ShowMessageBox(text, kCaption, MB_OK, nullptr, FALSE);
    }
  }
  m_Values.renderer = next;
}

// --- buttons, messages, keys ---

BOOL CSettingGenMorePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kSleepStates: OnSleepStatesClicked(); return TRUE;
    case kScrollUp: ScrollUp(TRUE); return TRUE;
    case kScrollDown: ScrollDown(TRUE); return TRUE;
    default: return CSettingsPage::OnBtnClicked(id);
  }
}

BOOL CSettingGenMorePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A combo's notification arrives as WM_COMMAND with the code in the high word and the control id
  // in the low word. Only the renderer combo is handled here, and its message goes no further.
  if (message == WM_COMMAND && HIWORD(wParam) == kSelectionChanged && LOWORD(wParam) == kRenderer) {
    OnRendererChanged();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  // For WM_SETCURSOR, wParam is the window under the cursor, from which the row text is looked up.
  // The message still goes on to the base, as does the wheel message below.
  if (message == WM_SETCURSOR) {
    CString text;
    if (auto* label = Ctrl<CLabel>(kRowText); label != nullptr && GetScrollPosText(reinterpret_cast<HWND>(wParam), text)) {
      label->SetWindowText(text);
      label->Invalidate(FALSE);
    }
  } else if (message == WM_MOUSEWHEEL) {
    // The wheel distance is signed, but HIWORD yields an unsigned value: -120 arrives as 65416, so
    // without the cast the page could never scroll down.
    if (static_cast<short>(HIWORD(wParam)) < 0) ScrollDown(TRUE);
    else ScrollUp(TRUE);
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// Moves the focus by arrow key: left and right switch between the options and the buttons, up and
// down step through them and the video. Returning TRUE uses up the key, even when no focus can be
// determined.
BOOL CSettingGenMorePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  // Id 0 keeps a focus on the video from matching a control; those cases are told apart by
  // at.onVideo.
  const UINT id = at.onVideo ? 0 : at.id;
  auto ctrl = [this](UINT ctrlId) { return GetCtrl(ctrlId); };
  auto visible = [this](UINT ctrlId) {
    CWnd* wnd = GetCtrl(ctrlId);
    return wnd != nullptr && ::IsWindowVisible(wnd->GetSafeHwnd());
  };
  // Stays null if the control looked up does not exist, in which case the focus does not move.
  CWnd* target = nullptr;
  if (key == VK_LEFT || key == VK_RIGHT) {
    if (at.onVideo) target = ctrl(kLanguage) != nullptr ? ctrl(kLanguage) : ctrl(kSleepStates);
    else if (id == kDefaults || id == kOk || id == kCancel)
      target = visible(kLanguage) ? ctrl(kLanguage) : visible(3314) ? ctrl(3314) : ctrl(kSleepStates);
    else target = ctrl(kDefaults);
  } else if (key == VK_UP) {
    if (at.onVideo) target = ctrl(kCancel);
    else if (id == kDefaults) target = at.videoShown ? at.video : ctrl(kCancel);
    else if (id == 3314) {
      // 3314 is in the second scroll row and the status marks in the first, so the page scrolls
      // before the focus crosses over. The language combo is the upper end: there the key is used
      // up without effect.
      ScrollUp(TRUE);
      target = ctrl(kStatusMarks);
    } else if (id == kLanguage) return TRUE;
    else if (id == kRenderer) target = ctrl(kSleepAfterClose);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  } else {
    if (at.onVideo) target = ctrl(kDefaults);
    else if (id == kCancel) target = at.videoShown ? at.video : ctrl(kDefaults);
    else if (id == kStatusMarks) {
      // The reverse of the step up from 3314, again scrolling before the focus moves. The renderer
      // combo is the lower end, where the key does nothing.
      ScrollDown(TRUE);
      target = ctrl(3314);
    } else if (id == kRenderer) return TRUE;
    else if (id == kSleepAfterClose) target = ctrl(kRenderer);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
