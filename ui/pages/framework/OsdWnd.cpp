// OsdWnd.cpp: the on-screen-display item base, the bitmap items and the OSD window.
#include "ui/pages/framework/OsdWnd.h"

#include <cmath>
#include <vector>

#include "engine/control/MorlControl.h"
#include "outside/engine/boundary/Records.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

// The design width is the same for every aspect class; only the height varies, see DesignHeightOf.
constexpr int kDesignWidth = 1280;
constexpr LONG kRendererWidth = 1280, kRendererHeight = 1024;
constexpr wchar_t kClassName[] = L"OSD Window";

// A zeroed 32-bit DIB section (fully transparent); rows run bottom-up when bottomUp.
HBITMAP MakeDib(int width, int height, bool bottomUp, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  // A negative height is how Windows marks top-down rows, which puts the top row first in bits.
  bi.bmiHeader.biHeight = bottomUp ? height : -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // Null on failure, which callers check. The caller owns the bitmap, and bits stays valid only as
  // long as the bitmap does.
  return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Draws bitmap stretched onto rect of dc with per-pixel alpha: pixels that keyed() calls
// transparent are left out, the others are drawn 80 per cent opaque.
template <typename Keyed>
void BlendKeyed(CDC* dc, HBITMAP bitmap, const BITMAP& bm, const CRect& rect, Keyed keyed) {
  // An item without a picture keeps a zeroed BITMAP, so it ends here.
  if (!bitmap || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
  void* bits = nullptr;
  // The pixels are changed in a copy, because the item's own bitmap is needed unchanged for the
  // next draw.
  HBITMAP copy = MakeDib(bm.bmWidth, bm.bmHeight, false, &bits);
  if (!copy) return;
  HDC src = ::CreateCompatibleDC(nullptr);
  HDC dst = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldSrc = ::SelectObject(src, bitmap);
  HGDIOBJ oldDst = ::SelectObject(dst, copy);
  ::BitBlt(dst, 0, 0, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
  ::GdiFlush();
  // GDI may still hold the copy in its batch, so the flush has to come before the pixels are read
  // directly.
  auto* p = static_cast<uint32_t*>(bits);
  for (long i = 0; i < static_cast<long>(bm.bmWidth) * bm.bmHeight; ++i) {
    const BYTE b = p[i] & 0xFF, g = (p[i] >> 8) & 0xFF, r = (p[i] >> 16) & 0xFF;
    // The test sees the source colours, before scaling by alpha and before stretching, so blended
    // edge colours cannot upset it.
    if (keyed(r, g, b)) {
      // Colour and alpha both go to zero: with premultiplied alpha, colour left behind would still
      // be added to the target.
      p[i] = 0;
      continue;
    }
    // Premultiplied at alpha 0.8.
    auto scaled = [](BYTE c) { return static_cast<uint32_t>(c * 204 / 255); };
    // 204 is 80 per cent of 255. A channel of 255 becomes 204 and one of 100 becomes 80;
    // AC_SRC_ALPHA expects channels already multiplied this way.
    p[i] = 204u << 24 | scaled(r) << 16 | scaled(g) << 8 | scaled(b);
  }
  // The constant alpha of 255 adds no further fading, so the alpha of each pixel alone decides.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), dst, 0, 0, bm.bmWidth, bm.bmHeight,
               blend);
  ::SelectObject(src, oldSrc);
  ::SelectObject(dst, oldDst);
  ::DeleteDC(src);
  ::DeleteDC(dst);
  ::DeleteObject(copy);
}

void TransparentStretch(CDC* dc, HBITMAP bitmap, const BITMAP& bm, const CRect& rect, COLORREF key) {
  if (!bitmap) return;
  HDC mem = ::CreateCompatibleDC(dc->GetSafeHdc());
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  ::TransparentBlt(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), mem, 0, 0, bm.bmWidth,
                   bm.bmHeight, key);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
}

}  // namespace

// --- COsdInfo ---

IMPLEMENT_DYNAMIC(COsdInfo, CObject)

