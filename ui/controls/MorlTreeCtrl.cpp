// MorlTreeCtrl.cpp: layout, drawing, scrolling, pointer and keys of the skinned tree.
#include "ui/controls/MorlTreeCtrl.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int kRow = 40;
constexpr UINT_PTR kDelayTimer = 4097;
constexpr UINT_PTR kRepeatTimer = 4098;

void MoveWithChildren(CMorlTreeCtrlNode* n, int dy) {
  n->rect.OffsetRect(0, dy);
  if (n->expanded)
    for (auto& c : n->children) c->rect.OffsetRect(0, dy);
}
}  // namespace

CMorlTreeCtrl::CMorlTreeCtrl() : CCommonControl(WM_CTLCOLORSTATIC) { m_Images.resize(13, nullptr); }

CMorlTreeCtrl::~CMorlTreeCtrl() = default;

BOOL CMorlTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"", style, rect, parent, id);
}

SIZE CMorlTreeCtrl::ImageSize(int index) const {
  CBitmap* b = m_Images[static_cast<size_t>(index)];
  BITMAP bm{};
  if (b && b->GetSafeHandle()) b->GetBitmap(&bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// --- building ---

void CMorlTreeCtrl::MoveLaterTopLevel(CMorlTreeCtrlNode* after, int dy) {
  bool later = false;
  for (auto& top : m_Root.children) {
    if (later) MoveWithChildren(top.get(), dy);
    if (top.get() == after) later = true;
  }
}

CMorlTreeCtrlNode* CMorlTreeCtrl::InsertItem(LPCWSTR text, int icon, CMorlTreeCtrlNode* parent, HTREEITEM after) {
  if (after != TVI_LAST) return nullptr;
  if (!parent) parent = &m_Root;
  auto node = std::make_unique<CMorlTreeCtrlNode>();
  node->text = text ? text : L"";
  node->icon = icon;
  node->parent = parent;
  if (parent == &m_Root && parent->children.empty()) {
    node->rect.SetRect(0, 0, 285, kRow);
  } else if (!parent->children.empty()) {
    const CMorlTreeCtrlNode& last = *parent->children.back();
    node->rect = last.rect;
    node->rect.OffsetRect(0, kRow * static_cast<int>(last.children.size()) + kRow);
  } else {
    node->rect = parent->rect;
    node->rect.OffsetRect(50, kRow);
    parent->rect.right = 365;
  }
  node->rect.right = node->rect.left + 285;
  CMorlTreeCtrlNode* raw = node.get();
  parent->children.push_back(std::move(node));
  if (parent != &m_Root) MoveLaterTopLevel(parent, kRow);
  return raw;
}

DWORD_PTR CMorlTreeCtrl::SetItemData(CMorlTreeCtrlNode* node, DWORD_PTR flag) {
  DWORD_PTR old = node->groupFlag;
  node->groupFlag = flag;
  return old;
}

const std::vector<CBitmap*>* CMorlTreeCtrl::SetIconMap(const std::vector<CBitmap*>* icons, int slot) {
  const std::vector<CBitmap*>* old = m_pIconList;
  m_IconSlots.insert(m_IconSlots.begin() + std::clamp<std::ptrdiff_t>(slot, 0, static_cast<std::ptrdiff_t>(m_IconSlots.size())),
                     nullptr);
  m_pIconList = icons;
  std::fill(m_IconSlots.begin(), m_IconSlots.end(), nullptr);
  return old;
}

void CMorlTreeCtrl::SetItemIcon(int slot, int n) {
  if (slot < 0 || static_cast<size_t>(slot) >= m_IconSlots.size()) return;
  const bool inList = m_pIconList && n >= 0 && static_cast<size_t>(n) < m_pIconList->size();
  m_IconSlots[static_cast<size_t>(slot)] = inList ? (*m_pIconList)[static_cast<size_t>(n)] : nullptr;
}

CMorlTreeCtrlNode* CMorlTreeCtrl::FindItem(const std::vector<CString>& path) const {
  if (path.empty()) return nullptr;
  const CMorlTreeCtrlNode* at = &m_Root;
  for (const CString& step : path) {
    const CMorlTreeCtrlNode* next = nullptr;
    for (const auto& c : at->children)
      if (c->text == step) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<CMorlTreeCtrlNode*>(at);
}

CMorlTreeCtrlNode* CMorlTreeCtrl::GetChildItem(CMorlTreeCtrlNode* node) const {
  return node && !node->children.empty() ? node->children.front().get() : nullptr;
}

void CMorlTreeCtrl::Toggle(CMorlTreeCtrlNode* group) {
  if (!group || group->parent != &m_Root) return;
  const int span = kRow * static_cast<int>(group->children.size());
  if (group->expanded) {
    for (auto& c : group->children) c->rect.SetRect(c->rect.left, group->rect.top, c->rect.right, group->rect.top);
    MoveLaterTopLevel(group, -span);
  } else {
    int y = group->rect.top + kRow;
    for (auto& c : group->children) {
      c->rect.SetRect(c->rect.left, y, c->rect.right, y + kRow);
      y += kRow;
    }
    MoveLaterTopLevel(group, span);
  }
  group->expanded = !group->expanded;
  if (m_hWnd) {
    SendMessage(WM_TREE_UPDATE);
    Invalidate(FALSE);
  }
}

// --- content and scrolling ---

LRESULT CMorlTreeCtrl::RecomputeContent() {
  if (m_Root.children.empty()) return 160;
  CMorlTreeCtrlNode* chosen = m_Root.children.back().get();
  for (auto it = m_Root.children.rbegin(); it != m_Root.children.rend(); ++it)
    if ((*it)->expanded) {
      chosen = it->get();
      break;
    }
  if (!chosen->children.empty())
    m_nContentHeight = chosen == m_Root.children.back().get() ? chosen->children.back()->rect.bottom
                                                              : m_Root.children.back()->rect.bottom;
  else
    m_nContentHeight = chosen->rect.bottom;
  const SIZE arrow = ImageSize(11);
  const int W = m_szControl.cx, H = m_szControl.cy, w = arrow.cx, h = arrow.cy;
  const int track = H - 2 * h;
  m_nThumbHeight = m_nContentHeight > 0 ? std::max(track * track / m_nContentHeight, 15) : track;
  m_nThumbWidth = w;
  m_ptThumb = CPoint(W - w, h);
  m_rcTravel.SetRect(W - w, h, W, H - h - m_nThumbHeight);
  return 0;
}

void CMorlTreeCtrl::UpdateThumb() {
  const int range = m_nContentHeight - m_szControl.cy;
  m_ptThumb.y = range > 0 ? static_cast<int>(static_cast<double>(m_rcTravel.Height()) * m_nOffset / range) + m_rcTravel.top
                          : m_rcTravel.top;
}

void CMorlTreeCtrl::SetOffset(int offset, bool moveThumb) {
  m_nOffset = std::clamp(offset, 0, std::max(m_nContentHeight - m_szControl.cy, 0));
  if (moveThumb) UpdateThumb();
}

void CMorlTreeCtrl::ShowItem(CMorlTreeCtrlNode* node) {
  if (!node) return;
  if (node->parent && node->parent != &m_Root && !node->parent->expanded) Toggle(node->parent);
  m_pCursor = node;
  if (node->rect.bottom > m_szControl.cy) {
    const int last = m_nContentHeight - m_szControl.cy;
    SetOffset(node->rect.top > last ? last : node->rect.top, true);
  } else if (m_nOffset > 0) {
    SetOffset(0, true);
  }
}

void CMorlTreeCtrl::ScrollIntoView(CMorlTreeCtrlNode* node) {
  if (!node) return;
  while (node->rect.top < m_nOffset) m_nOffset -= kRow;
  while (node->rect.bottom > m_nOffset + m_szControl.cy) m_nOffset += kRow;
  m_nOffset = std::max(m_nOffset, 0);
}

LRESULT CMorlTreeCtrl::ChooseValue(LPARAM value) {
  if (m_Root.children.empty()) return 160;
  for (auto& top : m_Root.children)
    for (auto& item : top->children)
      if (item->value == static_cast<DWORD_PTR>(value)) {
        ShowItem(item.get());
        m_pChosen = item.get();
        Invalidate(FALSE);
        return 0;
      }
  return 22;
}

void CMorlTreeCtrl::Choose(CMorlTreeCtrlNode* node) {
  m_pChosen = node;
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_TREE_CHOICE, static_cast<WPARAM>(node->value), 0);
}

// --- drawing ---

void CMorlTreeCtrl::DrawNode(CDC* dc, CDC* scratch, CMorlTreeCtrlNode* node) {
  CRect r = node->rect;
  r.OffsetRect(0, -m_nOffset);
  if (r.Height() > 0) {
    auto blit = [&](int index, const CRect& to, bool stretch) {
      CBitmap* b = m_Images[static_cast<size_t>(index)];
      if (!b || !b->GetSafeHandle()) return;
      SIZE s = ImageSize(index);
      scratch->SelectObject(b);
      if (stretch) dc->TransparentBlt(to.left, to.top, to.Width(), to.Height(), scratch, 0, 0, s.cx, s.cy, m_crColorKey);
      else dc->TransparentBlt(to.left, to.top, s.cx, s.cy, scratch, 0, 0, s.cx, s.cy, m_crColorKey);
    };
    const bool group = node->IsGroup();
    if (group) {
      if (!node->children.empty()) {
        const int box = node->expanded ? 4 : 0;
        SIZE s = ImageSize(box);
        blit(box, CRect(r.left + (30 - s.cx) / 2, r.top + (40 - s.cy) / 2, 0, 0), false);
      }
      blit(8, CRect(r.left + 30, r.top, 0, 0), false);
    } else if (node == m_pCursor || node == m_pChosen) {
      blit(8, r, true);
    }
    if (!group && node->icon >= 0 && static_cast<size_t>(node->icon) < m_IconSlots.size() && m_pIconList &&
        node->parent && node->parent->expanded) {
      if (CBitmap* icon = m_IconSlots[static_cast<size_t>(node->icon)]; icon && icon->GetSafeHandle()) {
        BITMAP bm{};
        icon->GetBitmap(&bm);
        scratch->SelectObject(icon);
        dc->AlphaBlend(r.left, r.top + (r.Height() - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, scratch, 0, 0,
                       bm.bmWidth, bm.bmHeight, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
      }
    }
    const int shift = (group ? 30 : 0) + (node->icon != -1 ? 30 : 0) + 10;
    CRect text = r;
    if (m_bRightToLeft) {
      text.OffsetRect(-shift, 0);
      dc->SetLayout(0);
    } else {
      text.right -= 30;
      text.OffsetRect(shift, 0);
    }
    dc->SetTextColor(group ? 0x282828 : node == m_pCursor ? 0xFF5A00 : node == m_pChosen ? 0x007DFF : 0xFFFFFF);
    dc->DrawText(node->text, &text, m_nTextFormat);
    if (m_bRightToLeft) dc->SetLayout(LAYOUT_RTL);
  }
  for (auto& c : node->children) DrawNode(dc, scratch, c.get());
}

void CMorlTreeCtrl::DrawScrollBar(CDC* dc, CDC* scratch) {
  m_rcUp.SetRectEmpty();
  m_rcDown.SetRectEmpty();
  m_rcThumb.SetRectEmpty();
  m_rcPageUp.SetRectEmpty();
  m_rcPageDown.SetRectEmpty();
  if (!ScrollBarShown()) return;
  const int W = m_szControl.cx, H = m_szControl.cy;
  const SIZE arrow = ImageSize(11);
  const int w = arrow.cx, h = arrow.cy;
  m_bCanDown = m_nOffset + H < m_nContentHeight;
  m_bCanUp = m_nOffset != 0;
  m_rcUp.SetRect(W - w, 0, W, h);
  m_rcDown.SetRect(W - w, H - h, W, H);
  dc->FillSolidRect(W - w, h, w, H - 2 * h, 0x808080);
  auto blit = [&](int index, const CRect& at) {
    CBitmap* b = m_Images[static_cast<size_t>(index)];
    if (!b || !b->GetSafeHandle()) return;
    SIZE s = ImageSize(index);
    scratch->SelectObject(b);
    dc->TransparentBlt(at.left, at.top, at.Width(), at.Height(), scratch, 0, 0, s.cx, s.cy, m_crColorKey);
  };
  blit(m_bCanUp ? 9 : 11, m_rcUp);
  blit(m_bCanDown ? 10 : 12, m_rcDown);
  m_rcThumb.SetRect(m_ptThumb.x, m_ptThumb.y, m_ptThumb.x + m_nThumbWidth,
                    std::min(m_ptThumb.y + m_nThumbHeight, H - h));
  m_rcPageUp.SetRect(m_rcThumb.left, h, m_rcThumb.right, m_rcThumb.top);
  m_rcPageDown.SetRect(m_rcThumb.left, m_rcThumb.bottom, m_rcThumb.right, H - h);
  dc->FillSolidRect(&m_rcPageUp, m_bUpperPressed && !m_bDragging ? 0xAFAFAF : 0x808080);
  dc->FillSolidRect(&m_rcPageDown, m_bLowerPressed && !m_bDragging ? 0xAFAFAF : 0x808080);
  dc->FillSolidRect(&m_rcThumb, m_bThumbHot ? 0xF36200 : 0xC8C8C8);
  CBrush white(RGB(255, 255, 255));
  dc->FrameRect(&m_rcThumb, &white);
}

void CMorlTreeCtrl::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  COLORREF oldText = pDC->GetTextColor();
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  for (auto& top : m_Root.children) {
    CRect r = top->rect;
    r.OffsetRect(0, -m_nOffset);
    if (r.top >= m_szControl.cy) break;
    DrawNode(pDC, pScratchDC, top.get());
  }
  CPen* oldPen = pDC->SelectObject(&m_LinePen);
  for (auto& top : m_Root.children) {
    if (!top->expanded || top->children.empty()) continue;
    const int x = top->rect.left + 15;
    const CRect& last = top->children.back()->rect;
    pDC->MoveTo(x, top->rect.bottom - m_nOffset);
    pDC->LineTo(x, (last.top + last.bottom) / 2 - m_nOffset);
    for (auto& c : top->children) {
      const int mid = (c->rect.top + c->rect.bottom) / 2 - m_nOffset;
      pDC->MoveTo(x, mid);
      pDC->LineTo(c->rect.left, mid);
    }
  }
  pDC->SelectObject(oldPen);
  DrawScrollBar(pDC, pScratchDC);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
}

// --- pointer ---

CMorlTreeCtrlNode* CMorlTreeCtrl::NodeAt(CPoint p) const {
  std::function<CMorlTreeCtrlNode*(CMorlTreeCtrlNode*)> find = [&](CMorlTreeCtrlNode* n) -> CMorlTreeCtrlNode* {
    if (n->rect.Height() > 0 && n->rect.PtInRect(p)) return n;
    for (auto& c : n->children)
      if (CMorlTreeCtrlNode* f = find(c.get())) return f;
    return nullptr;
  };
  for (auto& top : m_Root.children)
    if (CMorlTreeCtrlNode* f = find(top.get())) return f;
  return nullptr;
}

void CMorlTreeCtrl::StopTimers() {
  KillTimer(kDelayTimer);
  KillTimer(kRepeatTimer);
  m_nDelayTimer = m_nRepeatTimer = 0;
}

void CMorlTreeCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  const CPoint d = ToDesign(pt);
  bool step = false;
  if (m_rcThumb.PtInRect(d)) {
    SetCapture();
    m_ptLastDrag = d;
    m_bDragging = TRUE;
  } else if (m_rcUp.PtInRect(d) && m_bCanUp) {
    SetOffset(m_nOffset - kRow, true);
    step = true;
  } else if (m_rcDown.PtInRect(d) && m_bCanDown) {
    SetOffset(m_nOffset + kRow, true);
    step = true;
  } else if (m_rcPageUp.PtInRect(d) && m_bCanUp) {
    m_bUpperPressed = TRUE;
    SetOffset(m_nOffset - 200, true);
    step = true;
  } else if (m_rcPageDown.PtInRect(d) && m_bCanDown) {
    m_bLowerPressed = TRUE;
    SetOffset(m_nOffset + 200, true);
    step = true;
  } else if (!m_rcUp.PtInRect(d) && !m_rcDown.PtInRect(d) && !m_rcPageUp.PtInRect(d) && !m_rcPageDown.PtInRect(d) &&
             m_pCursor) {
    if (!m_pCursor->children.empty()) Toggle(m_pCursor);
    else Choose(m_pCursor);
    Invalidate(FALSE);
  }
  if (step) {
    m_nDelayTimer = SetTimer(kDelayTimer, 600, nullptr);
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    Invalidate(FALSE);
  }
  CCommonControl::OnLButtonDown(flags, pt);
}

void CMorlTreeCtrl::OnTimer(UINT_PTR id) {
  if (id == kDelayTimer) {
    KillTimer(kDelayTimer);
    m_nDelayTimer = 0;
    m_nRepeatTimer = SetTimer(kRepeatTimer, 50, nullptr);
    return;
  }
  if (id != kRepeatTimer) {
    CCommonControl::OnTimer(id);
    return;
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  const CPoint d = ToDesign(pt);
  if (m_rcPageUp.PtInRect(d) && m_bCanUp) {
    if (d.y < m_rcThumb.bottom) SetOffset(m_nOffset - 200, true);
  } else if (m_rcPageDown.PtInRect(d) && m_bCanDown) {
    if (m_rcThumb.bottom < d.y) SetOffset(m_nOffset + 200, true);
  } else if (m_rcUp.PtInRect(d) && m_bCanUp) {
    SetOffset(m_nOffset - kRow, true);
  } else if (m_rcDown.PtInRect(d) && m_bCanDown) {
    SetOffset(m_nOffset + kRow, true);
  } else {
    return;
  }
  Invalidate(FALSE);
}

void CMorlTreeCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  ReleaseCapture();
  m_bDragging = FALSE;
  StopTimers();
  m_bUpperPressed = m_bLowerPressed = FALSE;
  Invalidate(FALSE);
  CCommonControl::OnLButtonUp(flags, pt);
}

void CMorlTreeCtrl::OnMouseLeave() {
  StopTimers();
  m_bUpperPressed = m_bLowerPressed = FALSE;
  Invalidate(FALSE);
}

void CMorlTreeCtrl::OnMouseMove(UINT flags, CPoint pt) {
  const CPoint d = ToDesign(pt);
  if (m_bDragging) {
    m_ptThumb.y = std::clamp(static_cast<int>(m_ptThumb.y + (d.y - m_ptLastDrag.y)), static_cast<int>(m_rcTravel.top),
                             static_cast<int>(m_rcTravel.bottom));
    const int range = m_nContentHeight - m_szControl.cy;
    if (m_rcTravel.Height() > 0) SetOffset(range * (m_ptThumb.y - m_rcTravel.top) / m_rcTravel.Height(), false);
    m_ptLastDrag = d;
  }
  if (m_rcThumb.PtInRect(d)) {
    m_bThumbHot = TRUE;
    Invalidate(FALSE);
  } else {
    m_bThumbHot = FALSE;
    CMorlTreeCtrlNode* found = NodeAt(CPoint(d.x, d.y + m_nOffset));
    if (found && m_ToolTip.m_hWnd && (!m_ToolTip.IsWindowVisible() || found != m_pCursor))
      m_ToolTip.UpdateTipText(found->text, this);
    if (flags & MK_LBUTTON) {
      m_bUpperPressed = m_rcPageUp.PtInRect(d);
      m_bLowerPressed = m_rcPageDown.PtInRect(d);
      Invalidate(FALSE);
      if (!m_nRepeatTimer) m_nRepeatTimer = SetTimer(kRepeatTimer, 50, nullptr);
      TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      ::TrackMouseEvent(&tme);
    }
    m_pCursor = found;
    if (found) Invalidate(FALSE);
  }
  CCommonControl::OnMouseMove(flags, pt);
}

BOOL CMorlTreeCtrl::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  if (ScrollBarShown()) {
    const int n = delta / -120;
    SetOffset(m_nOffset + (n < 0 ? -kRow : kRow), true);
    Invalidate(FALSE);
  }
  return CCommonControl::OnMouseWheel(flags, delta, pt);
}

// --- keys ---

void CMorlTreeCtrl::KeyPost(WPARAM key) {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_KEYDOWN, key, 0);
}

