// TvEpgListCtl.h: CTvEpgListCtl, the on-screen programme-guide grid (channel rows against
// time), its cell items (CTvEpgOnScrItem) and the channel rows it is given (CEpgCtrlData).
#pragma once

#include <memory>
#include <vector>

#include "engine/program/EpgList.h"
#include "platform/sys/CTime.h"
#include "ui/controls/CommonControl.h"

// CEpgCtrlData: one channel row of the guide page; the page owns the rows and their order.
struct CEpgCtrlData {
  CString m_strName;              // drawn in the name column
  CString m_strText;              // copied into the items
  CEpgList* m_pEpgList = nullptr; // the channel's guide events; borrowed, may be null
  int m_nValue = 0;               // copied into the items
};
using CEpgCtrlDataList = std::vector<std::unique_ptr<CEpgCtrlData>>;

// CTvEpgOnScrItem: one programme cell: its row, text rectangle (design units), a copy of the
// event and of the row's fields, the event's index among the row's events of the shown day and
// the grid start when it was made.
class CTvEpgOnScrItem : public CObject {
 public:
  std::unique_ptr<CTvEpgOnScrItem> Clone() const;

  int m_nRow = 0;  // 1-based row number in the channel list
  CRect m_rcCell;
  std::unique_ptr<CEpgEntry> m_pEvent;
  CString m_strChannelName;
  CString m_strChannelText;
  int m_nChannelValue = 0;
  size_t m_nRowPos = 0;  // index of the row in the channel list
  int m_nEventIndex = -1;
  CTime m_tGridDate;
};

// CTvEpgListCtl: nine bands of the design height: the time scale, then eight channel rows from
// the first row on; 4 design units per minute right of a 196-unit name column. Keeps one current
// cell moved by the arrows; a double-click or the release of Enter on it sends WM_COMMAND (id,
// code 0, the grid's handle) to the parent. Created by the guide page, which owns the channel
// rows and must keep them alive while they are set. User-interface thread; the events are read
// through each list's filtered copy, which locks the list.
class CTvEpgListCtl : public CCommonControl {
 public:
  CTvEpgListCtl();
  ~CTvEpgListCtl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetChannelList(const CEpgCtrlDataList* rows) { m_pChannels = rows; }
  void SetStartTime(CTime t) { m_tStart = t; }
  CTime GetStartTime() const { return m_tStart; }
  // Stored for the page; the drawing colours are fixed.
  void SetTextColor(COLORREF c) { m_crText = c; }
  void SetBkColor(COLORREF c) { m_crBk = c; }
  void SetGridColor(COLORREF c) { m_crGrid = c; }
  // Indexes outside 0..3 change nothing; returns the index.
  int SetItemColor(int index, COLORREF c);
  COLORREF GetItemColor(int index) const { return m_crItems[static_cast<size_t>(index)]; }
  // 0 an hour earlier, 1 a page of rows up, 2 an hour later, 3 a page down; repaints at once.
  void Navigate(int kind);
  const CTvEpgOnScrItem* GetCurrentItem() const { return m_pCurItem.get(); }
  int GetFirstRow() const { return m_nFirstRow; }
  const std::vector<std::unique_ptr<CTvEpgOnScrItem>>& GetCells() const { return m_Cells; }

 protected:
  // A key that reached the grid with a current item: 0 when used, else posted to the parent.
  virtual int OnKey(UINT message, WPARAM key, LPARAM flags);

  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;

 private:
  friend class CTvEpgListCtlTestPeer;

  int X(int64_t t) const;  // design x of a time
  int VisibleMinutes() const;
  // The row's events of the shown day (empty without a list).
  std::unique_ptr<CEpgList> DayEvents(const CEpgCtrlData& row) const;
  void SetCurrent(size_t rowPos, int eventIndex, const CEpgEntry& event);
  bool SelectFirst();
  bool MoveHorizontal(int step);
  bool MoveVertical(int step);
  void HitTest(CPoint pt);
  void Notify();
  void RepaintNow();

  COLORREF m_crText = RGB(255, 255, 255);
  COLORREF m_crBk = RGB(255, 255, 255);
  COLORREF m_crGrid = RGB(255, 255, 255);
  COLORREF m_crItems[4] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
  CPen m_penLine;
  CTime m_tStart;
  const CEpgCtrlDataList* m_pChannels = nullptr;  // the page's
  std::vector<std::unique_ptr<CTvEpgOnScrItem>> m_Cells;
  std::unique_ptr<CTvEpgOnScrItem> m_pCurItem;
  int m_nNameWidth = 196;
  int m_nRowHeight = 0;
  int m_nFirstRow = 0;
};