COsdInfo::COsdInfo(bool animating, bool stepping, int stepPeriod, const PageHost* host)
    : m_bAnimating(animating), m_bStepping(stepping), m_nStepPeriod(stepPeriod), m_pHost(host) {}

// While a renderer id is held this goes through m_pHost, so the host must still exist. An item
// never handed over does not touch it.
COsdInfo::~COsdInfo() { ClearOsdBitmap(); }

int COsdInfo::DesignHeightOf(int aspectType) {
  switch (aspectType) {
    case 1: return 960;
    case 2: return 720;
    case 3: return 800;
    default: return 1024;
  }
}

void COsdInfo::Draw(CDC* dc) {
  if (m_bBox) DrawBackingBox(dc);
  DrawContentAtDesign(dc);
}

void COsdInfo::DrawLayered(CDC* dc) {
  if (m_bBox) dc->FillSolidRect(&m_rcDesign, 0);
  if (m_pGdiplusFont == nullptr) {
    DrawContentAtDesign(dc);
    return;
  }
  // Text goes through GDI+ (on the same DC, so its transform and clip hold); shapes stay GDI.
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  // If GDI+ cannot take the DC the pointer stays null, and the text helpers fall back to the GDI
  // font.
  m_pLayeredGraphics = graphics.GetLastStatus() == Gdiplus::Ok ? &graphics : nullptr;
  DrawContentAtDesign(dc);
  // The pointer refers to a local object, so it must be cleared before this returns. A null
  // pointer also sends later painted or renderer drawing back to GDI.
  m_pLayeredGraphics = nullptr;
}

// The previous font goes back at the end, so m_Font is not left selected in a DC that the item
// does not own.
void COsdInfo::DrawContentAtDesign(CDC* dc) {
  CFont* old = dc->SelectObject(&m_Font);
  dc->SetTextColor(m_crText);
  dc->SetBkMode(TRANSPARENT);
  DrawContent(dc, m_rcDesign);
  dc->SelectObject(old);
}

void COsdInfo::AppendToRenderer(int) {}

void COsdInfo::UpdateInRenderer() {}

