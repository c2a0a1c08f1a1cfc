// RendererWindow.cpp: the renderer's child window in the window layer.
#include "outside/engine/sim/RendererWindow.h"

#include <map>

#include "platform/gdi/Gdi.h"
#include "platform/sys/Thread.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {

namespace {
constexpr const wchar_t* kClassName = L"ZantiRenderer";

// The slot of each renderer window: weak, since a window closed by message may outlive its graph.
std::mutex& SlotsMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<HWND, std::weak_ptr<FrameSlot>>& Slots() {
  static auto* slots = new std::map<HWND, std::weak_ptr<FrameSlot>>;
  return *slots;
}

std::shared_ptr<FrameSlot> SlotOf(HWND wnd) {
  std::lock_guard lock(SlotsMutex());
  auto it = Slots().find(wnd);
  return it == Slots().end() ? nullptr : it->second.lock();
}

void OnPaint(HWND wnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(wnd, &ps);
  RECT area;
  GetClientRect(wnd, &area);
  if (auto slot = SlotOf(wnd))
    slot->Paint(dc, area);
  else
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EndPaint(wnd, &ps);
}

LRESULT CALLBACK RendererProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      OnPaint(wnd);
      return 0;
    case WM_NCDESTROY: {
      std::lock_guard lock(SlotsMutex());
      Slots().erase(wnd);
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// Registered once per process, on first use.
bool RegisterRendererClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RendererProc;
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  return registered;
}
}  // namespace

RendererWindow::~RendererWindow() {
  slot_->SetWindow(nullptr);
  zplatform::sys::MutexLock lock(mutex_);
  if (!wnd_ || !IsWindow(wnd_)) return;
  // A window is destroyed by its own thread; another thread asks it to close.
  if (GetWindowThreadProcessId(wnd_, nullptr) == GetCurrentThreadId())
    DestroyWindow(wnd_);
  else
    PostMessageW(wnd_, WM_CLOSE, 0, 0);
}

HRESULT RendererWindow::SetOwner(HWND owner, LONG visible, LONG style) {
  zplatform::sys::MutexLock lock(mutex_);
  if (wnd_ && IsWindow(wnd_)) {
    SetWindowLongW(wnd_, GWL_STYLE, style);
    SetParent(wnd_, owner);
  } else {
    if (!RegisterRendererClass()) return E_FAIL;
    // The picture takes no input: the pointer reaches the owner's window beneath it, as a
    // renderer hands its mouse messages on to its owner.
    wnd_ = CreateWindowExW(WS_EX_TRANSPARENT, kClassName, L"", static_cast<DWORD>(style), rect_.left, rect_.top,
                           rect_.right - rect_.left, rect_.bottom - rect_.top, owner, nullptr, nullptr, nullptr);
    if (!wnd_) return E_INVALIDARG;
    {
      std::lock_guard slots(SlotsMutex());
      Slots()[wnd_] = slot_;
    }
    slot_->SetWindow(wnd_);
  }
  ShowWindow(wnd_, visible ? SW_SHOW : SW_HIDE);
  return S_OK;
}

HRESULT RendererWindow::Window(HWND* wnd) const {
  if (!wnd) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (!wnd_) return E_UNEXPECTED;
  *wnd = wnd_;
  return S_OK;
}

HRESULT RendererWindow::SetRect(LONG left, LONG top, LONG right, LONG bottom) {
  if (right < left || bottom < top) return E_INVALIDARG;
  zplatform::sys::MutexLock lock(mutex_);
  rect_ = {left, top, right, bottom};
  if (wnd_) MoveWindow(wnd_, left, top, right - left, bottom - top, TRUE);
  return S_OK;
}

HRESULT RendererWindow::GetRect(RECT* rect) const {
  if (!rect) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *rect = rect_;
  return S_OK;
}

}  // namespace zoutside::engine
