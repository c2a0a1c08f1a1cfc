// DvbsSignalPage.cpp: the DVB-S connection and overscan page.
#include "ui/pages/satellite/DvbsSignalPage.h"

#include <cwchar>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 120;
// Notification codes from the high word of WM_COMMAND. 0x400 is EN_UPDATE, which an edit control
// sends before it draws changed text.
constexpr UINT kSelectionChanged = 1, kEditKillFocus = 0x200, kEditChange = 0x400;
constexpr int kNoChoiceText = 664, kToneText = 380, kMiniText = 381;
constexpr int kInputSourcePage = 70;

// A whole decimal number from low to high.
bool ReadRanged(const CString& text, int low, int high, int* value) {
  // wcstol skips leading blanks and accepts a sign, so " 12" can pass, while "12 " and "12a" fail
  // on the character left at end. Empty text fails because end stays at begin. On failure the
  // caller's value is left untouched.
  const wchar_t* begin = text;
  wchar_t* end = nullptr;
  const long v = std::wcstol(begin, &end, 10);
  if (end == begin || *end != 0 || v < low || v > high) return false;
  *value = static_cast<int>(v);
  return true;
}
}  // namespace

CSettingDvbsSignalPage::CSettingDvbsSignalPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Null both when the control is missing and when it is of another class, so callers test the
// result.
CCheckBox* CSettingDvbsSignalPage::Check(UINT id) const { return dynamic_cast<CCheckBox*>(GetCtrl(id)); }
CBitmapComboBox* CSettingDvbsSignalPage::SwitchList() const { return dynamic_cast<CBitmapComboBox*>(GetCtrl(kSwitchList)); }

bool CSettingDvbsSignalPage::IsChecked(UINT id) const {
  CCheckBox* box = Check(id);
  return box != nullptr && box->GetCheck() == BST_CHECKED;
}

bool CSettingDvbsSignalPage::ShowsDigital() const {
  const PageHost* host = Host();
  return host != nullptr && IsDigitalSource(host->views.GetCurrentSourceKind());
}

// 0 stands for no choice: it is returned without a list, without a selection, and for the first
// row, whose item data is 0.
int CSettingDvbsSignalPage::SelectedSwitchType() const {
  CBitmapComboBox* list = SwitchList();
  const int row = list != nullptr ? list->GetCurSel() : -1;
  return row >= 0 ? static_cast<int>(list->GetItemData(row)) : 0;
}

void CSettingDvbsSignalPage::ShowOverscan() {
  CString text;
  text.Format(L"%d", m_nOverscan);
  if (CWnd* field = GetCtrl(kOverscan)) {
    field->SetWindowText(text);
    field->Invalidate(TRUE);
  }
}

// While the setting is shared, a stored value outside the range is replaced by the default rather
// than clamped to the nearest limit. Otherwise the programme's own size is returned as it is.
int CSettingDvbsSignalPage::OverscanToRestore(bool shared, int stored, int programs) {
  if (!shared) return programs;
  return stored >= kOverscanMin && stored <= kOverscanMax ? stored : kOverscanDefault;
}

