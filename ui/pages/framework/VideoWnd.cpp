// VideoWnd.cpp: the device video window: states, stand-in pictures, selection frame, aspect
// rectangles, snapshots and input forwarding.
#include "ui/pages/framework/VideoWnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/config/ImageHelpers.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/program/RecProgInfo.h"
#include "platform/com/TaskMem.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/sys/FileApi.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

// --- ZonviewProgramTable ---

void ZonviewProgramTable::Free() {
  if (m_pEntries) CoTaskMemFree(m_pEntries);
  m_pEntries = nullptr;
  m_nCount = 0;
}

int32_t ZonviewProgramTable::EntryId(const BYTE* entry) {
  int32_t v = 0;
  std::memcpy(&v, entry, sizeof v);
  return v;
}

int32_t ZonviewProgramTable::EntryServiceId(const BYTE* entry) {
  int32_t v = 0;
  std::memcpy(&v, entry + 2 * sizeof(int32_t), sizeof v);
  return v;
}

int ZonviewProgramTable::FindIndex(int32_t id) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (EntryId(GetAt(i)) == id) return i;
  }
  return -1;
}

// --- CVideoWnd ---

namespace {
const VideoWndPictures* g_pictures = nullptr;  // the frame's, set on the user-interface thread

constexpr LPCWSTR kClassName = L"VideoWindow";
constexpr UINT kHighlightPeriod = 90, kHighlightLength = 3000, kAnimPeriod = 250, kMarkPeriod = 1000;
constexpr COLORREF kStatusTextColour = 0x00F0FF;
constexpr int kLiveVideoPage = 3, kTimeShiftVideoPage = 4, kPlaybackVideoPage = 22;

struct SnapshotKind {
  LPCWSTR extension;
  bool jpeg;
};
constexpr SnapshotKind kSnapshotKinds[] = {
    {L".bmp", false}, {L".tif", false}, {L".jpg", true}, {L".gif", false}, {L".png", false}};

bool FileExists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Stretches a bitmap over rect of dc in the given stretch mode.
void StretchBitmap(HDC dc, HBITMAP bitmap, const CRect& rect, int mode) {
  BITMAP bm{};
  if (!bitmap || !::GetObjectW(bitmap, sizeof bm, &bm)) return;
  HDC mem = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  ::SetStretchBltMode(dc, mode);
  ::StretchBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
}

void FillBlack(HDC dc, const CRect& rect) { ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))); }
}  // namespace

CVideoWnd::CVideoWnd(int device, CMorlControl* control, const PageHost* host, int partner)
    : m_nDeviceId(device), m_nPartner(partner), m_pControl(control), m_pHost(host) {}

CVideoWnd::~CVideoWnd() {
  // The window goes first, so its destruction still sees a whole object.
  if (m_hWnd) DestroyWindow();
  DeleteOsd(&m_pMarkWnd);
  DeleteOsd(&m_pLogoWnd);
  DeleteOsd(&m_pMinBtnWnd);
  delete m_pRecProgInfo;
  // A sub-view's table is its main view's buffer.
  if (!IsZonviewSub()) m_ZonviewTable.Free();
}

void CVideoWnd::SetSharedPictures(const VideoWndPictures* pictures) { g_pictures = pictures; }
const VideoWndPictures* CVideoWnd::GetSharedPictures() { return g_pictures; }

BOOL CVideoWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass) return CWnd::PreCreateWindow(cs);
  WNDCLASSW wc{};
  if (!::GetClassInfoW(nullptr, kClassName, &wc)) {
    wc = WNDCLASSW{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.lpszClassName = kClassName;
    if (!::RegisterClassW(&wc)) return FALSE;
  }
  cs.lpszClass = kClassName;
  return TRUE;
}

// --- state ---

void CVideoWnd::SetStateFlag(int code, BOOL on) {
  const bool v = on != FALSE;
  switch (code) {
    case 2:
    case 3:
    case 9: m_StateFlags.set(static_cast<size_t>(code), v); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      m_StateFlags.set(static_cast<size_t>(code), v);
      m_StateFlags.set(2, v);
      break;
    case 10:
      m_StateFlags.set(10, v);
      m_StateFlags.set(5, v);
      m_StateFlags.set(2, v);
      break;
    default: m_StateFlags.reset(); break;
  }
}

BOOL CVideoWnd::TestStateFlag(int code) const {
  if (code < 0 || static_cast<size_t>(code) >= m_StateFlags.size()) {
    std::fprintf(stderr, "CVideoWnd::TestStateFlag: no state flag %d\n", code);
    std::abort();
  }
  return m_StateFlags.test(static_cast<size_t>(code)) ? TRUE : FALSE;
}

