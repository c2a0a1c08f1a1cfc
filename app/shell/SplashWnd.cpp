// SplashWnd.cpp: the start-up animation window.
#include "app/shell/SplashWnd.h"

#include <new>
#include <thread>

#include "app/config/ImageHelpers.h"

namespace {
// Play passes no class name to CreateEx, so PreCreateWindow supplies this one. The tests look the
// window up by it.
constexpr const wchar_t* kSplashClass = L"SplashWnd";
constexpr UINT kSplashClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC;  // 139
constexpr UINT_PTR kFrameTimerId = 1;
// One picture per tick, so 100 pictures take at least about a second.
constexpr UINT kFrameTimerMs = 10;
constexpr int kLastNumber = 9999;  // four-digit names
}  // namespace

CSplashWnd::CSplashWnd() = default;

// The window is destroyed here, while the object is still a CSplashWnd, so that this class's
// OnDestroy still runs.
CSplashWnd::~CSplashWnd() {
  if (m_hWnd) DestroyWindow();
  FreeFrames();
}

namespace {

// Appends folder/%04d.png for the numbers first to last, up to the first that does not load;
// false when memory runs out.
bool LoadFrom(LPCTSTR folder, int first, int last, std::vector<std::unique_ptr<CBitmap>>& frames) {
  try {
    for (int n = first; n <= last; ++n) {
      CString path;
      path.Format(L"%s/%04d.png", folder, n);
      HBITMAP loaded = LoadBitmapFile(path);
      // A missing number ends the series and is no failure: with 1, 2, 3 and 5 present, three
      // frames are added. The result is true even when none was added, so callers look at the
      // vector as well.
      if (!loaded) return true;
      auto frame = std::make_unique<CBitmap>();
      frame->Attach(loaded);
      frames.push_back(std::move(frame));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

// Success is judged by m_Frames, because LoadFrom also returns true for a missing picture.
bool CSplashWnd::LoadFirstFrame(LPCTSTR folder) {
  if (!LoadFrom(folder, 1, 1, m_Frames)) FreeFrames();
  return !m_Frames.empty();
}

void CSplashWnd::FreeFrames() {
  m_Frames.clear();
  m_nCurrentFrame = 0;
}

void CSplashWnd::Play(LPCTSTR folder, UINT id, CWnd* parent) {
  if (!folder || !LoadFirstFrame(folder)) return;
  // The other pictures are decoded on a worker while the window grows, so the series costs the
  // start-up no more than its first picture.
  std::vector<std::unique_ptr<CBitmap>> rest;
  bool restLoaded = true;
  const CString from(folder);
  // The worker writes rest and restLoaded and reads its own copy of the folder; m_Frames stays
  // with this thread. These locals are captured by reference, so each way out of Play from here on
  // has to go through joinRest first.
  std::thread decoder([&] { restLoaded = LoadFrom(from, 2, kLastNumber, rest); });
  // Set before CreateEx, because OnCreate starts the timer. A tick that found the first picture
  // alone in m_Frames would take it for the last and begin the fade.
  m_bDecoding = true;
  auto joinRest = [&] {
    if (decoder.joinable()) decoder.join();
    m_bDecoding = false;
    if (!restLoaded) {
      FreeFrames();
      return false;
    }
    for (auto& frame : rest) m_Frames.push_back(std::move(frame));
    return true;
  };
  m_Frames.back()->GetBitmap(&m_FrameSize);
  m_nCurrentFrame = 0;
  // On a 1920 pixel wide screen a 40 pixel picture starts at (1920 - 40) / 2 = 940.
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - m_FrameSize.bmWidth) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - m_FrameSize.bmHeight) / 2;
  if (!CreateEx(0, nullptr, L"Splash Wnd", WS_POPUP | WS_VISIBLE, left, top, m_FrameSize.bmWidth,
                m_FrameSize.bmHeight, parent ? parent->GetSafeHwnd() : nullptr,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))) {
    // The result does not matter here, since the frames are freed either way, but a std::thread
    // destroyed while joinable ends the program.
    joinRest();
    FreeFrames();
    return;
  }
  // The window was made with WS_VISIBLE, and AnimateWindow can only bring in a window that is
  // hidden.
  ShowWindow(SW_HIDE);
  ::AnimateWindow(m_hWnd, 200, AW_ACTIVATE | AW_CENTER);
  if (!joinRest()) {
    // Out of memory: nothing of the series is shown.
    DestroyWindow();
    return;
  }
  // The window takes the last picture's size, centred.
  BITMAP last{};
  m_Frames.back()->GetBitmap(&last);
  // DrawFrame copies an area of m_FrameSize, so the window and that field change together.
  if (last.bmWidth != m_FrameSize.bmWidth || last.bmHeight != m_FrameSize.bmHeight) {
    m_FrameSize = last;
    SetWindowPos(nullptr, (::GetSystemMetrics(SM_CXSCREEN) - last.bmWidth) / 2,
                 (::GetSystemMetrics(SM_CYSCREEN) - last.bmHeight) / 2, last.bmWidth, last.bmHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate();
  // Paints now instead of waiting for the loop to get to WM_PAINT.
  UpdateWindow();
  RunModalLoop();
}

void CSplashWnd::DrawFrame(CDC* dc) {
  // The range test also covers an emptied series, where 0 >= 0 returns.
  if (!dc || m_nCurrentFrame >= m_Frames.size()) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(dc)) return;
  CBitmap* old = mem.SelectObject(m_Frames[m_nCurrentFrame].get());
  dc->BitBlt(0, 0, m_FrameSize.bmWidth, m_FrameSize.bmHeight, &mem, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back before mem ends.
  mem.SelectObject(old);
}

BOOL CSplashWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass) return CWnd::PreCreateWindow(cs);
  WNDCLASSW existing{};
  // Registering a name twice fails, so a later splash uses the class the first one registered.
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
  // Returning -1 makes the creation fail, which Play sees as a false CreateEx.
  if (result == -1) return -1;
  m_nFrameTimer = SetTimer(kFrameTimerId, kFrameTimerMs, nullptr);
  return result;
}

void CSplashWnd::OnTimer(UINT_PTR id) {
  // KillTimer leaves a WM_TIMER that is already queued, so a tick can still arrive after the timer
  // was cleared.
  if (id != kFrameTimerId || m_nFrameTimer == 0) {
    CWnd::OnTimer(id);
    return;
  }
  if (m_bDecoding) return;  // the series is not complete yet
  // With three pictures the first two ticks move the index to 1 and 2, and the third starts the
  // fade with the index still at 2. Adding to the index, not subtracting from the size, avoids
  // wrapping below zero when there are no frames.
  if (m_nCurrentFrame + 1 < m_Frames.size()) {
    ++m_nCurrentFrame;
  } else {
    KillTimer(m_nFrameTimer);
    // Cleared before the fade, so that a key or click during it is ignored by StopByUser.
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

// Claims the background as erased, so nothing is painted between two pictures that could flicker.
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

// Ends the loop without AnimateWindow, so the current picture stays visible.
void CSplashWnd::StopByUser() {
  if (m_nFrameTimer == 0) return;  // the fade has begun
  EndModalLoop(0);
}

void CSplashWnd::OnSysKeyUp(UINT, UINT, UINT) { StopByUser(); }
void CSplashWnd::OnKeyUp(UINT, UINT, UINT) { StopByUser(); }
void CSplashWnd::OnLButtonUp(UINT, CPoint) { StopByUser(); }
