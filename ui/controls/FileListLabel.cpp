// FileListLabel.cpp: layout, drawing and self-scrolling of the file-list label.
#include "ui/controls/FileListLabel.h"

#include "platform/sys/Clock.h"

namespace {
zanti::controls::ControlClass g_fileListClass(L"FileListLabelEx", CS_VREDRAW | CS_HREDRAW | CS_PARENTDC);
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollEvery = 30;
constexpr DWORD kRest = 500;
constexpr COLORREF kMarked = 0x0000FF;  // red
}  // namespace

CFileListLabel::CFileListLabel() { SetFamilyClass(&g_fileListClass); }

void CFileListLabel::AddItem(const CString& text, void* pObject) {
  Item item;
  item.text = pObject ? CString(L"! ") + text : text;
  item.pObject = pObject;
  m_Items.push_back(item);
}

BOOL CFileListLabel::RemoveAllItems() {
  m_Items.clear();
  StopTimer();
  m_bLaidOut = FALSE;
  m_bScrollBack = FALSE;
  resting_ = false;
  return TRUE;
}

DWORD CFileListLabel::SetListStyle(DWORD dwStyle) {
  DWORD old = m_dwListStyle;
  m_dwListStyle = dwStyle;
  return old;
}

void CFileListLabel::StartTimer() {
  if (m_nTimer || !m_hWnd) return;
  m_nTimer = SetTimer(kScrollTimer, kScrollEvery, nullptr);
}

void CFileListLabel::StopTimer() {
  if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
  m_nTimer = 0;
}

void CFileListLabel::Layout(CDC* pDC) {
  m_bLaidOut = TRUE;
  const int H = m_szControl.cy, W = m_szControl.cx;
  if (WrappedMode()) {
    m_nTextFormat = (m_nTextFormat | DT_WORDBREAK) & ~static_cast<UINT>(DT_SINGLELINE);
    CRect calc(0, 0, W, H);
    int height = pDC->DrawText(m_Items[0].text, &calc, m_nTextFormat | DT_CALCRECT);
    height = calc.Height() > 0 ? calc.Height() : height;
    if (height > H && (m_dwListStyle & kScroll)) {
      m_nScrollRange = height - H;
      m_nScrollPos = 0;
      StartTimer();
    } else {
      StopTimer();
      m_nScrollPos = 0;
    }
    return;
  }
  int y = 0;
  for (Item& item : m_Items) {
    if (m_dwListStyle & kPathEllipsis) {
      // Shortened in place (the buffer holds 4 more characters, as the call demands); measured
      // only, so the line is not drawn twice.
      std::wstring buffer(item.text.GetString(), static_cast<size_t>(item.text.GetLength()));
      buffer.resize(buffer.size() + 4, L'\0');
      CRect r(0, y, W, y + H);
      pDC->DrawText(buffer.data(), item.text.GetLength(), &r,
                    m_nTextFormat | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
      item.text = CString(buffer.c_str());
    }
    int h = pDC->GetTextExtent(item.text).cy;
    item.rect.SetRect(0, y, W, y + h);
    y += h;
  }
  if (y > H && (m_dwListStyle & kScroll)) StartTimer();
}

void CFileListLabel::DrawControl(CDC* pDC, const RECT*, CDC*) {
  if (!m_Items.empty() && !m_bLaidOut) Layout(pDC);
  const int H = m_szControl.cy;
  COLORREF old = pDC->GetTextColor();
  if (WrappedMode() && (m_dwListStyle & kScroll)) {
    if (!m_Items.empty()) {
      pDC->SetTextColor(m_Items[0].pObject ? kMarked : m_crText);
      CRect rc(0, m_nScrollPos, m_szControl.cx, H);
      pDC->DrawText(m_Items[0].text, &rc, m_nTextFormat);
    }
  } else {
    for (const Item& item : m_Items) {
      if (item.rect.IsRectNull()) continue;  // added after the layout
      const int t = item.rect.top, b = item.rect.bottom;
      CRect rc = item.rect;
      UINT format = 0;
      if (t > 0 && b <= H) {
        format = 0;
      } else if (t > 0 && b > H && t < H) {
        rc.bottom = H;
        format = DT_SINGLELINE;
      } else if (t <= 0 && b > 0) {
        rc.top = 0;
        format = DT_SINGLELINE | DT_BOTTOM;
      } else {
        continue;
      }
      pDC->SetTextColor(item.pObject ? kMarked : m_crText);
      pDC->DrawText(item.text, &rc, format);
    }
  }
  pDC->SetTextColor(old);
}

void CFileListLabel::ReachedEnd() {
  m_bScrollBack = !m_bScrollBack;
  resting_ = true;
  restUntil_ = ::GetTickCount() + kRest;
}

void CFileListLabel::OnTimer(UINT_PTR id) {
  if (id != kScrollTimer) {
    CLabel::OnTimer(id);
    return;
  }
  if (resting_) {
    if (static_cast<int32_t>(::GetTickCount() - restUntil_) < 0) return;
    resting_ = false;
  }
  if (WrappedMode()) {
    if (!m_bScrollBack) {
      if (m_nScrollPos > -m_nScrollRange) --m_nScrollPos;
      if (m_nScrollPos <= -m_nScrollRange) ReachedEnd();
    } else {
      if (m_nScrollPos < 0) ++m_nScrollPos;
      if (m_nScrollPos >= 0) ReachedEnd();
    }
  } else if (!m_Items.empty()) {
    const int H = m_szControl.cy;
    if (!m_bScrollBack) {
      if (m_Items.back().rect.bottom > H) {
        for (Item& i : m_Items) i.rect.OffsetRect(0, -2);
      } else {
        ReachedEnd();
      }
    } else {
      if (m_Items.front().rect.top < 0) {
        for (Item& i : m_Items) i.rect.OffsetRect(0, 2);
      } else {
        ReachedEnd();
      }
    }
  }
  Invalidate(FALSE);
}

void CFileListLabel::OnDestroy() {
  CLabel::OnDestroy();
  StopTimer();
}
