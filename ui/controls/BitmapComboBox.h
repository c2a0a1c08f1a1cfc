// BitmapComboBox.h: CBitmapComboBox, the skinned combo box with its drop-down list.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/ComboItems.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/PopupList.h"

// CBitmapComboBox: a face drawn from images 14-16 with the selected item's text, a drop button
// (images 0-3: normal, pressed, focused, disabled) and a drop-down list (CPopupList) opened
// below the face, or above it near the bottom of the screen, driven by mouse, wheel, keys and
// type-ahead. With CBS_DROPDOWN an edit child (id IDC_COMBO_EDIT) replaces the face. Images
// 4-13 are lent to the open drop-down. Created by pages and boxes; user-interface thread only.
// Tells its parent with WM_COMMAND (sent): CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE and
// CBN_DROPDOWN_SCROLLED; WM_COMBO_CHOSEN (posted) when a click ended the drop-down. Keys it does
// not use while closed are posted to the parent unchanged.
class CBitmapComboBox : public CCommonControl {
 public:
  CBitmapComboBox();
  ~CBitmapComboBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // --- items (zero-based; item values are pointer-sized) ---
  // The new index; CB_ERRSPACE when memory runs out (nothing changed).
  int AddString(LPCWSTR text);
  // An index outside 0..count-1 appends. The selection follows its item.
  int InsertString(int index, LPCWSTR text);
  // The new count, or CB_ERR for a bad index. Deleting the selected item clears the selection.
  int DeleteString(int index);
  void ResetContent();
  int SetCount(int n);
  int GetCount() const { return m_Items.Count(); }
  // A bad index gives an empty text / 0 / CB_ERR instead of reading outside the list.
  void GetLBText(int index, CString& text) const;
  int SetItemData(int index, DWORD_PTR value);
  DWORD_PTR GetItemData(int index) const;
  int GetCurSel() const { return m_nCurSel; }
  // CB_ERR for an index below -1 or past the last item; no notification.
  int SetCurSel(int index);
  // Case-sensitive whole-text search from start + 1 (start -1: from the first), no wrap.
  int FindStringExact(int start, LPCWSTR text) const;
  // FindStringExact, and selects the match (item 0 included).
  int SelectString(int start, LPCWSTR text);
  // With an edit child its text; otherwise appends the text as an item and selects it.
  void SetWindowText(LPCWSTR text);
  void GetWindowText(CString& text) const;

  // --- drop-down ---
  void ShowDropDown();
  // With bAccept the drop-down's highlight becomes the selection.
  void CloseDropDown(BOOL bAccept);
  CPopupList* GetDropDown() const { return m_pDropDown.get(); }
  CEditControl* GetEdit() const { return m_pEdit.get(); }
  CBitmap* GetStateImage() const { return m_pStateImage; }
  // 0 when the drop button's image changed, 1 when it was that image, -1 when the entry is null.
  int SetStateImage(int index);
  // Which of images 0-3 the drop button shows; -1 for none of them.
  int GetStateImageIndex() const;

 protected:
  // Drawn first, under the face. Default empty.
  virtual void DrawUnderlay(CDC* pDC, CDC* pScratchDC);

  void UpdateLayout() override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnEnable(BOOL enable) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnTimer(UINT_PTR id) override;

 private:
  LRESULT OnKey(UINT message, WPARAM key, LPARAM flags);
  void DrawFace(CDC* pDC, const CRect& face, CDC* pScratchDC);
  void DrawImageAt(CDC* pDC, CDC* pScratchDC, CBitmap* image, int x, int y, int w = -1);
  // Moves the bitmap handles of images 4-13 into the drop-down (lend) or back.
  void LendImages(bool lend);
  // Destroys the drop-down window and takes the images back, without notices.
  void DropDownGone();
  void RepaintNow();
  void SendCommand(UINT code);
  void StopTypeAhead();
  bool HasEdit() const { return m_pEdit && (GetStyle() & CBS_DROPDOWN); }

  CRect m_rcFace;
  CBitmap* m_pStateImage = nullptr;  // an entry of the table
  bool m_bIgnoreKillFocus = false;
  std::unique_ptr<CPopupList> m_pDropDown;
  std::unique_ptr<CEditControl> m_pEdit;
  CRect m_rcEdit;
  CRect m_rcButton;
  int m_nCurSel = -1;
  zanti::controls::ComboItems m_Items;  // texts and values, index for index
  UINT_PTR m_nTypeTimer = 0;
  CString m_strTypeAhead;
};
