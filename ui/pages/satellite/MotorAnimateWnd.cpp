// MotorAnimateWnd.cpp: the positioner's dish animation.
#include "ui/pages/satellite/MotorAnimateWnd.h"

#include "app/config/ImageHelpers.h"
#include "engine/core/DebugTrace.h"

namespace {

// Loads a folder's numbered pictures and plays them in a child window, stepping one frame per
// timer message and painting it scaled to the client area. The timer id doubles as the running
// flag: while it is set OnPaint draws the current frame, otherwise the still picture. Frames are
// loaded and the aspect class set before the window is created.
std::unique_ptr<CBitmap> LoadPicture(const CString& path) {
  HBITMAP handle = LoadBitmapFile(path);
  if (handle == nullptr) return nullptr;
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->Attach(handle);
  return bitmap;
}

SIZE SizeOf(const CBitmap& bitmap) {
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

}  // namespace

CMotorAnimateWnd::CMotorAnimateWnd(const CString& folder) : m_strFolder(folder) {}

CMotorAnimateWnd::~CMotorAnimateWnd() {
  // Destroyed here, while the object is still a CMotorAnimateWnd, so that its own OnDestroy runs
  // and stops the timer.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

bool CMotorAnimateWnd::LoadFrames() {
  m_Frames.clear();
  for (int n = 0;; ++n) {
    CString path;
    path.Format(L"%s/%d.png", m_strFolder.GetString(), n);
    std::unique_ptr<CBitmap> frame = LoadPicture(path);
    if (!frame) break;
    m_Frames.push_back(std::move(frame));
  }
  m_pStill = LoadPicture(m_strFolder + L"/ReceiverStop.png");
  // Without frames the range is 0 to -1; OnTimer then stays at 0 and OnPaint's bounds check falls
  // back to the still picture.
  SetFrameRange(0, static_cast<int>(m_Frames.size()) - 1);
  return true;
}

SIZE CMotorAnimateWnd::GetImageSize() const {
  if (m_pStill) return SizeOf(*m_pStill);
  if (!m_Frames.empty()) return SizeOf(*m_Frames.front());
  return SIZE{0, 0};
}

void CMotorAnimateWnd::SetFrameRange(int first, int last) {
  m_nFirst = first;
  m_nLast = last;
  m_nCurrent = first;
}

void CMotorAnimateWnd::StartAnimation() {
  // A second call while running keeps the present timer, and without a window nothing starts.
  if (m_nTimer == 0 && GetSafeHwnd() != nullptr) m_nTimer = SetTimer(kTimerId, kPeriodMs, nullptr);
}

void CMotorAnimateWnd::StopAnimation() {
  if (m_nTimer != 0) KillTimer(m_nTimer);
  m_nTimer = 0;
  // Repaints so that the still picture replaces the frame. m_nCurrent is kept, so a restart goes
  // on from there.
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

int CMotorAnimateWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  static constexpr float kScales[] = {1.0f, 0.9375f, 0.703125f, 0.78125f};
  if (m_nAspectClass >= 0 && m_nAspectClass <= 3) {
    // The scale is fixed at creation; an aspect class set later has no effect on this window.
    m_fScale = kScales[m_nAspectClass];
  } else {
    DebugTrace(L"[Error][%s]%s %d\n", L"CMotorAnimateWnd::OnCreate", L"Unknow Aspect Ratio", m_nAspectClass);
  }
  return 0;
}

void CMotorAnimateWnd::OnTimer(UINT_PTR id) {
  if (id == m_nTimer && m_nTimer != 0) {
    // With 12 frames the last is 11, and the step after it returns to 0.
    m_nCurrent = m_nCurrent >= m_nLast ? m_nFirst : m_nCurrent + 1;
    Invalidate(FALSE);
  }
  CWnd::OnTimer(id);
}

void CMotorAnimateWnd::OnPaint() {
  CPaintDC dc(this);
  const bool running = m_nTimer != 0;
  CBitmap* picture = nullptr;
  if (running && !m_Frames.empty() && m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_Frames.size()))
    picture = m_Frames[static_cast<size_t>(m_nCurrent)].get();
  else
    picture = m_pStill.get();
  if (picture == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int width = static_cast<int>(client.Width() * m_fScale);
  const int height = static_cast<int>(client.Height() * m_fScale);
  int left = client.left;
  // SetWorldTransform fails unless the DC is in advanced mode.
  dc.SetGraphicsMode(GM_ADVANCED);
  XFORM transform{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  if (running && m_bMirror) {
    transform.eM11 = -1.0f;
    // Negating x flips the picture about x = 0, so it is drawn one width further left. At width 40
    // it spans -40 to 0 and lands on 0 to 40.
    left -= width;
  }
  dc.SetWorldTransform(&transform);
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return;
  const SIZE source = SizeOf(*picture);
  CBitmap* old = memory.SelectObject(picture);
  dc.SetStretchBltMode(HALFTONE);
  dc.StretchBlt(left, client.top, width, height, &memory, 0, 0, source.cx, source.cy, SRCCOPY);
  // The picture must leave the memory DC, since a bitmap can be selected into just one DC at a
  // time.
  memory.SelectObject(old);
  const XFORM identity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  dc.SetWorldTransform(&identity);
}

// Reports the background as erased, so no fill flashes between frames.
BOOL CMotorAnimateWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CMotorAnimateWnd::OnDestroy() {
  if (m_nTimer != 0) KillTimer(m_nTimer);
  m_nTimer = 0;
  m_nCurrent = m_nFirst;
  CWnd::OnDestroy();
}
