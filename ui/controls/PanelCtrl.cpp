// PanelCtrl.cpp: rows, drawing, sheen, pointer and keys of the settings panel.
#include "ui/controls/PanelCtrl.h"

#include <algorithm>

#include "ui/controls/ControlMessages.h"

namespace {
constexpr UINT_PTR kSweepTimer = 1;
constexpr UINT kSweepMs = 100;
constexpr int kSweepStep = 10;
constexpr int kCorner = 30;
constexpr int kBoxCorner = 20;
constexpr USHORT kWhite = 0xFFFF;
constexpr USHORT kGrey = 0xD3D3;
constexpr int kDrop = kWhite - kGrey;  // 0x2C2C

TRIVERTEX Vertex(LONG x, LONG y, USHORT r, USHORT g, USHORT b) { return TRIVERTEX{x, y, r, g, b, 0}; }

void GradientRect(CDC* dc, TRIVERTEX a, TRIVERTEX b, ULONG mode) {
  TRIVERTEX v[2] = {a, b};
  GRADIENT_RECT mesh{0, 1};
  dc->GradientFill(v, 2, &mesh, 1, mode);
}

void HorizontalGrey(CDC* dc, int x0, USHORT c0, int x1, USHORT c1, int h) {
  if (x1 <= x0) return;
  GradientRect(dc, Vertex(x0, 0, c0, c0, c0), Vertex(x1, h, c1, c1, c1), GRADIENT_FILL_RECT_H);
}
}  // namespace

zanti::controls::ControlClass CPanelCtrl::s_class{L"Panel Window", CS_VREDRAW | CS_HREDRAW, true};

CPanelCtrl::CPanelCtrl() : CCommonControl(WM_CTLCOLORDLG) {
  m_Images.resize(9, nullptr);
  m_bCacheBackground = false;
  SetFamilyClass(&s_class);
}

CPanelCtrl::~CPanelCtrl() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPanelCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, L"", style, rect, parent, id);
}

BOOL CPanelCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass) return CCommonControl::PreCreateWindow(cs);
  if (!CCommonControl::PreCreateWindow(cs)) return FALSE;
  if (cs.style & WS_POPUP) cs.hMenu = nullptr;  // a popup's id is no menu
  return TRUE;
}

// --- rows ---

int CPanelCtrl::AddItem(LPCWSTR title) {
  if (m_nRows >= kMaxRows) return -1;
  const size_t i = static_cast<size_t>(m_nRows);
  m_Titles[i] = title ? title : L"";
  m_Choices[i].clear();
  m_CurChoice[i] = 0;
  m_rcLeft[i].SetRectEmpty();
  m_rcRight[i].SetRectEmpty();
  return m_nRows++;
}

int CPanelCtrl::AddSubItem(int row, LPCWSTR text) {
  if (!ValidRow(row)) return -1;
  auto& choices = m_Choices[static_cast<size_t>(row)];
  choices.emplace_back(text ? text : L"");
  return static_cast<int>(choices.size()) - 1;
}

int CPanelCtrl::SetItemText(int row, LPCWSTR title) {
  if (!ValidRow(row)) return -1;
  m_Titles[static_cast<size_t>(row)] = title ? title : L"";
  return 1;
}

BOOL CPanelCtrl::SetCurSubItem(int row, int choice) {
  if (!ValidRow(row) || choice < 0 || choice > LastChoice(row)) return FALSE;
  m_CurChoice[static_cast<size_t>(row)] = choice;
  return TRUE;
}

int CPanelCtrl::GetCurSubItem(int row) const { return ValidRow(row) ? m_CurChoice[static_cast<size_t>(row)] : -1; }

BOOL CPanelCtrl::SetSubItemText(int row, int choice, LPCWSTR text) {
  if (!ValidRow(row) || choice < 0 || choice > LastChoice(row)) return FALSE;
  m_Choices[static_cast<size_t>(row)][static_cast<size_t>(choice)] = text ? text : L"";
  return TRUE;
}

void CPanelCtrl::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex == 0 && pBitmap && pBitmap->GetSafeHandle()) {
    BITMAP bm{};
    pBitmap->GetBitmap(&bm);
    m_szArrow = CSize(bm.bmWidth, bm.bmHeight);
  }
  if (nIndex == 2) m_pLeftHighlight = pBitmap;
  if (nIndex == 6) m_pRightHighlight = pBitmap;
}

bool CPanelCtrl::Step(int row, int delta) {
  int& choice = m_CurChoice[static_cast<size_t>(row)];
  const int next = choice + delta;
  if (next < 0 || next > LastChoice(row)) return false;
  choice = next;
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_PANEL_CHANGED, static_cast<WPARAM>((next << 16) | (row & 0xFFFF)), 0);
  return true;
}

void CPanelCtrl::Repaint() {
  if (!m_hWnd) return;
  Invalidate(FALSE);
  UpdateWindow();
}

// --- drawing ---

