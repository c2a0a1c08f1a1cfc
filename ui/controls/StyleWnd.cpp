// StyleWnd.cpp: creation, layout, painting and message forwarding of the style windows.
#include "ui/controls/StyleWnd.h"

#include <cmath>

#include "app/config/CommandIds.h"
#include "platform/gdiplus/GdiPlus.h"

namespace ids = zanti::ids;

namespace {
constexpr DWORD kToolTipStyle = 0x43;  // always tip, no prefix, balloon
constexpr int kRtlImageShift = 122;
// Compared with the image's name, not its control id. CTitleWnd::OnPaint leaves this image out
// while m_bWide is false.
const wchar_t kWideOnlyImage[] = L"1001";

// Halves round away from zero: a factor of 0.5 turns 5 into 3 and -5 into -3.
int Scale(double f, int v) { return static_cast<int>(std::lround(f * v)); }

// The corner of rc that a corner code names; false for none.
bool CornerPoint(int corner, const CRect& rc, POINT* pt) {
  switch (corner) {
    case kCornerUpperLeft: *pt = {rc.left, rc.top}; return true;
    case kCornerUpperRight: *pt = {rc.right, rc.top}; return true;
    case kCornerDownLeft: *pt = {rc.left, rc.bottom}; return true;
    case kCornerDownRight: *pt = {rc.right, rc.bottom}; return true;
    default: return false;
  }
}

// Rectangles that merely share an edge count as meeting. That can cost a needless draw but does
// not miss one.
bool Meets(const CRect& a, const CRect& b) {  // edges inclusive
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
}  // namespace

// --- CStyleWnd ---

CStyleWnd::CStyleWnd(CWnd* owner, BOOL ownerSupplied, int scaled)
    : m_bOwnerSupplied(ownerSupplied), m_pOwner(owner), m_nScaled(scaled) {}

CStyleWnd::~CStyleWnd() {
  // Parts of derived classes are already gone here, so messages sent while the window is destroyed
  // reach the overrides of this class, not those of CTitleWnd.
  if (m_hWnd) DestroyWindow();
}

// Works only before the window exists, because OnCreate makes the child buttons from the style. On
// refusal the style passed in is destroyed with the parameter. Without oldStyle the previous style
// is deleted on return.
BOOL CStyleWnd::SetStyle(std::unique_ptr<CStyleInfo> style, std::unique_ptr<CStyleInfo>* oldStyle) {
  if (m_hWnd) return FALSE;
  std::unique_ptr<CStyleInfo> previous = std::move(m_pStyle);
  m_pStyle = std::move(style);
  if (oldStyle) *oldStyle = std::move(previous);
  return TRUE;
}

// The pointer is borrowed and ends with the style. Null can also mean that the element exists but
// its button could not be made.
CButtonEx* CStyleWnd::GetButtonWnd(int id) const {
  if (!m_pStyle) return nullptr;
  for (const auto& b : m_pStyle->m_Buttons)
    if (b->m_nCtrlId == id) return b->m_pButton.get();
  return nullptr;
}

BOOL CStyleWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // CS_DBLCLKS is needed for the double-click messages CTitleWnd handles. The class has no
  // background brush, so Windows does not erase the ground first; PaintBuffered fills it.
  cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
  cs.hMenu = nullptr;  // a popup bar keeps its id without a menu
  return CWnd::PreCreateWindow(cs);
}

int CStyleWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // A style given through SetStyle wins, and the file is read only without one. Folder and file
  // name are simply joined, so the folder must end with a separator.
  if (!m_pStyle) {
    m_pStyle = CStyleInfo::Load(m_strFolder + m_strFileName);
    if (!m_pStyle) return -1;
  }
  m_hHollowBrush = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  // The controls must exist before they are placed, because placing looks them up by id among the
  // child windows.
  CreateControls();
  PlaceAllControls();
  return 0;
}

// When a window is destroyed its children still exist at this point, so the button windows can be
// destroyed along with the style. Later messages find m_pStyle null, which is why the handlers
// test it. A window created again needs a new style or reads the file.
void CStyleWnd::OnDestroy() {
  CWnd::OnDestroy();
  m_pRegion.reset();
  m_pStyle.reset();  // destroys the buttons with their elements
  // A stock object, so it is forgotten and not deleted.
  m_hHollowBrush = nullptr;
}