void COsdInfo::DrawBackingBox(CDC* dc) {
  const int w = m_rcDesign.Width(), h = m_rcDesign.Height();
  if (w <= 0 || h <= 0) return;
  HDC target = dc->GetSafeHdc();
  HDC mem = ::CreateCompatibleDC(target);
  // Made from target rather than mem: a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with it would be monochrome too.
  HBITMAP black = ::CreateCompatibleBitmap(target, w, h);
  HGDIOBJ old = ::SelectObject(mem, black);
  RECT all{0, 0, w, h};
  ::FillRect(mem, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::BeginPath(target);
  ::RoundRect(target, m_rcDesign.left, m_rcDesign.top, m_rcDesign.right, m_rcDesign.bottom, 30, 30);
  ::EndPath(target);
  ::SelectClipPath(target, RGN_COPY);
  // Black at alpha 100 of 255 darkens the picture by about 39 per cent: a white pixel of 255 ends
  // near 155. The clip path set above rounds the corners.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 100, 0};
  ::AlphaBlend(target, m_rcDesign.left, m_rcDesign.top, w, h, mem, 0, 0, w, h, blend);
  ::SelectObject(mem, old);
  ::DeleteObject(black);
  ::DeleteDC(mem);
}

// Picks between GDI+ and GDI by the same test as DrawItemText, so a caller comparing the width
// with its rectangle decides on what will be drawn. A failed GDI+ measurement falls through to
// GDI.
int COsdInfo::ItemTextWidth(CDC* dc, const CString& text, CFont* font) {
  if (Gdiplus::Font* layered = m_pLayeredGraphics != nullptr ? GdiplusFontFor(font) : nullptr) {
    const Gdiplus::StringFormat oneLine(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::RectF box;
    // The width is rounded up, 120.2 to 121, so that a text slightly too wide is not taken to fit.
    if (m_pLayeredGraphics->MeasureString(text, text.GetLength(), layered, Gdiplus::RectF(), &oneLine, &box) ==
        Gdiplus::Ok)
      return static_cast<int>(std::ceil(box.Width));
  }
  CFont* old = dc->SelectObject(font ? font : &m_Font);
  SIZE extent{};
  ::GetTextExtentPoint32W(dc->GetSafeHdc(), text, text.GetLength(), &extent);
  dc->SelectObject(old);
  return extent.cx;
}

void COsdInfo::DrawItemText(CDC* dc, const CString& text, const CRect& rect, CFont* font, UINT flags) {
  if (Gdiplus::Font* layered = m_pLayeredGraphics != nullptr ? GdiplusFontFor(font) : nullptr) {
    // The DT_ flags are translated to their GDI+ counterparts, so callers use one set of flags for
    // both paths.
    const int noWrap = (flags & DT_SINGLELINE) != 0 ? Gdiplus::StringFormatFlagsNoWrap : 0;
    Gdiplus::StringFormat format(noWrap | ((flags & DT_NOCLIP) != 0 ? Gdiplus::StringFormatFlagsNoClip : 0));
    // DT_LEFT and DT_TOP are zero and cannot be tested for, so near alignment is what remains when
    // no other flag is set.
    format.SetAlignment((flags & DT_CENTER) != 0  ? Gdiplus::StringAlignmentCenter
                        : (flags & DT_RIGHT) != 0 ? Gdiplus::StringAlignmentFar
                                                  : Gdiplus::StringAlignmentNear);
    format.SetLineAlignment((flags & DT_VCENTER) != 0  ? Gdiplus::StringAlignmentCenter
                            : (flags & DT_BOTTOM) != 0 ? Gdiplus::StringAlignmentFar
                                                       : Gdiplus::StringAlignmentNear);
    const Gdiplus::SolidBrush brush(Gdiplus::Color(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText)));
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                                static_cast<Gdiplus::REAL>(rect.Width()), static_cast<Gdiplus::REAL>(rect.Height()));
    m_pLayeredGraphics->DrawString(text, text.GetLength(), layered, layout, &format, &brush);
    return;
  }
  CFont* old = dc->SelectObject(font ? font : &m_Font);
  dc->SetTextColor(m_crText);
  // DrawText takes a rectangle it may write to, so it gets a copy.
  CRect r = rect;
  dc->DrawText(text, &r, flags);
  dc->SelectObject(old);
}

CString COsdInfo::NumberOrDashes(int n) {
  CString text = L"--";
  // Only zero counts as no value; a negative number is printed with its sign.
  if (n != 0) text.Format(L"%d", n);
  return text;
}

// Draws at design size and leaves the scaling to the rectangle passed with the bitmap. It calls
// DrawContent directly, so the backing box is not part of the renderer's picture.
void COsdInfo::RenderToRenderer(Hand hand, int show) {
  const int w = m_rcDesign.Width(), h = m_rcDesign.Height();
  if (w <= 0 || h <= 0) return;
  void* bits = nullptr;
  HBITMAP bitmap = MakeDib(w, h, true, &bits);
  if (!bitmap) return;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = ::SelectObject(dc.GetSafeHdc(), bitmap);
  dc.SetBkColor(kRendererKey);
  // Whatever DrawContent leaves untouched keeps the key colour and so stays transparent in the
  // video.
  dc.FillSolidRect(0, 0, w, h, kRendererKey);
  CFont* oldFont = dc.SelectObject(&m_Font);
  dc.SetTextColor(m_crText);
  // Opaque text: its background is the key colour too.
  dc.SetBkMode(OPAQUE);
  DrawContent(&dc, CRect(0, 0, w, h));
  // The bitmap is deleted at the end of this method, so its handle is valid only during the
  // hand-over call.
  if (hand == Hand::kAppend) AppendOsdBitmap(bitmap, show);
  else UpdateOsdBitmap(bitmap);
  dc.SelectObject(oldFont);
  ::SelectObject(dc.GetSafeHdc(), oldBitmap);
  dc.DeleteDC();
  ::DeleteObject(bitmap);
}

