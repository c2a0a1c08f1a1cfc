// BitmapComboBox.cpp: items, face, drop-down, keys, type-ahead and edit child of the skinned
// combo box.
#include "ui/controls/BitmapComboBox.h"

#include <algorithm>
#include <new>

#include "ui/controls/ControlMessages.h"

namespace {

zanti::controls::ControlClass g_comboClass(L"ComboBoxEx", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC);

constexpr UINT_PTR kTypeTimer = 1;
constexpr int kDropRows = 6;

int HeightOf(CBitmap* b) {
  if (!b || !b->GetSafeHandle()) return 0;
  BITMAP bm{};
  b->GetBitmap(&bm);
  return bm.bmHeight;
}

int WidthOf(CBitmap* b) {
  if (!b || !b->GetSafeHandle()) return 0;
  BITMAP bm{};
  b->GetBitmap(&bm);
  return bm.bmWidth;
}

}  // namespace

CBitmapComboBox::CBitmapComboBox() : CCommonControl(WM_CTLCOLORLISTBOX) {
  m_Images.resize(17, nullptr);
  SetFamilyClass(&g_comboClass);
}

CBitmapComboBox::~CBitmapComboBox() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CBitmapComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// --- items ---

int CBitmapComboBox::AddString(LPCWSTR text) { return m_Items.Insert(-1, text, m_nCurSel); }
int CBitmapComboBox::InsertString(int index, LPCWSTR text) { return m_Items.Insert(index, text, m_nCurSel); }

int CBitmapComboBox::DeleteString(int index) {
  const int before = m_nCurSel;
  const int result = m_Items.Delete(index, m_nCurSel);
  if (before != m_nCurSel && m_nCurSel < 0 && m_hWnd) Invalidate(FALSE);
  return result;
}

void CBitmapComboBox::ResetContent() {
  m_Items.Reset(m_nCurSel);
  if (m_hWnd) Invalidate(FALSE);
}

int CBitmapComboBox::SetCount(int n) { return m_Items.SetCount(n, m_nCurSel); }
void CBitmapComboBox::GetLBText(int index, CString& text) const { text = m_Items.Text(index); }
int CBitmapComboBox::SetItemData(int index, DWORD_PTR value) { return m_Items.SetData(index, value); }
DWORD_PTR CBitmapComboBox::GetItemData(int index) const { return m_Items.Data(index); }

int CBitmapComboBox::SetCurSel(int index) {
  if (index < -1 || index > GetCount() - 1) return CB_ERR;
  m_nCurSel = index;
  if (m_hWnd) Invalidate(FALSE);
  if (HasEdit()) {
    CString text;
    GetLBText(index, text);
    m_pEdit->SetText(text);
    m_pEdit->Invalidate(FALSE);
  }
  return index;
}

int CBitmapComboBox::FindStringExact(int start, LPCWSTR text) const { return m_Items.FindExact(start, text); }

int CBitmapComboBox::SelectString(int start, LPCWSTR text) {
  const int found = FindStringExact(start, text);
  if (found >= 0) SetCurSel(found);
  return found;
}

void CBitmapComboBox::SetWindowText(LPCWSTR text) {
  if (HasEdit()) {
    m_pEdit->SetText(CString(text));
    return;
  }
  const int index = AddString(text);
  if (index >= 0) SetCurSel(index);
}

void CBitmapComboBox::GetWindowText(CString& text) const {
  if (HasEdit()) {
    m_pEdit->GetWindowText(text);
    return;
  }
  GetLBText(m_nCurSel, text);
}

// --- state image ---

int CBitmapComboBox::SetStateImage(int index) {
  CBitmap* image = GetImage(index);
  if (!image) return -1;
  if (image == m_pStateImage) return 1;
  m_pStateImage = image;
  return 0;
}

int CBitmapComboBox::GetStateImageIndex() const {
  for (int i = 0; i < 4; ++i)
    if (m_pStateImage && m_pStateImage == m_Images[static_cast<size_t>(i)]) return i;
  return -1;
}

