// EditControl.cpp: drawing, caret, scrolling and editing of the skinned text field.
#include "ui/controls/EditControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CEditControl, CWnd)

namespace {

constexpr COLORREF kText = 0x282828;
constexpr COLORREF kGrey = 0x8A8A8A;

int Extent(CDC* dc, const CString& s, int from, int count) {
  if (count <= 0) return 0;
  return dc->GetTextExtent(s.GetString() + from, count).cx;
}

TRIVERTEX Vertex(int x, int y, COLORREF c) {
  return TRIVERTEX{x, y, static_cast<USHORT>(GetRValue(c) << 8), static_cast<USHORT>(GetGValue(c) << 8),
                   static_cast<USHORT>(GetBValue(c) << 8), 0};
}

}  // namespace

CEditControl::CEditControl() : CCommonControl(WM_CTLCOLOREDIT) {
  m_Images.resize(1, nullptr);
  m_nTextFormat |= DT_NOPREFIX;
}

BOOL CEditControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

void CEditControl::SetText(const CString& text) {
  settingText_ = true;
  SetWindowText(text);
  settingText_ = false;
  Notify(EN_CHANGE, false);
  m_nCaret = std::min(m_nCaret, GetWindowTextLength());
  UpdateCaret();
}

void CEditControl::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex == 0) m_bHasImage = pBitmap != nullptr;
}

void CEditControl::Notify(UINT code, bool post) {
  CWnd* parent = GetParent();
  if (!parent) return;
  WPARAM w = MAKEWPARAM(GetDlgCtrlID(), code);
  auto l = reinterpret_cast<LPARAM>(m_hWnd);
  if (post)
    parent->PostMessage(WM_COMMAND, w, l);
  else
    parent->SendMessage(WM_COMMAND, w, l);
}

CString CEditControl::ShownText(const CString& text) const {
  if (!m_chPassword) return text;
  return CString(m_chPassword, text.GetLength());
}

// --- drawing ---

void CEditControl::DrawFrame(CDC* pDC, const RECT*, CDC*) {
  const int W = m_szControl.cx, H = m_szControl.cy, r = H / 7;
  const int saved = pDC->SaveDC();
  pDC->BeginPath();
  pDC->RoundRect(0, 0, W - 1, H - 1, 2 * r, 2 * r);
  pDC->EndPath();
  pDC->SelectClipPath(RGN_COPY);
  TRIVERTEX v[6] = {Vertex(0, 0, 0),           Vertex(r, 0, 0x696969),      Vertex(0, r, 0x7F7F7F),
                    Vertex(r, r, m_crFrame),   Vertex(W - 1, r, m_crFrame), Vertex(r, H - 1, m_crFrame)};
  GRADIENT_TRIANGLE corner[2] = {{0, 1, 2}, {1, 2, 3}};
  pDC->GradientFill(v, 6, corner, 2, GRADIENT_FILL_TRIANGLE);
  GRADIENT_RECT top{1, 4};
  pDC->GradientFill(v, 6, &top, 1, GRADIENT_FILL_RECT_V);
  GRADIENT_RECT left{2, 5};
  pDC->GradientFill(v, 6, &left, 1, GRADIENT_FILL_RECT_H);
  pDC->FillSolidRect(r, r, W - r, H - r, m_crFrame);
  // The outline's clip is in window pixels, past the design edge so the stroke is whole.
  CRgn clip;
  if (m_bRightToLeft)
    // NOLINTNEXTLINE(bugprone-integer-division): a tenth in whole pixels
    clip.CreateRectRgn(0, 0, W + static_cast<int>(static_cast<float>(W / 10) * m_fScaleX), H);
  else
    clip.CreateRectRgn(0, 0, static_cast<int>(static_cast<float>(W) * m_fScaleX) + 1,
                       static_cast<int>(static_cast<float>(H) * m_fScaleY) + 1);
  pDC->SelectClipRgn(&clip, RGN_COPY);
  pDC->BeginPath();
  pDC->RoundRect(0, 0, W - 1, H - 1, 2 * r, 2 * r);
  pDC->EndPath();
  pDC->StrokePath();
  pDC->RestoreDC(saved);
}

