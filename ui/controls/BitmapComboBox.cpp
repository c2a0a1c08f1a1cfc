// BitmapComboBox.cpp: items, selection and face of the combo box.
#include "ui/controls/BitmapComboBox.h"

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void ContractViolation(const char* what) {
  std::fprintf(stderr, "CBitmapComboBox: %s\n", what);
  std::abort();
}
}  // namespace

CBitmapComboBox::CBitmapComboBox() : CCommonControl(WM_CTLCOLORLISTBOX) { m_Images.resize(17, nullptr); }

BOOL CBitmapComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"", style, rect, parent, id);
}

int CBitmapComboBox::AddString(LPCWSTR text) {
  m_Items.emplace_back(text ? text : L"");
  m_ItemData.push_back(0);
  return GetCount() - 1;
}

void CBitmapComboBox::ResetContent() {
  m_Items.clear();
  m_ItemData.clear();
  m_nCurSel = -1;
}

void CBitmapComboBox::GetLBText(int index, CString& text) const {
  if (index < 0 || index >= GetCount()) ContractViolation("GetLBText: no such item");
  text = m_Items[static_cast<size_t>(index)];
}

void CBitmapComboBox::SetItemData(int index, DWORD value) {
  if (index < 0 || index >= GetCount()) ContractViolation("SetItemData: no such item");
  m_ItemData[static_cast<size_t>(index)] = value;
}

DWORD CBitmapComboBox::GetItemData(int index) const {
  if (index < 0 || index >= GetCount()) ContractViolation("GetItemData: no such item");
  return m_ItemData[static_cast<size_t>(index)];
}

int CBitmapComboBox::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) return -1;
  m_nCurSel = index;
  if (m_hWnd) Invalidate(FALSE);
  return index;
}

LRESULT CBitmapComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
    const int next = m_nCurSel + (wParam == VK_UP ? -1 : 1);
    if (next >= 0 && next < GetCount()) {
      SetCurSel(next);
      if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    }
    return 0;
  }
  return CCommonControl::WindowProc(message, wParam, lParam);
}

void CBitmapComboBox::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  CRect face(0, 0, m_szControl.cx, m_szControl.cy);
  if (CBitmap* image = m_Images[0]; image && image->GetSafeHandle()) {
    BITMAP bm{};
    image->GetBitmap(&bm);
    pScratchDC->SelectObject(image);
    pDC->TransparentBlt(0, 0, face.Width(), face.Height(), pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
  } else {
    pDC->FillSolidRect(&face, RGB(230, 230, 230));
  }
  if (m_nCurSel < 0) return;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(IsWindowEnabled() ? RGB(40, 40, 40) : RGB(0x8A, 0x8A, 0x8A));
  face.DeflateRect(12, 0);
  BeginUnmirroredText(pDC);
  pDC->DrawText(m_Items[static_cast<size_t>(m_nCurSel)], &face, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  EndUnmirroredText(pDC);
}
