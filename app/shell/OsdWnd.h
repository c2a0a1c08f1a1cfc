// OsdWnd.h: the small on-screen-display windows of a device view (its mark, logo and minimise
// button) and the bitmap items they show.
#pragma once

#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/win/Wnd.h"

class CMainFrame;
class CMorlControl;
class CVideoWnd;

// COsdInfo: one on-screen-display item: a bitmap shown in its design rectangle (page design
// units, scaled to the view by its owner). Owned by the window that shows it. UI thread.
class COsdInfo {
 public:
  explicit COsdInfo(CMainFrame* frame, HBITMAP bitmap) : m_pFrame(frame), m_hBitmap(bitmap) {}
  virtual ~COsdInfo();
  COsdInfo(const COsdInfo&) = delete;
  COsdInfo& operator=(const COsdInfo&) = delete;

  // Stretches the bitmap over target of dc; nothing without a bitmap.
  virtual void Draw(HDC dc, const CRect& target) const;
  // Hands the item to the device's video renderer once, at rect (view coordinates) with the
  // colour key; 1 when the renderer took it (or had it already).
  int AppendToRenderer(CMorlControl* control, int device, const CRect& rect, COLORREF key);
  HBITMAP GetBitmap() const { return m_hBitmap; }

  CRect m_rcDesign;  // left, top, right, bottom in design units

 protected:
  CMainFrame* m_pFrame;
  HBITMAP m_hBitmap;  // owned; deleted with the item
  LONG m_nRendererId = -1;
  CMorlControl* m_pRenderer = nullptr;  // the control the item was handed to
  int m_nRendererDevice = -1;
};

// CMarkOsd: the view's mark; its bitmap can be swapped.
class CMarkOsd : public COsdInfo {
 public:
  using COsdInfo::COsdInfo;
  // Takes bitmap and returns the one held before (the caller deletes it).
  HBITMAP SwapBitmap(HBITMAP bitmap);
};

// CLogoOsd: the logo and the minimise button; mode 0 window, 1 renderer, 2 layered.
class CLogoOsd : public COsdInfo {
 public:
  CLogoOsd(CMainFrame* frame, HBITMAP bitmap, int mode) : COsdInfo(frame, bitmap), m_nMode(mode) {}
  int m_nMode;
};

// COsdWnd: a popup or child window showing one item over its whole client area. With an owner
// view (the minimise button), a click activates the owner, marks it minimised and hides both.
class COsdWnd : public CWnd {
 public:
  explicit COsdWnd(COLORREF key) : m_crKey(key) {}
  COsdWnd(CVideoWnd* owner, COLORREF key) : m_pOwner(owner), m_crKey(key) {}
  ~COsdWnd() override;

  void SetItem(std::unique_ptr<COsdInfo> item) { m_pItem = std::move(item); }
  COsdInfo* GetItem() const { return m_pItem.get(); }
  // Renders the item into a 32-bit bitmap of the window's size and shows it layered.
  void UpdateLayered();

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  CVideoWnd* m_pOwner = nullptr;
  COLORREF m_crKey;
  std::unique_ptr<COsdInfo> m_pItem;
};
