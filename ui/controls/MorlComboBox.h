// MorlComboBox.h: CMorlComboBox, the spin-box style combo box of the programme-guide pages.
#pragma once

#include "ui/controls/ComboItems.h"
#include "ui/controls/CommonControl.h"

namespace ZANTITV::LOG {
class Logger;
}

// CMorlComboBox: the selected item's text on a face (images 0-2) and two buttons at its right
// end: the outer one (images 3-6) steps to the previous item, the inner one (images 7-10) to the
// next. Mouse and keys work on the buttons; it never takes the keyboard focus itself. Created
// by the guide pages on the user-interface thread. Every step sends WM_COMMAND CBN_SELCHANGE to
// the parent, also when the selection stayed where it was; keys it does not use are posted to
// the parent unchanged.
class CMorlComboBox : public CCommonControl {
 public:
  // Button numbers of SetButtonState and of the keyboard cursor.
  static constexpr int kOuter = 2;
  static constexpr int kInner = 3;

  CMorlComboBox();
  ~CMorlComboBox() override;

  // The design size and images 3 to 10 must be set before.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // --- items, as the bitmap combo box's ---
  int AddString(LPCWSTR text);  // also enables the inner button
  int InsertString(int index, LPCWSTR text) { return m_Items.Insert(index, text, m_nCurSel); }
  int DeleteString(int index) { return m_Items.Delete(index, m_nCurSel); }
  void ResetContent() { m_Items.Reset(m_nCurSel); }
  int SetCount(int n) { return m_Items.SetCount(n, m_nCurSel); }
  int GetCount() const { return m_Items.Count(); }
  void GetLBText(int index, CString& text) const { text = m_Items.Text(index); }
  int SetItemData(int index, DWORD_PTR value) { return m_Items.SetData(index, value); }
  DWORD_PTR GetItemData(int index) const { return m_Items.Data(index); }
  int GetCurSel() const { return m_nCurSel; }
  // CB_ERR for an index below -1 or past the last item; no notification, buttons unchanged.
  int SetCurSel(int index);
  int FindStringExact(int start, LPCWSTR text) const { return m_Items.FindExact(start, text); }
  int SelectString(int start, LPCWSTR text);

  // One step with notification; the result is the old selection -1 / +1 even when the end
  // of the list kept it where it was.
  int SelectPrevious();
  int SelectNext();
  // Action 0 none, 1 focus, 2 release, 3 press, 4 enable, 5 disable on button kOuter / kInner.
  void SetButtonState(int action, int button);

  struct ButtonState {
    bool enabled, focused, pressed;
  };
  ButtonState GetButtonState(int button) const;
  int GetKeyMode() const { return m_nKeyMode; }

 protected:
  // Key handling while a button has the keyboard cursor.
  virtual LRESULT OnKey(UINT message, WPARAM key, LPARAM flags);
  // Drawn first, under the face. Default empty.
  virtual void DrawUnderlay(CDC* pDC, CDC* pScratchDC);

  void UpdateLayout() override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnEnable(BOOL enable) override;

 private:
  // One of the two buttons; its images belong to the combo box's table.
  struct SpinButton {
    CRect rect;
    CSize size;
    CBitmap* normal = nullptr;
    CBitmap* pressed = nullptr;
    CBitmap* disabled = nullptr;
    CBitmap* focusedImage = nullptr;
    CBitmap* current = nullptr;
    BOOL enabled = FALSE;
    BOOL focused = FALSE;
    BOOL down = FALSE;
    CBitmap* Current() const { return !enabled ? disabled : down ? pressed : focused ? focusedImage : normal; }
    bool Hit(CPoint p) const { return size.cx > 0 && rect.PtInRect(p); }
  };
  void PrepareButtons();
  SpinButton& Button(int button) { return button == kOuter ? m_btnOuter : m_btnInner; }
  const SpinButton& Button(int button) const { return button == kOuter ? m_btnOuter : m_btnInner; }
  void SendSelChange();
  void RepaintNow(BOOL erase);

  ZANTITV::LOG::Logger* m_pLogger = nullptr;  // the registry's; released by the destructor
  int m_nCurSel = -1;
  zanti::controls::ComboItems m_Items;
  SpinButton m_btnOuter;
  SpinButton m_btnInner;
  int m_nKeyMode = 0;
  CRect m_rcFace;
};