void CStyleWnd::CreateControls() {
  m_ToolTip.Create(this, kToolTipStyle);
  for (const auto& info : m_pStyle->m_Buttons) {
    if (info->m_nCtrlId == -1) continue;
    // Without owner-supplied parts the bar builds each button from its four files. If they do not
    // load, that button is left out and the loop goes on.
    if (!m_bOwnerSupplied) {
      auto button = std::make_unique<CButtonEx>();
      if (!button->LoadBitmaps(m_strFolder + info->m_strUpBmp, m_strFolder + info->m_strDownBmp,
                               m_strFolder + info->m_strFocusBmp, m_strFolder + info->m_strDisableBmp))
        continue;
      info->m_pButton = std::move(button);
    }
    if (!info->m_pButton) continue;
    // The 10 by 10 rectangle is a placeholder; PlaceAllControls sets the real one right after this
    // method.
    if (info->m_pButton->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 10, 10), this,
                                static_cast<UINT>(info->m_nCtrlId))) {
      m_ToolTip.AddTool(info->m_pButton.get(), info->m_strTooltip);
    } else {
      // Dropping the object makes GetButtonWnd return null for this id, so callers do not get a
      // button without a window.
      info->m_pButton.reset();
    }
  }
  m_ToolTip.Activate(TRUE);
  // With owner-supplied parts the bitmaps in m_Images are the owner's to fill.
  if (m_bOwnerSupplied) return;
  for (const auto& image : m_pStyle->m_Images) {
    auto h = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, m_strFolder + image->m_strName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    // Attach makes the CBitmap own the handle. An image whose file is missing stays without one,
    // and painting skips it.
    if (h) image->m_bitmap.Attach(h);
  }
}

template <typename List>
void CStyleWnd::PlaceControls(const List& list) {
  CRect rc;
  GetClientRect(&rc);
  for (const auto& info : list) {
    if (info->m_nCtrlId == -1) continue;
    // Labels, combo boxes and lists are not created by this class. They are placed if a child with
    // their id exists and passed over otherwise.
    HWND child = ::GetDlgItem(m_hWnd, info->m_nCtrlId);
    if (!child) continue;
    POINT anchor;
    // An element whose corner is none stays where it is.
    if (!CornerPoint(info->m_nRelateCorner, rc, &anchor)) continue;
    const int x = anchor.x + info->m_nXPos;
    const int y = anchor.y + info->m_nYPos;
    int cx = info->m_nWidth;
    int cy = info->m_nHeight;
    POINT far;
    // Width and Height are now offsets of the far edges from that corner, so the size follows the
    // window. In a client 400 wide, XPos 10 from the left and Width -10 from upper-right give 400
    // - 10 - 10 = 380.
    if (CornerPoint(info->m_nSizeCorner, rc, &far)) {
      cx = far.x + info->m_nWidth - x;
      cy = far.y + info->m_nHeight - y;
    }
    ::SetWindowPos(child, nullptr, x, y, cx, cy, SWP_NOZORDER);
  }
}

void CStyleWnd::PlaceAllControls() {
  PlaceControls(m_pStyle->m_Buttons);
  PlaceControls(m_pStyle->m_ComboBoxes);
  PlaceControls(m_pStyle->m_Labels);
  PlaceControls(m_pStyle->m_ListCtrls);
}

void CStyleWnd::InstallRegion(const std::vector<POINT>& points) {
  auto region = std::make_unique<CRgn>();
  // If the polygon cannot be made, the window keeps its earlier region.
  if (!region->CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING)) return;
  // The window takes a copy of the region; ours stays for the next resize to replace.
  CRgn copy;
  // CombineRgn needs an existing region as its target, hence the empty one. Detach then gives the
  // handle up, because after SetWindowRgn it belongs to the system.
  copy.CreateRectRgn(0, 0, 0, 0);
  copy.CombineRgn(region.get(), nullptr, RGN_COPY);
  ::SetWindowRgn(m_hWnd, static_cast<HRGN>(copy.Detach()), TRUE);
  m_pRegion = std::move(region);
}

// Shrinks but does not enlarge: with a minimum width of 800, a client of 600 gives 0.75 and one of
// 1000 gives 1.0. Without a minimum width the factor is 1.0 too.
double CStyleWnd::ScaleFactor(int clientWidth) const {
  double f = 1.0;
  if (m_pStyle && m_pStyle->m_nMinWidth > 0 && clientWidth < m_pStyle->m_nMinWidth)
    f = static_cast<double>(clientWidth) / m_pStyle->m_nMinWidth;
  // A client of width 0 would scale everything to nothing, so it counts as unscaled.
  return f == 0.0 ? 1.0 : f;
}

void CStyleWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Other size types, such as minimizing, leave the layout as it was.
  if (type != SIZE_RESTORED || !m_pStyle) return;
  // ScaleLayout sets the region and the controls itself, so the code below must not run as well.
  if (m_nScaled) {
    ScaleLayout(cx, cy);
    return;
  }
  // A polygon needs at least three points; with fewer the region is left alone.
  if (m_pStyle->m_Points.size() > 2) {
    std::vector<POINT> points;
    for (const auto& p : m_pStyle->m_Points) {
      POINT v{p->m_nXPos, p->m_nYPos};
      // Points of the right-hand corners count from the right edge: XPos -1 in a width of 300
      // gives 299. A point whose corner is none gets no offset and so counts from the upper left.
      if (p->m_nRelateCorner == kCornerUpperRight || p->m_nRelateCorner == kCornerDownRight) v.x += cx;
      if (p->m_nRelateCorner == kCornerDownLeft || p->m_nRelateCorner == kCornerDownRight) v.y += cy;
      points.push_back(v);
    }
    InstallRegion(points);
  }
  PlaceAllControls();
  RecalcLayout(cx, cy);
}

void CStyleWnd::ScaleLayout(int cx, int) {
  const double f = ScaleFactor(cx);
  if (m_pStyle->m_Points.size() > 2) {
    std::vector<POINT> points;
    // The scaled layout measures points, and the buttons below, from the upper left whatever their
    // corner says.
    for (const auto& p : m_pStyle->m_Points) points.push_back(POINT{Scale(f, p->m_nXPos), Scale(f, p->m_nYPos)});
    InstallRegion(points);
  }
  CRect rc;
  GetClientRect(&rc);
  for (const auto& b : m_pStyle->m_Buttons) {
    if (b->m_nCtrlId == -1) continue;
    if (HWND child = ::GetDlgItem(m_hWnd, b->m_nCtrlId))
      ::SetWindowPos(child, nullptr, rc.left + Scale(f, b->m_nXPos), rc.top + Scale(f, b->m_nYPos),
                     Scale(f, b->m_nWidth), Scale(f, b->m_nHeight), SWP_NOZORDER);
  }
  // Paints at once, with the buttons already in their new places, before the other controls move.
  Invalidate(TRUE);
  UpdateWindow();
  // These are placed by the usual corner rules, without the factor.
  PlaceControls(m_pStyle->m_ComboBoxes);
  PlaceControls(m_pStyle->m_Labels);
  PlaceControls(m_pStyle->m_ListCtrls);
}

void CStyleWnd::RecalcLayout(int cx, int cy) {
  for (const auto& image : m_pStyle->m_Images) {
    if (!image->m_bitmap.GetSafeHandle()) break;
    CRect r;
    switch (image->m_nRelateCorner) {
      case kCornerUpperLeft: r.left = image->m_nXPos; r.top = image->m_nYPos; break;
      // Right and lower corners count from the last pixel, not from the edge: a width of 400 and
      // XPos -50 give 349.
      case kCornerUpperRight: r.left = cx - 1 + image->m_nXPos; r.top = image->m_nYPos; break;
      case kCornerDownLeft: r.left = image->m_nXPos; r.top = cy - 1 + image->m_nYPos; break;
      case kCornerDownRight: r.left = cx - 1 + image->m_nXPos; r.top = cy - 1 + image->m_nYPos; break;
      // This continues the loop over the images, not just the switch, so an image without a corner
      // keeps the rectangle it had.
      default: continue;
    }
    switch (image->m_nSizeCorner) {
      // Right and bottom are client coordinates and not a size. In a width of 400, Width 0 from
      // this corner puts the right edge at 399.
      case kCornerUpperRight: r.right = cx - 1 + image->m_nWidth; r.bottom = image->m_nHeight; break;
      case kCornerDownLeft: r.right = image->m_nWidth; r.bottom = cy - 1 + image->m_nHeight; break;
      case kCornerDownRight: r.right = cx - 1 + image->m_nWidth; r.bottom = cy - 1 + image->m_nHeight; break;
      default: r.right = image->m_nWidth; r.bottom = image->m_nHeight; break;
    }
    image->m_rcLayout = r;
  }
}