// --- engine calls by view kind ---

int CVideoWnd::SetMute(BOOL on) {
  if (IsPip()) return m_pControl->SetPIPMute(m_nDeviceId, on);
  if (IsZonviewSub()) return m_pControl->Layer() ? m_pControl->Layer()->SetZonviewMute(m_nDeviceId, m_nPartner, on) : 0;
  return m_pControl->SetMute(m_nDeviceId, on);
}

int CVideoWnd::GetMute(BOOL* on) {
  if (IsPip()) return m_pControl->GetPIPMute(m_nDeviceId, on);
  if (IsZonviewSub()) {
    LONG muted = 0;
    const int result = m_pControl->Layer() ? m_pControl->Layer()->GetZonviewMute(m_nDeviceId, m_nPartner, &muted) : 0;
    if (result && on) *on = muted;
    return result;
  }
  return m_pControl->GetMute(m_nDeviceId, on);
}

int CVideoWnd::CaptureImage(BYTE** dib) {
  if (IsZonviewSub())
    return m_pControl->Layer() ? m_pControl->Layer()->CaptureZonviewImage(m_nDeviceId, m_nPartner, dib) : 0;
  return m_pControl->CaptureImage(m_nDeviceId, dib);
}

void CVideoWnd::RepaintThroughRenderer() {
  LONG evr = 0;
  if (IsPip()) {
    if (m_pControl->IsPipEvr(m_nDeviceId, &evr) && evr) m_pControl->EvrRepaintPipVideo(m_nDeviceId);
  } else if (IsZonviewSub()) {
    if (m_pControl->IsZonviewEvr(m_nDeviceId, m_nPartner, &evr) && evr)
      m_pControl->EvrRepaintZonviewVideo(m_nDeviceId, m_nPartner);
  } else if (m_pControl->IsEvr(m_nDeviceId, &evr) && evr) {
    m_pControl->EvrRepaintVideo(m_nDeviceId);
  }
}

// --- picture ---

CRect CVideoWnd::AspectRect(int width, int height, int mode, LONG* keepAspect) {
  CRect r(0, 0, width, height);
  *keepAspect = 0;
  if (mode == 1 || mode == 2) {
    const int num = mode == 1 ? 4 : 16, den = mode == 1 ? 3 : 9;
    const int t = height * num / den;
    if (width > t) {
      r.left = (width - t) / 2;
      r.right = r.left + t;
    } else {
      const int h = width * den / num;
      r.top = (height - h) / 2;
      r.bottom = r.top + h;
    }
  } else if (mode == 3) {
    *keepAspect = 1;
  }
  return r;
}

void CVideoWnd::ApplyAspectMode(int mode) {
  LONG keep = 0;
  const CRect r = AspectRect(m_rcVideo.Width(), m_rcVideo.Height(), mode, &keep);
  if (IsPip()) {
    m_pControl->SetPIPAspectRatioMode(m_nDeviceId, keep);
    m_pControl->SetPIPVideoDestPos(m_nDeviceId, r);
  } else if (IsZonviewSub()) {
    if (m_pControl->Layer()) m_pControl->Layer()->SetZonviewVideoDestPos(m_nDeviceId, m_nPartner, &r);
  } else {
    m_pControl->SetAspectRatioMode(m_nDeviceId, keep);
    m_pControl->SetVideoDestPos(m_nDeviceId, r);
  }
}

CRect CVideoWnd::PaintRect() const {
  CRect r;
  GetClientRect(&r);
  if (m_pHost->views.IsMultiView()) r.DeflateRect(kMultiViewInset, kMultiViewInset);
  return r;
}

void CVideoWnd::UpdateVideoPosition() {
  if (!m_hWnd) return;
  const bool multi = m_pHost->views.IsMultiView() != FALSE;
  const bool playsVideoFiles = m_nState == video_state::kPlayback && !m_bNoVideo;
  const bool hidden = (m_bNoVideo && !multi) || m_bHdHidden;
  m_rcVideo = playsVideoFiles || !hidden ? PaintRect() : CRect();
  if (m_nState == video_state::kBlank) return;

  CRect handed = m_rcVideo;
  if (IsZonviewSub()) {
    if (m_bNoVideo || m_bScrambled || m_bNoProgram || m_bStatusText || m_bHdHidden) handed = CRect();
  } else if ((m_bNoVideo || m_bStatusText) &&
             !(m_pHost->access.IsParentalUnlocked() || m_bParentalSkip || m_bHdHidden)) {
    handed = CRect();
  }
  if (IsPip()) m_pControl->ResizePIPVideoWindow(m_nDeviceId, handed.left, handed.top, handed.right, handed.bottom);
  else if (IsZonviewSub())
    m_pControl->SetZonviewVideoRect(m_nDeviceId, m_nPartner, handed.left, handed.top, handed.right, handed.bottom);
  else m_pControl->ResizeVideoWindow(m_nDeviceId, handed);
  ApplyAspectMode(m_pHost->views.GetAspectRatioMode());
}