// Each edge is scaled on its own and truncated. With a reported size of 1920 x 1080 and aspect
// type 2 (height 720) both factors are 1.5, so (100, 40, 300, 80) becomes (150, 60, 450, 120).
CRect COsdInfo::ScaledForRenderer() {
  LONG width = kRendererWidth, height = kRendererHeight;
  CMorlControl* control = m_pHost->config.GetMorlControl();
  LONG w = 0, h = 0;
  // The reported size is used only as a whole: if the call fails or either side is not positive,
  // both defaults stay.
  if (control->GetOsdDesignSize(m_pHost->views.GetCurrentDeviceId(), &w, &h) && w > 0 && h > 0) {
    width = w;
    height = h;
  }
  const float fx = static_cast<float>(width) / kDesignWidth;
  const float fy = static_cast<float>(height) / static_cast<float>(DesignHeightOf(m_pHost->views.GetAspectRatioType()));
  auto sx = [fx](LONG v) { return static_cast<LONG>(static_cast<float>(v) * fx); };
  auto sy = [fy](LONG v) { return static_cast<LONG>(static_cast<float>(v) * fy); };
  return CRect(sx(m_rcDesign.left), sy(m_rcDesign.top), sx(m_rcDesign.right), sy(m_rcDesign.bottom));
}

void COsdInfo::AppendOsdBitmap(HBITMAP bitmap, int show) {
  zoutside::engine::OsdItem item;
  // The record carries the handle as a 32-bit number, which is enough because Windows keeps only
  // 32 significant bits in a GDI handle.
  item.bitmap = HandleToULong(bitmap);
  item.rect = ScaledForRenderer();
  item.colorKey = kRendererKey;
  item.flag = 1;
  item.value = 0;
  item.callerValue = show;
  const zoutside::engine::OsdItemBytes bytes = item.Serialize();
  LONG id = m_nRendererId;
  // A failed hand-over writes no id: the item stays unknown to the renderer.
  if (m_pHost->config.GetMorlControl()->AppendOsdItem(m_pHost->views.GetCurrentDeviceId(), &bytes, &id))
    m_nRendererId = id;
}

// Needs a valid renderer id; UpdateRendered checks for one before it starts the rendering that
// ends here.
void COsdInfo::UpdateOsdBitmap(HBITMAP bitmap) {
  const CRect rect = ScaledForRenderer();
  m_pHost->config.GetMorlControl()->UpdateOsdItem(m_pHost->views.GetCurrentDeviceId(), m_nRendererId, bitmap, &rect);
}

void COsdInfo::ClearOsdBitmap() {
  if (m_nRendererId < 0) return;
  m_pHost->config.GetMorlControl()->ClearOsdItem(m_pHost->views.GetCurrentDeviceId(), m_nRendererId);
  // Back at -1, a second clear does nothing and AppendRendered may hand the item over again.
  m_nRendererId = -1;
}

// --- CLogoOsd ---

IMPLEMENT_DYNAMIC(CLogoOsd, COsdInfo)

CLogoOsd::CLogoOsd(const PageHost* host, HBITMAP bitmap, int mode)
    : COsdInfo(false, false, 0, host), m_nMode(mode), m_hBitmap(bitmap) {
  // Without a bitmap m_bm stays zeroed, and the draw helpers return before using it.
  if (bitmap) ::GetObjectW(bitmap, sizeof m_bm, &m_bm);
}

