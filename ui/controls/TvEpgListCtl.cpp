// TvEpgListCtl.cpp: drawing, navigation, keys and mouse of the programme-guide grid.
#include "ui/controls/TvEpgListCtl.h"

namespace {
// Draws the programme guide and moves its current cell by keys and mouse. Each paint rebuilds
// m_Cells from the channel rows and the events of the grid's day; a click is looked up in those
// cells, while the arrow keys read the events again. Both ways replace m_pCurItem, which the next
// paint highlights by row, event index and day. The grid start and m_nFirstRow decide what is
// visible, and the selection code shifts them to follow the current event.
constexpr int kBands = 9;
constexpr int kRowsShown = kBands - 1;
constexpr int kUnitsPerMinute = 4;
constexpr int kCellInset = 5;
constexpr COLORREF kScaleBand = RGB(136, 136, 136);
constexpr COLORREF kOddBand = RGB(247, 247, 247);
constexpr COLORREF kEvenBand = RGB(216, 224, 232);
constexpr COLORREF kName = RGB(40, 40, 40);
constexpr COLORREF kCurrentFill = RGB(0, 98, 243);
constexpr COLORREF kCurrentFrame = RGB(214, 211, 206);
constexpr UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

CTime StartOfHour(CTime t) { return CTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), 0, 0); }
}  // namespace

// --- CTvEpgOnScrItem ---

std::unique_ptr<CTvEpgOnScrItem> CTvEpgOnScrItem::Clone() const {
  auto copy = std::make_unique<CTvEpgOnScrItem>();
  copy->m_nRow = m_nRow;
  copy->m_rcCell = m_rcCell;
  // The event is copied too, so a clone stays valid after its source cell is gone.
  if (m_pEvent) copy->m_pEvent = std::make_unique<CEpgEntry>(*m_pEvent);
  copy->m_strChannelName = m_strChannelName;
  copy->m_strChannelText = m_strChannelText;
  copy->m_nChannelValue = m_nChannelValue;
  copy->m_nRowPos = m_nRowPos;
  copy->m_nEventIndex = m_nEventIndex;
  copy->m_tGridDate = m_tGridDate;
  return copy;
}

// --- CTvEpgListCtl ---

CTvEpgListCtl::CTvEpgListCtl()
    : CCommonControl(WM_CTLCOLORLISTBOX), m_penLine(PS_SOLID, 2, RGB(0, 0, 0)), m_tStart(CTime::GetCurrentTime()) {}

CTvEpgListCtl::~CTvEpgListCtl() {
  // The window is destroyed here, while this class's members still exist for messages sent during
  // destruction.
  if (m_hWnd) DestroyWindow();
}

BOOL CTvEpgListCtl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

int CTvEpgListCtl::SetItemColor(int index, COLORREF c) {
  if (index >= 0 && index < 4) m_crItems[index] = c;
  return index;
}

int CTvEpgListCtl::X(int64_t t) const {
  // Whole minutes only: 30 minutes after the grid start gives 196 + 120 = 316, and 90 seconds
  // counts as one minute. Times before the start can land left of the name column, so DrawControl
  // clips them.
  return m_nNameWidth + kUnitsPerMinute * static_cast<int>((t - m_tStart.GetTime()) / 60);
}

// A control 1156 units wide shows (1156 - 196) / 4 = 240 minutes.
int CTvEpgListCtl::VisibleMinutes() const { return (m_szControl.cx - m_nNameWidth) / kUnitsPerMinute; }

std::unique_ptr<CEpgList> CTvEpgListCtl::DayEvents(const CEpgCtrlData& row) const {
  if (!row.m_pEpgList) return std::make_unique<CEpgList>();
  // Event indexes used in this class count within this filtered copy, so they mean something only
  // together with the day.
  return row.m_pEpgList->CreateFilteredCopy(m_tStart.GetMonth(), m_tStart.GetDay());
}

void CTvEpgListCtl::RepaintNow() {
  // Without a window there is nothing to paint, but state changes such as those in Navigate still
  // hold.
  if (!m_hWnd) return;
  Invalidate(FALSE);
  UpdateWindow();
}

// --- drawing ---