// --- selection and activation ---

void CVideoWnd::StopTimer(UINT_PTR* timer) {
  if (*timer && m_hWnd) KillTimer(*timer);
  *timer = 0;
}

void CVideoWnd::Highlight(int on) {
  if (on == 1 && m_hWnd) {
    m_crFrame = kMarkedFrame;
    m_nHighlightTimer = SetTimer(kHighlightTimer, kHighlightPeriod, nullptr);
    m_nHighlightEndTimer = SetTimer(kHighlightEndTimer, kHighlightLength, nullptr);
  } else if (on != 1) {
    m_crFrame = 0;
    StopTimer(&m_nHighlightTimer);
    StopTimer(&m_nHighlightEndTimer);
  }
  if (m_hWnd) Invalidate(FALSE);
}

void CVideoWnd::Activate() {
  CVideoWnd* old = m_pHost->views.GetCurrentVideoWindow();
  if (old) {
    old->m_crFrame = 0;
    old->StopTimer(&old->m_nHighlightTimer);
    if (old->m_hWnd) old->Invalidate(FALSE);
  }
  BOOL mainMute = FALSE;
  m_pHost->tuning.GetMute(&mainMute);
  if (!mainMute) {
    if (old) old->SetMute(TRUE);
    SetMute(FALSE);
  }
  m_pHost->views.SelectVideoWindow(this);
  m_pHost->window.PostMessage(zanti::msg::kViewRefresh, 0, 0);
  Highlight(1);
}

// --- snapshots ---

void CVideoWnd::StartSnapshots() {
  DWORD times = 0;
  m_pHost->config.GetConfigure()->GetSnapshotTimes(&times);
  m_nSnapshotCount = static_cast<int>(times);
  SaveSnapshot();
  --m_nSnapshotCount;
  if (m_nSnapshotCount > 0 && m_hWnd) {
    DWORD interval = 0;
    m_pHost->config.GetConfigure()->GetSnapshotIntervals(&interval);
    m_nSnapshotTimer = SetTimer(kSnapshotTimer, interval, nullptr);
  }
}

void CVideoWnd::SaveSnapshot() {
  CMorlConfigure* config = m_pHost->config.GetConfigure();
  DWORD format = 0;
  config->GetSnapshotFormat(&format);
  if (format >= std::size(kSnapshotKinds)) return;
  const SnapshotKind& kind = kSnapshotKinds[format];
  CString folder, stamp;
  config->GetSnapshotPath(folder);
  config->GetTimeStampName(stamp);
  // A series faster than one a second would otherwise write over its own pictures.
  CString path;
  path.Format(L"%s/%s%s", folder.GetString(), stamp.GetString(), kind.extension);
  for (int n = 1; FileExists(path); ++n)
    path.Format(L"%s/%s-%d%s", folder.GetString(), stamp.GetString(), n, kind.extension);

  BYTE* dib = nullptr;
  if (CaptureImage(&dib) == 1 && dib) {
    if (kind.jpeg) SaveDibAsJpeg(dib, path, 100);
    else SaveDibAsImage(dib, path, static_cast<int>(format));
  }
  if (dib) CoTaskMemFree(dib);
  if (m_pHost->views.GetCurrentVideoWindow() == this)
    m_pHost->window.PostMessage(zanti::msg::kSnapshotsLeft, static_cast<WPARAM>(m_nSnapshotCount - 1), 0);
}

// --- window procedure and input ---

void CVideoWnd::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ::ClientToScreen(m_hWnd, &pt);
  ::ScreenToClient(parent, &pt);
  ::PostMessageW(parent, message, wParam, MAKELPARAM(pt.x, pt.y));
}

namespace {
constexpr LONG kSizingBorder = 8;  // pixels inside the right and bottom edges that size the view
}  // namespace