LRESULT CMorlTreeCtrl::OnKey(UINT message, WPARAM key, LPARAM flags) {
  CWnd* parent = GetParent();
  if (m_Root.children.empty()) return parent ? parent->PostMessage(message, key, flags) : 0;
  if (!m_pCursor) {
    m_pCursor = m_Root.children.front().get();
    Invalidate(FALSE);
    return 0;
  }
  const bool ours = key == VK_RETURN || key == VK_SPACE || key == VK_LEFT || key == VK_RIGHT || key == VK_UP ||
                    key == VK_DOWN;
  if (!ours || (message != WM_KEYDOWN && message != WM_KEYUP)) return parent ? parent->PostMessage(message, key, flags) : 0;
  if (message == WM_KEYUP) return 0;
  CMorlTreeCtrlNode* c = m_pCursor;
  const bool top = c->parent == &m_Root;
  auto siblings = [](CMorlTreeCtrlNode* n) -> std::vector<std::unique_ptr<CMorlTreeCtrlNode>>& { return n->parent->children; };
  auto indexOf = [&](CMorlTreeCtrlNode* n) {
    auto& s = siblings(n);
    return static_cast<int>(std::find_if(s.begin(), s.end(), [n](const auto& p) { return p.get() == n; }) - s.begin());
  };
  switch (key) {
    case VK_RETURN:
      Choose(c);
      break;
    case VK_SPACE:
      KeyPost(VK_SPACE);
      break;
    case VK_LEFT:
      if (c->expanded && !c->children.empty()) Toggle(c);
      else if (top) {
        KeyPost(VK_LEFT);
        m_pCursor = nullptr;
      } else {
        m_pCursor = c->parent;
      }
      break;
    case VK_UP: {
      const int i = indexOf(c);
      if (i > 0) {
        CMorlTreeCtrlNode* n = siblings(c)[static_cast<size_t>(i - 1)].get();
        while (n->expanded && !n->children.empty()) n = n->children.back().get();
        m_pCursor = n;
      } else if (top) {
        KeyPost(VK_UP);
      } else {
        m_pCursor = c->parent;
      }
      ShowItem(m_pCursor);
      break;
    }
    case VK_RIGHT:
      if (!c->children.empty()) {
        if (c->expanded) m_pCursor = c->children.front().get();
        else Toggle(c);
      }
      break;
    case VK_DOWN: {
      CMorlTreeCtrlNode* next = nullptr;
      if (c->expanded && !c->children.empty()) {
        next = c->children.front().get();
      } else {
        for (CMorlTreeCtrlNode* n = c; n && n != &m_Root && !next; n = n->parent) {
          const int i = indexOf(n);
          if (i + 1 < static_cast<int>(siblings(n).size())) next = siblings(n)[static_cast<size_t>(i) + 1].get();
        }
      }
      if (next) m_pCursor = next;
      else KeyPost(VK_DOWN);
      ShowItem(m_pCursor);
      break;
    }
    default:
      break;
  }
  ScrollIntoView(m_pCursor);
  Invalidate(FALSE);
  return 0;
}

int CMorlTreeCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  if (m_ToolTip.Create(this, TTS_ALWAYSTIP)) {
    m_ToolTip.AddTool(this, L"TestTip");
    m_ToolTip.Activate(TRUE);
  }
  return 0;
}

LRESULT CMorlTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Mouse messages reach the tooltip first, double clicks of the left and right buttons excepted.
  if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK && message != WM_LBUTTONDBLCLK &&
      message != WM_RBUTTONDBLCLK && m_ToolTip.m_hWnd) {
    MSG msg{m_hWnd, message, wParam, lParam, 0, {0, 0}};
    m_ToolTip.RelayEvent(&msg);
  }
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      return OnKey(message, wParam, lParam);
    case WM_TREE_SHOW_VALUE:
      return ChooseValue(lParam);
    case WM_TREE_UPDATE:
      return RecomputeContent();
    default:
      return CCommonControl::WindowProc(message, wParam, lParam);
  }
}

void CMorlTreeCtrl::OnDestroy() {
  CCommonControl::OnDestroy();
  StopTimers();
}
