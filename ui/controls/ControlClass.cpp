// ControlClass.cpp: registration and counting of a control family's window class.
#include "ui/controls/ControlClass.h"

#include <mutex>

namespace zanti::controls {
namespace {
std::mutex g_classMu;  // guards every family's count and flag
}  // namespace

BOOL ControlClass::Prepare(CREATESTRUCT& cs) {
  std::lock_guard lk(g_classMu);
  if (count_ == 0) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A class left registered (its unregistering is the destructor's) is used again.
    if (!::GetClassInfoExW(cs.hInstance, name_, &existing)) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.style = style_;
      wc.lpfnWndProc = ::DefWindowProcW;
      wc.hInstance = cs.hInstance;
      wc.lpszClassName = name_;
      if (!::RegisterClassExW(&wc)) return FALSE;
    }
    mayUnregister_ = false;
  }
  ++count_;
  cs.lpszClass = name_;
  return TRUE;
}

void ControlClass::Released() {
  std::lock_guard lk(g_classMu);
  if (count_ <= 0) return;
  if (--count_ == 0) mayUnregister_ = true;
}

void ControlClass::UnregisterIfUnused(HINSTANCE instance) {
  std::lock_guard lk(g_classMu);
  if (keepRegistered_ || !mayUnregister_ || count_ != 0) return;
  ::UnregisterClassW(name_, instance);
  mayUnregister_ = false;
}

int ControlClass::WindowCount() const {
  std::lock_guard lk(g_classMu);
  return count_;
}

}  // namespace zanti::controls