bool CVideoWnd::DragMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND parent = ::GetParent(m_hWnd);
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ::ClientToScreen(m_hWnd, &at);
  if (message == WM_LBUTTONDOWN) {
    if (!m_bFloating || parent == nullptr) return false;
    ::GetWindowRect(m_hWnd, &m_rcDragFrom);
    m_bSizing = at.x >= m_rcDragFrom.right - kSizingBorder || at.y >= m_rcDragFrom.bottom - kSizingBorder;
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&m_rcDragFrom), 2);
    m_ptDragFrom = at;
    m_bDragging = true;
    ::SetCapture(m_hWnd);
    return true;
  }
  if (!m_bDragging || parent == nullptr) return false;
  if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) != 0 && m_bFloating) {
    CRect client, moved = m_rcDragFrom;
    ::GetClientRect(parent, &client);
    if (m_bSizing) {
      // The border follows the pointer and the picture keeps its shape, as the size keys do: the
      // width decides, never below the border's reach nor past the frame's right or bottom edge.
      const LONG w = std::max<LONG>(1, m_rcDragFrom.Width()), h = std::max<LONG>(1, m_rcDragFrom.Height());
      const LONG dx = at.x - m_ptDragFrom.x, dy = at.y - m_ptDragFrom.y;
      LONG width = w + (std::abs(dx) * h >= std::abs(dy) * w ? dx : dy * w / h);
      width = std::min<LONG>(width, client.right - moved.left);
      width = std::min<LONG>(width, (client.bottom - moved.top) * w / h);
      width = std::max<LONG>(width, 2 * kSizingBorder);
      moved.right = moved.left + width;
      moved.bottom = moved.top + width * h / w;
      ::MoveWindow(m_hWnd, moved.left, moved.top, moved.Width(), moved.Height(), TRUE);
      return true;
    }
    // The view moves with the pointer but stays whole inside the frame, as the arrow keys move it.
    moved.OffsetRect(at.x - m_ptDragFrom.x, at.y - m_ptDragFrom.y);
    moved.OffsetRect(std::max<LONG>(0, client.left - moved.left), std::max<LONG>(0, client.top - moved.top));
    moved.OffsetRect(std::min<LONG>(0, client.right - moved.right), std::min<LONG>(0, client.bottom - moved.bottom));
    ::MoveWindow(m_hWnd, moved.left, moved.top, moved.Width(), moved.Height(), TRUE);
    return true;
  }
  // The button came up (or the capture went elsewhere, or the page stopped the dragging): a
  // view that moved is dropped where it stands, so the page stores the place it shows.
  m_bDragging = false;
  if (message != WM_CAPTURECHANGED && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  CRect now;
  ::GetWindowRect(m_hWnd, &now);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
  if (now != m_rcDragFrom) ::PostMessageW(parent, zanti::msg::kViewDropped, 0, reinterpret_cast<LPARAM>(m_hWnd));
  return true;
}

LRESULT CVideoWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN: SetFocus(); [[fallthrough]];
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (DragMouse(message, wParam, lParam) && message == WM_MOUSEMOVE) return 0;
      [[fallthrough]];
    case WM_LBUTTONDBLCLK: ForwardMouse(message, wParam, lParam); break;
    case WM_CAPTURECHANGED:
      if (m_bDragging) DragMouse(message, wParam, lParam);
      break;
    case zanti::msg::kEngineEvent: return OnGraphEvent();
    case zanti::msg::kRecordFileChanged: AddRecordedFile(); break;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

int CVideoWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  return 0;
}

BOOL CVideoWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CVideoWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_nState == video_state::kBlank) return;
  UpdateVideoPosition();
  PlaceOsdWindows(false);
  LONG evr = 0;
  if (m_pControl->IsEvr(m_nDeviceId, &evr) && evr) m_pControl->EvrRepaintVideo(m_nDeviceId);
}

void CVideoWnd::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  if (m_nState != video_state::kBlank) PlaceOsdWindows(true);
}

void CVideoWnd::OnLButtonDown(UINT flags, CPoint pt) {
  if (MinimizeButtonVisible()) m_bMinimized = 0;
  if (m_pHost->views.GetCurrentVideoWindow() != this) Activate();
  if (m_bDvdButtonHot && m_pDvdControl) m_pDvdControl->ActivateButton();
  CWnd::OnLButtonDown(flags, pt);
}

void CVideoWnd::OnRButtonDown(UINT flags, CPoint pt) {
  if (m_pHost->views.GetCurrentVideoWindow() != this) Activate();
  CWnd::OnRButtonDown(flags, pt);
}

void CVideoWnd::OnMouseMove(UINT flags, CPoint pt) {
  if (m_nState == video_state::kDvd) {
    POINT at{};
    ULONG button = 0;
    const bool hot = DvdPicturePoint(pt, &at) && SUCCEEDED(m_pDvdInfo->GetButtonAtPosition(at, &button));
    if (hot && m_pDvdControl) m_pDvdControl->SelectAtPosition(at);
    ::SetCursor(::LoadCursorW(nullptr, hot ? IDC_HAND : IDC_ARROW));
    m_bDvdButtonHot = hot ? 1 : 0;
  }
  CWnd::OnMouseMove(flags, pt);
}