void CBitmapComboBox::RepaintNow() {
  Invalidate(FALSE);
  UpdateWindow();
}

void CBitmapComboBox::SendCommand(UINT code) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// --- drawing ---

void CBitmapComboBox::UpdateLayout() { m_rcFace = CRect(0, 0, m_szControl.cx, m_szControl.cy); }

void CBitmapComboBox::DrawUnderlay(CDC*, CDC*) {}

void CBitmapComboBox::DrawImageAt(CDC* pDC, CDC* pScratchDC, CBitmap* image, int x, int y, int w) {
  // A missing image is left out rather than read.
  if (!image || !image->GetSafeHandle()) return;
  BITMAP bm{};
  image->GetBitmap(&bm);
  pScratchDC->SelectObject(image);
  pDC->TransparentBlt(x, y, w < 0 ? bm.bmWidth : w, bm.bmHeight, pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
}

void CBitmapComboBox::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  DrawUnderlay(pDC, pScratchDC);
  CRect face = m_rcFace;
  if (m_pStateImage) {
    const int w = WidthOf(m_pStateImage);
    m_rcButton = CRect(m_rcFace.right - w, m_rcFace.top, m_rcFace.right, m_rcFace.bottom);
    DrawImageAt(pDC, pScratchDC, m_pStateImage, m_rcButton.left, m_rcButton.top);
    face.right -= w;
  }
  if (HasEdit()) {
    POINT origin{0, 0};
    m_pEdit->CaptureBackground(pDC, &origin);
    m_pEdit->Invalidate(TRUE);
    return;
  }
  DrawFace(pDC, face, pScratchDC);
}

void CBitmapComboBox::DrawFace(CDC* pDC, const CRect& face, CDC* pScratchDC) {
  CBitmap* leftCap = m_Images[m_bRightToLeft ? 16 : 14];
  CBitmap* rightCap = m_Images[m_bRightToLeft ? 14 : 16];
  const int L = WidthOf(leftCap);
  const int R = face.right - 5 - WidthOf(rightCap);
  DrawImageAt(pDC, pScratchDC, leftCap, face.left, face.top);
  DrawImageAt(pDC, pScratchDC, rightCap, R, face.top);
  DrawImageAt(pDC, pScratchDC, m_Images[15], face.left + L, face.top, std::max(0, R - face.left - L));
  if (!m_Items.Valid(m_nCurSel)) return;
  const int W = m_szControl.cx, H = m_szControl.cy;
  CRect text = m_bRightToLeft ? CRect(61, 10, W - 10, H - 10) : CRect(10, 10, W - 61, H - 10);
  BeginUnmirroredText(pDC);
  switch (GetStateImageIndex()) {
    case 0:
    case 1:
      pDC->SetTextColor(0x282828);
      break;
    case 2:
      pDC->SetTextColor(0xF36200);
      break;
    case 3:
      pDC->SetTextColor(0x8A8A8A);
      break;
    default:
      break;
  }
  const CString item = m_Items.Text(m_nCurSel);
  if (item.Find(L"ColorBar_") < 0) {
    pDC->DrawText(item, &text, m_nTextFormat);
  } else {
    pDC->FillSolidRect(&text, ColorFromBarName(item));
    CBrush black(0);
    pDC->FrameRect(&text, &black);
  }
  EndUnmirroredText(pDC);
}

// --- drop-down ---

void CBitmapComboBox::LendImages(bool lend) {
  if (!m_pDropDown) return;
  CPopupList& list = *m_pDropDown;
  CBitmap* targets[10] = {&list.m_bmUp,      &list.m_bmDown,    &list.m_bmUpDisabled, &list.m_bmDownDisabled,
                          &list.m_bmRows[0], &list.m_bmRows[1], &list.m_bmRows[2],    &list.m_bmRows[3],
                          &list.m_bmRows[4], &list.m_bmRows[5]};
  for (int i = 0; i < 10; ++i) {
    CBitmap* mine = m_Images[4 + static_cast<size_t>(i)];
    if (!mine) continue;  // nothing to lend; the list leaves that picture out
    if (lend) {
      if (HGDIOBJ h = mine->Detach()) targets[i]->Attach(h);
    } else if (HGDIOBJ h = targets[i]->Detach()) {
      mine->Attach(h);
    }
  }
}