void CEditControl::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const int W = m_szControl.cx, H = m_szControl.cy;
  if (m_bHasImage) {
    CBitmap* image = m_Images[0];
    BITMAP bm{};
    image->GetBitmap(&bm);
    pScratchDC->SelectObject(image);
    pDC->TransparentBlt(0, 0, W, H, pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
  } else if (m_bSolidFill) {
    pDC->FillSolidRect(pRect, m_crFill);
  } else {
    DrawFrame(pDC, pRect, pScratchDC);
  }

  CString text;
  GetWindowText(text);
  CString shown = ShownText(text);
  CRect rcText(10, 0, W - 10, H);
  if (m_bRightToLeft) m_nTextFormat |= DT_RTLREADING;
  pDC->SetTextColor(IsWindowEnabled() ? kText : kGrey);
  if (shown.IsEmpty() && !m_bFocused) {
    shown = m_strHint;
    pDC->SetTextColor(kGrey);
  }
  if (IsMultiLine()) {
    const int at = std::clamp(m_nCaret, 0, shown.GetLength());
    m_szCaretChar = at > 0 ? pDC->GetTextExtent(shown.GetString() + at - 1, 1) : pDC->GetTextExtent(L" ", 1);
    m_nTextFormat = DT_WORDBREAK | DT_EDITCONTROL;
    pDC->DrawText(shown, &rcText, m_nTextFormat);
    CalcCaretPos(pDC, shown, rcText.Width());
    return;
  }
  DrawSingleLine(pDC, shown, rcText);
}

void CEditControl::DrawSingleLine(CDC* pDC, const CString& shown, const CRect& rcText) {
  const int H = m_szControl.cy;
  if (m_nCaret >= 0) {
    const int at = std::min(m_nCaret, shown.GetLength());
    const int x = Extent(pDC, shown, 0, at);
    // At the end of the text the caret underlines a space's width.
    m_szCaretChar = at < shown.GetLength() ? pDC->GetTextExtent(shown.GetString() + at, 1) : pDC->GetTextExtent(L" ", 1);
    m_ptCaret = CPoint(x + 10, H - (H - m_szCaretChar.cy) / 2);
  }
  if (m_bFocused && Extent(pDC, shown, 0, shown.GetLength()) >= rcText.Width()) {
    ScrollToCaret(pDC, shown, rcText.Width());
    CRect rc = rcText;
    pDC->DrawText(shown.GetString() + m_nFirstVisible, m_nLastVisible - m_nFirstVisible, &rc, m_nTextFormat);
    m_ptCaret.x -= Extent(pDC, shown, 0, m_nFirstVisible);
    return;
  }
  m_nFirstVisible = 0;
  m_nLastVisible = 0;
  CRect rc = rcText;
  pDC->DrawText(shown, &rc, m_nTextFormat);
}

void CEditControl::ScrollToCaret(CDC* pDC, const CString& shown, int wt) {
  const int len = shown.GetLength();
  const int x = m_ptCaret.x, c = m_szCaretChar.cx;
  auto e = [&](int n) { return Extent(pDC, shown, 0, n); };
  auto span = [&](int i, int j) { return Extent(pDC, shown, i, j - i); };
  if (x + c < wt && m_nFirstVisible == 0) {
    int n = 0;
    while (n <= len && e(n) < wt) ++n;
    m_nLastVisible = std::max(0, n - 1);
    fitCount_ = m_nLastVisible;
  }
  if (e(m_nLastVisible) < x + c) {
    while (m_nLastVisible <= len && e(m_nLastVisible) < x + c) ++m_nLastVisible;
    m_nLastVisible = std::clamp(m_nLastVisible - 1, 0, len);
    m_nFirstVisible = m_nLastVisible;
    while (m_nFirstVisible >= 0 && span(m_nFirstVisible, m_nLastVisible) < wt) --m_nFirstVisible;
    m_nFirstVisible = std::min(m_nFirstVisible + 1, m_nLastVisible);
  } else {
    // Back by the fit count until the caret is in view again (Home goes back all the way).
    while (m_nFirstVisible > 0 && m_nCaret < m_nFirstVisible) {
      m_nFirstVisible = std::max(0, m_nFirstVisible - std::max(fitCount_, 1));
      m_nLastVisible -= fitCount_;
      if (len < fitCount_) m_nLastVisible = len;
      m_nLastVisible = std::clamp(m_nLastVisible, m_nFirstVisible, len);
    }
  }
}

void CEditControl::CalcCaretPos(CDC* pDC, const CString& shown, int textWidth) {
  int x = 10, y = 0;
  const int lineHeight = pDC->GetTextExtent(L"?", 1).cy;
  const int upto = std::clamp(m_nCaret, 0, shown.GetLength());
  for (int i = 0; i < upto; ++i) {
    ABC abc{};
    const auto ch = static_cast<UINT>(shown[i]);  // NOLINT(bugprone-signed-char-misuse): a wchar_t, not a char
    if (!pDC->GetCharABCWidths(ch, ch, &abc)) return;
    const bool lineStart = x == 10;
    x += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
    if (lineStart) x -= abc.abcA;
    if (i == shown.GetLength() - 1) x -= abc.abcC;
    if (x >= textWidth) {
      x = 10;
      y += lineHeight;
    }
  }
  m_ptCaret = CPoint(x, y);
}

// --- caret ---

