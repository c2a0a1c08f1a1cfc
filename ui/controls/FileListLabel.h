// FileListLabel.h: CFileListLabel, a label showing a list of text lines (or one wrapped text)
// that scrolls up and down by itself when it does not fit.
#pragma once

#include <vector>

#include "ui/controls/Label.h"

// CFileListLabel: lines are laid out once, at the first paint after construction or
// RemoveAllItems (refill as RemoveAllItems then AddItem per line); a line added later is not
// drawn. With style flag 8 content taller than the label scrolls on window timer 1 (30 ms),
// resting 500 ms at each end. User-interface thread only.
class CFileListLabel : public CLabel {
 public:
  // Style flags.
  static constexpr DWORD kLines = 1;
  static constexpr DWORD kPathEllipsis = 2;
  static constexpr DWORD kWrapped = 4;
  static constexpr DWORD kScroll = 8;

  struct Item {
    CString text;
    CRect rect;               // design units, set by the layout
    void* pObject = nullptr;  // not owned; marks the line (drawn in red, "! " before the text)
  };

  CFileListLabel();
  void AddItem(const CString& text, void* pObject);
  BOOL RemoveAllItems();
  DWORD SetListStyle(DWORD dwStyle);
  const std::vector<Item>& GetItems() const { return m_Items; }
  int GetScrollOffset() const { return m_nScrollPos; }
  bool IsScrolling() const { return m_nTimer != 0; }

  COLORREF m_crText = RGB(255, 255, 255);
  int m_nWrapMode = 1;

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

  std::vector<Item> m_Items;
  DWORD m_dwListStyle = kLines;
  UINT_PTR m_nTimer = 0;
  BOOL m_bScrollBack = FALSE;
  int m_nScrollRange = 0;
  int m_nScrollPos = 0;
  BOOL m_bLaidOut = FALSE;

 private:
  void Layout(CDC* pDC);
  void StartTimer();
  void StopTimer();
  // Reverses at an end and rests there (by ticks of the tick count, never blocking the thread).
  void ReachedEnd();
  bool WrappedMode() const { return (m_dwListStyle & kWrapped) && m_nWrapMode == 1; }
  DWORD restUntil_ = 0;
  bool resting_ = false;
};
