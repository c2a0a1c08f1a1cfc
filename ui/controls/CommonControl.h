// CommonControl.h: CCommonControl, the base of every owner-drawn control of the interface.
// Each paint renders the whole control off-screen at its design size, scales it to the window
// with a world transform and copies the result to the screen in one block.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/win/Wnd.h"
#include "ui/controls/ControlClass.h"

// CCommonControl: created by pages and boxes, lives on the user-interface thread that created
// its window. The parent owns the look behind it: after its own paint it calls
// CaptureBackground and invalidates the control; the control asks the parent for its caption
// colour with m_nCtlColorMsg at each paint and dims itself while the parent runs a modal loop.
// Ownership: m_pBackground always; the image table when m_bOwnImages; the font when m_bOwnFont.
class CCommonControl : public CWnd {
 public:
  explicit CCommonControl(UINT nCtlColorMsg);
  ~CCommonControl() override;

  // --- settings written by creators before the window exists ---
  BOOL m_bOwnImages = TRUE;
  BOOL m_bOwnFont = FALSE;
  UINT m_nTextFormat = DT_VCENTER | DT_SINGLELINE;
  BOOL m_bRightToLeft = FALSE;
  bool m_bCacheBackground = true;
  bool m_bDimWhenModal = true;

  // --- design size, images, font ---
  // Stores the design size and calls UpdateLayout; returns the previous size. The scale factors
  // follow at the next WM_SIZE.
  CSize SetControlSize(int cx, int cy);
  CSize SetControlSize(CSize size);
  CSize GetControlSize() const { return m_szControl; }
  // Stores pBitmap (which passes to the control) at nIndex, growing the table when needed;
  // returns the replaced bitmap, owned by the caller from then on (null when the table grew).
  // Calls OnImageSet. A negative index aborts.
  CBitmap* SetImage(int nIndex, CBitmap* pBitmap);
  // The entry at nIndex; an index outside the table aborts.
  CBitmap* GetImage(int nIndex) const;
  int GetImageCount() const { return static_cast<int>(m_Images.size()); }
  // Loads a BMP file at its own size into entry nIndex (inside the table): S_OK; E_INVALIDARG
  // when the file does not load or nIndex is outside the table (the table is then unchanged).
  // An owned previous entry is deleted.
  HRESULT LoadImageFile(int nIndex, LPCWSTR pszPath);
  // Stores the font (calls OnFontChanged when not null); returns the previous one.
  CFont* SetControlFont(CFont* pFont);
  CFont* GetControlFont() const { return m_pFont; }

  // --- background ---
  // With a bitmap (design units; passes to the control) shows its area from pSource's top-left
  // behind the control; null drops it.
  void SetBackground(CBitmap* pBitmap, const RECT* pSource);
  // Called by the parent after its own paint: copies the parent's design area at pPos
  // (design units of pSrcDC's transform) of the control's design size into a window-size cache.
  void CaptureBackground(CDC* pSrcDC, const POINT* pPos, CDC* pScratchDC = nullptr);
  bool HasBackground() const { return m_pBackground != nullptr; }

  // --- layout, layering, redirection ---
  // Design-unit rectangle left out of the final copy (a child window draws itself there).
  void AddExcludeRect(const RECT* pRect);
  // Moves the window to pRect (parent client coordinates; screen ones for a layered popup).
  void MoveControl(const RECT* pRect);
  // Renders the control and hands it to UpdateLayeredWindow; nothing for a non-layered window.
  void UpdateLayered();
  bool IsLayered();
  // Keys, commands and app commands go to pTarget (posted) while it exists; null removes it.
  void SetMessageTarget(CWnd* pTarget) { m_pMsgTarget = pTarget; }
  // The colour drawn as transparent where the control lies over video (a device's overlay key).
  void SetColorKey(COLORREF key) { m_crColorKey = key; }
  float GetScaleX() const { return m_fScaleX; }
  float GetScaleY() const { return m_fScaleY; }
  // A window point in design units (truncated toward zero).
  CPoint ToDesign(CPoint pt) const;
  // A design rectangle in window pixels (each edge scaled and truncated toward zero).
  CRect ToWindow(const RECT& design) const;

 protected:
  // --- hooks for derived controls ---
  // Default empty. Lists recompute row height and page size here.
  virtual void OnFontChanged(CFont* pFont);
  // Default empty. Derived controls place their parts in design units here.
  virtual void UpdateLayout();
  // Draws the control into pDC in design units; pRect is the area to draw. pScratchDC takes the
  // bitmaps copied from; whatever is left selected there is replaced afterwards.
  virtual void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) = 0;
  // Default empty; called after an image table entry changed.
  virtual void OnImageSet(int nIndex, CBitmap* pBitmap);
  // The family's window class, or null for the class library's default class. Derived
  // constructors set it; the base registers, counts and unregisters it.
  void SetFamilyClass(zanti::controls::ControlClass* family) { family_ = family; }
  // Black at constant alpha 100 over pRect of pDC; darkens m_crColorKey the same way.
  void DrawDimLayer(const RECT* pRect, CDC* pDC);
  // Switches text mirroring off for right-to-left controls around their caption drawing.
  void BeginUnmirroredText(CDC* pDC) const;
  void EndUnmirroredText(CDC* pDC) const;
  // Converts a mouse lParam to design units.
  CPoint DesignPoint(LPARAM lParam) const { return ToDesign(CPoint(lParam)); }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMove(int x, int y) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  void OnPrintClient(CDC* pDC);

  COLORREF m_crColorKey = 0xFF00FF;
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;
  UINT m_nCtlColorMsg;
  CRect m_rcBackground;
  bool m_bExternalBackground = false;
  CBitmap* m_pBackground = nullptr;
  CFont* m_pFont = nullptr;
  std::vector<CBitmap*> m_Images;
  CSize m_szControl;
  CSize m_szWindow;
  std::vector<CRect> m_ExcludeRects;
  bool m_bLayered = false;
  CWnd* m_pMsgTarget = nullptr;  // not owned; checked with IsWindow before each use

 private:
  // One render of the pipeline: cache copy over `update` (window pixels), DrawControl over the
  // design area `area`, dimming over `update`. Leaves the rendered bitmap selected in `scratch`.
  void Render(CDC& mem, CDC& scratch, CBitmap& target, const CRect& update, const CRect& area, bool fillKey);
  // Makes the memory and scratch DCs compatible with reference, renders, and hands the rendered
  // picture (window pixels, in the scratch DC) to show.
  void RenderInto(CDC* reference, const CRect& update, const CRect& area, bool fillKey,
                  const std::function<void(CDC& rendered)>& show);
  void ReleaseBackgroundCache();
  bool ParentInModalLoop() const;
  void PostMouseMoveToParent(WPARAM wParam, LPARAM lParam);

  zanti::controls::ControlClass* family_ = nullptr;
  bool counted_ = false;  // this window was counted in family_
};