CRect CStyleWnd::CalcElementRect(const CPositionInfo& info, const CRect& rc) const {
  double xp = info.m_nXPos, yp = info.m_nYPos, w = info.m_nWidth, h = info.m_nHeight;
  // Same condition as ScaleFactor, so the rectangles follow the buttons as ScaleLayout shrinks
  // them. With a minimum of 600 and a width of 300, an XPos of -100 from the right becomes -50,
  // which gives x = 250.
  if (m_nScaled && m_pStyle->m_nMinWidth > 0 && rc.Width() < m_pStyle->m_nMinWidth) {
    const double f = static_cast<double>(rc.Width()) / m_pStyle->m_nMinWidth;
    xp = static_cast<int>(std::lround(xp * f));
    yp = static_cast<int>(std::lround(yp * f));
    w = static_cast<int>(std::lround(w * f));
    h = static_cast<int>(std::lround(h * f));
  }
  // A corner of none counts as upper left here, whereas PlaceControls leaves such an element
  // alone.
  const int c = info.m_nRelateCorner;
  const int x = static_cast<int>(xp) + ((c == kCornerUpperRight || c == kCornerDownRight) ? rc.right : rc.left);
  const int y = static_cast<int>(yp) + ((c == kCornerDownLeft || c == kCornerDownRight) ? rc.bottom : rc.top);
  POINT far;
  // The corner itself is taken from the full rectangle; only the offset from it has been scaled.
  if (CornerPoint(info.m_nSizeCorner, rc, &far))
    return CRect(x, y, far.x + static_cast<int>(w), far.y + static_cast<int>(h));
  return CRect(x, y, x + static_cast<int>(w), y + static_cast<int>(h));
}

void CStyleWnd::ExcludeButtons(CDC* dc, const CRect& client) {
  for (const auto& b : m_pStyle->m_Buttons) {
    if (b->m_nCtrlId == -1) continue;
    // A hidden button leaves its place to the bar's own ground.
    const HWND button = b->m_pButton ? b->m_pButton->GetSafeHwnd() : nullptr;
    // An element without a button window is still excluded; just an existing, hidden button gives
    // its place up.
    if (button != nullptr && !::IsWindowVisible(button)) continue;
    CRect r = CalcElementRect(*b, client);
    // Clipping is set on the screen DC, so the final copy of the buffer does not paint over the
    // buttons and make them flicker.
    dc->ExcludeClipRect(r.left, r.top, r.right, r.bottom);
  }
}

