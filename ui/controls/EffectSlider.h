// EffectSlider.h: CEffectSlider, a horizontal slider with a draggable thumb that reports with
// WM_HSCROLL like a system track bar.
#pragma once

#include "ui/controls/CommonControl.h"

// CEffectSlider: images 0 filled track (left of the thumb), 1 empty track, 2 thumb. Uses the
// class library's default window class. Sends WM_HSCROLL (lParam = its window) to m_pNotify or
// else its parent: SB_THUMBTRACK while a drag changes the value, SB_THUMBPOSITION and
// SB_ENDSCROLL at the release. SetPos and SetRange are ignored while dragging. An empty range
// keeps the thumb at the left end. User-interface thread only.
class CEffectSlider : public CCommonControl {
 public:
  explicit CEffectSlider(CWnd* pNotify);
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetPos(int nPos);
  int GetPos() const { return m_nPos; }
  void SetRange(int nMin, int nMax, BOOL bRedraw);
  CRect GetThumbRect() const { return m_rcThumb; }
  CRect GetTrackRect() const { return m_rcTrack; }

 protected:
  // Drawn first, under the track and thumb. Default empty.
  virtual void DrawLabels(CDC* pDC, const RECT* pRect, CDC* pScratchDC);
  // Places m_rcTrack and m_rcThumb from the design size, the images and the position.
  virtual void PlaceParts();
  // The thumb's left edge for the current position.
  virtual int ThumbLeftForPos() const;

  void UpdateLayout() override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;

  SIZE ImageSize(int nIndex) const;
  void Notify(UINT code, int pos);
  bool Dragging() const { return m_hWnd && GetCapture() == this; }

  CPoint m_ptLast;
  int m_nPos = 0;
  int m_nMin = 0;
  int m_nMax = 100;
  CRect m_rcTrack;
  CRect m_rcThumb;
  CWnd* m_pNotify;  // not owned; null means the parent

 private:
  void MoveTo(CPoint design);
};
