// OsdWnd.h: the on-screen-display item base, the bitmap items of a device view (logo, minimise
// button, mark) and the small window that shows one item over the video.
#pragma once

#include <memory>

#include "platform/base/Object.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Wnd.h"

struct PageHost;
class CVideoWnd;

// COsdInfo: one on-screen-display item over the video. Created by a page or a device view,
// which sets colour, font and design rectangle (page design units) before showing it, and
// deletes it after its window. It reaches the screen drawn on a DC (painted window, page
// surface), drawn into a layered window, or rendered into a bitmap the current device's video
// renderer mixes into the picture. UI thread only.
class COsdInfo : public CObject {
  DECLARE_DYNAMIC(COsdInfo)

 public:
  // Key colour of the bitmaps handed to the renderer: its pixels stay transparent.
  static constexpr COLORREF kRendererKey = 0x101010;

  COsdInfo(bool animating, bool stepping, int stepPeriod, const PageHost* host);
  // Clears the renderer's copy when the item was handed over.
  ~COsdInfo() override;
  COsdInfo(const COsdInfo&) = delete;
  COsdInfo& operator=(const COsdInfo&) = delete;

  // --- kinds override these ---
  // One animation tick; default does nothing.
  virtual void Step() {}
  // The content as one line (the page's status-line text).
  virtual CString GetText() = 0;
  // Draws at the design rectangle on dc: default draws the translucent rounded box when the box
  // flag is set (its clip stays in force), then the content in the item's font and colour.
  virtual void Draw(CDC* dc);
  // Draws for a layered window at the design rectangle: default fills the design rectangle with
  // opaque black when the box flag is set, then draws the content as Draw does. GDI drawing on a
  // transparent 32-bit surface writes opaque pixels, so what is not drawn stays see-through.
  virtual void DrawLayered(CDC* dc);
  // Renders the item and hands it to the renderer once (show value as given, every caller 1);
  // default does nothing. Kinds that support the renderer call AppendRendered.
  virtual void AppendToRenderer(int show);
  // Renders again and replaces the renderer's copy; nothing before a hand-over. Default none.
  virtual void UpdateInRenderer();

  // --- the renderer's copy, always at the frame's current device ---
  // Scale the design rectangle to the renderer's OSD design size (1280 x 1024 when it reports
  // none) and add or replace the copy; a failed add leaves the id at -1.
  void AppendOsdBitmap(HBITMAP bitmap, int show);
  void UpdateOsdBitmap(HBITMAP bitmap);
  void ClearOsdBitmap();
  int GetRendererId() const { return m_nRendererId; }

  // The page design height of the frame's screen aspect class (1 960, 2 720, 3 800, else 1024).
  static int DesignHeightOf(int aspectType);

  COLORREF m_crText = 0xFFFFFF;
  CFont m_Font;  // owned; GDI and renderer paths
  // The layered path's font, in pixels; set by the creator only for a layered window. Without
  // it the layered path draws with m_Font too.
  std::unique_ptr<Gdiplus::Font> m_pGdiplusFont;
  bool m_bBox = true;      // draw a backing box
  bool m_bAnimating;       // the page's step timer runs for this item
  bool m_bStepping;        // the item wants step ticks
  int m_nStepPeriod;       // milliseconds
  CRect m_rcDesign;        // page design units
  int m_nRendererId = -1;  // the renderer's id once handed over