void CStyleWnd::PaintImages(CDC* mem, const CRect& client, const CRect& update) {
  for (const auto& image : m_pStyle->m_Images) {
    // Images are drawn in list order, each over the ones before, so a background has to come first
    // in the style.
    if (!image->m_bitmap.GetSafeHandle() || !Meets(image->m_rcLayout, update)) continue;
    if (image->m_nSizeCorner != kCornerNone) {
      BITMAP bm{};
      image->m_bitmap.GetBitmap(&bm);
      CDC src;
      src.CreateCompatibleDC(mem);
      CBitmap* old = src.SelectObject(&image->m_bitmap);
      const CRect& r = image->m_rcLayout;
      mem->StretchBlt(r.left, r.top, r.Width(), r.Height(), &src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      // A bitmap can be selected into one DC at a time and cannot be deleted while selected, so it
      // is released before src goes away.
      src.SelectObject(old);
    } else {
      // A background: the whole bitmap over the whole client area.
      std::unique_ptr<Gdiplus::Bitmap> picture(
          Gdiplus::Bitmap::FromHBITMAP(static_cast<HBITMAP>(image->m_bitmap.GetSafeHandle()), nullptr));
      Gdiplus::Graphics g(mem->GetSafeHdc());
      if (picture) g.DrawImage(picture.get(), 0, 0, client.Width(), client.Height());
    }
  }
}

void CStyleWnd::PaintBuffered(const std::function<void(CDC* mem, const CRect& client, const CRect& update)>& images) {
  // Made first because its BeginPaint validates the update area. Even the early return below then
  // does not bring the same paint message back.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect update(dc.m_ps.rcPaint);
  CDC mem;
  CBitmap bits;
  // One pixel more each way than the client area, as the copy at the end takes a margin of one
  // pixel around the update area.
  if (!mem.CreateCompatibleDC(&dc) || !bits.CreateCompatibleBitmap(&dc, client.Width() + 1, client.Height() + 1)) return;
  CBitmap* old = mem.SelectObject(&bits);
  // The ground is white wherever no image covers it, and wholly white without a style.
  mem.FillSolidRect(0, 0, client.Width() + 1, client.Height() + 1, 0xFFFFFF);
  mem.SetStretchBltMode(COLORONCOLOR);
  if (m_pStyle) {
    images(&mem, client, update);
    // Done after the images are in the buffer, and on dc alone: the buffer holds the full picture,
    // and only the copy to the screen leaves the buttons out.
    ExcludeButtons(&dc, client);
  }
  CRect out = update;
  out.InflateRect(1, 1);
  dc.BitBlt(out.left, out.top, out.Width(), out.Height(), &mem, out.left, out.top, SRCCOPY);
  // bits is declared after mem and so destroyed first; it must be out of the DC by then or it
  // could not be deleted.
  mem.SelectObject(old);
}

void CStyleWnd::OnPaint() {
  PaintBuffered([this](CDC* mem, const CRect& client, const CRect& update) { PaintImages(mem, client, update); });
}

HBRUSH CStyleWnd::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) {
  HBRUSH brush = CWnd::OnCtlColor(dc, wnd, ctlType);
  const int id = wnd ? wnd->GetDlgCtrlID() : -1;
  if (m_pStyle) {
    for (const auto& label : m_pStyle->m_Labels) {
      if (label->m_nCtrlId != id) continue;
      dc->SetTextColor(label->m_crText);
      dc->SetBkMode(TRANSPARENT);
      // A background colour alone is not enough: without a brush made by the owner the label gets
      // the hollow one, and the bar's picture shows behind its text.
      if (label->m_crBackground != 0xFFFFFFFF && label->m_brBackground.GetSafeHandle())
        return static_cast<HBRUSH>(label->m_brBackground.GetSafeHandle());
      return m_hHollowBrush;
    }
    for (const auto& combo : m_pStyle->m_ComboBoxes) {
      if (combo->m_nCtrlId != id) continue;
      dc->SetTextColor(combo->m_crText);
      dc->SetBkColor(combo->m_crBackground);
      // Leaves the loop without returning, so a combo box that asks as a static control still gets
      // the hollow brush below. Otherwise the base class's brush is used.
      break;
    }
  }
  if (ctlType == CTLCOLOR_STATIC) {
    dc->SetBkMode(TRANSPARENT);
    return m_hHollowBrush;
  }
  return brush;
}

BOOL CStyleWnd::PreTranslateMessage(MSG* msg) {
  // The tooltip gets the mouse messages from move up to the middle button's double click, without
  // the left and right double clicks. Before the tooltip window exists nothing is relayed.
  if (msg->message >= WM_MOUSEMOVE && msg->message <= WM_MBUTTONDBLCLK && msg->message != WM_LBUTTONDBLCLK &&
      msg->message != WM_RBUTTONDBLCLK && m_ToolTip.m_hWnd)
    m_ToolTip.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

LRESULT CStyleWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The owner is not owned by the bar and its window may already be gone, so this is tested for
  // every message.
  const bool ownerThere = m_pOwner && ::IsWindow(m_pOwner->m_hWnd);
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCOMMAND:
      if (ownerThere) m_pOwner->PostMessage(message, wParam, lParam);
      // Keys and system commands stop here even without an owner, so the bar does not act on them
      // itself.
      return 0;
    case WM_COMMAND:
      // Sent and not posted, because the owner's result goes back to the control that raised the
      // command. The base class does not see it.
      return ownerThere ? m_pOwner->SendMessage(message, wParam, lParam) : 0;
    case WM_MOUSEMOVE:
      if (ownerThere) {
        CRect wr;
        GetWindowRect(&wr);
        // Adding the window's corner gives screen coordinates as long as the client area starts at
        // that corner, that is, without a border. With the bar at 200, a mouse x of 15 becomes
        // 215; for an owner whose client area starts at 180 that is 35.
        CPoint pt(GET_X_LPARAM(lParam) + wr.left, GET_Y_LPARAM(lParam) + wr.top);
        m_pOwner->ScreenToClient(&pt);
        m_pOwner->PostMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
      }
      // The owner gets a copy, and the bar goes on to handle the move itself.
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// --- CTitleWnd ---

CTitleWnd::CTitleWnd(CWnd* owner, BOOL ownerSupplied, int rightToLeft)
    : CStyleWnd(owner, ownerSupplied, 0), m_nRightToLeft(rightToLeft) {
  // Used when no style was set before creation.
  m_strFileName = L"Title.xml";
}

int CTitleWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CStyleWnd::OnCreate(cs) == -1) return -1;
  // The bit is set or cleared explicitly because a child window can inherit right-to-left layout
  // from its parent.
  if (m_nRightToLeft) ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  else ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  return 0;
}

