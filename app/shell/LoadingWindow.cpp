// LoadingWindow.cpp: the "Loading" indicator's thread and its reference count.
#include "app/shell/LoadingWindow.h"

#include <memory>
#include <new>

#include "app/config/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "app/skin/ResHolder.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "ui/controls/LoadingWnd.h"

namespace {
constexpr int kFirstImageId = 2358;  // 2358 to 2361, images 0 to 3
constexpr int kImageCount = 4;
constexpr DWORD kWaitStepMs = 100;
constexpr int kPageDesignWidth = 1280;  // the pages' design screen
constexpr int kPageDesignHeight = 1024;
}  // namespace

// --- CLoadingIndicator ---

CLoadingIndicator::CLoadingIndicator(CWnd* frame, std::function<CResHolder*()> resHolder, CSize designSpace)
    : m_pFrame(frame), m_resHolder(std::move(resHolder)), m_DesignSpace(designSpace) {
  m_evLoading = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ::InitializeCriticalSection(&m_csLoading);
}

CLoadingIndicator::~CLoadingIndicator() {
  // A frame going away with its indicator still shown: end the thread before the state goes.
  if (m_nLoadingRef > 0) {
    m_nLoadingRef = 1;
    ShowLoading(false);
  }
  ::DeleteCriticalSection(&m_csLoading);
  if (m_evLoading) ::CloseHandle(m_evLoading);
}

HWND CLoadingIndicator::GetLoadingWindow() {
  ::EnterCriticalSection(&m_csLoading);
  HWND hwnd = m_pLoadingWnd ? m_pLoadingWnd->GetSafeHwnd() : nullptr;
  ::LeaveCriticalSection(&m_csLoading);
  return hwnd;
}