 protected:
  // Draws the content in rect (the design rectangle, or the whole bitmap for the renderer).
  virtual void DrawContent(CDC* dc, const CRect& rect) = 0;
  void DrawBackingBox(CDC* dc);
  // The content at the design rectangle in the item's font and colour, transparent text.
  void DrawContentAtDesign(CDC* dc);
  // A design-sized bitmap in the key colour with the content drawn at the origin; append or
  // update the renderer's copy with it.
  enum class Hand { kAppend, kUpdate };
  void RenderToRenderer(Hand hand, int show);
  // The renderer operations of the kinds that render their content: once, and only after that.
  void AppendRendered(int show) {
    if (m_nRendererId < 0) RenderToRenderer(Hand::kAppend, show);
  }
  void UpdateRendered() {
    if (m_nRendererId >= 0) RenderToRenderer(Hand::kUpdate, 0);
  }
  // The layered path's font standing for one of the item's GDI fonts (null: the base font);
  // null when it has none, so that text keeps the GDI font.
  virtual Gdiplus::Font* GdiplusFontFor(CFont* font) {
    return font == nullptr || font == &m_Font ? m_pGdiplusFont.get() : nullptr;
  }
  // The width of text on one line in font (null: the base font), measured as DrawItemText
  // would draw it.
  int ItemTextWidth(CDC* dc, const CString& text, CFont* font = nullptr);
  // text in rect with the item's colour and font (flags default: centred, single line); in the
  // layered path with the matching GDI+ font when there is one.
  void DrawItemText(CDC* dc, const CString& text, const CRect& rect, CFont* font = nullptr,
                    UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // "%d" of n, or "--" for 0; and the label, a blank and that.
  static CString NumberOrDashes(int n);
  static CString LabelAndNumber(const CString& label, int n) { return label + L" " + NumberOrDashes(n); }
  // The renderer rectangle of the design rectangle, scaled to the renderer's OSD design size.
  CRect ScaledForRenderer();

  const PageHost* m_pHost;  // the frame's roles; not owned, outlives the item

 private:
  Gdiplus::Graphics* m_pLayeredGraphics = nullptr;  // while DrawLayered draws with a GDI+ font
};

// CLogoOsd: a bitmap whose black parts are transparent: the view's logo and minimise button.
// Display mode 0 painted window, 1 renderer OSD, 2 layered window; it draws on a DC only in 0.
class CLogoOsd : public COsdInfo {
  DECLARE_DYNAMIC(CLogoOsd)

 public:
  // Takes bitmap (deleted with the item).
  CLogoOsd(const PageHost* host, HBITMAP bitmap, int mode);
  ~CLogoOsd() override;
  CString GetText() override { return CString(); }
  void Draw(CDC* dc) override;
  // Every pixel whose red, green and blue are each 90 or less is transparent, the rest is drawn
  // 80 per cent opaque.
  void DrawLayered(CDC* dc) override;
  void AppendToRenderer(int show) override;
  HBITMAP GetBitmap() const { return m_hBitmap; }

  COLORREF m_crTransparent = 0;
  int m_nMode;

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;

 private:
  HBITMAP m_hBitmap;
  BITMAP m_bm{};
};

// CMarkOsd: the view's state mark, magenta transparent; never handed to the renderer. The view
// owns the bitmaps and swaps the picture without remaking the item.
class CMarkOsd : public COsdInfo {
  DECLARE_DYNAMIC(CMarkOsd)

 public:
  CMarkOsd(const PageHost* host, HBITMAP bitmap);
  CString GetText() override { return CString(); }
  void Draw(CDC* dc) override;
  // Exactly magenta is transparent; the rest is drawn 80 per cent opaque.
  void DrawLayered(CDC* dc) override;
  // Takes bitmap (not owned) and returns the one held before, which the caller still owns.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const { return m_hBitmap; }

  COLORREF m_crTransparent = 0xFF00FF;

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;

 private:
  HBITMAP m_hBitmap;
  BITMAP m_bm{};
};

// COsdWnd: the window of one item, in one of three forms its creator chooses: a layered popup
// (the creator calls UpdateLayered after every change), a painted popup, or a child of the
// device's video surface. It does not own its item unless given one with AdoptItem. With an
// attached view (the minimise button), a click makes the view current, marks it minimised and
// hides both. Keys and mouse messages go on to the parent. UI thread.
class COsdWnd : public CWnd {
 public:
  explicit COsdWnd(COLORREF background) : m_crBackground(background) {}
  COsdWnd(CVideoWnd* attached, COLORREF background) : m_crBackground(background), m_pVideoWnd(attached) {}
  ~COsdWnd() override;

  // Borrowed: the item must outlive the window or be detached with nullptr.
  void SetOsdInfo(COsdInfo* item) { m_pOsdInfo = item; }
  // The window keeps the item and deletes it with itself (the device view's items).
  void AdoptItem(std::unique_ptr<COsdInfo> item);
  COsdInfo* GetItem() const { return m_pOsdInfo; }
  // Draws the item scaled to the window into a 32-bit surface and shows it with per-pixel alpha.
  void UpdateLayered();

  // Names the "OSD Window" class (registered on first use) and drops the menu or child id.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;

  COLORREF m_crBackground;

 private:
  // Draws the item at the origin of dc, scaled from its design size to size.
  void DrawScaled(CDC* dc, SIZE size, bool layered);
  void MinimizeAttached();

  COsdInfo* m_pOsdInfo = nullptr;  // not owned unless adopted
  std::unique_ptr<COsdInfo> adopted_;
  CVideoWnd* m_pVideoWnd = nullptr;  // not owned
};
