// SettingParentalPwPage.h: the parental password page (121): the check before the parental
// settings, and setting or changing the password.
#pragma once

#include "ui/pages/framework/MorlPage.h"

// CSettingParentalPwPage: verify mode (a password is stored and the page parameter is not 1)
// shows one masked field; set mode shows it with a masked confirmation. A right entry opens the
// frame's parental lock for the session and the items page (130) takes this page's place; a
// wrong one is refused with text 1050, and every further check waits longer (ParentalPassword.h).
// The typed text reaches only the frame's and the configuration's hash operations. Owned by
// the page linker; UI thread only.
class CSettingParentalPwPage : public CMorlPage {
 public:
  static constexpr int kPageId = 121;
  static constexpr int kItemsPage = 130;
  static constexpr UINT kOk = 4001, kCancel = 4002, kPrompt = 4003, kEntry = 4004, kConfirmLabel = 4005, kConfirm = 4006;

  CSettingParentalPwPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The entry against the mode: a matching pair is stored (set), the stored password is
  // matched (verify). FALSE for an empty or wrong entry or while the wait runs.
  BOOL CheckPassword();
  bool IsSetMode() const { return m_bSetMode; }

 private:
  CString FieldText(UINT id) const;
  void Refuse(int textId, int seconds);

  bool m_bSetMode = false;
  int m_nWaitSeconds = 0;  // the refusal was the wait, not a wrong entry
};
