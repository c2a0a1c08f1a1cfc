// SplashWnd.cpp: the start-up animation window.
#include "app/shell/SplashWnd.h"

#include <new>

#include "app/config/ImageHelpers.h"

namespace {
constexpr const wchar_t* kSplashClass = L"SplashWnd";
constexpr UINT kSplashClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC;  // 139
constexpr UINT_PTR kFrameTimerId = 1;
constexpr UINT kFrameTimerMs = 10;
}  // namespace

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd() {
  if (m_hWnd) DestroyWindow();
  FreeFrames();
}

bool CSplashWnd::LoadFrames(LPCTSTR folder) {
  try {
    for (int n = 1;; ++n) {
      CString path;
      path.Format(L"%s/%04d.png", folder, n);
      HBITMAP loaded = LoadBitmapFile(path);
      if (!loaded) break;
      auto frame = std::make_unique<CBitmap>();
      frame->Attach(loaded);
      m_Frames.push_back(std::move(frame));
    }
  } catch (const std::bad_alloc&) {
    FreeFrames();
    return false;
  }
  return !m_Frames.empty();
}

void CSplashWnd::FreeFrames() {
  m_Frames.clear();
  m_nCurrentFrame = 0;
}

void CSplashWnd::Play(LPCTSTR folder, UINT id, CWnd* parent) {
  if (!folder || !LoadFrames(folder)) return;
  m_Frames.back()->GetBitmap(&m_FrameSize);
  m_nCurrentFrame = 0;
  const int width = m_FrameSize.bmWidth;
  const int height = m_FrameSize.bmHeight;
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  if (!CreateEx(0, nullptr, L"Splash Wnd", WS_POPUP | WS_VISIBLE, left, top, width, height,
                parent ? parent->GetSafeHwnd() : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))) {
    FreeFrames();
    return;
  }
  ShowWindow(SW_HIDE);
  ::AnimateWindow(m_hWnd, 200, AW_ACTIVATE | AW_CENTER);
  Invalidate();
  UpdateWindow();
  RunModalLoop();
}

void CSplashWnd::DrawFrame(CDC* dc) {
  if (!dc || m_nCurrentFrame >= m_Frames.size()) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(dc)) return;
  CBitmap* old = mem.SelectObject(m_Frames[m_nCurrentFrame].get());
  dc->BitBlt(0, 0, m_FrameSize.bmWidth, m_FrameSize.bmHeight, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
}

BOOL CSplashWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass) return CWnd::PreCreateWindow(cs);
  WNDCLASSW existing{};
  if (!::GetClassInfoW(cs.hInstance, kSplashClass, &existing)) {
    WNDCLASSW wc{};
    wc.style = kSplashClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = cs.hInstance;
    wc.lpszClassName = kSplashClass;
    if (!::RegisterClassW(&wc)) return FALSE;
  }
  cs.lpszClass = kSplashClass;
  cs.hMenu = nullptr;  // a popup carries no id
  return TRUE;
}

LRESULT CSplashWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // AnimateWindow takes the picture through WM_PRINT.
  if (message == WM_PRINT) DrawFrame(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
  return CWnd::WindowProc(message, wParam, lParam);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT cs) {
  int result = CWnd::OnCreate(cs);
  if (result == -1) return -1;
  m_nFrameTimer = SetTimer(kFrameTimerId, kFrameTimerMs, nullptr);
  return result;
}

void CSplashWnd::OnTimer(UINT_PTR id) {
  if (id != kFrameTimerId || m_nFrameTimer == 0) {
    CWnd::OnTimer(id);
    return;
  }
  if (m_nCurrentFrame + 1 < m_Frames.size()) {
    ++m_nCurrentFrame;
  } else {
    KillTimer(m_nFrameTimer);
    m_nFrameTimer = 0;
    ::AnimateWindow(m_hWnd, 500, AW_HIDE | AW_BLEND);
    EndModalLoop(0);
  }
  Invalidate();
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  DrawFrame(&dc);
}

BOOL CSplashWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CSplashWnd::OnDestroy() {
  CWnd::OnDestroy();
  FreeFrames();
}

void CSplashWnd::EndModalLoop(int result) {
  if (m_nFrameTimer != 0) {
    KillTimer(m_nFrameTimer);
    m_nFrameTimer = 0;
  }
  CWnd::EndModalLoop(result);
}

void CSplashWnd::StopByUser() {
  if (m_nFrameTimer == 0) return;  // the fade has begun
  EndModalLoop(0);
}

void CSplashWnd::OnSysKeyUp(UINT, UINT, UINT) { StopByUser(); }
void CSplashWnd::OnKeyUp(UINT, UINT, UINT) { StopByUser(); }
void CSplashWnd::OnLButtonUp(UINT, CPoint) { StopByUser(); }
