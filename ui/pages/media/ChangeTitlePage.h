// ChangeTitlePage.h: CChangeTitlePage, the text-entry page: an edit field with the on-screen
// keyboard, bound to a string of the page that opened it.
#pragma once

#include <memory>

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/media/CallerBinding.h"

class CEditControl;
class CKeyboardCtrl;

// CChangeTitlePage (page 9): the caller activates the page, then binds its string (and an
// optional accepted flag) with SetEditText. OK writes the edited text into the string, Cancel,
// Back and the back command write 0 into the flag; each returns to the caller. A binding holds
// only for the caller that made it: activated again under another page, the page starts
// unbound. The keyboard lives while the page is active. UI thread only.
class CChangeTitlePage : public CMorlPage {
 public:
  static constexpr int kPageId = 9;
  static constexpr UINT kOkButton = 3423, kCancelButton = 3424, kEditField = 3425, kKeyboard = 3426;

  explicit CChangeTitlePage(CPageLinker* linker);
  ~CChangeTitlePage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;

  // Binds the caller's string and flag (both borrowed; flag may be null) and shows the text.
  void SetEditText(CString* text, int* accepted);

  CKeyboardCtrl* GetKeyboard() const { return m_pKeyboard.get(); }
  const CRect& GetKeyboardRect() const { return m_rcKeyboard; }
  int GetKeyboardFontSize() const { return m_nFontSize; }

 private:
  void CreateKeyboard();
  void DestroyKeyboard();
  void Leave(bool accepted);
  CEditControl* EditField() const;
  bool VideoTakesFocus() const;
  void RefreshKeyCaps();

  CString* m_pText = nullptr;     // the caller's
  int* m_pAccepted = nullptr;     // the caller's, may be null
  zanti::pages::CallerBinding m_Binding;
  std::unique_ptr<CKeyboardCtrl> m_pKeyboard;
  std::unique_ptr<CFont> m_pKeyboardFont;
  CRect m_rcKeyboard{412, 360, 1206, 970};
  int m_nFontSize = 400;
};