// The picture fills the video rectangle, narrowed to the frame's forced aspect; the point is
// taken into the navigator's picture pixels.
bool CVideoWnd::DvdPicturePoint(CPoint pt, POINT* at) const {
  ULONG width = 0, height = 0;
  if (!m_pDvdInfo || FAILED(m_pDvdInfo->GetCurrentPictureSize(&width, &height)) || width == 0 || height == 0)
    return false;
  LONG keep = 0;
  CRect picture = AspectRect(m_rcVideo.Width(), m_rcVideo.Height(), m_pHost->views.GetAspectRatioMode(), &keep);
  picture.OffsetRect(m_rcVideo.left, m_rcVideo.top);
  if (picture.IsRectEmpty() || !picture.PtInRect(pt)) return false;
  at->x = static_cast<LONG>(static_cast<int64_t>(pt.x - picture.left) * width / picture.Width());
  at->y = static_cast<LONG>(static_cast<int64_t>(pt.y - picture.top) * height / picture.Height());
  return true;
}

void CVideoWnd::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  m_bHasFocus = 1;
  if (CWnd* parent = GetParent()) parent->Invalidate(FALSE);
}

void CVideoWnd::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  m_bHasFocus = 0;
  if (CWnd* parent = GetParent()) parent->Invalidate(FALSE);
}

void CVideoWnd::OnDestroy() {
  CWnd::OnDestroy();
  if (m_pMarkWnd) {
    if (HBITMAP held = static_cast<CMarkOsd*>(m_pMarkWnd->GetItem())->SetBitmap(nullptr)) ::DeleteObject(held);
    DeleteOsd(&m_pMarkWnd);
  }
  DeleteOsd(&m_pLogoWnd);
  DeleteOsd(&m_pMinBtnWnd);
  StopTimer(&m_nHighlightTimer);
  StopTimer(&m_nHighlightEndTimer);
  StopTimer(&m_nSnapshotTimer);
  StopTimer(&m_nAnimTimer);
  StopTimer(&m_nMarkTimer);
  m_crFrame = 0;
}

// --- timers ---

void CVideoWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    case kHighlightTimer:
      m_crFrame = kMarkedFrame;
      Invalidate(FALSE);
      break;
    case kHighlightEndTimer:
      StopTimer(&m_nHighlightTimer);
      StopTimer(&m_nHighlightEndTimer);
      break;
    case kSnapshotTimer:
      SaveSnapshot();
      if (--m_nSnapshotCount <= 0) StopTimer(&m_nSnapshotTimer);
      break;
    case kAnimTimer: {
      if (m_nAnimAlpha > 24) {
        m_nAnimAlpha = static_cast<BYTE>(m_nAnimAlpha - 25);
      } else {
        const int count = g_pictures ? static_cast<int>(g_pictures->animation.size()) : 0;
        m_nAnimAlpha = 255;
        if (count > 0) {
          m_posAnimCur = m_posAnimNext;
          m_posAnimNext = (m_posAnimCur + 1) % count;
        }
      }
      Invalidate(FALSE);
      break;
    }
    case kMarkTimer: FlashMark(); break;
    default: CWnd::OnTimer(id); break;
  }
}

// --- painting ---

void CVideoWnd::PaintAnimation(CDC& dc, const CRect& rect) {
  const std::vector<HBITMAP> none;
  const std::vector<HBITMAP>& frames = g_pictures ? g_pictures->animation : none;
  if (m_posAnimCur < 0 && m_posAnimNext < 0 && !frames.empty()) {
    m_posAnimCur = 0;
    m_posAnimNext = frames.size() > 1 ? 1 : -1;
    if (m_posAnimNext >= 0) m_nAnimTimer = SetTimer(kAnimTimer, kAnimPeriod, nullptr);
  }
  const bool haveCur = m_posAnimCur >= 0 && m_posAnimCur < static_cast<int>(frames.size());
  const bool haveNext = m_posAnimNext >= 0 && m_posAnimNext < static_cast<int>(frames.size());
  if (haveCur && haveNext) {
    HBITMAP cur = frames[static_cast<size_t>(m_posAnimCur)];
    BITMAP bm{};
    ::GetObjectW(cur, sizeof bm, &bm);
    HDC mem = ::CreateCompatibleDC(dc);
    HBITMAP canvas = ::CreateCompatibleBitmap(dc, bm.bmWidth, bm.bmHeight);
    HGDIOBJ oldCanvas = ::SelectObject(mem, canvas);
    StretchBitmap(mem, cur, CRect(0, 0, bm.bmWidth, bm.bmHeight), COLORONCOLOR);
    HDC next = ::CreateCompatibleDC(dc);
    HBITMAP nextBitmap = frames[static_cast<size_t>(m_posAnimNext)];
    BITMAP nb{};
    ::GetObjectW(nextBitmap, sizeof nb, &nb);
    HGDIOBJ oldNext = ::SelectObject(next, nextBitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(255 - m_nAnimAlpha), 0};
    ::AlphaBlend(mem, 0, 0, bm.bmWidth, bm.bmHeight, next, 0, 0, nb.bmWidth, nb.bmHeight, blend);
    ::SelectObject(next, oldNext);
    ::DeleteDC(next);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    ::SelectObject(mem, oldCanvas);
    ::DeleteObject(canvas);
    ::DeleteDC(mem);
  } else if (haveCur) {
    StretchBitmap(dc, frames[static_cast<size_t>(m_posAnimCur)], rect, COLORONCOLOR);
  } else {
    FillBlack(dc, rect);
  }
}