BOOL CSettingDvbsSignalPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  m_strDevice = host != nullptr ? host->views.GetCurrentDeviceName() : CString();
  auto key = config != nullptr ? config->OpenDeviceKey(m_strDevice) : zanti::config::DeviceKey();
  // Undoes the two steps already taken, backdrop and base activation. The base Deactivated is
  // called directly, so the overscan restore of this class does not run. Past this point config is
  // used unchecked, which relies on a default key testing false.
  if (!key) {
    zanti::pages::HideBackdrop(*this);
    CMorlPage::Deactivated();
    return FALSE;
  }
  if (CBitmapComboBox* list = SwitchList()) {
    CResHolder* res = GetResHolder();
    auto text = [&](int id) {
      CString t;
      if (res != nullptr) res->LoadStrById(id, &t);
      return t;
    };
    // The page can be activated repeatedly; without this the rows would pile up.
    list->ResetContent();
    // The connect type travels as item data, so the rest of the page finds rows by type and not by
    // their place in the list.
    auto add = [&](const CString& t, int type) { list->SetItemData(list->AddString(t), static_cast<DWORD_PTR>(type)); };
    // Must stay the first row: UpdateConnectControls takes any selection below 1 as no choice.
    add(text(kNoChoiceText), 0);
    add(text(kToneText), 3);
    add(text(kMiniText), 4);
    add(text(kToneText) + L" + " + text(kMiniText), 5);
    const wchar_t* ports[] = {L"2 port", L"4 port", L"8 port", L"16 port"};
    // Types 6 to 9 follow the order of ports, so the 8 port row, i = 2, gets type 8.
    for (int i = 0; i < 4; ++i) {
      CString t;
      t.Format(L"DiSEqC %s %s", L"1.0/2.0", ports[i]);
      add(t, 6 + i);
    }
    CString t;
    t.Format(L"DiSEqC %s %s", L"1.1/2.1", L"16 port");
    add(t, 10);
    list->SetCurSel(0);
  }
  // Starting state for a device without a stored connect type: kOk stays disabled until a choice
  // is made, and the boxes lose what an earlier activation left in them.
  EnableCtrl(kOk, FALSE);
  EnableCtrl(kSwitchList, FALSE);
  for (UINT id : {kSingle, kMotor, kSwitch})
    if (CCheckBox* box = Check(id)) box->SetCheck(BST_UNCHECKED);
  DWORD type = 0;
  if (config->GetConnectType(key, &type) != ERROR_SUCCESS) {
    m_nConnectType = 0;
    EnableCtrl(kInputs, FALSE);
  } else {
    m_nConnectType = static_cast<int>(type);
    if (m_nConnectType == 1 && Check(kSingle)) Check(kSingle)->SetCheck(BST_CHECKED);
    if (m_nConnectType == 2 && Check(kMotor)) Check(kMotor)->SetCheck(BST_CHECKED);
    if (m_nConnectType >= 3 && m_nConnectType <= 10) {
      if (Check(kSwitch)) Check(kSwitch)->SetCheck(BST_CHECKED);
      EnableCtrl(kSwitchList, TRUE);
      // Selects the row by its type. For type 10 that is the last row, index 8.
      if (CBitmapComboBox* list = SwitchList())
        for (int row = 0; row < list->GetCount(); ++row)
          if (static_cast<int>(list->GetItemData(row)) == m_nConnectType) list->SetCurSel(row);
    }
    EnableCtrl(kOk, TRUE);
    EnableCtrl(kCancel, TRUE);
  }
  // Both start at 0, so a value that is never written reads as overscan off and not shared.
  DWORD overscan = 0, shared = 0;
  config->GetDigitalTvOverscan(key, &overscan);
  const bool on = overscan != 0;
  if (CCheckBox* box = Check(kOverscanOn)) box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  // A stored 0 means off, not a size. The field then shows the default, so switching overscan on
  // starts from a usable number.
  m_nOverscan = on && static_cast<int>(overscan) <= kOverscanMax ? static_cast<int>(overscan) : kOverscanDefault;
  ShowOverscan();
  config->GetGlobalDigitalOverscan(key, &shared);
  if (CCheckBox* box = Check(kShared)) box->SetCheck(shared == 1 ? BST_CHECKED : BST_UNCHECKED);
  // Has to follow both SetCheck calls, because it derives the enabled state from the boxes.
  UpdateOverscanControls();
  return TRUE;
}

