// BitmapComboBox.h: CBitmapComboBox, the skinned combo box (the small form the boxes use: a face
// with the selected item's text, items with 32-bit values and a selection).
#pragma once

#include <vector>

#include "ui/controls/CommonControl.h"

#ifndef CBN_SELCHANGE
#define CBN_SELCHANGE 1
#endif

// CBitmapComboBox: created by boxes and pages on the user-interface thread. Image 0 is the
// face. Up and Down step the selection and send CBN_SELCHANGE to the parent; SetCurSel never
// notifies.
class CBitmapComboBox : public CCommonControl {
 public:
  CBitmapComboBox();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCWSTR text);  // the new index
  void ResetContent();
  int GetCount() const { return static_cast<int>(m_Items.size()); }
  void GetLBText(int index, CString& text) const;
  // The index must name an item.
  void SetItemData(int index, DWORD value);
  DWORD GetItemData(int index) const;
  int GetCurSel() const { return m_nCurSel; }
  // -1 .. count - 1, else -1 and nothing changes; repaints the face.
  int SetCurSel(int index);

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<CString> m_Items;
  std::vector<DWORD> m_ItemData;
  int m_nCurSel = -1;
};