void CTitleWnd::OnSize(UINT type, int cx, int cy) {
  // The base class must place the help button first, since its new position decides m_bWide.
  CStyleWnd::OnSize(type, cx, cy);
  CWnd* help = GetDlgItem(ids::kBtnHelp);
  if (!help || !m_pStyle) return;
  CRect r;
  help->GetWindowRect(&r);
  ScreenToClient(&r);
  // With a minimum width of 640, a help button at 650 makes the bar wide and one at 600 makes it
  // narrow. Without that button or a style the earlier value stays.
  m_bWide = r.left >= m_pStyle->m_nMinWidth;
}

void CTitleWnd::OnPaint() {
  PaintBuffered([this](CDC* mem, const CRect&, const CRect& update) {
    CDC src;
    src.CreateCompatibleDC(mem);
    for (const auto& image : m_pStyle->m_Images) {
      if (!image->m_bitmap.GetSafeHandle()) continue;
      if (!m_bWide && image->m_strName == kWideOnlyImage) continue;
      CRect r = image->m_rcLayout;
      // On a narrow bar images move to the left edge and keep their width: 40 to 100 becomes 0 to
      // 60. The shifts work on a copy, so the stored layout does not drift from paint to paint.
      if (!m_bWide) r.OffsetRect(-r.left, 0);
      if (m_nRightToLeft) r.OffsetRect(kRtlImageShift, 0);
      // Tested after the shifts, so that the place actually drawn is compared with the update
      // area.
      if (!Meets(r, update)) continue;
      CBitmap* prev = src.SelectObject(&image->m_bitmap);
      if (image->m_nSizeCorner == kCornerNone) {
        // Meets accepts a shared edge, so a real overlap is still checked. Just that part is
        // copied, with the source moved by the same amount: an image at 20 and an update from 50
        // start at source column 30.
        CRect part;
        if (part.IntersectRect(&r, &update))
          mem->BitBlt(part.left, part.top, part.Width(), part.Height(), &src, part.left - r.left, part.top - r.top,
                      SRCCOPY);
      } else {
        BITMAP bm{};
        image->m_bitmap.GetBitmap(&bm);
        mem->StretchBlt(r.left, r.top, r.Width(), r.Height(), &src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      }
      src.SelectObject(prev);
    }
  });
}

void CTitleWnd::OnLButtonDown(UINT flags, CPoint pt) {
  // Passes the press on as a click on the owner's caption, so dragging the bar moves the owner. A
  // maximized owner is not dragged.
  if (m_pOwner && ::IsWindow(m_pOwner->m_hWnd) && !m_pOwner->IsZoomed())
    m_pOwner->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
  CStyleWnd::OnLButtonDown(flags, pt);
}

void CTitleWnd::OnLButtonDblClk(UINT flags, CPoint pt) {
  // The switch waits for the button to be released. A double click arrives as down, up, double
  // click, up, so the first release finds the flag clear and the second acts.
  m_bDblClick = true;
  CStyleWnd::OnLButtonDblClk(flags, pt);
}

void CTitleWnd::OnLButtonUp(UINT flags, CPoint pt) {
  if (m_bDblClick && m_pOwner && ::IsWindow(m_pOwner->m_hWnd)) {
    // The sizing border comes off before maximizing and goes back on before restoring.
    // SWP_FRAMECHANGED makes Windows work out the frame again, which a changed style bit alone
    // does not do.
    const bool sizable = (m_pOwner->GetStyle() & WS_THICKFRAME) != 0;
    if (m_pOwner->IsZoomed()) {
      if (!sizable) m_pOwner->ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
      m_pOwner->ShowWindow(SW_RESTORE);
    } else {
      if (sizable) m_pOwner->ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
      m_pOwner->ShowWindow(SW_MAXIMIZE);
    }
  }
  // Cleared even when there is no owner, so a later single click cannot act on an old double
  // click.
  m_bDblClick = false;
  CStyleWnd::OnLButtonUp(flags, pt);
}