void CTvEpgListCtl::DrawControl(CDC* pDC, const RECT*, CDC*) {
  const int W = m_szControl.cx;
  // A height of 720 gives bands of 80: the scale at 0, the first channel row at 80.
  const int R = m_szControl.cy / kBands;
  m_nRowHeight = R;
  CPen* oldPen = pDC->SelectObject(&m_penLine);
  for (int k = 0; k < kBands; ++k) {
    pDC->FillSolidRect(0, k * R, W, R, k == 0 ? kScaleBand : (k % 2) ? kOddBand : kEvenBand);
    pDC->MoveTo(0, k * R);
    pDC->LineTo(W, k * R);
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(255, 255, 255));
  BeginUnmirroredText(pDC);
  // Labels start at the first full hour after the grid start: from 10:20 the first is 11:00, at
  // 196 + 160 = 356. The exit test comes after drawing, so a label centred just past the right
  // edge still shows its left half.
  for (CTime t = StartOfHour(m_tStart) + CTimeSpan(0, 1, 0, 0);; t += CTimeSpan(0, 1, 0, 0)) {
    const int x = X(t.GetTime());
    CString label;
    label.Format(L"%02d : %02d", t.GetHour(), t.GetMinute());
    CRect r(x - 60, 0, x + 60, R);
    // Text is drawn unmirrored, so its rectangle is reflected by hand: in a width of 1000, 300 to
    // 500 becomes 500 to 700.
    if (m_bRightToLeft) r = CRect(W - r.right, r.top, W - r.left, r.bottom);
    pDC->DrawText(label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (x >= W) break;
  }
  EndUnmirroredText(pDC);
  // Rebuilt on each paint, so HitTest works on what was last drawn.
  m_Cells.clear();
  if (m_pChannels) {
    const size_t first = static_cast<size_t>(m_nFirstRow);
    // Rows below the eighth fall outside the control: nothing of them would show.
    for (size_t pos = first; pos < m_pChannels->size() && pos < first + kRowsShown; ++pos) {
      const CEpgCtrlData& row = *(*m_pChannels)[pos];
      const int n = static_cast<int>(pos - first) + 1;
      const int top = n * R, bottom = (n + 1) * R;
      pDC->SetTextColor(kName);
      BeginUnmirroredText(pDC);
      CRect name(0, top, m_nNameWidth, bottom);
      if (m_bRightToLeft) name = CRect(W - name.right, top, W - name.left, bottom);
      pDC->DrawText(row.m_strName, &name, DT_CENTER | kCellText);
      EndUnmirroredText(pDC);
      pDC->MoveTo(m_nNameWidth, top);
      pDC->LineTo(m_nNameWidth, bottom);
      // A row without a list shows just its name and has no cells to click.
      if (!row.m_pEpgList) continue;
      std::unique_ptr<CEpgList> day = DayEvents(row);
      const int count = day->GetCount();
      for (int i = 0; i < count; ++i) {
        std::unique_ptr<CEpgEntry> e = day->GetEntry(i);
        // An event ending exactly at the grid start counts as over.
        if (e->m_tEnd <= m_tStart.GetTime()) continue;
        // An event already running is cut off at the name column.
        const int x1 = e->m_tStart < m_tStart.GetTime() ? m_nNameWidth : X(e->m_tStart);
        if (x1 >= W) break;  // this and every later event lie past the right edge
        const int x2 = X(e->m_tEnd);
        // The index repeats from day to day, so the day is compared as well.
        const bool current = m_pCurItem && m_pCurItem->m_nRowPos == pos && m_pCurItem->m_nEventIndex == i &&
                             m_pCurItem->m_tGridDate.GetDay() == m_tStart.GetDay();
        if (current) {
          CRect cell(x1, top, x2, bottom);
          pDC->FillSolidRect(&cell, kCurrentFill);
          CBrush frame(kCurrentFrame);
          pDC->FrameRect(&cell, &frame);
        }
        // This inset rectangle is also the one stored for clicks: a half-hour event at the grid
        // start spans 196 to 316, its text and click area 201 to 311.
        CRect text(x1 + kCellInset, top, x2 - kCellInset, bottom);
        pDC->SetTextColor(current ? RGB(255, 255, 255) : kName);
        BeginUnmirroredText(pDC);
        CRect shown = m_bRightToLeft ? CRect(W - text.right, top, W - text.left, bottom) : text;
        pDC->DrawText(e->m_strTitle, &shown, kCellText | (m_bRightToLeft ? DT_RIGHT : DT_LEFT));
        EndUnmirroredText(pDC);
        pDC->MoveTo(x1, top);
        pDC->LineTo(x1, bottom);
        pDC->MoveTo(x2, top);
        pDC->LineTo(x2, bottom);
        auto item = std::make_unique<CTvEpgOnScrItem>();
        item->m_nRow = static_cast<int>(pos) + 1;
        item->m_rcCell = text;
        // Moves the event into the cell; e must not be used after this.
        item->m_pEvent = std::move(e);
        item->m_strChannelName = row.m_strName;
        item->m_strChannelText = row.m_strText;
        item->m_nChannelValue = row.m_nValue;
        item->m_nRowPos = pos;
        item->m_nEventIndex = i;
        item->m_tGridDate = m_tStart;
        m_Cells.push_back(std::move(item));
      }
    }
  }
  // m_penLine is a member and must not stay selected in the caller's DC.
  pDC->SelectObject(oldPen);
}

// --- navigation ---

void CTvEpgListCtl::Navigate(int kind) {
  const CTime day(m_tStart.GetYear(), m_tStart.GetMonth(), m_tStart.GetDay(), 0, 0, 0);
  switch (kind) {
    case 0:
      // Stops at midnight and never enters the previous day: 10:30 becomes 09:30, 00:30 becomes
      // 00:00.
      m_tStart = m_tStart.GetHour() == 0 ? day : m_tStart - CTimeSpan(0, 1, 0, 0);
      break;
    case 1:
      // Masking the low three bits rounds down to a page of eight before stepping back: 19 becomes
      // 16, then 8. The mask depends on kRowsShown being 8.
      m_nFirstRow = std::max(0, (m_nFirstRow & ~7) - kRowsShown);
      break;
    case 2:
      // From 23:00 on the result is 23:30, so the grid stays within the day.
      m_tStart = m_tStart.GetHour() < 23 ? m_tStart + CTimeSpan(0, 1, 0, 0) : day + CTimeSpan(0, 23, 30, 0);
      break;
    case 3: {
      const int v = (m_nFirstRow & ~7) + kRowsShown;
      if (m_pChannels && static_cast<int>(m_pChannels->size()) >= v) m_nFirstRow = v;
      break;
    }
    default:
      return;
  }
  RepaintNow();
}

void CTvEpgListCtl::SetCurrent(size_t rowPos, int eventIndex, const CEpgEntry& event) {
  // Needs a channel list and a valid rowPos; neither is checked here.
  const CEpgCtrlData& row = *(*m_pChannels)[rowPos];
  auto item = std::make_unique<CTvEpgOnScrItem>();
  item->m_nRow = static_cast<int>(rowPos) + 1;
  item->m_pEvent = std::make_unique<CEpgEntry>(event);
  item->m_strChannelName = row.m_strName;
  item->m_strChannelText = row.m_strText;
  item->m_nChannelValue = row.m_nValue;
  item->m_nRowPos = rowPos;
  item->m_nEventIndex = eventIndex;
  // An event that is already over would not be drawn, so the grid goes back to its start. This
  // comes before m_tGridDate is stored, because the highlight compares that day with the grid's.
  if (m_tStart.GetTime() >= event.m_tEnd) m_tStart = CTime(event.m_tStart);
  item->m_tGridDate = m_tStart;
  m_pCurItem = std::move(item);
  const int rowNumber = static_cast<int>(rowPos) + 1;
  // Scrolls the row into view. With first row 8, row number 8 gives 0 and becomes the bottom row;
  // with first row 0, row number 9 gives 8 and becomes the top row.
  if (rowNumber <= m_nFirstRow) m_nFirstRow = std::max(0, rowNumber - kRowsShown);
  if (rowNumber - m_nFirstRow > kRowsShown) m_nFirstRow = rowNumber - 1;
}

bool CTvEpgListCtl::SelectFirst() {
  if (!m_pChannels) return false;
  // Searches from the top of the whole list, not from the first visible row.
  for (size_t pos = 0; pos < m_pChannels->size(); ++pos) {
    const CEpgCtrlData& row = *(*m_pChannels)[pos];
    if (!row.m_pEpgList) return false;
    std::unique_ptr<CEpgList> day = DayEvents(row);
    for (int i = 0; i < day->GetCount(); ++i) {
      std::unique_ptr<CEpgEntry> e = day->GetEntry(i);
      if (e->m_tEnd >= m_tStart.GetTime()) {
        SetCurrent(pos, i, *e);
        return true;
      }
    }
  }
  return false;
}

bool CTvEpgListCtl::MoveHorizontal(int step) {
  // Relies on WindowProc having checked that a channel list and a current item exist.
  const CEpgCtrlData& row = *(*m_pChannels)[m_pCurItem->m_nRowPos];
  std::unique_ptr<CEpgList> day = DayEvents(row);
  const int target = m_pCurItem->m_nEventIndex + step;
  std::unique_ptr<CEpgEntry> e = day->GetEntry(target);
  // No neighbour on that side: false lets OnKey hand the key to the parent.
  if (!e) return false;
  // An event starting at or past the right edge becomes the new grid start: with 240 minutes
  // visible from 10:00, one at 14:00 moves the grid to 14:00.
  if ((e->m_tStart - m_tStart.GetTime()) / 60 >= VisibleMinutes()) m_tStart = CTime(e->m_tStart);
  const size_t pos = m_pCurItem->m_nRowPos;
  SetCurrent(pos, target, *e);
  return true;
}

bool CTvEpgListCtl::MoveVertical(int step) {
  const int64_t at = m_pCurItem->m_pEvent ? m_pCurItem->m_pEvent->m_tStart : m_tStart.GetTime();
  // The position is signed so that stepping up from row 0 reaches -1 and ends the loop.
  for (long pos = static_cast<long>(m_pCurItem->m_nRowPos) + step;
       pos >= 0 && pos < static_cast<long>(m_pChannels->size()); pos += step) {
    std::unique_ptr<CEpgList> day = DayEvents(*(*m_pChannels)[static_cast<size_t>(pos)]);
    const int count = day->GetCount();
    if (count == 0) continue;  // a row without events of the day is passed over
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<CEpgEntry> e = day->GetEntry(i);
      // The end is exclusive: at 20:00 an event from 19:30 to 20:00 does not match, one from 20:00
      // does.
      if (e->m_tStart <= at && at < e->m_tEnd) {
        if (e->m_tStart >= m_tStart.GetTime()) SetCurrent(static_cast<size_t>(pos), i, *e);
        else m_tStart = CTime(e->m_tStart);  // shown first; the next press selects it
        // True even if only the grid moved, so the key is not passed on as well.
        return true;
      }
    }
    // No event of this row covers the time, so its first event of the day is taken and the grid
    // moves there.
    std::unique_ptr<CEpgEntry> first = day->GetEntry(0);
    m_tStart = CTime(first->m_tStart);
    SetCurrent(static_cast<size_t>(pos), 0, *first);
    return true;
  }
  return false;
}

