// SettingParentalPwPage.cpp: the parental password page over the frame's lock and the
// configuration's password hash.
#include "ui/pages/settings/SettingParentalPwPage.h"

#include "app/config/MorlConfigure.h"
#include "platform/sys/Clock.h"
#include "platform/win/WinUser.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/settings/ParentalPassword.h"

namespace {
// Asks for the parental password, or sets a new one, and opens the parental lock when the entry
// passes. Activation picks the mode, which decides the visible fields and the path through
// CheckPassword. That method leaves its verdict in the return value and the reason for a refusal
// in m_nWaitSeconds, from which OnBtnClicked chooses the message. The retry delay lives outside
// the page, so reopening the page does not reset it.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 563;
constexpr int kVerifyPrompt = 567, kWrongText = 1050, kWaitText = 767;
constexpr UINT kEnter = 0x200;
}  // namespace

CSettingParentalPwPage::CSettingParentalPwPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

BOOL CSettingParentalPwPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  for (UINT id : {kEntry, kConfirm}) {
    if (auto* field = dynamic_cast<CEditControl*>(GetCtrl(id))) {
      field->m_chPassword = L'*';
      field->SetWindowText(L"");
    }
  }
  CMorlConfigure* config = GetConfigure();
  // Without a configuration the page also comes up in set mode, but CheckPassword then refuses
  // every entry.
  m_bSetMode = GetActivateParam() == 1 || config == nullptr || !config->HasVChipPW();
  if (!m_bSetMode) {
    SetCtrlText(kPrompt, kVerifyPrompt);
    ShowCtrl(kConfirm, SW_HIDE);
    ShowCtrl(kConfirmLabel, SW_HIDE);
  }
  if (CWnd* entry = GetCtrl(kEntry)) {
    entry->Invalidate(FALSE);
    entry->SetFocus();
  }
  return TRUE;
}

void CSettingParentalPwPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// A missing control reads as empty text, which CheckPassword refuses like an empty or unmatched
// entry.
CString CSettingParentalPwPage::FieldText(UINT id) const {
  CString text;
  if (CWnd* field = GetCtrl(id)) field->GetWindowText(text);
  return text;
}

BOOL CSettingParentalPwPage::CheckPassword() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  m_nWaitSeconds = 0;
  if (host == nullptr || config == nullptr) return FALSE;
  zanti::settings::PasswordRetryDelay& delay = zanti::settings::ParentalRetryDelay();
  const DWORD now = GetTickCount();
  // The wait is tested before the entry is read, so even the right password is refused. This path
  // does not call Failed, so pressing OK early does not lengthen the wait.
  if (const DWORD wait = delay.Remaining(now); wait > 0) {
    // Rounded up: 1 ms gives 1 and 1001 ms gives 2. A running wait thus never yields 0, which
    // OnBtnClicked would take for a wrong entry.
    m_nWaitSeconds = static_cast<int>((wait + 999) / 1000);
    return FALSE;
  }
  CString entry = FieldText(kEntry);
  BOOL passed = FALSE;
  if (m_bSetMode) {
    CString confirm = FieldText(kConfirm);
    // The order matters: an empty or unmatched pair never reaches SetVChipPW, and the lock is not
    // tried if storing failed.
    passed = !entry.IsEmpty() && entry == confirm && config->SetVChipPW(entry) == ERROR_SUCCESS &&
             host->access.UnlockParental(entry);
    confirm.Empty();
  } else {
    passed = !entry.IsEmpty() && host->access.UnlockParental(entry);
  }
  entry.Empty();
  if (passed) {
    delay.Succeeded();
  } else {
    // In set mode an empty entry, an unmatched pair or a failed store counts as a failure too and
    // starts a wait.
    delay.Failed(now);
  }
  return passed;
}

void CSettingParentalPwPage::Refuse(int textId, int seconds) {
  const PageHost* host = Host();
  if (host != nullptr) {
    CString text = zanti::pages::SkinText(GetResHolder(), textId);
    if (seconds > 0) {
      // Format overwrites text, so the pattern is read from a copy.
      CString format = text;
      text.Format(format, seconds);
    }
    host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OK | MB_ICONERROR, nullptr, FALSE);
  }
  if (CWnd* entry = GetCtrl(kEntry)) entry->SetFocus();
}

BOOL CSettingParentalPwPage::OnBtnClicked(UINT id) {
  if (id == kOk) {
    if (CheckPassword()) {
      GetLinker()->ReplaceActivatedPage(kItemsPage);
    } else {
      Refuse(m_nWaitSeconds > 0 ? kWaitText : kWrongText, m_nWaitSeconds);
    }
    return TRUE;
  }
  if (id == kCancel) {
    GetLinker()->ActivatePreviousPage();
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}

BOOL CSettingParentalPwPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == kEnter && (LOWORD(wParam) == kEntry || LOWORD(wParam) == kConfirm)) {
    CWnd* field = GetCtrl(LOWORD(wParam));
    CWnd* focus = CWnd::GetFocus();
    if (field != nullptr && focus == field) {
      CWnd* confirm = GetCtrl(kConfirm);
      // The confirmation is hidden in verify mode, so Enter in the first field then moves on to
      // OK.
      const bool toConfirm = LOWORD(wParam) == kEntry && confirm != nullptr && confirm->IsWindowVisible();
      if (CWnd* next = toConfirm ? confirm : GetCtrl(kOk)) next->SetFocus();
    }
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}