void CPanelCtrl::ClipToRoundRect(CDC* pDC, int w, int h) {
  // Clip regions are in device pixels: the design rectangle is scaled as the world transform does.
  CRgn round;
  round.CreateRoundRectRgn(0, 0, static_cast<int>(static_cast<float>(w) * m_fScaleX) + 1,
                           static_cast<int>(static_cast<float>(h) * m_fScaleY) + 1,
                           static_cast<int>(kCorner * m_fScaleX), static_cast<int>(kCorner * m_fScaleY));
  pDC->SelectClipRgn(&round);
}

void CPanelCtrl::DrawBackground(CDC* pDC, int w, int h) {
  if (w < 1 || h < 1) return;
  const int p = m_nSweep, e = w / 8, half = w / 2, r = std::max(1, w - e - half);
  // The falling piece from p to p + r and the rising one to p + r + half, wrapped at w.
  struct Piece {
    int x0;
    USHORT c0;
    int x1;
    USHORT c1;
  };
  std::vector<Piece> pieces;
  auto add = [&](int x0, USHORT c0, int x1, USHORT c1, USHORT atEdge) {
    if (x1 <= w) {
      pieces.push_back({x0, c0, x1, c1});
    } else if (x0 >= w) {
      pieces.push_back({x0 - w, c0, x1 - w, c1});
    } else {
      pieces.push_back({x0, c0, w, atEdge});
      pieces.push_back({0, atEdge, x1 - w, c1});
    }
  };
  add(p, kWhite, p + r, kGrey, static_cast<USHORT>(kWhite - (w - p) * kDrop / r));
  add(p + r, kGrey, p + r + half, kWhite, static_cast<USHORT>(kGrey + (w - p - r) * kDrop / std::max(1, half)));
  ClipToRoundRect(pDC, w, h);
  for (const Piece& pc : pieces) HorizontalGrey(pDC, pc.x0, pc.c0, pc.x1, pc.c1, h);
  pDC->FillSolidRect(p - e, 0, e, h, RGB(255, 255, 255));
  if (p - e < 0) pDC->FillSolidRect(w + p - e, 0, e - p, h, RGB(255, 255, 255));
  // The dots take the sheen's colour where they sit, darkened.
  auto shadeAt = [&](int x) -> int {
    int u = ((x - p) % w + w) % w;  // distance behind the sheen's front
    int v = kWhite;
    if (u < r) v = kWhite - u * kDrop / r;
    else if (u < r + half) v = kGrey + (u - r) * kDrop / std::max(1, half);
    return v >> 8;
  };
  for (int x = 6; x < w; x += 20) {
    const int c = static_cast<int>(0.7 * shadeAt(x) + 52);
    for (int y = 11; y < h; y += 20) pDC->FillSolidRect(x, y, 4, 4, RGB(c, c, c));
  }
}

void CPanelCtrl::DrawArrow(CDC* pDC, CDC* pScratchDC, CBitmap* image, const CRect& square) {
  if (!image || !image->GetSafeHandle()) return;
  pScratchDC->SelectObject(image);
  pDC->TransparentBlt(square.left, square.top, square.Width(), square.Height(), pScratchDC, 0, 0, m_szArrow.cx,
                      m_szArrow.cy, m_crColorKey);
}