// Takes back the live preview: ApplyLiveOverscan changes the device without saving, so on leaving
// the size is set again from the stored settings or the programme. After SaveSettings the key
// already holds the new values, and these are what gets applied.
void CSettingDvbsSignalPage::Deactivated() {
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (ShowsDigital() && config != nullptr && control != nullptr) {
    if (auto key = config->OpenDeviceKey(m_strDevice)) {
      DWORD shared = 0, stored = 0;
      // If the shared flag cannot be read, the device keeps its current size. The use of host
      // further down is covered by ShowsDigital, which is false without a host.
      if (config->GetGlobalDigitalOverscan(key, &shared) == ERROR_SUCCESS) {
        config->GetDigitalTvOverscan(key, &stored);
        const int device = host->views.GetCurrentDeviceId();
        const ZANTITV::PROGRAM::BaseProgramInfo* program = control->GetProgramInfo(device);
        const int own = program != nullptr ? program->GetOverScanSize() : kOverscanDefault;
        control->SetOverScanSize(device, OverscanToRestore(shared == 1, static_cast<int>(stored), own));
      }
    }
  }
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// With the switch box checked, kInputs and kOk also depend on a chosen row in the list; the other
// connection kinds need no further choice and enable them at once.
void CSettingDvbsSignalPage::UpdateConnectControls() {
  if (IsChecked(kSwitch)) {
    EnableCtrl(kSwitchList, TRUE);
    CBitmapComboBox* list = SwitchList();
    if (list == nullptr || list->GetCurSel() < 1) {
      EnableCtrl(kInputs, FALSE);
      EnableCtrl(kOk, FALSE);
    } else {
      EnableCtrl(kInputs, TRUE);
      EnableCtrl(kOk, TRUE);
    }
    return;
  }
  for (UINT id : {kInputs, kOk, kCancel}) EnableCtrl(id, TRUE);
  EnableCtrl(kSwitchList, FALSE);
}

void CSettingDvbsSignalPage::OnSwitchListChanged() {
  m_nConnectType = SelectedSwitchType();
  if (m_nConnectType != 0) {
    for (UINT id : {kInputs, kOk, kCancel}) EnableCtrl(id, TRUE);
  } else {
    EnableCtrl(kInputs, FALSE);
    EnableCtrl(kOk, FALSE);
  }
}

// Two levels: kShared governs the four controls, and kOverscanOn then governs the field and its
// step buttons. With kShared checked and kOverscanOn unchecked, only kOverscanOn remains enabled.
void CSettingDvbsSignalPage::UpdateOverscanControls() {
  const BOOL on = IsChecked(kShared) ? TRUE : FALSE;
  for (UINT id : {kOverscanOn, kUp, kDown, kOverscan}) EnableCtrl(id, on);
  // The step controls follow their own switch inside the shared setting.
  if (on) UpdateOverscanStepControls();
  if (CWnd* field = GetCtrl(kOverscan)) field->Invalidate(TRUE);
}

void CSettingDvbsSignalPage::UpdateOverscanStepControls() {
  const BOOL on = IsChecked(kOverscanOn) ? TRUE : FALSE;
  for (UINT id : {kUp, kDown, kOverscan}) EnableCtrl(id, on);
  if (CWnd* field = GetCtrl(kOverscan)) field->Invalidate(TRUE);
}

// Commits typed text when the field loses focus. Until then m_nOverscan keeps the last accepted
// number, and that is what the field returns to after a rejected entry.
void CSettingDvbsSignalPage::ValidateOverscanText() {
  CWnd* field = GetCtrl(kOverscan);
  if (field == nullptr) return;
  CString text;
  field->GetWindowText(text);
  int value = 0;
  if (ReadRanged(text, kOverscanMin, kOverscanMax, &value)) {
    m_nOverscan = value;
    return;
  }
  CString format, message, caption;
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(kRangeText, &format);
    res->LoadStrById(kRangeCaption, &caption);
  }
  // The loaded text must take exactly two integers, the lower limit first.
  message.Format(format, kOverscanMin, kOverscanMax);
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(message, caption, MB_OK, nullptr, FALSE);
  ShowOverscan();
  field->SetFocus();
}

// Previews the field's text on the device without changing m_nOverscan. Text out of range is
// ignored silently, since a number is incomplete while being typed: 12 is first seen as 1.
void CSettingDvbsSignalPage::ApplyLiveOverscan() {
  CWnd* field = GetCtrl(kOverscan);
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (field == nullptr || control == nullptr || host == nullptr || !ShowsDigital()) return;
  CString text;
  field->GetWindowText(text);
  int value = 0;
  if (ReadRanged(text, kOverscanMin, kOverscanMax, &value)) control->SetOverScanSize(host->views.GetCurrentDeviceId(), value);
}

void CSettingDvbsSignalPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  auto key = config->OpenDeviceKey(m_strDevice);
  if (!key) return;
  config->SetConnectType(key, static_cast<DWORD>(m_nConnectType));
  config->SetGlobalDigitalOverscan(key, IsChecked(kShared) ? 1 : 0);
  // Off is stored as 0, the value Activated reads back as unchecked.
  if (!IsChecked(kOverscanOn)) m_nOverscan = 0;
  config->SetDigitalTvOverscan(key, static_cast<DWORD>(m_nOverscan));
  // Closes the key before the page changes, so it is not still held when Deactivated opens the
  // device key again.
  key.reset();
  if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
}