void CEditControl::UpdateCaret() {
  if (!m_hWnd) return;
  Invalidate(FALSE);
  UpdateWindow();
  // Only the focused field owns the thread's one caret; another field must not take it.
  if (!m_bFocused) return;
  const int w = std::max(1, static_cast<int>(static_cast<float>(m_szCaretChar.cx) * m_fScaleX));
  // NOLINTNEXTLINE(bugprone-integer-division): a seventh in whole pixels
  const int h = std::max(1, static_cast<int>(static_cast<float>(m_szCaretChar.cy / 7) * m_fScaleY));
  CreateSolidCaret(w, h);
  int x = static_cast<int>(static_cast<float>(m_ptCaret.x) * m_fScaleX);
  if (m_bRightToLeft) {
    const int shift = m_szControl.cx - 14 * GetWindowTextLength() - 20;
    if (shift >= 0) x += static_cast<int>(static_cast<float>(shift) * m_fScaleX);
  }
  SetCaretPos(CPoint(x, static_cast<int>(static_cast<float>(m_ptCaret.y) * m_fScaleY)));
  ShowCaret();
}

void CEditControl::SetCaret(int index) {
  m_nCaret = index;
  UpdateCaret();
}

// --- messages ---

int CEditControl::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  // Right-to-left text is handled with DT_RTLREADING and DT_RIGHT, not by mirroring.
  if (m_bRightToLeft) ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  if (cs->style & ES_PASSWORD) m_chPassword = L'*';
  return 0;
}

void CEditControl::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  m_bFocused = true;
  m_crFrame = m_crFocus;
  m_nSavedFormat = m_nTextFormat;
  const UINT rtl = m_bRightToLeft ? DT_RIGHT : 0;
  m_nTextFormat = IsMultiLine() ? (DT_WORDBREAK | DT_EDITCONTROL | rtl) : (m_nTextFormat | DT_VCENTER | DT_SINGLELINE | rtl);
  UpdateCaret();
}

void CEditControl::OnKillFocus(CWnd* newWnd) {
  CCommonControl::OnKillFocus(newWnd);
  m_bFocused = false;
  m_crFrame = m_crFill;
  HideCaret();
  m_nTextFormat = m_nSavedFormat;
  Invalidate(FALSE);
  Notify(EN_KILLFOCUS, true);
}

LRESULT CEditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    const int len = GetWindowTextLength();
    const bool leavesField = wParam == VK_UP || wParam == VK_DOWN || (wParam == VK_LEFT && m_nCaret == 0) ||
                             (wParam == VK_RIGHT && m_nCaret >= len);
    if (leavesField) {
      CWnd* parent = GetParent();
      return parent ? parent->PostMessage(message, wParam, lParam) : 0;
    }
  }
  LRESULT result = CCommonControl::WindowProc(message, wParam, lParam);
  if (message == WM_SETTEXT && !settingText_ && m_nCaret > GetWindowTextLength()) {
    // Text replaced from outside: the caret goes back to its end, as SetText would put it.
    SetText(CString(reinterpret_cast<LPCWSTR>(lParam)));
  }
  return result;
}

void CEditControl::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  CString text;
  GetWindowText(text);
  const int len = text.GetLength();
  switch (ch) {
    case VK_TAB:
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_KEYDOWN, VK_TAB, 0);
      break;
    case VK_ESCAPE:
    case VK_DELETE:
      if (m_nCaret < len) {
        text.Delete(m_nCaret, 1);
        SetText(text);
      }
      break;
    case VK_END:
      SetCaret(len);
      break;
    case VK_HOME:
      SetCaret(0);
      break;
    case VK_LEFT:
      if (m_nCaret > 0) SetCaret(m_nCaret - 1);
      break;
    case VK_RIGHT:
      if (m_nCaret < len) SetCaret(m_nCaret + 1);
      break;
    case VK_INSERT:
      m_bOverwrite = !m_bOverwrite;
      break;
    default:
      break;
  }
  CCommonControl::OnKeyDown(ch, repeat, flags);
}

void CEditControl::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_RETURN) {
    m_nTextFormat = m_nSavedFormat;
    Invalidate(FALSE);
    Notify(EN_KILLFOCUS, true);
  }
  CCommonControl::OnKeyUp(ch, repeat, flags);
}

void CEditControl::OnChar(UINT ch, UINT, UINT) {
  CString text;
  GetWindowText(text);
  int caret = std::clamp(m_nCaret, 0, text.GetLength());
  switch (ch) {
    case 8:
      if (caret >= 1) {
        text.Delete(caret - 1, 1);
        --caret;
      }
      break;
    case 9:
    case 10:
    case 13:
    case 27:
      break;
    default:
      if (m_bOverwrite && caret < text.GetLength()) text.Delete(caret, 1);
      text.Insert(caret, static_cast<WCHAR>(ch));
      ++caret;
      break;
  }
  if (text.GetLength() > m_nMaxLength) return;
  settingText_ = true;
  SetWindowText(text);
  settingText_ = false;
  Notify(EN_UPDATE, false);
  m_nCaret = caret;
  UpdateCaret();
}