void CPanelCtrl::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  if (!m_nTimer && m_hWnd) m_nTimer = SetTimer(kSweepTimer, kSweepMs, nullptr);
  const int W = m_szControl.cx, H = m_szControl.cy;
  const COLORREF captionColour = pDC->GetTextColor();  // the parent's answer to the colour query
  pDC->FillSolidRect(0, 0, W, H, m_crBackground);
  DrawBackground(pDC, W, H);
  int titleWidth = 0;
  for (int i = 0; i < m_nRows; ++i)
    titleWidth = std::max(titleWidth, static_cast<int>(pDC->GetTextExtent(m_Titles[static_cast<size_t>(i)]).cx));
  titleWidth += 10;
  const CSize text = pDC->GetTextExtent(L"A", 1);
  const int h = static_cast<int>(1.2 * text.cy);
  const int pitch = h + 10;
  ClipToRoundRect(pDC, W, H);
  const CSize caption = pDC->GetTextExtent(m_strTitle);
  const int band = caption.cy + 20;
  GradientRect(pDC, Vertex(0, 0, 0xFFFF, 0xFFFF, 0), Vertex(W, band, 0xF8F8, 0xB9B9, 0x0F0F), GRADIENT_FILL_RECT_V);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(captionColour);
  CRect captionRect(50, 10, caption.cx + 50, caption.cy + 20);
  pDC->DrawText(m_strTitle, &captionRect, DT_CENTER | DT_SINGLELINE);
  int bottom = band;
  for (int i = 0; i < m_nRows; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int top = bottom + 15;
    bottom = top + pitch;
    pDC->SetTextColor(m_crText);
    CRect title(0, top, titleWidth, bottom);
    pDC->DrawText(m_Titles[k], &title, DT_CENTER | DT_SINGLELINE);
    const int choice = m_CurChoice[k];
    const int last = LastChoice(i);
    CRect left(titleWidth + 10, top, titleWidth + 10 + h, bottom - 10);
    DrawArrow(pDC, pScratchDC,
              choice <= 0 ? m_Images[3] : m_nHotArrow == i ? m_pLeftHighlight : m_Images[0], left);
    m_rcLeft[k] = left;
    CRect right(W - h - 20, top, W - 20, bottom - 10);
    DrawArrow(pDC, pScratchDC,
              choice >= last ? m_Images[7] : m_nHotArrow == m_nRows + i ? m_pRightHighlight : m_Images[4], right);
    m_rcRight[k] = right;
    if (last < 0 || choice < 0 || choice > last) continue;
    CRect box(left.right + 10, top, right.left - 10, bottom - 10);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(box.left, box.top, box.right, box.bottom, kBoxCorner, kBoxCorner);
    if (i == m_nCurRow) {
      GradientRect(pDC, Vertex(box.left + 3, box.top + 3, 0xFFFF, 0xFFFF, 0xFFFF),
                   Vertex(box.right - 2, box.bottom, 0xD3D3, 0xD3D3, 0xD3D3), GRADIENT_FILL_RECT_V);
      pDC->SetTextColor(m_crSelectedText);
    }
    pDC->SelectObject(oldBrush);
    pDC->DrawText(m_Choices[k][static_cast<size_t>(choice)], &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  pDC->SelectClipRgn(nullptr);
}

// --- pointer, keys, sweep ---

void CPanelCtrl::OnMouseMove(UINT flags, CPoint pt) {
  if (GetCapture() != this) {
    const CPoint d = ToDesign(pt);
    m_nHotArrow = -1;
    m_nCurRow = -1;
    for (int i = 0; i < m_nRows; ++i) {
      const size_t k = static_cast<size_t>(i);
      if (m_rcRight[k].PtInRect(d)) {
        m_nHotArrow = m_nRows + i;
        m_nCurRow = i;
        break;
      }
      if (m_rcLeft[k].PtInRect(d)) {
        m_nHotArrow = i;
        m_nCurRow = i;
        break;
      }
      if (CRect(m_rcLeft[k].right + 10, m_rcLeft[k].top, m_rcRight[k].left - 10, m_rcRight[k].bottom).PtInRect(d)) {
        m_nCurRow = i;
        break;
      }
    }
    Repaint();
  }
  CCommonControl::OnMouseMove(flags, pt);
}

void CPanelCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  if (m_nHotArrow >= 0) {
    SetCapture();
    if (m_nHotArrow < m_nRows) m_pLeftHighlight = m_Images[1];
    else m_pRightHighlight = m_Images[5];
    Repaint();
  }
  CCommonControl::OnLButtonDown(flags, pt);
}

void CPanelCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  if (m_nHotArrow >= 0) {
    if (GetCapture() == this) ::ReleaseCapture();
    if (m_nHotArrow < m_nRows) {
      Step(m_nHotArrow, -1);
      m_pLeftHighlight = m_Images[2];
    } else {
      Step(m_nHotArrow - m_nRows, 1);
      m_pRightHighlight = m_Images[6];
    }
    Repaint();
  }
  CCommonControl::OnLButtonUp(flags, pt);
}

bool CPanelCtrl::OnKey(UINT message, WPARAM key, LPARAM) {
  if (message == WM_KEYDOWN) {
    switch (key) {
      case VK_LEFT:
      case VK_RIGHT:
        if (ValidRow(m_nCurRow) && Step(m_nCurRow, key == VK_LEFT ? -1 : 1)) {
          m_nHotArrow = key == VK_LEFT ? m_nCurRow : m_nRows + m_nCurRow;
          Repaint();
        }
        return true;
      case VK_UP:
        if (m_nRows > 0) m_nCurRow = m_nCurRow <= 0 ? m_nRows - 1 : m_nCurRow - 1;
        Repaint();
        return true;
      case VK_DOWN:
        if (m_nRows > 0) m_nCurRow = (m_nCurRow < 0 || m_nCurRow >= m_nRows - 1) ? 0 : m_nCurRow + 1;
        Repaint();
        return true;
      default:
        return false;
    }
  }
  if (message == WM_KEYUP && (key == VK_LEFT || key == VK_RIGHT)) {
    m_nHotArrow = -1;
    Repaint();
    return true;
  }
  return false;
}

LRESULT CPanelCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCOMMAND:
      if (OnKey(message, wParam, lParam)) return 0;
      if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
      return 0;
    default:
      return CCommonControl::WindowProc(message, wParam, lParam);
  }
}

void CPanelCtrl::OnTimer(UINT_PTR id) {
  if (id == kSweepTimer && m_nTimer) {
    CRect client;
    GetClientRect(&client);
    const int left = static_cast<int>(static_cast<float>(client.left) / m_fScaleX + 0.999f);
    const int right = static_cast<int>(static_cast<float>(client.right) / m_fScaleX + 0.999f);
    m_nSweep += kSweepStep;
    if (m_nSweep > right - left) m_nSweep -= right - left;
    Invalidate(FALSE);
  }
  CCommonControl::OnTimer(id);
}

void CPanelCtrl::OnDestroy() {
  CCommonControl::OnDestroy();
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = 0;
}