// --- input ---

void CTvEpgListCtl::Notify() {
  // SendMessage returns only after the parent has handled the command.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

int CTvEpgListCtl::OnKey(UINT message, WPARAM key, LPARAM flags) {
  if (message == WM_KEYUP) {
    if (key == VK_RETURN && m_pCurItem && GetParent()) Notify();
    return 0;
  }
  bool moved = false;
  switch (key) {
    case VK_LEFT: moved = MoveHorizontal(-1); break;
    case VK_RIGHT: moved = MoveHorizontal(1); break;
    case VK_UP: moved = MoveVertical(-1); break;
    case VK_DOWN: moved = MoveVertical(1); break;
    default: break;
  }
  if (moved) return 0;
  // Reached when the key is no arrow or the move found no target.
  if (CWnd* parent = GetParent()) parent->PostMessage(message, key, flags);
  return 1;
}

LRESULT CTvEpgListCtl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    if (!m_pChannels) return 0;
    // The first key only picks a starting cell and is then used up. OnKey's move methods
    // dereference the item, so this test must come before them.
    if (!m_pCurItem) {
      if (SelectFirst()) RepaintNow();
      return 0;
    }
    OnKey(message, wParam, lParam);
    RepaintNow();
    return 0;
  }
  return CCommonControl::WindowProc(message, wParam, lParam);
}

void CTvEpgListCtl::HitTest(CPoint pt) {
  // Cells are stored in design units, so the window point is converted first.
  const CPoint d = ToDesign(pt);
  for (const auto& cell : m_Cells) {
    if (cell->m_rcCell.PtInRect(d)) {
      // A clone, because the next paint clears m_Cells. A click that hits no cell keeps the
      // current item.
      m_pCurItem = cell->Clone();
      return;
    }
  }
}

void CTvEpgListCtl::OnLButtonDown(UINT flags, CPoint pt) {
  // Capture brings the button release here even outside the window; OnLButtonUp gives it back.
  SetCapture();
  HitTest(pt);
  RepaintNow();
  CCommonControl::OnLButtonDown(flags, pt);
}

void CTvEpgListCtl::OnLButtonDblClk(UINT flags, CPoint pt) {
  HitTest(pt);
  Notify();
  CCommonControl::OnLButtonDblClk(flags, pt);
}

void CTvEpgListCtl::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) ::ReleaseCapture();
  CCommonControl::OnLButtonUp(flags, pt);
}