void CVideoWnd::PaintStatusText(CDC& dc, const CRect& rect) {
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap canvas;
  canvas.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height());
  CBitmap* oldCanvas = mem.SelectObject(&canvas);
  const CRect local(0, 0, rect.Width(), rect.Height());
  FillBlack(mem, local);
  CFont font;
  // Half the height in tenths of a point: a 480-pixel view writes at 24 points.
  font.CreatePointFont(rect.Height() / 2, L"MS Shell Dlg", &dc);
  CFont* oldFont = mem.SelectObject(&font);
  mem.SetTextColor(kStatusTextColour);
  mem.SetBkMode(TRANSPARENT);
  CRect text = local;
  text.top += local.Height() / 4;
  text.bottom -= local.Height() / 4;
  ::DrawTextW(mem, m_strStatusText, -1, &text, DT_CENTER | DT_WORDBREAK);
  mem.SelectObject(oldFont);
  dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(oldCanvas);
}

void CVideoWnd::OnPaint() {
  RECT update{};
  if (!::GetUpdateRect(m_hWnd, &update, FALSE) || ::IsRectEmpty(&update)) return;
  CPaintDC dc(this);
  const CRect rect = PaintRect();
  if (m_bNoVideo && !m_bStatusText) {
    PaintAnimation(dc, rect);
  } else if (m_nAnimTimer || m_posAnimCur >= 0) {
    // The next radio paint starts the animation again from its first frame.
    StopTimer(&m_nAnimTimer);
    m_posAnimCur = m_posAnimNext = -1;
    m_nAnimAlpha = 255;
  }
  if (m_bScrambled && !m_bStatusText)
    StretchBitmap(dc, g_pictures ? g_pictures->scrambled : nullptr, rect, COLORONCOLOR);
  if (m_bNoProgram && !m_bStatusText)
    StretchBitmap(dc, g_pictures ? g_pictures->noProgram : nullptr, rect, COLORONCOLOR);
  if (m_bStatusText) PaintStatusText(dc, rect);
  if (!m_bNoVideo && m_bHdHidden) {
    CRect client;
    GetClientRect(&client);
    StretchBitmap(dc, g_pictures ? g_pictures->hdHidden : nullptr, client, HALFTONE);
  }
  if (m_pHost->views.IsMultiView()) {
    CRect client;
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(m_crFrame);
    for (int i = 0; i < kMultiViewInset; ++i) {
      ::FrameRect(dc, &client, brush);
      client.DeflateRect(1, 1);
    }
    ::DeleteObject(brush);
  }
  if (m_nState != video_state::kBlank) RepaintThroughRenderer();
}

// --- on-screen-display windows ---

namespace {
// The page design height of the frame's screen aspect class (design width 1280).
int DesignHeightOf(int aspectType) {
  switch (aspectType) {
    case 0: return 1024;
    case 1: return 960;
    case 3: return 800;
    default: return 720;
  }
}
constexpr int kDesignWidth = 1280;
constexpr COLORREF kFallbackColorKey = 0x100010;
constexpr int kLogoImage = 2503, kMinimizeImage = 1015;
}  // namespace

CRect CVideoWnd::ScaleToVideo(const CRect& design) const {
  const int w = m_rcVideo.Width(), h = m_rcVideo.Height();
  const int dh = DesignHeightOf(m_pHost->views.GetAspectRatioType());
  return CRect(m_rcVideo.left + design.left * w / kDesignWidth, m_rcVideo.top + design.top * h / dh,
               m_rcVideo.left + design.right * w / kDesignWidth, m_rcVideo.top + design.bottom * h / dh);
}