BOOL CSettingDvbsSignalPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kSingle:
    case kMotor:
      m_nConnectType = id == kSingle ? 1 : 2;
      UpdateConnectControls();
      return TRUE;
    case kSwitch:
      // May be 0 while no row is chosen; UpdateConnectControls then keeps kOk and kInputs
      // disabled, so this 0 cannot be saved from here.
      m_nConnectType = SelectedSwitchType();
      UpdateConnectControls();
      return TRUE;
    case kInputs:
      // Stores the connect type before moving to the input page, but not the overscan settings;
      // those are written by kOk alone.
      if (CMorlConfigure* config = GetConfigure())
        if (auto key = config->OpenDeviceKey(m_strDevice)) config->SetConnectType(key, static_cast<DWORD>(m_nConnectType));
      if (m_pLinker != nullptr) m_pLinker->ActivatePage(kInputSourcePage, 0);
      return TRUE;
    case kOk:
      SaveSettings();
      return TRUE;
    case kCancel:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case kOverscanOn:
      UpdateOverscanStepControls();
      return TRUE;
    case kUp:
    case kDown:
      // Tests the limit for the direction pressed, so a click on kUp at kOverscanMax or on kDown
      // at kOverscanMin changes nothing.
      if (id == kUp ? m_nOverscan < kOverscanMax : m_nOverscan > kOverscanMin) {
        m_nOverscan += id == kUp ? 1 : -1;
        // The field must be updated first, because ApplyLiveOverscan reads the number from its
        // text and not from m_nOverscan.
        ShowOverscan();
        ApplyLiveOverscan();
      }
      return TRUE;
    case kShared:
      UpdateOverscanControls();
      return TRUE;
    default:
      return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingDvbsSignalPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT code = HIWORD(wParam), id = LOWORD(wParam);
    if (code == kSelectionChanged && id == kSwitchList) {
      OnSwitchListChanged();
      return TRUE;
    }
    if ((code == kEditKillFocus || code == kEditChange) && id == kOverscan) {
      // Losing focus commits or rejects the text; an edit in progress only previews it, so no
      // message box interrupts typing.
      if (code == kEditKillFocus) ValidateOverscanText();
      else ApplyLiveOverscan();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingDvbsSignalPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  // The video window is a stop for the vertical keys only under this condition; otherwise they
  // step straight between kOk and kInputs.
  const bool shown = host != nullptr && host->views.GetCurrentDeviceState() != 1 && !host->views.IsRadioMode();
  const HWND f = focus != nullptr ? focus->GetSafeHwnd() : nullptr;
  // Compares window handles, not CWnd pointers, and is false when nothing has the focus or the
  // control is missing.
  auto is = [&](UINT id) {
    CWnd* c = GetCtrl(id);
    return f != nullptr && c != nullptr && c->GetSafeHwnd() == f;
  };
  const bool onVideo = f != nullptr && video != nullptr && video->GetSafeHwnd() == f;
  auto focusOn = [&](UINT id) {
    if (CWnd* c = GetCtrl(id)) c->SetFocus();
  };
  CWnd* ok = GetCtrl(kOk);
  // Focus must not land on a disabled kOk, so kInputs takes its place.
  const UINT firstEnabled = ok != nullptr && ok->IsWindowEnabled() ? kOk : kInputs;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
      if (f == nullptr) return TRUE;
      const bool left = key == VK_LEFT;
      // The overscan controls run kOverscan, kDown, kUp from left to right. Stepping off either
      // end, like a press on kSingle, falls through to the first enabled button.
      if (onVideo) focusOn(kSwitchList);
      else if (is(kOk) || is(kCancel) || is(kInputs)) focusOn(kSingle);
      else if (left && is(kUp)) focusOn(kDown);
      else if (left && is(kDown)) focusOn(kOverscan);
      else if (!left && is(kOverscan)) focusOn(kDown);
      else if (!left && is(kDown)) focusOn(kUp);
      else focusOn(firstEnabled);
      return TRUE;
    }
    case VK_UP:
      // Upwards the path is kOk, video, kInputs, and downwards the reverse. A change to one branch
      // needs its counterpart in the other.
      if (f == nullptr) focusOn(firstEnabled);
      else if (onVideo) focusOn(kInputs);
      else if (is(kOk)) {
        if (shown && video != nullptr) video->SetFocus();
        else focusOn(kInputs);
      } else if (is(kSingle)) {
        CWnd* field = GetCtrl(kOverscan);
        // With the field disabled the key is still consumed and the focus stays on kSingle.
        if (field != nullptr && field->IsWindowEnabled()) field->SetFocus();
      } else return CMorlPage::OnKeyDown(key, repeat, flags);
      return TRUE;
    // Only VK_DOWN gets here, since other keys were passed to the base class at the top.
    default:
      if (f == nullptr) focusOn(firstEnabled);
      else if (onVideo) focusOn(kOk);
      else if (is(kOverscan) || is(kUp) || is(kDown)) focusOn(kSingle);
      else if (is(kInputs)) {
        if (shown && video != nullptr) video->SetFocus();
        else focusOn(kOk);
      } else return CMorlPage::OnKeyDown(key, repeat, flags);
      return TRUE;
  }
}
