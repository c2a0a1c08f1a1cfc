// MorlScrollCtrl.h: CMorlScrollCtrl, the skinned vertical scroll bar of the pages, and the
// interface IMorlScrollCtrl through which its owner sets range, position and line size.
#pragma once

#include <cstdint>

#include "ui/controls/CommonControl.h"

class CResHolder;

// IMorlScrollCtrl: what a page needs of its scroll bar.
class IMorlScrollCtrl {
 public:
  virtual ~IMorlScrollCtrl() = default;
  // Stores the range and puts the thumb back at the top; the maximum must be positive.
  virtual void SetRange(const int& minimum, const int& maximum) = 0;
  virtual void GetRange(int& minimum, int& maximum) = 0;
  // Stores the value only; the bar does not move its thumb for it.
  virtual void SetPos(const int& position) = 0;
  virtual int GetPos() = 0;
  virtual void SetLineSize(const int& size) = 0;
  virtual int GetLineSize() = 0;
};

// CMorlScrollCtrl: up and down arrows from skin images 2112 and 2113 and a flat-coloured track.
// Arrow and page presses move the thumb (auto-repeat: 250 ms, then every 100 ms) but post
// nothing; dragging posts WM_VSCROLL to the parent with numbers in lParam, not a window:
// SB_THUMBTRACK with the signed design-unit distance of each step, SB_THUMBPOSITION with the
// design y of a release over the thumb. Created by the page base on the user-interface thread.
class CMorlScrollCtrl : public CCommonControl, public IMorlScrollCtrl {
 public:
  // resHolder is borrowed and must outlive LoadImages (may be null when images are set directly).
  explicit CMorlScrollCtrl(CResHolder* resHolder);
  // Loads images 2112, 2114, 2113, 2115 into entries 0, 1, 4, 7 (an image the skin lacks leaves
  // an empty bitmap there). Call before Create.
  void LoadImages();
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetRange(const int& minimum, const int& maximum) override;
  void GetRange(int& minimum, int& maximum) override;
  void SetPos(const int& position) override { m_nPos = position; }
  int GetPos() override { return m_nPos; }
  void SetLineSize(const int& size) override { m_nLineSize = size; }
  int GetLineSize() override { return m_nLineSize; }

  CRect GetThumbRect() const { return m_rcThumb; }
  CRect GetTrackRect() const { return m_rcTrack; }
  WORD GetState() const { return m_wState; }

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;

 private:
  CPoint RoundToDesign(CPoint pt) const;
  void MoveThumb(int dy);
  void PlacePageAreas();
  // The press handling, shared by the button and the auto-repeat; false when no timer starts.
  bool Press(CPoint design);
  SIZE ImageSize(int index) const;

  CRect m_rcUp, m_rcDown, m_rcTrack, m_rcTravel, m_rcThumb, m_rcPageUp, m_rcPageDown;
  int m_nLastY = 0;
  CResHolder* m_pResHolder;  // borrowed
  BOOL m_bDragging = FALSE;
  int m_nMin = 0;
  int m_nMax = 0;
  int m_nPos = 0;
  int m_nLineSize = 0;
  WORD m_wState = 0;  // hover 1 up, 2 down, 3 page, 8 thumb; pressed bits 4 upper, 16 lower
};