bool CVideoWnd::OsdLayered() const { return m_pHost->osd.IsOsdUnavailable(m_pHost->views.GetCurrentIndex()) != FALSE; }

void CVideoWnd::DeleteOsd(COsdWnd** wnd) {
  if (!*wnd) return;
  if ((*wnd)->m_hWnd) (*wnd)->DestroyWindow();
  delete *wnd;
  *wnd = nullptr;
}

COsdWnd* CVideoWnd::CreateOsd(OsdKind kind, HBITMAP bitmap) {
  // Key and parent: the engine's video window hosts the child windows when there is one.
  COLORREF key = 0;
  HWND parent = m_hWnd;
  if (!m_bNoVideo) {
    DWORD engineKey = 0;
    key = m_pControl->GetColorKey(m_nDeviceId, &engineKey) ? engineKey : kFallbackColorKey;
    HWND video = nullptr;
    if (m_pControl->GetVideoWindow(m_nDeviceId, &video) && video) parent = video;
  }
  const bool layered = OsdLayered();
  auto* wnd = kind == OsdKind::kMinimize ? new COsdWnd(this, key) : new COsdWnd(key);
  BITMAP bm{};
  if (bitmap) ::GetObjectW(bitmap, sizeof bm, &bm);
  std::unique_ptr<COsdInfo> item;
  int mode = 0;
  if (kind == OsdKind::kMark) {
    item = std::make_unique<CMarkOsd>(m_pHost, bitmap);
    item->m_rcDesign = CRect(10, 10, bm.bmWidth + 10, bm.bmHeight + 10);
  } else {
    LONG available = 0;
    mode = layered ? 2 : (m_pControl->IsOSDAvailable(m_nDeviceId, &available) && available == 1 ? 1 : 0);
    item = std::make_unique<CLogoOsd>(m_pHost, bitmap, mode);
    item->m_rcDesign = kind == OsdKind::kLogo ? CRect(45, 0, bm.bmWidth + 45, bm.bmHeight)
                                              : CRect(kDesignWidth - bm.bmWidth, 0, kDesignWidth, bm.bmHeight);
  }
  const CRect local = ScaleToVideo(item->m_rcDesign);
  wnd->AdoptItem(std::move(item));
  static constexpr LPCWSTR kNames[] = {L"OSD MARK", L"OSD LOGO", L"OSD MINBTN"};
  static constexpr UINT kIds[] = {20000, 30000, 40000};
  const auto k = static_cast<size_t>(kind);
  CRect screen = local;
  ClientToScreen(&screen);
  BOOL made = FALSE;
  if (layered) {
    made = wnd->CreateEx(WS_EX_NOACTIVATE | WS_EX_LAYERED, nullptr, kNames[k], WS_POPUP | WS_VISIBLE, screen, nullptr,
                         kIds[k]);
    if (made) {
      if (CWnd* title = m_pHost->bars.GetTitleBar())
        ::SetWindowPos(wnd->m_hWnd, title->m_hWnd, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      wnd->UpdateLayered();
    }
  } else if (kind == OsdKind::kMinimize) {
    made = wnd->CreateEx(WS_EX_NOACTIVATE, nullptr, kNames[k], WS_POPUP | WS_VISIBLE, screen, nullptr, kIds[k]);
  } else {
    const DWORD style = WS_CHILD | (kind == OsdKind::kMark ? WS_VISIBLE : 0);
    CRect child = local;
    if (parent != m_hWnd) ::MapWindowPoints(m_hWnd, parent, reinterpret_cast<LPPOINT>(&child), 2);
    made = wnd->CreateEx(0, nullptr, kNames[k], style, child.left, child.top, child.Width(), child.Height(), parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(kIds[k])));
  }
  if (!made) {
    delete wnd;
    return nullptr;
  }
  if (kind != OsdKind::kMark) {
    if (mode == 0) {
      wnd->ShowWindow(SW_SHOWNA);
      wnd->Invalidate(FALSE);
    } else if (mode == 1) {
      wnd->GetItem()->AppendToRenderer(1);
    }
  }
  return wnd;
}

