// StyleWnd.h: CStyleWnd, a bar window built from a style description, and CTitleWnd, the title
// bar that moves, maximises and restores its owner.
#pragma once

#include <functional>
#include <memory>

#include "platform/win/ToolTip.h"
#include "platform/win/Wnd.h"
#include "ui/controls/ButtonEx.h"
#include "ui/controls/StyleInfo.h"

// CStyleWnd: a plain window whose buttons, images and region come from a CStyleInfo (owned from
// SetStyle or creation on). It makes one bitmap button per styled button with a control id,
// places every child by its corners (or, when scaled, by one factor), paints the images and
// cuts itself to the region's polygon. Keys and system commands go on to the owner (posted),
// commands are sent to it, mouse moves are posted to it in its coordinates.
// Owned by the main frame's bar code; borrows the owner, which outlives it. UI thread only.
class CStyleWnd : public CWnd {
 public:
  // ownerSupplied: the owner attaches the button objects and image bitmaps before creation.
  CStyleWnd(CWnd* owner, BOOL ownerSupplied, int scaled);
  ~CStyleWnd() override;

  // Takes the style before the window exists (FALSE, nothing changed, afterwards); the previous
  // one goes back through oldStyle when given, else it is deleted.
  BOOL SetStyle(std::unique_ptr<CStyleInfo> style, std::unique_ptr<CStyleInfo>* oldStyle = nullptr);
  CStyleInfo* GetStyle() const { return m_pStyle.get(); }
  // The style's MinWidth / MinHeight (-1 when not given); 0 without a style.
  int GetMinWidth() const { return m_pStyle ? m_pStyle->m_nMinWidth : 0; }
  int GetMinHeight() const { return m_pStyle ? m_pStyle->m_nMinHeight : 0; }
  // The button of the first button element with that control id, or null.
  CButtonEx* GetButtonWnd(int id) const;
  // Prefix of the files the window loads itself (style file; bitmaps outside owner-supplied).
  CString m_strFolder;
  CString m_strFileName;  // the style file loaded at creation when no style was set

 protected:
  // Tooltip, button windows and, outside owner-supplied mode, the image bitmaps.
  virtual void CreateControls();
  // The images' layout rectangles for a client size (Width and Height are edge coordinates).
  virtual void RecalcLayout(int cx, int cy);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) override;

  // Places the windows of one element list by the corner rule in the client rectangle.
  template <typename List>
  void PlaceControls(const List& list);
  void PlaceAllControls();
  // The element's rectangle by its corners in rc (scaled first when the bar is scaled and narrow).
  CRect CalcElementRect(const CPositionInfo& info, const CRect& rc) const;
  // Builds and installs the region from points already turned into client coordinates.
  void InstallRegion(const std::vector<POINT>& points);
  // Leaves the buttons' rectangles out of the paint DC's clip region.
  void ExcludeButtons(CDC* dc, const CRect& client);
  double ScaleFactor(int clientWidth) const;
  // The paint cycle: a white off-screen picture the images are drawn into, the buttons left out
  // of the screen's clip, then the update area (a pixel larger) copied to the screen.
  void PaintBuffered(const std::function<void(CDC* mem, const CRect& client, const CRect& update)>& images);

  BOOL m_bOwnerSupplied;
  HBRUSH m_hHollowBrush = nullptr;  // a stock object: nothing to delete
  std::unique_ptr<CStyleInfo> m_pStyle;
  CWnd* m_pOwner;  // borrowed
  std::unique_ptr<CRgn> m_pRegion;
  int m_nScaled;
  CToolTipCtrl m_ToolTip;

 private:
  void ScaleLayout(int cx, int cy);
  void PaintImages(CDC* mem, const CRect& client, const CRect& update);
};

// CTitleWnd: the title bar ("Title.xml"); drags its owner by the caption, maximises it without a
// sizing border on a double-click and restores it with the border on the next.
class CTitleWnd : public CStyleWnd {
 public:
  CTitleWnd(CWnd* owner, BOOL ownerSupplied, int rightToLeft);

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;

  bool m_bWide = true;  // before the first resize and without a Help button
  bool m_bDblClick = false;
  int m_nRightToLeft;
};