void CBitmapComboBox::ShowDropDown() {
  if (!m_Items.Count() || m_pDropDown) return;
  try {
    m_pDropDown = std::make_unique<CPopupList>(this, &m_Items.Texts());
  } catch (const std::bad_alloc&) {
    return;
  }
  CPopupList& list = *m_pDropDown;
  if (m_bRightToLeft) list.m_bRightToLeft = TRUE;
  CRect rc;
  CWnd::GetWindowRect(&rc);
  const int h = HeightOf(m_Images[8]);
  const int rows = GetCount() < kDropRows ? GetCount() : kDropRows;
  list.SetVisibleRows(rows);
  list.m_szDesign = CSize(m_szControl.cx - 67, rows * (h + 5) + 15);
  auto sx = [this](int v) { return static_cast<int>(m_fScaleX * static_cast<float>(v)); };
  auto sy = [this](int v) { return static_cast<int>(m_fScaleY * static_cast<float>(v)); };
  CRect drop(rc.left + sx(m_bRightToLeft ? 62 : 6), rc.bottom + sy(3), rc.right - sx(m_bRightToLeft ? 5 : 61), 0);
  drop.bottom = drop.top + sx(list.m_szDesign.cy);  // the horizontal factor scales the height too
  if (drop.bottom > ::GetSystemMetrics(SM_CYSCREEN)) {
    const int height = drop.Height();
    drop.bottom = rc.top - sy(3);
    drop.top = drop.bottom - height;
    list.m_bOpensBelow = false;
  }
  list.SetListFont(m_pFont);
  list.SetHighlight(m_nCurSel);
  LendImages(true);
  m_bIgnoreKillFocus = true;
  if (!list.CreateEx(0, nullptr, L"Popup List", WS_POPUP | WS_VISIBLE, drop, this, IDC_COMBO_DROPDOWN)) return;
  m_bIgnoreKillFocus = true;
  SetFocus();
  SendCommand(CBN_DROPDOWN);
}

void CBitmapComboBox::DropDownGone() {
  if (!m_pDropDown) return;
  if (m_pDropDown->GetSafeHwnd()) m_pDropDown->DestroyWindow();
  LendImages(false);
  m_pDropDown.reset();
}

void CBitmapComboBox::StopTypeAhead() {
  if (m_nTypeTimer) KillTimer(kTypeTimer);
  m_nTypeTimer = 0;
  m_strTypeAhead.Empty();
}

void CBitmapComboBox::CloseDropDown(BOOL bAccept) {
  const int chosen = (bAccept && m_pDropDown) ? m_pDropDown->GetHighlight() : m_nCurSel;
  if (m_pDropDown && m_pDropDown->GetSafeHwnd()) m_pDropDown->DestroyWindow();
  LendImages(false);
  StopTypeAhead();
  m_pDropDown.reset();
  if (GetParent()) SendCommand(CBN_CLOSEUP);
  if (!bAccept || chosen == m_nCurSel || chosen >= GetCount()) return;
  m_nCurSel = chosen;
  if (HasEdit()) {
    CString text;
    GetLBText(chosen, text);
    m_pEdit->SetText(text);
    m_pEdit->Invalidate(FALSE);
  }
  RepaintNow();
  if (CWnd* parent = GetParent()) {
    parent->UpdateWindow();
    SendCommand(CBN_SELCHANGE);
  }
}

// --- messages ---