CLogoOsd::~CLogoOsd() {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

void CLogoOsd::Draw(CDC* dc) {
  if (m_nMode != 0) return;
  TransparentStretch(dc, m_hBitmap, m_bm, m_rcDesign, m_crTransparent);
}

void CLogoOsd::DrawLayered(CDC* dc) {
  // A pixel of (90, 90, 90) vanishes, while (91, 0, 0) is drawn because one channel is above the
  // limit.
  BlendKeyed(dc, m_hBitmap, m_bm, m_rcDesign, [](BYTE r, BYTE g, BYTE b) { return r <= 90 && g <= 90 && b <= 90; });
}

// Reached only through RenderToRenderer, since both DC paths are overridden. Black pixels are
// skipped, so the key colour beneath shows and the renderer makes them transparent.
void CLogoOsd::DrawContent(CDC* dc, const CRect& rect) { TransparentStretch(dc, m_hBitmap, m_bm, rect, 0); }

void CLogoOsd::AppendToRenderer(int show) {
  // Handing over again would replace the stored id, and the first copy could no longer be cleared.
  if (m_nRendererId >= 0) return;
  RenderToRenderer(Hand::kAppend, show);
}

// --- CMarkOsd ---

IMPLEMENT_DYNAMIC(CMarkOsd, COsdInfo)

CMarkOsd::CMarkOsd(const PageHost* host, HBITMAP bitmap) : COsdInfo(false, false, 0, host), m_hBitmap(nullptr) {
  // The member is set to null first, so SetBitmap reads a defined old handle; the null it returns
  // needs no owner.
  SetBitmap(bitmap);
}

HBITMAP CMarkOsd::SetBitmap(HBITMAP bitmap) {
  HBITMAP old = m_hBitmap;
  m_hBitmap = bitmap;
  // Cleared first, so that a null bitmap does not keep the size of the previous picture.
  m_bm = BITMAP{};
  if (bitmap) ::GetObjectW(bitmap, sizeof m_bm, &m_bm);
  return old;
}

// Goes straight to the content, so the box flag has no effect on a mark.
void CMarkOsd::Draw(CDC* dc) { DrawContent(dc, m_rcDesign); }

void CMarkOsd::DrawLayered(CDC* dc) {
  BlendKeyed(dc, m_hBitmap, m_bm, m_rcDesign, [](BYTE r, BYTE g, BYTE b) { return r == 255 && g == 0 && b == 255; });
}

void CMarkOsd::DrawContent(CDC* dc, const CRect& rect) {
  TransparentStretch(dc, m_hBitmap, m_bm, rect, m_crTransparent);
}

// --- COsdWnd ---

COsdWnd::~COsdWnd() {
  // Destroyed here, while the members still exist, because destruction sends messages to this
  // window and an adopted item is freed only afterwards.
  if (m_hWnd) DestroyWindow();
}

void COsdWnd::AdoptItem(std::unique_ptr<COsdInfo> item) {
  // An item adopted earlier is deleted by this assignment, so the plain pointer is set again right
  // after it.
  adopted_ = std::move(item);
  m_pOsdInfo = adopted_.get();
}

BOOL COsdWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // A class chosen by the caller is left alone, along with its menu or id argument.
  if (cs.lpszClass) return CWnd::PreCreateWindow(cs);
  WNDCLASSW wc{};
  if (!::GetClassInfoW(cs.hInstance, kClassName, &wc)) {
    wc = WNDCLASSW{};
    // The item is scaled to the client area, so any change of size needs a full repaint. No
    // background brush is set, as OnEraseBkgnd does the filling.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = cs.hInstance;
    wc.lpszClassName = kClassName;
    if (!::RegisterClassW(&wc)) return FALSE;
  }
  cs.lpszClass = kClassName;
  // No menu and no child id: a popup can be made through the id argument too.
  cs.hMenu = nullptr;
  return TRUE;
}

void COsdWnd::MinimizeAttached() {
  CVideoWnd* view = m_pVideoWnd;
  // Windows without an attached view stop here, so a click on them is only passed on.
  if (!view || !::IsWindow(view->m_hWnd)) return;
  view->Activate();
  view->m_bMinimized = 1;
  view->ShowWindow(SW_HIDE);
  ShowWindow(SW_HIDE);
}