void CVideoWnd::PlaceOsd(COsdWnd* wnd, bool screenCoordinates, bool layered) {
  if (!wnd || !wnd->m_hWnd || !wnd->GetItem()) return;
  CRect r = ScaleToVideo(wnd->GetItem()->m_rcDesign);
  if (screenCoordinates) ClientToScreen(&r);
  ::SetWindowPos(wnd->m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (layered) wnd->UpdateLayered();
}

void CVideoWnd::PlaceOsdWindows(bool moveOnly) {
  const bool layered = OsdLayered();
  if (!moveOnly || layered) {
    PlaceOsd(m_pMarkWnd, layered, layered);
    PlaceOsd(m_pLogoWnd, layered, layered);
  }
  PlaceOsd(m_pMinBtnWnd, true, layered);
}

void CVideoWnd::FollowFrameMove(bool layered) {
  if (layered) {
    PlaceOsd(m_pMarkWnd, true, true);
    PlaceOsd(m_pLogoWnd, true, true);
  }
  PlaceOsd(m_pMinBtnWnd, true, layered);
}

HBITMAP CVideoWnd::ShowMark(BOOL show, HBITMAP bitmap, BOOL flash) {
  if (!show) {
    if (!m_pMarkWnd) {
      StopTimer(&m_nMarkTimer);
      return bitmap;
    }
    HBITMAP held = static_cast<CMarkOsd*>(m_pMarkWnd->GetItem())->SetBitmap(nullptr);
    DeleteOsd(&m_pMarkWnd);
    StopTimer(&m_nMarkTimer);
    return held;
  }
  if (m_pMarkWnd) {
    HBITMAP old = static_cast<CMarkOsd*>(m_pMarkWnd->GetItem())->SetBitmap(bitmap);
    if (OsdLayered()) {
      m_pMarkWnd->UpdateLayered();
    } else if (flash) {
      if (!m_nMarkTimer) m_nMarkTimer = SetTimer(kMarkTimer, kMarkPeriod, nullptr);
    } else {
      StopTimer(&m_nMarkTimer);
      m_pMarkWnd->ShowWindow(SW_SHOWNA);
      m_pMarkWnd->Invalidate(FALSE);
    }
    return old;
  }
  m_pMarkWnd = CreateOsd(OsdKind::kMark, bitmap);
  if (m_pMarkWnd && flash && m_hWnd) m_nMarkTimer = SetTimer(kMarkTimer, kMarkPeriod, nullptr);
  return nullptr;
}

HBITMAP CVideoWnd::SkinImage(int id) const {
  CResHolder* res = m_pHost->config.GetResHolder();
  return res ? res->LoadImageById(id) : nullptr;
}

void CVideoWnd::ShowLogo(BOOL show) {
  DeleteOsd(&m_pLogoWnd);
  if (show) m_pLogoWnd = CreateOsd(OsdKind::kLogo, SkinImage(kLogoImage));
}

void CVideoWnd::ShowMinimizeButton(BOOL show) {
  DeleteOsd(&m_pMinBtnWnd);
  if (show) m_pMinBtnWnd = CreateOsd(OsdKind::kMinimize, SkinImage(kMinimizeImage));
}

bool CVideoWnd::MinimizeButtonVisible() const {
  return m_pMinBtnWnd && m_pMinBtnWnd->m_hWnd && m_pMinBtnWnd->IsWindowVisible();
}

void CVideoWnd::FlashMark() {
  if (!m_pMarkWnd || !m_pMarkWnd->m_hWnd) return;
  if (m_pMarkWnd->IsWindowVisible()) {
    m_pMarkWnd->ShowWindow(SW_HIDE);
    return;
  }
  if (!IsWindowVisible()) return;
  CRect mark, frame;
  m_pMarkWnd->GetWindowRect(&mark);
  m_pHost->window.GetWindowRect(&frame);
  CRect both;
  both.IntersectRect(&mark, &frame);
  if (both != mark) return;
  HWND after = nullptr;
  if (OsdLayered()) {
    // On the full-video pages the bars may come over the video: the mark stays under the title
    // bar. Elsewhere a mark of a view that is not current stays under its view.
    const CPageLinker* linker = m_pHost->session.GetPageLinker();
    const int page = linker ? linker->GetActivePageId() : -1;
    if (page == kLiveVideoPage || page == kTimeShiftVideoPage || page == kPlaybackVideoPage) {
      if (CWnd* title = m_pHost->bars.GetTitleBar()) after = title->m_hWnd;
    } else if (m_bNotCurrent) {
      after = m_hWnd;
    }
  }
  if (after)
    ::SetWindowPos(m_pMarkWnd->m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  else m_pMarkWnd->ShowWindow(SW_SHOWNA);
}

// --- play order ---

void CVideoWnd::BuildShuffleOrder() {
  std::vector<int> pool(m_PlayList.size());
  for (size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int>(i);
  m_ShuffleOrder.clear();
  while (!pool.empty()) {
    const size_t r = static_cast<unsigned>(std::rand()) % pool.size();
    m_ShuffleOrder.push_back(pool[r]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
  }
}

void CVideoWnd::RebuildPlayOrder() {
  if (!m_pHost->tuning.GetShuffle()) return;
  BuildShuffleOrder();
  m_nShufflePos = 0;
}