int CBitmapComboBox::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  SetStateImage(0);
  if (!(cs->style & CBS_DROPDOWN)) return 0;
  m_rcEdit = m_rcFace;
  m_rcEdit.right -= WidthOf(m_Images[0]);
  AddExcludeRect(&m_rcEdit);
  m_pEdit = std::make_unique<CEditControl>();
  m_pEdit->SetControlSize(m_rcEdit.Width(), m_rcEdit.Height());
  CRect client;
  GetClientRect(&client);
  const CSize design = GetControlSize();
  CRect window = m_rcEdit;
  if (design.cx > 0 && design.cy > 0) {
    window.right = m_rcEdit.right * client.Width() / design.cx;
    window.bottom = m_rcEdit.bottom * client.Height() / design.cy;
  }
  if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, this, IDC_COMBO_EDIT)) return 0;
  auto* font = new CFont;
  font->CreatePointFont(220, L"MS Shell Dlg");
  m_pEdit->SetControlFont(font);
  m_pEdit->m_bOwnFont = TRUE;
  m_pEdit->EnableWindow(TRUE);
  m_pEdit->ShowWindow(SW_SHOW);
  return 0;
}

void CBitmapComboBox::OnSize(UINT type, int cx, int cy) {
  CCommonControl::OnSize(type, cx, cy);
  if (m_pEdit && m_pEdit->GetSafeHwnd()) {
    CRect r(static_cast<int>(static_cast<float>(m_rcEdit.left) * m_fScaleX),
            static_cast<int>(static_cast<float>(m_rcEdit.top) * m_fScaleY),
            static_cast<int>(static_cast<float>(m_rcEdit.right) * m_fScaleX),
            static_cast<int>(static_cast<float>(m_rcEdit.bottom) * m_fScaleY));
    m_pEdit->MoveWindow(&r);
  }
}

void CBitmapComboBox::OnDestroy() {
  CCommonControl::OnDestroy();
  if (m_pDropDown) CloseDropDown(FALSE);
  StopTypeAhead();
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->DestroyWindow();
  m_pEdit.reset();
}

LRESULT CBitmapComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      return OnKey(message, wParam, lParam);
    case WM_POPUPLIST_CLOSED:
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMBO_CHOSEN, static_cast<WPARAM>(GetDlgCtrlID() & 0xFFFF), 0);
      if (m_pDropDown) CloseDropDown(TRUE);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_COMBO_DROPDOWN && HIWORD(wParam) == CBN_DROPDOWN_SCROLLED)
        SendCommand(CBN_DROPDOWN_SCROLLED);
      else if (LOWORD(wParam) == IDC_COMBO_EDIT && HIWORD(wParam) == EN_KILLFOCUS && m_pEdit &&
               reinterpret_cast<HWND>(lParam) == m_pEdit->GetSafeHwnd() &&
               (GetFocus() == m_pEdit.get() || GetFocus() == nullptr))
        SetFocus();  // after Enter in the field; a focus the user moved elsewhere stays there
      break;
    default:
      break;
  }
  return CCommonControl::WindowProc(message, wParam, lParam);
}

LRESULT CBitmapComboBox::OnKey(UINT message, WPARAM key, LPARAM flags) {
  if (m_pDropDown) {
    CPopupList& list = *m_pDropDown;
    const int hi = list.GetHighlight(), count = GetCount();
    if (message == WM_KEYDOWN) {
      switch (key) {
        case VK_ESCAPE:
          CloseDropDown(FALSE);
          break;
        case VK_PRIOR:
          if (count) list.SetHighlight(std::max(0, hi - list.GetVisibleRows()));
          break;
        case VK_NEXT:
          if (count) list.SetHighlight(std::min(hi + list.GetVisibleRows(), count - 1));
          break;
        case VK_UP:
          if (hi - 1 >= 0) list.SetHighlight(hi - 1);
          break;
        case VK_DOWN:
          if (hi + 1 < count) list.SetHighlight(hi + 1);
          break;
        default:
          break;
      }
    } else if (key == VK_RETURN) {
      CloseDropDown(TRUE);
    }
    return 0;
  }
  const bool click = key == VK_RETURN || key == VK_SPACE;
  if (click && message == WM_KEYDOWN) {
    SetStateImage(1);
    RepaintNow();
    return 0;
  }
  if (click && message == WM_KEYUP) {
    SetStateImage(2);
    RepaintNow();
    ShowDropDown();
    return 0;
  }
  if (key == VK_LEFT && message == WM_KEYDOWN && HasEdit()) {
    m_pEdit->SetFocus();
    return 0;
  }
  CWnd* parent = GetParent();
  return parent ? parent->PostMessage(message, key, flags) : 0;
}