LRESULT COsdWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCOMMAND: {
      HWND parent = ::GetParent(m_hWnd);
      // A posted key is finished here and gets no default handling in this window; without a
      // parent it falls through to CWnd.
      if (parent && ::IsWindow(parent)) return ::PostMessageW(parent, message, wParam, lParam);
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: {
      if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) MinimizeAttached();
      HWND parent = ::GetParent(m_hWnd);
      if (parent && ::IsWindow(parent)) {
        // The halves of lParam are signed: with the mouse captured, a position left of the window
        // can be -5, which would read as 65531 without the cast.
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        RECT r{};
        ::GetWindowRect(m_hWnd, &r);
        // From window to screen, then to the parent's client area: a click at (5, 5) in a window
        // at (200, 100) is (205, 105) on screen. The corner serves as client origin, which holds
        // for a window without a border.
        pt.x += r.left;
        pt.y += r.top;
        ::ScreenToClient(parent, &pt);
        ::PostMessageW(parent, message, wParam, MAKELPARAM(pt.x, pt.y));
      }
      // Unlike keys, mouse messages also get default processing here after being posted.
      return CWnd::DefWindowProc(message, wParam, lParam);
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL COsdWnd::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, m_crBackground);
  // TRUE tells Windows that the background is done.
  return TRUE;
}

// Callers make sure that there is an item. An empty design rectangle is refused, since its sides
// are divisors below.
void COsdWnd::DrawScaled(CDC* dc, SIZE size, bool layered) {
  COsdInfo* item = m_pOsdInfo;
  const CRect design = item->m_rcDesign;
  if (design.Width() <= 0 || design.Height() <= 0) return;
  // A 400 x 100 design in an 800 x 200 window gives factors of 2, so the item keeps drawing in
  // design units.
  XFORM xf{static_cast<float>(size.cx) / static_cast<float>(design.Width()),  0, 0,
           static_cast<float>(size.cy) / static_cast<float>(design.Height()), 0, 0};
  // World transforms work only in GM_ADVANCED mode, so it is set first. COLORONCOLOR drops pixels
  // instead of averaging them, which keeps key colours exact when a bitmap shrinks.
  HDC hdc = dc->GetSafeHdc();
  ::SetGraphicsMode(hdc, GM_ADVANCED);
  ::SetWorldTransform(hdc, &xf);
  ::SetStretchBltMode(hdc, COLORONCOLOR);
  ::SetBkMode(hdc, TRANSPARENT);
  // The rectangle is in page coordinates, but the window shows the item alone, so it is moved to
  // the origin while drawing and put back afterwards for its other users.
  item->m_rcDesign.OffsetRect(-design.left, -design.top);
  if (layered) item->DrawLayered(dc);
  else item->Draw(dc);
  item->m_rcDesign = design;
}

void COsdWnd::OnPaint() {
  // Created before the item check, because it validates the update region; without it Windows
  // would keep sending WM_PAINT to a window with no item.
  CPaintDC dc(this);
  if (!m_pOsdInfo) return;
  CRect client;
  GetClientRect(&client);
  DrawScaled(&dc, SIZE{client.Width(), client.Height()}, false);
}

void COsdWnd::UpdateLayered() {
  if (!m_hWnd || !m_pOsdInfo) return;
  RECT r{};
  GetWindowRect(&r);
  SIZE size{r.right - r.left, r.bottom - r.top};
  if (size.cx <= 0 || size.cy <= 0) return;
  void* bits = nullptr;
  // The canvas starts with alpha zero everywhere, so areas the item does not draw show the video.
  HBITMAP canvas = MakeDib(size.cx, size.cy, false, &bits);
  if (!canvas) return;
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), canvas);
  DrawScaled(&mem, size, true);
  // The target is the window's present position, so the update changes the picture without moving
  // the window.
  POINT src{0, 0}, dst{r.left, r.top};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  HDC screen = ::GetDC(m_hWnd);
  ::UpdateLayeredWindow(m_hWnd, screen, &dst, &size, mem.GetSafeHdc(), &src, 0, &blend, ULW_ALPHA);
  ::ReleaseDC(m_hWnd, screen);
  ::SelectObject(mem.GetSafeHdc(), old);
  mem.DeleteDC();
  ::DeleteObject(canvas);
}