void CLoadingIndicator::WaitDispatchingFrameMessages() {
  // Only the frame's own system messages run meanwhile: no application message is handled in
  // the middle of the operation that shows the indicator.
  while (::WaitForSingleObject(m_evLoading, kWaitStepMs) == WAIT_TIMEOUT) {
    MSG msg;
    if (::PeekMessageW(&msg, m_pFrame->GetSafeHwnd(), 0, WM_USER - 1, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

void CLoadingIndicator::ShowLoading(const bool& show) {
  if (show) {
    if (++m_nLoadingRef != 1) return;
    if (m_pLoadingWnd) return;  // the previous thread has finished; no lock needed
    HANDLE thread = ::CreateThread(nullptr, 0, &CLoadingIndicator::LoadingThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (!thread) return;
    ::ResetEvent(m_evLoading);
    ::ResumeThread(thread);
    WaitDispatchingFrameMessages();
    ::CloseHandle(thread);
    return;
  }
  if (--m_nLoadingRef != 0) return;
  ::EnterCriticalSection(&m_csLoading);
  if (m_pLoadingWnd) {
    ::ResetEvent(m_evLoading);
    m_pLoadingWnd->PostMessage(WM_CONTROL_RESULT, 0, 0);
    ::LeaveCriticalSection(&m_csLoading);
    WaitDispatchingFrameMessages();
  } else {
    ::LeaveCriticalSection(&m_csLoading);
  }
  m_pFrame->Invalidate(TRUE);
  m_pFrame->UpdateWindow();
}

DWORD WINAPI CLoadingIndicator::LoadingThreadProc(LPVOID indicator) {
  return static_cast<CLoadingIndicator*>(indicator)->RunIndicator();
}

bool CLoadingIndicator::CreateIndicatorWindow() {
  auto window = std::make_unique<CLoadingWnd>();
  ::EnterCriticalSection(&m_csLoading);
  m_pLoadingWnd = window.get();
  ::LeaveCriticalSection(&m_csLoading);

  CSize design(0, 0);
  if (CResHolder* res = m_resHolder ? m_resHolder() : nullptr) {
    for (int i = 0; i < kImageCount; ++i) {
      HBITMAP image = res->LoadAlphaImageById(kFirstImageId + i);
      if (!image) continue;  // a missing image stays empty
      auto bitmap = std::make_unique<CBitmap>();
      bitmap->Attach(image);
      BITMAP bm{};
      bitmap->GetBitmap(&bm);
      if (i == kImageCount - 1) design = CSize(bm.bmWidth, bm.bmHeight);
      delete window->SetImage(i, bitmap.release());
    }
  }
  // Without the picture that sizes it there is nothing to draw at a size: no indicator, as
  // when the window cannot be made.
  if (design.cx <= 0 || design.cy <= 0) {
    ::EnterCriticalSection(&m_csLoading);
    m_pLoadingWnd = nullptr;
    ::LeaveCriticalSection(&m_csLoading);
    return false;
  }
  window->SetControlSize(design);

  CRect client;
  m_pFrame->GetClientRect(&client);
  const unsigned clientW = static_cast<unsigned>(client.Width());
  const unsigned clientH = static_cast<unsigned>(client.Height());
  const unsigned designW = m_DesignSpace.cx > 0 ? static_cast<unsigned>(m_DesignSpace.cx) : 1;
  const unsigned designH = m_DesignSpace.cy > 0 ? static_cast<unsigned>(m_DesignSpace.cy) : 1;
  const unsigned width = clientW * static_cast<unsigned>(design.cx) / designW;
  const unsigned height = clientH * static_cast<unsigned>(design.cy) / designH;
  const int left = static_cast<int>((clientW - width) / 2);
  const int top = static_cast<int>((clientH - height) / 2);
  CRect rect(left, top, left + static_cast<int>(width), top + static_cast<int>(height));

  const bool created = window->Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, rect, m_pFrame, zanti::ids::kLoadingWnd);
  ::EnterCriticalSection(&m_csLoading);
  m_pLoadingWnd = created ? window.release() : nullptr;
  ::LeaveCriticalSection(&m_csLoading);
  return created;
}

DWORD CLoadingIndicator::RunIndicator() {
  bool created = false;
  try {
    created = CreateIndicatorWindow();
  } catch (const std::bad_alloc&) {
    ::EnterCriticalSection(&m_csLoading);
    m_pLoadingWnd = nullptr;
    ::LeaveCriticalSection(&m_csLoading);
    ::SetEvent(m_evLoading);
    return 1;
  }
  ::SetEvent(m_evLoading);
  if (!created) return 0;

  // The thread has only this window; waiting for its messages rather than polling lets the
  // animation's timer and the end message wake it at once.
  HWND hwnd = m_pLoadingWnd->GetSafeHwnd();
  MSG msg;
  while (::GetMessageW(&msg, hwnd, 0, 0) > 0) {
    if (msg.message == WM_CONTROL_RESULT) break;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  ::EnterCriticalSection(&m_csLoading);
  m_pLoadingWnd->DestroyWindow();
  delete m_pLoadingWnd;
  m_pLoadingWnd = nullptr;
  ::LeaveCriticalSection(&m_csLoading);
  ::SetEvent(m_evLoading);
  return 0;
}

// --- LoadingGuard ---

LoadingGuard::LoadingGuard(CMainFrame* frame) : m_pFrame(frame) { m_pFrame->ShowLoading(true); }

LoadingGuard::~LoadingGuard() { m_pFrame->ShowLoading(false); }

// --- CMainFrame: the loading window ---

void CMainFrame::ShowLoading(const bool& bShow) {
  if (!m_pLoading) {
    // The pages' design space: the indicator keeps its design size in that proportion.
    m_pLoading = std::make_unique<CLoadingIndicator>(this, [this] { return m_pResHolder.get(); },
                                                     CSize(kPageDesignWidth, kPageDesignHeight));
  }
  m_pLoading->ShowLoading(bShow);
}

DWORD WINAPI CMainFrame::LoadingThreadProc(LPVOID pFrame) {
  auto* frame = static_cast<CMainFrame*>(pFrame);
  return frame && frame->m_pLoading ? CLoadingIndicator::LoadingThreadProc(frame->m_pLoading.get()) : 1;
}