void CBitmapComboBox::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (m_pDropDown) {
    if (m_nTypeTimer) KillTimer(kTypeTimer);
    m_nTypeTimer = SetTimer(kTypeTimer, 1000, nullptr);
    m_strTypeAhead += static_cast<WCHAR>(ch);
    const int found = m_Items.FindPrefixNoCase(m_strTypeAhead);
    if (found >= 0) {
      m_pDropDown->SetHighlight(found);
      m_pDropDown->Invalidate(TRUE);
    }
  }
  CCommonControl::OnChar(ch, repeat, flags);
}

void CBitmapComboBox::OnTimer(UINT_PTR id) {
  if (id == kTypeTimer && m_nTypeTimer) StopTypeAhead();
  CCommonControl::OnTimer(id);
}

BOOL CBitmapComboBox::OnMouseWheel(UINT, short delta, CPoint) {
  if (m_pDropDown && m_pDropDown->GetSafeHwnd()) {
    if (delta > 0)
      m_pDropDown->ScrollUp();
    else
      m_pDropDown->ScrollDown();
  }
  return TRUE;
}

void CBitmapComboBox::OnLButtonDown(UINT flags, CPoint pt) {
  if (m_rcFace.PtInRect(ToDesign(pt))) {
    SetFocus();
    SetStateImage(1);
    RepaintNow();
    SetCapture();
  }
  CCommonControl::OnLButtonDown(flags, pt);
}

void CBitmapComboBox::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) {
    SetStateImage(2);
    RepaintNow();
    ReleaseCapture();
    if (m_rcFace.PtInRect(ToDesign(pt))) ShowDropDown();
  }
  CCommonControl::OnLButtonUp(flags, pt);
}

void CBitmapComboBox::OnMouseMove(UINT flags, CPoint pt) {
  const CPoint d = ToDesign(pt);
  if (GetCapture() == this && SetStateImage(m_rcFace.PtInRect(d) ? 1 : 2) == 0) {
    if (HasEdit()) {
      CRect r(static_cast<int>(static_cast<float>(m_rcButton.left) * m_fScaleX),
              static_cast<int>(static_cast<float>(m_rcButton.top) * m_fScaleY),
              static_cast<int>(static_cast<float>(m_rcButton.right) * m_fScaleX),
              static_cast<int>(static_cast<float>(m_rcButton.bottom) * m_fScaleY));
      InvalidateRect(&r, TRUE);
    } else {
      Invalidate(FALSE);
    }
    UpdateWindow();
  }
  if (HasEdit() && m_rcEdit.PtInRect(d) && m_pEdit->GetSafeHwnd() && GetFocus() != m_pEdit.get()) m_pEdit->SetFocus();
  CCommonControl::OnMouseMove(flags, pt);
}

void CBitmapComboBox::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  SetStateImage(2);
  Invalidate(FALSE);
}

void CBitmapComboBox::OnKillFocus(CWnd* newWnd) {
  CCommonControl::OnKillFocus(newWnd);
  SetStateImage(0);
  Invalidate(FALSE);
  if (m_bIgnoreKillFocus) {
    m_bIgnoreKillFocus = false;
    return;
  }
  DropDownGone();
}

void CBitmapComboBox::OnEnable(BOOL enable) {
  CCommonControl::OnEnable(enable);
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->EnableWindow(enable);
  SetStateImage(enable ? 0 : 3);
  Invalidate(FALSE);
}
